// Saving against what happens to the file and its folder outside the program: another program
// that changes the file, another save of it at the same moment, a folder that allows no new files
// or may not be listed, a shared folder, a file with two names, a disk that fills while the file
// is written over, a save killed in the middle.
#include "document/TagWriter.h"
#include "filesafety/FileStamp.h"
#include "filesafety/KeptCopy.h"
#include "filesafety/KeptCopyLook.h"
#include "filesafety/SaveError.h"
#include "support/ChildRun.h"
#include "support/Desktop.h"
#include "support/FileBytes.h"
#include "support/FolderNames.h"
#include "support/SaveInAnotherProcess.h"
#include "support/TempDir.h"
#include "support/TmpfsMount.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellomy
{
namespace
{

/// The reader of an open that finds a cut file, which never asks it: no worksheet.
bool IsNoWorksheet(int)
{
    return false;
}

using test::FileBytes;
using test::TempDir;

/// Sets the file's modification time to a moment long past, as a file written earlier has it.
void MakeOld(const wxString& path)
{
    const timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.fn_str(), times, 0), 0);
}

/// Waits until a file written now gets a later status-change time than the file at `path` has:
/// the system's file clock moves in steps of a few milliseconds.
void WaitUntilTheFileClockPasses(const wxString& path)
{
    struct stat before;
    ASSERT_EQ(::stat(path.fn_str(), &before), 0);
    const wxString probe = path + ".probe";
    const auto passed = [&]
    {
        wxFFile(probe, "wb").Write("x", 1);
        struct stat now;
        return ::stat(probe.fn_str(), &now) == 0 && (now.st_ctim.tv_sec != before.st_ctim.tv_sec ||
                                                     now.st_ctim.tv_nsec != before.st_ctim.tv_nsec);
    };
    EXPECT_TRUE(test::WaitFor(passed, 5000, 1));
    ::unlink(probe.fn_str());
}

