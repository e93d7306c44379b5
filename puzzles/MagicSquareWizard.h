#pragma once
#include <wx/wizard.h>

#include <memory>

namespace vellomy
{

class EditWordListDialog;
class FrontPageWizard;
class MagicSquare;

/// Leads the user from a word list to a magic square: front page, then the word list, whose
/// Finish builds the square.
class MagicSquareWizard : public wxWizard
{
public:
    /// A wizard captioned "Magic Square Wizard" under `parent` (the main window).
    explicit MagicSquareWizard(wxWindow* parent);

    /// The page to start the run from.
    FrontPageWizard* GetFirstPage() const { return m_frontPage; }
    EditWordListDialog* GetWordListPage() const { return m_wordListPage; }

    /// The square the word-list page built last with success, or null. The word-list page
    /// owns it until TakePuzzle.
    MagicSquare* GetPuzzle() const { return m_puzzle; }
    /// Records the built square (called by the word-list page); deletes nothing.
    void SetPuzzle(MagicSquare* puzzle) { m_puzzle = puzzle; }
    /// Hands over the recorded square; a square never taken goes with the wizard.
    std::unique_ptr<MagicSquare> TakePuzzle();

private:
    MagicSquare* m_puzzle = nullptr;
    FrontPageWizard* m_frontPage = nullptr;
    EditWordListDialog* m_wordListPage = nullptr;

    wxDECLARE_CLASS(MagicSquareWizard);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
