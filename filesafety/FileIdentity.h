#pragma once
// Which file a name stands for, whatever its name.
#include "filesafety/FilePath.h"

#include <fcntl.h>
#include <optional>
#include <sys/types.h>

namespace vellomy
{

/// A file's device and inode, and its birth time where the file system keeps one: two names
/// with the same identity are one file (hard links), and a file made later in the place of a
/// deleted one, under the same inode, is told apart by its birth time.
class FileIdentity
{
public:
    /// Whether a symbolic link at the end of a path is followed.
    enum class Links
    {
        Followed,
        NotFollowed,
    };

    FileIdentity(dev_t device, ino_t inode, std::optional<long long> birthNs = std::nullopt)
        : m_device(device), m_inode(inode), m_birthNs(birthNs)
    {
    }

    /// The identity of the file at `path`; none when it cannot be examined.
    static std::optional<FileIdentity> Of(const FilePath& path, Links links = Links::Followed);
    /// The identity of the file `name` of the open folder `folder` (AT_FDCWD: `name` is a path).
    static std::optional<FileIdentity> At(int folder, const char* name, Links links);
    /// The identity of an open file.
    static std::optional<FileIdentity> OfOpen(int fd);

    /// Whether the open file `fd` is still the file that `name` of the open folder `folder`
    /// (AT_FDCWD: `name` is a path) names: another process may have put another file, or a link,
    /// under the name since it was opened. The one way the library asks this.
    static bool IsStillAt(int fd, int folder, const char* name, Links links);
    static bool IsStillAt(int fd, const FilePath& path, Links links)
    {
        return IsStillAt(fd, AT_FDCWD, path.c_str(), links);
    }

    /// Opens the regular file at `path` with `flags`, a link at its end not followed, only when
    /// it is this file: exactly the file that was checked. -1 with errno set when nothing can be
    /// opened there; -1 with errno ESTALE when another file, a link or no regular file is there.
    /// The one way the library opens a file it checked.
    int OpenIfStillAt(const FilePath& path, int flags) const;

    dev_t Device() const { return m_device; }
    ino_t Inode() const { return m_inode; }
    /// Nanoseconds since 1970, where the file system tells.
    const std::optional<long long>& BirthNs() const { return m_birthNs; }

    /// The same file: the same device and inode, born at the same moment where both tell.
    bool IsSameFile(const FileIdentity& other) const;
    /// The same inode, born at the same moment where both tell, on whatever device: what is left
    /// to compare of a file whose disk was mounted again under another device number (a network
    /// disk after a restart). Only with another sign of the same file, such as its path.
    bool IsSameInode(const FileIdentity& other) const;

private:
    dev_t m_device = 0;
    ino_t m_inode = 0;
    std::optional<long long> m_birthNs;
};

} // namespace vellomy
