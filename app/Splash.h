#pragma once
#include <wx/splash.h>
#include <wx/weakref.h>

namespace vellomy
{

/// The start-up splash: the splash picture centred on the screen while the main window is built,
/// held a while longer and then closed.
class Splash
{
public:
    static constexpr int TimeoutMilliseconds = 3500;

    /// Shows the splash picture (borderless, on top, closing itself after 3.5 seconds).
    Splash();
    /// Closes the splash when it is still up.
    ~Splash();
    Splash(const Splash&) = delete;
    Splash& operator=(const Splash&) = delete;

    /// Lets pending events run once, waits the hold time and closes the splash.
    void Hold();

    /// The splash window while it is up, else null.
    wxSplashScreen* GetWindow() const { return m_window.get(); }

    /// How long Hold waits: 3000 milliseconds unless set otherwise (tests set 0).
    static void SetHoldMilliseconds(int milliseconds);
    static int GetHoldMilliseconds();

private:
    void Close();

    wxWeakRef<wxSplashScreen> m_window;
    static int s_holdMilliseconds;
};

} // namespace vellomy
