/*
 * Records a file's device, inode, size and times from stat, and compares them later to tell
 * whether the file came, went or changed. Contents are not read. Both Against methods end in the
 * ExpectedFile one, which stats the path anew.
 */
#include "filesafety/FileStamp.h"

#include "filesafety/FileWrites.h"

#include <cerrno>
#include <sys/stat.h>

namespace vellomy
{

namespace
{
int64_t Nanoseconds(const timespec& time)
{
    return NanosecondsOf(time.tv_sec, time.tv_nsec);
}

/// Whether a failed stat of a path says that nothing is there.
bool NothingThere(int error)
{
    // ENOTDIR comes when a parent in the path is a file, so nothing can be there either.
    return error == ENOENT || error == ENOTDIR;
}
} // namespace

FileStamp::FileStamp(const struct stat& info)
    : m_device(info.st_dev), m_inode(info.st_ino), m_size(info.st_size),
      m_modifiedNs(Nanoseconds(info.st_mtim)), m_statusChangedNs(Nanoseconds(info.st_ctim))
{
}

std::optional<FileStamp> FileStamp::Of(const FilePath& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) // an empty path: ENOENT
        return std::nullopt;
    return FileStamp(info);
}

std::optional<FileStamp> FileStamp::OfRegularFile(const FilePath& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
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

FileStamp::Change FileStamp::Against(const FilePath& path) const
{
    return ExpectedFile(*this).Against(path);
}

bool FileStamp::operator==(const FileStamp& other) const
{
    // The status time also catches a same-size write whose modification time was set back; a mere
    // chmod therefore counts as a change too.
    return m_device == other.m_device && m_inode == other.m_inode && m_size == other.m_size &&
           m_modifiedNs == other.m_modifiedNs && m_statusChangedNs == other.m_statusChangedNs;
}

FileStamp::Change ExpectedFile::Against(const FilePath& path) const
{
    errno = 0;
    const std::optional<FileStamp> now = FileStamp::Of(path);
    if (!now)
    {
        // Any other failure, such as EACCES, does not show that the file went, so it counts as no
        // change.
        if (!NothingThere(errno))
            return FileStamp::Change::None;
        return m_stamp ? FileStamp::Change::Gone : FileStamp::Change::None;
    }
    // Without a stamp no file was expected, so whatever stands there now came meanwhile.
    if (!m_stamp)
        return FileStamp::Change::Came;
    return *now == *m_stamp ? FileStamp::Change::None : FileStamp::Change::Changed;
}

} // namespace vellomy
