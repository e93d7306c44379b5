// A save writes over exactly what its user agreed to replace, as a question showed it: anything
// else at the name is asked about first, and what is no file is named, never asked about.
#include "view/SaveOverQuestion.h"

#include "document/TagWriter.h"
#include "support/FileBytes.h"
#include "support/ModalAnswerer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <functional>
#include <vector>

namespace vellomy
{
namespace
{

/// Another window's or program's work at `path`, done while the user reads a question.
struct Meanwhile
{
    static void Nothing(const wxString&) {}
    /// A new file takes the name, as a save by rename does.
    static void SavedOver(const wxString& path)
    {
        ASSERT_TRUE(wxFFile(path + ".new", "wb").Write(std::string("another's")));
        ASSERT_TRUE(wxRenameFile(path + ".new", path, true));
    }
    /// The file itself is written again.
    static void Rewritten(const wxString& path)
    {
        ASSERT_TRUE(wxFFile(path, "wb").Write(std::string("another's")));
    }
    static void Removed(const wxString& path) { ASSERT_TRUE(wxRemoveFile(path)); }
    static void FolderMade(const wxString& path) { ASSERT_TRUE(wxFileName::Mkdir(path)); }
};

TEST(SaveOverQuestionTest, ASaveAsksAboutAnythingButWhatItsUserWasShown)
{
    const SaveOverQuestion saveAs =
        SaveOverQuestion::SinceChosenIn("Save As", "it can then be saved elsewhere");
    const SaveOverQuestion save =
        SaveOverQuestion::SinceOpenedOrSaved("it can then be saved elsewhere");
    const wxString no = "\n\nNo keeps it as it is; it can then be saved elsewhere.";
    const wxString cameSinceChosen =
        "was saved by another window or program after it was chosen in Save As. Save over it?" + no;
    const struct
    {
        const char* what;
        const SaveOverQuestion& rule;
        bool fileShown; // a file had the name as the question about it was put
        std::function<void(const wxString& path)> meanwhile;
        wxString asked; // the question after the file's name; empty where none is put
        wxString why;   // why the save failed unasked; empty where it did not
    } cases[] = {
        {"nothing shown, nothing came", saveAs, false, Meanwhile::Nothing, "", ""},
        {"the file shown, as it was", saveAs, true, Meanwhile::Nothing, "", ""},
        {"nothing shown, another saved there", saveAs, false, Meanwhile::SavedOver, cameSinceChosen,
         ""},
        {"the file shown, another saved over it", saveAs, true, Meanwhile::SavedOver,
         cameSinceChosen, ""},
        {"the file shown, written again", saveAs, true, Meanwhile::Rewritten, cameSinceChosen, ""},
        {"the file opened, written again", save, true, Meanwhile::Rewritten,
         "was changed outside this window after it was opened or saved here. Save over it?" + no,
         ""},
        {"the file shown, removed", saveAs, true, Meanwhile::Removed,
         "was moved or deleted outside this window after it was chosen in Save As. Save it there "
         "again?",
         ""},
        {"nothing shown, a folder made", saveAs, false, Meanwhile::FolderMade, "",
         "a folder has that name"},
        {"the file opened, a folder in its place", save, true,
         [](const wxString& path)
         {
             Meanwhile::Removed(path);
             Meanwhile::FolderMade(path);
         },
         "", "a folder has that name"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const test::TempDir folder;
        const wxString path = folder.Path() + "/sheet.puz";
        if (c.fileShown)
            folder.Put("sheet.puz", "shown");
        const FilePath file = FilePath::FromText(path);
        const ExpectedFile shown = ExpectedFile::Shown(file); // as the question is put
        c.meanwhile(path);
        const std::string before = test::FileBytes(path);

        test::ModalAnswerer answers;
        answers.ThenReturn(wxID_NO);
        wxString why;
        const bool saved =
            c.rule.Save(nullptr, file, shown,
                        [&](const ExpectedFile& expected, FileStamp::Change& conflict)
                        { return TagWriter::WriteFile(file, expected, "mine", why, conflict); });
        EXPECT_EQ(answers.Seen(),
                  c.asked.empty() ? std::vector<wxString>()
                                  : std::vector<wxString>{"The file \"" + path + "\" " + c.asked});
        EXPECT_EQ(why, c.why);
        const bool written = c.asked.empty() && c.why.empty();
        EXPECT_EQ(saved, written);
        EXPECT_EQ(test::FileBytes(path), written ? "mine" : before) << "No keeps what is there";
    }
}

} // namespace
} // namespace vellomy
