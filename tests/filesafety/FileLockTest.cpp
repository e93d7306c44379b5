// The one lock of the program: saves take turns on a file, readers share it, and a wait ends.
#include "filesafety/FileLock.h"
#include "NetworkLockRules.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vellomy
{
namespace
{

using namespace std::chrono_literals;
using Kind = FileLock::Kind;
using Outcome = FileLock::Outcome;

/// Whether another open of the file at `path` can take a lock of `kind` now.
bool OthersCanLock(const wxString& path, Kind kind)
{
    const int fd = ::open(path.fn_str(), O_RDWR | O_CLOEXEC);
    const bool taken = ::flock(fd, (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
    ::close(fd);
    return taken;
}

// A save that waits for another must not wait without end: past its wait it holds nothing and
// says so; meanwhile it tells the window that it waits.
TEST(FileLockTest, ALockHeldForTheWholeWaitIsBusyAndOneLetGoIsTaken)
{
    const test::TempDir dir;
    const wxString path = dir.Put("sheet.puz", "old");
    const int other = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    {
        int told = 0;
        const FileLock lock =
            FileLock::OnPath(FilePath::FromText(path), Kind::Exclusive, 350ms, [&] { ++told; });
        EXPECT_TRUE(lock.Busy());
        EXPECT_EQ(lock.Descriptor(), -1);
        EXPECT_GE(told, 2) << "the wait was not told";
    }
    ::close(other);
    const FileLock lock = FileLock::OnPath(FilePath::FromText(path), Kind::Exclusive, 30ms);
    EXPECT_EQ(lock.Result(), Outcome::Held);
    EXPECT_FALSE(OthersCanLock(path, Kind::Shared)) << "the lock is not held";
}

// Readers hold a file together; a save waits for them, and they for a save.
TEST(FileLockTest, SharedLocksGoTogetherAndKeepAnExclusiveOneOut)
{
    const test::TempDir dir;
    const wxString path = dir.Put("sheet.puz", "old");
    const FileLock first = FileLock::OnPath(FilePath::FromText(path), Kind::Shared, 30ms);
    const FileLock second = FileLock::OnPath(FilePath::FromText(path), Kind::Shared, 30ms);
    EXPECT_TRUE(first.Held());
    EXPECT_TRUE(second.Held());
    EXPECT_TRUE(FileLock::OnPath(FilePath::FromText(path), Kind::Exclusive, 30ms).Busy());
    EXPECT_TRUE(OthersCanLock(path, Kind::Shared));

    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(FileLock::Take(fd, Kind::Shared, 30ms), Outcome::Held);
    EXPECT_EQ(FileLock::Take(fd, Kind::Exclusive, 30ms), Outcome::Busy);
    ::close(fd);
}

// A file that a save put in the place of the one awaited is the one locked.
TEST(FileLockTest, AFilePutInThePlaceOfTheOneAwaitedIsLockedInstead)
{
    const test::TempDir dir;
    const wxString path = dir.Put("sheet.puz", "old");
    const wxString next = dir.Put("next", "new");
    int saver = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(saver, LOCK_EX), 0);
    // The save renames its file into place and lets go, while the lock is awaited.
    const FileLock lock = FileLock::OnPath(FilePath::FromText(path), Kind::Exclusive, 10s,
                                           [&]
                                           {
                                               if (saver < 0)
                                                   return;
                                               ::rename(next.fn_str(), path.fn_str());
                                               ::close(saver);
                                               saver = -1;
                                           });
    ASSERT_TRUE(lock.Held());
    char bytes[4] = {};
    EXPECT_EQ(::pread(lock.Descriptor(), bytes, 3, 0), 3);
    EXPECT_STREQ(bytes, "new");
}

// On a network file system an exclusive lock wants a file open for writing: the lock is taken
// all the same, and it keeps others out.
TEST(FileLockTest, WhereOnlyAFileOpenForWritingTakesAnExclusiveLockItIsTakenSo)
{
    const test::TempDir dir;
    const wxString path = dir.Put("sheet.puz", "old");
    const test::NetworkLockRules network;
    const int before = test::NetworkLockRules::Refused();
    const FileLock lock = FileLock::OnPath(FilePath::FromText(path), Kind::Exclusive, 30ms);
    EXPECT_GT(test::NetworkLockRules::Refused(), before) << "the rules did not apply";
    EXPECT_TRUE(lock.Held());
    EXPECT_FALSE(OthersCanLock(path, Kind::Exclusive));
    const int folder = ::open(dir.Path().fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_TRUE(FileLock::TryAt(folder, "sheet.puz").Busy());
    ::close(folder);
}

} // namespace
} // namespace vellomy
