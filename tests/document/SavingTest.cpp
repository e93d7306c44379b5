// Saving against what happens to the file and its folder outside the program: another program
// that changes the file, a folder that allows no new files, a disk that fills while the file is
// written over.
#include "document/FileStamp.h"
#include "document/SaveError.h"
#include "document/TagWriter.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TmpfsMount.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellomy
{
namespace
{

using test::FileBytes;
using test::TempDir;

/// Sets the file's modification time to a moment long past, as a file written earlier has it.
void MakeOld(const wxString& path)
{
    const timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.fn_str(), times, 0), 0);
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
        const std::optional<FileStamp> stamp = FileStamp::Of(file);
        ASSERT_TRUE(stamp.has_value());
        c.act(dir, file);
        EXPECT_EQ(stamp->Against(file), c.change);
    }
}

TEST(FileStampTest, ThroughALinkTheFileItLeadsToCounts)
{
    const TempDir dir;
    const wxString file = dir.Put("sheet.puz", "old");
    const wxString link = dir.Path() + "/link.puz";
    ASSERT_EQ(::symlink(file.fn_str(), link.fn_str()), 0);
    MakeOld(file);
    const std::optional<FileStamp> stamp = FileStamp::Of(link);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_EQ(stamp, FileStamp::Of(file));
    EXPECT_EQ(stamp->Against(link), FileStamp::Change::None);
    dir.Put("sheet.puz", "new");
    EXPECT_EQ(stamp->Against(link), FileStamp::Change::Changed);
}

TEST(FileStampTest, ACommittedSaveStampsTheFileItLeft)
{
    const TempDir dir;
    const wxString path = dir.Put("sheet.puz", "old");
    TagWriter out(path);
    out.Write("new");
    EXPECT_FALSE(out.Written().has_value()); // nothing took the file's place yet
    ASSERT_TRUE(out.Commit());
    ASSERT_TRUE(out.Written().has_value());
    EXPECT_EQ(out.Written(), FileStamp::Of(path));
    EXPECT_EQ(out.Written()->Against(path), FileStamp::Change::None);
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
                TagWriter out(path);
                out.Write(bytes);
                return out.Commit() ? std::string("saved")
                                    : "failed: " + out.WhyFailed().ToStdString(wxConvUTF8);
            });
    }

    /// Runs `work` in a child process as nobody; answers what it answered there.
    std::string AsNobody(const std::function<std::string()>& work) const
    {
        int channel[2];
        if (::pipe(channel) != 0)
            return "no pipe";
        const pid_t child = ::fork();
        if (child == 0)
        {
            ::close(channel[0]);
            std::string answer = "could not become nobody";
            if (::setenv("TMPDIR", asides.fn_str(), 1) == 0 && ::setgroups(0, nullptr) == 0 &&
                ::setresgid(gid, gid, gid) == 0 && ::setresuid(uid, uid, uid) == 0)
                answer = work();
            const ssize_t ignored = ::write(channel[1], answer.data(), answer.size());
            (void)ignored;
            ::_exit(0);
        }
        ::close(channel[1]);
        std::string answer;
        char piece[256];
        ssize_t got = 0;
        while ((got = ::read(channel[0], piece, sizeof piece)) > 0)
            answer.append(piece, static_cast<size_t>(got));
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return answer;
    }

    /// The names in a folder.
    static std::vector<wxString> Names(const wxString& folder)
    {
        std::vector<wxString> names;
        wxDir dir(folder);
        wxString name;
        for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
            names.push_back(name);
        return names;
    }

    uid_t uid = 0;
    gid_t gid = 0;
    wxString temporary;
    mode_t temporaryMode = 0700;
    std::unique_ptr<TempDir> dir;
    wxString asides;
    wxString classFolder;
};

TEST_F(SavingWithoutNewFilesTest, TheWorksheetIsWrittenOverInPlace)
{
    ASSERT_TRUE(wxFileName::Mkdir(classFolder, 0755));
    const std::string old(30000, 'o');
    for (const std::string& contents : {std::string(100000, 'n'), std::string("short")})
    {
        SCOPED_TRACE(contents.size());
        const wxString path = PutWorksheet(old);
        struct stat before;
        ASSERT_EQ(::stat(path.fn_str(), &before), 0);
        EXPECT_EQ(SaveAsNobody(path, contents), "saved");
        EXPECT_EQ(FileBytes(path), contents);
        struct stat after;
        ASSERT_EQ(::stat(path.fn_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino); // the same file, still the teacher's
        EXPECT_EQ(after.st_uid, uid);
        EXPECT_EQ(Names(classFolder), std::vector<wxString>{"sheet.puz"});
        EXPECT_TRUE(Names(asides).empty()) << "the copy of the old contents is left behind";
    }
}

TEST_F(SavingWithoutNewFilesTest, AFileLeftByAnEarlierSaveDoesNotStandInTheWay)
{
    ASSERT_TRUE(wxFileName::Mkdir(classFolder, 0755));
    const wxString path = PutWorksheet("old");
    wxFFile(path + ".saving", "wb").Write("cut short");
    EXPECT_EQ(SaveAsNobody(path, "new"), "saved");
    EXPECT_EQ(FileBytes(path), "new");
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
    EXPECT_TRUE(Names(asides).empty());
}

TEST_F(SavingWithoutNewFilesTest, WithoutRoomForTheCopyNothingIsWrittenAndTheReasonSaysSo)
{
    ASSERT_TRUE(wxFileName::Mkdir(classFolder, 0755));
    const wxString path = PutWorksheet(std::string(30000, 'o'));
    ASSERT_TRUE(wxFileName::Rmdir(asides));
    const test::TmpfsMount full(asides.ToStdString(), 16 * 1024, 0777);
    VELLOMY_NEEDS_MOUNT(full);
    ASSERT_TRUE(full.Fill("filler"));

    EXPECT_EQ(SaveAsNobody(path, "new"),
              "failed: the folder does not allow new files, and no copy of the file could be "
              "kept in \"" +
                  asides + "\" while it is written over: the disk is full");
    EXPECT_EQ(FileBytes(path), std::string(30000, 'o'));
    EXPECT_EQ(Names(asides), std::vector<wxString>{"filler"});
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
