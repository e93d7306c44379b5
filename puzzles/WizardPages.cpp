#include "puzzles/WizardPages.h"

#include <wx/sizer.h>
#include <wx/wizard.h>

namespace vellomy
{

namespace
{
bool HasPrevious(const wxWizard& wizard)
{
    const wxWizardPage* page = wizard.GetCurrentPage();
    return page && page->GetPrev();
}
} // namespace

void WizardPages::SetUp(wxWizard& wizard, wxWizardPage* first)
{
    wizard.SetPageSize(wxSize(600, 400));
    // Every page goes into the page area: the toolkit leaves out a sizer whose pages are all
    // hidden, so with only the first page in it any later layout (a grid asks for one while
    // the user types) would pull the buttons up over the page shown.
    for (wxWizardPage* page = first; page; page = page->GetNext())
        wizard.GetPageAreaSizer()->Add(page);
    wxWizard* self = &wizard;
    // Sent after the toolkit has set the buttons for the new page.
    wizard.Bind(wxEVT_WIZARD_PAGE_CHANGED,
                [self](wxWizardEvent& event)
                {
                    if (wxWindow* back = self->FindWindow(wxID_BACKWARD))
                        back->Enable(HasPrevious(*self));
                    event.Skip();
                });
    wizard.Bind(
        wxEVT_BUTTON,
        [self](wxCommandEvent& event)
        {
            if (HasPrevious(*self))
                event.Skip();
        },
        wxID_BACKWARD);
}

} // namespace vellomy
