// The keys after the main toolbar's boxes and drop-down, by hand on the real main window: once a
// choice is made there, or Escape pressed, the keys go back where they were, to the page view and
// its selected object or to the text box being edited.
#include "MainFrameFixture.h"
#include "ToolBarHand.h"
#include "app/CommandIds.h"
#include "document/Document.h"
#include "support/Desktop.h"
#include "support/FileBytes.h"
#include "support/HandDriver.h"

#include <functional>
#include <string>
#include <vector>

namespace vellomy
{
namespace
{

/// A use of one of the toolbar's controls, as a person makes it.
struct ToolBarUse
{
    const char* what;
    std::function<void(test::ToolBarHand&)> use;
};

const ToolBarUse toolBarUses[] = {
    {"a colour picked from the drop-down",
     [](test::ToolBarHand& hand) { hand.ChooseColour(wxColour(255, 0, 0)); }},
    {"Escape on the open colour drop-down",
     [](test::ToolBarHand& hand) { hand.EscapeColourDropDown(); }},
    {"a colour chosen in the drop-down with the arrows and Return",
     [](test::ToolBarHand& hand) {
         hand.KeysOnColourDropDown({WXK_DOWN, WXK_RIGHT, WXK_RETURN});
     }},
    {"a face picked from the face box", [](test::ToolBarHand& hand) { hand.PickAnotherFace(); }},
    {"Escape in the face box's list", [](test::ToolBarHand& hand) { hand.EscapeFaceList(); }},
    {"a size chosen from the size box's list",
     [](test::ToolBarHand& hand) { hand.ChooseSize("20"); }},
    {"Escape in the size box's list", [](test::ToolBarHand& hand) { hand.EscapeSizeList(); }},
    {"a size typed into the size box, then Enter",
     [](test::ToolBarHand& hand) { hand.TypeSizeAndEnter("20"); }},
    {"a size typed into the size box, then Escape",
     [](test::ToolBarHand& hand)
     {
         hand.TypeSize("20");
         test::HandDriver(hand.SizeBox()).Key(WXK_ESCAPE);
     }},
};

// The tests open boxes-and-rectangle.puz: a text box of three paragraphs, a note box below it and
// a rectangle (100, 440, 160 x 100) below both.
class ToolBarKeysByHandTest : public test::MainFrameFixture
{
protected:
    /// Opens a fresh copy and clicks into the note's text by hand: the note's text before the
    /// click and where the caret then stands.
    void IntoTheNoteOfAFreshCopy(wxString& note, long& caret)
    {
        OpenFreshCopy();
        note = BoxText(1);
        hand->Click(Client(140, 312));
        ASSERT_TRUE(Boxes().at(1)->GetEditState());
        caret = Control(1).GetInsertionPoint();
    }

    /// A new window with a fresh copy of the document open, saved.
    void OpenFreshCopy()
    {
        NewFrame();
        // Wide enough that the toolbar's last control stands on the row, not in its overflow.
        frame->SetSize(1260, 758);
        test::ShowAndWait(*frame);
        wxRemoveFile(path);
        ASSERT_TRUE(wxCopyFile(test::AppData("boxes-and-rectangle.puz"), path));
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        test::WaitUntilPlaced(*frame);
        hand = std::make_unique<test::HandDriver>(View());
    }

    /// The saved document, opened again in a new window.
    void OpenSavedFile()
    {
        NewFrame();
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    }

    Question* Rectangle() const
    {
        for (Question* object : Doc().GetQuestions())
            if (object->GetQuestionType() == QuestionType::Shape)
                return object;
        return nullptr;
    }

    /// What the saved file holds of the rectangle, from its type to its end; empty without one.
    std::string SavedRectangle() const
    {
        const std::string file = test::FileBytes(path);
        const std::string type =
            "<type>" + std::to_string(static_cast<int>(QuestionType::Shape)) + "</type>";
        const size_t at = file.find(type);
        return at == std::string::npos ? std::string()
                                       : file.substr(at, file.find("</q>", at) - at);
    }

