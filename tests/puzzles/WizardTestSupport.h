#pragma once
// Helpers of the wizard and wizard-page tests: a puzzle that counts its lives, a builder that
// makes it, and the wizard's buttons pressed as a user presses them.
#include "document/Puzzle.h"
#include "puzzles/PuzzleBuilder.h"
#include "puzzles/WordListRows.h"

#include <wx/wizard.h>

#include <functional>
#include <memory>
#include <vector>

namespace vellomy
{
class EditWordListDialog;
}

namespace vellomy::test
{

/// A puzzle of a given size that counts how many of its kind are alive and how often it was
/// built again.
class FakePuzzle : public Puzzle
{
public:
    FakePuzzle(int width, int height);
    ~FakePuzzle() override;

    static int Alive();

    void Rescale(double, double) override {}
    void Regenerate() override { ++m_regenerated; }
    int GetRegenerated() const { return m_regenerated; }

private:
    int m_regenerated = 0;
};

/// Builds FakePuzzles of a fixed size, failing while `fail` is set, and records what it was
/// given and which puzzles it handed to the wizard.
class FakeBuilder : public PuzzleBuilder
{
public:
    struct Log
    {
        std::vector<WordList> lists;
        std::vector<Puzzle*> recorded;
    };

    FakeBuilder(std::shared_ptr<Log> log, bool removesBlanks, wxSize size = wxSize(100, 100));

    bool fail = false;

    bool RemovesBlanks() const override { return m_removesBlanks; }
    PuzzleBuild Build(EditWordListDialog& page, const WordList& words) override;
    void SetPuzzle(EditWordListDialog& page, Puzzle* puzzle) override;

private:
    std::shared_ptr<Log> m_log;
    bool m_removesBlanks;
    wxSize m_size;
};

/// Presses the wizard's Next (or Finish) button.
void ClickNext(wxWizard& wizard);
/// Presses the wizard's Back button.
void ClickBack(wxWizard& wizard);
bool CanGoBack(wxWizard& wizard);

/// Starts the wizard on `page` without a modal loop: its buttons then work as in a run.
void StartAt(wxWizard& wizard, wxWizardPage* page);

/// Fills the page's grid from its top row.
void FillRows(EditWordListDialog& page, const std::vector<WordRow>& rows);

} // namespace vellomy::test
