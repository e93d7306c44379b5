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
/// again with no control holding the keyboard. A control can also be sent the keyboard: it gets
/// it as soon as its window takes input, which a window just shown, or just given back by a
/// dialog, does only once the window manager has activated it.
class KeyboardReturn : public wxEventFilter
{
public:
    KeyboardReturn();
    ~KeyboardReturn() override;
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

    int FilterEvent(wxEvent& event) override;

    /// Gives the control the keyboard, now when its window takes input, else as soon as it
    /// does, whatever control of the window holds the keyboard then.
    void Send(wxWindow& control);

private:
    /// Where the keyboard goes back to in one top-level window.
    struct Place
    {
        wxWeakRef<wxWindow> control;
        /// Sent there and not yet arrived.
        bool owed = false;
    };

    void Remember(wxWindow& focused);
    /// Runs between events (the toolkit's idle time), when the window may take input again.
    void GiveBack(wxWindow& topLevel);
    /// Whether the window takes input now and the control can hold the keyboard.
    static bool CanTake(wxWindow& topLevel, const wxWindow* control);
    void ForgetWindowsThatAreGone();

    /// For each top-level window, the control inside it that had the keyboard last, or was sent
    /// it.
    std::map<const wxWindow*, Place> m_places;
};

} // namespace vellomy
