/*
 * Sets up a wizard of four pages linked in a fixed order: introduction, quotation, word list and
 * preview. The pages do the work. The wizard only holds pointers to them and to the puzzle
 * recorded through SetPuzzle, and passes questions about the result on to WizardPages.
 */
#include "puzzles/CrosticWizard.h"

#include "puzzles/CrosticPuzzle.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/FrontPageWizard.h"
#include "puzzles/PhraseEntryWizard.h"
#include "puzzles/PreviewPuzzleWizardPage.h"
#include "puzzles/PuzzleKind.h"
#include "puzzles/WizardPages.h"

namespace vellomy
{

wxIMPLEMENT_CLASS(CrosticWizard, wxWizard);

CrosticWizard::CrosticWizard(wxWindow* parent)
{
    // The window must exist before the pages, which take it as their parent.
    Create(parent, wxID_ANY, "Quotation Puzzle Wizard", wxNullBitmap, wxDefaultPosition,
           wxDEFAULT_DIALOG_STYLE);
    m_frontPage = new FrontPageWizard(
        this, "This wizard will help you create a Quotation Puzzle. Push NEXT to continue",
        KindQuotation);
    m_phrasePage = new PhraseEntryWizard(this);
    m_wordListPage = new EditWordListDialog(this, KindQuotation);
    m_previewPage = new PreviewPuzzleWizardPage(this, KindQuotation);
    // Both directions are linked around the word list, so the user can return from the preview and
    // change the words.
    m_frontPage->SetNext(m_phrasePage);
    m_phrasePage->SetNext(m_wordListPage);
    m_wordListPage->SetPrev(m_phrasePage);
    m_wordListPage->SetNext(m_previewPage);
    m_previewPage->SetPrev(m_wordListPage);
    WizardPages::SetUp(*this, m_frontPage);
}

std::unique_ptr<CrosticPuzzle> CrosticWizard::TakePuzzle()
{
    return WizardPages::TakePuzzle(*m_wordListPage, m_puzzle);
}

bool CrosticWizard::GetShowWordBank() const
{
    return WizardPages::FirstOptionTicked(m_previewPage->GetOptionBox());
}

// clang-format off
wxBEGIN_EVENT_TABLE(CrosticWizard, wxWizard)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
