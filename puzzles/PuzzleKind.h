#pragma once
// The puzzle kinds that the wizard pages are made for: the kind number of the puzzle to build, or
// Framework, which is built and stored as a crossword without numbers.

namespace vellomy
{

/// Puzzle kinds of the wizard pages.
enum PuzzleKind : int
{
    KindCrossword = 2,
    KindWordSearch = 3,
    KindQuotation = 8,
    KindMagicSquare = 10,
    KindFramework = 11,
};

} // namespace vellomy
