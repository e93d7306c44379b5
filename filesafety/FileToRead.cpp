#include "filesafety/FileToRead.h"

#include "filesafety/FileIdentity.h"
#include "filesafety/FileWrites.h"
#include "filesafety/SaveError.h"

#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

namespace
{

/// Why a file of this kind is not read.
wxString WhyNotForKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return wxSysErrorMsgStr(EISDIR);
    return FileToRead::NotRegularReason;
}

wxString SystemReason()
{
    const int error = errno;
    return wxSysErrorMsgStr(error);
}

/// Whether the open file is the one at `path` now.
bool IsStillAt(int fd, const FilePath& path)
{
    const std::optional<FileIdentity> open = FileIdentity::OfOpen(fd);
    const std::optional<FileIdentity> there = FileIdentity::Of(path.c_str());
    return open && there && open->IsSameFile(*there);
}

} // namespace

bool FileToRead::Open(const FilePath& path, wxFile& file, wxString* why,
                      const FileLock::Observer& waiting)
{
    wxString reason;
    int descriptor = -1;
    if (path.empty())
        reason = wxSysErrorMsgStr(ENOENT);
    else
        reason = OpenAndLock(path, waiting, descriptor);
    if (!reason.empty())
    {
        if (why)
            *why = reason;
        return false;
    }
    file.Attach(descriptor);
    if (why)
        why->clear();
    return true;
}

wxString FileToRead::OpenAndLock(const FilePath& path, const FileLock::Observer& waiting,
                                 int& descriptor)
{
    const auto giveUp = std::chrono::steady_clock::now() + FileLock::LongestWait;
    for (;;)
    {
        mode_t type = 0;
        descriptor = OpenRegularFileAt(AT_FDCWD, path.c_str(), O_RDONLY, type);
        if (descriptor < 0)
            return type != 0 ? WhyNotForKind(type) : SystemReason();
        // Held while the file is read: a save that writes the file itself holds it meanwhile,
        // and a reader never sees it half written.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        const FileLock::Outcome locked =
            FileLock::Take(descriptor, FileLock::Kind::Shared,
                           std::max(left, std::chrono::milliseconds(0)), waiting);
        if (locked == FileLock::Outcome::Busy)
        {
            ::close(descriptor);
            descriptor = -1;
            return SaveError::BusyElsewhere();
        }
        // A save that replaced the file while the lock was awaited left the old one here.
        if (locked != FileLock::Outcome::Held || IsStillAt(descriptor, path))
            return wxEmptyString;
        ::close(descriptor);
        descriptor = -1;
    }
}

wxString FileToRead::WhyNotReadable(const FilePath& path, const FileLock::Observer& waiting)
{
    wxFile file;
    wxString why;
    Open(path, file, &why, waiting);
    return why;
}

wxString FileToRead::CannotOpenMessage(const FilePath& path, const wxString& reason)
{
    return wxString::Format("The file \"%s\" could not be opened: %s.", path.InWords(), reason);
}

} // namespace vellomy
