/*
 * Shows the puzzle made by the preceding word-list page and lets the user rebuild it until it
 * pleases. The puzzle is only borrowed: it is fetched each time the page appears, rebuilt in place
 * by the button and dropped when the user leaves. The preview and the stored pointer refer to the
 * same object, so they are set and cleared together.
 */
#include "puzzles/PreviewPuzzleWizardPage.h"

#include "document/Question.h"
#include "document/QuestionPreview.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/PuzzleKind.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace vellomy
{

wxIMPLEMENT_CLASS(PreviewPuzzleWizardPage, wxWizardPageSimple);

PreviewPuzzleWizardPage::PreviewPuzzleWizardPage(wxWizard* wizard, int kind)
    : wxWizardPageSimple(wizard, nullptr, nullptr, wxNullBitmap), m_kind(kind)
{
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);

    auto* row =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    pageSizer->Add(row, 0, wxEXPAND | wxALL, 5);
    auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new wxStaticText(row, wxID_STATIC,
                                  _("Select from the available options and then click on the "
                                    "Regenerate button until you get the puzzle design of your "
                                    "choice."),
                                  wxDefaultPosition, wxDefaultSize, 0, "staticText");
    rowSizer->Add(text, 1, wxEXPAND | wxALL, 5);

    m_optionsPanel =
        new wxPanel(row, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    rowSizer->Add(m_optionsPanel, 0, wxEXPAND | wxALL, 5);
    auto* optionsBox = new wxStaticBoxSizer(wxHORIZONTAL, m_optionsPanel, _("Options"));
    auto* inner = new wxPanel(optionsBox->GetStaticBox(), wxID_ANY, wxDefaultPosition,
                              wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    optionsBox->Add(inner, 0, wxEXPAND | wxALL, 5);
    auto* grid = new wxGridSizer(3, 1, 5, 5);
    // The framework puzzle lists its words by length, so it offers no word bank.
    wxString caption;
    // An empty caption means that the kind has no option. Magic squares and framework puzzles
    // therefore get no check box, though the Options frame is still created.
    bool ticked = false;
    if (kind == KindCrossword || kind == KindQuotation)
        caption = _("Include Word Bank");
    else if (kind == KindWordSearch)
    {
        caption = _("Words can be placed backwards");
        ticked = true;
    }
    if (!caption.empty())
    {
        auto* box = new wxCheckBox(inner, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "check");
        box->SetValue(ticked);
        grid->Add(box, 0, wxEXPAND | wxALL, 5);
        // The position in this list is how a regenerate hook tells the boxes apart. The list only
        // points to them; the panel they sit on destroys them.
        m_optionBoxes.push_back(box);
    }
    inner->SetSizer(grid);
    m_optionsPanel->SetSizer(optionsBox);

    // The event table finds the button by this id, so the two must agree.
    rowSizer->Add(new wxButton(row, RegenerateId, _("Regenerate"), wxDefaultPosition, wxDefaultSize,
                               0, wxDefaultValidator, "button"),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->SetSizer(rowSizer);

    auto* previewPanel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    pageSizer->Add(previewPanel, 1, wxEXPAND | wxALL, 5);
    auto* previewBox = new wxStaticBoxSizer(wxHORIZONTAL, previewPanel, _("Preview"));
    m_preview = new QuestionPreview(previewBox->GetStaticBox(), wxSize(600, 400));
    previewBox->Add(m_preview, 0, wxEXPAND | wxALL, 5);
    previewPanel->SetSizer(previewBox);

    SetSizer(pageSizer);
}

void PreviewPuzzleWizardPage::OnGetPuzzle(wxWizardEvent& event)
{
    event.Skip(); // the wizard sets its buttons on it
    // Empties the preview first, so that returning to the page does not add a second puzzle to it,
    // and a missing puzzle leaves it blank.
    m_preview->RemovePreviewQuestions();
    // The cast gives null both when there is no previous page and when that page is of another
    // type; either way there is no puzzle to show. The page order in the wizard therefore matters:
    // the word list must come directly before this page.
    auto* wordList = dynamic_cast<EditWordListDialog*>(GetPrev());
    m_puzzle = wordList ? wordList->GetCreatedPuzzle() : nullptr;
    if (m_puzzle)
    {
        // The scale is worked out afresh on each showing, because the word-list page may have
        // built a puzzle of another size since the last one.
        m_preview->SetScale(QuestionPreview::FitScale(m_puzzle->GetWidth(), m_puzzle->GetHeight()));
        m_preview->AddPreviewQuestion(m_puzzle, true);
    }
    m_preview->Refresh();
}

void PreviewPuzzleWizardPage::OnRegenButton(wxCommandEvent&)
{
    // The button can be pressed while nothing is on show; it then does nothing.
    if (!m_puzzle)
        return;
    // The hook runs before the rebuild so that the ticks apply to the puzzle about to be made.
    // Without a hook the boxes are not consulted here.
    if (m_regenerateHook)
        m_regenerateHook(*m_puzzle, m_optionBoxes);
    // The same object is rebuilt, so the preview keeps its entry and only needs repainting.
    m_puzzle->Regenerate();
    m_preview->Refresh();
}

// Runs on moves in both directions. The preview lets go of the puzzle before the pointer is
// cleared, so nothing here still refers to it if the word-list page replaces it. OnGetPuzzle
// fetches it again when the page next appears.
void PreviewPuzzleWizardPage::OnLeavePage(wxWizardEvent& event)
{
    m_preview->RemovePreviewQuestions();
    m_puzzle = nullptr;
    event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(PreviewPuzzleWizardPage, wxWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, PreviewPuzzleWizardPage::OnGetPuzzle)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, PreviewPuzzleWizardPage::OnLeavePage)
    EVT_BUTTON(PreviewPuzzleWizardPage::RegenerateId, PreviewPuzzleWizardPage::OnRegenButton)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
