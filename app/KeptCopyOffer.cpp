#include "app/KeptCopyOffer.h"

#include "filesafety/LeftCopy.h"

#include <wx/msgdlg.h>

namespace vellomy
{

wxString KeptCopyOffer::Question(const wxString& path, const wxString& copy)
{
    return wxString::Format(
        "A save of \"%s\" was cut short, and the file may be incomplete. A whole copy of it as it "
        "was before that save is kept as \"%s\".\n\nPut the copy back over the file, or keep it "
        "aside where it is?",
        path, copy);
}

void KeptCopyOffer::Offer(wxWindow* parent, const FilePath& path)
{
    for (const LeftCopy& copy : LeftCopy::For(path))
    {
        wxMessageDialog ask(parent, Question(path.InWords(), copy.Path()), "Kept Copy",
                            wxYES_NO | wxICON_WARNING | wxCENTRE);
        ask.SetYesNoLabels("Put Back", "Keep Aside");
        if (ask.ShowModal() != wxID_YES)
        {
            copy.SetAside();
            continue;
        }
        wxString why;
        if (!copy.PutBack(why))
            wxMessageBox(
                wxString::Format("The copy could not be put back over \"%s\": %s. It stays "
                                 "as \"%s\".",
                                 path.InWords(), why, copy.Path()),
                "Error", wxOK | wxCENTRE | wxICON_ERROR, parent);
    }
}

} // namespace vellomy
