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

void KeyboardReturn::Send(wxWindow& control)
{
    wxWindow* topLevel = wxGetTopLevelParent(&control);
    if (!topLevel)
        return;
    ForgetWindowsThatAreGone();
    m_places[topLevel] = Place{&control, true};
    GiveBack(*topLevel);
}

void KeyboardReturn::Remember(wxWindow& focused)
{
    const wxWindow* topLevel = wxGetTopLevelParent(&focused);
    if (!topLevel)
        return;
    ForgetWindowsThatAreGone();
    Place& place = m_places[topLevel];
    // Until the control sent the keyboard has it, the toolkit's own choices (the first control
    // of a window as it is shown or activated) do not count.
    if (place.owed && place.control && place.control != &focused)
        return;
    place = Place{&focused, false};
}

void KeyboardReturn::ForgetWindowsThatAreGone()
{
    for (auto place = m_places.begin(); place != m_places.end();)
        place = place->second.control ? std::next(place) : m_places.erase(place);
}

bool KeyboardReturn::CanTake(wxWindow& topLevel, const wxWindow* control)
{
    auto* window = dynamic_cast<wxTopLevelWindow*>(&topLevel);
    return window && window->IsActive() && window->IsEnabled() && control && control != window &&
           control->IsShownOnScreen() && control->IsEnabled();
}

void KeyboardReturn::GiveBack(wxWindow& topLevel)
{
    const auto found = m_places.find(&topLevel);
    if (found == m_places.end())
        return;
    Place& place = found->second;
    wxWindow* control = place.control;
    if (!CanTake(topLevel, control))
        return;
    wxWindow* focused = wxWindow::FindFocus();
    if (focused == control)
        place.owed = false;
    else if (place.owed || !focused)
        control->SetFocus();
}

} // namespace vellomy
