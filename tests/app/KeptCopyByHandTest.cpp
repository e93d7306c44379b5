// The kept copy in the real program: a copy is offered only for a worksheet that a crash left
// cut, through every name of the file, whole, with the time it was made and the time the file
// was last written; a Put Back killed in the middle leaves the offer that stood, and whatever the
// user answers, the worksheet is whole and no older than the last save that finished.
#include "FileAnswers.h"
#include "FileSafetyByHand.h"
#include "RealProgram.h"
#include "filesafety/StaleAge.h"
#include "support/CopyNotWhole.h"
#include "support/MessageBoxHand.h"
#include "support/ModalAnswerer.h"
#include "support/PassableTemporaryFolder.h"
#include "support/TellingChild.h"
#include "support/TmpfsMount.h"
#include "support/XScreen.h"
#include "support/XmlCounter.h"
#include "textbox/Label.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <csignal>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <tuple>

namespace vellomy
{
namespace
{

using test::FileBytes;
using test::OwnDataFolder;
using test::RunAs;

wxDateTime FromNs(long long ns)
{
    return wxDateTime(static_cast<time_t>(ns / 1000000000));
}

/// The question the window asks about the copy `copy` of the file at `path`, after `what` tells
/// what became of the file.
wxString QuestionAbout(const wxString& what, const KeptCopy& copy, const wxString& path)
{
    struct stat file;
    EXPECT_EQ(::stat(path.fn_str(), &file), 0);
    return what + " A whole copy of it as it was before that save is kept as \"" + copy.Path() +
           "\" (the copy was made on " + FromNs(copy.Record().madeNs).FormatISOCombined(' ') +
           "; the file was last written on " + wxDateTime(file.st_mtime).FormatISOCombined(' ') +
           ").\n\nPut the copy back over the file, or keep it aside where it is?";
}

/// The question the window asks about the copy `copy` of the file at `path`, opened as `opened`.
wxString OfferFor(const wxString& opened, const KeptCopy& copy, const wxString& path)
{
    return QuestionAbout(
        "A save of \"" + opened + "\" was cut short, and the file may be incomplete.", copy, path);
}

/// What the window tells of a save of the file at `path` while the kept copy `copy` that its open
/// passed over is held by `program`.
wxString KeptCopyStillHeld(const wxString& path, const wxString& copy, const wxString& program)
{
    return "\"" + path +
           "\" was not saved: another program holds a copy that Vellomy keeps of a worksheet "
           "whose save was cut short, and the copy may be the only whole one of this worksheet, "
           "which Vellomy shows you before the file is replaced.\n\nThe copy: \"" +
           copy + "\", held by the program " + program + ".\n\nClose the program " + program +
           ", then save again; or save this document under another name with File > Save As.";
}

/// The names in the kept folder `kept` but the keys beside its records, which only spare a look
/// work.
std::vector<wxString> KeptBesideKeys(const wxString& kept)
{
    std::vector<wxString> names;
    for (const wxString& name : test::NamesIn(kept))
        if (!name.EndsWith(KeptListing::KeySuffix))
            names.push_back(name);
    return names;
}

/// How the window names the program that the child `child` of the test runs.
wxString ProgramOf(const test::TellingChild& child)
{
    return wxString::Format("\"test_app\" (process %d)", static_cast<int>(child.Pid()));
}

/// A lease on a file that the program which took it left to another, as a program that starts a
/// helper and ends does: the taker forks the keeper, which shares the open file and never lets
/// go, and ends. Then, where the system lets the test choose a process number (as root), a third
/// program takes the taker's number. All of them end with the object.
class LeaseLeftToAnother
{
public:
    explicit LeaseLeftToAnother(const std::string& path)
    {
        int told[2];
        if (::pipe(told) != 0)
            return;
        m_taker = ::fork();
        if (m_taker == 0)
        {
            const int held = ::open(path.c_str(), O_RDONLY);
            if (held < 0 || ::fcntl(held, F_SETLEASE, F_WRLCK) != 0)
                ::_exit(1);
            if (::fork() == 0)
                Idle("lease keeper", told[1]);
            ::_exit(0);
        }
        ::close(told[1]);
        if (::read(told[0], &m_keeper, sizeof m_keeper) != sizeof m_keeper)
            m_keeper = -1;
        ::close(told[0]);
        ::waitpid(m_taker, nullptr, 0);
        m_impostor = ForkAs(m_taker);
    }
    ~LeaseLeftToAnother()
    {
        for (const pid_t pid : {m_keeper, m_impostor})
            if (pid > 0)
            {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
    }
    LeaseLeftToAnother(const LeaseLeftToAnother&) = delete;
    LeaseLeftToAnother& operator=(const LeaseLeftToAnother&) = delete;

    pid_t Taker() const { return m_taker; }
    pid_t Keeper() const { return m_keeper; }
    /// Whether another program runs under the taker's number.
    bool Impostor() const { return m_impostor > 0; }

private:
    /// Names the process that calls it `name`, tells its number through `tell` (where given),
    /// and waits, letting go of nothing, until it is ended.
    [[noreturn]] static void Idle(const char* name, int tell = -1)
    {
        ::signal(SIGIO, SIG_IGN);
        ::prctl(PR_SET_NAME, name);
        const pid_t self = ::getpid();
        if (tell >= 0 && ::write(tell, &self, sizeof self) != sizeof self)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    /// A process of the number `pid`, named "impostor": -1 where the system does not let it be
    /// chosen.
    static pid_t ForkAs(pid_t pid)
    {
        struct
        {
            uint64_t flags, pidfd, childTid, parentTid, exitSignal, stack, stackSize, tls, setTid,
                setTidSize, cgroup;
        } args{};
        args.exitSignal = SIGCHLD;
        args.setTid = reinterpret_cast<uintptr_t>(&pid);
        args.setTidSize = 1;
        const long made = ::syscall(SYS_clone3, &args, sizeof args);
        if (made == 0)
            Idle("impostor");
        return made > 0 ? static_cast<pid_t>(made) : -1;
    }

    pid_t m_taker = -1;
    pid_t m_keeper = -1;
    pid_t m_impostor = -1;
};

class KeptCopyByHandTest : public test::FileSafetyByHand
{
protected:
    /// The worksheet `old` at `path`, cut by a killed save: answers its kept copy as the window
    /// finds it.
    std::optional<KeptCopy> CutWorksheet(const wxString& path, const std::string& old)
    {
        PutWithSecondName(path, old);
        CutByAKilledSave(path, Worksheet(1, 200));
        return LookAsTheWindowDoes(path);
    }

    /// Opens the file at `path` through the dialog, expecting no question.
    void OpenUnasked(const wxString& path)
    {
        test::MessageBoxHand none;
        OpenThroughTheDialog(path.ToStdString());
        EXPECT_EQ(none.Seen(), std::vector<wxString>());
    }

    /// Opens the worksheet at `path` while another program holds its kept copy `copy`, which the
    /// open passes over unasked, and moves its rectangle: answers that program, which holds the
    /// copy, never answering the system, until it goes.
    std::unique_ptr<test::LeaseHolder> OpenWhileAnotherProgramHolds(const wxString& path,
                                                                    const KeptCopy& copy)
    {
        auto holder = std::make_unique<test::LeaseHolder>(copy.Path().ToStdString(), false);
        EXPECT_EQ(holder->Next(), "leased");
        OpenUnasked(path);
        EXPECT_NE(frame->GetDocument(), nullptr);
        if (frame->GetDocument())
            NudgeRectangle();
        return holder;
    }

    /// Presses Save, answering each message with `key`; answers what was told.
    std::vector<wxString> SaveAnswering(int key)
    {
        test::MessageBoxHand answer(key);
        PressSave();
        return answer.Seen();
    }

    /// A paragraph of about 1.2 MB whose sentences name `version` (five letters): paragraphs of
    /// other versions differ all along.
    static wxString LongParagraph(const std::string& version)
    {
        std::string text;
        for (int sentence = 0; text.size() < 1200 * 1024; ++sentence)
        {
            char said[64];
            std::snprintf(said, sizeof said, "Sentence %06d of the %s paragraph. ", sentence,
                          version.c_str());
            text += said;
        }
        return wxString::FromUTF8(text);
    }
    /// The fixture's worksheet read as the window reads it, its first text box holding `text`
    /// instead, recorded for the undo history.
    std::unique_ptr<Document> WorksheetWithText(const wxString& text) const
    {
        auto document = std::make_unique<Document>();
        DocumentReader reader(frame->GetFactory());
        EXPECT_TRUE(reader.Read(FilePath(Fixture()), *document)) << reader.GetError();
        FirstBox(*document).SetText(text);
        document->Log();
        return document;
    }
    /// What `document` writes now.
    static std::string Written(const Document& document)
    {
        TagWriter out;
        EXPECT_TRUE(document.WriteTo(out));
        return out.GetBytes();
    }
    static Label& FirstBox(const Document& document)
    {
        for (Question* object : document.GetQuestions())
            if (auto* box = dynamic_cast<Label*>(object))
                return *box;
        throw std::runtime_error("no text box");
    }
    /// All of the first text box written over with `text`, as a paste over Select All does, and
    /// recorded as the window records typing before a save: a save then takes the box's bytes
    /// from the snapshot.
    static void WriteOverAll(Document& document, const wxString& text)
    {
        wxRichTextCtrl& control = *FirstBox(document).GetRichTextCtrl();
        control.SelectAll();
        control.WriteText(text);
        if (document.LogTextObjects())
            document.Log();
    }
    /// The document's own save over the file at `path` (which has a second name, so that it is
    /// written in place), killed as a crash ends it once two pieces went over the file.
    static void CutByAKilledSaveOf(Document& document, const wxString& path)
    {
        const std::string told = test::RunInChild(
            [&]
            {
                int over = 0;
                const DiskSteps steps(
                    [&](DiskStep step)
                    {
                        if (step == DiskStep::WriteOver && ++over == 3)
                            std::raise(SIGKILL);
                        return 0;
                    });
                Document::SaveReport report;
                const FilePath file = FilePath::FromText(path);
                document.Save(file, ExpectedFile(FileStamp::Of(file)), report, {}, steps);
                return std::string("not killed");
            },
            std::chrono::minutes(1));
        EXPECT_EQ(told, "") << "the save was not killed where it wrote over the file";
    }

    /// A class folder that anyone may add files to, where only a file's owner may replace it;
    /// answers the path of a worksheet there.
    wxString WorksheetInAClassFolder()
    {
        const wxString classFolder = folder.File("class");
        EXPECT_TRUE(wxFileName::Mkdir(classFolder));
        EXPECT_EQ(::chmod(classFolder.fn_str(), 01777), 0);
        return classFolder + "/sheet.puz";
    }
};

// Window B saved over a worksheet that another program's save had left cut when it was killed:
// the next open still offered that program's copy, and Put Back wrote the older worksheet over
// B's work, which was then nowhere.
TEST_F(KeptCopyByHandTest, AWorksheetCutByAKilledSaveAndSavedHereIsNotOfferedAgain)
{
    const OwnDataFolder data(folder.File("data"));
    const wxString path = folder.File("sheet.puz");
    const std::string old = Worksheet(1);
    const wxString second = PutWithSecondName(path, old);
    OpenThroughTheDialog(path.ToStdString());
    ASSERT_NE(frame->GetDocument(), nullptr);

    // Process A opens it too, saves two pages and is killed at its first write.
    const std::string saveOfA = Worksheet(2);
    CutByAKilledSave(path, saveOfA);
    ASSERT_EQ(data.Records().size(), 1u);
    ASSERT_FALSE(FileBytes(path) == saveOfA || FileBytes(path) == old) << "the file is not cut";

    const int moved = NudgeRectangle();
    {
        test::MessageBoxHand yes('y', wxMOD_ALT);
        PressSave();
        EXPECT_EQ(yes.Seen(), std::vector<wxString>{ChangedQuestion(path)});
        EXPECT_EQ(yes.Answered(), 1u);
    }
    EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz"));
    const std::string work = Shown();
    EXPECT_TRUE(FileBytes(path) == work);
    EXPECT_TRUE(FileBytes(second) == work);
    EXPECT_EQ(data.Kept(), std::set<wxString>()) << "a copy or record stayed";

    Command(cmd::Close);
    {
        test::MessageBoxHand none;
        OpenThroughTheDialog(path.ToStdString());
        EXPECT_EQ(none.Seen(), std::vector<wxString>()) << "asked at the next open";
    }
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Rectangle().GetX(), moved);
    EXPECT_EQ(Doc().GetNumPages(), 1);
    EXPECT_TRUE(FileBytes(path) == work);
}

// A save in place (a worksheet of another owner in a shared class folder) that had written the
// whole new file was killed before its clean-up: the next open said the save was cut short, and
// Put Back threw the finished save away.
TEST_F(KeptCopyByHandTest, AnInPlaceSaveKilledBeforeItsCleanUpLeavesItsWorksheetAndNoOffer)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "saving as the user nobody needs root";
    const test::PassableTemporaryFolder passable;
    const wxString path = WorksheetInAClassFolder();
    Put(path, Worksheet(1));
    ASSERT_EQ(::chmod(path.fn_str(), 0666), 0);
    // The data folder of the user nobody, who saves.
    const OwnDataFolder data(folder.File("data"), RunAs::Nobody);

