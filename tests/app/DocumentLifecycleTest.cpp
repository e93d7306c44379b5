// A document's life in the main window: New, Save, Close, Open, the question about unsaved
// changes, undo and redo, pages and the status bar.
#include "MainFrameFixture.h"
#include "app/FileDialogs.h"
#include "app/PageMarginDialog.h"
#include "app/PageSetup.h"
#include "document/TestKinds.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextParagraph.h"
#include "support/DecoderWatch.h"
#include "support/Desktop.h"
#include "support/FileBytes.h"
#include "support/HostileRichText.h"
#include "support/LeastSeconds.h"
#include "support/PeakMemory.h"
#include "support/PicturesThatClaimMore.h"
#include "support/TextInk.h"
#include "textbox/CustomRichTextCtrl.h"
#include "textbox/Label.h"
#include "view/ViewCommandIds.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/panel.h>
#include <wx/print.h>
#include <wx/spinbutt.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>

namespace vellomy
{
namespace
{

using test::MainFrameFixture;

// Compared whole only in the test of New; the other tests know the same dialog by its caption,
// through AnswerQuestion.
const char* const kQuestion = "Open document is not saved. Would you like to save it?";

/// Answers the save question with `answer` after checking its caption.
test::ModalAnswerer::Answer AnswerQuestion(int answer)
{
    // The lambda runs later, when the dialog comes up inside a command, so it holds its own copy
    // of the answer.
    return [answer](wxDialog* dialog)
    {
        // EXPECT and not ASSERT: ASSERT returns without a value, which a lambda that answers an
        // int cannot do. A wrong caption is also still answered, so the modal dialog ends and the
        // test goes on.
        EXPECT_EQ(dialog->GetTitle(), "Save open document?");
        return answer;
    };
}

/// Answers a message box with OK after checking its caption.
test::ModalAnswerer::Answer AcknowledgeMessage(const wxString& caption)
{
    // The caption is captured by value. Callers pass a literal, so the parameter refers to a
    // temporary string that is gone by the time the dialog is shown.
    return [caption](wxDialog* dialog)
    {
        EXPECT_EQ(dialog->GetTitle(), caption);
        // The cast makes the lambda answer an int, as the one in AnswerQuestion does, and not the
        // toolkit's enumeration.
        return static_cast<int>(wxID_OK);
    };
}

/// What identifies an object across a save and an open.
using ObjectKey = std::tuple<int, int, int, int, int, int>;

// Answers one key per object, in the document's own order: kind, x, y, width, height and page. Two
// equal lists therefore mean the same objects in the same sequence, but say nothing of rotation,
// text or pixels. The keys are plain values and stay usable after the document is closed.
std::vector<ObjectKey> Objects(const Document& document)
{
    std::vector<ObjectKey> keys;
    for (const Question* q : document.GetQuestions())
        keys.emplace_back(static_cast<int>(q->GetQuestionType()), q->GetX(), q->GetY(),
                          q->GetWidth(), q->GetHeight(), q->GetPageOn());
    return keys;
}

// Adds a folder for the test's files and two shortcuts to the main window fixture. Google Test
// builds a new fixture object for each test, so no test sees files written by another.
class DocumentLifecycleTest : public MainFrameFixture
{
protected:
    /// Inserts the picture file at `path` through Insert Image, answering `messages` message
    /// boxes (caption "Error") with OK; any other dialog fails the test. Answers what was shown.
    std::vector<wxString> InsertPicture(const wxString& path, int messages = 0)
    {
        // Both queues are filled before the command is sent, since the dialogs run inside Command
        // and nothing could be queued once it has begun. The file dialog takes its answer from one
        // queue and the message boxes from the other. Both end with this call.
        test::FileAnswers files;
        test::ModalAnswerer answers;
        files.ThenChoose(path);
        // The count is 0 for a picture that should go in and 1 for one that should be refused.
        for (int i = 0; i < messages; ++i)
            answers.Then(AcknowledgeMessage("Error"));
        Command(cmd::InsertImage);
        return answers.Seen();
    }

    // True only if the menu item and the tool are both on. A false answer may mean that just one
    // of them is off, so a test that both are off has to ask for each by itself.
    bool SaveOn() const { return MenuEnabled(cmd::Save) && ToolEnabled(cmd::Save); }

