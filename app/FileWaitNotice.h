#pragma once
// The main window while it waits for a file that another window or program is saving.
#include "filesafety/FileLock.h"
#include "filesafety/FilePath.h"

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/string.h>

#include <memory>

namespace vellomy
{

/// A save, an open or a Put Back of the main window, which may wait for another window or
/// program to finish saving its file (FileLock). While it waits, the status bar says so and the
/// window paints itself; nothing the user does reaches it meanwhile, and a request to close the
/// window is refused, since the document is in the middle of being saved or read. The message
/// goes with the object.
class FileWaitNotice
{
public:
    /// The status bar's text while the file at `path` is waited for.
    static wxString Text(const FilePath& path);

    /// For the work of `frame` on the file at `path`; `rest` is what the status bar shows again
    /// once the wait is over.
    FileWaitNotice(wxFrame& frame, const FilePath& path, const wxString& rest);
    ~FileWaitNotice();
    FileWaitNotice(const FileWaitNotice&) = delete;
    FileWaitNotice& operator=(const FileWaitNotice&) = delete;

    /// What the file-safety library calls while it waits.
    FileLock::Observer Waiting();

private:
    void OnWaiting();
    void OnClose(wxCloseEvent& event);

    wxFrame& m_frame;
    wxString m_text;
    wxString m_rest;
    bool m_shown = false;
    /// Where events are taken while no event loop runs (an open from the command line, before
    /// the program's loop has started).
    std::unique_ptr<wxEventLoopBase> m_ownLoop;
};

} // namespace vellomy
