#include "app/FileWaitNotice.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/statusbr.h>

namespace vellomy
{

wxString FileWaitNotice::Text(const FilePath& path)
{
    return wxString::Format("Waiting for another window or program to finish saving \"%s\"...",
                            path.NameInWords());
}

FileWaitNotice::FileWaitNotice(wxFrame& frame, const FilePath& path, const wxString& rest)
    : m_frame(frame), m_text(Text(path)), m_rest(rest)
{
    // Ahead of the window's own handler, which would close the document being saved or read.
    m_frame.Bind(wxEVT_CLOSE_WINDOW, &FileWaitNotice::OnClose, this);
}

FileWaitNotice::~FileWaitNotice()
{
    m_frame.Unbind(wxEVT_CLOSE_WINDOW, &FileWaitNotice::OnClose, this);
    if (m_shown && m_frame.GetStatusBar())
        m_frame.SetStatusText(m_rest, 0);
}

FileLock::Observer FileWaitNotice::Waiting()
{
    return [this] { OnWaiting(); };
}

void FileWaitNotice::OnWaiting()
{
    // Said again each time: what the window shows on its own (a menu closing) must not hide it.
    wxStatusBar* status = m_frame.GetStatusBar();
    if (status && status->GetStatusText(0) != m_text)
        status->SetStatusText(m_text, 0);
    m_shown = true;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop)
    {
        if (!m_ownLoop && wxTheApp)
            m_ownLoop.reset(wxTheApp->GetTraits()->CreateEventLoop());
        loop = m_ownLoop.get();
    }
    // Paint and the window's own events only: no key, click or command runs in the middle of
    // the work.
    if (loop)
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

void FileWaitNotice::OnClose(wxCloseEvent& event)
{
    // Not passed on: the window and its document stay, also for a close that may not be
    // refused.
    if (event.CanVeto())
        event.Veto();
}

} // namespace vellomy