    // Tests take their paths from File(). Path() is the folder itself, which one test lists to
    // show that nothing was written.
    test::TempFolder folder;
};

// A new document counts as unsaved although its history is at step 0: Save is on while Undo is
// off. Saved or not is therefore a separate matter from having something to undo.
TEST_F(DocumentLifecycleTest, NewMakesAnEmptyUntitledDocument)
{
    NewEmptyDocument();
    EXPECT_EQ(Doc().GetName(), "");
    EXPECT_EQ(Doc().GetProjID(), NewPuzzle::EmptyProject);
    EXPECT_EQ(Doc().GetNumPages(), 1);
    EXPECT_EQ(Doc().GetNumCells(), 0);
    EXPECT_FALSE(Doc().IsSaved());
    EXPECT_EQ(Doc().GetHistoryIndex(), 0);
    EXPECT_EQ(View().GetDocument(), &Doc());
    EXPECT_EQ(View().GetActivePageNumber(), 1);
    EXPECT_TRUE(SaveOn());
    EXPECT_FALSE(MenuEnabled(cmd::Undo));
    // With a single page there is nothing that may be removed; the item comes on at two pages.
    EXPECT_FALSE(MenuEnabled(cmd::RemovePage));
    EXPECT_EQ(Status().GetPageLabel()->GetLabel(), " Page 1 of 1");
}

// There is no document yet, so no question about saving comes first and the one queued answer goes
// to the project dialog.
TEST_F(DocumentLifecycleTest, CancellingTheNewDialogMakesNoDocument)
{
    test::ModalAnswerer answers;
    answers.ThenReturn(wxID_CANCEL);
    Command(cmd::New);
    EXPECT_EQ(frame->GetDocument(), nullptr);
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1");
    EXPECT_FALSE(MenuEnabled(cmd::Save));
}

// Gives each project before the empty one a step that notes its number, then creates every project
// in turn. The list must hold each number once and in order, so a step runs only for its own
// project, and a project without a step adds nothing.
TEST_F(DocumentLifecycleTest, NewRunsTheChosenProjectsStep)
{
    std::vector<int> ran;
    // The project number is captured by value because the loop variable changes and ends; the list
    // is captured by reference because all steps write to the same one.
    for (int project = 0; project < NewPuzzle::EmptyProject; ++project)
        frame->SetProjectStep(project,
                              [this, &ran, project]
                              {
                                  EXPECT_EQ(View().GetDocument(),
                                            &Doc()); // the step finds it set up
                                  ran.push_back(project);
                              });
    for (int project = 0; project < NewPuzzle::ProjectCount; ++project)
    {
        // Closes without asking. The document of the previous round is unsaved, so New would
        // otherwise put the save question first, and that would take the answer meant for the
        // project dialog.
        frame->CloseCurrentFile();
        test::ModalAnswerer answers;
        answers.Then(test::ChooseProject(project));
        Command(cmd::New);
        // ASSERT, because the lines below reach into the document and could not run without one.
        ASSERT_NE(frame->GetDocument(), nullptr);
        EXPECT_EQ(Doc().GetProjID(), project);
        EXPECT_EQ(Doc().GetVersion(), project); // New stores the project as the version too
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Runs New over an unsaved document once for each way through the question. The page count tells
// which document is left: 2 for the old one, 1 for a new one.
TEST_F(DocumentLifecycleTest, NewAsksAboutAnUnsavedDocumentFirst)
{
    struct Case
    {
        // Also used as the file name of the round, so each round has a path of its own, such as
        // "yes, saved.puz".
        const char* what;
        int answer;
        bool chooseFile; // after Yes: a file in the Save As dialog, else Cancel there
        // Whether New gets through to a new document. Cancelling the Save As dialog after Yes
        // counts as cancelling New as a whole.
        bool replaced;
    };
    const Case cases[] = {
        {"cancel", wxID_CANCEL, false, false},
        {"no", wxID_NO, false, true},
        {"yes, save as cancelled", wxID_YES, false, false},
        {"yes, saved", wxID_YES, true, true},
    };
    for (const Case& c : cases)
    {
        frame->CloseCurrentFile();
        NewEmptyDocument();
        Command(cmd::AddPage); // the old document has two pages, a new one has one
        const wxString path = folder.File(wxString(c.what) + ".puz");
        test::ModalAnswerer answers;
        test::FileAnswers files;
        // The order of the queued answers is the order of the dialogs: the save question, then the
        // file dialog after Yes, then the project dialog.
        answers.Then(AnswerQuestion(c.answer));
        if (c.answer == wxID_YES)
        {
            if (c.chooseFile)
                files.ThenChoose(path);
            else
                files.ThenCancel();
        }
        // The project dialog comes only when the old document may go. In the cancelled rounds
        // nothing is queued for it.
        if (c.replaced)
            answers.Then(test::ChooseProject(NewPuzzle::EmptyProject));
        Command(cmd::New);
        EXPECT_EQ(answers.Seen()[0], kQuestion) << c.what;
        // The file dialog is not among these. The round "yes, saved" shows three dialogs, but only
        // the question and the project choice are counted here, which makes 2.
        EXPECT_EQ(answers.Seen().size(), c.replaced ? 2u : 1u) << c.what;
        ASSERT_NE(frame->GetDocument(), nullptr) << c.what;
        EXPECT_EQ(Doc().GetNumPages(), c.replaced ? 1 : 2) << c.what;
        // A file may exist only in the round that chose one; No and both ways of cancelling leave
        // nothing on the disk.
        EXPECT_EQ(wxFileName::FileExists(path), c.chooseFile) << c.what;
    }
}

// The first Save of an untitled document goes through the Save As dialog and takes over the file's
// name; the second one writes to that file without asking.
TEST_F(DocumentLifecycleTest, SavingANewDocumentAsksForItsNameOnce)
{
    NewEmptyDocument();
    DrawLineAndRectangle();
    {
        // The file answers last only for this block, so none is left over for the second Save
        // further down.
        test::FileAnswers files;
        files.Then(
            [this](wxFileDialog& dialog)
            {
                EXPECT_EQ(dialog.GetMessage(), "Save As");
                EXPECT_EQ(dialog.GetFilename(), "mypuzzle");
                // Answered without an extension: the file is then expected as "mine.puz", so the
                // program adds the ending itself.
                return folder.File("mine");
            });
        Command(cmd::Save);
    }
    const wxString path = folder.File("mine.puz");
    EXPECT_TRUE(wxFileName::FileExists(path));
    EXPECT_EQ(frame->GetFilePath().InWords(), path);
    EXPECT_EQ(Doc().GetName(), "mine.puz");
    EXPECT_TRUE(Doc().IsSaved());
    // The menu item and the tool are checked apart, since SaveOn would answer false even if one of
    // them had stayed on.
    EXPECT_FALSE(MenuEnabled(cmd::Save));
    EXPECT_FALSE(ToolEnabled(cmd::Save));

    // a named document is saved to its file without a dialog
    Command(cmd::AddPage);
    EXPECT_TRUE(SaveOn());
    test::ModalAnswerer noDialogs;
    Command(cmd::Save);
    EXPECT_TRUE(noDialogs.Seen().empty());
    EXPECT_TRUE(Doc().IsSaved());
    // Looks into the file itself, because a cleared unsaved mark alone would not show that the
    // second page was written.
    EXPECT_NE(test::FileBytes(path).find("<npages>2</npages>"), std::string::npos);
}

TEST_F(DocumentLifecycleTest, AFailedSaveSaysSoAndKeepsTheDocumentUnsaved)
{
    // A path below a plain file cannot be created, whoever runs the test.
    const wxString blocker = folder.File("blocker");
    // The temporary file object closes at the end of the statement, so the text is on the disk
    // before the next line runs. The same form is used wherever a test writes a file.
    wxFFile(blocker, "w").Write("not a folder");
    NewEmptyDocument();
    DrawLineAndRectangle();

    test::ModalAnswerer answers;
    answers.Then(AcknowledgeMessage("Error"));
    SaveAs(blocker + "/doc.puz");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(answers.Seen()[0].Contains(blocker + "/doc.puz")) << answers.Seen()[0];
    EXPECT_FALSE(Doc().IsSaved());
    EXPECT_TRUE(SaveOn());
    // A failed Save As must not take over the new name or path: the document stays untitled, so a
    // later Save does not go to a file that was never written.
    EXPECT_EQ(Doc().GetName(), "");
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - *[Untitled] (unsaved)");
    EXPECT_TRUE(frame->GetFilePath().empty());

    // a named document whose folder has turned into a file
    const wxString sub = folder.File("sub");
    // A real folder first, so that the document gets a name and a path by a save that works. Only
    // then is the folder replaced by a plain file of the same name.
    wxFileName::Mkdir(sub);
    SaveAs(sub + "/named.puz");
    ASSERT_TRUE(Doc().IsSaved());
    Command(cmd::AddPage);
    wxFileName::Rmdir(sub, wxPATH_RMDIR_RECURSIVE);
    wxFFile(sub, "w").Write("in the way");
    answers.ThenReturn(wxID_YES); // the file is gone: save it there again
    answers.Then(AcknowledgeMessage("Error"));
    Command(cmd::Save);
    // Seen goes on collecting through the whole test: one message from the first failed save, then
    // the question and the error of this one. That makes 3, with the error at index 2.
    ASSERT_EQ(answers.Seen().size(), 3u);
    EXPECT_EQ(answers.Seen()[2], "The document could not be saved as \"" + sub +
                                     "/named.puz\": the folder no longer exists. Use File > "
                                     "Save As to save it somewhere else.");
    EXPECT_FALSE(Doc().IsSaved());
    EXPECT_TRUE(SaveOn());
    // Unlike the untitled case above, the name from the earlier good save is kept after the
    // failure.
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - *[named.puz] (unsaved)");

    // so closing still asks
    answers.Then(AnswerQuestion(wxID_CANCEL));
    Command(cmd::Close);
    EXPECT_EQ(answers.Seen().size(), 4u);
    EXPECT_NE(frame->GetDocument(), nullptr);
}

// A save cut short left a randomly named file beside the document that nothing removed, and
// saving over a write-protected document replaced it silently.
TEST_F(DocumentLifecycleTest, SavesClearStaleTemporaryFilesAndRefuseWriteProtectedDocuments)
{
    NewEmptyDocument();
    DrawLineAndRectangle();
    const wxString path = folder.File("sheet.puz");
    SaveAs(path);
    ASSERT_TRUE(Doc().IsSaved());

    const wxString stale = path + ".saving-Ab12Cd"; // as a save killed midway leaves it
    wxFFile(stale, "w").Write(std::string(100000, 'x'));
    // The call takes the access time first and the modification time second. Both go back 2 * 3600
    // = 7200 seconds, so the file looks two hours old and not just written.
    const timespec hoursAgo[2] = {{std::time(nullptr) - 2 * 3600, 0},
                                  {std::time(nullptr) - 2 * 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, stale.fn_str(), hoursAgo, 0), 0);
    // Save is off for a saved document, so a page is added to give it something to write. The
    // leftover is expected to go during that next save.
    Command(cmd::AddPage);
    Command(cmd::Save);
    EXPECT_TRUE(Doc().IsSaved());
    EXPECT_FALSE(wxFileName::FileExists(stale));

    // Taken before the refused save, to show below that the file was not touched, neither replaced
    // nor shortened.
    const std::string saved = test::FileBytes(path);
    // Mode 0444 lets everyone read and no one write. It would not by itself stop a rename over the
    // file, which needs rights on the folder only, so the refusal has to come from a check by the
    // program.
    ASSERT_EQ(::chmod(path.fn_str(), 0444), 0); // a change of the file's own: Save asks first
    Command(cmd::AddPage);
    test::ModalAnswerer answers;
    answers.ThenReturn(wxID_YES);
    answers.Then(AcknowledgeMessage("Error"));
    Command(cmd::Save);
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(answers.Seen()[1],
              "The document could not be saved as \"" + path +
                  "\": it is write-protected. Use File > Save As to save it somewhere else.");
    EXPECT_FALSE(Doc().IsSaved());
    EXPECT_TRUE(SaveOn());
    // The document in the window has one page more than the file by now, so equal bytes prove that
    // nothing was written.
    EXPECT_EQ(test::FileBytes(path), saved);
    EXPECT_FALSE(wxFileName::FileExists(stale));
    ::chmod(path.fn_str(), 0644);
}

// A folder where a save writes the document first made every save fail without saying why; now
// each save picks a name of its own, and a folder of the user's with a save's name stays.
TEST_F(DocumentLifecycleTest, AFolderNamedAsASavesFileIsLeftAloneAndTheSaveGoesThrough)
{
    NewEmptyDocument();
    DrawLineAndRectangle();
    const wxString path = folder.File("sheet.puz");
    SaveAs(path);
    ASSERT_TRUE(Doc().IsSaved());

    // The same name as the leftover file in the test above, but a folder this time.
    const wxString usersOwn = path + ".saving-Ab12Cd";
    ASSERT_TRUE(wxFileName::Mkdir(usersOwn));
    // With a file inside, the folder cannot be removed as an empty one; its contents would be lost
    // only if it were cleared recursively.
    wxFFile(usersOwn + "/notes.txt", "w").Write("the user's own");
    const timespec hoursAgo[2] = {{std::time(nullptr) - 2 * 3600, 0},
                                  {std::time(nullptr) - 2 * 3600, 0}};
    // Made two hours old like the leftover file, so the folder cannot have been spared merely for
    // being new.
    ASSERT_EQ(::utimensat(AT_FDCWD, usersOwn.fn_str(), hoursAgo, 0), 0);
    Command(cmd::AddPage);
    test::ModalAnswerer answers; // any message fails the test
    Command(cmd::Save);
    EXPECT_TRUE(answers.Seen().empty());
    ASSERT_TRUE(Doc().IsSaved());
    EXPECT_EQ(test::FileBytes(usersOwn + "/notes.txt"), "the user's own");
    Command(cmd::Close);
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    // Two pages after reopening show that the save with the added page reached the file, and not
    // just that it gave no message.
    EXPECT_EQ(Doc().GetNumPages(), 2);
}

// Saved or not follows the step the document is at, and not merely whether something happened
// since the save: one Undo leaves the saved state and one Redo returns to it.
TEST_F(DocumentLifecycleTest, UndoRightAfterSaveLeavesTheDocumentUnsaved)
{
    NewEmptyDocument();
    DrawLineAndRectangle();
    SaveAs(folder.File("undo.puz"));
    ASSERT_TRUE(Doc().IsSaved());

    Command(cmd::Undo);
    EXPECT_FALSE(Doc().IsSaved());
    EXPECT_TRUE(SaveOn());
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - *[undo.puz] (unsaved)");

    Command(cmd::Redo); // back at the saved state
    EXPECT_TRUE(Doc().IsSaved());
    EXPECT_FALSE(MenuEnabled(cmd::Save));
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - [undo.puz]");

    // Steps off the saved state again, so that Close has a reason to ask.
    Command(cmd::Undo);
    test::ModalAnswerer answers;
    answers.Then(AnswerQuestion(wxID_CANCEL));
    Command(cmd::Close);
    EXPECT_EQ(answers.Seen().size(), 1u);
    ASSERT_NE(frame->GetDocument(), nullptr);

    // a change the snapshots do not hold (here: formatting) stays unsaved through undo and redo
    Command(cmd::Redo);
    ASSERT_TRUE(Doc().IsSaved());
    // Undo and Redo below come back to the very step that counted as saved a line ago. It must not
    // count any more, or a change that no step records would be lost on closing without a
    // question.
    frame->MarkUnsaved();
    Command(cmd::Undo);
    Command(cmd::Redo);
    EXPECT_FALSE(Doc().IsSaved());

    // a new change after undoing past the save drops the saved snapshot for good
    Command(cmd::Save);
    Command(cmd::Undo);
    // Say the save was at step n. Undo goes to n - 1, this change puts another state at n, and the
    // next Undo is at n - 1 again. No step holds what the file holds any more, so none may count
    // as saved.
    Command(cmd::AddPage);
    Command(cmd::Undo);
    EXPECT_FALSE(Doc().IsSaved());
}

// The history lets go of its oldest steps past its share of the budget, and the index the save
// was known by then named another step: undoing to it called a changed document saved.
TEST_F(DocumentLifecycleTest, UndoFindsTheSavedStepAfterOlderStepsWereLetGoOf)
{
    NewEmptyDocument();
    Doc().SetBudget(4000); // the history keeps 8,000 bytes: some steps of a few shapes
    // Each call adds one rectangle, and with it one step. They are 20 wide and start 30 apart, so
    // they never overlap: number 3 spans x from 110 to 130, number 4 from 140 to 160.
    const auto drawRectangle = [this](int i)
    {
        Command(cmd::Rectangle);
        DragOnPage(wxPoint(20 + 30 * i, 100), wxPoint(40 + 30 * i, 140));
    };
    for (int i = 0; i < 3; ++i)
        drawRectangle(i);
    SaveAs(folder.File("steps.puz"));
    ASSERT_TRUE(Doc().IsSaved());
    // Every step differs from its neighbours by one rectangle, so the number of objects tells
    // which step the document is at, whatever index the history gives it.
    const int savedCells = Doc().GetNumCells();
    for (int i = 3; i < 15; ++i)
        drawRectangle(i);
    // Without forgotten steps the indexes would not have shifted, and the loop below would pass
    // without testing anything.
    ASSERT_GT(Doc().GetForgottenSteps(), 0);

    // Goes back to the oldest step still kept, however many there are. If the saved step itself
    // was let go, no count matches and the document must be called unsaved all the way.
    while (MenuEnabled(cmd::Undo))
    {
        Command(cmd::Undo);
        EXPECT_EQ(Doc().IsSaved(), Doc().GetNumCells() == savedCells) << Doc().GetNumCells();
    }
}

// None of the three commands may bring up a dialog when there is nothing to close or save; no
// answer is queued for one.
TEST_F(DocumentLifecycleTest, CloseWithoutADocumentDoesNothing)
{
    test::ModalAnswerer noDialogs;
    Command(cmd::Close);
    Command(cmd::Save);
    Command(cmd::SaveAs);
    EXPECT_EQ(frame->GetDocument(), nullptr);
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1");
}

TEST_F(DocumentLifecycleTest, CloseResetsTheWindow)
{
    NewEmptyDocument();
    Command(cmd::AddPage);
    // Together with the added page and the zoom below, this moves the window away from its
    // starting state. Otherwise the checks after Close would pass even if nothing were reset.
    Status().SetCurrentPage(2);
    Command(cmd::ZoomOut);
    test::ModalAnswerer answers;
    answers.Then(AnswerQuestion(wxID_NO));
    Command(cmd::Close);
    EXPECT_EQ(frame->GetDocument(), nullptr);
    EXPECT_EQ(View().GetDocument(), nullptr);
    EXPECT_TRUE(View().GetChildren().empty());
    EXPECT_EQ(Status().GetPageLabel()->GetLabel(), " Page 1 of 1");
    EXPECT_FALSE(Status().GetNextButton()->IsEnabled());
    // Zoom is among them: without a document the tools that need one go off too, not only those
    // for saving and undoing.
    for (int id : {cmd::Save, cmd::Undo, cmd::Redo, cmd::ZoomIn})
        EXPECT_FALSE(ToolEnabled(id)) << id;
    EXPECT_FALSE(MenuEnabled(cmd::Undo));
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1");
}

// The close box and File > Exit must ask the same question and respect a cancel alike, even though
// Exit forces the close.
TEST_F(DocumentLifecycleTest, ClosingTheWindowAsksAboutAnUnsavedDocument)
{
    struct Case
    {
        const char* what;
        bool exit; // File > Exit (a forced close) instead of the close box
        int answer;
        bool closes;
    };
    const Case cases[] = {
        {"cancel", false, wxID_CANCEL, false},
        {"yes, save as cancelled", false, wxID_YES, false},
        {"exit, cancel", true, wxID_CANCEL, false},
        {"no", false, wxID_NO, true},
        {"exit, no", true, wxID_NO, true},
    };
    for (const Case& c : cases)
    {
        // A round that closes its window leaves nothing to go on with, so each round starts with a
        // window of its own.
        NewFrame();
        NewEmptyDocument();
        test::ModalAnswerer answers;
        test::FileAnswers files;
        answers.Then(AnswerQuestion(c.answer));
        if (c.answer == wxID_YES)
            files.ThenCancel();
        if (c.exit)
            Command(cmd::Exit);
        else
            frame->Close();
        // Exactly one question: a close that goes through must not ask again while the window is
        // being taken down.
        EXPECT_EQ(answers.Seen().size(), 1u) << c.what;
        EXPECT_EQ(frame->GetDocument() == nullptr, c.closes) << c.what;
        // The toolkit deletes a closed top-level window only in idle time. Up to here the frame
        // can still be asked for its document; afterwards only frameRef, which turns null with the
        // window, may be looked at.
        wxTheApp->ProcessIdle();
        EXPECT_EQ(frameRef.get() == nullptr, c.closes) << c.what;
    }
    // Covers all rounds at once, the one with Yes and a cancelled Save As included.
    wxDir dir(folder.Path());
    EXPECT_FALSE(dir.HasFiles()) << "nothing is written";
}

TEST_F(DocumentLifecycleTest, ASavedDocumentClosesWithTheWindowWithoutAQuestion)
{
    NewEmptyDocument();
    SaveAs(folder.File("saved.puz"));
    test::ModalAnswerer noDialogs;
    frame->Close();
    EXPECT_EQ(frame->GetDocument(), nullptr);
    // The close itself lets go of the colour dialog, while the window still exists; the window
    // goes in the idle time below.
    EXPECT_EQ(frame->GetColourDialog(), nullptr);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(frameRef.get(), nullptr);
}

// Puts objects of several kinds on two pages, saves, closes and opens again, and compares the
// objects by their keys. The window must also look like that of an untouched document.
TEST_F(DocumentLifecycleTest, ADocumentComesBackAsItWasSaved)
{
    wxImage picture(40, 30);
    picture.SetRGB(wxRect(0, 0, 40, 30), 200, 10, 10);
    const wxString picturePath = folder.File("red.png");
    ASSERT_TRUE(picture.SaveFile(picturePath, wxBITMAP_TYPE_PNG));

    NewEmptyDocument();
    DrawLineAndRectangle();
    InsertPicture(picturePath);
    Command(cmd::AddPage);
    test::Click(Status().GetNextButton());
    Command(cmd::Ellipse);
    DragOnPage(wxPoint(200, 500), wxPoint(400, 600));
    // The line, the rectangle and the picture on page 1, and the ellipse on page 2.
    ASSERT_EQ(Doc().GetNumCells(), 4);
    // Noted before the close, because the objects themselves are gone with the document.
    const std::vector<ObjectKey> before = Objects(Doc());
    const wxString path = folder.File("round trip.puz");
    SaveAs(path);
    Command(cmd::Close);
    ASSERT_EQ(frame->GetDocument(), nullptr);

    test::FileAnswers files;
    files.ThenChoose(path);
    Command(cmd::Open);
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Doc().GetNumPages(), 2);
    EXPECT_EQ(Objects(Doc()), before);
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - [round trip.puz]");
    EXPECT_TRUE(Doc().IsSaved());
    EXPECT_FALSE(MenuEnabled(cmd::Save));
    // The steps are not stored in the file: an opened document starts a history of its own, with
    // nothing to undo or redo.
    EXPECT_FALSE(MenuEnabled(cmd::Undo));
    EXPECT_FALSE(MenuEnabled(cmd::Redo));
    EXPECT_TRUE(MenuEnabled(cmd::RemovePage));
    // The document was saved while page 2 was shown, but opening begins at the first page.
    EXPECT_EQ(Status().GetPageLabel()->GetLabel(), " Page 1 of 2");
    EXPECT_EQ(View().GetActivePageNumber(), 1);
    EXPECT_EQ(View().GetDocument(), &Doc());
    EXPECT_EQ(frame->GetFilePath().InWords(), path);
}

// Changing the stacking on one page must keep the order numbers of the whole document free of gaps
// and doubles. A save, an open and a second save then have to give the same objects in the same
// order.
TEST_F(DocumentLifecycleTest, ADocumentReStackedOnTwoPagesSavesTheSameBytesAfterOpening)
{
    NewEmptyDocument();
    auto rectangle = [this](int x, int y)
    {
        Command(cmd::Rectangle);
        DragOnPage(wxPoint(x, y), wxPoint(x + 150, y + 100));
    };
    rectangle(100, 100);
    rectangle(150, 150);
    Command(cmd::AddPage);
    test::Click(Status().GetNextButton());
    rectangle(100, 400);
    rectangle(150, 450);
    ASSERT_EQ(Doc().GetNumCells(), 4);
    // Send the top one of the second page to the back, as its context menu does.
    Mouse(wxEVT_LEFT_DOWN, At(290, 545), true);
    // The point lies in the top rectangle only: that one spans x 150 to 300 and y 450 to 550, the
    // one below it x 100 to 250 and y 400 to 500. A point in their overlap would not tell the two
    // apart.
    Mouse(wxEVT_LEFT_UP, At(290, 545), false);
    // Objects are counted from 1, so the one drawn fourth is number 4 until it is sent to the
    // back.
    const Question* top = Doc().GetQuestion(4);
    ASSERT_EQ(View().GetSelectedObject(), top);
    // Stands for choosing the item in the context menu, without opening a menu that would wait for
    // the user.
    wxCommandEvent sendToBack(wxEVT_MENU, IdSendToBack);
    View().GetEventHandler()->ProcessEvent(sendToBack);
    std::vector<int> orders;
    for (const Question* q : Doc().GetQuestions())
        orders.push_back(q->GetOrder());
    // Read in the document's own sequence, so this also shows that the list is kept sorted by
    // order after the change.
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 4})) << "every order once";

