// The word-list page of the crossword wizard on the real main window, its buttons pressed, its
// messages read and its save dialog answered by hand: a list that another program wrote opens
// with what the user is told, saves again with every letter and builds a puzzle that keeps them.
#include "MainFrameFixture.h"
#include "puzzles/CrosswordWizard.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/PreviewPuzzleWizardPage.h"
#include "puzzles/WordListFileDialogs.h"
#include "support/Desktop.h"
#include "support/FileBytes.h"
#include "support/FileDialogHand.h"
#include "support/MessageBoxHand.h"
#include "support/TestData.h"
#include "textbox/Label.h"

#include <wx/button.h>

namespace vellomy
{
namespace
{

class WordListByHandTest : public test::MainFrameFixture
{
protected:
    /// Presses the button with `id` on `page` by hand.
    static void PressByHand(EditWordListDialog& page, int id)
    {
        auto* button = dynamic_cast<wxButton*>(page.FindWindow(id));
        ASSERT_NE(button, nullptr);
        test::HandDriver hand(*button);
        hand.Click(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    }

    /// Every text box of the document as the user reads it.
    wxString BoxTexts() const
    {
        wxString texts;
        for (const Question* question : Doc().GetQuestions())
            if (const auto* box = dynamic_cast<const Label*>(question))
                texts += box->GetText() + "\n";
        return texts;
    }

    test::TempFolder folder;
};

// One byte of Windows-1252 in a UTF-8 list read the whole list as Windows-1252: every "Café"
// became "CafÃ©" on the screen, in the saved list and in the puzzle.
TEST_F(WordListByHandTest, OneStrayByteChangesOnlyItsOwnLineAndTheUserIsTold)
{
    const wxString saved = folder.File("again.csv");
    std::vector<wxString> told;
    test::ModalAnswerer answers;
    answers.Then(test::ChooseProject(NewPuzzle::Crossword))
        .Then(test::ActInside(
            [&](wxDialog* dialog)
            {
                auto& wizard = dynamic_cast<CrosswordWizard&>(*dialog);
                test::WaitUntilPlaced(wizard);
                test::Click(wizard.FindWindow(wxID_FORWARD));
                EditWordListDialog& page = *wizard.GetWordListPage();
                ASSERT_EQ(wizard.GetCurrentPage(), &page);
                {
                    // GTK's open dialog shows no typed path to wait for: the test names the file.
                    WordListFileDialogs::SetAnswer(
                        [](wxFileDialog&) {
                            return FilePath::FromText(wxString(test::TestDataDir()) +
                                                      "/puzzles/one-stray-byte.csv");
                        });
                    test::MessageBoxHand messages;
                    PressByHand(page, EditWordListDialog::OpenId);
                    WordListFileDialogs::SetAnswer(nullptr);
                    EXPECT_TRUE(test::WaitFor([&] { return messages.Answered() == 1; }));
                    told = messages.Seen();
                }
                EXPECT_EQ(page.GetRows()[2], (WordRow{"ITS", wxString::FromUTF8("It’s mine")}));
                {
                    test::FileDialogHand typing(saved);
                    PressByHand(page, EditWordListDialog::SaveId);
                    EXPECT_TRUE(test::WaitFor([&] { return typing.Entered(); }));
                    EXPECT_FALSE(typing.StillOpen());
                }
                test::Click(wizard.FindWindow(wxID_FORWARD));
                ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetPreviewPage());
                test::Click(wizard.FindWindow(wxID_FORWARD)); // Finish
            }))
        .ThenReturn(wxID_NONE)  // the message box, shown for the hand
        .ThenReturn(wxID_NONE)  // the save dialog, shown for the hand: GTK's file dialog
        .ThenReturn(wxID_NONE); // passes the hooks twice
    Command(cmd::New);
    EXPECT_EQ(answers.Pending(), 0u);

    EXPECT_EQ(told, std::vector<wxString>{"Some lines of the word list were not read as "
                                          "written:\n\nLine 3: it is not UTF-8, so it was read "
                                          "as Windows-1252."});
    EXPECT_EQ(test::FileBytes(saved),
              "\"CAFE\",\"Caf\xC3\xA9 au lait\"\r\n\"CREME\",\"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
              "e\"\r\n\"ITS\",\"It\xE2\x80\x99s mine\"\r\n\"NAIVE\",\"A na\xC3\xAFve idea\"\r\n");

    // The puzzle's clues hold every letter as read, also once the document is saved and opened.
    test::WaitUntilPlaced(*frame);
    const wxString clues = wxString::FromUTF8("Café au lait");
    EXPECT_TRUE(BoxTexts().Contains(clues)) << BoxTexts();
    EXPECT_TRUE(BoxTexts().Contains(wxString::FromUTF8("It’s mine"))) << BoxTexts();
    EXPECT_FALSE(BoxTexts().Contains(wxString::FromUTF8("Ã"))) << BoxTexts();
    const wxString document = folder.File("crossword.puz");
    {
        test::FileAnswers files;
        files.ThenChoose(document);
        Command(cmd::SaveAs);
    }
    NewFrame();
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(document)));
    EXPECT_TRUE(BoxTexts().Contains(clues)) << BoxTexts();
    EXPECT_TRUE(BoxTexts().Contains(wxString::FromUTF8("Crème brûlée"))) << BoxTexts();
}

} // namespace
} // namespace vellomy
