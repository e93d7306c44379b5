#include "app/KeyboardReturn.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>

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
        auto* focused = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (focused && !LenderOf(focused))
            Remember(*focused);
    }
    else if (type == wxEVT_ACTIVATE)
    {
        // What is owed goes at once, not at the next idle time, so that keys that came with the
        // activation (right after a list closed) go there too. A keyboard merely lost waits for
        // the idle time, by which the toolkit has given back the control it keeps.
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (window && static_cast<wxActivateEvent&>(event).GetActive())
            GiveBack(*window, true);
    }
    else if (type == wxEVT_IDLE)
    {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (window && window->IsTopLevel())
            GiveBack(*window);
    }
    else if (EndsBorrowing(event))
    {
        if (wxWindow* lender = LenderOf(dynamic_cast<wxWindow*>(event.GetEventObject())))
            HandBackLater(*lender);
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

void KeyboardReturn::SetHome(wxWindow& home)
{
    if (wxWindow* topLevel = wxGetTopLevelParent(&home))
        m_homes[topLevel] = &home;
}

void KeyboardReturn::Lend(wxWindow& window)
{
    m_lenders.emplace_back(&window);
}

bool KeyboardReturn::EndsBorrowing(const wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_COMBOBOX || type == wxEVT_TEXT_ENTER || type == wxEVT_COMBOBOX_CLOSEUP)
        return true;
    return type == wxEVT_KEY_DOWN &&
           static_cast<const wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE;
}

wxWindow* KeyboardReturn::LenderOf(wxWindow* window) const
{
    // A pop-up's parent is the control that opened it, so the walk goes on through pop-ups.
    for (; window; window = window->GetParent())
        for (const wxWeakRef<wxWindow>& lender : m_lenders)
            if (lender == window)
                return window;
    return nullptr;
}

void KeyboardReturn::HandBackLater(wxWindow& lender)
{
    wxWindow* topLevel = wxGetTopLevelParent(&lender);
    if (!topLevel)
        return;
    ForgetWindowsThatAreGone();
    // Owed from the next time the window is given its keyboard back (its idle time or its
    // activation), once the control is done with the event: where the event's own handling puts
    // the keyboard meanwhile is remembered as usual.
    m_places[topLevel].handedBack = true;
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
        place = place->second.control || place->second.handedBack ? std::next(place)
                                                                  : m_places.erase(place);
    for (auto home = m_homes.begin(); home != m_homes.end();)
        home = home->second ? std::next(home) : m_homes.erase(home);
    m_lenders.erase(std::remove_if(m_lenders.begin(), m_lenders.end(),
                                   [](const wxWeakRef<wxWindow>& lender) { return !lender; }),
                    m_lenders.end());
}

bool KeyboardReturn::TakesInput(wxWindow& topLevel)
{
    auto* window = dynamic_cast<wxTopLevelWindow*>(&topLevel);
    return window && window->IsActive() && window->IsEnabled();
}

bool KeyboardReturn::CanTake(const wxWindow& topLevel, const wxWindow* control)
{
    return control && control != &topLevel && control->IsShownOnScreen() && control->IsEnabled();
}

wxWindow* KeyboardReturn::Destination(wxWindow& topLevel, Place& place) const
{
    if (CanTake(topLevel, place.control))
        return place.control;
    const auto home = m_homes.find(&topLevel);
    if (home == m_homes.end() || !CanTake(topLevel, home->second))
        return nullptr;
    // The control is gone, hidden or disabled: the keyboard stays home from now on.
    place.control = home->second;
    return home->second;
}

void KeyboardReturn::GiveBack(wxWindow& topLevel, bool onlyWhatIsOwed)
{
    if (!TakesInput(topLevel))
        return;
    const bool known = m_places.count(&topLevel) > 0;
    if (!known && m_homes.count(&topLevel) == 0)
        return;
    Place& place = m_places[&topLevel];
    if (place.handedBack)
    {
        place.handedBack = false;
        place.owed = true;
    }
    if (onlyWhatIsOwed && !place.owed)
        return;
    wxWindow* control = Destination(topLevel, place);
    if (!control)
        return;
    wxWindow* focused = wxWindow::FindFocus();
    if (focused == control)
    {
        place.owed = false;
        return;
    }
    // A hidden window holds no keyboard that counts: a pop-up keeps it after it closed.
    const bool held = focused && focused->IsShownOnScreen();
    if (place.owed || !held)
        control->SetFocus();
}

} // namespace vellomy
