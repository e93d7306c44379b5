/*
 * The five puzzle steps follow one path: check for a document, run the wizard, take ownership of
 * the puzzle, copy out its words or clues, then move it into a fresh PuzzlePlacement. The copies
 * come first because the move leaves the local pointer null. The placement's result goes to
 * Finish, which either updates the view with a backup or shows the refusal kept in the placement.
 * AddWordBank has no wizard and bypasses Finish. No state is kept here between steps.
 */
#include "app/PuzzleSteps.h"

#include "app/MainFrame.h"
#include "app/PuzzlePlacement.h"
#include "app/newpuzzle.h"
#include "document/Document.h"
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/CrosswordWizard.h"
#include "puzzles/CrosticClue.h"
#include "puzzles/CrosticPuzzle.h"
#include "puzzles/CrosticWizard.h"
#include "puzzles/FrontPageWizard.h"
#include "puzzles/MagicSquare.h"
#include "puzzles/MagicSquareWizard.h"
#include "textbox/TextBoxKinds.h"
#include "view/MessageBox.h"
#include "view/Viewer.h"
#include "wordsearch/WordSearch.h"
#include "wordsearch/WordSearchWizard.h"

namespace vellomy
{

void PuzzleSteps::Install(MainFrame& frame)
{
    // The callbacks copy this plain pointer and run after Install has returned, so the frame must
    // still exist whenever one is called.
    MainFrame* owner = &frame;
    frame.SetProjectStep(NewPuzzle::MagicSquare, [owner] { owner->AddMagicSquare(); });
    frame.SetProjectStep(NewPuzzle::Crossword, [owner] { owner->AddCrosswordPuzzle(); });
    frame.SetProjectStep(NewPuzzle::WordSearch, [owner] { owner->AddWordSearch(); });
    frame.SetProjectStep(NewPuzzle::Quotation, [owner] { owner->AddCrosticPuzzle(); });
    frame.SetProjectStep(NewPuzzle::Framework, [owner] { owner->AddCrissCrossPuzzle(); });
}

// The caller must have checked that a document is open, since it is dereferenced here. The result
// refers to that document and to the current view, so it must not outlive either.
PuzzlePlacement PuzzleSteps::Placement(MainFrame& frame)
{
    wxWindow* view = frame.GetView();
    return PuzzlePlacement(*frame.GetDocument(),
                           [view](const wxSize& size) { return MakeTextBox(view, size); });
}

// The refusal is read from the placement, so `placed` must be the result of the last call made on
// that same object.
void PuzzleSteps::Finish(MainFrame& frame, const PuzzlePlacement& placement, bool placed)
{
    if (placed)
        frame.UpdateViewAndCreateBackup();
    else
        TellWhyNotPlaced(placement);
}

void PuzzleSteps::TellWhyNotPlaced(const PuzzlePlacement& placement)
{
    MessageBox::Show(placement.WhyNotPlaced().message, placement.WhyNotPlaced().caption);
}

void PuzzleSteps::AddCrosswordPuzzle(MainFrame& frame)
{
    if (!frame.GetDocument())
        return;
    CrosswordWizard wizard(&frame, "Crossword Puzzle");
    if (!wizard.RunWizard(wizard.GetFirstPage()))
        return;
    std::unique_ptr<CrosswordPuzzle> puzzle = wizard.TakePuzzle();
    // The document is checked again because the wizard ran its own event loop since the first
    // check.
    if (!puzzle || !frame.GetDocument())
        return;
    const WordList words = puzzle->GetWordsAndClues();
    const std::vector<CrosswordClue> clues = PuzzlePlacement::CluesOf(*puzzle);
    PuzzlePlacement placement = Placement(frame);
    // A null pointer asks for no word bank; otherwise it points to the local copy, which outlives
    // the call.
    const bool placed = placement.PlaceCrossword(std::move(puzzle), clues,
                                                 wizard.GetShowWordBank() ? &words : nullptr);
    Finish(frame, placement, placed);
}

void PuzzleSteps::AddCrissCrossPuzzle(MainFrame& frame)
{
    if (!frame.GetDocument())
        return;
    CrosswordWizard wizard(&frame, CrosswordWizard::FrameworkTitle);
    if (!wizard.RunWizard(wizard.GetFirstPage()))
        return;
    std::unique_ptr<CrosswordPuzzle> puzzle = wizard.TakePuzzle();
    if (!puzzle || !frame.GetDocument())
        return;
    // The words are listed by length without numbered clues, so numbers in the grid would refer to
    // nothing.
    puzzle->SetShowNumbers(false);
    const WordList words = puzzle->GetWordsAndClues();
    PuzzlePlacement placement = Placement(frame);
    // Finish takes the placement by reference and reads the refusal in its body, after
    // PlaceFramework has returned, so the order of the arguments does not matter.
    Finish(frame, placement, placement.PlaceFramework(std::move(puzzle), words));
}

void PuzzleSteps::AddCrosticPuzzle(MainFrame& frame)
{
    if (!frame.GetDocument())
        return;
    CrosticWizard wizard(&frame);
    if (!wizard.RunWizard(wizard.GetFirstPage()))
        return;
    std::unique_ptr<CrosticPuzzle> puzzle = wizard.TakePuzzle();
    if (!puzzle || !frame.GetDocument())
        return;
    std::vector<PuzzlePlacement::QuotationClue> clues;
    // Each box travels with its own word's width, and `clues` owns the boxes until they are moved
    // into the placement.
    for (const std::unique_ptr<CrosticWord>& row : puzzle->GetClues())
        clues.push_back({CrosticClue::Make(frame.GetView(), *row), row->GetWidth()});
    const WordList words = puzzle->GetWordsAndClues();
    PuzzlePlacement placement = Placement(frame);
    const bool placed = placement.PlaceQuotation(std::move(puzzle), std::move(clues),
                                                 wizard.GetShowWordBank() ? &words : nullptr);
    Finish(frame, placement, placed);
}

void PuzzleSteps::AddMagicSquare(MainFrame& frame)
{
    if (!frame.GetDocument())
        return;
    MagicSquareWizard wizard(&frame);
    if (!wizard.RunWizard(wizard.GetFirstPage()))
        return;
    std::unique_ptr<MagicSquare> square = wizard.TakePuzzle();
    if (!square || !frame.GetDocument())
        return;
    // Taken in its own statement: among the arguments below, it could be evaluated after the
    // square had been moved away.
    const std::map<int, wxString> clues = square->GetNumberClue();
    PuzzlePlacement placement = Placement(frame);
    Finish(frame, placement, placement.PlaceMagicSquare(std::move(square), clues));
}

void PuzzleSteps::AddWordSearch(MainFrame& frame)
{
    if (!frame.GetDocument())
        return;
    WordSearchWizard wizard(&frame);
    if (!wizard.RunWizard(wizard.GetFirstPage()))
        return;
    std::unique_ptr<WordSearch> puzzle = wizard.TakePuzzle();
    if (!puzzle || !frame.GetDocument())
        return;
    // Every listed word goes into the bank, placed in the grid or not.
    const WordList words = puzzle->GetWords();
    PuzzlePlacement placement = Placement(frame);
    Finish(frame, placement, placement.PlaceWordSearch(std::move(puzzle), words));
}

void PuzzleSteps::AddWordBank(MainFrame& frame, const WordList& words)
{
    if (!frame.GetDocument())
        return;
    PuzzlePlacement placement = Placement(frame);
    // Success ends silently, so a caller that wants a backup must make it.
    if (!placement.AddWordBank(words))
        TellWhyNotPlaced(placement);
}

} // namespace vellomy
