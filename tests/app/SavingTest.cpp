// Save on the main window when the file was changed by another window or program, and when the
// disk or the folder refuses it: Vellomy asks before it writes over work it has not seen, and
// names the cause of every failed save. A file with a second name is written over in place, and
// what a save killed in the middle left is offered back at the next open.
#include "FileAnswers.h"
#include "FileSafetyByHand.h"
#include "MainFrameFixture.h"
#include "app/DocumentLoader.h"
#include "document/Shape.h"
#include "filesafety/KeptCopy.h"
#include "filesafety/KeptCopyLook.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/PuzzleKind.h"
#include "puzzles/WordListCsv.h"
#include "puzzles/WordListFileDialogs.h"
#include "support/FileBytes.h"
#include "support/ModalRun.h"
#include "support/SaveInAnotherProcess.h"
#include "support/TmpfsMount.h"
#include "view/PictureExport.h"
#include "wordsearch/WordSearchDesign.h"
#include "wordsearch/WordSearchDesignFile.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/wizard.h>

#include <cstdlib>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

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
           "\" was changed outside this window after it was opened or saved here. Save over "
           "it?\n\nNo keeps it as it is; File > Save As can then save this document somewhere "
           "else.";
}

wxString CameQuestion(const wxString& path)
{
    return "The file \"" + path +
           "\" was saved by another window or program after it was opened or saved here. Save "
           "over it?\n\nNo keeps it as it is; File > Save As can then save this document "
           "somewhere else.";
}

wxString GoneQuestion(const wxString& path)
{
    return "The file \"" + path +
           "\" was moved or deleted outside this window after it was opened or saved here. Save "
           "it there again?";
}

