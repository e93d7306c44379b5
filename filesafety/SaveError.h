#pragma once
// The system's own error from the call that made a save fail, said in the user's words.
#include "filesafety/FileLock.h"

#include <wx/string.h>

namespace vellomy
{

class SaveError
{
public:
    SaveError() = delete;

    /// What the call that failed was doing: the same error means another thing for each.
    enum class Call
    {
        CreatingFile, // making a new file in the document's folder
        OpeningFile,  // opening the document's file to write it
        Other,        // writing, syncing, setting the mode, renaming
    };

    /// The reason, to follow "could not be saved as ...: ": "the disk is full", "the disk is
    /// read-only", "the folder no longer exists", "the folder does not allow new files", "it is
    /// write-protected", else the system's own description of `error`.
    static wxString Words(int error, Call call);

    /// The reason given when the file's mode forbids writing it.
    static wxString WriteProtected();
    /// The reason given when another process holds the file for longer than a save, a Put
    /// Back or a reader waits.
    static wxString BusyElsewhere();
    /// The reason given when the file that was checked is no longer at its path when it is to
    /// be written in place: a link or another file took its place.
    static wxString Replaced();

    /// Why the file that `lock` was to open and lock was not opened: another process held it
    /// too long, something that is no regular file is there, or the system's reason.
    static wxString WhyNotOpened(const FileLock& lock);
    /// The reason given when the new contents of a file written in place, which wait in the
    /// kept folder (KeptFolder) before they are written over it, find no room there.
    static wxString NoRoomInKeptFolder();

    /// The reason given for a name that stands for a pipe, a socket or a device.
    static constexpr const char* NotRegularReason = "it is not a regular file";
    /// Why nothing is saved over what stands at `path` (links followed): "a folder has that
    /// name", or NotRegularReason for a pipe, a socket or a device. Empty where a file or nothing
    /// stands there. What is no file is never asked about: the save says what it is.
    static wxString NoFileThere(const FilePath& path);

    /// The message for a failed save: `failed` (e.g. `The document could not be saved as "…"`)
    /// followed by ": " and the reason when there is one, and a full stop; then what the user
    /// can do: free some space where the disk is full (on the disk that holds the kept folder
    /// where that has no room), and save it somewhere else as `elsewhere` says (e.g. "use File >
    /// Save As to save it somewhere else"), unless the reason says to try again later.
    static wxString Message(const wxString& failed, const wxString& why, const wxString& elsewhere);
};

} // namespace vellomy
