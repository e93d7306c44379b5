// The page edited by hand in the real main window: pointer and keys go through the X server at a
// hand's speed while a window manager runs, the text boxes are real controls inside the view, and
// every check reads the document.
#include "ByHandFixture.h"
#include "FileAnswers.h"
#include "PuzzleWizardRuns.h"
#include "support/FileBytes.h"
#include "support/HandDriver.h"
#include "support/XmlCounter.h"

#include "app/PageMarginDialog.h"

#include "document/Line.h"
#include "document/Page.h"
#include "document/QuestionCell.h"
#include "document/TextObject.h"
#include "textbox/CustomRichTextCtrl.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

namespace vellomy
{
namespace
{

class PageByHandTest : public test::ByHandFixture
{
protected:
    void SetUp() override
    {
        ByHandFixture::SetUp();
        NewEmptyDocument();
        // The New dialog had the focus; keys reach the page once the window has it back.
        test::WaitUntilPlaced(*frame);
    }

    /// The view's client point of a point in page units on the shown page.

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

    /// The object's place in page units.
    static wxPoint PlaceOf(const Question& object) { return wxPoint(object.GetX(), object.GetY()); }
    /// The two ends of a line in page units.
    static std::pair<wxPoint, wxPoint> EndsOf(const Line& line)
    {
        const wxPoint at = PlaceOf(line);
        return {at + line.GetPoint1(), at + line.GetPoint2()};
    }
    Line* OnlyLine() const { return dynamic_cast<Line*>(Only(QuestionType::Line)); }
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
             SaveAs(path);
             Command(cmd::Close);
             ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
             test::WaitUntilPlaced(*frame); // the file dialog had the focus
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

// Nudges by the arrow keys, undone and redone with a typed text box on the page: the box stays
// exactly as it was, in text and styles and in the saved file, and no text box is written or read
// for a nudge; only undoing and redoing the typing itself reads the box back.
TEST_F(PageByHandTest, UndoingNudgesLeavesATypedTextBoxAsItWas)
{
    DrawTextBoxAndRectangle();
    frame->GetMainToolBar()->ToggleTool(cmd::Bold, true);
    hand->Click(Client(200, 550));
    hand->Type("Bold words");
    frame->GetMainToolBar()->ToggleTool(cmd::Bold, false);
    auto* box = dynamic_cast<TextObject*>(Only(QuestionType::Label));
    ASSERT_TRUE(box && box->GetRichTextCtrl());
    CustomRichTextCtrl& control = *box->GetRichTextCtrl();
    hand->Click(Client(180, 350));
    hand->Key(WXK_RIGHT); // the typing becomes a step of its own first
    const int x = Rectangle()->GetX();
    const wxString path = folder.File("nudged.puz");
    SaveAs(path);
    Command(cmd::Save); // with the file's name in it
    const std::string typedFile = test::FileBytes(path);
    std::string typed;
    ASSERT_TRUE(control.SaveXml(typed));
    ASSERT_NE(typed.find("Bold words"), std::string::npos);

    test::XmlCounter xml;
    for (int i = 0; i < 3; ++i)
        hand->Key(WXK_RIGHT);
    ASSERT_EQ(Rectangle()->GetX(), x + 6);
    EXPECT_EQ(xml.Writes(), 0) << "a nudge wrote the unchanged text box again";
    for (int i = 0; i < 3; ++i)
        Command(cmd::Undo);
    EXPECT_EQ(Rectangle()->GetX(), x);
    EXPECT_EQ(xml.Reads(), 0) << "undoing a nudge read the text box back";
    Command(cmd::Save);
    EXPECT_EQ(test::FileBytes(path), typedFile);

    Command(cmd::Undo);
    Command(cmd::Undo);
    EXPECT_FALSE(BoxText().StartsWith("Bold words")) << "the typing is a step of its own";
    EXPECT_EQ(xml.Reads(), 1);
    for (int i = 0; i < 5; ++i)
        Command(cmd::Redo);
    EXPECT_EQ(Rectangle()->GetX(), x + 6);
    EXPECT_EQ(xml.Reads(), 2) << "only the typing's undo and redo read the box";
    std::string shown;
    ASSERT_TRUE(control.SaveXml(shown));
    EXPECT_EQ(shown, typed);
}

TEST_F(PageByHandTest, MovedObjectsEndWhereThePointerPutsThem)
{
    DrawTextBoxAndRectangle();
    DrawByHand(cmd::Line, wxPoint(400, 100), wxPoint(600, 200));
    ASSERT_NE(OnlyLine(), nullptr);
    struct Case
    {
        const char* what;
        std::function<Question*()> object;
        wxPoint grab; // page point on the object, from its place
        int reports;
    };
    const Case cases[] = {
        {"rectangle, 6 reports", [this] { return Rectangle(); }, wxPoint(80, 50), 6},
        {"rectangle, 10 reports", [this] { return Rectangle(); }, wxPoint(30, 70), 10},
        {"rectangle, 3 quick reports", [this] { return Rectangle(); }, wxPoint(80, 50), 3},
        {"text box, 6 reports", [this] { return Only(QuestionType::Label); }, wxPoint(150, 50), 6},
        {"line, 6 reports", [this] { return OnlyLine(); }, wxPoint(100, 50), 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxPoint before = PlaceOf(*c.object());
        const int history = Doc().GetHistoryIndex();
        const wxPoint grab = Client(before + c.grab);
        hand->Drag(grab, grab + wxPoint(60, 40), c.reports);
        const wxPoint moved = PlaceOf(*c.object()) - before;
        EXPECT_NEAR(moved.x, 60, 1);
        EXPECT_NEAR(moved.y, 40, 1);
        EXPECT_EQ(Doc().GetHistoryIndex(), history + 1) << "one undo step";
    }
}

TEST_F(PageByHandTest, AClickThatNeverBecameADragKeepsTheSelectionAndTheHistory)
{
    DrawTextBoxAndRectangle();
    const wxPoint before = PlaceOf(*Rectangle());
    const int history = Doc().GetHistoryIndex();
    const wxPoint grab = Client(before + wxPoint(80, 50));
    hand->Press(grab);
    hand->GlideTo(grab + wxPoint(4, 2), 2); // a hand's tremble: two reports, no drag
    hand->Release();
    EXPECT_EQ(PlaceOf(*Rectangle()), before);
    EXPECT_EQ(Doc().GetHistoryIndex(), history) << "no undo step for a click";
    EXPECT_EQ(View().GetSelectedObject(), Rectangle());
    hand->Key(WXK_RIGHT);
    EXPECT_EQ(PlaceOf(*Rectangle()), before + wxPoint(2, 0)) << "the keys act on what is shown";
}

TEST_F(PageByHandTest, HandleDragsResizeWhatWasPressed)
{
    DrawTextBoxAndRectangle();
    struct Case
    {
        const char* what;
        wxPoint handle; // page point from the rectangle's place
        wxPoint way;
        int reports;
        wxSize grows;
    };
    const Case cases[] = {
        {"right middle outwards", wxPoint(160, 50), wxPoint(80, 0), 8, wxSize(80, 0)},
        {"right middle inwards", wxPoint(240, 50), wxPoint(-40, 0), 4, wxSize(-40, 0)},
        {"bottom right corner", wxPoint(200, 100), wxPoint(40, 30), 5, wxSize(40, 30)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Question* rectangle = Rectangle();
        const wxPoint place = PlaceOf(*rectangle);
        const wxSize size = rectangle->GetSize();
        hand->Click(Client(place + wxPoint(20, 20))); // selects it: its handles show
        ASSERT_EQ(View().GetSelectedObject(), rectangle);
        const wxPoint handle = Client(place + c.handle);
        hand->Drag(handle, handle + c.way, c.reports);
        rectangle = Rectangle();
        EXPECT_NEAR(rectangle->GetWidth(), size.x + c.grows.x, 1);
        EXPECT_NEAR(rectangle->GetHeight(), size.y + c.grows.y, 1);
        EXPECT_EQ(PlaceOf(*rectangle), place) << "the opposite sides stay";
    }
}

/// The place and size stored in the file for its first object of `type`: (x, y, width, height).
wxRect StoredRect(const std::string& file, QuestionType type)
{
    const std::string kind = "<type>" + std::to_string(static_cast<int>(type)) + "</type>";
    const size_t at = file.find(kind);
    const auto number = [&](const std::string& tag)
    {
        const size_t from = file.find("<" + tag + ">", at);
        return from == std::string::npos ? -1 : std::atoi(file.c_str() + from + tag.size() + 2);
    };
    if (at == std::string::npos)
        return wxRect();
    return wxRect(number("xpos"), number("ypos"), number("cw"), number("ch"));
}

// Placed about the centre of the dragged outline, the corners a handle did not move went where
// the zoom rounded them: the bottom-right handle of a crossword at (30, 30) took its top-left
// corner to (31, 31) at zoom 0.75 and to (30, 34) at 0.5, in the saved file too.
TEST_F(PageByHandTest, ACornerHandleOfACrosswordMovesOnlyItsOwnCornerAtEveryZoom)
{
    srand(7);
    {
        test::ModalAnswerer answers;
        answers
            .ThenReturn(wxID_NO) // the empty page the fixture opened is not kept
            .Then(test::ChooseProject(NewPuzzle::Crossword))
            .Then(test::CrosswordRun({{"CAT", "Purrs"},
                                      {"TIGER", "Striped cat"},
                                      {"RAT", "Rodent"},
                                      {"GOAT", "Has horns"}},
                                     false));
        Command(cmd::New);
    }
    test::WaitUntilPlaced(*frame);
    const auto grid = [this] { return Only(QuestionType::CrosswordPuzzle); };
    ASSERT_NE(grid(), nullptr);
    const wxString path = folder.File("crossword.puz");
    bool named = false;
    for (const double zoom : {1.0, 0.75, 0.5})
    {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        while (View().GetZoom() > zoom)
            Command(cmd::ZoomOut);
        ASSERT_EQ(View().GetZoom(), zoom);
        const wxRect before(grid()->GetX(), grid()->GetY(), grid()->GetWidth(),
                            grid()->GetHeight());
        hand->Click(Client(before.x + 20, before.y + 20)); // selects it: its handles show
        ASSERT_EQ(View().GetSelectedObject(), grid());
        const QuestionCell* cell = nullptr;
        Page* page = View().GetActivePage();
        for (int i = 1; i <= page->GetNumCells(); ++i)
            if (page->GetCell(i)->GetQuestion() == grid())
                cell = page->GetCell(i);
        ASSERT_NE(cell, nullptr);
        const wxPoint handle = View().CalcScrolledPosition(cell->GetResizePoints()[4]);
        hand->Drag(handle, handle + wxPoint(30, 20), 5);

        const wxRect after(grid()->GetX(), grid()->GetY(), grid()->GetWidth(), grid()->GetHeight());
        EXPECT_EQ(after.GetPosition(), before.GetPosition()) << "the top-left corner stays";
        EXPECT_NEAR(after.width, before.width + 30 / zoom, 2);
        EXPECT_NEAR(after.height, before.height + 20 / zoom, 2);
        if (named)
            Command(cmd::Save);
        else
        {
            test::FileAnswers files;
            files.ThenChoose(path);
            Command(cmd::SaveAs);
            named = true;
        }
        EXPECT_EQ(StoredRect(test::FileBytes(path), QuestionType::CrosswordPuzzle), after);
        Command(cmd::Close);
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        test::WaitUntilPlaced(*frame);
        ASSERT_NE(grid(), nullptr);
        EXPECT_EQ(wxRect(grid()->GetX(), grid()->GetY(), grid()->GetWidth(), grid()->GetHeight()),
                  after)
            << "opened again";
    }
}

// A press on an object that was not selected shows no handles before it: the drag from there
// moves the object, wherever on it the press fell.
TEST_F(PageByHandTest, ADragFromJustInsideAnUnselectedObjectMovesIt)
{
    DrawTextBoxAndRectangle();
    DrawByHand(cmd::Line, wxPoint(400, 100), wxPoint(600, 200));
    ASSERT_NE(OnlyLine(), nullptr);
    struct Case
    {
        const char* what;
        std::function<Question*()> object;
        wxPoint grab; // page point from the object's place
    };
    const Case cases[] = {
        {"rectangle, inside the right side's middle", [this] { return Rectangle(); },
         wxPoint(157, 50)},
        {"rectangle, inside the bottom-right corner", [this] { return Rectangle(); },
         wxPoint(157, 97)},
        {"rectangle, inside the top side's middle", [this] { return Rectangle(); }, wxPoint(80, 3)},
        {"text box, inside the left side's middle", [this] { return Only(QuestionType::Label); },
         wxPoint(3, 50)},
        {"line, beside its first end", [this] { return OnlyLine(); }, wxPoint(4, 2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        hand->Click(Client(700, 400)); // empty page: nothing selected, no handles shown
        ASSERT_EQ(View().GetSelectedObject(), nullptr);
        Question* object = c.object();
        const wxPoint place = PlaceOf(*object);
        const wxSize size = object->GetSize();
        const wxPoint grab = Client(place + c.grab);
        hand->Drag(grab, grab + wxPoint(60, 40), 8);
        object = c.object();
        EXPECT_EQ(object->GetSize(), size) << "not resized";
        EXPECT_NEAR(object->GetX(), place.x + 60, 1);
        EXPECT_NEAR(object->GetY(), place.y + 40, 1);
    }
}

TEST_F(PageByHandTest, ALineEndDraggedLandsWhereReleased)
{
    DrawByHand(cmd::Line, wxPoint(100, 100), wxPoint(300, 200));
    ASSERT_NE(OnlyLine(), nullptr);
    const auto [start, end] = EndsOf(*OnlyLine());
    hand->Click(Client((start + end) / 2)); // selects it: its end grips show
    hand->Drag(Client(end), Client(end + wxPoint(80, 60)), 10);
    const auto [stays, moved] = EndsOf(*OnlyLine());
    EXPECT_EQ(stays, start);
    EXPECT_NEAR(moved.x, end.x + 80, 1);
    EXPECT_NEAR(moved.y, end.y + 60, 1);
}

TEST_F(PageByHandTest, WhatShowsSelectedIsWhatTheKeysMove)
{
    DrawTextBoxAndRectangle();
    const auto clickRectangle = [this]
    { hand->Click(Client(PlaceOf(*Rectangle()) + wxPoint(20, 20))); };
    struct Case
    {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Page Setup",
         [&]
         {
             clickRectangle();
             test::ModalAnswerer answers;
             answers.Then(test::ActInside([](wxDialog* d)
                                          { test::Click(d->FindWindow(PageMarginDialog::OkId)); }));
             Command(cmd::PageSetup);
         }},
        {"Undo of a nudge",
         [&]
         {
             clickRectangle();
             hand->Key(WXK_RIGHT);
             Command(cmd::Undo);
         }},
        {"Redo of a nudge",
         [&]
         {
             clickRectangle();
             hand->Key(WXK_RIGHT);
             Command(cmd::Undo);
             Command(cmd::Redo);
         }},
        {"Undo of a group's second nudge",
         [&]
         {
             hand->Drag(Client(60, 260), Client(460, 660)); // a band around both
             ASSERT_TRUE(View().IsGroupSelected());
             hand->Key(WXK_RIGHT);
             hand->Key(WXK_RIGHT);
             Command(cmd::Undo);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.act();
        test::WaitUntilPlaced(*frame); // back from any dialog
        for (Question* object : Doc().GetQuestions())
            EXPECT_EQ(object->GetIsSelected(), View().GetSelectedObject() == object)
                << "shown selected exactly when the keys act on it";
        if (Rectangle()->GetIsSelected())
        {
            const wxPoint before = PlaceOf(*Rectangle());
            hand->Key(WXK_RIGHT);
            EXPECT_EQ(PlaceOf(*Rectangle()), before + wxPoint(2, 0));
        }
    }
}

TEST_F(PageByHandTest, TheStatusBarShowsASizeOnlyWhileSomethingIsSelected)
{
    DrawTextBoxAndRectangle();
    const auto shownSize = [this] { return Status().GetSizeLabel()->GetLabel(); };
    const auto grab = [this] { return Client(PlaceOf(*Rectangle()) + wxPoint(80, 50)); };
    struct Case
    {
        const char* what;
        std::function<void()> dropSelection;
    };
    const Case cases[] = {
        {"a click beside it", [&] { hand->Click(Client(600, 200)); }},
        {"a move", [&] { hand->Drag(grab(), grab() + wxPoint(30, 20)); }},
        {"Undo of a nudge",
         [&]
         {
             hand->Key(WXK_RIGHT);
             Command(cmd::Undo);
         }},
        {"a zoom", [&] { Command(cmd::ZoomOut); }},
        {"Delete", [&] { hand->Key(WXK_DELETE); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        hand->Click(grab());
        ASSERT_EQ(View().GetSelectedObject(), Rectangle());
        EXPECT_TRUE(shownSize().StartsWith("w=")) << shownSize();
        c.dropSelection();
        EXPECT_EQ(View().GetSelectedObject(), nullptr);
        EXPECT_EQ(shownSize(), "") << "no size without a selection";
    }
}

} // namespace
} // namespace vellomy