    const std::string finished = Worksheet(2);
    {
        test::SaveInAnotherProcess save(
            path, test::AsItStands, finished, test::Becoming(RunAs::Nobody),
            test::SaveInAnotherProcess::Hold{DiskStep::RemoveRecord, 1});
        ASSERT_EQ(save.KillAtHold(), "opened half held");
    }
    ASSERT_TRUE(FileBytes(path) == finished);
    ASSERT_EQ(data.Records().size(), 1u) << "not saved in place behind a kept copy";
    struct stat file;
    ASSERT_EQ(::stat(path.fn_str(), &file), 0);
    EXPECT_EQ(file.st_uid, 0u) << "the worksheet changed hands";

    {
        // The window's own data folder holds nothing of nobody's save.
        const OwnDataFolder own(folder.File("own"));
        test::MessageBoxHand none;
        OpenThroughTheDialog(path.ToStdString());
        EXPECT_EQ(none.Seen(), std::vector<wxString>()) << "asked at the next open";
    }
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Doc().GetNumPages(), 2);
    EXPECT_TRUE(FileBytes(path) == finished);
    // Nobody's next open finds the finished save in the file and retires its copy unasked.
    const std::string offered = test::RunInChild(
        [&]
        {
            const std::optional<KeptCopy> copy =
                KeptCopyLook::AtOpen(FilePath::FromText(path),
                                     [&](int fd) { return test::OpenFileBytes(fd) == finished; })
                    .offered;
            return copy ? copy->Path().ToStdString(wxConvUTF8) : std::string("none");
        },
        std::chrono::seconds(30), RunAs::Nobody);
    EXPECT_EQ(offered, "none");
    EXPECT_TRUE(FileBytes(path) == finished);
    EXPECT_EQ(data.Kept(), std::set<wxString>()) << "the finished save's copy stayed";
}

// In a class folder anyone may write in, one user's save in place was killed mid-write; another
// user's window, opened before, saved the worksheet (Yes to "changed outside this window"). The
// first user's next open offered "A save ... was cut short", and Put Back wrote the old
// worksheet over the other's save, which then existed nowhere.
TEST_F(KeptCopyByHandTest, AWorksheetAnotherUserSavedAfterACutIsNotOfferedBack)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "saving as the user nobody needs root";
    const test::PassableTemporaryFolder passable;
    const wxString path = WorksheetInAClassFolder();
    const std::string old = Worksheet(1);
    PutWithSecondName(path, old);
    ASSERT_EQ(::chmod(path.fn_str(), 0666), 0);
    const OwnDataFolder own(folder.File("own"));
    OpenThroughTheDialog(path.ToStdString());
    ASSERT_NE(frame->GetDocument(), nullptr);

