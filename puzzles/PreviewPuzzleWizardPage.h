#pragma once
#include <wx/wizard.h>

#include <functional>
#include <vector>

class wxCheckBox;
class wxPanel;

namespace vellomy
{

class Question;
class QuestionPreview;

/// Last page of the puzzle wizards: the puzzle just built, with its answers, scaled to fit, an
/// option of the puzzle kind and a button that builds the same puzzle again.
class PreviewPuzzleWizardPage : public wxWizardPageSimple
{
public:
    static constexpr int RegenerateId = 1771;

    /// Runs before the puzzle is built again, with the page's option boxes; a wizard whose
    /// puzzle takes the options sets them here.
    using RegenerateHook =
        std::function<void(Question& puzzle, const std::vector<wxCheckBox*>& options)>;

    PreviewPuzzleWizardPage(wxWizard* wizard, int kind);

    /// The option check boxes in creation order: "Include Word Bank" for crosswords and
    /// quotation puzzles, "Words can be placed backwards" for word searches, none otherwise.
    std::vector<wxCheckBox*> GetOptionBox() const { return m_optionBoxes; }
    int GetPuzzleKind() const { return m_kind; }
    QuestionPreview* GetPreview() const { return m_preview; }
    /// The puzzle on show, or null.
    Question* GetPuzzle() const { return m_puzzle; }

    void SetRegenerateHook(RegenerateHook hook) { m_regenerateHook = std::move(hook); }

    /// Shows the puzzle that the word-list page before this one built.
    void OnGetPuzzle(wxWizardEvent& event);
    /// Builds the puzzle on show again with new random choices.
    void OnRegenButton(wxCommandEvent& event);
    /// Forgets the puzzle on show: the word-list page may replace it once the user leaves.
    void OnLeavePage(wxWizardEvent& event);

private:
    int m_kind;
    std::vector<wxCheckBox*> m_optionBoxes;
    wxPanel* m_optionsPanel = nullptr;
    QuestionPreview* m_preview = nullptr;
    Question* m_puzzle = nullptr;
    RegenerateHook m_regenerateHook;

    wxDECLARE_CLASS(PreviewPuzzleWizardPage);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
