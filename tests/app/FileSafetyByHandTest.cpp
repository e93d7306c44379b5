// Saving and opening in the real main window where other windows and programs save the same
// worksheet: a window that waits for another's save says so and paints itself, then reads the
// whole worksheet or asks before it writes over another's work; a save keeps who may open the
// file; what a killed save left beside a worksheet goes; a worksheet under a lease opens.
#include "FileSafetyByHand.h"
#include "app/FileWaitNotice.h"
#include "app/StartPrompt.h"
#include "app/Tollamy.h"
#include "support/AccessList.h"
#include "support/MessageBoxHand.h"
#include "support/RepaintCounter.h"
#include "support/TellingChild.h"
#include "support/TimeLimit.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <functional>
#include <sys/xattr.h>

namespace vellomy
{
namespace
{

using test::FileBytes;
using test::OwnDataFolder;

/// What the status bar says while the window waits for the worksheet "sheet.puz".
const wxString WaitingText =
    "Waiting for another window or program to finish saving \"sheet.puz\"...";

/// What the test does while the window waits for a file: once the status bar says that the
/// window waits, and the page view has painted itself three times since, `meanwhile` runs,
/// once. It runs from a timer, which the window's wait lets run as it lets the window paint: a
/// window that waited without taking events would never get there, and its wait would end after
/// half a minute with the file busy.
class WhileWaiting
{
public:
    WhileWaiting(MainFrame& frame, std::function<void()> meanwhile)
        : m_frame(frame), m_meanwhile(std::move(meanwhile)), m_paints(*frame.GetView())
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        m_timer.Start(20);
    }
    WhileWaiting(const WhileWaiting&) = delete;
    WhileWaiting& operator=(const WhileWaiting&) = delete;

    /// Whether `meanwhile` ran.
    bool Ran() const { return m_ran; }

private:
    void Step()
    {
        const wxStatusBar* status = m_frame.GetStatusBar();
        if (m_ran || !status || status->GetStatusText(0) != WaitingText)
            return;
        if (m_firstPaint < 0)
            m_firstPaint = m_paints.Paints();
        if (m_paints.Paints() < m_firstPaint + 3)
            return;
        m_ran = true;
        m_timer.Stop();
        m_meanwhile();
    }

    MainFrame& m_frame;
    std::function<void()> m_meanwhile;
    test::RepaintCounter m_paints;
    wxTimer m_timer;
    int m_firstPaint = -1;
    bool m_ran = false;
};

class FileSafetyByHandTest : public test::FileSafetyByHand
{
protected:
    /// What the status bar says while the window waits for nothing.
    wxString StatusText() const { return frame->GetStatusBar()->GetStatusText(0); }

    /// What stands beside the worksheet at `path` and in the kept folder of `data`, each as a
    /// path.
    static std::set<wxString> Around(const wxString& path, const OwnDataFolder& data)
    {
        std::set<wxString> found;
        const wxString folder = wxFileName(path).GetPath();
        for (const wxString& name : NamesBeside(path))
            found.insert(folder + "/" + name);
        for (const wxString& name : data.Kept())
            found.insert(data.Path() + "/vellomy/kept/" + name);
        return found;
    }

    /// What is in `now` and was not in `before`.
    static std::set<wxString> Added(std::set<wxString> now, const std::set<wxString>& before)
    {
        for (const wxString& name : before)
            now.erase(name);
        return now;
    }