    const wxString first = folder.File("first.puz");
    SaveAs(first);
    Command(cmd::Close);
    {
        test::FileAnswers files;
        files.ThenChoose(first);
        Command(cmd::Open);
    }
    ASSERT_NE(frame->GetDocument(), nullptr);
    const wxString second = folder.File("second.puz");
    SaveAs(second);
    // The same objects in the same order, byte for byte (the title follows the file's name).
    auto objects = [](const wxString& path)
    {
        const std::string bytes = test::FileBytes(path);
        // Cuts off everything before the first object. Without a "<q>" in the file, find would
        // answer npos and substr would throw; the files here have four objects.
        return bytes.substr(bytes.find("<q>"));
    };
    EXPECT_EQ(objects(second), objects(first));
}

TEST_F(DocumentLifecycleTest, OpenShowsTheFilesFirstPageUnderTheFilesName)
{
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(test::AppData("three-pages.puz"))));
    EXPECT_EQ(Doc().GetName(), "three-pages.puz"); // not the title stored in the file
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - [three-pages.puz]");
    EXPECT_EQ(Doc().GetNumPages(), 3);
    // Opening is the start of the history and not a step in it.
    EXPECT_EQ(Doc().GetHistoryIndex(), 0);
    EXPECT_EQ(Status().GetPageLabel()->GetLabel(), " Page 1 of 3");
    EXPECT_TRUE(Status().GetNextButton()->IsEnabled());
    EXPECT_FALSE(Status().GetPreviousButton()->IsEnabled());
    EXPECT_EQ(frame->GetZoom(), 1.0);
    // Nothing has changed since the file was read, so Save is off, while Save As works for any
    // open document.
    EXPECT_FALSE(MenuEnabled(cmd::Save));
    EXPECT_TRUE(MenuEnabled(cmd::SaveAs));
    EXPECT_TRUE(MenuEnabled(cmd::RemovePage)) << "an opened document of three pages can lose one";
}

