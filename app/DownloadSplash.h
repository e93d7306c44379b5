#pragma once
#include <wx/splash.h>
#include <wx/weakref.h>

namespace vellomy
{

/// The small "Downloading..." picture and the busy cursor while a download runs. Both go when
/// the object goes, however the download ended.
class DownloadSplash
{
public:
    DownloadSplash();
    ~DownloadSplash();
    DownloadSplash(const DownloadSplash&) = delete;
    DownloadSplash& operator=(const DownloadSplash&) = delete;

    /// The splash window while it is up.
    wxSplashScreen* GetWindow() const { return m_window.get(); }
    /// False once the user dismissed it (a key or a click, as splash windows go).
    bool IsUp() const { return m_window && !m_window->IsBeingDeleted(); }

private:
    wxWeakRef<wxSplashScreen> m_window;
};

} // namespace vellomy
