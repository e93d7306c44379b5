/*
 * Puts a puzzle message on screen and returns once the user closes the box.
 */
#include "puzzles/MessageBoxMessenger.h"

#include <wx/msgdlg.h>

namespace vellomy
{

void MessageBoxMessenger::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxCENTRE);
}

} // namespace vellomy
