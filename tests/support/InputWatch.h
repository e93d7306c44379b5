#pragma once
// What the pointer and the keys have brought to the program's windows: input sent through the X
// server arrives some time later, and a test that waits for it to arrive waits no longer than it
// must.
#include <wx/event.h>
#include <wx/window.h>

namespace vellomy::test
{

/// Counts the pointer and key events that reach any window of the program while it lives. A
/// window's handlers have run once the loop that dispatched its event takes the next one.
class InputWatch : public wxEventFilter
{
public:
    InputWatch() { wxEvtHandler::AddFilter(this); }
    ~InputWatch() override { wxEvtHandler::RemoveFilter(this); }
    InputWatch(const InputWatch&) = delete;
    InputWatch& operator=(const InputWatch&) = delete;

    /// Left-button presses, double clicks included.
    int Presses() const { return m_presses; }
    int Releases() const { return m_releases; }
    /// Releases of keys other than Shift, Control, Alt and the system keys: one per key typed.
    int KeyReleases() const { return m_keyReleases; }
    /// Where on the screen the last pointer motion arrived.
    wxPoint LastMotion() const { return m_lastMotion; }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK)
            ++m_presses;
        else if (type == wxEVT_LEFT_UP)
            ++m_releases;
        else if (type == wxEVT_KEY_UP && !IsModifier(static_cast<wxKeyEvent&>(event).GetKeyCode()))
            ++m_keyReleases;
        else if (type == wxEVT_MOTION)
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
                m_lastMotion =
                    window->ClientToScreen(static_cast<wxMouseEvent&>(event).GetPosition());
        return Event_Skip;
    }

private:
    static bool IsModifier(int key)
    {
        return key == WXK_SHIFT || key == WXK_ALT || key == WXK_CONTROL || key == WXK_RAW_CONTROL ||
               key == WXK_WINDOWS_LEFT || key == WXK_WINDOWS_RIGHT || key == WXK_WINDOWS_MENU;
    }

    int m_presses = 0;
    int m_releases = 0;
    int m_keyReleases = 0;
    wxPoint m_lastMotion = wxDefaultPosition;
};

} // namespace vellomy::test