    test::TempFolder folder;
    const wxString path = folder.File("sheet.puz");
    std::unique_ptr<test::HandDriver> hand;
};

// After a colour picked from the drop-down Delete did nothing (the keys stayed on the hidden
// pop-up), and after the face box the arrows and Delete went to the box.
TEST_F(ToolBarKeysByHandTest, TheArrowsAndDeleteReachTheSelectedObjectAfterEveryToolbarControl)
{
    for (const ToolBarUse& use : toolBarUses)
    {
        SCOPED_TRACE(use.what);
        OpenFreshCopy();
        ASSERT_NE(Rectangle(), nullptr);
        hand->Click(Client(180, 490)); // selects the rectangle
        const wxPoint start(Rectangle()->GetX(), Rectangle()->GetY());
        {
            test::ToolBarHand toolBar(*frame);
            use.use(toolBar);
        }

        hand->Key(WXK_RIGHT);
        hand->Key(WXK_DOWN);
        EXPECT_EQ(wxPoint(Rectangle()->GetX(), Rectangle()->GetY()), start + wxPoint(2, 2))
            << "the arrows did not reach the page";
        Command(cmd::Save);
        const std::string moved = SavedRectangle();
        EXPECT_NE(moved.find("<xpos>102</xpos>\n<ypos>442</ypos>"), std::string::npos) << moved;

        hand->Key(WXK_DELETE);
        EXPECT_EQ(Rectangle(), nullptr) << "Delete did not reach the page";
        Command(cmd::Save);
        EXPECT_EQ(SavedRectangle(), "");
        OpenSavedFile();
        EXPECT_EQ(Rectangle(), nullptr);
        EXPECT_EQ(Boxes().size(), 2u);
    }
}

// The keys went back to the text being edited only after a choice that changed its format: after
// Escape they went to the toolbar's box, or nowhere.
TEST_F(ToolBarKeysByHandTest, TypingGoesOnInTheTextBoxAfterEveryToolbarControl)
{
    for (const ToolBarUse& use : toolBarUses)
    {
        SCOPED_TRACE(use.what);
        wxString note;
        long caret = 0;
        ASSERT_NO_FATAL_FAILURE(IntoTheNoteOfAFreshCopy(note, caret));
        {
            test::ToolBarHand toolBar(*frame);
            use.use(toolBar);
        }

        hand->Type("ok");
        const wxString typed = note.Left(caret) + "ok" + note.Mid(caret);
        EXPECT_EQ(BoxText(1), typed) << "the keys did not reach the text";
        Command(cmd::Save);
        OpenSavedFile();
        EXPECT_EQ(BoxText(1), typed);
    }
}

// The colour drop-down took the keyboard, but the first arrow closed it without a choice. The
// arrows move among its colours, Return or Space chooses, Escape closes it without a choice; then
// the keys go back to the text being edited, and what is typed there takes the colour chosen,
// also in the saved file and once it is opened again.
TEST_F(ToolBarKeysByHandTest, TheArrowsMoveAmongTheColoursAndReturnOrSpaceChooses)
{
    const wxColour black(0, 0, 0);
    struct Case
    {
        const char* what;
        std::vector<int> keys;
        wxColour typed;
    };
    const Case cases[] = {
        {"down twice, right, Return", {WXK_DOWN, WXK_DOWN, WXK_RIGHT, WXK_RETURN}, {255, 153, 0}},
        {"right twice, down, Space", {WXK_RIGHT, WXK_RIGHT, WXK_DOWN, WXK_SPACE}, {128, 128, 0}},
        {"down to More Colours and up again, right, Return",
         {WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_UP, WXK_RIGHT, WXK_RETURN},
         {255, 205, 153}},
        {"against the edges, Return", {WXK_LEFT, WXK_UP, WXK_RETURN}, black},
        {"down, right, Escape", {WXK_DOWN, WXK_RIGHT, WXK_ESCAPE}, black},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxString note;
        long caret = 0;
        ASSERT_NO_FATAL_FAILURE(IntoTheNoteOfAFreshCopy(note, caret));
        {
            test::ToolBarHand toolBar(*frame);
            ASSERT_EQ(toolBar.ColourPicker().GetColour(), black);
            toolBar.KeysOnColourDropDown(c.keys);
            EXPECT_EQ(toolBar.ColourPicker().GetColour(), c.typed);
        }

        hand->Type("ok");
        const wxString typed = note.Left(caret) + "ok" + note.Mid(caret);
        ASSERT_EQ(BoxText(1), typed) << "the keys did not reach the text";
        Command(cmd::Save);
        const std::string saved = test::FileBytes(path);
        const std::string colour =
            "textcolor=\"" + c.typed.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() + "\"";
        EXPECT_NE(saved.find(colour), std::string::npos) << colour;
        OpenSavedFile();
        ASSERT_EQ(BoxText(1), typed);
        for (long at : {caret, caret + 1})
            EXPECT_EQ(StyleAt(Control(1), at).GetTextColour(), c.typed) << "at " << at;
        EXPECT_EQ(StyleAt(Control(1), caret + 2).GetTextColour(), black);
    }
}

} // namespace
} // namespace vellomy
