#pragma once
// Which file a name stands for, whatever its name.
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
    FileIdentity() = default;
    FileIdentity(dev_t device, ino_t inode, std::optional<long long> birthNs = std::nullopt)
        : m_device(device), m_inode(inode), m_birthNs(birthNs)
    {
    }

    /// The identity of the file at `path` (the system's bytes), links followed unless
    /// `followLinks` is false; none when it cannot be examined.
    static std::optional<FileIdentity> Of(const char* path, bool followLinks = true);
    /// The identity of an open file.
    static std::optional<FileIdentity> OfOpen(int fd);

    dev_t Device() const { return m_device; }
    ino_t Inode() const { return m_inode; }
    /// Nanoseconds since 1970, where the file system tells.
    const std::optional<long long>& BirthNs() const { return m_birthNs; }

    /// The same file: the same device and inode, born at the same moment where both tell.
    bool IsSameFile(const FileIdentity& other) const;

private:
    dev_t m_device = 0;
    ino_t m_inode = 0;
    std::optional<long long> m_birthNs;
};

} // namespace vellomy