    // Nobody's save of two pages, in place, killed at its first write over the worksheet.
    const wxString nobodysData = folder.File("nobody");
    ASSERT_TRUE(wxFileName::Mkdir(nobodysData, 0700));
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::chown(nobodysData.fn_str(), nobody->pw_uid, nobody->pw_gid), 0);
    const std::string data = nobodysData.ToStdString();
    const std::function<bool()> becomeNobody = test::Becoming(RunAs::Nobody);
    const auto asNobody = [data, becomeNobody]
    { return ::setenv("XDG_DATA_HOME", data.c_str(), 1) == 0 && becomeNobody(); };
    CutByAKilledSave(path, Worksheet(2), 2, asNobody);
    ASSERT_FALSE(FileBytes(path) == old) << "the file is not cut";
    // The copy, its record, and the folder where the save collected its new contents.
    ASSERT_EQ(KeptBesideKeys(nobodysData + "/vellomy/kept").size(), 3u) << "no copy and record";

    const int moved = NudgeRectangle();
    {
        test::MessageBoxHand yes('y', wxMOD_ALT);
        PressSave();
        EXPECT_EQ(yes.Seen(), std::vector<wxString>{ChangedQuestion(path)});
    }
    EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz"));
    const std::string work = Shown();
    ASSERT_TRUE(FileBytes(path) == work);

    // Nobody's next open offers nothing: the worksheet is this window's. The whole copy of the
    // worksheet before the cut stays, for nobody to find, however long after.
    const auto nobodyLooks = [&]
    {
        return test::RunInChild(
            [&]
            {
                ::setenv("XDG_DATA_HOME", data.c_str(), 1);
                const std::optional<KeptCopy> copy =
                    KeptCopyLook::AtOpen(FilePath::FromText(path),
                                         [&](int fd) { return test::OpenFileBytes(fd) == work; })
                        .offered;
                return copy ? copy->Path().ToStdString(wxConvUTF8) : std::string("none");
            },
            std::chrono::seconds(30), RunAs::Nobody);
    };
    EXPECT_EQ(nobodyLooks(), "none");
    EXPECT_TRUE(FileBytes(path) == work);
    const wxString nobodysKept = nobodysData + "/vellomy/kept";
    ASSERT_EQ(KeptBesideKeys(nobodysKept).size(), 2u) << "the whole copy went unasked";
    for (const wxString& name : test::NamesIn(nobodysKept))
    {
        const timespec longAgo[2] = {{std::time(nullptr) - 2 * StaleAge.count(), 0},
                                     {std::time(nullptr) - 2 * StaleAge.count(), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (nobodysKept + "/" + name).fn_str(), longAgo,
                              AT_SYMLINK_NOFOLLOW),
                  0);
    }
    EXPECT_EQ(nobodyLooks(), "none");
    EXPECT_TRUE(FileBytes(path) == work);
    EXPECT_EQ(KeptBesideKeys(nobodysKept).size(), 2u) << "an age deleted the whole copy unasked";
    Command(cmd::Close);
    {
        test::MessageBoxHand none;
        OpenThroughTheDialog(path.ToStdString());
        EXPECT_EQ(none.Seen(), std::vector<wxString>());
    }
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Rectangle().GetX(), moved);
    EXPECT_EQ(Doc().GetNumPages(), 1);
}

// After a cut, another program saved another worksheet over the name (`cp other.puz doc.tmp &&
// mv doc.tmp doc.puz`): the next open offered the cut save's copy, and Put Back wrote the old
// worksheet over the other program's; the record then went by its path, and the second name,
// which still held the cut file, got no offer at all.
TEST_F(KeptCopyByHandTest, ANameAnotherProgramReplacedIsNotAskedAboutAndTheNameOfTheCutFileIs)
{
    const OwnDataFolder data(folder.File("data"));
    const wxString path = folder.File("sheet.puz");
    const std::string old = Worksheet(1);
    const wxString second = PutWithSecondName(path, old);
    CutByAKilledSave(path, Worksheet(3));
    const std::string cut = FileBytes(second);
    ASSERT_FALSE(cut == old) << "the file is not cut";
    const wxString made = folder.File("doc.tmp");
    Put(made, Worksheet(2));
    ASSERT_EQ(::rename(made.fn_str(), path.fn_str()), 0);

    {
        test::MessageBoxHand none;
        OpenThroughTheDialog(path.ToStdString());
        EXPECT_EQ(none.Seen(), std::vector<wxString>()) << "asked about the other program's";
    }
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Doc().GetNumPages(), 2);
    const int moved = NudgeRectangle();
    {
        test::MessageBoxHand none;
        PressSave();
        EXPECT_EQ(none.Seen(), std::vector<wxString>());
    }
    const std::string work = Shown();
    EXPECT_TRUE(FileBytes(path) == work);
    EXPECT_EQ(data.Records().size(), 1u) << "the second name's copy went with a save of another";
    EXPECT_TRUE(FileBytes(second) == cut);

    // The second name still holds the cut file: its copy is offered, and put back there.
    Command(cmd::Close);
    std::vector<wxString> told;
    {
        test::MessageBoxHand enter; // Put Back, the question's default
        OpenThroughTheDialog(second.ToStdString());
        told = enter.Seen();
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].StartsWith("A save of \"" + second + "\" was cut short")) << told[0];
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Doc().GetNumPages(), 1);
    EXPECT_TRUE(FileBytes(second) == old);
    EXPECT_TRUE(FileBytes(path) == work);
    EXPECT_EQ(data.Kept(), std::set<wxString>());
    Command(cmd::Close);
    OpenThroughTheDialog(path.ToStdString());
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Rectangle().GetX(), moved);
}

/// The real program started with the worksheet at `path` (in the folder `folder`), killed just
/// before its `write`-th write to the file: answers the signal that ended it once it has
/// offered the kept copy, Put Back was pressed there, and it ended; 0 when it did not end so.
int PutBackInTheProgramKilledAt(const wxString& folder, const wxString& path, int write)
{
    test::XScreen display;
    std::vector<std::string> environment = test::EnvironmentWithLocale({"LANG=C.UTF-8"});
    environment.push_back(std::string("LD_PRELOAD=") + VELLOMY_KILL_AT_WRITE);
    environment.push_back("VELLOMY_KILL_AT_WRITE=" + std::to_string(write) + " " +
                          path.ToStdString());
    test::Program program(folder.ToStdString(), {path.ToStdString()}, environment);
    test::XScreen::Id offer = 0;
    EXPECT_TRUE(test::WaitFor(
        [&] { return program.Ended() || (offer = display.Find("Kept Copy")) != 0; }, 30000));
    EXPECT_NE(offer, 0u) << "the program offered no copy";
    if (!offer || !test::WaitFor([&] { return display.ActiveWindow() == offer; }, 10000, 20))
        return 0;
    wxUIActionSimulator().Char(WXK_RETURN); // Put Back, the question's default
    EXPECT_TRUE(test::WaitFor([&] { return program.Ended(); }, 30000, 20));
    return program.Ended() ? program.Signal() : 0;
}