    /// A save of the worksheet at `path` in another program killed while it collected its new
    /// contents: its file is left beside the worksheet, or its folder in the kept folder of
    /// `data` where the worksheet has several names. Answers where.
    static wxString LeaveStaging(const wxString& path, const OwnDataFolder& data)
    {
        const std::set<wxString> before = Around(path, data);
        {
            test::SaveInAnotherProcess save(path, test::AsItStands, std::string(1000, 'n'));
            EXPECT_EQ(save.Next(), "opened");
            EXPECT_EQ(save.Next(), "half");
        }
        const std::set<wxString> left = Added(Around(path, data), before);
        EXPECT_EQ(left.size(), 1u);
        return left.empty() ? wxString() : *left.begin();
    }
};

// A window that opened a worksheet while another program wrote it in place read it half
// written, and sat grey and silent while it waited. However it is opened, the window waits, says
// so and paints itself; then it reads the whole new worksheet, or offers the copy when the other
// save was killed meanwhile. What a killed save left beside the worksheet goes at the open; the
// file of the save that runs stays its own.
TEST_F(FileSafetyByHandTest, AnOpenWaitsForAnotherSaveSaysSoAndReadsTheWholeWorksheet)
{
    const auto fromStartPrompt = [this](const wxString& path)
    {
        frame->Hide(); // the program starts from a window not yet shown
        test::FileAnswers files;
        files.ThenChoose(path);
        test::ModalAnswerer answers;
        answers.Then(test::ActInside(
            [](wxDialog* prompt) { test::Click(prompt->FindWindow(StartPrompt::OpenPuzzleId)); }));
        Tollamy::Start(*frame, FilePath());
    };
    const auto fromOpen = [this](const wxString& path)
    {
        test::FileAnswers files;
        files.ThenChoose(path);
        Command(cmd::Open);
    };
    const auto fromCommandLine = [this](const wxString& path)
    { Tollamy::Start(*frame, FilePath::FromText(path)); };
    const struct
    {
        const char* what;
        std::function<void(const wxString& path)> open;
        bool killed; // the other save is killed while the window waits
    } ways[] = {
        {"File > Open", fromOpen, false},
        {"the command line", fromCommandLine, false},
        {"the start prompt", fromStartPrompt, false},
        {"the command line, the other save killed meanwhile", fromCommandLine, true},
        {"File > Open, the other save killed meanwhile", fromOpen, true},
    };
    const std::string old = Worksheet(1);
    const std::string finished = Worksheet(2);
    int round = 0;
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.what);
        NewFrame();
        const wxString place = folder.File(wxString::Format("%d", ++round));
        const OwnDataFolder data(place + "/data");
        const wxString path = place + "/sheet.puz";
        PutWithSecondName(path, old);
        const wxString dead = LeaveStaging(path, data);
        const std::set<wxString> before = Around(path, data);

        // Held while it writes over the worksheet itself.
        test::SaveInAnotherProcess save(path, test::AsItStands, finished, {},
                                        test::SaveInAnotherProcess::Hold{DiskStep::WriteOver, 2});
        ASSERT_EQ(save.Next(), "opened");
        ASSERT_EQ(save.Next(), "half");
        save.Go();
        ASSERT_EQ(save.Next(), "held");
        // Its new contents and its copy with the record.
        const std::set<wxString> live = Added(Around(path, data), before);
        ASSERT_EQ(live.size(), 3u);

        bool liveStayed = false;
        WhileWaiting watch(*frame,
                           [&]
                           {
                               liveStayed = Added(Around(path, data), before) == live;
                               if (way.killed)
                                   save.Kill();
                               else
                                   save.Go();
                           });
        std::vector<wxString> told;
        {
            test::MessageBoxHand enter; // Put Back, the question's default
            way.open(path);
            told = enter.Seen();
        }
        ASSERT_TRUE(watch.Ran()) << "the window did not say that it waits, or did not paint";
        EXPECT_TRUE(liveStayed);
        EXPECT_EQ(StatusText(), MainFrame::HelpPrompt);
        EXPECT_FALSE(wxFileName::Exists(dead)) << "what the killed save left stayed";
        ASSERT_NE(frame->GetDocument(), nullptr);
        if (way.killed)
        {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_TRUE(told[0].StartsWith("A save of \"" + path + "\" was cut short")) << told[0];
            EXPECT_TRUE(FileBytes(path) == old);
        }
        else
        {
            EXPECT_EQ(save.Next(), "saved");
            EXPECT_EQ(told, std::vector<wxString>());
            EXPECT_TRUE(FileBytes(path) == finished);
        }
        EXPECT_EQ(Doc().GetNumPages(), way.killed ? 1 : 2);
        EXPECT_EQ(NamesBeside(path), (std::set<wxString>{"data", "second name.puz", "sheet.puz"}));
        EXPECT_EQ(data.Kept(), std::set<wxString>());

        // Saved now, it asks nothing: the window read the worksheet that is there.
        {
            test::MessageBoxHand none;
            test::ShowAndWait(*frame);
            hand = std::make_unique<test::HandDriver>(View());
            const int moved = NudgeRectangle();
            PressSave();
            EXPECT_EQ(none.Seen(), std::vector<wxString>());
            EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz"));
            Command(cmd::Close);
            OpenThroughTheDialog(path.ToStdString());
            EXPECT_EQ(none.Seen(), std::vector<wxString>());
            ASSERT_NE(frame->GetDocument(), nullptr);
            EXPECT_EQ(Rectangle().GetX(), moved);
        }
    }
}