TEST(FileStampTest, TellsWhatAnotherProgramDidToTheFile)
{
    using Change = FileStamp::Change;
    struct Case
    {
        const char* what;
        std::function<void(const TempDir& dir, const wxString& file)> act;
        Change change;
    };
    const Case cases[] = {
        {"nothing", [](const TempDir&, const wxString&) {}, Change::None},
        {"read it", [](const TempDir&, const wxString& file) { FileBytes(file); }, Change::None},
        {"wrote other bytes of the same length",
         [](const TempDir& dir, const wxString&) { dir.Put("sub/sheet.puz", "NEW"); },
         Change::Changed},
        {"wrote a longer file",
         [](const TempDir& dir, const wxString&) { dir.Put("sub/sheet.puz", "old and more"); },
         Change::Changed},
        {"wrote the same bytes and set the old time again",
         [](const TempDir& dir, const wxString& file)
         {
             WaitUntilTheFileClockPasses(file);
             dir.Put("sub/sheet.puz", "old");
             MakeOld(file);
         },
         Change::Changed},
        {"renamed the same bytes over it",
         [](const TempDir& dir, const wxString& file)
         { ::rename(dir.Put("sub/other", "old").fn_str(), file.fn_str()); },
         Change::Changed},
        {"renamed it away",
         [](const TempDir& dir, const wxString& file)
         { ::rename(file.fn_str(), (dir.Path() + "/sub/moved.puz").fn_str()); },
         Change::Gone},
        {"deleted it", [](const TempDir&, const wxString& file) { ::unlink(file.fn_str()); },
         Change::Gone},
        {"deleted its folder",
         [](const TempDir& dir, const wxString&)
         { wxFileName::Rmdir(dir.Path() + "/sub", wxPATH_RMDIR_RECURSIVE); },
         Change::Gone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        ASSERT_TRUE(wxFileName::Mkdir(dir.Path() + "/sub"));
        const wxString file = dir.Put("sub/sheet.puz", "old");
        MakeOld(file); // a rewrite now cannot fall on the same moment
        const std::optional<FileStamp> stamp = FileStamp::Of(FilePath::FromText(file));
        ASSERT_TRUE(stamp.has_value());
        c.act(dir, file);
        EXPECT_EQ(stamp->Against(FilePath::FromText(file)), c.change);
    }
}

TEST(FileStampTest, ThroughALinkTheFileItLeadsToCounts)
{
    const TempDir dir;
    const wxString file = dir.Put("sheet.puz", "old");
    const wxString link = dir.Path() + "/link.puz";
    ASSERT_EQ(::symlink(file.fn_str(), link.fn_str()), 0);
    MakeOld(file);
    const std::optional<FileStamp> stamp = FileStamp::Of(FilePath::FromText(link));
    ASSERT_TRUE(stamp.has_value());
    EXPECT_EQ(stamp, FileStamp::Of(FilePath::FromText(file)));
    EXPECT_EQ(stamp->Against(FilePath::FromText(link)), FileStamp::Change::None);
    dir.Put("sheet.puz", "new");
    EXPECT_EQ(stamp->Against(FilePath::FromText(link)), FileStamp::Change::Changed);
}

TEST(FileStampTest, ACommittedSaveStampsTheFileItLeft)
{
    const TempDir dir;
    const wxString path = dir.Put("sheet.puz", "old");
    TagWriter out(FilePath::FromText(path), ExpectedFile::Shown(FilePath::FromText(path)));
    out.Write("new");
    EXPECT_FALSE(out.Written().has_value()); // nothing took the file's place yet
    ASSERT_TRUE(out.Commit());
    ASSERT_TRUE(out.Written().has_value());
    EXPECT_EQ(out.Written(), FileStamp::Of(FilePath::FromText(path)));
    EXPECT_EQ(out.Written()->Against(FilePath::FromText(path)), FileStamp::Change::None);
}

TEST(SaveErrorTest, TheSystemsErrorIsSaidInTheUsersWords)
{
    using Call = SaveError::Call;
    const struct
    {
        int error;
        Call call;
        const char* words;
    } cases[] = {
        {ENOSPC, Call::Other, "the disk is full"},
        {EDQUOT, Call::CreatingFile, "the disk is full"},
        {EROFS, Call::CreatingFile, "the disk is read-only"},
        {ENOENT, Call::CreatingFile, "the folder no longer exists"},
        {EACCES, Call::CreatingFile, "the folder does not allow new files"},
        {EPERM, Call::CreatingFile, "the folder does not allow new files"},
        {EACCES, Call::OpeningFile, "it is write-protected"},
        // elsewhere these say only what the system says
        {ENOENT, Call::Other, "No such file or directory"},
        {EIO, Call::Other, "Input/output error"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveError::Words(c.error, c.call), c.words) << c.error;
}

/// The permission bits of the file at `path`.
mode_t ModeOf(const wxString& path)
{
    struct stat info;
    return ::stat(path.fn_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Two saves of one file that met lost one's work while both said saved, and the file's mode
// dropped to 0600: each removed the other's unfinished file. Now the later one waits for the
// first, finds the file changed and writes nothing; a save killed in the middle leaves the file
// to the other.
TEST(SavesThatMeetTest, TheLaterFindsTheFileChangedOrTheFirstKilledBeforeItWroteAnything)
{
    const std::string firsts(300000, 'a');
    const std::string seconds(300000, 'b');
    const struct
    {
        const char* what;
        bool killFirst;
        const char* secondsEnd;  // what the second one tells at its end
        const std::string& left; // the file at the end
    } cases[] = {
        {"the first finishes", false, "changed", firsts},
        {"the first is killed", true, "saved", seconds},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        const wxString path = dir.Put("sheet.puz", "the worksheet as both opened it");
        ASSERT_EQ(::chmod(path.fn_str(), 0640), 0);
        const ExpectedFile asOpened(FileStamp::Of(FilePath::FromText(path)));

        test::SaveInAnotherProcess first(path, asOpened, firsts);
        ASSERT_EQ(first.Next(), "opened");
        ASSERT_EQ(first.Next(), "half");
        test::SaveInAnotherProcess second(path, asOpened, seconds);
        EXPECT_TRUE(
            test::WaitFor([&] { return test::HoldsOpen(second.Pid(), path.ToStdString()); }))
            << "the second save does not wait for the first";
        EXPECT_FALSE(second.HasTold()) << "the second save went on";
        if (c.killFirst)
            first.Kill();
        else
        {
            first.Go();
            EXPECT_EQ(first.Next(), "saved");
        }
        if (c.killFirst)
        {
            EXPECT_EQ(second.Next(), "opened");
            EXPECT_EQ(second.Next(), "half");
            second.Go();
        }
        EXPECT_EQ(second.Next(), c.secondsEnd);
        EXPECT_TRUE(FileBytes(path) == c.left);
        EXPECT_EQ(ModeOf(path), 0640u);
        // What the killed save wrote went at the second's start, held by no save.
        EXPECT_EQ(dir.FileCount(), 1u);
    }
}

/// A class folder as a school shares it: the teacher may write its files but make no new ones
/// there. The saving runs in a child process as the user nobody (root may write anywhere).
class SavingWithoutNewFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "becoming another user needs root";
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
        // nobody must reach the folders below the test's temporary folder
        temporary = wxFileName::GetTempDir();
        struct stat info;
        ASSERT_EQ(::stat(temporary.fn_str(), &info), 0);
        temporaryMode = info.st_mode & 07777;
        ASSERT_EQ(::chmod(temporary.fn_str(), 0711), 0);
        dir = std::make_unique<TempDir>();
        ASSERT_EQ(::chmod(dir->Path().fn_str(), 0755), 0);
        asides = dir->Path() + "/asides";
        ASSERT_TRUE(wxFileName::Mkdir(asides));
        ASSERT_EQ(::chmod(asides.fn_str(), 0777), 0);
        classFolder = dir->Path() + "/class";
    }
    void TearDown() override
    {
        dir.reset();
        if (!temporary.empty())
            ::chmod(temporary.fn_str(), temporaryMode);
    }

    /// The teacher's worksheet in the class folder: `bytes`, owned by nobody.
    wxString PutWorksheet(const std::string& bytes) const
    {
        const wxString path = classFolder + "/sheet.puz";
        wxFFile(path, "wb").Write(bytes.data(), bytes.size());
        EXPECT_EQ(::chown(path.fn_str(), uid, gid), 0);
        return path;
    }

    /// Saves `bytes` to `path` as nobody, with `asides` as the temporary folder: "saved", or
    /// "failed: " and the reason.
    std::string SaveAsNobody(const wxString& path, const std::string& bytes) const
    {
        return AsNobody(
            [&]
            {
                TagWriter out(FilePath::FromText(path),
                              ExpectedFile::Shown(FilePath::FromText(path)));
                out.Write(bytes);
                if (!out.Commit())
                    return "failed: " + out.WhyFailed().ToStdString(wxConvUTF8);
                // What the next save compares the file with must be the file as written.
                return std::string(out.Written() && out.Written()->Against(FilePath::FromText(
                                                        path)) == FileStamp::Change::None
                                       ? "saved"
                                       : "saved, but the stamp is not the file's");
            });
    }

    /// Runs `work` in a child process as nobody, whose temporary and data folders are `asides`;
    /// answers what it answered there.
    std::string AsNobody(const std::function<std::string()>& work) const
    {
        return test::RunInChild(
            [&]
            {
                if (!UseAsides())
                    return std::string("could not use the folders set aside");
                return work();
            },
            std::chrono::minutes(2), test::RunAs::Nobody);
    }

    /// Points this process's temporary and data folders at `asides`.
    bool UseAsides() const
    {
        return ::setenv("TMPDIR", asides.fn_str(), 1) == 0 &&
               ::setenv("XDG_DATA_HOME", asides.fn_str(), 1) == 0;
    }

    /// Makes this process nobody, whose temporary and data folders are `asides`.
    bool BecomeNobody() const
    {
        return UseAsides() && ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 &&
               ::setresuid(uid, uid, uid) == 0;
    }

    /// What nobody's data folder holds of kept copies.
    std::vector<wxString> KeptCopies() const
    {
        // Not the keys beside the records, which only spare a look work.
        std::vector<wxString> kept;
        for (const wxString& name : Names(asides + "/vellomy/kept"))
            if (!name.EndsWith(KeptListing::KeySuffix))
                kept.push_back(name);
        return kept;
    }

    /// The names in a folder.
    static std::vector<wxString> Names(const wxString& folder) { return test::NamesIn(folder); }

    uid_t uid = 0;
    gid_t gid = 0;
    wxString temporary;
    mode_t temporaryMode = 0700;
    std::unique_ptr<TempDir> dir;
    wxString asides;
    wxString classFolder;
};

TEST_F(SavingWithoutNewFilesTest, AFileLeftByAnEarlierSaveDoesNotStandInTheWay)
{
    ASSERT_TRUE(wxFileName::Mkdir(classFolder, 0755));
    const wxString path = PutWorksheet("old");
    wxFFile(path + ".saving-Ab12Cd", "wb").Write("cut short");
    EXPECT_EQ(SaveAsNobody(path, "new"), "saved");
    EXPECT_EQ(FileBytes(path), "new");
}

// In a shared folder a save as another user was refused ("Operation not permitted", mode 1777),
// made the saver the worksheet's owner and parted it from its second name (mode 0777); in a
// folder that may not be listed (mode 0333) a save that worked was reported as failed; a name of
// 255 bytes beyond ASCII could not be saved in place.
TEST_F(SavingWithoutNewFilesTest, EveryFolderKeepsTheWorksheetsOwnerGroupModeAndNames)
{
    std::string longName = "a";
    while (longName.size() < 255)
        longName += "\xc3\xbc"; // ü
    const std::string longer(100000, 'n');
    const struct
    {
        const char* what;
        mode_t folderMode;
        bool nobodysFile; // else root's, another user's
        mode_t fileMode;
        bool secondName;
        std::string name;
        const std::string contents;
        bool inPlace; // the same file written over, else a new one in its place
    } cases[] = {
        {"a folder that allows no new files", 0755, true, 0644, false, "sheet.puz", longer, true},
        {"the same, shorter contents", 0755, true, 0644, false, "sheet.puz", "short", true},
        {"a shared folder that only owners may rename in", 01777, false, 0666, false, "sheet.puz",
         longer, true},
        {"a shared folder, another user's file", 0777, false, 0646, false, "sheet.puz", longer,
         true},
        {"a shared folder, the file with a second name", 0777, false, 0666, true, "sheet.puz",
         longer, true},
        {"the saver's own file with a second name", 0777, true, 0640, true, "sheet.puz", longer,
         true},
        {"a folder that may not be listed", 0333, true, 0604, false, "sheet.puz", longer, false},
        {"a long name where no new files may be made", 0755, true, 0644, false, longName, longer,
         true},
    };
    const std::string old(30000, 'o');
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(wxFileName::Mkdir(classFolder));
        ASSERT_EQ(::chmod(classFolder.fn_str(), c.folderMode), 0);
        const wxString path = classFolder + "/" + wxString::FromUTF8(c.name);
        wxFFile(path, "wb").Write(old.data(), old.size());
        ASSERT_EQ(::chmod(path.fn_str(), c.fileMode), 0);
        if (c.nobodysFile)
        {
            ASSERT_EQ(::chown(path.fn_str(), uid, gid), 0);
        }
        const wxString second = classFolder + "/second name.puz";
        if (c.secondName)
        {
            ASSERT_EQ(::link(path.fn_str(), second.fn_str()), 0);
        }
        struct stat before;
        ASSERT_EQ(::stat(path.fn_str(), &before), 0);

        EXPECT_EQ(SaveAsNobody(path, c.contents), "saved");
        EXPECT_TRUE(FileBytes(path) == c.contents);
        struct stat after;
        ASSERT_EQ(::stat(path.fn_str(), &after), 0);
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
        if (c.secondName)
        {
            EXPECT_TRUE(FileBytes(second) == c.contents);
        }
        EXPECT_EQ(Names(classFolder).size(), c.secondName ? 2u : 1u);
        EXPECT_TRUE(KeptCopies().empty()) << "the copy of the old contents is left behind";
        ASSERT_TRUE(wxFileName::Rmdir(classFolder, wxPATH_RMDIR_RECURSIVE));
    }
}

// A kill in the middle of writing over a worksheet left it cut short, its only whole copy in the
// temporary folder, and the next open said only "Invalid file format".
TEST_F(SavingWithoutNewFilesTest, AKillWhileTheWorksheetIsWrittenOverLeavesAWholeCopyToPutBack)
{
    ASSERT_TRUE(wxFileName::Mkdir(classFolder, 0755));
    std::string old;
    for (int line = 0; old.size() < 300000; ++line)
        old += "line " + std::to_string(line) + " of the worksheet\n";
    const std::string contents(400000, 'n');
    for (const bool putBack : {true, false})
    {
        SCOPED_TRACE(putBack ? "put back" : "kept aside");
        const wxString path = PutWorksheet(old);
        struct stat before;
        ASSERT_EQ(::stat(path.fn_str(), &before), 0);
        {
            // Killed once the first piece of the new contents went over the file.
            test::SaveInAnotherProcess save(
                path, test::AsItStands, contents, [this] { return BecomeNobody(); },
                test::SaveInAnotherProcess::Hold{DiskStep::WriteOver, 2});
            ASSERT_EQ(save.KillAtHold(), "opened half held");
        }
        const std::string cut = FileBytes(path);
        EXPECT_TRUE(cut != old);
        EXPECT_TRUE(cut.substr(0, 200000) == contents.substr(0, 200000));
        // A copy's folder and its record; and the folder where the new contents waited.
        ASSERT_EQ(KeptCopies().size(), 3u);

        // The next start, as the same user: the copy is found, named, and put back or kept.
        const std::string answer = AsNobody(
            [&]
            {
                std::optional<KeptCopy> left =
                    KeptCopyLook::AtOpen(FilePath::FromText(path), &IsNoWorksheet).offered;
                if (!left)
                    return std::string("no copy");
                wxString why;
                const bool done = putBack ? left->PutBack(why) : left->SetAside(why);
                return left->Path().ToStdString(wxConvUTF8) +
                       (done ? std::string(" done") : " failed: " + why.ToStdString(wxConvUTF8)) +
                       ", then " +
                       (KeptCopyLook::AtOpen(FilePath::FromText(path), &IsNoWorksheet).offered
                            ? "offered"
                            : "none");
            });
        const std::string copy = (asides + "/vellomy/kept/").ToStdString(wxConvUTF8);
        ASSERT_EQ(answer.substr(0, copy.size()), copy);
        const std::string copyPath = answer.substr(0, answer.find(' '));
        EXPECT_EQ(copyPath.substr(copyPath.size() - 10), "/sheet.puz");
        EXPECT_EQ(answer.substr(copyPath.size()), " done, then none");
        struct stat after;
        ASSERT_EQ(::stat(path.fn_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, uid);
        EXPECT_TRUE(FileBytes(path) == (putBack ? old : cut));
        if (putBack)
            EXPECT_FALSE(wxFileExists(copyPath));
        else
            EXPECT_TRUE(FileBytes(copyPath) == old);
        EXPECT_EQ(KeptCopies().size(), putBack ? 0u : 2u);
        EXPECT_EQ(Names(classFolder), std::vector<wxString>{"sheet.puz"});
    }
}

TEST_F(SavingWithoutNewFilesTest, ADiskThatFillsWhileTheWorksheetIsWrittenGetsItsOldBytesBack)
{
    const test::TmpfsMount disk(classFolder.ToStdString(), 64 * 1024);
    VELLOMY_NEEDS_MOUNT(disk);
    std::string old;
    for (int line = 0; old.size() < 20000; ++line)
        old += "line " + std::to_string(line) + " of the worksheet\n";
    const wxString path = PutWorksheet(old);

    EXPECT_EQ(SaveAsNobody(path, std::string(200000, 'n')), "failed: the disk is full");
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(Names(classFolder), std::vector<wxString>{"sheet.puz"});
    EXPECT_TRUE(KeptCopies().empty());
}

TEST_F(SavingWithoutNewFilesTest, WithoutRoomForTheCopyNothingIsWrittenAndTheReasonSaysSo)
{
    // The data folder's disk has 16 KiB: filled before the save, so that not even the new
    // contents, which wait there, find room; or taken whole by the copy of a worksheet of that
    // size, so that only the record of the copy finds no room.
    struct Case
    {
        const char* what;
        size_t worksheet;
        bool filled;
        const char* why; // after "the folder does not allow new files, and "
    };
    const Case cases[] = {
        {"no room at all", 30000, true,
         "there is no room for its new contents in \"%s\", where they wait before they are "
         "written over it"},
        {"room for the copy but not its record", 16 * 1024, false,
         "no copy of the file could be kept in \"%s\" while it is written over: the disk is "
         "full"},
    };
    ASSERT_TRUE(wxFileName::Mkdir(classFolder, 0755));
    ASSERT_TRUE(wxFileName::Rmdir(asides));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string old(c.worksheet, 'o');
        const wxString path = PutWorksheet(old);
        const test::TmpfsMount disk(asides.ToStdString(), 16 * 1024, 0777);
        VELLOMY_NEEDS_MOUNT(disk);
        if (c.filled)
        {
            ASSERT_TRUE(disk.Fill("filler"));
        }

        EXPECT_EQ(SaveAsNobody(path, "new"), "failed: the folder does not allow new files, and " +
                                                 wxString::Format(c.why, asides + "/vellomy/kept"));
        EXPECT_EQ(FileBytes(path), old);
        EXPECT_TRUE(KeptCopies().empty());
        EXPECT_EQ(wxFileExists(asides + "/filler"), c.filled);
    }
}

TEST_F(SavingWithoutNewFilesTest, ANewFileThereIsRefusedWithTheReason)
{
    ASSERT_TRUE(wxFileName::Mkdir(classFolder, 0755));
    EXPECT_EQ(SaveAsNobody(classFolder + "/new.puz", "new"),
              "failed: the folder does not allow new files");
    EXPECT_TRUE(Names(classFolder).empty());
}

} // namespace
} // namespace vellomy
