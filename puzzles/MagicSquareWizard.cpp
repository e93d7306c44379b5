/*
 * Assembles the two-page run that makes a magic square and hands the result to the caller. Both
 * pages are made for the same puzzle kind, and the front page is linked to the word list before
 * the common set-up runs.
 */
#include "puzzles/MagicSquareWizard.h"

#include "puzzles/EditWordListDialog.h"
#include "puzzles/FrontPageWizard.h"
#include "puzzles/MagicSquare.h"
#include "puzzles/PuzzleKind.h"
#include "puzzles/WizardPages.h"

namespace vellomy
{

wxIMPLEMENT_CLASS(MagicSquareWizard, wxWizard);

MagicSquareWizard::MagicSquareWizard(wxWindow* parent)
{
    Create(parent, wxID_ANY, "Magic Square Wizard", wxNullBitmap, wxDefaultPosition,
           wxDEFAULT_DIALOG_STYLE);
    m_frontPage = new FrontPageWizard(
        this, "This wizard will help you create a Magic Square puzzle. Push NEXT to continue",
        KindMagicSquare);
    m_wordListPage = new EditWordListDialog(this, KindMagicSquare);
    m_frontPage->SetNext(m_wordListPage);
    WizardPages::SetUp(*this, m_frontPage);
}

std::unique_ptr<MagicSquare> MagicSquareWizard::TakePuzzle()
{
    // The recorded pointer owns nothing, so the helper also needs the word-list page, which holds
    // the puzzle until this call.
    return WizardPages::TakePuzzle(*m_wordListPage, m_puzzle);
}

// clang-format off
wxBEGIN_EVENT_TABLE(MagicSquareWizard, wxWizard)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