// Put Back wrote through the ordinary save, which first kept a copy of the file as it was, the
// cut one: killed at its first write to the file, it left that copy to be offered next, as a
// whole one, and Put Back of it made the whole file the cut one.
TEST_F(KeptCopyByHandTest,
       APutBackKilledInTheProgramLeavesTheOfferThatStoodAndEitherAnswerKeepsItWhole)
{
    const struct
    {
        const char* what;
        int write; // the write to the file at which the program is killed
        bool putBack;
    } cases[] = {
        {"killed at its first write, then put back", 1, true},
        {"killed after its first write, then kept aside", 2, false},
    };
    const std::string old = Worksheet(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewFrame();
        const wxString round = folder.File(wxString::Format("%d", c.write));
        const OwnDataFolder data(round + "/data");
        const wxString path = round + "/sheet.puz";
        PutWithSecondName(path, old);
        CutByAKilledSave(path, std::string(old.size(), 'n'));
        const std::optional<KeptCopy> stood = LookAsTheWindowDoes(path);
        ASSERT_TRUE(stood.has_value());
        const std::set<wxString> kept = data.Kept();
        ASSERT_EQ(data.Records().size(), 1u);
        const wxString record = *data.Records().begin();
        const std::string recordBytes = data.Bytes(record);
        const std::string cut = FileBytes(path);

        EXPECT_EQ(PutBackInTheProgramKilledAt(round, path, c.write), SIGKILL);
        EXPECT_EQ(FileBytes(path) == cut, c.write == 1) << "the first write went over the file";
        EXPECT_FALSE(FileBytes(path) == old);
        EXPECT_EQ(data.Kept(), kept) << "Put Back kept a copy of its own";
        EXPECT_TRUE(data.Bytes(record) == recordBytes);

        // The window offers the copy that stood, and either answer leaves a whole worksheet.
        const std::string leftByPutBack = FileBytes(path);
        test::ModalAnswerer answers;
        answers.Then(
            [&](wxDialog* dialog)
            {
                EXPECT_EQ(dialog->GetTitle(), "Kept Copy");
                auto* question = dynamic_cast<wxMessageDialog*>(dialog);
                EXPECT_TRUE(question && question->GetYesLabel() == "Put Back" &&
                            question->GetNoLabel() == "Keep Aside");
                return c.putBack ? wxID_YES : wxID_NO;
            });
        const wxString question = OfferFor(path, *stood, path);
        test::FileAnswers files;
        files.ThenChoose(path);
        Command(cmd::Open);
        EXPECT_EQ(answers.Seen(), std::vector<wxString>{question});
        ASSERT_NE(frame->GetDocument(), nullptr);
        if (c.putBack)
        {
            EXPECT_TRUE(FileBytes(path) == old);
            EXPECT_EQ(data.Kept(), std::set<wxString>());
        }
        else
        {
            EXPECT_TRUE(FileBytes(path) == leftByPutBack);
            const wxString aside = record.BeforeLast('.') + KeptEntry::AsideSuffix;
            EXPECT_EQ(data.Kept(), (std::set<wxString>{record.BeforeLast('.'), aside}));
            EXPECT_TRUE(FileBytes(stood->Path()) == old) << "the copy kept aside is not whole";
        }

        // Opened again, it is not asked about.
        Command(cmd::Close);
        files.ThenChoose(path);
        Command(cmd::Open);
        EXPECT_EQ(answers.Seen().size(), 1u);
        ASSERT_NE(frame->GetDocument(), nullptr);
        EXPECT_EQ(Doc().GetNumPages(), 1);
    }
}

// A cut worksheet opened through its other name (a hard link) got no offer, only "Invalid file
// format"; Put Back with a read-only data folder failed, as it wanted to keep another copy, and
// told to use Save As while no document was open; a copy deleted by hand left its record for
// good.
TEST_F(KeptCopyByHandTest, TheWholeCopyIsOfferedThroughEveryNameAndPutBackWithAReadOnlyDataFolder)
{
    const struct
    {
        const char* what;
        bool throughSecondName;
        bool readOnlyData;
        bool copyDeleted;
    } cases[] = {
        {"opened through its other name", true, false, false},
        {"a data folder that became read-only", false, true, false},
        {"its copy deleted by hand", false, false, true},
    };
    const std::string old = Worksheet(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.readOnlyData && !test::TmpfsMount::CanMount())
            continue; // a read-only data folder is mounted, which needs root
        NewFrame();
        const wxString round = folder.File(c.what);
        const OwnDataFolder data(round + "/data");
        std::optional<test::TmpfsMount> dataDisk;
        if (c.readOnlyData)
        {
            dataDisk.emplace((round + "/data/vellomy").ToStdString(), 32 * 1024 * 1024, 0700);
            ASSERT_TRUE(dataDisk->IsMounted()) << dataDisk->Error();
        }
        const wxString path = round + "/sheet.puz";
        const wxString second = PutWithSecondName(path, old);
        const wxString opened = c.throughSecondName ? second : path;
        CutByAKilledSave(path, std::string(old.size(), 'n'));
        const std::optional<KeptCopy> stood = LookAsTheWindowDoes(path);
        ASSERT_TRUE(stood.has_value());
        const wxString question = OfferFor(opened, *stood, path);
        if (c.readOnlyData)
        {
            ASSERT_TRUE(dataDisk->MakeReadOnly());
        }
        if (c.copyDeleted)
        {
            ASSERT_TRUE(wxRemoveFile(stood->Path()));
        }

        std::vector<wxString> told;
        {
            test::MessageBoxHand enter; // Put Back, the question's default
            OpenThroughTheDialog(opened.ToStdString());
            told = enter.Seen();
        }
        for (const wxString& message : told)
            EXPECT_FALSE(message.Contains("Save As")) << message;
        if (c.copyDeleted)
        {
            EXPECT_EQ(told, std::vector<wxString>{"Invalid file format"});
            EXPECT_EQ(frame->GetDocument(), nullptr);
            EXPECT_EQ(data.Records(), std::set<wxString>()) << "the record of no copy stayed";
            continue;
        }
        EXPECT_EQ(told, std::vector<wxString>{question});
        ASSERT_NE(frame->GetDocument(), nullptr);
        EXPECT_EQ(frame->GetTitle(), TitleFor(opened.AfterLast('/').ToStdString()));
        EXPECT_TRUE(FileBytes(path) == old);
        EXPECT_TRUE(FileBytes(second) == old);
        // A record that the read-only folder keeps is never offered for the whole file.
        EXPECT_EQ(data.Records().size(), c.readOnlyData ? 1u : 0u);

        Command(cmd::Close);
        {
            test::MessageBoxHand none;
            OpenThroughTheDialog(opened.ToStdString());
            EXPECT_EQ(none.Seen(), std::vector<wxString>()) << "asked again";
        }
        ASSERT_NE(frame->GetDocument(), nullptr);
        EXPECT_EQ(Doc().GetNumPages(), 1);
    }
}

// Keep Aside with a kept folder that had become read-only said nothing, and the question came
// back at every open. It says so; the question comes back, and Put Back still works.
TEST_F(KeptCopyByHandTest, AKeepAsideThatCannotBeRecordedSaysSo)
{
    const OwnDataFolder data(folder.File("data"));
    const test::TmpfsMount dataDisk((folder.File("data") + "/vellomy").ToStdString(),
                                    32 * 1024 * 1024, 0700);
    VELLOMY_NEEDS_MOUNT(dataDisk);
    const wxString path = folder.File("sheet.puz");
    const std::string old = Worksheet(1);
    PutWithSecondName(path, old);
    CutByAKilledSave(path, std::string(old.size(), 'n'));
    const std::string cut = FileBytes(path);
    const std::optional<KeptCopy> stood = LookAsTheWindowDoes(path);
    ASSERT_TRUE(stood.has_value());
    const wxString question = OfferFor(path, *stood, path);
    ASSERT_TRUE(dataDisk.MakeReadOnly());

    std::vector<wxString> told;
    {
        test::MessageBoxHand escape(WXK_ESCAPE); // Keep Aside, then the messages closed
        OpenThroughTheDialog(path.ToStdString());
        told = escape.Seen();
    }
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[0], question);
    EXPECT_EQ(told[1], "The copy of \"" + path +
                           "\" could not be kept aside: the disk is "
                           "read-only. It stays as \"" +
                           stood->Path() +
                           "\", and the question comes again when the file is next opened.");
    EXPECT_TRUE(FileBytes(path) == cut);
    EXPECT_EQ(data.Records().size(), 1u);

    {
        test::MessageBoxHand enter; // Put Back
        OpenThroughTheDialog(path.ToStdString());
        EXPECT_EQ(enter.Seen(), std::vector<wxString>{question});
    }
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_TRUE(FileBytes(path) == old);
    EXPECT_EQ(Doc().GetNumPages(), 1);
}

/// The question about the copy `copy` of the file at `path`, which no longer opens.
wxString NoLongerOpensQuestion(const wxString& path, const KeptCopy& copy)
{
    return QuestionAbout("The file \"" + path +
                             "\" no longer opens: a save of it was cut short, and part of the "
                             "file was lost or changed since (a crash of the system can do this).",
                         copy, path);
}

