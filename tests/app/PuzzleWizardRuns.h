#pragma once
// Answers for the puzzle wizards: each fills a wizard's pages inside its modal run and presses
// Next to Finish, as a user does.
#include "puzzles/CrosswordWizard.h"
#include "puzzles/CrosticWizard.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/PhraseEntryWizard.h"
#include "puzzles/PreviewPuzzleWizardPage.h"
#include "support/ModalRun.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

namespace vellomy::test
{

inline void Next(wxWizard& wizard)
{
    wxWindow* next = wizard.FindWindow(wxID_FORWARD);
    ASSERT_NE(next, nullptr);
    Click(next);
}

/// Answers a wizard of type W by filling its pages with `fill` inside its modal run.
template <typename W> ModalAnswerer::Answer Wizard(std::function<void(W&)> fill)
{
    return ActInside(
        [fill](wxDialog* dialog)
        {
            auto* wizard = dynamic_cast<W*>(dialog);
            ASSERT_NE(wizard, nullptr) << "another dialog than the wizard: " << dialog->GetTitle();
            fill(*wizard);
        });
}

/// The crossword wizard: the word list, the preview with its word-bank option, Finish.
inline ModalAnswerer::Answer CrosswordRun(const std::vector<WordRow>& rows, bool wordBank)
{
    return Wizard<CrosswordWizard>(
        [rows, wordBank](CrosswordWizard& wizard)
        {
            Next(wizard);
            wizard.GetWordListPage()->SetRows(rows);
            Next(wizard);
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetPreviewPage());
            if (wordBank)
                wizard.GetPreviewPage()->GetOptionBox().at(0)->SetValue(true);
            Next(wizard);
        });
}

/// The quotation wizard: the quotation, the word list, the preview with the word bank, Finish.
inline ModalAnswerer::Answer QuotationRun(const wxString& quotation,
                                          const std::vector<WordRow>& rows)
{
    return Wizard<CrosticWizard>(
        [quotation, rows](CrosticWizard& wizard)
        {
            Next(wizard);
            wizard.GetPhrasePage()->GetTextCtrl()->ChangeValue(quotation);
            Next(wizard);
            wizard.GetWordListPage()->SetRows(rows);
            Next(wizard);
            wizard.GetPreviewPage()->GetOptionBox().at(0)->SetValue(true);
            Next(wizard);
        });
}

} // namespace vellomy::test
