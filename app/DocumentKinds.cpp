#include "app/DocumentKinds.h"

#include "document/DrawingKinds.h"
#include "puzzles/CrosswordPuzzle.h"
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
}

} // namespace vellomy
