#pragma once
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <map>

namespace vellomy
{

/// Gives a window the keyboard back where it had it. On GTK a window that is disabled forgets
/// which of its controls had the keyboard, and keys then reach nothing in it until the user
/// clicks there; every wait disables the other windows (the wait for the browser, the update
/// check, the toolkit's progress and print preview windows), so after any of them F1, Delete and
/// the arrow keys would be dead. While this lives it remembers, for each top-level window, the
/// control that last had the keyboard, and gives it back once the active window takes input
/// again with no control holding the keyboard.
class KeyboardReturn : public wxEventFilter
{
public:
    KeyboardReturn();
    ~KeyboardReturn() override;
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

    int FilterEvent(wxEvent& event) override;

private:
    void Remember(wxWindow& focused);
    /// Runs between events (the toolkit's idle time), when the window may take input again.
    void GiveBack(wxWindow& topLevel);

    /// For each top-level window, the control inside it that had the keyboard last.
    std::map<const wxWindow*, wxWeakRef<wxWindow>> m_places;
};

} // namespace vellomy
