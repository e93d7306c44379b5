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
    wizard.GetPageAreaSizer()->Add(first);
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
