#pragma once
// The one way the program locks a file: saves of one file take turns, a reader waits while a
// save writes the file itself, and a save's own files tell whether it still runs.
#include "filesafety/FilePath.h"

#include <chrono>
#include <functional>
#include <sys/types.h>

namespace vellomy
{

/// An advisory lock (flock) on a regular file. A save holds its file's lock exclusively from its
/// start to its end, and so does a Put Back; a reader holds it shared while it reads; a save's
/// staging file and kept copy are locked exclusively by their save, so that one whose lock can be
/// taken was left by a save that did not finish; a look at a kept copy holds it shared, so that
/// it is never taken for a save (KeptCopy). A network file system that locks only files open for
/// writing (EBADF) has the file opened for writing and locked again. Every outcome is told.
class FileLock
{
public:
    enum class Kind
    {
        Exclusive,
        Shared,
    };

    /// How taking the lock ended.
    enum class Outcome
    {
        Held,    // the lock is this process's
        Busy,    // another process held it for the whole wait
        NoLocks, // the file system keeps no locks here: the file is open, nothing is held
        NoFile,  // no regular file there that this user may open: nothing is held
    };

    /// What the file is opened for besides the lock.
    enum class Access
    {
        Any,  // reading where the user may (opening for writing breaks a lease), else writing
        Read, // reading: a user who may not read the file gets no lock
    };

    /// Called about every tenth of a second while a lock is waited for, so that a window can
    /// show that it waits and paint itself meanwhile.
    using Observer = std::function<void()>;

    /// How long a save, a Put Back or a reader waits while another process holds the file: no
    /// save takes nearly as long.
    static constexpr std::chrono::seconds LongestWait{30};
    /// How often the observer is called while the lock is waited for.
    static constexpr std::chrono::milliseconds ObserverEvery{100};

    /// Holds nothing.
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// Opens the regular file at `path` (links followed) and locks it, waiting up to `wait`
    /// while another process holds it. A file put in its place while the lock was awaited is
    /// opened and locked anew. Nothing that is no regular file is opened, and nothing is waited
    /// on but the lock.
    static FileLock OnPath(const FilePath& path, Kind kind, std::chrono::milliseconds wait,
                           const Observer& waiting = {}, Access access = Access::Any);
    /// The same for the regular file `name` of the open folder `folder`, a link not followed:
    /// one of the program's own files, passed over at once when another process holds a lease on
    /// it (NoFile, Error() EWOULDBLOCK).
    static FileLock At(int folder, const char* name, Kind kind, std::chrono::milliseconds wait,
                       const Observer& waiting = {});
    /// Tries once, without waiting, to lock the regular file `name` of the open folder
    /// `folder` (a link is not followed).
    static FileLock TryAt(int folder, const char* name, Kind kind = Kind::Exclusive);
    /// Locks the open file `fd`, waiting up to `wait`. The lock is the descriptor's: it goes
    /// when the descriptor is closed. A descriptor that cannot take this kind of lock (open
    /// for reading only, on a network file system, for an exclusive one) holds none (NoLocks).
    static Outcome Take(int fd, Kind kind, std::chrono::milliseconds wait,
                        const Observer& waiting = {});

    Outcome Result() const { return m_outcome; }
    bool Held() const { return m_outcome == Outcome::Held; }
    /// Whether another process held the file for the whole wait: nothing is held then.
    bool Busy() const { return m_outcome == Outcome::Busy; }
    /// The file that was opened to be locked, while the object lives: -1 when none was.
    int Descriptor() const { return m_fd; }
    /// Hands the open file, and with it the lock, to the caller, who closes it.
    int Release();
    /// Why no file was opened (NoFile): the system's error, 0 when something that is no regular
    /// file is there (FoundType).
    int Error() const { return m_error; }
    /// What is there (S_IFMT) when it is no regular file; 0 otherwise.
    mode_t FoundType() const { return m_type; }

private:
    FileLock(int fd, Outcome outcome) : m_fd(fd), m_outcome(outcome) {}
    /// Opens the regular file `name` of `folder` and locks it: a file put in its place
    /// meanwhile is opened and locked anew.
    static FileLock OpenAndLock(int folder, const char* name, bool noLinks, Kind kind,
                                Access access, std::chrono::steady_clock::time_point giveUp,
                                const Observer& waiting);

    int m_fd = -1;
    Outcome m_outcome = Outcome::NoFile;
    int m_error = 0;
    mode_t m_type = 0;
};

} // namespace vellomy
