#pragma once
// The crossword grid's block in the document file: its size, its placed words and the cells that
// hold a letter or are dark.
#include "puzzles/CWPlacement.h"
#include "puzzles/CrosswordCell.h"

#include <wx/colour.h>

#include <map>
#include <utility>

namespace vellomy
{

class CrosswordGrid;
class TagReader;
class TagWriter;

/// Writes a crossword grid's block, and reads one aside, so that a broken block changes nothing.
class CrosswordGridStorage
{
public:
    CrosswordGridStorage() = delete;

    /// What a sound block holds.
    struct Contents
    {
        int width = 0;
        int height = 0;
        CWPlacementMap placements;
        /// By column and row; a later block for a cell wins.
        std::map<std::pair<int, int>, CrosswordCell> cells;
    };

    /// Writes the size, the placements and the cells, columns outer and rows inner.
    static bool Write(TagWriter& out, const CrosswordGrid& grid);
    /// Reads the block after its opening tag, up to and including its closing tag, into `read`,
    /// which keeps its size when the block gives none; read cells get `fillColour`. False on a
    /// malformed number, a size or cell outside the largest grid or the size read, or the end
    /// of the input; more cells than CrosswordGrid::MaxStoredCells, more placed words than a
    /// list holds or a word longer than a list's refuse the input (Utility::Within).
    static bool Read(TagReader& in, const wxColour& fillColour, Contents& read);

private:
    static bool ReadPlacement(TagReader& in, CWPlacementMap& placements);
};

} // namespace vellomy