TEST_F(DocumentLifecycleTest, FilesThatCannotBeReadGiveOneMessageAndNoDocument)
{
    // (a file that cannot be opened at all is told otherwise: see the next test)
    const char* const names[] = {
        "empty-file.puz",      "not-kvd.puz",           "no-pages.puz",
        "zero-pages.puz",      "margin-with-blank.puz", "object-without-type.puz",
        "abstract-kind.puz",   "unknown-kind.puz",      "type-not-a-number.puz",
        "huge-page-count.puz", "cut-in-a-tag.puz",      "bad-line.puz",
        "two-puzzles.puz",     "object-on-page-0.puz",  "object-past-the-last-page.puz",
    };
    for (const char* name : names)
    {
        // A new answerer for each file with a single answer, so a second message for the same file
        // would not go unnoticed.
        test::ModalAnswerer answers;
        answers.Then(AcknowledgeMessage("Error"));
        EXPECT_FALSE(frame->OpenFile(FilePath::FromText(test::AppData(name)))) << name;
        // The whole list is compared: one message, with this text and no other.
        EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Invalid file format"}) << name;
        EXPECT_EQ(frame->GetDocument(), nullptr) << name;
        EXPECT_EQ(View().GetDocument(), nullptr) << name;
        EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1") << name;
        EXPECT_FALSE(MenuEnabled(cmd::SaveAs)) << name;
        // Objects read before the fault may already have had windows in the view; they must be
        // gone as well.
        EXPECT_TRUE(View().GetChildren().empty()) << name;
    }
}

TEST_F(DocumentLifecycleTest, FilesThatCannotBeOpenedAreNotCalledBadlyFormed)
{
    // The umlaut also tests that the message shows a name beyond ASCII unharmed. The escape takes
    // exactly four digits, so the b after it belongs to the word.
    const wxString missing = folder.File(wxString(L"\u00dcbung.puz"));
    const wxString aFolder = folder.File("a folder.puz");
    // A folder may bear the ending of a document. It exists, so the reason given has to differ
    // from that for a missing file.
    ASSERT_TRUE(wxFileName::Mkdir(aFolder));
    struct Case
    {
        wxString path;
        wxString reason;
    };
    const Case cases[] = {
        {missing, "No such file or directory. Check that it was not moved, renamed or deleted, or "
                  "choose another file"},
        {aFolder, "Is a directory. Choose a regular file instead"}};
    for (const Case& c : cases)
    {
        test::ModalAnswerer answers;
        answers.Then(AcknowledgeMessage("Error"));
        EXPECT_FALSE(frame->OpenFile(FilePath::FromText(c.path))) << c.path;
        // The message is put together from the path and the reason, with the full stop added here
        // and not in the table.
        EXPECT_EQ(answers.Seen(),
                  std::vector<wxString>{"The file \"" + c.path +
                                        "\" could not be opened: " + c.reason + "."});
        EXPECT_EQ(frame->GetDocument(), nullptr) << c.path;
        EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1") << c.path;
    }
}

TEST_F(DocumentLifecycleTest, NamesBeyondAsciiSaveOpenAndTakePictures)
{
    // also run under the C locale, where the toolkit's idea of the encoding is ASCII
    const wxString sub = folder.File(wxString(L"Klassenarbeiten \u00e4"));
    ASSERT_TRUE(wxFileName::Mkdir(sub));
    const wxString path = sub + wxString(L"/\u00dcbung f\u00fcr Klasse 3.puz");
    // The star is outside Latin-1, unlike the umlauts in the other names, so a one-byte encoding
    // of that kind could not carry it.
    const wxString picture = sub + wxString(L"/Bild \u2605.png");
    ASSERT_TRUE(wxImage(6, 4).SaveFile(picture, wxBITMAP_TYPE_PNG));

    NewEmptyDocument();
    InsertPicture(picture);
    ASSERT_EQ(Doc().GetNumCells(), 1);
    SaveAs(path);
    EXPECT_TRUE(Doc().IsSaved());
    EXPECT_TRUE(wxFileExists(path));
    Command(cmd::Close);

    test::FileAnswers files;
    files.ThenChoose(path);
    Command(cmd::Open);
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Doc().GetNumCells(), 1);
    EXPECT_EQ(frame->GetTitle(), wxString(L"Vellomy 1.1 - [\u00dcbung f\u00fcr Klasse 3.puz]"));
    wxArrayString left;
    wxDir::GetAllFiles(sub, &left);
    // The document and the picture. A third file would be one that the save wrote on its way and
    // did not clear.
    EXPECT_EQ(left.size(), 2u) << "no temporary file left beside the document";
}

