/*
 * Exercises the crossword options dialog through its setters and getters, its child controls
 * looked up by id, and real modal runs. Each case builds a fresh dialog, except the last one,
 * where EditPuzzle shows its own dialog and a scripted answer stands in for the user. That case
 * ties the dialog to a puzzle: values go in when it opens and come back only with wxID_OK.
 */
#include "puzzles/CrosswordPuzzleOptions.h"
#include "puzzles/CrosswordPuzzle.h"
#include "support/ModalAnswerer.h"
#include "view/ColourPickerCtrl.h"

#include <gtest/gtest.h>
#include <wx/spinctrl.h>

namespace vellomy
{
namespace
{

const long Style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// As the page view makes it.
std::unique_ptr<CrosswordPuzzleOptions> MakeDialog()
{
    return std::make_unique<CrosswordPuzzleOptions>(nullptr, 10000, "Crossword Puzzle Options",
                                                    wxDefaultPosition, wxSize(400, 600), Style);
}

TEST(CrosswordPuzzleOptionsTest, ShowsTheValuesItIsGiven)
{
    auto dialog = MakeDialog();
    dialog->SetHintPercentage(0);
    dialog->SetFillColour(wxColour(150, 150, 150));
    EXPECT_EQ(dialog->GetHintPercentage(), 0);
    EXPECT_EQ(dialog->GetFillColour(), wxColour(150, 150, 150));
    dialog->SetHintPercentage(35);
    dialog->SetFillColour(*wxBLUE);
    EXPECT_EQ(dialog->GetHintPercentage(), 35);
    EXPECT_EQ(dialog->GetFillColour(), *wxBLUE);
    // The cast gives null both when no window has this id and when another kind of control has it,
    // so one check covers both.
    auto* picker =
        dynamic_cast<ColourPickerCtrl*>(dialog->FindWindow(CrosswordPuzzleOptions::ColourPickerId));
    ASSERT_NE(picker, nullptr) << "the program's own colour picker";
    EXPECT_EQ(picker->GetColour(), *wxBLUE);
}

TEST(CrosswordPuzzleOptionsTest, PercentageRunsFromZeroToHundred)
{
    auto dialog = MakeDialog();
    auto* spin = dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(CrosswordPuzzleOptions::SpinId));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetMin(), 0);
    EXPECT_EQ(spin->GetMax(), 100);
}

TEST(CrosswordPuzzleOptionsTest, OpensAtItsFittedSize)
{
    auto dialog = MakeDialog();
    // The dialog is created at 400 x 600, so a different size shows that its constructor fitted it
    // to its contents. The minimum equals that size: the user can enlarge the dialog but not
    // shrink it.
    EXPECT_NE(dialog->GetSize(), wxSize(400, 600));
    EXPECT_EQ(dialog->GetMinSize(), dialog->GetSize());
    EXPECT_EQ(dialog->GetTitle(), "Crossword Puzzle Options");
}

TEST(CrosswordPuzzleOptionsTest, ButtonsEndTheDialog)
{
    for (const auto& [button, result] :
         {std::pair(CrosswordPuzzleOptions::OkId, int(wxID_OK)),
          std::pair(CrosswordPuzzleOptions::CancelId, int(wxID_CANCEL))})
    {
        auto dialog = MakeDialog();
        wxWindow* target = dialog->FindWindow(button);
        ASSERT_NE(target, nullptr);
        // ShowModal blocks, so the click is queued first and runs inside the modal loop. The
        // init-capture copies the id because a structured binding cannot be captured by name
        // before C++20.
        dialog->CallAfter(
            [target, id = button]
            {
                wxCommandEvent click(wxEVT_BUTTON, id);
                click.SetEventObject(target);
                target->GetEventHandler()->ProcessEvent(click);
            });
        EXPECT_EQ(dialog->ShowModal(), result);
    }
}

// The page view's Format command: the dialog opens with the puzzle's values and only OK copies
// the dialog's values back.
TEST(CrosswordPuzzleOptionsTest, EditPuzzleCopiesBackOnlyOnOk)
{
    CrosswordPuzzle puzzle;
    puzzle.SetHintPercentage(20);
    puzzle.SetFillColour(*wxRED);

    struct Case
    {
        int result;
        int expectedPercentage;
        wxColour expectedColour;
    };
    // Both passes share one puzzle, so Cancel must come first: it leaves 20 and red for the OK
    // pass to be shown. In the other order the Cancel pass would open with 45 and blue.
    for (const Case& c : {Case{wxID_CANCEL, 20, *wxRED}, Case{wxID_OK, 45, *wxBLUE}})
    {
        test::ModalAnswerer answers;
        int shownPercentage = -1;
        wxColour shownColour;
        answers.Then(
            [&](wxDialog* dialog)
            {
                auto* options = dynamic_cast<CrosswordPuzzleOptions*>(dialog);
                // ASSERT_NE would not compile here, since it returns nothing and this lambda
                // returns an int.
                EXPECT_NE(options, nullptr);
                if (!options)
                    return int(wxID_CANCEL);
                shownPercentage = options->GetHintPercentage();
                shownColour = options->GetFillColour();
                options->SetHintPercentage(45);
                options->SetFillColour(*wxBLUE);
                return c.result;
            });
        EXPECT_EQ(CrosswordPuzzleOptions::EditPuzzle(nullptr, puzzle), c.result == wxID_OK);
        EXPECT_EQ(shownPercentage, 20);
        EXPECT_EQ(shownColour, *wxRED);
        EXPECT_EQ(puzzle.GetHintPercentage(), c.expectedPercentage);
        EXPECT_EQ(puzzle.GetFillColour(), c.expectedColour);
    }
}

} // namespace
} // namespace vellomy
