#pragma once
// Synthetic mouse events sent straight to a window's handler, as the toolkit delivers them.
#include <wx/event.h>
#include <wx/window.h>

namespace vellomy::test
{

/// Sends a mouse event of `type` at `at` (client coordinates), with the left button held or not.
inline void SendMouse(wxWindow* window, wxEventType type, const wxPoint& at, bool leftDown)
{
    wxMouseEvent event(type);
    event.m_x = at.x;
    event.m_y = at.y;
    event.m_leftDown = leftDown;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

/// Presses the left button at `at` (client coordinates) on `window`.
inline void PressLeftAt(wxWindow* window, const wxPoint& at)
{
    SendMouse(window, wxEVT_LEFT_DOWN, at, true);
}

} // namespace vellomy::test
