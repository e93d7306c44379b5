#include "filesafety/FileToRead.h"

#include <wx/log.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

namespace
{

/// Why a file of this kind is not read: empty for a regular file.
wxString WhyNotForKind(mode_t mode)
{
    if (S_ISREG(mode))
        return wxEmptyString;
    if (S_ISDIR(mode))
        return wxSysErrorMsgStr(EISDIR);
    return FileToRead::NotRegularReason;
}

wxString SystemReason()
{
    const int error = errno;
    return wxSysErrorMsgStr(error);
}

} // namespace

bool FileToRead::Open(const FilePath& path, wxFile& file, wxString* why)
{
    wxString reason;
    struct stat info = {};
    if (path.empty())
        reason = wxSysErrorMsgStr(ENOENT);
    else if (::stat(path.c_str(), &info) != 0)
        reason = SystemReason();
    else
        reason = WhyNotForKind(info.st_mode);
    int descriptor = -1;
    if (reason.empty())
    {
        // Without waiting, should the name stand for something else by now; what was opened is
        // looked at once more.
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (descriptor < 0)
            reason = SystemReason();
        else if (::fstat(descriptor, &info) != 0)
            reason = SystemReason();
        else
            reason = WhyNotForKind(info.st_mode);
    }
    if (!reason.empty())
    {
        if (descriptor >= 0)
            ::close(descriptor);
        if (why)
            *why = reason;
        return false;
    }
    // A regular file never waits; reading it goes on as usual.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags != -1)
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    file.Attach(descriptor);
    if (why)
        why->clear();
    return true;
}

wxString FileToRead::WhyNotReadable(const FilePath& path)
{
    wxFile file;
    wxString why;
    Open(path, file, &why);
    return why;
}

wxString FileToRead::CannotOpenMessage(const FilePath& path, const wxString& reason)
{
    return wxString::Format("The file \"%s\" could not be opened: %s.", path.InWords(), reason);
}

} // namespace vellomy
