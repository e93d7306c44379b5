/*
 * Shows a start-up picture that goes away by its own time-out or through Close, which Hold and the
 * destructor share. The weak reference becomes null when the window is destroyed, so either may
 * come first.
 */
#include "app/Splash.h"

#include "resources/Pictures.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace vellomy
{

int Splash::s_holdMilliseconds = 3000;

Splash::Splash()
{
    m_window = new wxSplashScreen(Pictures::GetBitmap("splash_xpm"),
                                  wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, TimeoutMilliseconds,
                                  nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxBORDER_NONE | wxSTAY_ON_TOP);
}

Splash::~Splash()
{
    Close();
}

void Splash::Close()
{
    // the splash's own time-out may have closed it already; closing twice is harmless
    if (m_window)
        m_window->Destroy();
    // Destroy may delete the window later, so the reference is cleared at once.
    m_window = nullptr;
}

void Splash::Hold()
{
    // Pending paint events run here, because the sleep below blocks the event loop.
    wxYield();
    if (s_holdMilliseconds > 0)
        wxMilliSleep(s_holdMilliseconds);
    Close();
}

void Splash::SetHoldMilliseconds(int milliseconds)
{
    s_holdMilliseconds = milliseconds;
}

int Splash::GetHoldMilliseconds()
{
    return s_holdMilliseconds;
}

} // namespace vellomy
