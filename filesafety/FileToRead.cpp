#include "filesafety/FileToRead.h"

#include "filesafety/SaveError.h"

#include <wx/log.h>

#include <cerrno>

namespace vellomy
{

bool FileToRead::Open(const FilePath& path, wxFile& file, wxString* why,
                      const FileLock::Observer& waiting)
{
    // Held while the file is read: a save that writes the file itself holds it meanwhile, and a
    // reader never sees it half written.
    FileLock lock = FileLock::OnPath(path, FileLock::Kind::Shared, FileLock::LongestWait, waiting,
                                     FileLock::Access::Read);
    if (lock.Descriptor() < 0)
    {
        if (why)
            *why = SaveError::WhyNotOpened(lock);
        return false;
    }
    file.Attach(lock.Release());
    if (why)
        why->clear();
    return true;
}

wxString FileToRead::WhyNotReadable(const FilePath& path, const FileLock::Observer& waiting)
{
    wxFile file;
    wxString why;
    Open(path, file, &why, waiting);
    return why;
}

namespace
{
/// What the user can do about a file that cannot be opened for `reason`, as Open words it; empty
/// where the reason says it itself.
wxString WhatToDo(const wxString& reason)
{
    if (reason == SaveError::BusyElsewhere())
        return wxString();
    if (reason == wxSysErrorMsgStr(EACCES) || reason == wxSysErrorMsgStr(EPERM))
        return "Ask the owner of the file to let you read it, or choose another file.";
    if (reason == wxSysErrorMsgStr(ENOENT) || reason == wxSysErrorMsgStr(ENOTDIR))
        return "Check that it was not moved, renamed or deleted, or choose another file.";
    if (reason == wxSysErrorMsgStr(EISDIR) || reason == SaveError::NotRegularReason)
        return "Choose a regular file instead.";
    return "Try again, or choose another file.";
}
} // namespace

wxString FileToRead::CannotOpenMessage(const FilePath& path, const wxString& reason)
{
    const wxString happened =
        wxString::Format("The file \"%s\" could not be opened: %s.", path.InWords(), reason);
    const wxString whatToDo = WhatToDo(reason);
    return whatToDo.empty() ? happened : happened + " " + whatToDo;
}

} // namespace vellomy