// After a save of a worksheet of two names was cut short, a power cut left a block of zeros in
// it: the next open deleted the whole copy without a question and said only "Invalid file
// format", and the worksheet then existed nowhere. The window offers the copy, saying that the
// file no longer opens, and after Keep Aside every open says where the whole copy is. Where
// another program wrote a worksheet that opens, nothing is asked and the copy stays.
TEST_F(KeptCopyByHandTest, AWorksheetThatNoLongerOpensIsOfferedItsCopyAndTheMessageNamesIt)
{
    const OwnDataFolder data(folder.File("data"));
    const wxString path = folder.File("sheet.puz");
    const std::string old = Worksheet(1);
    PutWithSecondName(path, old);
    CutByAKilledSave(path, Worksheet(2), 3);
    {
        // The first page reads as zeros.
        wxFFile file(path, "r+b");
        ASSERT_TRUE(file.Write(std::string(4096, '\0')));
    }
    const std::string torn = FileBytes(path);
    const std::optional<KeptCopy> stood = LookAsTheWindowDoes(path);
    ASSERT_TRUE(stood.has_value()) << "the whole copy went";
    const wxString invalid = "Invalid file format\n\nA whole copy of this file as it was before "
                             "a save of it was cut short is kept as \"" +
                             stood->Path() + "\".";
    std::vector<wxString> told;
    {
        test::MessageBoxHand escape(WXK_ESCAPE); // Keep Aside, then the message closed
        OpenThroughTheDialog(path.ToStdString());
        told = escape.Seen();
    }
    EXPECT_EQ(told, (std::vector<wxString>{NoLongerOpensQuestion(path, *stood), invalid}));
    EXPECT_EQ(frame->GetDocument(), nullptr);
    EXPECT_TRUE(FileBytes(path) == torn);
    EXPECT_TRUE(FileBytes(stood->Path()) == old);
    {
        test::MessageBoxHand enter;
        OpenThroughTheDialog(path.ToStdString());
        EXPECT_EQ(enter.Seen(), std::vector<wxString>{invalid}) << "asked again, or no copy named";
    }

    // Another program writes another worksheet into the file: it opens unasked, and the copy
    // kept aside stays where it is.
    Put(path, Worksheet(3));
    {
        test::MessageBoxHand none;
        OpenThroughTheDialog(path.ToStdString());
        EXPECT_EQ(none.Seen(), std::vector<wxString>());
    }
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Doc().GetNumPages(), 3);
    EXPECT_TRUE(FileBytes(stood->Path()) == old);
}

// A look held each copy's lock alone while it judged it: of two windows that opened one cut
// worksheet at the same moment, one was not asked. This window asks while another looks.
TEST_F(KeptCopyByHandTest, AWindowAsksAboutTheCopyWhileAnotherWindowLooksAtIt)
{
    const OwnDataFolder data(folder.File("data"));
    const wxString path = folder.File("sheet.puz");
    const std::string old = Worksheet(1);
    PutWithSecondName(path, old);
    CutByAKilledSave(path, std::string(old.size(), 'n'));
    const std::optional<KeptCopy> stood = LookAsTheWindowDoes(path);
    ASSERT_TRUE(stood.has_value());
    const wxString question = OfferFor(path, *stood, path);
    // The other window's look, which holds the copy as every look does, until this window asks.
    wxFile look(stood->Path());
    ASSERT_TRUE(look.IsOpened());
    ASSERT_EQ(::flock(look.fd(), LOCK_SH), 0);
    test::ModalAnswerer answers;
    answers.Then(
        [&](wxDialog*)
        {
            look.Close();
            return static_cast<int>(wxID_YES); // Put Back
        });
    test::FileAnswers files;
    files.ThenChoose(path);
    Command(cmd::Open);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{question});
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_TRUE(FileBytes(path) == old);
    EXPECT_EQ(data.Kept(), std::set<wxString>());
}

/// The question about the copy `copy` of the file at `path`, which a crash damaged after a cut
/// and which still opens.
wxString DamagedQuestion(const wxString& path, const KeptCopy& copy)
{
    return QuestionAbout("A save of \"" + path +
                             "\" was cut short, and then a crash of the system damaged part of "
                             "the file: it still opens, but parts of it may be wrong.",
                         copy, path);
}

/// Writes `bytes` at `at` of the file at `path` in place, as a crash of the system leaves it.
void WriteInPlace(const wxString& path, long long at, const std::string& bytes)
{
    wxFFile file(path, "r+b");
    ASSERT_TRUE(file.Seek(at));
    ASSERT_TRUE(file.Write(bytes.data(), bytes.size()));
}

// A save of a worksheet with a picture (its pixels stored raw), or with a long text, was cut,
// and then a power cut left a page of zeros, or a page of which only the first sector was new:
// the file still read as a worksheet, so it opened with no question, the picture in the wrong
// shades or a paragraph of the cut save's, and the next save or an open an hour later deleted
// the only whole copy. The crash's damage is the save's own: it is offered, whether the file
// still reads or not, and Put Back gives the old worksheet byte for byte, also where the cut
// save was the document's own and its text box wrote the bytes of its undo snapshot. A whole
// worksheet of another program, written into the file or renamed over it, is still never offered.
TEST_F(KeptCopyByHandTest, AWorksheetACrashToreAfterACutIsOfferedAndAnotherProgramsIsNot)
{
    // A long paragraph written over since its last save: the document's own save writes the
    // bytes of the box's undo snapshot.
    const std::unique_ptr<Document> paragraph = WorksheetWithText(LongParagraph("older"));
    const std::string olderParagraph = Written(*paragraph);
    WriteOverAll(*paragraph, LongParagraph("newer"));
    std::string newerParagraph;
    {
        // The fixture's other boxes, as read, are written anew.
        const size_t boxes = paragraph->GetQuestionByType(QuestionType::Label).size();
        const test::XmlCounter counter;
        newerParagraph = Written(*paragraph);
        EXPECT_EQ(counter.Writes(), static_cast<int>(boxes) - 1) << "the box wrote its text anew";
    }
    const std::string otherParagraph = Written(*WorksheetWithText(LongParagraph("other")));
    const struct
    {
        const char* what;
        std::string old;
        std::string meant;
        std::string other;
        bool zerosRead; // raw pixels take a page of zeros; the text's XML does not
        // How the save of `meant` is cut; another program's save where none is given.
        std::function<void(const wxString& path)> cut = {};
    } worksheets[] = {
        {"a picture", Worksheet(1, 40), Worksheet(1, 200), Worksheet(1, 120), true},
        {"a long text", LongTextWorksheet("older"), LongTextWorksheet("newer"),
         LongTextWorksheet("other"), false},
        {"a long paragraph saved from its undo snapshot", olderParagraph, newerParagraph,
         otherParagraph, false,
         [&](const wxString& path) { CutByAKilledSaveOf(*paragraph, path); }},
    };
    // Past what the killed save wrote (two pieces of 256 KiB), inside the picture or the text.
    constexpr long long Page = 768 * 1024;
    constexpr long long Block = ContentSum::BlockSize;
    const auto rename = [&](const wxString& path, const std::string& bytes)
    {
        const wxString made = path + ".tmp";
        Put(made, bytes);
        ASSERT_EQ(::rename(made.fn_str(), path.fn_str()), 0);
    };
    const struct
    {
        const char* what;
        std::function<void(const wxString& path, const std::string& meant,
                           const std::string& other)>
            after;
        bool offered;
        bool zeros = false;
    } shapes[] = {
        {"a page of zeros",
         [&](const wxString& path, const std::string&, const std::string&)
         { WriteInPlace(path, Page, std::string(Block, '\0')); },
         true, true},
        {"a page of which only the first sector is new",
         [&](const wxString& path, const std::string& meant, const std::string&)
         { WriteInPlace(path, Page, meant.substr(Page, 512)); },
         true},
        {"another program's worksheet written into the file",
         [&](const wxString& path, const std::string&, const std::string& other)
         { Put(path, other); },
         false},
        {"another program's worksheet renamed over it",
         [&](const wxString& path, const std::string&, const std::string& other)
         { rename(path, other); },
         false},
    };
    const KeptCopy::ReadsAsWorksheet reads = DocumentLoader::WorksheetCheck(frame->GetFactory());
    for (const auto& worksheet : worksheets)
    {
        ASSERT_EQ(worksheet.old.size(), worksheet.meant.size());
        ASSERT_GT(static_cast<long long>(worksheet.old.size()), Page + Block);
        for (const auto& shape : shapes)
        {
            SCOPED_TRACE(std::string(worksheet.what) + ", " + shape.what);
            const wxString round = folder.File(wxString(worksheet.what) + ", " + shape.what);
            const OwnDataFolder data(round + "/data");
            const wxString path = round + "/sheet.puz";
            PutWithSecondName(path, worksheet.old);
            if (worksheet.cut)
                worksheet.cut(path);
            else
                CutByAKilledSave(path, worksheet.meant);
            shape.after(path, worksheet.meant, worksheet.other);
            const std::string left = FileBytes(path);
            ASSERT_FALSE(left == worksheet.old || left == worksheet.meant);
            bool stillReads = false;
            {
                wxFile file(path);
                stillReads = file.IsOpened() && reads(file.fd());
            }
            if (!shape.offered)
            {
                EXPECT_TRUE(stillReads);
                EXPECT_FALSE(LookAsTheWindowDoes(path).has_value()) << "another's was offered";
                EXPECT_TRUE(FileBytes(path) == left);
                continue;
            }
            EXPECT_EQ(stillReads, !shape.zeros || worksheet.zerosRead);
            std::optional<KeptCopy> copy = LookAsTheWindowDoes(path);
            ASSERT_TRUE(copy.has_value()) << "the crash's damage was not offered";
            EXPECT_EQ(copy->OfferedAs(),
                      stillReads ? KeptCopy::Offer::Damaged : KeptCopy::Offer::NoLongerOpens);
            wxString why;
            EXPECT_TRUE(copy->PutBack(why)) << why;
            EXPECT_TRUE(FileBytes(path) == worksheet.old) << "not the old worksheet";
            EXPECT_EQ(data.Kept(), std::set<wxString>());
        }
    }
}

