#pragma once
// The low-level steps on open files and folders that the saving classes share.
#include "filesafety/DiskSteps.h"

#include <wx/string.h>

#include <chrono>
#include <cstddef>
#include <dirent.h>
#include <functional>
#include <string>
#include <sys/types.h>

struct stat;

namespace vellomy
{

class ContentSum;

/// The size of the pieces in which files are read and copied.
constexpr size_t PieceSize = 256 * 1024;

/// Reads up to `count` bytes at `offset`, going on after interruptions: the count read (0 at the
/// end), or -1 with errno set.
ssize_t ReadAt(int fd, char* into, size_t count, off_t offset);

/// Writes all `count` bytes at `offset` of the file, going on after short writes and
/// interruptions. False, with errno set to the system's reason, when the system refuses.
bool WriteAllAt(int fd, const void* data, size_t count, off_t offset);

/// Copies `from` into `to` from their starts, up to the end of `from` or `length` bytes, each
/// piece a step `each` of `steps`; `sum`, when given, takes in every byte copied. The count
/// copied, or -1 with errno set.
off_t CopyBytes(int from, int to, off_t length, const DiskSteps& steps, DiskStep each,
                ContentSum* sum = nullptr);

/// Opens the file `name` in the open folder `folder` (AT_FDCWD: `name` is a path) with `flags`
/// (its access, and O_NOFOLLOW where a link must not be followed), only when it is a regular
/// file, and without waiting on anything else: a name may stand for a pipe or a device by now.
/// A regular file under a lease (as Samba and the NFS server hold them) is opened so that the
/// lease is broken as usual. Answers the descriptor, whose reads and writes block; or -1 with
/// errno set when it cannot be opened; or -1 with errno 0 and `type` (S_IFMT) telling what is
/// there when that is no regular file.
int OpenRegularFileAt(int folder, const char* name, int flags, mode_t& type);

/// The folder that holds `path` (the system's bytes): "." for a bare name, "/" at the root.
std::string FolderOf(const std::string& path);

/// The last part of `path`, after its last slash.
std::string NameOf(const std::string& path);

/// When the file that `info` tells of was last written, in nanoseconds since 1970.
long long ModifiedNs(const struct stat& info);

/// Whether `path` (no link followed) still names the open file `fd`: another process may have
/// removed it, and put something else there, since it was opened.
bool IsStillNamed(int fd, const std::string& path);

/// Syncs the folder `folder`, so that the names made, renamed or removed in it outlive a crash of
/// the system. Nothing happens to a folder that cannot be opened (mode 0333 allows no reading):
/// the system keeps its names its own way.
void SyncFolder(const std::string& folder);

/// Closes a folder opened with opendir, for a std::unique_ptr that owns it.
struct CloseDirectory
{
    void operator()(DIR* directory) const { ::closedir(directory); }
};

/// Whether `name` is one that the system made from a pattern of `prefix` and six X (mkstemp):
/// the prefix and six letters or digits.
bool IsMadeFromPattern(const char* name, const std::string& prefix);

/// A path given as the system's bytes, for a message: decoded as file names are, else byte by
/// byte, so that no path is lost from a message.
wxString PathInWords(const std::string& path);

/// Removes from the folder `folder` (the system's bytes) the regular files of this user whose
/// names `matches` and that were last changed `age` ago or earlier: files left by a program that
/// was killed, when no live program can take so long over one. Links, folders and other names
/// stay; a folder that cannot be listed is left alone.
void RemoveStaleFiles(const char* folder, const std::function<bool(const char* name)>& matches,
                      std::chrono::seconds age);

/// Calls `each` with the name of every entry of the open folder `folder` but "." and "..";
/// nothing for a folder that cannot be listed. The folder's descriptor stays open.
void ForEachName(int folder, const std::function<void(const char* name)>& each);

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
