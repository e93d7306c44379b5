#include "app/KeyboardReturn.h"

#include <wx/toplevel.h>

namespace vellomy
{

KeyboardReturn::KeyboardReturn()
{
    wxEvtHandler::AddFilter(this);
}

KeyboardReturn::~KeyboardReturn()
{
    wxEvtHandler::RemoveFilter(this);
}

int KeyboardReturn::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SET_FOCUS)
    {
        if (auto* focused = dynamic_cast<wxWindow*>(event.GetEventObject()))
            Remember(*focused);
    }
    else if (type == wxEVT_IDLE)
    {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (window && window->IsTopLevel())
            GiveBack(*window);
    }
    return Event_Skip;
}

void KeyboardReturn::Remember(wxWindow& focused)
{
    const wxWindow* topLevel = wxGetTopLevelParent(&focused);
    if (!topLevel)
        return;
    // The places of windows that are gone go with them.
    for (auto place = m_places.begin(); place != m_places.end();)
        place = place->second ? std::next(place) : m_places.erase(place);
    m_places[topLevel] = &focused;
}

void KeyboardReturn::GiveBack(wxWindow& topLevel)
{
    auto* window = dynamic_cast<wxTopLevelWindow*>(&topLevel);
    if (!window || !window->IsActive() || !window->IsEnabled() || wxWindow::FindFocus())
        return;
    const auto place = m_places.find(window);
    if (place == m_places.end())
        return;
    wxWindow* control = place->second;
    if (control && control != window && control->IsShownOnScreen() && control->IsEnabled())
        control->SetFocus();
}

} // namespace vellomy
