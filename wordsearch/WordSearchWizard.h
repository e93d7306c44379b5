#pragma once
// The wizard through which the user creates a word search.
#include <wx/wizard.h>

#include <memory>

namespace vellomy
{

class EditWordListDialog;
class FrontPageWizard;
class PreviewPuzzleWizardPage;
class WordSearch;
class WordSearchDesign;

/// Leads the user from a painted shape and a word list to a word search: front page, shape
/// designer, word list, preview.
class WordSearchWizard : public wxWizard
{
public:
    /// A wizard captioned "Word Search Wizard" under `parent` (the main window).
    explicit WordSearchWizard(wxWindow* parent);

    /// The page to start the run from.
    FrontPageWizard* GetFirstPage() const { return m_frontPage; }
    WordSearchDesign* GetDesignPage() const { return m_designPage; }
    EditWordListDialog* GetWordListPage() const { return m_wordListPage; }
    PreviewPuzzleWizardPage* GetPreviewPage() const { return m_previewPage; }

    /// The word search the word-list page built last, or null. The word-list page owns it until
    /// TakePuzzle.
    WordSearch* GetPuzzle() const { return m_puzzle; }
    /// Records the built word search (called by the word-list page); deletes nothing.
    void SetPuzzle(WordSearch* puzzle) { m_puzzle = puzzle; }
    /// Hands over the recorded word search; one never taken goes with the wizard.
    std::unique_ptr<WordSearch> TakePuzzle();

protected:
    /// Lays the wizard out for its first page, with the shape page's boxes sized so that the
    /// wizard fits the screen it opens on.
    void DoWizardLayout() override;

private:
    /// The client height the wizard may take on its screen: the work area less the title bar.
    int RoomOnScreen() const;

    WordSearch* m_puzzle = nullptr;
    FrontPageWizard* m_frontPage = nullptr;
    WordSearchDesign* m_designPage = nullptr;
    PreviewPuzzleWizardPage* m_previewPage = nullptr;
    EditWordListDialog* m_wordListPage = nullptr;

    wxDECLARE_CLASS(WordSearchWizard);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
