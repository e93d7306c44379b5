#pragma once
#include <wx/wizard.h>

#include <memory>

namespace vellomy
{

class CrosticPuzzle;
class EditWordListDialog;
class FrontPageWizard;
class PhraseEntryWizard;
class PreviewPuzzleWizardPage;

/// Leads the user from a hidden quotation and a word list to a quotation puzzle: front page,
/// quotation, word list, preview.
class CrosticWizard : public wxWizard
{
public:
    /// A wizard captioned "Quotation Puzzle Wizard" under `parent` (the main window).
    explicit CrosticWizard(wxWindow* parent);

    /// The page to start the run from.
    FrontPageWizard* GetFirstPage() const { return m_frontPage; }
    PhraseEntryWizard* GetPhrasePage() const { return m_phrasePage; }
    EditWordListDialog* GetWordListPage() const { return m_wordListPage; }
    PreviewPuzzleWizardPage* GetPreviewPage() const { return m_previewPage; }

    /// The puzzle the word-list page built last with success, or null. The word-list page
    /// owns it until TakePuzzle.
    CrosticPuzzle* GetPuzzle() const { return m_puzzle; }
    /// Records the built puzzle (called by the word-list page); deletes nothing.
    void SetPuzzle(CrosticPuzzle* puzzle) { m_puzzle = puzzle; }
    /// Hands over the recorded puzzle; a puzzle never taken goes with the wizard.
    std::unique_ptr<CrosticPuzzle> TakePuzzle();
    /// Whether the preview page's "Include Word Bank" is ticked.
    bool GetShowWordBank() const;

private:
    CrosticPuzzle* m_puzzle = nullptr;
    FrontPageWizard* m_frontPage = nullptr;
    PhraseEntryWizard* m_phrasePage = nullptr;
    EditWordListDialog* m_wordListPage = nullptr;
    PreviewPuzzleWizardPage* m_previewPage = nullptr;

    wxDECLARE_CLASS(CrosticWizard);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