TEST_F(DocumentLifecycleTest, AHugeObjectCountIsRefusedWithOneMessage)
{
    // 5,000 objects of 24 bytes make about 120,000 bytes. Far larger documents open in other
    // tests, so the size of the file is no reason to refuse it.
    wxString text = "<kvd>\n<npages>1</npages>\n";
    for (int i = 0; i < 5000; ++i)
        text += "<q>\n<type>0</type>\n</q>\n";
    text += "</kvd>";
    const wxString path = folder.File("crowded.puz");
    wxFFile(path, "w").Write(text);

    test::ModalAnswerer answers;
    answers.Then(AcknowledgeMessage("Error"));
    EXPECT_FALSE(frame->OpenFile(FilePath::FromText(path)));
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Invalid file format"});
    EXPECT_EQ(frame->GetDocument(), nullptr);
}

// Every box kept a picture of the page at its full size, and every paint made a region as
// large as each box: 250 boxes of 4096 x 4096 in 88 KB needed gigabytes and never showed. They
// open and paint with about the processor time of 250 boxes of 200 x 200, opened the same way
// just before: within four times that and a tenth of a second for a busy machine's noise.
TEST_F(DocumentLifecycleTest, TheLargestTextBoxesOpenAndShowAsQuicklyAsSmallOnes)
{
    // Opens 250 boxes of `side` turned by `degrees` and paints the page; answers the processor
    // seconds of the open and of the paint.
    const auto openAndPaint = [this](int side, int degrees)
    {
        // Builds the document as raw bytes and writes them in binary mode, so no conversion
        // touches them. All boxes lie at the same place and differ only in their order.
        std::string bytes = "<kvd>\n<npages>1</npages>\n";
        for (int i = 0; i < 250; ++i)
            bytes += "<q>\n<type>5</type>\n<cw>" + std::to_string(side) + "</cw>\n<ch>" +
                     std::to_string(side) + "</ch>\n<order>" + std::to_string(i + 1) +
                     "</order>\n<xpos>10</xpos>\n<ypos>10</ypos>\n<rot>" + std::to_string(degrees) +
                     "</rot>\n<buffer>" + test::LongRichText(1, 4) + "\x1E</buffer>\n</q>\n";
        bytes += "</kvd>\n";
        const wxString path = folder.File("boxes.puz");
        wxFFile(path, "wb").Write(bytes.data(), bytes.size());

        // Processor time and not the clock: time spent waiting while other programs run does not
        // count.
        double start = test::ProcessorSeconds();
        // EXPECT, since the lambda answers a pair and ASSERT could not return from it.
        EXPECT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        const double open = test::ProcessorSeconds() - start;
        EXPECT_EQ(Doc().GetNumCells(), 250);
        // Shows that the angle was read; otherwise the turned round would quietly measure upright
        // boxes again.
        EXPECT_EQ(Doc().GetQuestions().back()->GetRotationAngle(), degrees);
        start = test::ProcessorSeconds();
        // Refresh only marks the view for painting. Update has it painted now, so the work falls
        // between the two readings.
        frame->GetView()->Refresh();
        frame->GetView()->Update();
        const double paint = test::ProcessorSeconds() - start;
        // The document was not changed, so Close asks nothing and the next round starts from an
        // empty window.
        Command(cmd::Close);
        EXPECT_EQ(frame->GetDocument(), nullptr);
        return std::make_pair(open, paint);
    };
    // Upright and turned boxes take different ways to the page.
    for (const int degrees : {0, 30})
    {
        SCOPED_TRACE(degrees);
        // The small boxes give the measure for this machine. A box of 4096 x 4096 has about 419
        // times the area of one of 200 x 200, so work that grows with the area would go far past
        // the limit of four times.
        const auto [smallOpen, smallPaint] = openAndPaint(200, degrees);
        const auto [open, paint] = openAndPaint(4096, degrees);
        // An example: if the small boxes open in 0.2 seconds, the large ones may take 4 * 0.2 +
        // 0.1 = 0.9. The fixed part matters when the small time is close to nothing.
        EXPECT_LT(open, 4 * smallOpen + 0.1);
        EXPECT_LT(paint, 4 * smallPaint + 0.1);
    }
}

// The nested boxes crashed the program on open; a box with an 8 MB comment or font face opened
// after a minute, with the face in every run of the box.
TEST_F(DocumentLifecycleTest, TextBoxesNoStoredDocumentHoldsGiveOneMessage)
{
    // Sixty thousand nested boxes, 200,000 paragraphs left open, and a comment and a font face of
    // 8 << 20 = 8,388,608 characters each.
    const std::string boxes[] = {test::NestedRichText(60000), test::UnclosedParagraphs(200000),
                                 test::MarkupRichText(test::LongComment(8 << 20)),
                                 test::MarkupRichText(test::LongFontFace(8 << 20))};
    for (const std::string& xml : boxes)
    {
        const wxString path = folder.File("refused.puz");
        // The document around the box is an ordinary one with a single page and object, so only
        // the text in the box can be the reason for the refusal.
        const std::string bytes = "<kvd>\n<npages>1</npages>\n<q>\n<type>5</type>\n<buffer>" + xml +
                                  "\x1E</buffer>\n</q>\n</kvd>";
        wxFFile(path, "wb").Write(bytes.data(), bytes.size());

        test::ModalAnswerer answers;
        answers.Then(AcknowledgeMessage("Error"));
        EXPECT_FALSE(frame->OpenFile(FilePath::FromText(path)));
        EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Invalid file format"});
        EXPECT_EQ(frame->GetDocument(), nullptr);
        EXPECT_TRUE(View().GetChildren().empty());
    }
}

// A megabyte of text in one paragraph was measured as one string, wider than the toolkit can
// count: it was laid out as one line, and the box showed that line alone.
TEST_F(DocumentLifecycleTest, AMegabyteOfTextInOneParagraphOpensInLinesDownItsBox)
{
    const wxString path = folder.File("long-text.puz");
    const std::string bytes = test::OneTextBoxDocument(test::WordsRichText(1 << 20));
    wxFFile(path, "wb").Write(bytes.data(), bytes.size());

    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    ASSERT_EQ(Doc().GetNumCells(), 1);
    const Question& box = *Doc().GetQuestions().front();
    // Measures where black ink ends in a picture of the view, along the lines and down the box,
    // starting at the box's corner.
    const test::TextFrameInk ink = test::InkAlongTheText(
        ViewPicture(), *wxBLACK, At(box.GetX(), box.GetY()), 0, 100,
        {0, static_cast<double>(box.GetWidth()), static_cast<double>(box.GetHeight())});
    // Ink that ends before the right edge shows that the lines are broken inside the box. The
    // check below adds that they go on down to its foot, which a single long line would not do.
    EXPECT_LT(ink.alongLast, box.GetWidth());
    EXPECT_GT(ink.downLast, box.GetHeight() - 40) << "lines down to the box's foot";
}

// A picture whose header announces 1 x 1 before 30 MB of data: reading it held thirty times
// its data, its text copied again and again, once as wide characters.
TEST_F(DocumentLifecycleTest, ALargePictureInATextBoxOpensInMemoryInProportionToIt)
{
    // 30 << 20 is 31,457,280 bytes.
    constexpr size_t payload = 30 << 20;
    const wxString path = folder.File("large-picture.puz");
    {
        // In a block of its own, so that the test's copy of the document is freed before the
        // measurement starts.
        const std::string bytes = test::OneTextBoxDocument(test::PayloadPictureRichText(payload));
        wxFFile(path, "wb").Write(bytes.data(), bytes.size());
    }
    const test::PeakMemory memory;
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    View().Refresh();
    View().Update();
    // The limit is 4 * 31,457,280 = 125,829,120 bytes. It covers the first painting too, since the
    // view is repainted before the growth is read.
    EXPECT_LT(memory.Growth(), static_cast<long long>(4 * payload));

    auto* box = dynamic_cast<Label*>(Doc().GetQuestions().front());
    ASSERT_NE(box, nullptr);
    const wxRichTextBuffer& buffer = box->GetRichTextCtrl()->GetBuffer();
    const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(buffer.GetChildren().front());
    ASSERT_NE(paragraph, nullptr);
    // The picture is the last of the two children, which is why the next line takes it from the
    // back.
    ASSERT_EQ(paragraph->GetChildCount(), 2u);
    const auto* picture = dynamic_cast<const wxRichTextImage*>(paragraph->GetChildren().back());
    ASSERT_NE(picture, nullptr);
    // The header is given as hexadecimal digits, two to a byte, hence the division. Header and
    // payload together must be there in full: the picture is kept as it came and not cut short to
    // save memory.
    EXPECT_EQ(picture->GetImageBlock().GetDataSize(),
              test::PngHeaderHex(1, 1).size() / 2 + payload);
}

