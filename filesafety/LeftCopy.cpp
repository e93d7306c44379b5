/*
 * Finds whole copies of a file's old contents in the kept folder, and puts one back or takes it
 * out of the offer. For pairs each record with the folder whose name is the record's without its
 * suffix, and keeps those that name the wanted file and whose copy no one has locked. The record
 * on disk is the state the steps share: PutBack removes it with the copy once the file is written,
 * and SetAside renames it.
 */
#include "filesafety/LeftCopy.h"

#include "filesafety/FileReplacement.h"
#include "filesafety/FileWrites.h"
#include "filesafety/KeptCopy.h"
#include "filesafety/SaveError.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

namespace
{
// A name that is nothing but the ending is refused, so what is left once the ending is cut is
// never empty.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// The file a copy's record names; empty when it cannot be read.
std::string ReadRecord(const std::string& record)
{
    const int fd = ::open(record.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    std::string path(PATH_MAX + 2, '\0');
    // A record of "/a/b" and its line break gives 5 bytes, and the path is cut to 4. An empty
    // answer matches no file, as For gives up early on an empty target.
    const ssize_t got = ::read(fd, path.data(), path.size());
    ::close(fd);
    // Written whole with its line break, or not at all.
    if (got < 2 || path[static_cast<size_t>(got) - 1] != '\n')
        return std::string();
    path.resize(static_cast<size_t>(got) - 1);
    return path;
}

/// Removes a copy's folder with what is in it.
void RemoveFolder(const std::string& folder)
{
    {
        const std::unique_ptr<DIR, CloseDirectory> directory(::opendir(folder.c_str()));
        if (!directory)
            return;
        // Subfolders are not unlinked by this call; one in here would make the rmdir below fail
        // and leave the folder standing.
        while (const dirent* entry = ::readdir(directory.get()))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                ::unlinkat(::dirfd(directory.get()), entry->d_name, 0);
    }
    ::rmdir(folder.c_str());
}

/// A copy's folder without a record, left by a program that stopped while it made the copy,
/// before it wrote over any file: nothing to offer. It goes once no save could still be making it.
bool IsUnfinished(const std::string& kept, const char* name, std::time_t now)
{
    const std::string folder = kept + "/" + name;
    struct stat info;
    if (std::strlen(name) != 6 || ::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid() || now - info.st_mtime < FileReplacement::StaleAfterSeconds)
        return false;
    // Both names are looked for, since a copy set aside has lost its record name but must not be
    // deleted as unfinished.
    struct stat record;
    return ::lstat((folder + KeptCopy::RecordSuffix).c_str(), &record) != 0 &&
           ::lstat((folder + KeptCopy::AsideSuffix).c_str(), &record) != 0;
}
} // namespace

LeftCopy::LeftCopy(const std::string& folder, const std::string& target, std::time_t made)
    : m_folder(folder), m_copy(KeptCopy::CopyPath(folder, target)), m_target(target), m_made(made)
{
}

std::vector<LeftCopy> LeftCopy::For(const FilePath& path)
{
    std::vector<LeftCopy> left;
    const std::string target = FileReplacement::FileWritten(path);
    const std::string kept = KeptCopy::Folder();
    const std::unique_ptr<DIR, CloseDirectory> directory(::opendir(kept.c_str()));
    if (target.empty() || !directory)
        return left;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(directory.get()))
    {
        const std::string name = entry->d_name;
        if (IsUnfinished(kept, entry->d_name, now))
            RemoveFolder(kept + "/" + name);
        if (!EndsWith(name, KeptCopy::RecordSuffix))
            continue;
        const std::string record = kept + "/" + name;
        struct stat info;
        // The record's modification time stands for when the copy was made.
        if (ReadRecord(record) != target || ::stat(record.c_str(), &info) != 0)
            continue;
        const LeftCopy copy(record.substr(0, record.size() - std::strlen(KeptCopy::RecordSuffix)),
                            target, info.st_mtime);
        if (!copy.IsHeld())
            left.push_back(copy);
    }
    // Times are in whole seconds; copies of the same second stay in the order the folder listed
    // them.
    std::stable_sort(left.begin(), left.end(),
                     [](const LeftCopy& a, const LeftCopy& b) { return a.m_made > b.m_made; });
    return left;
}

bool LeftCopy::IsHeld() const
{
    const int fd = ::open(m_copy.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true; // no copy to offer
    // The lock is just a probe, given up when the descriptor closes. A lock refused for whatever
    // reason counts as held, so the copy is not offered.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

wxString LeftCopy::Path() const
{
    return PathInWords(m_copy);
}

bool LeftCopy::PutBack(wxString& why) const
{
    const int fd = ::open(m_copy.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        why = SaveError::Words(errno, SaveError::Call::Other);
        return false;
    }
    ::flock(fd, LOCK_EX); // while it goes back, no other program offers it
    FileReplacement out{FilePath(m_target)};
    std::string piece(PieceSize, '\0');
    // A failed write ends the loop as the end of the copy does; Commit's result then tells the two
    // apart.
    for (off_t at = 0; out.IsOk();)
    {
        const ssize_t got = ReadAt(fd, piece.data(), piece.size(), at);
        if (got < 0)
        {
            // The reason is worded before the close, which could change errno.
            why = SaveError::Words(errno, SaveError::Call::Other);
            ::close(fd);
            return false; // `out` leaves the file as it is
        }
        if (got == 0)
            break;
        out.Write(piece.data(), static_cast<size_t>(got));
        at += got;
    }
    // The copy goes after the commit succeeded, because until then it may be the one whole version
    // of the old contents. The descriptor stays open, and the lock with it, until the removal is
    // done.
    const bool putBack = out.Commit();
    if (putBack)
        KeptCopy::RemoveFiles(m_folder + KeptCopy::RecordSuffix, m_copy, m_folder);
    else
        why = out.Why();
    ::close(fd);
    return putBack;
}

bool LeftCopy::SetAside() const
{
    // One rename both ends the offer, as For looks for the record's ending, and keeps IsUnfinished
    // from clearing the folder away.
    return ::rename((m_folder + KeptCopy::RecordSuffix).c_str(),
                    (m_folder + KeptCopy::AsideSuffix).c_str()) == 0;
}

} // namespace vellomy
