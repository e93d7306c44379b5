#include "view/MessageBox.h"

#include <wx/msgdlg.h>

namespace vellomy
{

int MessageBox::Show(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    if (!(style & wxICON_NONE) && !(style & wxICON_MASK))
        style |= (style & wxYES) ? wxICON_QUESTION : wxICON_INFORMATION;
    wxMessageDialog dialog(parent, message, caption, style);
    // GTK's message box leaves the title bar empty when the caption is the toolkit's default
    // one, "Message": the title is set on the box's window as soon as it runs.
    dialog.CallAfter([&dialog, caption] { dialog.wxTopLevelWindow::SetTitle(caption); });
    switch (dialog.ShowModal())
    {
    case wxID_OK:
        return wxOK;
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_HELP:
        return wxHELP;
    default:
        return wxCANCEL;
    }
}

} // namespace vellomy