TEST_F(DocumentLifecycleTest, ManyTagsKeepTheLoadingProgressInRange)
{
    // A toolkit assertion (a value past the progress window's maximum) fails the test.
    wxString text = "<kvd>\n<npages>2</npages>\n";
    // The reader passes over these tags, and the document still opens with its two pages. They add
    // 20,000 more tags for the progress display to count.
    for (int i = 0; i < 20000; ++i)
        text += "<note>x</note>";
    text += "\n</kvd>";
    const wxString path = folder.File("chatty.puz");
    wxFFile(path, "w").Write(text);
    EXPECT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    EXPECT_EQ(Doc().GetNumPages(), 2);
}

/// A page object that owns a window under the page view, as a text box owns its control.
class WindowedObject : public Question
{
public:
    // The view becomes the window's parent, so the window shows up among its children for as long
    // as the object lives.
    explicit WindowedObject(wxWindow* view) : m_window(new wxPanel(view)) { ++s_alive; }
    ~WindowedObject() override
    {
        // Without this the window would stay in the view until the view itself is destroyed. The
        // toolkit deletes a child window at once, so the test can count the view's children right
        // after.
        m_window->Destroy();
        --s_alive;
    }
    // Static because the objects are made by the factory during an open: after a failed one the
    // test has no pointer to ask.
    static int s_alive;

private:
    wxWindow* m_window;
};
int WindowedObject::s_alive = 0;

TEST_F(DocumentLifecycleTest, AFailedOpenLeavesNoObjectsOrTheirWindowsBehind)
{
    Viewer* view = frame->GetView();
    // Puts the test's class in place of the real text box. The type 5 in the files below is the
    // number of this kind.
    frame->GetFactory().Register(QuestionType::Label,
                                 [view] { return std::make_unique<WindowedObject>(view); });
    const wxString good = folder.File("boxes.puz");
    const wxString bad = folder.File("boxes then junk.puz");
    const wxString boxes =
        "<kvd>\n<npages>1</npages>\n<q><type>5</type></q>\n<q><type>5</type></q>\n";
    wxFFile(good, "w").Write(boxes + "</kvd>");
    // The unknown type comes after two good boxes, so the open fails when two objects and their
    // windows may already exist.
    wxFFile(bad, "w").Write(boxes + "<q><type>99</type></q>\n</kvd>");

    test::ModalAnswerer answers;
    answers.Then(AcknowledgeMessage("Error"));
    EXPECT_FALSE(frame->OpenFile(FilePath::FromText(bad)));
    EXPECT_EQ(WindowedObject::s_alive, 0);
    EXPECT_TRUE(View().GetChildren().empty());

    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(good)));
    // The counterpart of the zeros above: it shows that type 5 really makes these objects and
    // windows, so the counts were not zero just because none is ever made.
    EXPECT_EQ(WindowedObject::s_alive, 2);
    EXPECT_EQ(View().GetChildren().size(), 2u);
    Command(cmd::Close);
    EXPECT_EQ(WindowedObject::s_alive, 0);
    EXPECT_TRUE(View().GetChildren().empty());
}

// A question about unsaved changes makes sense only once there is a file to open. Cancelling the
// file dialog therefore asks nothing, and cancelling the question keeps the old document.
TEST_F(DocumentLifecycleTest, OpenChoosesTheFileBeforeAskingAboutTheUnsavedDocument)
{
    NewEmptyDocument();
    const Document* old = frame->GetDocument();
    test::ModalAnswerer answers;
    test::FileAnswers files;

    files.ThenCancel(); // no file: nothing is asked
    Command(cmd::Open);
    EXPECT_TRUE(answers.Seen().empty());

    files.Then(
        [&answers](wxFileDialog& dialog)
        {
            EXPECT_EQ(dialog.GetMessage(), "Open");
            // Runs while the file dialog is open; a question asked before it would already be in
            // the list.
            EXPECT_TRUE(answers.Seen().empty()) << "the file comes first";
            return test::AppData("three-pages.puz");
        });
    answers.Then(AnswerQuestion(wxID_CANCEL));
    Command(cmd::Open);
    // The same document by its address, not just one that looks like it.
    EXPECT_EQ(frame->GetDocument(), old);

    files.ThenChoose(test::AppData("three-pages.puz"));
    answers.Then(AnswerQuestion(wxID_NO));
    Command(cmd::Open);
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Doc().GetName(), "three-pages.puz");
}

TEST_F(DocumentLifecycleTest, UndoIsOffUntilTheFirstChange)
{
    NewEmptyDocument();
    // Sent with nothing to undo: the history must stay at step 0 and not leave anything to redo.
    Command(cmd::Undo);
    EXPECT_EQ(Doc().GetHistoryIndex(), 0);
    EXPECT_FALSE(MenuEnabled(cmd::Redo));

    Command(cmd::Line);
    DragOnPage(wxPoint(100, 100), wxPoint(300, 120));
    ASSERT_EQ(Doc().GetNumCells(), 1);
    EXPECT_TRUE(MenuEnabled(cmd::Undo));
    EXPECT_TRUE(ToolEnabled(cmd::Undo));

    Command(cmd::Undo);
    EXPECT_EQ(Doc().GetNumCells(), 0);
    EXPECT_FALSE(MenuEnabled(cmd::Undo));
    EXPECT_TRUE(MenuEnabled(cmd::Redo));
    EXPECT_TRUE(ToolEnabled(cmd::Redo));

    Command(cmd::Redo);
    EXPECT_EQ(Doc().GetNumCells(), 1);
    EXPECT_TRUE(MenuEnabled(cmd::Undo));
    EXPECT_FALSE(MenuEnabled(cmd::Redo));
}

TEST_F(DocumentLifecycleTest, TypingBeforeUndoBecomesAStepOfItsOwn)
{
    NewEmptyDocument();
    auto box = std::make_unique<test::TestTextBox>();
    box->SetSize(200, 100);
    // The document takes over the box and answers a plain pointer, by which the test goes on
    // reaching it. The last Undo takes the box away, and the pointer is not used after that.
    auto* added = static_cast<test::TestTextBox*>(Doc().Add(std::move(box)));
    // Records the box with its empty text as a step. The typing that follows is in no step yet,
    // only in the box with its dirty mark.
    frame->UpdateViewAndCreateBackup();
    added->SetEditState(true);
    added->text = "typed";
    added->dirty = true;

    // Step 0 is the empty document and step 1 the box. Undo first ends the editing and records the
    // typing as step 2, then goes back to 1. Otherwise the typed text would be lost, or the box
    // would vanish along with it.
    Command(cmd::Undo); // takes back the typing only
    EXPECT_EQ(added->text, "");
    EXPECT_FALSE(added->GetEditState());
    EXPECT_EQ(Doc().GetNumCells(), 1);
    Command(cmd::Redo);
    EXPECT_EQ(added->text, "typed");
    Command(cmd::Undo);
    Command(cmd::Undo);
    EXPECT_EQ(Doc().GetNumCells(), 0);
}

// Follows the page count through the document, the view, the status bar and the menu, which have
// to agree after each command.
TEST_F(DocumentLifecycleTest, PagesAreAddedRemovedAndBroughtBack)
{
    NewEmptyDocument();
    Command(cmd::AddPage);
    EXPECT_EQ(Doc().GetNumPages(), 2);
    EXPECT_EQ(Status().GetPageLabel()->GetLabel(), " Page 1 of 2");
    EXPECT_TRUE(Status().GetNextButton()->IsEnabled());
    EXPECT_TRUE(MenuEnabled(cmd::RemovePage));
    EXPECT_TRUE(MenuEnabled(cmd::Undo));

    test::Click(Status().GetNextButton());
    EXPECT_EQ(View().GetActivePageNumber(), 2);
    Command(cmd::Rectangle);
    DragOnPage(wxPoint(100, 100), wxPoint(200, 200));
    ASSERT_EQ(Doc().GetNumCells(), 1);
    EXPECT_EQ(Doc().GetQuestion(1)->GetPageOn(), 2);

    // removing the page shown moves the view to the page before it first
    Command(cmd::RemovePage);
    // The rectangle was on the removed page and goes with it.
    EXPECT_EQ(Doc().GetNumPages(), 1);
    EXPECT_EQ(Doc().GetNumCells(), 0);
    EXPECT_EQ(View().GetActivePageNumber(), 1);
    EXPECT_EQ(Status().GetPageLabel()->GetLabel(), " Page 1 of 1");
    EXPECT_FALSE(MenuEnabled(cmd::RemovePage));

    // One Undo brings back the page together with its rectangle. The view stays on page 1 and does
    // not jump to the restored page.
    Command(cmd::Undo);
    EXPECT_EQ(Doc().GetNumPages(), 2);
    EXPECT_EQ(Doc().GetNumCells(), 1);
    EXPECT_EQ(Status().GetPageLabel()->GetLabel(), " Page 1 of 2");
    EXPECT_TRUE(MenuEnabled(cmd::RemovePage));

    Command(cmd::Redo);
    EXPECT_EQ(Doc().GetNumPages(), 1);
    EXPECT_FALSE(MenuEnabled(cmd::RemovePage));
    EXPECT_FALSE(MenuEnabled(cmd::Redo));
}

