#pragma once
// Opening a file the user chose, to read it. A name may stand for a pipe, a socket, a device or a
// folder: opening a pipe waits until something writes into it, and a device may never end, so
// anything but a regular file is refused before it is opened, and nothing waits on it.
#include "filesafety/FileLock.h"
#include "filesafety/FilePath.h"

#include <wx/file.h>
#include <wx/string.h>

namespace vellomy
{

/// The one way the program opens a chosen file for reading; a class without instances.
class FileToRead
{
public:
    FileToRead() = delete;

    /// Opens the regular file at `path` for reading into `file`. A regular file under a lease
    /// (as Samba and the NFS server hold them) opens as a plain open does. The file is held
    /// with a shared lock (FileLock) as long as `file` keeps it open: while another process
    /// writes the file itself in a save, the open waits for it (up to FileLock::LongestWait,
    /// calling `waiting` meanwhile), so that no reader sees a file half written. False, with the
    /// reason in `why` (the system's words, such as "No such file or directory", "Permission
    /// denied" or "Is a directory", SaveError::NotRegularReason, or SaveError::BusyElsewhere), when
    /// it cannot be opened or is no regular file.
    static bool Open(const FilePath& path, wxFile& file, wxString* why = nullptr,
                     const FileLock::Observer& waiting = {});

    /// Why the file at `path` cannot be opened for reading, as Open says it; empty when it can.
    /// Waits, as Open does, while another process writes the file, calling `waiting`.
    static wxString WhyNotReadable(const FilePath& path, const FileLock::Observer& waiting = {});

    /// The message for a file that cannot be opened: its path, the reason (as Open gives it) and
    /// what the user can do about it.
    static wxString CannotOpenMessage(const FilePath& path, const wxString& reason);
};

} // namespace vellomy
