#pragma once
// The kind numbers of page objects, as written in each object's <type> tag.

namespace vellomy
{

/// Kind of a page object; the number is stored in document files and must never change.
enum class QuestionType
{
    Question = 0, ///< placeholder, made only by the document reader
    Puzzle = 1,   ///< abstract, never stored
    CrosswordPuzzle = 2,
    WordSearch = 3,
    Image = 4,
    Label = 5,
    Line = 6,
    Shape = 7,
    CrosticPuzzle = 8,
    CrosticClue = 9,
    MagicSquare = 10,
};

} // namespace vellomy
