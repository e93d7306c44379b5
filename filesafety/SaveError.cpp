/*
 * Turns errors and lock outcomes into phrases that fit after a colon, and joins them into a full
 * message with advice. Message recognizes reasons by comparing their text with what the functions
 * here return, so a reason has to come from them, word for word, to get its own advice.
 */
#include "filesafety/SaveError.h"

#include "filesafety/KeptFolder.h"

#include <wx/log.h>

#include <cerrno>
#include <sys/stat.h>

namespace vellomy
{

wxString SaveError::Words(int error, Call call)
{
    switch (error)
    {
    case ENOSPC:
    case EDQUOT:
        // A used-up quota gets the same words as a full disk, and through them the same advice in
        // Message.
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
        // For other calls the folder or file wording could mislead, so the system's text is used.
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

wxString SaveError::WhyNotOpened(const FileLock& lock)
{
    // Being busy is tested first, then what was found at the name; a type of 0 means nothing was
    // found, which leaves the error number to explain it.
    if (lock.Busy())
        return BusyElsewhere();
    if (S_ISDIR(lock.FoundType()))
        return wxSysErrorMsgStr(EISDIR);
    if (lock.FoundType() != 0)
        return NotRegularReason;
    return wxSysErrorMsgStr(lock.Error());
}

wxString SaveError::NoFileThere(const FilePath& path)
{
    struct stat there;
    // A link that leads nowhere fails here too and gives an empty answer, like a free name.
    if (::stat(path.c_str(), &there) != 0 || S_ISREG(there.st_mode))
        return wxString();
    return S_ISDIR(there.st_mode) ? "a folder has that name" : NotRegularReason;
}

wxString SaveError::NoRoomInKeptFolder()
{
    return wxString::Format("there is no room for its new contents in \"%s\", where they wait "
                            "before they are written over it",
                            KeptFolder::Path().InWords());
}

wxString SaveError::Message(const wxString& failed, const wxString& why, const wxString& elsewhere)
{
    const wxString happened = why.empty() ? failed + "." : failed + ": " + why + ".";
    // Trying again later is already the advice in this reason, so none is added.
    if (why == BusyElsewhere())
        return happened;
    wxString advice = elsewhere;
    // Looked for within the reason, which may say more than this.
    if (why.Contains(NoRoomInKeptFolder()))
        advice = wxString::Format("free some space on the disk that holds \"%s\", or ",
                                  KeptFolder::Path().InWords()) +
                 elsewhere;
    else if (why.Contains(Words(ENOSPC, Call::Other)))
        advice = "free some space on the disk, or " + elsewhere;
    // With "the disk is full" and "use File > Save As", the message ends "the disk is full. Free
    // some space on the disk, or use File > Save As."
    return happened + " " + advice.Left(1).Upper() + advice.Mid(1) + ".";
}

} // namespace vellomy
