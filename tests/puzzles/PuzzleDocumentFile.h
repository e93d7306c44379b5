#pragma once
// Reading the stored documents among the puzzle fixtures.
#include "document/Document.h"
#include "document/DocumentReader.h"
#include "document/QuestionFactory.h"
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/CrosticPuzzle.h"
#include "puzzles/MagicSquare.h"

#include "support/TestData.h"
#include <wx/string.h>

namespace vellomy::test
{

/// The folder of the puzzle fixtures, with its closing separator.
inline const wxString PuzzleDataDir = wxString(vellomy::test::TestDataDir()) + "/puzzles/";

/// A factory with the readers of the crossword, the quotation puzzle and the magic square.
inline QuestionFactory PuzzleFactory()
{
    QuestionFactory factory;
    CrosswordPuzzle::Register(factory);
    CrosticPuzzle::Register(factory);
    MagicSquare::Register(factory);
    return factory;
}

/// Reads the fixture `name` into `document` with the readers of PuzzleFactory.
inline bool ReadPuzzleFile(const wxString& name, Document& document)
{
    const QuestionFactory factory = PuzzleFactory();
    DocumentReader reader(factory);
    return reader.Read(FilePath::FromText(PuzzleDataDir + name), document);
}

} // namespace vellomy::test
