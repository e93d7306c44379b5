#include "wordsearch/WordSearchWizard.h"

#include "document/QuestionType.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/FrontPageWizard.h"
#include "puzzles/PreviewPuzzleWizardPage.h"
#include "puzzles/PuzzleKind.h"
#include "puzzles/WizardPages.h"
#include "wordsearch/WordSearch.h"
#include "wordsearch/WordSearchBuilder.h"
#include "wordsearch/WordSearchDesign.h"

#include <wx/display.h>
#include <wx/sizer.h>

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_CLASS(WordSearchWizard, wxWizard);

namespace
{

/// Pixels kept for the window's title bar and frame when their size is not known yet.
constexpr int TitleBarAllowance = 40;

// "Regenerate" builds with backward placements exactly when the preview's box is ticked.
void ApplyBackwardsOption(Question& puzzle, const std::vector<wxCheckBox*>& options)
{
    if (puzzle.GetQuestionType() != QuestionType::WordSearch)
        return;
    const bool backwards = WizardPages::FirstOptionTicked(options);
    static_cast<WordSearch&>(puzzle).SetOptions(backwards, backwards);
}

} // namespace

WordSearchWizard::WordSearchWizard(wxWindow* parent)
{
    Create(parent, wxID_ANY, "Word Search Wizard", wxNullBitmap, wxDefaultPosition,
           wxDEFAULT_DIALOG_STYLE);
    m_frontPage = new FrontPageWizard(
        this, "This wizard will help you create a word search puzzle. Push NEXT to continue",
        KindWordSearch);
    m_wordListPage = new EditWordListDialog(this, KindWordSearch);
    m_wordListPage->SetPuzzleBuilder(std::make_unique<WordSearchBuilder>());
    m_previewPage = new PreviewPuzzleWizardPage(this, KindWordSearch);
    m_previewPage->SetRegenerateHook(ApplyBackwardsOption);
    m_designPage = new WordSearchDesign(this);

    m_frontPage->SetNext(m_designPage);
    m_designPage->SetNext(m_wordListPage);
    m_wordListPage->SetPrev(m_designPage);
    m_wordListPage->SetNext(m_previewPage);
    m_previewPage->SetPrev(m_wordListPage);
    WizardPages::SetUp(*this, m_frontPage);
}

void WordSearchWizard::DoWizardLayout()
{
    // The shape page is the tallest page, so the wizard takes its height. The first layout tells
    // how much the wizard adds around its pages; the boxes then take what the screen leaves.
    wxWizard::DoWizardLayout();
    const int aroundPages = GetSizer()->CalcMin().y - GetPageAreaSizer()->CalcMin().y;
    m_designPage->FitToHeight(RoomOnScreen() - aroundPages);
    wxWizard::DoWizardLayout();
}

int WordSearchWizard::RoomOnScreen() const
{
    // The wizard opens over its parent, on the parent's screen.
    const wxDisplay display(GetParent() ? GetParent() : this);
    // Until a window like this one has been shown, the toolkit does not know how tall the window
    // manager's title bar is; the allowance covers the usual ones.
    const int titleBar = std::max(GetSize().y - GetClientSize().y, TitleBarAllowance);
    return display.GetClientArea().height - titleBar;
}

std::unique_ptr<WordSearch> WordSearchWizard::TakePuzzle()
{
    return WizardPages::TakePuzzle(*m_wordListPage, m_puzzle);
}

// clang-format off
wxBEGIN_EVENT_TABLE(WordSearchWizard, wxWizard)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
