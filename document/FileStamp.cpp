/*
 * Takes a file's identity, size and modification time from one stat result and compares them field
 * by field with a later one.
 */
#include "document/FileStamp.h"

#include <cerrno>
#include <sys/stat.h>

namespace vellomy
{

// Seconds are widened to 64 bits before scaling: 2 s and 5 ns give 2000000005.
FileStamp::FileStamp(const struct stat& info)
    : m_device(info.st_dev), m_inode(info.st_ino), m_size(info.st_size),
      m_modifiedNs(static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec)
{
}

std::optional<FileStamp> FileStamp::Of(const wxString& path)
{
    struct stat info;
    if (::stat(path.fn_str(), &info) != 0)
        return std::nullopt;
    return FileStamp(info);
}

std::optional<FileStamp> FileStamp::OfOpen(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return FileStamp(info);
}

FileStamp::Change FileStamp::Against(const wxString& path) const
{
    struct stat info;
    if (::stat(path.fn_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Change::Gone : Change::None;
    return FileStamp(info) == *this ? Change::None : Change::Changed;
}

bool FileStamp::operator==(const FileStamp& other) const
{
    // A file renamed over the old one has another inode, so it differs even at equal size and
    // time.
    return m_device == other.m_device && m_inode == other.m_inode && m_size == other.m_size &&
           m_modifiedNs == other.m_modifiedNs;
}

} // namespace vellomy
