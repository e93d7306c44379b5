#pragma once
// Pieces that the program's small dialogs build the same way.
#include <wx/dialog.h>
#include <wx/sizer.h>

#include <functional>

class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxListCtrl;
class WXDLLIMPEXP_FWD_CORE wxStaticText;

namespace vellomy
{

/// Creating a small dialog fitted to its controls, its row of "OK" and "Cancel" buttons, and
/// keeping what a dialog of a fixed size shows whole.
class DialogLayout
{
public:
    DialogLayout() = delete;

    /// The second step of a dialog's two-step creation: creates `dialog` (its events kept from
    /// its parent), lets `createControls` fill it, fits it to its sizer whatever size was asked
    /// for (and never smaller) and centres it.
    static bool CreateFitted(wxDialog& dialog, wxWindow* parent, wxWindowID id,
                             const wxString& caption, const wxPoint& pos, const wxSize& size,
                             long style, const std::function<void()>& createControls);

    /// Centres `window` on its parent as the window manager shows the parent. A maximised parent
    /// fills the work area of its display, whatever place the toolkit last heard of: on GTK that
    /// can be a title bar's height off for a while after the window manager framed the parent.
    static void CentreOnParent(wxTopLevelWindow& window);

    /// Keeps `window` where it now stands when a window manager puts it elsewhere as it shows
    /// it: on GTK a window manager may place a new window itself, whatever place was asked for
    /// before it was shown.
    static void KeepPlacement(wxTopLevelWindow& window);

    /// As KeepPlacement, and a window put back grows back to the size it had too: a window that
    /// GTK maps late, the window manager shows in the corner at its smallest size, and a move
    /// back alone would keep that size. Once the window has stood where it was asked, it is
    /// left alone.
    static void KeepPlacementAndSize(wxTopLevelWindow& window);

    /// Lets the window manager give `window` the keyboard as it shows it, as it gives every new
    /// window: it gives none to a new window left out of the task bar, where the toolkit leaves
    /// its print preview once it disables the other windows. Called once the window is ready to
    /// be shown.
    static void TakeKeyboardWhenShown(wxTopLevelWindow& window);

    /// How long after a window shows its moves count as the window manager's, in milliseconds.
    static constexpr long WindowManagerMoment = 1000;

    /// A row of an "OK" and a "Cancel" button with the dialog's own ids, for the caller to place;
    /// Escape in the dialog means its Cancel.
    static wxBoxSizer* NewOkCancelRow(wxWindow* parent, int okId, int cancelId);

    /// Makes `button` the default button of its dialog: Return (or the keypad's Enter) pressed
    /// anywhere in the dialog presses it, but on another button, which Return presses itself, and
    /// in a text that takes Return for its own.
    static void ReturnPresses(wxButton& button);

    /// The item of `list` that shows the focus while the list has the keyboard, selected or not
    /// (a list shows it on its first item before any is selected); -1 when the list has not the
    /// keyboard. The list takes Space and Return only for an item that is selected.
    static long FocusedItem(const wxListCtrl& list);

    /// The control that has the keyboard in the window that holds `inside`: the innermost of the
    /// window's controls that holds GTK's focus, the window itself when none does, null when GTK
    /// gives the window's keys to nothing. Not the toolkit's FindFocus, which names the window
    /// that a context menu was opened over for as long as the menu's choice runs, and so in
    /// every dialog that the choice opens.
    static wxWindow* ControlWithKeyboard(wxWindow& inside);

    /// Makes the window (which has its sizer) at least as large as its controls need, keeping a
    /// larger size it was given, now and once more when the window manager's frame has taken
    /// room from it: a size fixed for one font and theme cuts controls in another.
    static void GrowToFit(wxWindow& window);

    /// Whenever the window (which has its sizer) is made smaller than its controls need, as a
    /// window manager's frame may do, it grows back around them, keeping a larger side: at most
    /// `mostGrowths` times, so that a window manager that insists on its size cannot start a
    /// tug of war.
    static void GrowBackWhenFramed(wxWindow& window, int mostGrowths);

    /// Lays the window out, breaks the text into lines at the width it got and lays the window
    /// out again, so that the text has the height of all its lines. A text left to wrap itself
    /// keeps the height of its unbroken lines, and its last lines are cut off.
    static void WrapToLaidOutWidth(wxWindow& window, wxStaticText& text);
};

} // namespace vellomy
