// What the main window wires together from the other libraries: text boxes through the text tool
// and the reader, every stored kind, and the options dialogs behind the view's Format command.
#include "FileAnswers.h"
#include "MainFrameFixture.h"
#include "app/ViewHooks.h"
#include "document/TextObject.h"
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/CrosswordPuzzleOptions.h"
#include "richtext/RichTextFont.h"
#include "support/TestData.h"
#include "textbox/CustomRichTextCtrl.h"
#include "wordsearch/WordSearch.h"
#include "wordsearch/WordSearchOptions.h"

namespace vellomy
{
namespace
{

class MainWindowWiringTest : public test::MainFrameFixture
{
protected:
    TextObject* OnlyTextBox() const
    {
        const auto objects = Doc().GetQuestions();
        if (objects.size() != 1 || !objects.front()->IsTextObject())
            return nullptr;
        return dynamic_cast<TextObject*>(objects.front());
    }

    test::TempFolder folder;
};

TEST_F(MainWindowWiringTest, TheTextToolMakesABoxThatSavesAndOpensWithItsText)
{
    NewEmptyDocument();
    Command(cmd::InsertTextBox);
    DragOnPage(wxPoint(100, 100), wxPoint(400, 220));
    TextObject* box = OnlyTextBox();
    ASSERT_NE(box, nullptr) << "the text tool adds one text box";
    EXPECT_EQ(box->GetQuestionType(), QuestionType::Label);
    box->WriteLine("Across the page", true, false);

    const wxString path = folder.File("text.puz");
    SaveAs(path);
    Command(cmd::Close);
    ASSERT_EQ(frame->GetDocument(), nullptr);

    test::ModalAnswerer noMessages; // a refused file would say so: fail instead of waiting
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    TextObject* read = OnlyTextBox();
    ASSERT_NE(read, nullptr) << "the reader knows text boxes";
    ASSERT_NE(read->GetRichTextCtrl(), nullptr);
    EXPECT_TRUE(read->GetRichTextCtrl()->GetValue().StartsWith("Across the page"));
    EXPECT_EQ(read->GetRichTextCtrl()->GetParent(), &View()) << "its control lives in the view";
}

/// A key typed into a text box's control.
void Type(CustomRichTextCtrl& control, int key)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = key;
    event.m_uniChar = key < WXK_START ? key : 0;
    event.SetEventObject(&control);
    control.GetEventHandler()->ProcessEvent(event);
}

// The toolbar's format reaches the text typed into a box being edited, and the box's format at
// the caret comes back to the toolbar, except for a size the user has just chosen.
TEST_F(MainWindowWiringTest, TypedTextTakesTheToolbarsFormatAndTheCaretsFormatComesBack)
{
    NewEmptyDocument();
    Command(cmd::InsertTextBox);
    DragOnPage(wxPoint(100, 100), wxPoint(400, 220));
    TextObject* box = OnlyTextBox();
    ASSERT_NE(box, nullptr);
    box->SetEditState(true);
    CustomRichTextCtrl& control = *box->GetRichTextCtrl();

    frame->GetMainToolBar()->ToggleTool(cmd::Bold, true);
    Command(cmd::Bold);
    frame->GetFontSizeBox()->SetValue("20");
    wxCommandEvent size(wxEVT_COMBOBOX, cmd::FontSize);
    size.SetEventObject(frame->GetFontSizeBox());
    frame->GetFontSizeBox()->HandleWindowEvent(size);
    EXPECT_FALSE(Doc().IsSaved());
    for (const char c : "Hi")
        if (c)
            Type(control, c);
    EXPECT_EQ(control.GetValue(), "Hi");
    wxTextAttrEx style;
    control.GetStyle(0, style);
    EXPECT_EQ(style.GetFont().GetWeight(), RichTextFont::BoldCode);
    EXPECT_EQ(style.GetFont().GetPointSize(), 20);

    // The caret's first report presses Bold again but leaves the size the user chose; the next
    // one shows the size of the text.
    frame->GetMainToolBar()->ToggleTool(cmd::Bold, false);
    Type(control, WXK_LEFT);
    EXPECT_TRUE(frame->GetMainToolBar()->GetToolState(cmd::Bold));
    EXPECT_EQ(frame->GetFontSizeBox()->GetValue(), "20");
    frame->GetFontSizeBox()->ChangeValue("8");
    Type(control, WXK_LEFT);
    EXPECT_EQ(frame->GetFontSizeBox()->GetValue(), "20");
}

// The main window's reader knows every kind the program stores.
TEST_F(MainWindowWiringTest, StoredPuzzlesAndDrawingsOpen)
{
    const wxString data = vellomy::test::TestDataDir();
    for (const char* fixture :
         {"/puzzles/crossword.puz", "/puzzles/quotation.puz", "/puzzles/magic-square.puz",
          "/wordsearch/single-column.puz", "/document/drawing-objects.puz"})
    {
        SCOPED_TRACE(fixture);
        test::ModalAnswerer noMessages;
        EXPECT_TRUE(frame->OpenFile(FilePath::FromText(data + fixture)));
        ASSERT_NE(frame->GetDocument(), nullptr);
        EXPECT_GT(Doc().GetNumCells(), 0);
        Command(cmd::Close);
    }
}

// The view's Format command reaches the options dialog of the selected puzzle's own kind.
TEST_F(MainWindowWiringTest, FormatOpensTheOptionsDialogOfThePuzzlesKind)
{
    const ViewerHooks hooks = MakeViewerHooks();
    ASSERT_TRUE(hooks.editPuzzleOptions);
    CrosswordPuzzle crossword;
    WordSearch wordSearch;
    struct Case
    {
        Puzzle* puzzle;
        bool (*isItsDialog)(wxDialog*);
    };
    const Case cases[] = {
        {&crossword,
         [](wxDialog* d) { return dynamic_cast<CrosswordPuzzleOptions*>(d) != nullptr; }},
        {&wordSearch, [](wxDialog* d) { return dynamic_cast<WordSearchOptions*>(d) != nullptr; }},
    };
    for (const Case& c : cases)
    {
        test::ModalAnswerer answers;
        bool rightDialog = false;
        answers.Then(
            [&](wxDialog* dialog)
            {
                rightDialog = c.isItsDialog(dialog);
                return int(wxID_OK);
            });
        EXPECT_TRUE(hooks.editPuzzleOptions(frame, *c.puzzle));
        EXPECT_TRUE(rightDialog);
        EXPECT_EQ(answers.Pending(), 0u);
    }
}

} // namespace
} // namespace vellomy
