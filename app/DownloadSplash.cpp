#include "app/DownloadSplash.h"

#include "resources/Pictures.h"

#include <wx/evtloop.h>
#include <wx/utils.h>

namespace vellomy
{

namespace
{

/// A splash window that watches the program's input for Escape instead of closing at the first
/// key or click, as splash windows do.
class EscapableSplash : public wxSplashScreen
{
public:
    EscapableSplash(const wxBitmap& bitmap, std::function<void()> onEscape)
        // Without a parent the splash is centred on the screen; its time-out is never armed.
        : wxSplashScreen(bitmap, wxSPLASH_CENTRE_ON_PARENT | wxSPLASH_NO_TIMEOUT, 100, nullptr,
                         wxID_ANY),
          m_onEscape(std::move(onEscape))
    {
    }

    /// Escape no longer reaches the owner: the window may outlive it until it is deleted.
    void Forget() { m_onEscape = nullptr; }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if ((type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) && m_onEscape &&
            static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE)
            m_onEscape();
        return Event_Skip;
    }

private:
    std::function<void()> m_onEscape;
};

} // namespace

DownloadSplash::DownloadSplash(std::function<void()> onEscape)
{
    m_window = new EscapableSplash(Pictures::GetBitmap("downloadsplash_xpm"), std::move(onEscape));
    wxBeginBusyCursor(wxHOURGLASS_CURSOR);
    // The download blocks the loop: paint the splash once, leaving the user's input queued.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

DownloadSplash::~DownloadSplash()
{
    if (m_window)
    {
        static_cast<EscapableSplash*>(m_window.get())->Forget();
        m_window->Destroy();
    }
    wxEndBusyCursor();
}

} // namespace vellomy
