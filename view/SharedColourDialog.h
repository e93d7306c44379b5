#pragma once
#include <wx/colour.h>

class WXDLLIMPEXP_FWD_CORE wxColourDialog;

namespace vellomy
{

/// The program's one "Select A Color" dialog: the main window owns it and registers it here, so
/// that the colour controls of the page view reach it without knowing the main window.
class SharedColourDialog
{
public:
    /// Registers the dialog (nullptr withdraws it). The dialog stays its owner's; a destroyed
    /// dialog withdraws itself.
    static void Set(wxColourDialog* dialog);

    /// The registered dialog, or nullptr when none is registered.
    static wxColourDialog* Get();

    /// Shows the dialog modally as it stands: it is not preset, so it opens with the colour last
    /// confirmed in it by any control. Answers true and the chosen colour on OK; false, with
    /// `colour` untouched, on any other answer or when no dialog is registered.
    static bool Choose(wxColour& colour);
};

} // namespace vellomy
