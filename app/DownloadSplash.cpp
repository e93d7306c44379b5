#include "app/DownloadSplash.h"

#include "resources/Pictures.h"

#include <wx/evtloop.h>
#include <wx/utils.h>

namespace vellomy
{

DownloadSplash::DownloadSplash()
{
    // Without a parent the splash is centred on the screen; its time-out is never armed.
    m_window =
        new wxSplashScreen(Pictures::GetBitmap("downloadsplash_xpm"),
                           wxSPLASH_CENTRE_ON_PARENT | wxSPLASH_NO_TIMEOUT, 100, nullptr, wxID_ANY);
    wxBeginBusyCursor(wxHOURGLASS_CURSOR);
    // The download blocks the loop: paint the splash once, leaving the user's input queued.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

DownloadSplash::~DownloadSplash()
{
    if (m_window)
        m_window->Destroy();
    wxEndBusyCursor();
}

} // namespace vellomy
