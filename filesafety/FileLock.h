#pragma once
// Saves of one file by several processes, taken in turn.
#include <chrono>

namespace vellomy
{

/// An advisory lock on an existing file, held while the object lives: every save of the file
/// takes it before it looks at the file and keeps it until the new contents are the file's, so
/// that two saves never write over each other unseen. A file replaced while the lock was awaited
/// is locked anew. Without a file, or on a file system without locks, nothing is held.
class FileLock
{
public:
    /// Locks the file at `path` (the system's bytes, no symbolic link), waiting up to `wait`
    /// while another process holds it.
    FileLock(const char* path, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// Whether another process held the file for the whole wait: nothing is held then.
    bool Busy() const { return m_busy; }

private:
    int m_fd = -1;
    bool m_busy = false;
};

} // namespace vellomy