wxString CannotSave(const wxString& path, const wxString& why)
{
    return "The document could not be saved as \"" + path + "\": " + why + ". " +
           (why == "the disk is full" ? "Free some space on the disk, or use" : "Use") +
           " File > Save As to save it somewhere else.";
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
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    }

    /// How many pages the file at `path` has when the window opens it again.
    int PagesWhenOpened(const wxString& path)
    {
        frame->CloseCurrentFile();
        if (!frame->OpenFile(FilePath::FromText(path)))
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
    ASSERT_TRUE(second->OpenFile(FilePath::FromText(path)));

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

// Two windows answered "Save it there again?" one after the other, the file moved away: the
// later one wrote over what the earlier one had saved there meanwhile, and both said saved. A
// file that came, or changed again, while the question was open is asked about again.
TEST_F(SavingTest, AFileThatCameOrChangedWhileTheQuestionWasOpenIsAskedAboutAgain)
{
    const wxString path = folder.File("sheet.puz");
    const struct
    {
        const char* what;
        bool gone;
    } cases[] = {
        {"moved away, then another window saved there", true},
        {"changed, then changed again", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        OpenCopy(path);
        Command(cmd::AddPage);
        if (c.gone)
            ASSERT_TRUE(wxRenameFile(path, folder.File("moved.puz"), true));
        else
            ASSERT_TRUE(wxFFile(path, "wb").Write(std::string("rewritten")));
        const std::string meanwhile = "another window's save";
        test::ModalAnswerer answers;
        answers.Then(
            [&](wxDialog*)
            {
                const wxString made = folder.File("made.tmp");
                EXPECT_TRUE(wxFFile(made, "wb").Write(meanwhile));
                EXPECT_TRUE(wxRenameFile(made, path, true));
                return static_cast<int>(wxID_YES);
            });
        answers.Then(AnswerSave(wxID_NO));
        PressSave(*frame);
        EXPECT_EQ(answers.Seen(),
                  (std::vector<wxString>{c.gone ? GoneQuestion(path) : ChangedQuestion(path),
                                         c.gone ? CameQuestion(path) : ChangedQuestion(path)}));
        EXPECT_EQ(FileBytes(path), meanwhile);
        EXPECT_FALSE(Doc().IsSaved());
        EXPECT_TRUE(SaveOn());
        frame->CloseCurrentFile();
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

/// Another window's or program's save of `bytes` at `path`: a new file takes the name.
void AnotherSavesAt(const wxString& path, const std::string& bytes)
{
    const wxString made = path + ".another";
    ASSERT_TRUE(wxFFile(made, "wb").Write(bytes));
    ASSERT_TRUE(wxRenameFile(made, path, true));
}

// Two windows saved under one name: one user read "already exists", asked of the file that stood
// there then, while the other window saved there; Yes replaced the other's save unasked, and both
// windows said saved. Every writer holds to exactly the file its question showed: one that came
// meanwhile is asked about as another window's save, and No keeps it.
TEST_F(SavingTest, EveryWriterAsksAboutAFileSavedThereWhileItsReplaceQuestionStood)
{
    OpenCopy(folder.File("sheet.puz"));
    Command(cmd::AddPage);
    Shape square(Shapes::Rectangle, 40, 40);
    wxWizard* wizard = new wxWizard(frame, wxID_ANY, "Wizard");
    auto* design = new WordSearchDesign(wizard);
    auto* list = new EditWordListDialog(wizard, KindCrossword);
    list->SetRows({{"CAT", "a pet"}});
    const struct
    {
        const char* typed;  // in the save dialog, where the saver adds an extension
        const char* added;  // the name that the program's own question is about
        const char* asked;  // that question
        const char* dialog; // the save dialog's title
        const char* keep;   // what No leaves the user to do
        std::function<void(const FilePath& typed)> save;
    } savers[] = {
        {"same", "same.puz", "A file named \"same.puz\" already exists. Do you want to replace it?",
         "Save As", "File > Save As can then save this document somewhere else",
         [this](const FilePath& typed)
         {
             test::FileAnswers files;
             files.ThenChoose(typed);
             Command(cmd::SaveAs);
         }},
        {"pets", "pets.csv", "A file named \"pets.csv\" already exists. Do you want to replace it?",
         "Save Word List", "the word list can then be saved under another name",
         [list](const FilePath& typed)
         {
             WordListFileDialogs::SetAnswer([typed](wxFileDialog&) { return typed; });
             test::ClickButton(list, EditWordListDialog::SaveId);
             WordListFileDialogs::SetAnswer(nullptr);
         }},
        {"heart", "heart.wsdesign", "\"heart.wsdesign\" already exists. Do you want to replace it?",
         "Save Word Search Design", "the design can then be saved under another name",
         [design](const FilePath& typed) { design->SaveDesign(SaveChoice::Unasked(typed)); }},
        {"puzzle", "puzzle.png", "\"puzzle.png\" already exists. Do you want to replace it?",
         "Save As Picture", "the picture can then be saved under another name",
         [this, &square](const FilePath& typed)
         { PictureExport::SaveChosen(frame, square, SaveChoice::Unasked(typed), 0); }},
    };
    for (const auto& saver : savers)
    {
        SCOPED_TRACE(saver.added);
        const wxString path = folder.File(saver.added);
        ASSERT_TRUE(wxFFile(path, "wb").Write(std::string("old")));
        test::ModalAnswerer answers;
        answers.Then(
            [&](wxDialog*)
            {
                AnotherSavesAt(path, "another's");
                return static_cast<int>(wxID_YES);
            });
        answers.Then(AnswerSave(wxID_NO));
        saver.save(FilePath::FromText(folder.File(saver.typed)));
        EXPECT_EQ(answers.Seen(),
                  (std::vector<wxString>{saver.asked,
                                         "The file \"" + path +
                                             "\" was saved by another window or program after it "
                                             "was chosen in " +
                                             saver.dialog +
                                             ". Save over it?\n\nNo keeps it as it "
                                             "is; " +
                                             saver.keep + "."}));
        EXPECT_EQ(FileBytes(path), "another's");
    }
    EXPECT_FALSE(Doc().IsSaved());
    EXPECT_EQ(frame->GetFilePath(), FilePath::FromText(folder.File("sheet.puz")));
    wizard->Destroy();
}

// A folder made at the name chosen in Save As was asked about as a file another window saved, and
// Yes then said "Is a directory". Nothing is saved over a folder: the message says it is one.
TEST_F(SavingTest, AFolderMadeAtTheNameChosenInSaveAsIsToldAsAFolder)
{
    OpenCopy(folder.File("sheet.puz"));
    Command(cmd::AddPage);
    const wxString path = folder.File("new.puz");
    test::FileAnswers files;
    files.Then(
        [&](wxFileDialog&)
        {
            // Nothing has the name as the user chooses it; a folder takes it before the save.
            EXPECT_TRUE(wxFileName::Mkdir(path));
            return folder.File("new");
        });
    test::ModalAnswerer answers;
    answers.ThenReturn(wxID_OK);
    Command(cmd::SaveAs);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{CannotSave(path, "a folder has that name")});
    EXPECT_TRUE(wxDirExists(path));
    EXPECT_FALSE(Doc().IsSaved());
    EXPECT_EQ(frame->GetFilePath(), FilePath::FromText(folder.File("sheet.puz")));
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
    EXPECT_EQ(frame->GetFilePath().InWords(), folder.File("sheet.puz"));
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

/// Makes this process bound by the modes of files and folders as any user is: root without the
/// privileges that let it write anywhere.
bool WithoutPrivileges()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(SYS_capset, &header, none) == 0;
}

/// The number of names the file at `path` has.
nlink_t LinksOf(const wxString& path)
{
    struct stat info;
    return ::stat(path.fn_str(), &info) == 0 ? info.st_nlink : 0;
}

// Every writer called an existing file on a disk mounted read-only write-protected.
TEST_F(SavingTest, EveryWriterSaysThatAnExistingFileIsOnAReadOnlyDisk)
{
    const test::TmpfsMount stick((folder.Path() + "/stick").ToStdString(), 256 * 1024);
    VELLOMY_NEEDS_MOUNT(stick);
    const wxString sheet = folder.File("stick/sheet.puz");
    ASSERT_TRUE(wxCopyFile(test::AppData("three-pages.puz"), sheet));
    const struct
    {
        const char* name;
        mode_t mode; // a mode that forbids writing does not come first
        std::function<wxString(const wxString& path)> save; // the message the user gets
    } writers[] = {
        {"sheet.puz", 0644,
         [this](const wxString&)
         {
             test::ModalAnswerer answers;
             answers.ThenReturn(wxID_OK);
             PressSave(*frame);
             return answers.Seen().empty() ? wxString() : answers.Seen()[0];
         }},
        {"puzzle.png", 0444,
         [this](const wxString& path)
         {
             test::ModalAnswerer answers;
             answers.ThenReturn(wxID_OK);
             Shape square(Shapes::Rectangle, 40, 40);
             PictureExport::SaveAndReport(square, SaveChoice::Asked(FilePath::FromText(path)),
                                          frame);
             return answers.Seen().empty() ? wxString() : answers.Seen()[0];
         }},
        {"heart.wsdesign", 0644,
         [](const wxString& path)
         {
             wxString why;
             FileStamp::Change conflict = FileStamp::Change::None;
             const FilePath file = FilePath::FromText(path);
             WordSearchDesignFile::Save(file, ExpectedFile::Shown(file),
                                        std::vector<bool>(900, true), why, conflict);
             return why;
         }},
        {"words.csv", 0644,
         [](const wxString& path)
         {
             wxString error;
             FileStamp::Change conflict = FileStamp::Change::None;
             const FilePath file = FilePath::FromText(path);
             WordListCsv::Save(file, ExpectedFile::Shown(file), {{"CAT", "a pet"}}, error,
                               conflict);
             return error;
         }},
    };
    for (const auto& writer : writers)
    {
        const wxString path = folder.File(wxString("stick/") + writer.name);
        if (!wxFileExists(path))
            wxFFile(path, "wb").Write("old", 3);
        ASSERT_EQ(::chmod(path.fn_str(), writer.mode), 0);
    }
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(sheet)));
    const std::string old = FileBytes(sheet);
    Command(cmd::AddPage);
    ASSERT_TRUE(stick.MakeReadOnly());

    const wxString expected[] = {
        CannotSave(sheet, "the disk is read-only"),
        "The picture could not be written to \"" + folder.File("stick/puzzle.png") +
            "\": the disk is read-only. Save it again in another folder.",
        "the disk is read-only",
        "The file could not be written: the disk is read-only. Save it again in another folder.",
    };
    for (size_t i = 0; i < std::size(writers); ++i)
    {
        SCOPED_TRACE(writers[i].name);
        const wxString path = folder.File(wxString("stick/") + writers[i].name);
        EXPECT_EQ(writers[i].save(path), expected[i]);
        EXPECT_EQ(FileBytes(path), i == 0 ? old : "old");
    }
    EXPECT_FALSE(Doc().IsSaved());
}

// Through a symbolic link that now leads to another file, the question named the link only.
TEST_F(SavingTest, ThroughALinkThatNowLeadsElsewhereTheQuestionNamesTheFileToBeWritten)
{
    const wxString first = folder.File("first.puz");
    const wxString other = folder.File("other.puz");
    const wxString link = folder.File("link.puz");
    ASSERT_TRUE(wxCopyFile(test::AppData("three-pages.puz"), first));
    ASSERT_TRUE(wxCopyFile(test::AppData("three-pages.puz"), other));
    ASSERT_EQ(::symlink(first.fn_str(), link.fn_str()), 0);
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(link)));
    Command(cmd::AddPage);
    ASSERT_EQ(::unlink(link.fn_str()), 0);
    ASSERT_EQ(::symlink(other.fn_str(), link.fn_str()), 0);

    test::ModalAnswerer answers;
    answers.Then(AnswerSave(wxID_YES));
    PressSave(*frame);
    EXPECT_EQ(answers.Seen(),
              std::vector<wxString>{"The file \"" + other + "\", where the link \"" + link +
                                    "\" now leads, was changed outside this window after it was "
                                    "opened or saved here. Save over it?\n\nNo keeps it as it "
                                    "is; File > Save As can then save this document somewhere "
                                    "else."});
    EXPECT_TRUE(Doc().IsSaved());
    EXPECT_EQ(FileBytes(first), FileBytes(test::AppData("three-pages.puz")));
    EXPECT_NE(FileBytes(other).find("<npages>4</npages>"), std::string::npos);
}

