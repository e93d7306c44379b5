#include "filesafety/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vellomy
{

namespace
{
using Clock = std::chrono::steady_clock;

/// How waiting for the lock on an open file ended.
enum class Outcome
{
    Taken,
    Busy,         // another process held it for the whole wait
    NoLocks,      // the file system keeps no locks, or this is no regular file
    NeedsWriting, // a network file system locks only a file opened for writing
};

/// Opens the file as it is now to lock it: -1 when there is none this user may open.
int OpenToLock(const char* path, bool forWriting)
{
    // Not blocking: whatever has taken the file's place, opening it must not wait.
    constexpr int Flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const int fd = ::open(path, (forWriting ? O_RDWR : O_RDONLY) | Flags);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return ::open(path, O_WRONLY | Flags); // a file the user may write but not read
}

Outcome WaitForLock(int fd, Clock::time_point giveUp)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return Outcome::NoLocks;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        if (errno == EBADF)
            return Outcome::NeedsWriting;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Outcome::NoLocks;
        if (Clock::now() >= giveUp)
            return Outcome::Busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Outcome::Taken;
}

/// Whether the open file is still the one at `path`: a save that finished while the lock was
/// awaited put another file under the name.
bool IsStillAt(int fd, const char* path)
{
    struct stat open;
    struct stat now;
    return ::fstat(fd, &open) == 0 && ::stat(path, &now) == 0 && now.st_dev == open.st_dev &&
           now.st_ino == open.st_ino;
}
} // namespace

FileLock::FileLock(const char* path, std::chrono::milliseconds wait)
{
    const Clock::time_point giveUp = Clock::now() + wait;
    bool forWriting = false;
    for (;;)
    {
        const int fd = OpenToLock(path, forWriting);
        if (fd < 0)
            return;
        const Outcome outcome = WaitForLock(fd, giveUp);
        if (outcome == Outcome::Taken && IsStillAt(fd, path))
        {
            m_fd = fd;
            return;
        }
        ::close(fd); // and with it the lock on a file no longer there
        m_busy = outcome == Outcome::Busy;
        if (outcome == Outcome::Busy || outcome == Outcome::NoLocks ||
            (outcome == Outcome::NeedsWriting && forWriting))
            return;
        forWriting = forWriting || outcome == Outcome::NeedsWriting;
    }
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // and with it the lock
}

} // namespace vellomy
