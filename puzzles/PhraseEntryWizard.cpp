/*
 * Asks for the quotation in a single text field and keeps it once the user moves forward. The
 * wizard's page events drive it: showing the page prepares the field, and leaving it checks the
 * text and copies it to the stored phrase.
 */
#include "puzzles/PhraseEntryWizard.h"

#include "puzzles/CrosticPuzzle.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vellomy
{

wxIMPLEMENT_CLASS(PhraseEntryWizard, wxWizardPageSimple);

PhraseEntryWizard::PhraseEntryWizard(wxWizard* parent)
    : wxWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap)
{
    SetSize(600, 400);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Enter Hidden Quotation"));
    // The label and the field are children of the static box, not of the page, as wxStaticBoxSizer
    // expects of the controls inside it.
    auto* label = new wxStaticText(box->GetStaticBox(), wxID_STATIC,
                                   _("Enter in the puzzle's hidden quotation. A good quotation "
                                     "consists of a wide varity of letters. "),
                                   wxDefaultPosition, wxDefaultSize, 0, "staticText");
    box->Add(label, 0, wxEXPAND | wxALL, 5);
    m_text = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                            wxSize(500, 20), 0, wxDefaultValidator, "text");
    // Limits what can be typed to the length the puzzle takes, so OnNextPage has only emptiness to
    // check.
    m_text->SetMaxLength(CrosticPuzzle::MaxQuotationLength);
    box->Add(m_text, 0, wxEXPAND | wxALL, 5);
    SetSizer(box);
    Fit();
}

void PhraseEntryWizard::OnNextPage(wxWizardEvent& event)
{
    // The direction is true for a forward move. Going back is allowed even with an empty field and
    // leaves the phrase accepted earlier unchanged.
    if (!event.GetDirection())
        return;
    const wxString value = m_text->GetValue();
    if (value.empty())
    {
        // The veto stops the page change; the phrase is not touched on this path.
        event.Veto();
        wxMessageBox("Cannot create a puzzle with out a hidden quotation.", "Error.",
                     wxOK | wxCENTRE);
        return;
    }
    m_phrase = value;
}

void PhraseEntryWizard::OnShown(wxWizardEvent& event)
{
    // GTK selects the whole of a field that it gives the keyboard, and the field has no undo:
    // coming back, one letter typed would replace the quotation.
    m_text->SetFocus();
    // Must follow SetFocus, since placing the caret clears the selection that gaining the focus
    // may have made.
    m_text->SetInsertionPointEnd();
    event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(PhraseEntryWizard, wxWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, PhraseEntryWizard::OnNextPage)
    EVT_WIZARD_PAGE_SHOWN(wxID_ANY, PhraseEntryWizard::OnShown)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