// The same in the window: a worksheet with a picture, cut and then torn by a crash, opened with
// no question and marked saved, the picture partly in the cut save's shade. So did one whose save
// was killed at its first write and whose finished save's bytes then reached the file but for one
// page of the picture, whose sectors a power cut left new and old by turns, as a disk may write a
// request's sectors in any order; and the next save deleted the only whole copy. So did one
// whose save grew it, where the page that held the old file's end stayed as the disk kept it. A
// page whose every sector is new, old or zeros, or a version's end followed by zeros, in any
// order, is a crash's tear: the window asks, and Put Back gives the old worksheet byte for byte.
TEST_F(KeptCopyByHandTest, AWorksheetACrashToreThatStillOpensIsAskedAboutAndPutBackWhole)
{
    const std::string old = Worksheet(1, 40);
    const std::string meant = Worksheet(1, 200);
    ASSERT_EQ(old.size(), meant.size());
    // A save that grows the worksheet: its larger picture holds pixels where the old file ended.
    const std::string grown = Worksheet(1, 200, 1800);
    constexpr size_t Sector = ContentSum::SectorSize;
    constexpr size_t Block = ContentSum::BlockSize;
    ASSERT_NE(old.size() % Sector, 0u) << "the old file ends at the end of a sector";
    const struct
    {
        const char* what;
        const std::string& meant;
        int pieces; // what the killed save wrote over the file
        std::function<void(const wxString& path)> crash;
    } tears[] = {
        {"cut, then a page of zeros", meant, 2,
         [](const wxString& path) { WriteInPlace(path, 4 << 20, std::string(Block, '\0')); }},
        {"killed at its first write, then the finished save but for a page of new and old sectors "
         "by turns",
         meant, 0,
         [&](const wxString& path)
         {
             constexpr size_t Page = 768 * 1024; // inside the picture
             std::string torn = meant;
             for (size_t sector = 1; sector < ContentSum::SectorsPerBlock; sector += 2)
                 torn.replace(Page + sector * Sector, Sector, old, Page + sector * Sector, Sector);
             WriteInPlace(path, 0, torn);
         }},
        // The page that held the old file's end was taken for someone else's writing: the file,
        // which still reads, opened unasked.
        {"a save that grew it killed at its first write, then the finished save but for the page "
         "that held the old end, as the disk kept it: the old bytes, then zeros",
         grown, 0,
         [&](const wxString& path)
         {
             const size_t page = old.size() / Block * Block;
             std::string torn = grown;
             torn.replace(page, Block,
                          old.substr(page) + std::string(page + Block - old.size(), '\0'));
             WriteInPlace(path, 0, torn);
         }},
    };
    for (const auto& tear : tears)
    {
        SCOPED_TRACE(tear.what);
        const std::string& meant = tear.meant;
        NewFrame();
        const wxString round = folder.File(tear.what);
        const OwnDataFolder data(round + "/data");
        const wxString path = round + "/sheet.puz";
        PutWithSecondName(path, old);
        CutByAKilledSave(path, meant, tear.pieces);
        tear.crash(path);
        {
            wxFile file(path);
            EXPECT_TRUE(file.IsOpened() &&
                        DocumentLoader::WorksheetCheck(frame->GetFactory())(file.fd()))
                << "the torn file no longer reads";
        }
        // The look the window takes, for the words of its question.
        const std::optional<KeptCopy> stood = LookAsTheWindowDoes(path);
        const wxString question = stood ? DamagedQuestion(path, *stood) : "(no copy offered)";
        std::vector<wxString> told;
        {
            test::MessageBoxHand enter; // Put Back, the question's default
            OpenThroughTheDialog(path.ToStdString());
            told = enter.Seen();
        }
        EXPECT_EQ(told, std::vector<wxString>{question});
        ASSERT_NE(frame->GetDocument(), nullptr);
        EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz"));
        EXPECT_TRUE(FileBytes(path) == old) << "not the old worksheet byte for byte";
        EXPECT_EQ(data.Kept(), std::set<wxString>());
    }
}

// Another program held the kept copy of a cut worksheet, or its record, under a lease as the
// window opened it (a file server does while another machine reads it): the open passed it over,
// the cut worksheet opened unasked, and the next save, the lease given up by then, deleted the
// only whole copy. The window asks before that save, and Keep Aside keeps the copy.
TEST_F(KeptCopyByHandTest, ACopyTheOpenCouldNotReadIsAskedAboutBeforeTheSave)
{
    const std::string old = Worksheet(1, 40);
    for (const bool record : {true, false})
    {
        SCOPED_TRACE(record ? "the record under a lease" : "the copy under a lease");
        NewFrame();
        const wxString round = folder.File(record ? "record" : "copy");
        const OwnDataFolder data(round + "/data");
        const wxString path = round + "/sheet.puz";
        const std::optional<KeptCopy> stood = CutWorksheet(path, old);
        ASSERT_TRUE(stood.has_value());
        ASSERT_EQ(data.Records().size(), 1u);
        const wxString question = OfferFor(path, *stood, path);
        const wxString leased =
            record ? data.Path() + "/vellomy/kept/" + *data.Records().begin() : stood->Path();
        test::LeaseHolder holder(leased.ToStdString());
        ASSERT_EQ(holder.Next(), "leased");
        OpenUnasked(path);
        ASSERT_NE(frame->GetDocument(), nullptr);
        ASSERT_EQ(holder.Next(), "given up");

        NudgeRectangle();
        EXPECT_EQ(SaveAnswering(WXK_ESCAPE), std::vector<wxString>{question}); // Keep Aside
        EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz"));
        EXPECT_TRUE(FileBytes(stood->Path()) == old) << "the whole copy went";
        EXPECT_EQ(data.Records(), std::set<wxString>());
    }
}

// The program that held the kept copy as the window opened the cut worksheet was slow to give it
// up, and held it still at the save: the save replaced the cut file unasked, and once the file held
// that save, the next save took the copy for one of someone else's worksheet and deleted it. No
// save goes there while the copy is held; the window says so, and once it is let go, the save
// asks about it.
TEST_F(KeptCopyByHandTest, NoSaveReplacesAWorksheetWhoseKeptCopyIsHeldStill)
{
    const OwnDataFolder data(folder.File("data"));
    const wxString path = folder.File("sheet.puz");
    const std::string old = Worksheet(1, 40);
    const std::optional<KeptCopy> stood = CutWorksheet(path, old);
    ASSERT_TRUE(stood.has_value());
    const wxString question = OfferFor(path, *stood, path);
    const std::string cutFile = FileBytes(path);
    {
        const auto holder = OpenWhileAnotherProgramHolds(path, *stood);
        EXPECT_EQ(SaveAnswering(WXK_RETURN), std::vector<wxString>{KeptCopyStillHeld(
                                                 path, stood->Path(), ProgramOf(*holder))});
        EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz", false));
        EXPECT_TRUE(FileBytes(path) == cutFile) << "the save went on";
    }
    EXPECT_EQ(SaveAnswering(WXK_ESCAPE), std::vector<wxString>{question}); // Keep Aside
    EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz"));
    EXPECT_TRUE(FileBytes(stood->Path()) == old) << "the whole copy went";
}

