#include "puzzles/WizardPages.h"

#include "view/DialogLayout.h"

#include <wx/anybutton.h>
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

/// Moves the keyboard from a button of the page shown to the wizard's Next, where Return would
/// otherwise press a button the user never chose, such as the shape page's "Clear All".
void KeyboardOffThePagesButtons(wxWizard& wizard)
{
    wxWizardPage* page = wizard.GetCurrentPage();
    wxWindow* next = wizard.FindWindow(wxID_FORWARD);
    auto* button = dynamic_cast<wxAnyButton*>(DialogLayout::ControlWithKeyboard(wizard));
    if (page && next && button && page->IsDescendant(button))
        next->SetFocus();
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
    // Sent once the toolkit has given the page the keyboard, on its first control.
    wizard.Bind(wxEVT_WIZARD_PAGE_SHOWN,
                [self](wxWizardEvent& event)
                {
                    KeyboardOffThePagesButtons(*self);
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