// A save that waited for another window's save of the worksheet sat grey and silent, and a
// click on the close box meanwhile would have closed the document in the middle of its save.
// The window says that it waits and paints itself, keeps the document, and then asks before it
// writes over the other's work, or saves as before when the other wrote nothing.
TEST_F(FileSafetyByHandTest, ASaveThatWaitsForAnotherSaysSoKeepsTheWindowAndThenAsksOrSaves)
{
    const struct
    {
        const char* what;
        bool otherSaves; // else the other save is killed before it wrote anything
    } cases[] = {
        {"the other save finishes", true},
        {"the other save is killed", false},
    };
    const std::string other = Worksheet(2);
    int round = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewFrame();
        const wxString place = folder.File(wxString::Format("%d", ++round));
        const OwnDataFolder data(place + "/data");
        const wxString path = place + "/sheet.puz";
        Put(path, FileBytes(Fixture()));
        OpenThroughTheDialog(path.ToStdString());
        const int moved = NudgeRectangle();

        test::SaveInAnotherProcess save(path, test::AsItStands, other);
        ASSERT_EQ(save.Next(), "opened");
        ASSERT_EQ(save.Next(), "half");
        bool closeRefused = false;
        WhileWaiting watch(*frame,
                           [&]
                           {
                               // as the close box asks the window
                               closeRefused = !frame->Close();
                               if (c.otherSaves)
                                   save.Go();
                               else
                                   save.Kill();
                           });
        std::vector<wxString> told;
        {
            test::MessageBoxHand yes('y', wxMOD_ALT);
            PressSave();
            told = yes.Seen();
        }
        ASSERT_TRUE(watch.Ran()) << "the window did not say that it waits, or did not paint";
        EXPECT_TRUE(closeRefused);
        ASSERT_TRUE(frameRef) << "the window closed in the middle of its save";
        EXPECT_EQ(StatusText(), MainFrame::HelpPrompt);
        if (c.otherSaves)
        {
            EXPECT_EQ(save.Next(), "saved");
            EXPECT_EQ(told, std::vector<wxString>{ChangedQuestion(path)});
        }
        else
            EXPECT_EQ(told, std::vector<wxString>());
        EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz"));
        EXPECT_TRUE(FileBytes(path) == Shown());

        Command(cmd::Close);
        OpenThroughTheDialog(path.ToStdString());
        ASSERT_NE(frame->GetDocument(), nullptr);
        EXPECT_EQ(Rectangle().GetX(), moved);
        EXPECT_EQ(Doc().GetNumPages(), 1);
    }
}

// Put Back waited in silence, the window grey, while another window or program saved the
// worksheet. The window says that it waits and paints itself; once the other save has made the
// worksheet whole, nothing is put back over it, and the window says why.
TEST_F(FileSafetyByHandTest, APutBackThatWaitsForAnotherSaveSaysSoAndKeepsThatSave)
{
    const OwnDataFolder data(folder.File("data"));
    const wxString path = folder.File("sheet.puz");
    const std::string old = Worksheet(1);
    const wxString second = PutWithSecondName(path, old);
    CutByAKilledSave(path, std::string(old.size(), 'n'));

    const std::string other = Worksheet(2);
    std::unique_ptr<test::SaveInAnotherProcess> save;
    test::ModalAnswerer answers;
    answers.Then(
        [&](wxDialog* dialog)
        {
            EXPECT_EQ(dialog->GetTitle(), "Kept Copy");
            // Another program starts to save the worksheet while the question is asked.
            save = std::make_unique<test::SaveInAnotherProcess>(path, test::AsItStands, other);
            EXPECT_EQ(save->Next(), "opened");
            EXPECT_EQ(save->Next(), "half");
            return wxID_YES; // Put Back
        });
    answers.ThenReturn(wxID_OK);
    WhileWaiting watch(*frame, [&] { save->Go(); });
    test::FileAnswers files;
    files.ThenChoose(path);
    Command(cmd::Open);
    ASSERT_TRUE(watch.Ran()) << "the window did not say that it waits, or did not paint";
    ASSERT_EQ(answers.Seen().size(), 2u);
    // The other save retired the copy along with the cut file.
    EXPECT_EQ(answers.Seen()[1], "The copy could not be put back over \"" + path +
                                     "\": it was changed after the question was asked.");
    EXPECT_EQ(save->Next(), "saved");
    EXPECT_EQ(StatusText(), MainFrame::HelpPrompt);
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Doc().GetNumPages(), 2);
    EXPECT_TRUE(FileBytes(path) == other);
    EXPECT_TRUE(FileBytes(second) == other);
    EXPECT_EQ(data.Kept(), std::set<wxString>());
}

