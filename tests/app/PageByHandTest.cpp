// The page edited by hand in the real main window: pointer and keys go through the X server at a
// hand's speed while a window manager runs, the text boxes are real controls inside the view, and
// every check reads the document.
#include "FileAnswers.h"
#include "MainFrameFixture.h"
#include "support/HandDriver.h"

#include "document/Line.h"
#include "document/TextObject.h"
#include "textbox/CustomRichTextCtrl.h"

#include <functional>
#include <memory>

namespace vellomy
{
namespace
{

class PageByHandTest : public test::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        test::ShowAndWait(*frame);
        hand = std::make_unique<test::HandDriver>(View());
        NewEmptyDocument();
        test::Settle();
    }

    /// The view's client point of a point in page units on the shown page.
    wxPoint Client(int x, int y) const { return View().CalcScrolledPosition(At(x, y)); }
    wxPoint Client(const wxPoint& page) const { return Client(page.x, page.y); }

    /// Arms a drawing tool and drags it out by hand between two page points.
    void DrawByHand(int tool, const wxPoint& from, const wxPoint& to)
    {
        Command(tool);
        hand->Drag(Client(from), Client(to));
    }

    /// The document's one object of `type`, or null.
    Question* Only(QuestionType type) const
    {
        Question* found = nullptr;
        for (Question* object : Doc().GetQuestions())
            if (object->GetQuestionType() == type)
            {
                if (found)
                    return nullptr;
                found = object;
            }
        return found;
    }
    Question* Rectangle() const { return Only(QuestionType::Shape); }
    /// The text of the document's one text box.
    wxString BoxText() const
    {
        auto* box = dynamic_cast<TextObject*>(Only(QuestionType::Label));
        return box && box->GetRichTextCtrl() ? box->GetRichTextCtrl()->GetValue() : wxString();
    }

    /// A text box at (100, 500)-(400, 600) and a rectangle at (100, 300)-(260, 400).
    void DrawTextBoxAndRectangle()
    {
        DrawByHand(cmd::InsertTextBox, wxPoint(100, 500), wxPoint(400, 600));
        DrawByHand(cmd::Rectangle, wxPoint(100, 300), wxPoint(260, 400));
        ASSERT_NE(Only(QuestionType::Label), nullptr);
        ASSERT_NE(Rectangle(), nullptr);
    }

    std::unique_ptr<test::HandDriver> hand;
    test::TempFolder folder;
};

TEST_F(PageByHandTest, ArrowsAndDeleteReachThePageWhateverTextBoxesItHolds)
{
    DrawTextBoxAndRectangle();
    struct Case
    {
        const char* what;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"beside a new text box", [] {}},
        {"after typing into the text box",
         [this]
         {
             hand->Click(Client(200, 550));
             hand->Type("typed");
             auto* box = dynamic_cast<TextObject*>(Only(QuestionType::Label));
             ASSERT_TRUE(box && box->GetEditState());
         }},
        {"in a document read from a file",
         [this]
         {
             const wxString path = folder.File("boxes.puz");
             {
                 test::FileAnswers files;
                 files.ThenChoose(path);
                 Command(cmd::SaveAs);
             }
             Command(cmd::Close);
             ASSERT_TRUE(frame->OpenFile(path));
             test::Settle();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.before();
        ASSERT_NE(Rectangle(), nullptr);
        const int x = Rectangle()->GetX();
        const int y = Rectangle()->GetY();
        hand->Click(Client(180, 350));
        for (int i = 0; i < 10; ++i)
            hand->Key(WXK_RIGHT);
        EXPECT_EQ(Rectangle()->GetX(), x + 20);
        hand->Key(WXK_DOWN);
        EXPECT_EQ(Rectangle()->GetY(), y + 2);
        hand->Key(WXK_DELETE);
        EXPECT_EQ(Rectangle(), nullptr) << "Delete removes the selected rectangle";
        if (!Rectangle())
            DrawByHand(cmd::Rectangle, wxPoint(100, 300), wxPoint(260, 400));
    }
}

TEST_F(PageByHandTest, UndoAfterTypingTakesBackTheKeysFirst)
{
    DrawTextBoxAndRectangle();
    hand->Click(Client(200, 550));
    hand->Type("typed");
    const int x = Rectangle()->GetX();
    hand->Click(Client(180, 350));
    hand->Key(WXK_RIGHT);
    ASSERT_EQ(Rectangle()->GetX(), x + 2);
    hand->Key(WXK_DELETE);
    ASSERT_EQ(Rectangle(), nullptr);

    Command(cmd::Undo);
    ASSERT_NE(Rectangle(), nullptr) << "the removal is undone";
    EXPECT_EQ(Rectangle()->GetX(), x + 2);
    Command(cmd::Undo);
    EXPECT_EQ(Rectangle()->GetX(), x) << "the nudge is undone";
    EXPECT_TRUE(BoxText().StartsWith("typed")) << "the typing is a step of its own";
    Command(cmd::Undo);
    EXPECT_FALSE(BoxText().StartsWith("typed"));
}

} // namespace
} // namespace vellomy
