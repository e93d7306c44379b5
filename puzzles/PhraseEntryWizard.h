#pragma once
#include <wx/wizard.h>

class wxTextCtrl;

namespace vellomy
{

/// The quotation wizard's page on which the user types the hidden quotation.
class PhraseEntryWizard : public wxWizardPageSimple
{
public:
    explicit PhraseEntryWizard(wxWizard* parent);

    /// The quotation accepted by the last forward move; empty before the first.
    wxString GetPhrase() const { return m_phrase; }
    wxTextCtrl* GetTextCtrl() const { return m_text; }

    /// Accepts the entry when the user leaves the page forward; an empty entry keeps the user on
    /// the page.
    void OnNextPage(wxWizardEvent& event);
    /// The page shows with the keyboard in the field, the caret after the quotation and nothing
    /// selected.
    void OnShown(wxWizardEvent& event);

private:
    wxTextCtrl* m_text = nullptr;
    wxString m_phrase;

    wxDECLARE_CLASS(PhraseEntryWizard);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
