#pragma once
// Pieces that the program's small dialogs build the same way.
#include <wx/dialog.h>
#include <wx/sizer.h>

#include <functional>

namespace vellomy
{

/// Creating a small dialog fitted to its controls, and its row of "OK" and "Cancel" buttons.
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

    /// Keeps `window` where it now stands when a window manager puts it elsewhere as it shows
    /// it: on GTK a window manager may place a new window itself, whatever place was asked for
    /// before it was shown.
    static void KeepPlacement(wxTopLevelWindow& window);

    /// A row of an "OK" and a "Cancel" button with the dialog's own ids, for the caller to place.
    static wxBoxSizer* NewOkCancelRow(wxWindow* parent, int okId, int cancelId);
};

} // namespace vellomy
