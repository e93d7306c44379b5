#pragma once
#include <wx/wizard.h>

namespace vellomy
{

/// First page of every puzzle wizard: what the wizard makes, above a picture of the puzzle kind.
class FrontPageWizard : public wxWizardPageSimple
{
public:
    FrontPageWizard(wxWizard* parent, const wxString& text, int kind);

    /// The picture of a puzzle kind ("crossword_xpm", ...); empty for a kind without one.
    static wxString PictureName(int kind);

private:
    wxDECLARE_CLASS(FrontPageWizard);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
