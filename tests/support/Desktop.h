#pragma once
// Waiting for the desktop: a window manager places, frames and sizes a window some time after it
// is shown, and events sent through the X server arrive some time after they are sent. A test
// that reads a window's place or size, or sends it input, first lets these settle.
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <functional>

namespace vellomy::test
{

/// Lets the toolkit handle what is pending for about `milliseconds`.
inline void Settle(int milliseconds = 30)
{
    wxStopWatch clock;
    do
    {
        wxYield();
        wxMilliSleep(2);
    } while (clock.Time() < milliseconds);
    wxYield();
}

/// Lets events run, one round every `pollMilliseconds`, until `done` or the time is up; answers
/// `done`.
inline bool WaitFor(const std::function<bool()>& done, long milliseconds, long pollMilliseconds)
{
    wxStopWatch clock;
    while (!done() && clock.Time() < milliseconds)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(pollMilliseconds);
    }
    return done();
}

/// Waits until the window manager has mapped, placed and sized a shown window: the window is
/// active (the manager gives a new window the focus once it has framed it) and its screen place
/// and client size stay the same for a while (at most two seconds in all).
inline void WaitUntilPlaced(wxTopLevelWindow& window)
{
    wxRect last;
    int steady = 0;
    wxStopWatch clock;
    while (steady < 5 && clock.Time() < 2000)
    {
        Settle(10);
        const wxRect now(window.GetScreenPosition(), window.GetClientSize());
        steady = window.IsShownOnScreen() && window.IsActive() && now == last ? steady + 1 : 0;
        last = now;
    }
}

/// Shows `window` and waits until the window manager has placed it.
inline void ShowAndWait(wxTopLevelWindow& window)
{
    window.Show();
    WaitUntilPlaced(window);
}

} // namespace vellomy::test
