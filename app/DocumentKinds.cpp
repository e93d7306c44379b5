/*
 * Hands the one factory to each family of page objects in turn, so that it can make their objects
 * later; only the text boxes and crostic clues also take `view`.
 */
#include "app/DocumentKinds.h"

#include "document/DrawingKinds.h"
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/CrosticClue.h"
#include "puzzles/CrosticPuzzle.h"
#include "puzzles/MagicSquare.h"
#include "textbox/TextBoxKinds.h"
#include "wordsearch/WordSearch.h"

namespace vellomy
{

void RegisterDocumentKinds(QuestionFactory& factory, wxWindow* view)
{
    RegisterDrawingKinds(factory);
    CrosswordPuzzle::Register(factory);
    WordSearch::Register(factory);
    RegisterTextBoxKinds(factory, view);
    CrosticPuzzle::Register(factory);
    MagicSquare::Register(factory);
    CrosticClue::Register(factory, view);
}

} // namespace vellomy