// A save made a new file with only the owner, group and mode of the old one: `chmod 640 doc.puz;
// setfacl -m u:daemon:rw doc.puz`, a rectangle moved and Save, and getfacl showed that the named
// user had lost access and the group could now write, while `ls -l` looked the same; the file's
// attributes were gone.
TEST_F(FileSafetyByHandTest, ASaveKeepsWhoMayOpenTheWorksheet)
{
    const wxString path = folder.File("doc.puz");
    Put(path, FileBytes(Fixture()));
    if (::geteuid() == 0)
    {
        ASSERT_EQ(::chown(path.fn_str(), static_cast<uid_t>(-1), 1), 0)
            << "a group of its own"; // daemon
    }
    bool ok = false;
    const std::string said =
        test::Command("chmod 640 '" + path.ToStdString() + "' && setfacl -m u:daemon:rw '" +
                          path.ToStdString() + "'",
                      ok);
    ASSERT_TRUE(ok) << "no ACL could be set (is the package acl installed, does the file system "
                       "keep ACLs?): "
                    << said;
    ASSERT_EQ(::setxattr(path.fn_str(), "user.vellomy.class", "5b", 2, 0), 0)
        << "the file system keeps no user attributes: " << std::strerror(errno);
    const std::string acl = test::Acl(path.ToStdString());
    EXPECT_NE(acl.find("user:1:rw-"), std::string::npos) << acl; // daemon
    EXPECT_NE(acl.find("group::r--"), std::string::npos) << acl;
    EXPECT_NE(acl.find("mask::rw-"), std::string::npos) << acl;
    struct stat before;
    ASSERT_EQ(::stat(path.fn_str(), &before), 0);

    OpenThroughTheDialog(path.ToStdString());
    const int moved = NudgeRectangle();
    {
        test::MessageBoxHand none;
        PressSave();
        EXPECT_EQ(none.Seen(), std::vector<wxString>());
    }
    EXPECT_EQ(frame->GetTitle(), TitleFor("doc.puz"));

    struct stat after;
    ASSERT_EQ(::stat(path.fn_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "not saved as a new file";
    EXPECT_EQ(test::Acl(path.ToStdString()), acl);
    char value[16] = {};
    EXPECT_EQ(::getxattr(path.fn_str(), "user.vellomy.class", value, sizeof value), 2);
    EXPECT_STREQ(value, "5b");
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);

    Command(cmd::Close);
    OpenThroughTheDialog(path.ToStdString());
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Rectangle().GetX(), moved);
}

// File > Save As into a folder whose default ACL is u:daemon:rw, g::rw, o::- gave the new
// worksheet mask::r-- and other::r--: every user could read it, and daemon and the group lost
// write, where any other program's new file there gets mask::rw- and other::---.
TEST_F(FileSafetyByHandTest, SaveAsGivesANewWorksheetWhatAnyNewFileInItsFolderGets)
{
    const wxString shared = folder.File("shared");
    ASSERT_TRUE(wxFileName::Mkdir(shared, 0755));
    bool ok = false;
    const std::string said =
        test::Command("setfacl -d -m u:daemon:rw,g::rw,o::- '" + shared.ToStdString() + "'", ok);
    ASSERT_TRUE(ok) << "no default ACL could be set (is the package acl installed?): " << said;
    const std::string byAnother = (shared + "/by another program.puz").ToStdString();
    test::Command("touch '" + byAnother + "'", ok);
    ASSERT_TRUE(ok);

    OpenThroughTheDialog(Fixture());
    const int moved = NudgeRectangle();
    {
        test::FileChooserHand chooser(shared.ToStdString(), "sheet");
        Command(cmd::SaveAs);
        EXPECT_TRUE(chooser.Pressed());
    }
    EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz"));
    const std::string saved = (shared + "/sheet.puz").ToStdString();
    EXPECT_EQ(test::EffectiveAcl(saved), test::EffectiveAcl(byAnother));
    struct stat ours;
    struct stat theirs;
    ASSERT_EQ(::stat(saved.c_str(), &ours), 0);
    ASSERT_EQ(::stat(byAnother.c_str(), &theirs), 0);
    EXPECT_EQ(ours.st_mode, theirs.st_mode);

    Command(cmd::Close);
    OpenThroughTheDialog(saved);
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Rectangle().GetX(), moved);
}

