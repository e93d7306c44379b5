#pragma once
// The program's message boxes.
#include <wx/defs.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxWindow;

namespace vellomy
{

/// Shows a modal message box as the toolkit's wxMessageBox does, with its caption always in the
/// title bar; a class without instances.
class MessageBox
{
public:
    MessageBox() = delete;

    /// Shows `message` under `caption` with the buttons and icon of `style`; answers wxOK, wxYES,
    /// wxNO or wxCANCEL for the button pressed, as wxMessageBox does.
    static int Show(const wxString& message, const wxString& caption, long style = wxOK | wxCENTRE,
                    wxWindow* parent = nullptr);
};

} // namespace vellomy
