#pragma once
// The low-level steps on open files and folders that the saving classes share.
#include "filesafety/DiskSteps.h"
#include "filesafety/FilePath.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

struct stat;

namespace vellomy
{

class ContentSum;

/// The size of the pieces in which files are read and copied: whole blocks of ContentSum.
constexpr size_t PieceSize = 256 * 1024;

/// Reads up to `count` bytes at `offset`, going on after interruptions: the count read (0 at the
/// end), or -1 with errno set.
ssize_t ReadAt(int fd, char* into, size_t count, off_t offset);

/// Writes all `count` bytes at `offset` of the file, going on after short writes and
/// interruptions. False, with errno set to the system's reason, when the system refuses.
bool WriteAllAt(int fd, const void* data, size_t count, off_t offset);

/// Copies the bytes of `from` from `begin` up to its end or `end` into `to` at the same place,
/// each piece a step `each` of `steps`; `sum`, when given, takes in every byte copied. The
/// offset reached, or -1 with errno set.
off_t CopyRange(int from, int to, off_t begin, off_t end, const DiskSteps& steps, DiskStep each,
                ContentSum* sum = nullptr);

/// Makes the first `length` bytes of `from` the contents of the file `to`, in place: the whole
/// blocks (ContentSum) first, each piece a step WriteOver; then the file is cut to their end
/// (Truncate), the last part block written, and the file synced (SyncFile). Wherever it stops,
/// the file holds whole blocks of the new contents and of what it held, each in its place, and
/// ends where one of them ends. False, with errno set, when it cannot.
bool WriteOverInPlace(int from, int to, long long length, const DiskSteps& steps);

/// What an open does with a regular file under a lease (as Samba and the NFS server hold them).
enum class Lease
{
    /// Opened so that the lease is broken as usual, waiting for its holder to let go: a file the
    /// user chose.
    Break,
    /// Passed over at once (errno EWOULDBLOCK): the program's own files in a folder it reads as
    /// outside input, where whatever holds a lease is not waited for.
    PassOver,
};

/// Opens the file `name` in the open folder `folder` (AT_FDCWD: `name` is a path) with `flags`
/// (its access, and O_NOFOLLOW where a link must not be followed), only when it is a regular
/// file, and without waiting on anything else: a name may stand for a pipe or a device by now.
/// A regular file under a lease is opened as `lease` says. Answers the descriptor, whose reads
/// and writes block; or -1 with errno set when it cannot be opened; or -1 with errno 0 and
/// `type` (S_IFMT) telling what is there when that is no regular file.
int OpenRegularFileAt(int folder, const char* name, int flags, mode_t& type,
                      Lease lease = Lease::Break);

/// Makes a new regular file in the open folder `folder` named `prefix` and six letters or digits
/// of the system's randomness, with `mode` (the umask and the folder's default ACL applied as to
/// any new file), and opens it for reading and writing: its descriptor, its name in `name`; or
/// -1 with errno set when it cannot be made.
int MakeNewFileAt(int folder, const std::string& prefix, mode_t mode, std::string& name);
/// The same for a new folder of this user's alone: false, errno set, when it cannot be made.
bool MakeNewFolderAt(int folder, const std::string& prefix, std::string& name);

/// Gives the file `from` the name `to` only while nothing has that name: false with errno EEXIST
/// when something has it. Where the file system cannot rename so, a second name is made and the
/// first removed, and where it has no second names either, the name is looked at just before.
bool RenameWithoutReplacing(const FilePath& from, const FilePath& to);

/// A time the system tells in `seconds` and `nanoseconds` since 1970, in nanoseconds: any time a
/// file system holds (another program may date a file in 2300), one past what the count holds
/// (after 2262, before 1677) taken as the nearest that it does.
long long NanosecondsOf(long long seconds, long long nanoseconds);
/// When the file that `info` tells of was last written, in nanoseconds since 1970 (NanosecondsOf).
long long ModifiedNs(const struct stat& info);

/// Syncs the open folder `folder`, so that the names made, renamed or removed in it outlive a
/// crash of the system. True where the system does not sync folders.
bool SyncFolder(int folder);
/// The same for the folder at `path`, in which the open file `fileInIt` has a name: where the
/// folder may not be opened for reading (mode 0333), its whole file system is synced instead.
/// False, errno set, when the name may not have reached the disk.
bool SyncFolder(const FilePath& path, int fileInIt);

/// Whether `name` is one that the system made from a pattern of `prefix` and six X (mkstemp, or
/// MakeNewAt): the prefix and six letters or digits.
bool IsMadeFromPattern(const char* name, const std::string& prefix);

/// Removes from the folder `folder` the regular files of this user whose names `matches` and
/// that were last changed `age` ago or earlier: files left by a program that was killed, when
/// no live program can take so long over one. Links, folders and other names stay; a folder
/// that cannot be listed is left alone.
void RemoveStaleFiles(const FilePath& folder, const std::function<bool(const char* name)>& matches,
                      std::chrono::seconds age);

/// Calls `each` with the name of every entry of the open folder `folder` but "." and "..";
/// nothing for a folder that cannot be listed. The folder's descriptor stays open.
void ForEachName(int folder, const std::function<void(const char* name)>& each);
/// The same, with the number of the entry's inode as the listing tells it.
void ForEachEntry(int folder, const std::function<void(const char* name, ino_t inode)>& each);

/// A descriptor that is closed when it goes.
class OpenDescriptor
{
public:
    explicit OpenDescriptor(int fd = -1) : m_fd(fd) {}
    ~OpenDescriptor() { Close(); }
    OpenDescriptor(OpenDescriptor&& other) noexcept : m_fd(other.Release()) {}
    OpenDescriptor& operator=(OpenDescriptor&& other) noexcept
    {
        if (this != &other)
        {
            Close();
            m_fd = other.Release();
        }
        return *this;
    }
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void Close();

private:
    int m_fd;
};

} // namespace vellomy
