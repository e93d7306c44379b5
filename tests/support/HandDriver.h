#pragma once
// A user's hand on the mouse and the keyboard of a real window: every event goes through the X
// server (XTest), the pointer moves about 10 pixels per motion report as a hand moves it, and each
// event has reached the program before the next one is sent.
#include "support/Desktop.h"
#include "support/InputWatch.h"

#include <gtest/gtest.h>
#include <wx/settings.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace vellomy::test
{

class HandDriver
{
public:
    /// A test's own sign that its input has arrived: for input that goes where the program gets
    /// no event of its own, such as a drop-down list that the toolkit shows for a combo box.
    using Arrived = std::function<bool()>;
    /// For input whose place in the X server's queue is all that matters: what comes next
    /// arrives after it.
    static bool Queued() { return true; }

    /// Drives the pointer over `window`; points are in its client coordinates.
    explicit HandDriver(wxWindow& window) : m_window(window) {}

    /// The pointer jumps to `at`: one motion report, which the next report cannot merge with
    /// since the program has it before the next is sent.
    void MoveTo(const wxPoint& at)
    {
        const wxPoint screen = m_window.ClientToScreen(at);
        m_pointer = at;
        if (wxGetMousePosition() == screen)
            return; // no motion to report
        m_input.MouseMove(screen);
        // Outside the program's windows the motion is another program's, even while a button
        // held down over one of them lets it follow the pointer there.
        const auto arrived = [&]
        {
            return m_watch.LastMotion() == screen ||
                   (wxGetMousePosition() == screen && !OverTheProgram(screen));
        };
        // Now and then a motion report is lost on its way to the toolkit (seen under a held
        // button over many small windows); a hand that trembles by a pixel reports it again.
        if (!WaitFor(arrived, 1000))
        {
            m_input.MouseMove(screen + wxPoint(1, 0));
            m_input.MouseMove(screen);
        }
        if (!WaitFor(arrived))
            ADD_FAILURE() << "a pointer motion to " << screen.x << ", " << screen.y
                          << " never reached the program (the last came to "
                          << m_watch.LastMotion().x << ", " << m_watch.LastMotion().y << ")";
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
    void Press(const wxPoint& at, const Arrived& arrived = {})
    {
        MoveTo(at);
        const wxPoint step = at - m_lastPress;
        if (m_pressed && std::abs(step.x) <= 10 && std::abs(step.y) <= 10)
        {
            int doubleClick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
            if (doubleClick <= 0)
                doubleClick = 500;
            WaitFor([&] { return m_sincePress.Time() > doubleClick + 50; }, doubleClick + 100);
        }
        const int presses = m_watch.Presses();
        m_input.MouseDown();
        m_sincePress.Start();
        m_lastPress = at;
        m_pressed = true;
        Arrive(
            arrived, [&] { return m_watch.Presses() > presses; }, "a press");
    }

    void Release(const Arrived& arrived = {})
    {
        const int releases = m_watch.Releases();
        m_input.MouseUp();
        Arrive(
            arrived, [&] { return m_watch.Releases() > releases; }, "a release");
    }

    /// A press and a release at `at`; `arrived`, when given, is the sign that both have come.
    void Click(const wxPoint& at, const Arrived& arrived = {})
    {
        Press(at, arrived ? Queued : Arrived());
        Release(arrived);
    }

    /// Two clicks at `at` as quick as a double click; `arrived`, when given, is the sign that
    /// both have come.
    void DoubleClick(const wxPoint& at, const Arrived& arrived = {})
    {
        MoveTo(at);
        const int releases = m_watch.Releases();
        m_input.MouseDblClick();
        m_sincePress.Start();
        m_lastPress = at;
        m_pressed = true;
        Arrive(
            arrived, [&] { return m_watch.Releases() >= releases + 2; }, "a double click");
    }

    /// A press and a release of the right button at `at`; `arrived` is the sign that they have
    /// come, such as the context menu that the press opens.
    void RightClick(const wxPoint& at, const Arrived& arrived)
    {
        MoveTo(at);
        m_input.MouseDown(wxMOUSE_BTN_RIGHT);
        m_input.MouseUp(wxMOUSE_BTN_RIGHT);
        Arrive(arrived, arrived, "a right click");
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
    void Key(int keyCode, int modifiers = wxMOD_NONE, const Arrived& arrived = {})
    {
        const int releases = m_watch.KeyReleases();
        m_input.Char(keyCode, modifiers);
        Arrive(
            arrived, [&] { return m_watch.KeyReleases() > releases; }, "a key");
    }

    /// Types `text` (UTF-8), one key per character.
    void Type(const char* text, const Arrived& arrived = {})
    {
        const int releases =
            m_watch.KeyReleases() + static_cast<int>(wxString::FromUTF8(text).length());
        m_input.Text(text);
        Arrive(
            arrived, [&] { return m_watch.KeyReleases() >= releases; }, "typing");
    }

    wxPoint Pointer() const { return m_pointer; }

private:
    /// Whether a shown window of the program that takes input covers the point of the screen (a
    /// disabled one, such as the main window under a modal one, gets no pointer events).
    static bool OverTheProgram(const wxPoint& screen)
    {
        for (const wxWindow* window : wxTopLevelWindows)
            if (window->IsShownOnScreen() && window->IsEnabled() &&
                window->GetScreenRect().Contains(screen))
                return true;
        return false;
    }

    /// Waits until `arrived` holds, or by default until the program has `own` input.
    static void Arrive(const Arrived& arrived, const std::function<bool()>& own, const char* what)
    {
        if (!WaitFor(arrived ? arrived : own))
            ADD_FAILURE() << what << " sent through the X server "
                          << (arrived ? "never did what the test waits for"
                                      : "never reached the program");
    }

    wxWindow& m_window;
    wxUIActionSimulator m_input;
    InputWatch m_watch;
    wxPoint m_pointer;
    wxStopWatch m_sincePress;
    wxPoint m_lastPress;
    bool m_pressed = false;
};

} // namespace vellomy::test