// A file with a second name (a hard link) lost it to the save, which made a new file; and once a
// save that wrote over a file failed and put the old bytes back, the next Save asked whether to
// write over another program's change.
TEST_F(SavingTest, AFileWithTwoNamesKeepsThemAndAFailedSaveOverItDoesNotMakeTheNextOneAsk)
{
    const test::TmpfsMount stick((folder.Path() + "/stick").ToStdString(), 64 * 1024);
    VELLOMY_NEEDS_MOUNT(stick);
    const wxString path = folder.File("stick/sheet.puz");
    const wxString second = folder.File("stick/second name.puz");
    ASSERT_TRUE(wxCopyFile(test::AppData("three-pages.puz"), path));
    ASSERT_EQ(::link(path.fn_str(), second.fn_str()), 0);
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    const std::string old = FileBytes(path);
    // More than the page of the disk the file takes now.
    for (int i = 0; i < 16; ++i)
        Doc().Add(std::make_unique<Shape>(Shapes::Rectangle, 40 + i, 40));
    frame->UpdateViewAndCreateBackup();
    // No room for the file to grow: the save, whose new contents wait in the data folder as
    // those of a file of several names do, fails while it writes over the file.
    ASSERT_TRUE(stick.Fill("filler"));

    test::ModalAnswerer answers;
    answers.ThenReturn(wxID_OK);
    PressSave(*frame);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{CannotSave(path, "the disk is full")});
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(LinksOf(path), 2u);
    EXPECT_FALSE(Doc().IsSaved());

    ASSERT_TRUE(wxRemoveFile(folder.File("stick/filler")));
    PressSave(*frame);
    EXPECT_EQ(answers.Seen().size(), 1u) << "its own failed save made the file look changed";
    EXPECT_TRUE(Doc().IsSaved());
    EXPECT_EQ(LinksOf(path), 2u);
    EXPECT_EQ(FileBytes(second), FileBytes(path));
    EXPECT_NE(FileBytes(second), old);
}