// Another window saved the worksheet while this window asked about its kept copy: Keep Aside then
// said "No such file or directory", that the copy stays, and that the question comes again, none
// of which was so. It says what happened, and the other window's worksheet opens.
TEST_F(KeptCopyByHandTest, KeepAsideAfterAnotherWindowsSaveSaysWhatHappened)
{
    const OwnDataFolder data(folder.File("data"));
    const wxString path = folder.File("sheet.puz");
    const std::string old = Worksheet(1);
    PutWithSecondName(path, old);
    CutByAKilledSave(path, std::string(old.size(), 'n'));
    const std::string saved = Worksheet(2);
    test::ModalAnswerer answers;
    answers.Then(
        [&](wxDialog* dialog)
        {
            EXPECT_EQ(dialog->GetTitle(), "Kept Copy");
            // Another window's save lands while the question stands.
            test::SaveInAnotherProcess save(path, test::AsItStands, saved);
            EXPECT_EQ(save.Next(), "opened");
            EXPECT_EQ(save.Next(), "half");
            save.Go();
            EXPECT_EQ(save.Next(), "saved");
            return static_cast<int>(wxID_NO); // Keep Aside
        });
    answers.ThenReturn(wxID_OK);
    test::FileAnswers files;
    files.ThenChoose(path);
    Command(cmd::Open);
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(answers.Seen()[1], "The copy of \"" + path +
                                     "\" could not be kept aside: the file was saved by another "
                                     "window or program after the question was asked, and the "
                                     "copy is no longer kept.");
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Doc().GetNumPages(), 2);
    EXPECT_TRUE(FileBytes(path) == saved);
    EXPECT_EQ(data.Kept(), std::set<wxString>());
}

// The program that had taken the lease on the kept copy started a helper that shares the copy,
// and ended: the window told the user to close a program that the system did not name, and once
// another program had taken its number, to close that one, which had nothing to do with it. It
// names the program that holds the copy now.
TEST_F(KeptCopyByHandTest, TheProgramToCloseIsTheOneThatHoldsTheCopyNow)
{
    const OwnDataFolder data(folder.File("data"));
    const wxString path = folder.File("sheet.puz");
    const std::optional<KeptCopy> stood = CutWorksheet(path, Worksheet(1, 40));
    ASSERT_TRUE(stood.has_value());
    const std::string cutFile = FileBytes(path);
    const LeaseLeftToAnother lease(stood->Path().ToStdString());
    ASSERT_GT(lease.Keeper(), 0);
    if (!lease.Impostor())
        std::printf("No program took the number of the one that ended (needs root).\n");
    OpenUnasked(path);
    ASSERT_NE(frame->GetDocument(), nullptr);
    NudgeRectangle();
    const wxString keeper =
        wxString::Format("\"lease keeper\" (process %d)", static_cast<int>(lease.Keeper()));
    EXPECT_EQ(SaveAnswering(WXK_RETURN),
              std::vector<wxString>{KeptCopyStillHeld(path, stood->Path(), keeper)});
    EXPECT_TRUE(FileBytes(path) == cutFile) << "the save went on";
}

// A save killed before its first write left the worksheet whole, and its copy kept; another program
// then held the copy under a lease: the window refused every Save for 45 s, saying that the copy
// may be the only whole one of the worksheet, which the file itself was. The record tells that
// the file needs no copy: it goes, whoever holds the copy, and the save saves.
TEST_F(KeptCopyByHandTest, ACopyOfAWorksheetThatIsWholeStopsNoSaveWhoeverHoldsIt)
{
    const OwnDataFolder data(folder.File("data"));
    const wxString path = folder.File("sheet.puz");
    const std::string old = Worksheet(1, 40);
    PutWithSecondName(path, old);
    CutByAKilledSave(path, Worksheet(1, 200), 0);
    ASSERT_TRUE(FileBytes(path) == old) << "the killed save wrote over the worksheet";
    ASSERT_EQ(data.Records().size(), 1u);
    const wxString entry = data.Records().begin()->BeforeLast('.');
    test::LeaseHolder holder((data.Path() + "/vellomy/kept/" + entry + "/sheet.puz").utf8_string(),
                             false);
    ASSERT_EQ(holder.Next(), "leased");
    OpenUnasked(path);
    ASSERT_NE(frame->GetDocument(), nullptr);
    NudgeRectangle();
    EXPECT_EQ(SaveAnswering(WXK_RETURN), std::vector<wxString>()) << "the save was refused";
    EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz"));
    EXPECT_TRUE(FileBytes(path) == Shown());
    EXPECT_EQ(data.Records(), std::set<wxString>());
}

// Another program held the kept copy of one worksheet under a lease as the window opened another:
// the open passed it over, whosever it was, and the window then refused to save the other
// worksheet, which had nothing to do with it, for as long as the lease stood. It saves.
TEST_F(KeptCopyByHandTest, ALeaseOnAnotherWorksheetsKeptCopyStopsNoSave)
{
    const OwnDataFolder data(folder.File("data"));
    ASSERT_TRUE(CutWorksheet(folder.File("sheet.puz"), Worksheet(1, 40)).has_value());
    ASSERT_EQ(data.Records().size(), 1u);
    const wxString record = data.Path() + "/vellomy/kept/" + *data.Records().begin();
    const wxString path = folder.File("another.puz");
    Put(path, FileBytes(Fixture()));
    test::LeaseHolder holder(record.ToStdString(), false);
    ASSERT_EQ(holder.Next(), "leased");
    OpenUnasked(path);
    ASSERT_NE(frame->GetDocument(), nullptr);
    NudgeRectangle();
    EXPECT_EQ(SaveAnswering(WXK_RETURN), std::vector<wxString>()) << "the save was refused";
    EXPECT_EQ(frame->GetTitle(), TitleFor("another.puz"));
    EXPECT_TRUE(FileBytes(path) == Shown());
}

// The window refused a Save while another program held the kept copy of the cut worksheet it had
// opened, but compared the path: a Save As to another name of the same file, a hard link or a
// symbolic link, replaced the cut worksheet unasked. The file is told by its identity, whatever
// its name; the refusal, and the question once the copy is let go, named the symbolic link, not
// the file whose copy it is.
TEST_F(KeptCopyByHandTest, AHeldKeptCopyStopsASaveAsToAnyNameOfItsWorksheet)
{
    const OwnDataFolder data(folder.File("data"));
    const wxString path = folder.File("sheet.puz");
    const std::optional<KeptCopy> stood = CutWorksheet(path, Worksheet(1, 40));
    ASSERT_TRUE(stood.has_value());
    const wxString link = folder.File("link.puz");
    ASSERT_EQ(::symlink(path.fn_str(), link.fn_str()), 0);
    const std::string cutFile = FileBytes(path);
    auto holder = OpenWhileAnotherProgramHolds(path, *stood);
    const wxString second = folder.File("second name.puz");
    const struct
    {
        wxString chosen;
        wxString told; // the name the window gives the file
    } names[] = {{second, second}, {link, path}};
    for (const auto& name : names)
    {
        SCOPED_TRACE(name.chosen.utf8_string());
        test::MessageBoxHand enter(WXK_RETURN);
        SaveAs(name.chosen);
        EXPECT_EQ(enter.Seen(), std::vector<wxString>{KeptCopyStillHeld(name.told, stood->Path(),
                                                                        ProgramOf(*holder))});
        EXPECT_TRUE(FileBytes(path) == cutFile) << "the Save As went on";
    }
    EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz", false));

    // Once the copy is let go, the Save As to the link asks about it first.
    holder.reset();
    const wxString question = OfferFor(path, *stood, path);
    test::MessageBoxHand escape(WXK_ESCAPE); // Keep Aside
    SaveAs(link);
    ASSERT_FALSE(escape.Seen().empty());
    EXPECT_EQ(escape.Seen().front(), question);
    EXPECT_TRUE(wxFileExists(stood->Path())) << "the copy kept aside went";
}

