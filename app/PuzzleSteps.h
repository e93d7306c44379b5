#pragma once
// The puzzle steps of File > New: a wizard, then the finished puzzle on the page.
#include "document/WordList.h"

namespace vellomy
{

class MainFrame;
class PuzzlePlacement;

/// Runs a puzzle kind's wizard over the main window and, when the user finishes it, places the
/// puzzle with its clue boxes and word bank in the open document and takes one undo checkpoint.
/// A cancelled wizard changes nothing. A document that cannot hold the puzzle and all its boxes
/// takes none of them, and the user is told. A class without instances.
class PuzzleSteps
{
public:
    PuzzleSteps() = delete;

    /// Makes New run the step of each puzzle project.
    static void Install(MainFrame& frame);

    static void AddCrosswordPuzzle(MainFrame& frame);
    static void AddCrissCrossPuzzle(MainFrame& frame);
    static void AddCrosticPuzzle(MainFrame& frame);
    static void AddMagicSquare(MainFrame& frame);
    static void AddWordSearch(MainFrame& frame);
    /// A word bank of the words at the foot of the last page, without a checkpoint; nothing
    /// without a document.
    static void AddWordBank(MainFrame& frame, const WordList& words);

private:
    /// A placement into the open document, with text boxes under the page view.
    static PuzzlePlacement Placement(MainFrame& frame);
    /// The checkpoint after a placement, or the message when the document was too full for it.
    static void Finish(MainFrame& frame, const PuzzlePlacement& placement, bool placed);
    /// Tells the user why the placement added nothing.
    static void TellWhyNotPlaced(const PuzzlePlacement& placement);
};

} // namespace vellomy