// At the limit Add Page did nothing without a word.
TEST_F(DocumentLifecycleTest, AddPageAtTheLimitSaysSoAndChangesNothing)
{
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(test::AppData("thousand-pages.puz"))));
    ASSERT_EQ(Doc().GetNumPages(), DocumentBase::MaxPages);
    const int history = Doc().GetHistoryIndex();
    test::ModalAnswerer answers;
    answers.ThenReturn(wxID_OK);
    Command(cmd::AddPage);
    EXPECT_EQ(answers.Seen(),
              std::vector<wxString>{"Cannot add more than 1,000 pages to a document."});
    EXPECT_EQ(Doc().GetNumPages(), DocumentBase::MaxPages);
    EXPECT_EQ(Status().GetPageLabel()->GetLabel(), " Page 1 of 1000");
    // The refused command leaves no step behind and no unsaved mark, so an Undo or a Close
    // afterwards works as if it had not been sent.
    EXPECT_EQ(Doc().GetHistoryIndex(), history);
    EXPECT_TRUE(Doc().IsSaved());
}

TEST_F(DocumentLifecycleTest, ThePageButtonsWalkThePages)
{
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(test::AppData("three-pages.puz"))));
    struct Step
    {
        bool next;
        int page;
        bool previousOn, nextOn;
    };
    // Up to the last page and back. Next goes off on page 3 and Previous on page 1, and both are
    // on between them.
    const Step steps[] = {
        {true, 2, true, true},
        {true, 3, true, false},
        {false, 2, true, true},
        {false, 1, false, true},
    };
    for (const Step& step : steps)
    {
        test::Click(step.next ? Status().GetNextButton() : Status().GetPreviousButton());
        EXPECT_EQ(View().GetActivePageNumber(), step.page);
        EXPECT_EQ(Status().GetPageLabel()->GetLabel(),
                  wxString::Format(" Page %d of 3", step.page));
        EXPECT_EQ(Status().GetPreviousButton()->IsEnabled(), step.previousOn) << step.page;
        EXPECT_EQ(Status().GetNextButton()->IsEnabled(), step.nextOn) << step.page;
    }
    // On to page 3, the last one. Removing it leaves the view on page 2, which is now the last.
    test::Click(Status().GetNextButton());
    test::Click(Status().GetNextButton());
    Command(cmd::RemovePage);
    EXPECT_EQ(Status().GetPageLabel()->GetLabel(), " Page 2 of 2");
    EXPECT_EQ(View().GetActivePageNumber(), 2);
}

TEST_F(DocumentLifecycleTest, PageSetupChangesMarginsAndOrientationOnOk)
{
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(test::AppData("three-pages.puz"))));
    // The margin is stored in page units but shown in centimetres, and the conversion depends on
    // the screen. The checks with fixed numbers below hold at 96 pixels per inch only.
    const wxSize ppi = wxClientDC(frame).GetPPI();
    test::ModalAnswerer answers;
    answers.ThenReturn(wxID_CANCEL);
    Command(cmd::PageSetup);
    EXPECT_EQ(Doc().GetMargin(), std::make_pair(30, 30));
    EXPECT_TRUE(Doc().IsSaved());

    answers.Then(test::ActInside(
        [ppi](wxDialog* d)
        {
            auto* dialog = static_cast<PageMarginDialog*>(d);
            if (ppi.x == 96)
            {
                // 30 / 96 * 2.54 = 0.79 cm, shown with one decimal.
                EXPECT_EQ(dialog->GetXMarginText()->GetLabel(), "0.8 cm");
            }
            // Each event stands for a click on the upper arrow and adds 0.1 cm, so 22 of them add
            // 2.2 cm.
            for (int i = 0; i < 22; ++i)
            {
                wxSpinEvent up(wxEVT_SCROLL_LINEUP, PageMarginDialog::LeftRightSpinId);
                dialog->FindWindow(PageMarginDialog::LeftRightSpinId)->HandleWindowEvent(up);
            }
            dialog->GetLandscapeButton()->SetValue(true);
            test::Click(dialog->FindWindow(PageMarginDialog::OkId));
        }));
    Command(cmd::PageSetup);
    // At 96 pixels per inch this is 0.794 + 2.2 = 2.994 cm, and 2.994 / 2.54 * 96 = 113. The sum
    // starts from the exact 0.794 and not from the rounded 0.8 on the label, which would give
    // 113.4.
    EXPECT_EQ(Doc().GetMargin().first, PageSetup::ToPageUnits(30.0 / ppi.x * 2.54 + 2.2, ppi.x));
    if (ppi.x == 96)
    {
        EXPECT_EQ(Doc().GetMargin().first, 113);
    }
    EXPECT_EQ(Doc().GetMargin().second, 30);
    EXPECT_EQ(Doc().GetPrintOrientation(), 2);
    // The upright sheet is 816 wide and 1056 high; landscape swaps the two, and the view's
    // scrolled area below follows.
    EXPECT_EQ(Doc().GetWidth(), 1056);
    EXPECT_EQ(Doc().GetHeight(), 816);
    EXPECT_EQ(View().GetVirtualSize(), wxSize(1056 + 20, 816 + 510));
    EXPECT_FALSE(Doc().IsSaved());
    EXPECT_TRUE(SaveOn());
}

TEST_F(DocumentLifecycleTest, APictureGoesToTheMarginOfTheShownPage)
{
    wxImage picture(64, 48);
    // An ending in capitals is accepted, as the insertion below shows.
    ASSERT_TRUE(picture.SaveFile(folder.File("a.PNG"), wxBITMAP_TYPE_PNG));
    NewEmptyDocument();
    Command(cmd::AddPage);
    test::Click(Status().GetNextButton());
    test::FileAnswers files;
    files.Then(
        [](wxFileDialog& dialog)
        {
            EXPECT_EQ(dialog.GetMessage(), "Open Image");
            EXPECT_EQ(dialog.GetDirectory(), FileDialogs::GetPicturesFolder());
            // An empty path is how a cancelled file dialog looks to the program.
            return wxString();
        });
    Command(cmd::InsertImage); // cancelled: nothing
    EXPECT_EQ(Doc().GetNumCells(), 0);

    files.ThenChoose(folder.File("a.PNG"));
    const int before = Doc().GetHistoryIndex();
    Command(cmd::InsertImage);
    ASSERT_EQ(Doc().GetNumCells(), 1);
    const Question* added = Doc().GetQuestion(1);
    EXPECT_EQ(added->GetQuestionType(), QuestionType::Image);
    EXPECT_EQ(wxPoint(added->GetX(), added->GetY()), wxPoint(30, 120));
    EXPECT_EQ(added->GetSize(), wxSize(64, 48));
    EXPECT_EQ(added->GetPageOn(), 2);
    // Inserting a picture is one step, so one Undo takes it back.
    EXPECT_EQ(Doc().GetHistoryIndex(), before + 1);
    EXPECT_EQ(View().GetViewStart(), wxPoint(0, 0));

    // the next dialog opens where the last picture came from
    files.Then(
        [this](wxFileDialog& dialog)
        {
            EXPECT_EQ(dialog.GetDirectory(), folder.Path());
            return wxString();
        });
    Command(cmd::InsertImage);
}

TEST_F(DocumentLifecycleTest, PicturesThatCannotBeUsedAddNothing)
{
    // A good PNG, refused for its ending alone: ".png" and ".PNG" are taken, this mixture is not.
    ASSERT_TRUE(wxImage(8, 8).SaveFile(folder.File("mixed.Png"), wxBITMAP_TYPE_PNG));
    wxFFile(folder.File("broken.png"), "w").Write("no picture in here");
    wxFFile(folder.File("broken.jpg"), "w").Write("nor here");
    // 26 bytes whose header the toolkit's reader trusted, up to its assertion dialog
    const std::string malformed("BM\xff\x00\x00\x00\x02\x00\x32\x00\x00\xb2\xb2\xb2\x0c\x00\x00"
                                "\x00\x00\x8f\x49\x00\x10\x46\x10\x00",
                                26);
    // The length is given in both places because the data has zero bytes in it; read as a plain C
    // string it would end at the first one.
    ASSERT_EQ(wxFFile(folder.File("malformed.bmp"), "wb").Write(malformed.data(), 26), 26u);
    // a chunk that claims 1.9 GB, which the decoder read on for seconds, and a frame larger than
    // its image data, which it made a grey picture of
    const std::string claimsGigabytes = test::PngClaimingGigabytes();
    const std::string claimsMore = test::JpegClaiming(2000, 2000);
    wxFFile(folder.File("claims-gigabytes.png"), "wb").Write(claimsGigabytes.data(), 44);
    wxFFile(folder.File("claims-more.jpg"), "wb").Write(claimsMore.data(), claimsMore.size());
    NewEmptyDocument();
    // Set up before the loop, so that it sees all six files.
    test::DecoderWatch decoders;
    for (const char* name : {"mixed.Png", "broken.png", "broken.jpg", "malformed.bmp",
                             "claims-gigabytes.png", "claims-more.jpg"})
    {
        EXPECT_EQ(InsertPicture(folder.File(name), 1),
                  std::vector<wxString>{"Image file not supported"})
            << name;
        EXPECT_EQ(Doc().GetNumCells(), 0) << name;
        EXPECT_EQ(Doc().GetHistoryIndex(), 0) << name;
    }
    EXPECT_TRUE(decoders.Decoded().empty()) << "none of them reaches a decoder";

    // a picture that cannot be opened is not called unsupported
    const wxString gone = folder.File(wxString(L"gel\u00f6scht.png"));
    // This file was never written. The reason is told as for a document that cannot be opened.
    EXPECT_EQ(InsertPicture(gone, 1),
              std::vector<wxString>{"The file \"" + gone +
                                    "\" could not be opened: No such file or directory. Check "
                                    "that it was not moved, renamed or deleted, or choose another "
                                    "file."});
    EXPECT_EQ(Doc().GetNumCells(), 0);
}

