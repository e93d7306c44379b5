#pragma once
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <map>
#include <vector>

namespace vellomy
{

/// Decides where the keyboard goes in each top-level window whenever no control that shows holds
/// it. On GTK a window that is disabled forgets which of its controls had the keyboard, and keys
/// then reach nothing in it until the user clicks there; every wait disables the other windows
/// (the wait for the browser, the update check, the toolkit's progress and print preview windows),
/// a destroyed control (a closed document's text box, a dialog) takes the keyboard with it, and a
/// hidden pop-up keeps it: after any of them F1, Delete and the arrow keys would be dead. While
/// this lives it remembers, for each top-level window, the control that last had the keyboard, and
/// gives it back once the active window takes input again with no control that shows holding the
/// keyboard; when that control is gone or cannot take it, the window's home takes it.
///
/// The controls inside a lending window (a toolbar), and the pop-ups they open, only borrow the
/// keyboard: they are never where it goes back to, and once one of them is done with it (a choice
/// from its list, Enter, Escape, its list closed) the keyboard goes back to the control that held
/// it before. A control can also be sent the keyboard: it gets it as soon as its window takes
/// input, which a window just shown, or just given back by a dialog, does only once the window
/// manager has activated it.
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

    /// `home` takes the keyboard in its window whenever the window takes input, no control that
    /// shows holds the keyboard, and the control that held it last is gone or cannot take it.
    void SetHome(wxWindow& home);

    /// The controls inside `window` and their pop-ups only borrow the keyboard (above).
    void Lend(wxWindow& window);

private:
    /// Where the keyboard goes back to in one top-level window.
    struct Place
    {
        wxWeakRef<wxWindow> control;
        /// Sent there and not yet arrived.
        bool owed = false;
        /// A borrowing control is done: owed from the next GiveBack on.
        bool handedBack = false;
    };

    void Remember(wxWindow& focused);
    /// Runs between events (the toolkit's idle time), when the window may take input again, and
    /// as the window is activated, for `onlyWhatIsOwed`.
    void GiveBack(wxWindow& topLevel, bool onlyWhatIsOwed = false);
    /// Once the borrowing control has handled the event that ends its borrowing, the keyboard is
    /// owed back in the window of `lender`.
    void HandBackLater(wxWindow& lender);
    /// The lending window that `window` or a window it was opened from lies in; null when none.
    wxWindow* LenderOf(wxWindow* window) const;
    /// Whether a done-with-it event of a borrowing control: a choice from its list, Enter, its
    /// list closed, or Escape.
    static bool EndsBorrowing(const wxEvent& event);
    /// Where the keyboard goes in the window: its place, else its home, which then becomes the
    /// place; null when neither can take it now.
    wxWindow* Destination(wxWindow& topLevel, Place& place) const;
    /// Whether the window takes input now.
    static bool TakesInput(wxWindow& topLevel);
    /// Whether the control of a window that takes input can hold the keyboard.
    static bool CanTake(const wxWindow& topLevel, const wxWindow* control);
    void ForgetWindowsThatAreGone();

    /// For each top-level window, the control inside it that had the keyboard last, or was sent
    /// it.
    std::map<const wxWindow*, Place> m_places;
    /// For each top-level window that has one, its home.
    std::map<const wxWindow*, wxWeakRef<wxWindow>> m_homes;
    std::vector<wxWeakRef<wxWindow>> m_lenders;
};

} // namespace vellomy
