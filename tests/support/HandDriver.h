#pragma once
// A user's hand on the mouse and the keyboard of a real window: every event goes through the X
// server (XTest), the pointer moves about 10 pixels per motion report as a hand moves it, and each
// event is given time to arrive before the next one is sent.
#include "support/Desktop.h"

#include <wx/settings.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>

namespace vellomy::test
{

class HandDriver
{
public:
    /// Drives the pointer over `window`; points are in its client coordinates.
    explicit HandDriver(wxWindow& window) : m_window(window) {}

    /// The pointer jumps to `at`: one motion report.
    void MoveTo(const wxPoint& at)
    {
        const wxPoint screen = m_window.ClientToScreen(at);
        m_input.MouseMove(screen);
        // The next report must not merge with this one: wait until the pointer is there and the
        // toolkit has handled the motion.
        for (int i = 0; i < 50 && wxGetMouseState().GetPosition() != screen; ++i)
            Settle(2);
        Settle(15);
        m_pointer = at;
    }

    /// The pointer moves to `to` in `reports` motion reports along a straight line.
    void GlideTo(const wxPoint& to, int reports)
    {
        const wxPoint from = m_pointer;
        for (int i = 1; i <= reports; ++i)
            MoveTo(from + wxPoint((to.x - from.x) * i / reports, (to.y - from.y) * i / reports));
    }

    /// The pointer moves to `to` in reports about 10 pixels apart.
    void GlideTo(const wxPoint& to)
    {
        const wxPoint way = to - m_pointer;
        GlideTo(to, std::max(1, (std::max(std::abs(way.x), std::abs(way.y)) + 9) / 10));
    }

    /// Presses the left button at `at`; a press soon after the last one at about the same spot
    /// waits as a hand would, so that the two never make a double click.
    void Press(const wxPoint& at)
    {
        MoveTo(at);
        const wxPoint step = at - m_lastPress;
        if (m_pressed && std::abs(step.x) <= 10 && std::abs(step.y) <= 10)
        {
            int doubleClick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
            if (doubleClick <= 0)
                doubleClick = 500;
            const long wait = doubleClick + 50 - m_sincePress.Time();
            if (wait > 0)
                Settle(static_cast<int>(wait));
        }
        m_input.MouseDown();
        m_sincePress.Start();
        m_lastPress = at;
        m_pressed = true;
        Settle();
    }

    void Release()
    {
        m_input.MouseUp();
        Settle();
    }

    void Click(const wxPoint& at)
    {
        Press(at);
        Release();
    }

    /// Presses at `from`, moves to `to` in `reports` motion reports and releases there.
    void Drag(const wxPoint& from, const wxPoint& to, int reports)
    {
        Press(from);
        GlideTo(to, reports);
        Release();
    }

    /// Presses at `from`, moves to `to` at hand speed and releases there.
    void Drag(const wxPoint& from, const wxPoint& to)
    {
        Press(from);
        GlideTo(to);
        Release();
    }

    /// Presses and releases a key (a wxKeyCode or a character) with the modifiers held.
    void Key(int keyCode, int modifiers = wxMOD_NONE)
    {
        m_input.Char(keyCode, modifiers);
        Settle();
    }

    void Type(const char* text)
    {
        m_input.Text(text);
        Settle();
    }

    wxPoint Pointer() const { return m_pointer; }

private:
    wxWindow& m_window;
    wxUIActionSimulator m_input;
    wxPoint m_pointer;
    wxStopWatch m_sincePress;
    wxPoint m_lastPress;
    bool m_pressed = false;
};

} // namespace vellomy::test
