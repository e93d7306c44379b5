#include "filesafety/FileLock.h"

#include "filesafety/FileIdentity.h"
#include "filesafety/FileWrites.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace vellomy
{

namespace
{
using Clock = std::chrono::steady_clock;

/// How waiting on an open file ended; NeedsOtherAccess: the file system locks only what is
/// open for writing (exclusive) or for reading (shared).
enum class Waited
{
    Held,
    Busy,
    NoLocks,
    NeedsOtherAccess,
};

Waited WaitFor(int fd, FileLock::Kind kind, Clock::time_point giveUp,
               const FileLock::Observer& waiting)
{
    const int operation = (kind == FileLock::Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    Clock::time_point tell = Clock::now() + FileLock::ObserverEvery;
    while (::flock(fd, operation) != 0)
    {
        if (errno == EBADF)
            return Waited::NeedsOtherAccess;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return Waited::NoLocks; // ENOLCK, EINVAL: no locks here
        const Clock::time_point now = Clock::now();
        if (now >= giveUp)
            return Waited::Busy;
        if (waiting && now >= tell)
        {
            waiting();
            tell = Clock::now() + FileLock::ObserverEvery;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Waited::Held;
}

/// The access a lock is first tried with: reading only, where the user may, since opening a file
/// for writing breaks every lease on it.
constexpr int FirstAccess = O_RDONLY;

/// The access a network file system wants for a lock of `kind`.
int OtherAccess(FileLock::Kind kind)
{
    return kind == FileLock::Kind::Exclusive ? O_RDWR : O_RDONLY;
}

/// Opens a regular file to lock it, with `access` or, where the user may not read it and
/// `writeOnly` allows, for writing only. -1 with errno set, or with errno 0 and `type` telling
/// what is there when that is no regular file.
int OpenToLock(int folder, const char* name, int access, int flags, bool writeOnly, mode_t& type,
               Lease lease)
{
    const int fd = OpenRegularFileAt(folder, name, access | flags, type, lease);
    if (fd >= 0 || errno != EACCES || access != O_RDONLY || !writeOnly)
        return fd;
    return OpenRegularFileAt(folder, name, O_WRONLY | flags, type, lease);
}
} // namespace

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // and with it the lock
}

FileLock::FileLock(FileLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_outcome(std::exchange(other.m_outcome, Outcome::NoFile)), m_error(other.m_error),
      m_type(other.m_type)
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_outcome = std::exchange(other.m_outcome, Outcome::NoFile);
        m_error = other.m_error;
        m_type = other.m_type;
    }
    return *this;
}

FileLock FileLock::OnPath(const FilePath& path, Kind kind, std::chrono::milliseconds wait,
                          const Observer& waiting, Access access)
{
    if (path.empty())
    {
        FileLock none;
        none.m_error = ENOENT;
        return none;
    }
    return OpenAndLock(AT_FDCWD, path.c_str(), false, kind, access, Clock::now() + wait, waiting);
}

FileLock FileLock::At(int folder, const char* name, Kind kind, std::chrono::milliseconds wait,
                      const Observer& waiting)
{
    return OpenAndLock(folder, name, true, kind, Access::Any, Clock::now() + wait, waiting);
}

FileLock FileLock::TryAt(int folder, const char* name, Kind kind)
{
    return At(folder, name, kind, std::chrono::milliseconds(0));
}

int FileLock::Release()
{
    return std::exchange(m_fd, -1);
}

FileLock FileLock::OpenAndLock(int folder, const char* name, bool noLinks, Kind kind, Access wanted,
                               std::chrono::steady_clock::time_point giveUp,
                               const Observer& waiting)
{
    const FileIdentity::Links links =
        noLinks ? FileIdentity::Links::NotFollowed : FileIdentity::Links::Followed;
    int access = FirstAccess;
    for (;;)
    {
        FileLock none;
        // The program's own files in a folder (noLinks) never wait for a lease.
        const int fd =
            OpenToLock(folder, name, access, noLinks ? O_NOFOLLOW : 0, wanted == Access::Any,
                       none.m_type, noLinks ? Lease::PassOver : Lease::Break);
        if (fd < 0)
        {
            none.m_error = errno;
            return none;
        }
        const Waited waited = WaitFor(fd, kind, giveUp, waiting);
        if (waited == Waited::NeedsOtherAccess && access != OtherAccess(kind) &&
            (wanted == Access::Any || OtherAccess(kind) == O_RDONLY))
        {
            ::close(fd);
            access = OtherAccess(kind);
            continue;
        }
        if (waited == Waited::Busy)
        {
            ::close(fd);
            return FileLock(-1, Outcome::Busy);
        }
        // A save that finished while the lock was awaited put another file under the name.
        if (waited == Waited::Held && !FileIdentity::IsStillAt(fd, folder, name, links))
        {
            ::close(fd); // and with it the lock on a file no longer there
            continue;
        }
        return FileLock(fd, waited == Waited::Held ? Outcome::Held : Outcome::NoLocks);
    }
}

FileLock::Outcome FileLock::Take(int fd, Kind kind, std::chrono::milliseconds wait,
                                 const Observer& waiting)
{
    switch (WaitFor(fd, kind, Clock::now() + wait, waiting))
    {
    case Waited::Held:
        return Outcome::Held;
    case Waited::Busy:
        return Outcome::Busy;
    case Waited::NoLocks:
    case Waited::NeedsOtherAccess:
        break;
    }
    return Outcome::NoLocks;
}

} // namespace vellomy
