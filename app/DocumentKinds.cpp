#include "app/DocumentKinds.h"

#include "document/DrawingKinds.h"
#include "puzzles/CrosswordPuzzle.h"
#include "wordsearch/WordSearch.h"

namespace vellomy
{

void RegisterDocumentKinds(QuestionFactory& factory, wxWindow*)
{
    RegisterDrawingKinds(factory);
    CrosswordPuzzle::Register(factory);
    WordSearch::Register(factory);
}

} // namespace vellomy
