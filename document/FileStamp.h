#pragma once
// What a file on disk was when the program last read or wrote it, so that a save can tell whether
// another program has changed, replaced or removed it since.
#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <sys/types.h>

struct stat;

namespace vellomy
{

/// A file's identity (device and inode), size and modification time in nanoseconds.
class FileStamp
{
public:
    /// How the file on disk stands against a stamp.
    enum class Change
    {
        None,    // the same file, as it was
        Changed, // another file, or the same one written since
        Gone,    // nothing there: the file, or its folder, was moved or deleted
    };

    /// The stamp of the file at `path`, symbolic links followed; none when it cannot be examined.
    static std::optional<FileStamp> Of(const wxString& path);
    /// The stamp of an open file; none when it cannot be examined.
    static std::optional<FileStamp> OfOpen(int fd);

    /// How the file at `path` (links followed) stands against this stamp. A file that cannot be
    /// examined for another reason than its absence (a folder on the way that may not be
    /// searched) counts as None: the save that follows meets the same reason and names it.
    Change Against(const wxString& path) const;

    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }

private:
    explicit FileStamp(const struct stat& info);

    dev_t m_device;
    ino_t m_inode;
    off_t m_size;
    int64_t m_modifiedNs;
};

} // namespace vellomy