// A worksheet of two names, whose new contents wait in the kept folder before they are written
// over it, could not be saved while the disk of that folder was full, and the message said that
// "no copy of the file could be kept" and to free space on "the disk", where the worksheet's own
// disk had room. It says there is no room for the new contents in the kept folder, and on which
// disk to free space; once there is room, the save goes through.
TEST_F(SavingTest, NewContentsWithoutRoomInTheKeptFolderSayWhereToFreeSpace)
{
    const test::OwnDataFolder own(folder.File("data"));
    const wxString data = own.Path();
    const test::TmpfsMount disk((data + "/vellomy").ToStdString(), 64 * 1024, 0700);
    VELLOMY_NEEDS_MOUNT(disk);
    const wxString kept = data + "/vellomy/kept";
    ASSERT_TRUE(wxFileName::Mkdir(kept, 0700));
    const wxString path = folder.File("sheet.puz");
    ASSERT_TRUE(wxCopyFile(test::AppData("three-pages.puz"), path));
    ASSERT_EQ(::link(path.fn_str(), folder.File("second name.puz").fn_str()), 0);
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    const std::string old = FileBytes(path);
    ASSERT_TRUE(disk.Fill("filler"));
    Command(cmd::AddPage);

    test::ModalAnswerer answers;
    answers.ThenReturn(wxID_OK);
    PressSave(*frame);
    EXPECT_EQ(answers.Seen(),
              std::vector<wxString>{
                  "The document could not be saved as \"" + path +
                  "\": the file has other names (links) that must keep its contents, and there is "
                  "no room for its new contents in \"" +
                  kept +
                  "\", where they wait before they are written over it. Free some space on the "
                  "disk that holds \"" +
                  kept + "\", or use File > Save As to save it somewhere else."});
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_FALSE(Doc().IsSaved());

    ASSERT_TRUE(wxRemoveFile(data + "/vellomy/filler"));
    PressSave(*frame);
    EXPECT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(Doc().IsSaved());
    EXPECT_EQ(PagesWhenOpened(path), 4);
}

