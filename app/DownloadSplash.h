#pragma once
#include <wx/splash.h>
#include <wx/weakref.h>

#include <functional>

namespace vellomy
{

/// The small "Downloading..." picture and the busy cursor while a download runs. Both go when
/// the object goes, however the download ended.
class DownloadSplash
{
public:
    /// `onEscape` runs when the user presses Escape while the picture is up, whichever of the
    /// program's windows has the keyboard. Clicks and other keys leave the picture up: a click
    /// elsewhere in the program is no request to stop.
    explicit DownloadSplash(std::function<void()> onEscape = {});
    ~DownloadSplash();
    DownloadSplash(const DownloadSplash&) = delete;
    DownloadSplash& operator=(const DownloadSplash&) = delete;

    /// The splash window while it is up.
    wxSplashScreen* GetWindow() const { return m_window.get(); }
    /// False once the user closed it (through the window manager).
    bool IsUp() const { return m_window && !m_window->IsBeingDeleted(); }

private:
    wxWeakRef<wxSplashScreen> m_window;
};

} // namespace vellomy
