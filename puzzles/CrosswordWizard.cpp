/*
 * Creates the front, word-list and preview pages for one puzzle kind, links them in that order and
 * hands over the finished puzzle.
 */
#include "puzzles/CrosswordWizard.h"

#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/FrontPageWizard.h"
#include "puzzles/PreviewPuzzleWizardPage.h"
#include "puzzles/PuzzleKind.h"
#include "puzzles/WizardPages.h"

namespace vellomy
{

wxIMPLEMENT_CLASS(CrosswordWizard, wxWizard);

const wxString CrosswordWizard::FrameworkTitle = "Framework Puzzle";

// The kind is settled first because each page is given it. The title must match FrameworkTitle
// exactly, capitals included; any other title makes a crossword wizard.
CrosswordWizard::CrosswordWizard(wxWindow* parent, const wxString& title)
    : m_kind(title == FrameworkTitle ? KindFramework : KindCrossword)
{
    Create(parent, wxID_ANY, title + " Wizard", wxNullBitmap, wxDefaultPosition,
           wxDEFAULT_DIALOG_STYLE);
    m_frontPage = new FrontPageWizard(
        this, "This wizard will help you create a " + title + ". Push NEXT to continue", m_kind);
    m_wordListPage = new EditWordListDialog(this, m_kind);
    m_previewPage = new PreviewPuzzleWizardPage(this, m_kind);
    m_frontPage->SetNext(m_wordListPage);
    m_wordListPage->SetNext(m_previewPage);
    m_previewPage->SetPrev(m_wordListPage);
    // Comes last, once the pages exist and are linked.
    WizardPages::SetUp(*this, m_frontPage);
}

// The word-list page is passed along because it owns the puzzle until this call.
std::unique_ptr<CrosswordPuzzle> CrosswordWizard::TakePuzzle()
{
    return WizardPages::TakePuzzle(*m_wordListPage, m_puzzle);
}

bool CrosswordWizard::GetShowWordBank() const
{
    return WizardPages::FirstOptionTicked(m_previewPage->GetOptionBox());
}

// clang-format off
wxBEGIN_EVENT_TABLE(CrosswordWizard, wxWizard)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
