#pragma once
// Helpers shared by the crossword tests: grids as text, pixel probes.
#include "puzzles/CrosswordGrid.h"

#include <wx/bitmap.h>
#include <wx/colour.h>

#include <string>

namespace vellomy::test
{

/// The letters of the grid's lettered area, one line a row ('.' empty, '#' dark and empty),
/// in slot coordinates.
std::string GridLetters(const CrosswordGrid& grid);

/// Letters, placements (with numbers and words) and unplaced words: everything building decides.
std::string DescribeGrid(const CrosswordGrid& grid);

/// A white bitmap of the given size.
wxBitmap WhiteBitmap(int width, int height);

wxColour PixelAt(const wxBitmap& bitmap, int x, int y);

/// Leftmost column inside the rectangle that holds a clearly red pixel (letters), or -1.
int LeftmostRedPixel(const wxBitmap& bitmap, const wxRect& area);

} // namespace vellomy::test

#include "document/WordList.h"

#include <initializer_list>

namespace vellomy::test
{

/// `count` distinct words (each with a clue) drawn from a fixed pool of upper-case words.
WordList SeededWordList(unsigned seed, int count);

/// The words as given, each with the clue "clue <word>".
WordList Words(std::initializer_list<const char*> words);

} // namespace vellomy::test
