/*
 * Checks how the file prompts set up their dialogs and what path they hand back, with answers
 * queued in FileAnswers in place of a user. The answers are queued first and the prompt is called
 * after; each dialog takes the front one, and an answer given as a function checks the dialog's
 * settings before it returns a path. A dialog with no answer queued fails the test, as does an
 * answer left over when the queue is destroyed, so the number of dialogs is checked too.
 */
#include "app/FileDialogs.h"

#include "FileAnswers.h"
#include "support/ModalAnswerer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

namespace vellomy
{
namespace
{

TEST(FileDialogsTest, SaveAsAddsThePuzzleExtensionWhenTheNameLacksIt)
{
    const test::TempDir folder;
    struct Case
    {
        const char* typed;
        const char* saved;
    };
    // Only a .puz ending counts as the extension, in either case: "Mine.PUZ" stays as typed, while
    // "week.1" gets .puz added after its own ending, not in its place.
    const Case cases[] = {
        {"mypuzzle", "mypuzzle.puz"}, {"mypuzzle.puz", "mypuzzle.puz"}, {"Mine.PUZ", "Mine.PUZ"},
        {"week.1", "week.1.puz"},     {"notes.txt", "notes.txt.puz"},
    };
    for (const Case& c : cases)
    {
        // A new queue for each name, because its destructor reports an unused answer and clears
        // the one hook in FileDialogs. The queue for Cancel is therefore made after the loop.
        test::FileAnswers files;
        files.ThenChoose(folder.Path() + "/" + c.typed);
        EXPECT_EQ(FileDialogs::PromptForSaveAs(nullptr).Path().InWords(),
                  folder.Path() + "/" + c.saved)
            << c.typed;
    }
    test::FileAnswers files;
    files.ThenCancel();
    // Cancel must stay an empty path, not become a bare ".puz".
    EXPECT_EQ(FileDialogs::PromptForSaveAs(nullptr).Path().InWords(), "");
}

TEST(FileDialogsTest, FiltersHaveNoBlankBeforeTheirPatterns)
{
    // GTK takes a blank before a pattern literally and then lists no file at all.
    EXPECT_EQ(wxString(FileDialogs::PuzzleWildcard).AfterFirst('|'), "*.puz");
    for (const wxString& pattern :
         wxSplit(wxString(FileDialogs::PictureWildcard).AfterFirst('|'), ';'))
        EXPECT_TRUE(pattern.StartsWith("*.")) << pattern;
    EXPECT_EQ(wxString(FileDialogs::PictureWildcard).BeforeFirst('|'),
              "Supported image files (*.bmp;*.png;*.jpg)");
}

TEST(FileDialogsTest, OpenStartsInTheDocumentsFolderAndGivesTheChosenPath)
{
    test::FileAnswers files;
    files
        .Then(
            [](wxFileDialog& dialog)
            {
                EXPECT_EQ(dialog.GetMessage(), "Open");
                EXPECT_EQ(dialog.GetDirectory(), FileDialogs::GetDocumentsFolder());
                EXPECT_EQ(dialog.GetWildcard(), FileDialogs::PuzzleWildcard);
                EXPECT_TRUE(dialog.HasFlag(wxFD_OPEN));
                EXPECT_TRUE(dialog.HasFlag(wxFD_FILE_MUST_EXIST));
                return wxString("/tmp/chosen.puz");
            })
        .ThenCancel();
    EXPECT_EQ(FileDialogs::PromptForOpen(nullptr).InWords(), "/tmp/chosen.puz");
    EXPECT_TRUE(FileDialogs::PromptForOpen(nullptr).empty());
}

TEST(FileDialogsTest, SaveAsOffersMypuzzleAndAsksBeforeReplacingUnderTheAddedExtension)
{
    const wxString folder = wxFileName::CreateTempFileName("vellomy-save");
    // CreateTempFileName leaves a file under the new name, which has to go before a folder can
    // take it.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString existing = folder + "/week.puz";
    {
        wxFFile file(existing, "w");
        file.Write("kept");
    }

    test::FileAnswers files;
    test::ModalAnswerer answers;
    files
        .Then(
            [&](wxFileDialog& dialog)
            {
                EXPECT_EQ(dialog.GetMessage(), "Save As");
                EXPECT_EQ(dialog.GetFilename(), "mypuzzle");
                EXPECT_EQ(dialog.GetDirectory(), FileDialogs::GetDocumentsFolder());
                EXPECT_TRUE(dialog.HasFlag(wxFD_SAVE));
                EXPECT_TRUE(dialog.HasFlag(wxFD_OVERWRITE_PROMPT));
                return folder + "/week";
            })
        .ThenChoose(folder + "/fresh");
    answers.ThenReturn(wxID_NO); // do not replace week.puz: back to the dialog
    // One call, two dialogs: "week" becomes week.puz, which exists, and No brings the second
    // dialog, where "fresh" becomes the unused fresh.puz and nothing is asked.
    EXPECT_EQ(FileDialogs::PromptForSaveAs(nullptr).Path().InWords(), folder + "/fresh.puz");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(answers.Seen()[0].Contains("week.puz")) << answers.Seen()[0];

    // the name typed with its extension was asked about by the dialog itself
    files.ThenChoose(folder + "/week").ThenChoose(existing);
    answers.ThenReturn(wxID_YES);
    EXPECT_EQ(FileDialogs::PromptForSaveAs(nullptr).Path().InWords(), existing);
    EXPECT_EQ(FileDialogs::PromptForSaveAs(nullptr).Path().InWords(), existing);
    // The count runs on from the first prompt: one question then, one for "week" now, none for
    // week.puz chosen in full.
    EXPECT_EQ(answers.Seen().size(), 2u);

    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST(FileDialogsTest, PictureDialogOpensInTheGivenFolder)
{
    test::FileAnswers files;
    files.Then(
        [](wxFileDialog& dialog)
        {
            EXPECT_EQ(dialog.GetMessage(), "Open Image");
            // The caller's folder, where the other two prompts start in the documents folder.
            EXPECT_EQ(dialog.GetDirectory(), "/tmp");
            EXPECT_EQ(dialog.GetWildcard(), FileDialogs::PictureWildcard);
            return wxString("/tmp/a.png");
        });
    EXPECT_EQ(FileDialogs::PromptForPicture(nullptr, FilePath::FromText("/tmp")).InWords(),
              "/tmp/a.png");
}

} // namespace
} // namespace vellomy
