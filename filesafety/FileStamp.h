#pragma once
// What a file on disk was when the program last read or wrote it, so that a save can tell whether
// another program has changed, replaced or removed it since.
#include "filesafety/FilePath.h"

#include <cstdint>
#include <optional>
#include <sys/types.h>

struct stat;

namespace vellomy
{

/// A file's identity (device and inode), size, and times of modification and of status change in
/// nanoseconds. The status-change time is the system's own: a program that writes the file and
/// sets the old modification time again still changes it.
class FileStamp
{
public:
    /// How the file on disk stands against a stamp.
    enum class Change
    {
        None,    // the same file, as it was
        Changed, // another file, or the same one written since
        Gone,    // nothing there: the file, or its folder, was moved or deleted
        Came,    // a file where there was none
    };

    /// The stamp of the file at `path`, symbolic links followed; none when it cannot be examined.
    static std::optional<FileStamp> Of(const FilePath& path);
    /// The stamp of the regular file at `path`, symbolic links followed; none where none stands,
    /// also where a folder, a pipe or another thing that is no file has the name.
    static std::optional<FileStamp> OfRegularFile(const FilePath& path);
    /// The stamp of an open file; none when it cannot be examined.
    static std::optional<FileStamp> OfOpen(int fd);

    /// How the file at `path` (links followed) stands against this stamp. A file that cannot be
    /// examined for another reason than its absence (a folder on the way that may not be
    /// searched) counts as None: the save that follows meets the same reason and names it.
    Change Against(const FilePath& path) const;

    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }

    /// When the file was last written, in nanoseconds since 1970.
    int64_t WrittenNs() const { return m_modifiedNs; }

private:
    explicit FileStamp(const struct stat& info);

    dev_t m_device;
    ino_t m_inode;
    off_t m_size;
    int64_t m_modifiedNs;
    int64_t m_statusChangedNs;
};

/// What a save may write over: the file the window last read or wrote there, or the one the user
/// was shown in a question about the name and agreed to replace, as its stamp saw it, and nothing
/// else; where the user was shown no file, no file at all.
class ExpectedFile
{
public:
    /// Only the file `stamp` saw may be written over; without a stamp, only no file.
    explicit ExpectedFile(const std::optional<FileStamp>& stamp) : m_stamp(stamp) {}
    /// The file at `path` (links followed) as a question about the name shows it to the user:
    /// taken as the question is put, so that a Yes agrees to that file and to no other that
    /// comes while the user reads. None where no file stands: nothing else is ever agreed to.
    static ExpectedFile Shown(const FilePath& path)
    {
        return ExpectedFile(FileStamp::OfRegularFile(path));
    }

    /// How the file at `path` (links followed) stands against what is expected: None when the
    /// save may write over what is there.
    FileStamp::Change Against(const FilePath& path) const;

private:
    std::optional<FileStamp> m_stamp;
};

} // namespace vellomy
