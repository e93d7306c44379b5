#pragma once
// What every puzzle wizard does with its pages.
#include "puzzles/EditWordListDialog.h"

#include <wx/checkbox.h>

#include <memory>
#include <vector>

class wxWizard;
class wxWizardPage;

namespace vellomy
{

/// Shared steps of the puzzle wizards; a class without instances.
class WizardPages
{
public:
    WizardPages() = delete;

    /// Sets the wizard's page size to 600 × 400, lets its page area grow to the largest page of
    /// the chain that starts at `first` (chain the pages first), and keeps Back to the pages'
    /// previous links: the toolkit offers Back on every page but the first and finishes the wizard
    /// when Back is pressed on a page without a previous page. Pages that handle the page-changed
    /// event must let it go on to the wizard (Skip). A page that shows with the keyboard on one of
    /// its own buttons gives it to Next, so that Return goes on.
    static void SetUp(wxWizard& wizard, wxWizardPage* first);
    /// Takes the recorded puzzle over from the word-list page that built it and forgets it; null
    /// when none is recorded.
    template <typename T>
    static std::unique_ptr<T> TakePuzzle(EditWordListDialog& page, T*& recorded)
    {
        std::unique_ptr<Puzzle> puzzle = page.ReleasePuzzle(recorded);
        recorded = nullptr;
        return std::unique_ptr<T>(static_cast<T*>(puzzle.release()));
    }
    /// The state of the first option box; false without one.
    static bool FirstOptionTicked(const std::vector<wxCheckBox*>& boxes)
    {
        return !boxes.empty() && boxes.front()->GetValue();
    }
};

} // namespace vellomy