TEST_F(DocumentLifecycleTest, APictureTheDocumentCannotHoldIsRefusedWithAMessage)
{
    // A small PNG whose header announces 8200 x 8200 pixels: saved, the document could not be
    // opened again; decoded, it would take gigabytes. It is refused from its header.
    wxImage small(4, 4);
    ASSERT_TRUE(small.SaveFile(folder.File("huge.png"), wxBITMAP_TYPE_PNG));
    {
        wxFFile file(folder.File("huge.png"), "r+b");
        // In a PNG the width follows 8 bytes of signature, 4 of chunk length and 4 of chunk name,
        // so it starts at byte 16, with the height right after it. Both are four bytes, highest
        // first: 0x2008 is 8200.
        file.Seek(16);
        ASSERT_EQ(file.Write("\x00\x00\x20\x08\x00\x00\x20\x08", 8), 8u);
    }
    NewEmptyDocument();
    // 8200 * 8200 = 67,240,000 pixels, shown as 67.2 million. The message is about the size and
    // not about an unsupported file, so the numbers in the header were what decided.
    EXPECT_EQ(InsertPicture(folder.File("huge.png"), 1),
              std::vector<wxString>{
                  "The picture is too large to insert: it has 67.2 million pixels (8200 x 8200), "
                  "and this document has room for a picture of at most 33.6 million pixels."});
    EXPECT_EQ(Doc().GetNumCells(), 0);
    EXPECT_EQ(Doc().GetHistoryIndex(), 0);
}

TEST_F(DocumentLifecycleTest, ADocumentFilledWithPicturesUpToItsLimitOpensAgain)
{
    // The picture holds half the budget and a little more: a second one does not fit.
    wxImage picture(4200, 4000);
    picture.SetRGB(wxRect(0, 0, 4200, 4000), 20, 200, 20);
    ASSERT_TRUE(picture.SaveFile(folder.File("large.png"), wxBITMAP_TYPE_PNG));
    NewEmptyDocument();
    // The round's number is also the number of messages expected: none for the first picture, one
    // for the second. Each has 4200 * 4000 = 16,800,000 pixels.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(InsertPicture(folder.File("large.png"), i).size(), static_cast<size_t>(i)) << i;
    ASSERT_EQ(Doc().GetNumCells(), 1);
    const wxString path = folder.File("full.puz");
    SaveAs(path);
    Command(cmd::Close);

    test::FileAnswers files;
    // No answer is queued, so opening must go through without a message: what the document let in
    // while editing must fit again when it is read.
    test::ModalAnswerer noMessage;
    files.ThenChoose(path);
    Command(cmd::Open);
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Doc().GetNumCells(), 1);
}

TEST_F(DocumentLifecycleTest, APictureWiderThanTheGraphicsLayerCanDrawLeavesThePageShowing)
{
    // The picture below is taken at the view's size, which the window manager gives the window
    // only once it has placed it.
    test::WaitUntilPlaced(*frame);
    ASSERT_FALSE(wxRect(View().GetClientSize()).IsEmpty());
    // 33,000 is a little more than 32,767, the largest number that fits in a signed 16-bit
    // integer.
    wxImage wide(33000, 100);
    wide.SetRGB(wxRect(0, 0, 33000, 100), 0, 0, 255);
    ASSERT_TRUE(wide.SaveFile(folder.File("wide.png"), wxBITMAP_TYPE_PNG));
    NewEmptyDocument();
    InsertPicture(folder.File("wide.png"));
    DrawLineAndRectangle(); // above the picture: drawn after it
    ASSERT_EQ(Doc().GetNumCells(), 3);
    ASSERT_EQ(View().GetZoom(), 1.0);

    // What the view paints: the sheet, the picture across it, and the objects drawn after it.
    const wxSize client = View().GetClientSize();
    wxBitmap shot(client);
    {
        // The block ends the drawing context before the bitmap is read below; while it is selected
        // there, its contents are not ready to be converted.
        wxMemoryDC memory(shot);
        View().PaintBackground(memory);
        View().Draw(memory, 0, 0);
    }
    const wxImage image = shot.ConvertToImage();
    // The picture starts at y 120 and is 100 high, so a point at y 150 lies inside it.
    const wxPoint picture = At(300, 150);
    EXPECT_EQ(image.GetBlue(picture.x, picture.y), 255);
    EXPECT_EQ(image.GetRed(picture.x, picture.y), 0);
    // Below the picture, where the sheet must still be white.
    const wxPoint sheet = At(400, 300);
    EXPECT_EQ(wxColour(image.GetRed(sheet.x, sheet.y), image.GetGreen(sheet.x, sheet.y),
                       image.GetBlue(sheet.x, sheet.y)),
              *wxWHITE);
    // Counts dark pixels on the sheet below y = 300. The picture's blue has no red in it and would
    // count as dark too, but it ends at y 220. What is left shows that objects drawn after the
    // picture still appear.
    int inked = 0; // the rectangle
    for (int y = 0; y < client.y; ++y)
        for (int x = At(0, 0).x; x < client.x && x < At(816, 0).x; ++x)
            if (y > At(0, 300).y && image.GetRed(x, y) < 100)
                ++inked;
    EXPECT_GT(inked, 50);
}

// The steps are 0 for the empty document, 1 for the box, 2 for the typing and 3 for the picture.
// Inserting has to record the typing first, or one Undo would take back both.
TEST_F(DocumentLifecycleTest, TypingAndAPictureAreTwoUndoSteps)
{
    ASSERT_TRUE(wxImage(8, 8).SaveFile(folder.File("p.bmp"), wxBITMAP_TYPE_BMP));
    NewEmptyDocument();
    auto* box = static_cast<test::TestTextBox*>(Doc().Add(std::make_unique<test::TestTextBox>()));
    frame->UpdateViewAndCreateBackup();
    box->SetEditState(true);
    box->text = "typed";
    box->dirty = true;
    InsertPicture(folder.File("p.bmp"));
    // Inserting ends the editing, which is when the typed text becomes a step.
    EXPECT_FALSE(box->GetEditState());
    ASSERT_EQ(Doc().GetNumCells(), 2);
    Command(cmd::Undo);
    EXPECT_EQ(Doc().GetNumCells(), 1);
    EXPECT_EQ(box->text, "typed");
    Command(cmd::Undo);
    EXPECT_EQ(box->text, "");
}

TEST_F(DocumentLifecycleTest, PrintPreviewShowsTheDocumentInAWindowOfItsOwn)
{
    NewEmptyDocument();
    DrawLineAndRectangle();
    auto* box = static_cast<test::TestTextBox*>(Doc().Add(std::make_unique<test::TestTextBox>()));
    // Left in editing on purpose: opening the preview has to end it, as checked below.
    box->SetEditState(true);

    wxPreviewFrame* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitle(), "Print Preview - Vellomy 1.1");
    EXPECT_EQ(preview->GetSize(), wxSize(950, 730));
    wxPreviewControlBar* bar = nullptr;
    // The control bar is a child of the preview frame and is found by its type; through it the
    // test reaches the preview itself.
    for (wxWindow* child : preview->GetChildren())
        if (auto* found = dynamic_cast<wxPreviewControlBar*>(child))
            bar = found;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetPrintPreview()->GetZoom(), 55);
    EXPECT_EQ(bar->GetPrintPreview()->GetMaxPage(), 1);
    EXPECT_FALSE(frame->IsEnabled()) << "the main window waits for the preview";
    EXPECT_FALSE(box->GetEditState());

    // Closing the preview must give the main window back, or the user could no longer work in it.
    // The idle time lets the toolkit finish taking the preview down first.
    preview->Close();
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(frame->IsEnabled());
}

} // namespace
} // namespace vellomy
