#include "filesafety/SaveError.h"

#include <wx/log.h>

#include <cerrno>

namespace vellomy
{

wxString SaveError::Words(int error, Call call)
{
    switch (error)
    {
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EROFS:
        return "the disk is read-only";
    case ENOENT:
    case ENOTDIR: // a file now has the folder's name
        if (call == Call::CreatingFile)
            return "the folder no longer exists";
        break;
    case EACCES:
    case EPERM:
        if (call == Call::CreatingFile)
            return "the folder does not allow new files";
        if (call == Call::OpeningFile)
            return WriteProtected();
        break;
    default:
        break;
    }
    return wxSysErrorMsgStr(error);
}

wxString SaveError::WriteProtected()
{
    return "it is write-protected";
}

wxString SaveError::BusyElsewhere()
{
    return "another window or program is saving it and has not finished; try again later";
}

wxString SaveError::Replaced()
{
    return "it was replaced by another file or a link while it was being written";
}

wxString SaveError::Message(const wxString& failed, const wxString& why)
{
    return why.empty() ? failed + "." : failed + ": " + why + ".";
}

} // namespace vellomy