// A kill in the middle of writing over a file left it cut short; the next open said only "Invalid
// file format", and nothing told where the whole copy of the file was.
TEST_F(SavingTest, TheNextOpenOffersBackTheCopyThatASaveKilledInTheMiddleLeft)
{
    // A folder that allows the saver no new files: the save writes over the file itself.
    const wxString classFolder = folder.File("class");
    ASSERT_TRUE(wxFileName::Mkdir(classFolder));
    const wxString path = classFolder + "/sheet.puz";
    ASSERT_TRUE(wxCopyFile(test::AppData("three-pages.puz"), path));
    ASSERT_EQ(::chmod(classFolder.fn_str(), 0555), 0);
    const std::string old = FileBytes(path);
    const auto time = [](long long ns)
    { return wxDateTime(static_cast<time_t>(ns / 1000000000)).FormatISOCombined(' '); };
    for (const int answer : {wxID_YES, wxID_NO})
    {
        SCOPED_TRACE(answer == wxID_YES ? "Put Back" : "Keep Aside");
        frame->CloseCurrentFile();
        wxFFile(path, "wb").Write(old.data(), old.size());
        const time_t started = std::time(nullptr);
        {
            // Killed once the first piece of the new contents went over the file.
            test::SaveInAnotherProcess save(path, test::AsItStands, std::string(300000, 'n'),
                                            WithoutPrivileges, {{DiskStep::WriteOver, 2}});
            ASSERT_EQ(save.KillAtHold(), "opened half held");
        }
        const std::string cut = FileBytes(path);
        ASSERT_TRUE(cut != old);
        const std::optional<KeptCopy> left =
            KeptCopyLook::AtOpen(FilePath::FromText(path),
                                 DocumentLoader::WorksheetCheck(frame->GetFactory()))
                .offered;
        ASSERT_TRUE(left.has_value());
        const wxString copy = left->Path();
        EXPECT_TRUE(copy.StartsWith(wxString(std::getenv("XDG_DATA_HOME")) + "/vellomy/kept/"))
            << copy;
        const long long made = left->Record().madeNs;
        EXPECT_GE(made / 1000000000, started);
        EXPECT_LE(made / 1000000000, std::time(nullptr));
        struct stat file;
        ASSERT_EQ(::stat(path.fn_str(), &file), 0);

        test::ModalAnswerer answers;
        answers.Then(
            [answer](wxDialog* dialog)
            {
                EXPECT_EQ(dialog->GetTitle(), "Kept Copy");
                auto* question = dynamic_cast<wxMessageDialog*>(dialog);
                EXPECT_TRUE(question && question->GetYesLabel() == "Put Back" &&
                            question->GetNoLabel() == "Keep Aside");
                return answer;
            });
        answers.ThenReturn(wxID_OK); // "Invalid file format" after Keep Aside
        const bool opened = frame->OpenFile(FilePath::FromText(path));
        ASSERT_GE(answers.Seen().size(), 1u);
        EXPECT_EQ(answers.Seen()[0],
                  "A save of \"" + path +
                      "\" was cut short, and the file may be incomplete. A whole copy of it as it "
                      "was before that save is kept as \"" +
                      copy + "\" (the copy was made on " + time(made) +
                      "; the file was last written on " + time(file.st_mtime * 1000000000LL) +
                      ").\n\nPut the copy back over the file, or keep it aside where it is?");
        EXPECT_EQ(opened, answer == wxID_YES);
        EXPECT_TRUE(FileBytes(path) == (answer == wxID_YES ? old : cut));
        EXPECT_EQ(wxFileExists(copy), answer == wxID_NO);
        if (answer == wxID_YES)
            EXPECT_EQ(Doc().GetNumPages(), 3);
        else
            EXPECT_EQ(FileBytes(copy), old);
        EXPECT_FALSE(KeptCopyLook::AtOpen(FilePath::FromText(path),
                                          DocumentLoader::WorksheetCheck(frame->GetFactory()))
                         .offered.has_value())
            << "offered again";
    }
    ::chmod(classFolder.fn_str(), 0755);
}

} // namespace
} // namespace vellomy