// File > Save As onto a worksheet that GTK's own dialog asked about: while its question stood,
// another window saved there, and Replace wrote over that other save unasked. Replace agrees to
// the worksheet the question was put about, as it stood then: another is asked about first.
TEST_F(FileSafetyByHandTest, SaveAsReplacesOnlyTheWorksheetTheDialogAskedAbout)
{
    const struct
    {
        const char* what;
        const char* name;
        bool anotherSaves; // while GTK's question stands
    } cases[] = {
        {"nothing happens while the dialog asks", "first.puz", false},
        {"another window saves there while the dialog asks", "second.puz", true},
    };
    OpenThroughTheDialog(Fixture());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString path = folder.File(c.name);
        ASSERT_TRUE(wxCopyFile(test::AppData("three-pages.puz"), path));
        const int moved = NudgeRectangle();
        const wxString unsaved = frame->GetTitle();
        const std::string another = "another window's save";
        test::MessageBoxHand enter; // No, the question's default
        {
            test::FileChooserHand chooser(path.ToStdString());
            chooser.WhileAsked(
                [&]
                {
                    if (!c.anotherSaves)
                        return;
                    const wxString made = path + ".another";
                    EXPECT_TRUE(wxFFile(made, "wb").Write(another));
                    EXPECT_TRUE(wxRenameFile(made, path, true));
                });
            Command(cmd::SaveAs);
            EXPECT_TRUE(chooser.Confirmed()) << "GTK did not ask before replacing the worksheet";
        }
        if (!c.anotherSaves)
        {
            EXPECT_TRUE(enter.Seen().empty()) << "asked after the dialog's own question";
            EXPECT_EQ(frame->GetTitle(), TitleFor(c.name));
            Command(cmd::Close);
            OpenThroughTheDialog(path.ToStdString());
            EXPECT_EQ(Rectangle().GetX(), moved);
            continue;
        }
        EXPECT_EQ(enter.Seen(),
                  std::vector<wxString>{
                      "The file \"" + path +
                      "\" was saved by another window or program after it was chosen in Save "
                      "As. Save over it?\n\nNo keeps it as it is; File > Save As can then save "
                      "this document somewhere else."});
        EXPECT_EQ(FileBytes(path), another);
        EXPECT_EQ(frame->GetTitle(), unsaved);
    }
}

// A killed save left its full-size "sheet.puz.saving-XXXXXX" beside the worksheet for an hour,
// which nobody else could remove in a shared folder.
TEST_F(FileSafetyByHandTest, WhatAKilledSaveLeftBesideTheWorksheetGoesAtTheNextOpenAndSave)
{
    const OwnDataFolder data(folder.File("data"));
    const wxString path = folder.File("sheet.puz");
    Put(path, FileBytes(Fixture()));
    const std::set<wxString> names{"data", "sheet.puz"};
    ASSERT_FALSE(LeaveStaging(path, data).empty());
    OpenThroughTheDialog(path.ToStdString());
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(NamesBeside(path), names);

    ASSERT_FALSE(LeaveStaging(path, data).empty());
    const int moved = NudgeRectangle();
    {
        test::MessageBoxHand none;
        PressSave();
        EXPECT_EQ(none.Seen(), std::vector<wxString>());
    }
    EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz"));
    EXPECT_EQ(NamesBeside(path), names);

    Command(cmd::Close);
    OpenThroughTheDialog(path.ToStdString());
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Rectangle().GetX(), moved);

    // Left by a save through the worksheet's second name, it went only at an open through that
    // name, and never where that name was in another folder: it goes at the first open through
    // any, and at the next save.
    Command(cmd::Close);
    const wxString elsewhere = folder.File("elsewhere");
    ASSERT_TRUE(wxFileName::Mkdir(elsewhere));
    const wxString second = elsewhere + "/second name.puz";
    ASSERT_EQ(::link(path.fn_str(), second.fn_str()), 0);
    const wxString left = LeaveStaging(second, data);
    ASSERT_FALSE(left.empty());
    OpenThroughTheDialog(path.ToStdString());
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_FALSE(wxFileName::Exists(left)) << "what the killed save left stayed";
    EXPECT_EQ(NamesBeside(path), (std::set<wxString>{"data", "elsewhere", "sheet.puz"}));
    EXPECT_EQ(NamesBeside(second), std::set<wxString>{"second name.puz"});
    EXPECT_EQ(data.Kept(), std::set<wxString>());
    ASSERT_FALSE(LeaveStaging(second, data).empty());
    {
        test::MessageBoxHand none;
        NudgeRectangle();
        PressSave();
        EXPECT_EQ(none.Seen(), std::vector<wxString>());
    }
    EXPECT_EQ(data.Kept(), std::set<wxString>());
}

