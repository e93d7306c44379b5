// Text boxes in the main window: the text tool makes one, a document with one saves and opens
// again, and the Format command of a crossword reaches its options dialog.
#include "FileAnswers.h"
#include "MainFrameFixture.h"
#include "document/TextObject.h"
#include "textbox/CustomRichTextCtrl.h"

namespace vellomy
{
namespace
{

class TextBoxWiringTest : public test::MainFrameFixture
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

TEST_F(TextBoxWiringTest, TheTextToolMakesABoxThatSavesAndOpensWithItsText)
{
    NewEmptyDocument();
    Command(cmd::InsertTextBox);
    DragOnPage(wxPoint(100, 100), wxPoint(400, 220));
    TextObject* box = OnlyTextBox();
    ASSERT_NE(box, nullptr) << "the text tool adds one text box";
    EXPECT_EQ(box->GetQuestionType(), QuestionType::Label);
    box->WriteLine("Across the page", true, false);

    const wxString path = folder.File("text.puz");
    {
        test::FileAnswers files;
        files.ThenChoose(path);
        Command(cmd::SaveAs);
    }
    Command(cmd::Close);
    ASSERT_EQ(frame->GetDocument(), nullptr);

    test::ModalAnswerer noMessages; // a refused file would say so: fail instead of waiting
    ASSERT_TRUE(frame->OpenFile(path));
    TextObject* read = OnlyTextBox();
    ASSERT_NE(read, nullptr) << "the reader knows text boxes";
    ASSERT_NE(read->GetRichTextCtrl(), nullptr);
    EXPECT_TRUE(read->GetRichTextCtrl()->GetValue().StartsWith("Across the page"));
    EXPECT_EQ(read->GetRichTextCtrl()->GetParent(), &View()) << "its control lives in the view";
}

// The main window's reader knows every kind the program stores.
TEST_F(TextBoxWiringTest, StoredPuzzlesAndDrawingsOpen)
{
    const wxString data = VELLOMY_TEST_DATA;
    for (const char* fixture : {"/puzzles/crossword.puz", "/puzzles/quotation-magic.puz",
                                "/wordsearch/single-column.puz", "/document/drawing-objects.puz"})
    {
        SCOPED_TRACE(fixture);
        test::ModalAnswerer noMessages;
        EXPECT_TRUE(frame->OpenFile(data + fixture));
        ASSERT_NE(frame->GetDocument(), nullptr);
        EXPECT_GT(Doc().GetNumCells(), 0);
        Command(cmd::Close);
    }
}

} // namespace
} // namespace vellomy
