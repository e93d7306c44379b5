#pragma once
#include <wx/wizard.h>

#include <memory>

namespace vellomy
{

class CrosswordPuzzle;
class EditWordListDialog;
class FrontPageWizard;
class PreviewPuzzleWizardPage;

/// Leads the user from a word list to a crossword, or to a framework puzzle when the title is
/// "Framework Puzzle": front page, word list, preview.
class CrosswordWizard : public wxWizard
{
public:
    static const wxString FrameworkTitle;

    /// A wizard captioned `title` + " Wizard" under `parent` (the main window).
    CrosswordWizard(wxWindow* parent, const wxString& title);

    /// The page to start the run from.
    FrontPageWizard* GetFirstPage() const { return m_frontPage; }
    EditWordListDialog* GetWordListPage() const { return m_wordListPage; }
    PreviewPuzzleWizardPage* GetPreviewPage() const { return m_previewPage; }
    /// 2 for a crossword, 11 for a framework puzzle.
    int GetPuzzleKind() const { return m_kind; }

    /// The puzzle the word-list page built last with success, or null. The word-list page
    /// owns it until TakePuzzle.
    CrosswordPuzzle* GetPuzzle() const { return m_puzzle; }
    /// Records the built puzzle (called by the word-list page); deletes nothing.
    void SetPuzzle(CrosswordPuzzle* puzzle) { m_puzzle = puzzle; }
    /// Hands over the recorded puzzle; a puzzle never taken goes with the wizard.
    std::unique_ptr<CrosswordPuzzle> TakePuzzle();
    /// Whether the preview page's "Include Word Bank" is ticked; false without the box.
    bool GetShowWordBank() const;

private:
    CrosswordPuzzle* m_puzzle = nullptr;
    FrontPageWizard* m_frontPage = nullptr;
    EditWordListDialog* m_wordListPage = nullptr;
    PreviewPuzzleWizardPage* m_previewPage = nullptr;
    int m_kind;

    wxDECLARE_CLASS(CrosswordWizard);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