// Entries another program put in the kept folder: a record that was a named pipe hung every open
// and every save of every worksheet (no window after 20 s, Save blocked); a copy's folder that
// was a link let an ordinary open delete a file elsewhere.
TEST_F(FileSafetyByHandTest,
       WhateverStandsInTheKeptFolderTheWindowOpensAndSavesAndTouchesNothingElse)
{
    const OwnDataFolder data(folder.File("data"));
    const wxString path = folder.File("sheet.puz");
    Put(path, FileBytes(Fixture()));
    const wxString second = folder.File("second name.puz"); // saved in place, behind a copy
    ASSERT_EQ(::link(path.fn_str(), second.fn_str()), 0);
    const wxString kept = data.Path() + "/vellomy/kept";
    ASSERT_TRUE(wxFileName::Mkdir(kept, 0700, wxPATH_MKDIR_FULL));
    ASSERT_EQ(::mkfifo((kept + "/Ab12Cd.for").fn_str(), 0600), 0);
    const wxString elsewhere = folder.File("elsewhere");
    ASSERT_TRUE(wxFileName::Mkdir(elsewhere, 0700));
    Put(elsewhere + "/sheet.puz", FileBytes(Fixture()));
    ASSERT_EQ(::symlink(elsewhere.fn_str(), (kept + "/Ef34Gh").fn_str()), 0);
    // A record of the worksheet as it is, which an open retires with its copy.
    KeptCopyRecord record;
    record.path = FilePath::FromText(path);
    record.file = FileIdentity::Of(record.path);
    record.before.Add(FileBytes(path).data(), FileBytes(path).size());
    record.after = record.before;
    Put(kept + "/Ef34Gh.for", record.Encode());
    const std::set<wxString> planted = data.Kept();

    const test::TimeLimit limit("an open and a save beside a kept folder of pipes and links",
                                std::chrono::seconds(120));
    {
        test::MessageBoxHand none;
        OpenThroughTheDialog(path.ToStdString());
        EXPECT_EQ(none.Seen(), std::vector<wxString>());
    }
    ASSERT_NE(frame->GetDocument(), nullptr);
    const int moved = NudgeRectangle();
    {
        test::MessageBoxHand none;
        PressSave();
        EXPECT_EQ(none.Seen(), std::vector<wxString>());
    }
    EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz"));
    EXPECT_TRUE(FileBytes(second) == Shown());
    EXPECT_EQ(test::NamesIn(elsewhere), std::vector<wxString>{"sheet.puz"});
    EXPECT_TRUE(FileBytes(elsewhere + "/sheet.puz") == FileBytes(Fixture()));
    EXPECT_EQ(data.Kept(), planted);
    EXPECT_EQ(NamesBeside(path),
              (std::set<wxString>{"data", "elsewhere", "second name.puz", "sheet.puz"}));

    Command(cmd::Close);
    OpenThroughTheDialog(path.ToStdString());
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Rectangle().GetX(), moved);
}

// A worksheet under a lease, as Samba and the NFS server hold them, failed to open with
// "Resource temporarily unavailable", where a plain open breaks the lease.
TEST_F(FileSafetyByHandTest, AWorksheetUnderALeaseOpensThroughFileOpen)
{
    const wxString path = folder.File("sheet.puz");
    Put(path, FileBytes(Fixture()));
    test::LeaseHolder holder(path.ToStdString());
    ASSERT_EQ(holder.Next(), "leased") << "this system keeps no leases";
    {
        test::MessageBoxHand none;
        test::FileAnswers files;
        files.ThenChoose(path);
        Command(cmd::Open);
        EXPECT_EQ(none.Seen(), std::vector<wxString>());
    }
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz"));
    EXPECT_EQ(holder.Next(), "given up");
}

} // namespace
} // namespace vellomy
