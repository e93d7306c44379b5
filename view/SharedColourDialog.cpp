/*
 * Keeps one weak reference to the colour dialog in a function-local static: Set fills it, and
 * Choose reads it through Get, so a dialog already destroyed counts as none.
 */
#include "view/SharedColourDialog.h"

#include <wx/colordlg.h>
#include <wx/weakref.h>

namespace vellomy
{

namespace
{

wxWeakRef<wxColourDialog>& Registered()
{
    static wxWeakRef<wxColourDialog> dialog;
    return dialog;
}

} // namespace

void SharedColourDialog::Set(wxColourDialog* dialog)
{
    Registered() = dialog;
}

wxColourDialog* SharedColourDialog::Get()
{
    return Registered().get();
}

bool SharedColourDialog::Choose(wxColour& colour)
{
    wxColourDialog* dialog = Get();
    if (!dialog || dialog->ShowModal() != wxID_OK)
        return false;
    colour = dialog->GetColourData().GetColour();
    return true;
}

} // namespace vellomy
