// A save keeps who may open the file: its access ACL and its extended attributes go with the new
// file, or the save writes the file itself; and a save that writes the file itself writes
// exactly the file it checked, never one a link put in its place.
#include "SafetyPlace.h"
#include "support/AccessList.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vellomy
{
namespace
{

using test::RunAs;
using test::SafetyPlace;

using test::Acl;
using test::Command;

/// The value of the file's extended attribute `name`; "(none)" when it has none.
std::string Attribute(const std::string& path, const char* name)
{
    char value[256];
    const ssize_t got = ::getxattr(path.c_str(), name, value, sizeof value);
    return got < 0 ? std::string("(none)") : std::string(value, static_cast<size_t>(got));
}

ino_t InodeOf(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

/// Gives the file the ACL of the issue (a named user who may write; the group's bits stay
/// read-only under a mask that lets write through) and an attribute of the user's. Fails the
/// test, saying what is missing, where the system or its file system cannot.
void GiveAccess(const std::string& path)
{
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    bool ok = false;
    const std::string said = Command("setfacl -m u:daemon:rw '" + path + "'", ok);
    ASSERT_TRUE(ok) << "no ACL could be set (is the package acl installed, does the file system "
                       "keep ACLs?): "
                    << said;
    ASSERT_EQ(::setxattr(path.c_str(), "user.vellomy.class", "5b", 2, 0), 0)
        << "the file system keeps no user attributes: " << std::strerror(errno);
}

class AttributesTest : public testing::TestWithParam<RunAs>
{
protected:
    void SetUp() override
    {
        if (GetParam() == RunAs::Nobody && ::geteuid() != 0)
            GTEST_SKIP() << "becoming another user needs root";
    }
    test::PassableTemporaryFolder passable;
};

// A save by rename gave the new file only owner, group and mode: the named user lost access,
// the mask became the group's bits, so that the group could write, and the attributes were gone.
TEST_P(AttributesTest, ASaveByRenameKeepsTheFilesAclAndAttributes)
{
    const SafetyPlace place(GetParam());
    ::chown(place.Docs().c_str(), place.Uid(), place.Gid());
    place.Put("old");
    GiveAccess(place.File());
    const std::string acl = Acl(place.File());
    EXPECT_NE(acl.find("user:1:rw-"), std::string::npos) << acl; // daemon
    EXPECT_NE(acl.find("group::r--"), std::string::npos) << acl;
    EXPECT_NE(acl.find("mask::rw-"), std::string::npos) << acl;
    const mode_t mode = ModeOf(place.File());
    const ino_t before = InodeOf(place.File());

    EXPECT_EQ(place.Run([&] { return place.Save("new"); }), "saved");
    EXPECT_EQ(place.Bytes(), "new");
    EXPECT_NE(InodeOf(place.File()), before) << "not saved by rename";
    EXPECT_EQ(Acl(place.File()), acl);
    EXPECT_EQ(ModeOf(place.File()), mode);
    EXPECT_EQ(Attribute(place.File(), "user.vellomy.class"), "5b");
}

// A folder's default ACL still reaches a new file; a file that had no ACL of its own does not
// take the folder's when it is replaced. Saved as a new worksheet into a folder whose default
// ACL is u:daemon:rw, g::rw, o::-, a file got mask::r-- and other::r--: every user could read
// it, and daemon and the group lost write, where any other program's new file there gets
// mask::rw- and other::---.
TEST_P(AttributesTest, AFoldersDefaultAclReachesNewFilesAndNoReplacedOne)
{
    const SafetyPlace place(GetParam());
    ::chown(place.Docs().c_str(), place.Uid(), place.Gid());
    place.Put("old", 0640);
    const std::string plain = Acl(place.File());
    bool ok = false;
    const std::string said =
        Command("setfacl -d -m u:daemon:rw,g::rw,o::- '" + place.Docs() + "'", ok);
    ASSERT_TRUE(ok) << "no default ACL could be set: " << said;

    EXPECT_EQ(place.Run([&] { return place.Save("new"); }), "saved");
    EXPECT_EQ(Acl(place.File()), plain);

    const std::string other = place.Docs() + "/new.puz";
    const std::string byAnother = place.Docs() + "/by another program.puz";
    const std::string saved = place.Run(
        [&]
        {
            // Under the umask the user has, which the default ACL stands in for.
            ::umask(022);
            ::close(::open(byAnother.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            FileReplacement out(FilePath(other), ExpectedFile::Shown(FilePath(other)));
            out.Write("new", 3);
            return out.Commit() ? std::string("saved") : out.Why().ToStdString(wxConvUTF8);
        });
    EXPECT_EQ(saved, "saved");
    EXPECT_NE(Acl(other).find("user:1:rw-"), std::string::npos) << Acl(other);
    EXPECT_EQ(test::EffectiveAcl(other), test::EffectiveAcl(byAnother));
    EXPECT_EQ(ModeOf(other), ModeOf(byAnother));
}

// Where the new file cannot take an attribute of the old one, the file itself is written.
TEST_P(AttributesTest, WhereAnAttributeCannotBeKeptTheSaveWritesTheFileItself)
{
    for (const DiskStep refused : {DiskStep::SetAttribute, DiskStep::RemoveAttribute})
    {
        SCOPED_TRACE(NameOf(refused));
        const SafetyPlace place(GetParam());
        ::chown(place.Docs().c_str(), place.Uid(), place.Gid());
        place.Put("old");
        GiveAccess(place.File());
        if (refused == DiskStep::RemoveAttribute)
        {
            // The folder's default ACL gives a new file one that the old one lacks.
            ASSERT_EQ(::removexattr(place.File().c_str(), "system.posix_acl_access"), 0);
            bool ok = false;
            Command("setfacl -d -m u:daemon:rw '" + place.Docs() + "'", ok);
            ASSERT_TRUE(ok);
        }
        const std::string acl = Acl(place.File());
        const ino_t before = InodeOf(place.File());
        const std::string saved = place.Run(
            [&]
            {
                return place.Save("new", DiskSteps([refused](DiskStep step)
                                                   { return step == refused ? EPERM : 0; }));
            });
        EXPECT_EQ(saved, "saved");
        EXPECT_EQ(place.Bytes(), "new");
        EXPECT_EQ(InodeOf(place.File()), before) << "not written in place";
        EXPECT_EQ(Acl(place.File()), acl);
        EXPECT_EQ(Attribute(place.File(), "user.vellomy.class"), "5b");
        EXPECT_EQ(SafetyPlace::Names(place.Docs()), std::vector<std::string>{"sheet.puz"});
    }
}

INSTANTIATE_TEST_SUITE_P(Users, AttributesTest, testing::Values(RunAs::ThisUser, RunAs::Nobody),
                         [](const testing::TestParamInfo<RunAs>& info)
                         { return info.param == RunAs::Nobody ? "nobody" : "thisUser"; });

// With the window held open, a link put in the file's place after the checks had the worksheet
// written into the saver's private notes, and the save said it succeeded.
TEST(InPlaceTest, AFileOrLinkPutInThePlaceOfTheFileCheckedIsNeverWritten)
{
    for (const bool link : {true, false})
    {
        SCOPED_TRACE(link ? "a link" : "another file");
        const SafetyPlace place(RunAs::ThisUser);
        place.Put("old");
        ASSERT_EQ(::link(place.File().c_str(), place.SecondName().c_str()), 0);
        const std::string notes = place.Data() + "/notes.txt";
        wxFFile(notes, "wb").Write("private notes", 13);
        const std::string saved = place.Run(
            [&]
            {
                // Just before the file is opened to be written, something else takes its name.
                const DiskSteps steps(
                    [&](DiskStep step)
                    {
                        if (step != DiskStep::OpenFile)
                            return 0;
                        const std::string put = place.Docs() + "/put";
                        if (link)
                            ::symlink(notes.c_str(), put.c_str());
                        else
                            wxFFile(put, "wb").Write("another", 7);
                        ::rename(put.c_str(), place.File().c_str());
                        return 0;
                    });
                return place.Save("new", steps);
            });
        EXPECT_EQ(saved, "failed: it was replaced by another file or a link while it was being "
                         "written");
        EXPECT_EQ(test::FileBytes(notes), "private notes");
        EXPECT_EQ(test::FileBytes(place.File()), link ? "private notes" : "another");
        EXPECT_EQ(test::FileBytes(place.SecondName()), "old");
        EXPECT_EQ(place.Kept(), std::vector<std::string>());
    }
}

} // namespace
} // namespace vellomy