// Once a save had been refused for a kept copy held still, and the worksheet was then moved away,
// every Save said the same, and the question that a worksheet moved or deleted asks never came.
// A file gone from its path is asked about as any is.
TEST_F(KeptCopyByHandTest, AWorksheetMovedAwayIsAskedAboutAsAnyMovedWorksheetIs)
{
    const OwnDataFolder data(folder.File("data"));
    const wxString path = folder.File("sheet.puz");
    const std::optional<KeptCopy> stood = CutWorksheet(path, Worksheet(1, 40));
    ASSERT_TRUE(stood.has_value());
    const auto holder = OpenWhileAnotherProgramHolds(path, *stood);
    EXPECT_EQ(SaveAnswering(WXK_RETURN),
              std::vector<wxString>{KeptCopyStillHeld(path, stood->Path(), ProgramOf(*holder))});
    ASSERT_EQ(::rename(path.fn_str(), folder.File("moved.puz").fn_str()), 0);
    EXPECT_EQ(SaveAnswering(WXK_ESCAPE),
              std::vector<wxString>{"The file \"" + path +
                                    "\" was moved or deleted outside this window after it was "
                                    "opened or saved here. Save it there again?"});
    EXPECT_FALSE(wxFileExists(path)) << "No saved it there";
}

/// What a piece of work of the window's own thread read and took of the processor, the work of
/// its other threads apart.
struct ThreadWork
{
    long long bytes = 0;
    long long micros = 0;
};

ThreadWork ThreadWorkSoFar()
{
    ThreadWork work;
    std::ifstream io("/proc/thread-self/io");
    for (std::string name; io >> name;)
    {
        long long value = 0;
        io >> value;
        if (name == "rchar:")
            work.bytes = value;
    }
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    work.micros = static_cast<long long>(used.tv_sec) * 1000000 + used.tv_nsec / 1000;
    return work;
}

template <class Work> ThreadWork WorkOf(Work&& work)
{
    const ThreadWork before = ThreadWorkSoFar();
    work();
    const ThreadWork after = ThreadWorkSoFar();
    return {after.bytes - before.bytes, after.micros - before.micros};
}

/// Reads the file at `path` whole, as a look that sums it does.
void ReadWhole(const wxString& path)
{
    wxFile file(path);
    ASSERT_TRUE(file.IsOpened());
    EXPECT_TRUE(ContentSum::OfOpen(file.fd(), KeptCopyRecord::MostLength).has_value());
}

/// Reads the head of every record in the kept folder `kept`, as a look that reads them all does.
void ReadEveryHead(const wxString& kept)
{
    std::string head(KeptCopyRecord::HeadBytes, '\0');
    for (const wxString& name : test::NamesIn(kept))
        if (name.EndsWith(KeptEntry::RecordSuffix))
        {
            const OpenDescriptor fd(::open((kept + "/" + name).fn_str(), O_RDONLY));
            EXPECT_GT(::pread(fd.Get(), head.data(), head.size(), 0), 0);
        }
}

// The first open beside a kept copy of 1 GiB that was not whole read all of it, and its record,
// before the window showed the worksheet (1,111 MB, 20 s); 10,000 records of the user's other
// worksheets held it 4.5 to 6.5 s, each read head first. The window's own work at the first open
// and at the save after it is set against the same worksheet's beside an empty kept folder, in
// the same run: it reads no more than the worksheet a few times, and its time beyond the
// control's is less than half of what reading what it spared takes on the same thread. What is left
// is read while the window goes on, and spares every look after.
TEST_F(KeptCopyByHandTest, TheFirstOpenBesideACopyOfAGigabyteOrThousandsOfRecordsWaitsForNone)
{
    constexpr long long Gib = 1LL << 30;
    const std::string bytes = Worksheet(1, 40);
    const auto otherRecords = [&](const wxString& kept)
    {
        const auto length = static_cast<long long>(bytes.size());
        KeptCopyRecord record;
        record.before =
            ContentSum(length, 42, std::vector<uint64_t>(ContentSum::BlockCount(length), 42));
        record.after = record.before;
        for (int n = 0; n < 10000; ++n)
        {
            const wxString entry = kept + wxString::Format("/R%05d", n);
            ASSERT_TRUE(wxFileName::Mkdir(entry, 0700));
            Put(entry + "/other.puz", "other");
            record.path = FilePath("/home/ann/other " + std::to_string(n) + ".puz");
            record.file = FileIdentity(1, static_cast<ino_t>(1000000 + n), std::nullopt);
            Put(entry + ".for", record.Encode());
        }
    };
    const struct
    {
        const char* what;
        std::function<void(const wxString& path, const wxString& kept)> plant;
        std::function<void(const wxString& kept)> spared; // what a look that read it all read
        const char* stays;                                // a record that stays
    } cases[] = {
        {"a copy of 1 GiB that is not whole, of a cut of the worksheet",
         [&](const wxString& path, const wxString& kept)
         {
             ASSERT_TRUE(wxFileName::Mkdir(kept + "/Ab12Cd", 0700, wxPATH_MKDIR_FULL));
             Put(kept + "/Ab12Cd.for",
                 test::CopyNotWholeOfACut(path.utf8_string(), bytes,
                                          (kept + "/Ab12Cd/sheet.puz").utf8_string(), Gib));
             test::WaitUntilUnchangedForASecond((kept + "/Ab12Cd/sheet.puz").utf8_string());
         },
         [](const wxString& kept)
         {
             ReadWhole(kept + "/Ab12Cd.for");
             ReadWhole(kept + "/Ab12Cd/sheet.puz");
         },
         "Ab12Cd.for"},
        {"10,000 records of other worksheets",
         [&](const wxString&, const wxString& kept)
         {
             ASSERT_TRUE(wxFileName::Mkdir(kept, 0700, wxPATH_MKDIR_FULL));
             otherRecords(kept);
         },
         ReadEveryHead, "R09999.for"},
    };
    // The window's own work at an open of the worksheet at `path` and at a save of a change,
    // beside the data folder `data`, no question asked.
    const auto openAndSave = [&](const wxString& path, const wxString& data)
    {
        const OwnDataFolder own(data);
        test::MessageBoxHand none;
        const ThreadWork open =
            WorkOf([&] { EXPECT_TRUE(frame->OpenFile(FilePath::FromText(path))); });
        // What the open left is read meanwhile.
        WaitUntilRetired();
        NudgeRectangle();
        const ThreadWork save = WorkOf([&] { PressSave(); });
        EXPECT_EQ(frame->GetTitle(), TitleFor("sheet.puz"));
        EXPECT_EQ(none.Seen(), std::vector<wxString>());
        Command(cmd::Close);
        return std::make_pair(open, save);
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString round = folder.File(c.what);
        const wxString control = round + "/control/sheet.puz";
        const wxString path = round + "/copy/sheet.puz";
        for (const wxString& each : {control, path})
        {
            ASSERT_TRUE(wxFileName::Mkdir(wxFileName(each).GetPath(), 0700, wxPATH_MKDIR_FULL));
            PutWithSecondName(each, bytes);
        }
        const wxString kept = round + "/copy/data/vellomy/kept";
        ASSERT_NO_FATAL_FAILURE(c.plant(path, kept));
        const ThreadWork spared = WorkOf([&] { c.spared(kept); });
        // The first open, and one after what it left was read.
        for (const char* time : {"first", "second"})
        {
            const auto [controlOpen, controlSave] = openAndSave(control, round + "/control/data");
            const auto [open, save] = openAndSave(path, round + "/copy/data");
            for (const auto& [work, against, what] : {std::make_tuple(open, controlOpen, "open"),
                                                      std::make_tuple(save, controlSave, "save")})
            {
                // The worksheet itself, which a look sums, a few times at most.
                EXPECT_LT(work.bytes, against.bytes + 4 * static_cast<long long>(bytes.size()))
                    << "the " << time << " " << what << " read what the open left for later";
                EXPECT_LT(2 * (work.micros - against.micros), spared.micros)
                    << "the " << time << " " << what << " took " << work.micros
                    << " us of the window's time, beside an empty kept folder " << against.micros
                    << " us, and reading what it spared takes " << spared.micros << " us";
            }
        }
        EXPECT_TRUE(wxFileExists(kept + "/" + c.stays)) << "a copy went";
    }
}

} // namespace
} // namespace vellomy
