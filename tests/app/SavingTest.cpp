// Save on the main window when the file was changed by another window or program, and when the
// disk or the folder refuses it: Vellomy asks before it writes over work it has not seen, and
// names the cause of every failed save.
#include "MainFrameFixture.h"
#include "support/FileBytes.h"
#include "support/TmpfsMount.h"

#include <wx/ffile.h>

#include <cstdlib>

namespace vellomy
{
namespace
{

using test::FileBytes;

/// Sends a command to `window` as its menu item does.
void Send(MainFrame& window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

/// A press on the Save tool of `window`'s toolbar.
void PressSave(MainFrame& window)
{
    wxToolBar& bar = *window.GetMainToolBar();
    ASSERT_TRUE(bar.GetToolEnabled(cmd::Save));
    wxCommandEvent event(wxEVT_TOOL, cmd::Save);
    event.SetEventObject(&bar);
    bar.ProcessWindowEvent(event);
}

wxString ChangedQuestion(const wxString& path)
{
    return "The file \"" + path +
           "\" was changed by another program after Vellomy opened it. Save over it?";
}

wxString GoneQuestion(const wxString& path)
{
    return "The file \"" + path +
           "\" was moved or deleted after Vellomy opened it. Save it there again?";
}

wxString CannotSave(const wxString& path, const wxString& why)
{
    return "The document could not be saved as \"" + path + "\": " + why + ".";
}

/// Answers the question about the file on disk with `answer` after checking its caption.
test::ModalAnswerer::Answer AnswerSave(int answer)
{
    return [answer](wxDialog* dialog)
    {
        EXPECT_EQ(dialog->GetTitle(), "Save");
        return answer;
    };
}

class SavingTest : public test::MainFrameFixture
{
protected:
    /// A fresh copy of the three-page document at `path`, open in the window.
    void OpenCopy(const wxString& path)
    {
        if (frame->GetDocument())
            frame->CloseCurrentFile();
        ASSERT_TRUE(wxCopyFile(test::AppData("three-pages.puz"), path));
        ASSERT_TRUE(frame->OpenFile(path));
    }

    /// How many pages the file at `path` has when the window opens it again.
    int PagesWhenOpened(const wxString& path)
    {
        frame->CloseCurrentFile();
        if (!frame->OpenFile(path))
            return -1;
        return Doc().GetNumPages();
    }

    bool SaveOn() const { return MenuEnabled(cmd::Save) && ToolEnabled(cmd::Save); }

    test::TempFolder folder;
};

// Two windows on one file: the first Save silently destroyed the other window's saved work.
TEST_F(SavingTest, TwoWindowsOnOneFileAskBeforeEitherSavesOverTheOther)
{
    const wxString path = folder.File("zwei.puz");
    OpenCopy(path);
    wxWeakRef<MainFrame> second =
        new MainFrame(Product::Title(), wxPoint(40, 40), wxSize(1024, 758));
    second->Show();
    ASSERT_TRUE(second->OpenFile(path));

    test::ModalAnswerer answers;
    Send(*second, cmd::AddPage); // four pages
    PressSave(*second);
    ASSERT_TRUE(answers.Seen().empty());
    const std::string secondsWork = FileBytes(path);

    Command(cmd::AddPage);
    Command(cmd::AddPage); // five pages
    answers.Then(AnswerSave(wxID_NO));
    PressSave(*frame);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{ChangedQuestion(path)});
    EXPECT_EQ(FileBytes(path), secondsWork);
    EXPECT_FALSE(Doc().IsSaved());
    EXPECT_TRUE(SaveOn());
    EXPECT_EQ(Doc().GetNumPages(), 5);

    answers.Then(AnswerSave(wxID_YES));
    PressSave(*frame);
    EXPECT_EQ(answers.Seen().size(), 2u);
    EXPECT_TRUE(Doc().IsSaved());
    const std::string firstsWork = FileBytes(path);
    EXPECT_NE(firstsWork, secondsWork);

    // The second window now finds the first one's save, also when closing saves.
    Send(*second, cmd::AddPage);
    answers.Then(
        [](wxDialog* dialog)
        {
            EXPECT_EQ(dialog->GetTitle(), "Save open document?");
            return static_cast<int>(wxID_YES);
        });
    answers.Then(AnswerSave(wxID_NO));
    Send(*second, cmd::Close);
    ASSERT_EQ(answers.Seen().size(), 4u);
    EXPECT_EQ(answers.Seen()[3], ChangedQuestion(path));
    EXPECT_NE(second->GetDocument(), nullptr) << "the unsaved document was closed";
    EXPECT_EQ(FileBytes(path), firstsWork);
    second->CloseCurrentFile();
    second->Destroy();

    EXPECT_EQ(PagesWhenOpened(path), 5);
}

// A file another program rewrote, replaced, renamed or deleted was written again under its old
// name without a word.
TEST_F(SavingTest, AFileAnotherProgramChangedIsSavedOverOnlyWhenTheUserSaysYes)
{
    const wxString path = folder.File("sheet.puz");
    const wxString moved = folder.File("moved.puz");
    const struct
    {
        const char* what;
        std::string command; // run by the shell
        bool gone;
        std::string leftAtPath; // the file after No; empty when none
    } cases[] = {
        {"rewrote it", "printf rewritten > '@'", false, "rewritten"},
        {"replaced it", "printf other > '@.new' && mv '@.new' '@'", false, "other"},
        {"renamed it", "mv '@' '" + moved.ToStdString() + "'", true, ""},
        {"deleted it", "rm '@'", true, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxRemoveFile(moved);
        OpenCopy(path);
        Command(cmd::AddPage);
        std::string command = c.command;
        for (size_t at = command.find('@'); at != std::string::npos; at = command.find('@'))
            command.replace(at, 1, path.ToStdString());
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string movedBytes = FileBytes(moved);

        test::ModalAnswerer answers;
        answers.Then(AnswerSave(wxID_NO));
        PressSave(*frame);
        EXPECT_EQ(answers.Seen(),
                  std::vector<wxString>{c.gone ? GoneQuestion(path) : ChangedQuestion(path)});
        EXPECT_EQ(wxFileExists(path), !c.leftAtPath.empty());
        EXPECT_EQ(FileBytes(path), c.leftAtPath);
        EXPECT_FALSE(Doc().IsSaved());
        EXPECT_TRUE(SaveOn());

        answers.Then(AnswerSave(wxID_YES));
        PressSave(*frame);
        EXPECT_EQ(answers.Seen().size(), 2u);
        EXPECT_TRUE(Doc().IsSaved());
        EXPECT_EQ(FileBytes(moved), movedBytes); // what was renamed away stays as it was
        EXPECT_EQ(PagesWhenOpened(path), 4);
        wxRemoveFile(path);
    }
}

TEST_F(SavingTest, AfterNoSaveAsStillSavesTheDocumentElsewhere)
{
    const wxString path = folder.File("sheet.puz");
    OpenCopy(path);
    Command(cmd::AddPage);
    wxFFile(path, "w").Write("rewritten");
    test::ModalAnswerer answers;
    answers.Then(AnswerSave(wxID_NO));
    PressSave(*frame);
    ASSERT_EQ(answers.Seen().size(), 1u);

    const wxString elsewhere = folder.File("mine.puz");
    test::FileAnswers files;
    files.ThenChoose(elsewhere);
    Command(cmd::SaveAs);
    EXPECT_EQ(answers.Seen().size(), 1u) << "Save As asked about the other file";
    EXPECT_TRUE(Doc().IsSaved());
    EXPECT_EQ(FileBytes(path), "rewritten");
    EXPECT_EQ(PagesWhenOpened(elsewhere), 4);
}

// A full disk only said that the document could not be saved.
TEST_F(SavingTest, AFullDiskIsNamedAndTheFileKeptUntilThereIsRoom)
{
    const test::TmpfsMount stick((folder.Path() + "/stick").ToStdString(), 64 * 1024);
    VELLOMY_NEEDS_MOUNT(stick);
    const wxString path = folder.File("stick/sheet.puz");
    OpenCopy(path);
    const std::string old = FileBytes(path);
    ASSERT_TRUE(stick.Fill("filler"));
    Command(cmd::AddPage);

    test::ModalAnswerer answers;
    answers.ThenReturn(wxID_OK);
    PressSave(*frame);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{CannotSave(path, "the disk is full")});
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_FALSE(wxFileExists(path + ".saving"));
    EXPECT_FALSE(Doc().IsSaved());
    EXPECT_TRUE(SaveOn());

    ASSERT_TRUE(wxRemoveFile(folder.File("stick/filler")));
    PressSave(*frame);
    EXPECT_EQ(answers.Seen().size(), 1u) << "its own failed save made the file look changed";
    EXPECT_TRUE(Doc().IsSaved());
    EXPECT_EQ(PagesWhenOpened(path), 4);
}

TEST_F(SavingTest, SaveAsOntoAReadOnlyDiskSaysSo)
{
    const test::TmpfsMount stick((folder.Path() + "/stick").ToStdString(), 64 * 1024);
    VELLOMY_NEEDS_MOUNT(stick);
    ASSERT_TRUE(stick.MakeReadOnly());
    OpenCopy(folder.File("sheet.puz"));
    Command(cmd::AddPage);

    const wxString path = folder.File("stick/sheet.puz");
    test::ModalAnswerer answers;
    answers.ThenReturn(wxID_OK);
    test::FileAnswers files;
    files.ThenChoose(path);
    Command(cmd::SaveAs);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{CannotSave(path, "the disk is read-only")});
    EXPECT_FALSE(wxFileExists(path));
    EXPECT_FALSE(Doc().IsSaved());
    EXPECT_EQ(frame->GetFilePath(), folder.File("sheet.puz"));
}

TEST_F(SavingTest, AFolderRemovedWhileTheDocumentIsOpenIsNamed)
{
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("class")));
    const wxString path = folder.File("class/sheet.puz");
    OpenCopy(path);
    Command(cmd::AddPage);
    ASSERT_TRUE(wxFileName::Rmdir(folder.File("class"), wxPATH_RMDIR_RECURSIVE));

    test::ModalAnswerer answers;
    answers.Then(AnswerSave(wxID_YES));
    answers.ThenReturn(wxID_OK);
    PressSave(*frame);
    EXPECT_EQ(answers.Seen(), (std::vector<wxString>{
                                  GoneQuestion(path),
                                  CannotSave(path, "the folder no longer exists"),
                              }));
    EXPECT_FALSE(Doc().IsSaved());
    EXPECT_FALSE(wxDirExists(folder.File("class")));
}

} // namespace
} // namespace vellomy
