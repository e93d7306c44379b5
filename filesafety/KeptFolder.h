#pragma once
// The folder of kept copies in the user's data folder, read as outside input: whatever stands in
// it may have been put there by another program, so nothing in it is opened through a link,
// waited on, or used unless it is a regular file or a folder of this user's with a name the
// program gives.
#include "filesafety/DiskSteps.h"
#include "filesafety/FileLock.h"
#include "filesafety/FilePath.h"
#include "filesafety/FileWrites.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vellomy
{

/// An open folder of this user's, whose entries are reached only through it: a file is opened
/// only when it is a regular file of this user's, a folder only when it is a folder of this
/// user's, never through a link and never waiting (a pipe, a lease another process holds), and an
/// entry is removed only when it is such a file or folder. Nothing outside the folder is reached
/// through it.
class OwnFolder
{
public:
    OwnFolder() = default;
    /// Opens the folder `name` of the open folder `parent` (AT_FDCWD: `name` is a path `path`),
    /// a link at its end not followed: not open, errno set, when it is no folder of this user's.
    static OwnFolder Open(int parent, const char* name, FilePath path);

    bool IsOpen() const { return m_fd.IsOpen(); }
    int Descriptor() const { return m_fd.Get(); }
    /// Where it is, for messages.
    const FilePath& Path() const { return m_path; }
    /// Another descriptor of the same folder.
    OwnFolder Duplicate() const;

    /// The names of its entries.
    std::vector<std::string> Names() const;
    /// The folder `name` in it, as Open opens one.
    OwnFolder Folder(const std::string& name) const;
    /// Opens the regular file `name` of this user's for reading, at once or not at all: its
    /// length in `length` and when it was last written in `writtenNs` (nanoseconds since 1970).
    /// Not open, errno set, when it is anything else or cannot be opened at once.
    OpenDescriptor OpenToRead(const std::string& name, long long& length,
                              long long& writtenNs) const;
    /// Opens the regular file `name` of this user's and locks it (FileLock::At), waiting up to
    /// `wait`: no descriptor (NoFile) when it is anything else; errno ENOENT in Error() when
    /// there is nothing under the name.
    FileLock Lock(const std::string& name, FileLock::Kind kind, std::chrono::milliseconds wait,
                  const FileLock::Observer& waiting = {}) const;

    /// Makes the regular file `name` for this user alone, opened for reading and writing: -1,
    /// errno set, when it cannot (also when something has the name).
    int MakeFile(const std::string& name) const;
    /// Gives the regular file `name` of this user's a second name `to` in the folder `into`.
    bool Link(const std::string& name, const OwnFolder& into, const std::string& to) const;
    /// Gives the regular file `name` of this user's the name `to` in the folder `into`, in the
    /// place of whatever has that name.
    bool Rename(const std::string& name, const OwnFolder& into, const std::string& to) const;
    /// Removes the regular file `name` of this user's; anything else stays.
    bool Remove(const std::string& name) const;
    /// Removes the empty folder `name`.
    bool RemoveFolder(const std::string& name) const;
    /// Makes the symbolic link `name` whose text is `text`: false, errno set, when it cannot
    /// (also when something has the name).
    bool MakeLink(const std::string& name, const std::string& text) const;
    /// The text of the symbolic link `name` of this user's; none when it is anything else.
    std::optional<std::string> LinkText(const std::string& name) const;
    /// Removes the symbolic link `name` of this user's; anything else stays.
    bool RemoveLink(const std::string& name) const;
    /// Makes the names made, renamed and removed in it outlive a crash of the system: false,
    /// errno set, when it cannot.
    bool Sync() const;

    /// Whether the entry `name` is a regular file of this user's.
    bool IsOwnFile(const std::string& name) const;
    /// Whether anything has the name `name` in it, or that cannot be told.
    bool Has(const std::string& name) const;

private:
    OpenDescriptor m_fd;
    FilePath m_path;
};

/// The folder where kept copies go: "vellomy/kept" in the user's data folder ($XDG_DATA_HOME,
/// else ".local/share" in the home folder). Its entries are a folder of its own for each copy
/// (or for new contents collected there), named by six letters or digits, and the record of a
/// copy beside its folder, named as the folder with a suffix.
class KeptFolder
{
public:
    KeptFolder() = delete;

    /// Where it is.
    static FilePath Path();
    /// The folder as it is: not open when there is none, or it is no folder of this user's.
    static OwnFolder Open();
    /// The same, making it first, with the folders above it that are missing, for this user
    /// alone.
    static OwnFolder Make();
    /// Makes a new folder of its own in the kept folder `kept` (a step MakeKeptFolder): open,
    /// its name in `name`; not open, errno set, when it cannot be made.
    static OwnFolder NewEntry(const OwnFolder& kept, const DiskSteps& steps, std::string& name);

    /// Whether `name` is one the program gives a folder of its own: six letters or digits.
    static bool IsEntryName(const std::string& name);
    /// The entry whose record `name` is, when it ends in `suffix`; empty when it is no such
    /// record's name.
    static std::string EntryOf(const std::string& name, const std::string& suffix);
    /// Whether a file of a folder of its own may have the name `name`: one part of a path, that
    /// fits a folder.
    static bool IsFileName(const std::string& name);
};

} // namespace vellomy
