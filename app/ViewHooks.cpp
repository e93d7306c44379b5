/*
 * Fills in the viewer's hooks: an options editor that picks the dialog by the puzzle's actual
 * type, after which the same structure goes through SetTextBoxHooks.
 */
#include "app/ViewHooks.h"

#include "document/QuestionType.h"
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/CrosswordPuzzleOptions.h"
#include "textbox/TextBoxKinds.h"
#include "wordsearch/WordSearch.h"
#include "wordsearch/WordSearchOptions.h"

namespace vellomy
{

namespace
{

bool EditPuzzleOptions(wxWindow* parent, Puzzle& puzzle)
{
    if (auto* crossword = dynamic_cast<CrosswordPuzzle*>(&puzzle))
        return CrosswordPuzzleOptions::EditPuzzle(parent, *crossword);
    if (auto* wordSearch = dynamic_cast<WordSearch*>(&puzzle))
        return WordSearchOptions::EditPuzzle(parent, *wordSearch);
    // A puzzle of neither type gets no dialog, and the caller sees false.
    return false;
}

} // namespace

ViewerHooks MakeViewerHooks()
{
    ViewerHooks hooks;
    hooks.editPuzzleOptions = EditPuzzleOptions;
    SetTextBoxHooks(hooks);
    return hooks;
}

} // namespace vellomy
