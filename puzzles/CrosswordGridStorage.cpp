/*
 * Writes a crossword grid as a run of tags and reads such a run back. Reading fills a separate
 * Contents rather than a grid, so the caller can drop it when a check fails. Coordinates are held
 * to the largest grid while reading, entries are counted against fixed limits, and the cells are
 * compared with the real size once the closing tag is reached. Tags with other names are passed
 * over.
 */
#include "puzzles/CrosswordGridStorage.h"

#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"
#include "puzzles/CrosswordGrid.h"
#include "puzzles/WordClueTag.h"
#include "puzzles/WordListRows.h"

#include <climits>
#include <string>

namespace vellomy
{

// Writes only what stands inside the block; the enclosing tags are left to the caller.
bool CrosswordGridStorage::Write(TagWriter& out, const CrosswordGrid& grid)
{
    out.WriteTag("gw", grid.GetWidth());
    out.WriteTag("gh", grid.GetHeight());
    for (const auto& [placement, word] : grid.GetPlacements())
    {
        out.Write("<wplace>\n");
        out.WriteTag("xplace", placement.x);
        out.WriteTag("yplace", placement.y);
        out.WriteTag("down", placement.down ? 1 : 0);
        out.WriteTag("nplace", placement.number);
        // Escaped so that characters of the word are not taken for tags when it is read back.
        out.WriteTag("w", Utility::EscapeText(word));
        out.Write("</wplace>\n");
    }
    for (int x = 0; x < grid.GetWidth(); ++x)
        for (int y = 0; y < grid.GetHeight(); ++y)
            grid.GetCell(x, y)->Save(out);
    return out.IsOk();
}

// Expects the opening tag to have been read and stops after the closing one. The fields may come
// in any order, and a repeated one overwrites the earlier value.
bool CrosswordGridStorage::ReadPlacement(TagReader& in, CWPlacementMap& placements)
{
    CWPlacement placement;
    wxString word;
    std::string name;
    if (!Utility::NextTag(in, name))
        return false;
    while (name != "/wplace")
    {
        if (name == "xplace" || name == "yplace" || name == "nplace" || name == "down")
        {
            // A word starts on a cell of the largest grid, where the generator placed it.
            const int most = name == "xplace"   ? CrosswordGrid::MaxWidth - 1
                             : name == "yplace" ? CrosswordGrid::MaxHeight - 1
                                                : INT_MAX;
            // Columns run from 0 to 59 and rows from 0 to 99, while the number and the direction
            // flag may be any int.
            const int least = most == INT_MAX ? INT_MIN : 0;
            int value = 0;
            if (!Utility::GetTagInt(in, value, least, most))
                return false;
            if (name == "xplace")
                placement.x = value;
            else if (name == "yplace")
                placement.y = value;
            else if (name == "nplace")
                placement.number = value;
            else
                placement.down = value != 0;
        }
        else if (name == "w")
            word = Utility::GetTagText(in, WordListRows::MaxWordLength);
        if (!Utility::NextTag(in, name))
            return false;
    }
    // Entered only after the closing tag, because the position is part of the key and must be
    // complete.
    placements.emplace(placement, word);
    Utility::KeepEntry(in, word);
    // Each word of the list is placed once at most.
    return Utility::Within(in, placements.size(), WordClueTag::MaxEntries);
}

bool CrosswordGridStorage::Read(TagReader& in, const wxColour& fillColour, Contents& read)
{
    constexpr int MaxWidth = CrosswordGrid::MaxWidth;
    constexpr int MaxHeight = CrosswordGrid::MaxHeight;
    size_t cells = 0;
    std::string name;
    for (;;)
    {
        if (name == "/crosswordgrid")
            break;
        if (name == "gw" || name == "gh")
        {
            const bool across = name == "gw";
            if (!Utility::GetTagInt(in, across ? read.width : read.height, 1,
                                    across ? MaxWidth : MaxHeight))
                return false;
        }
        else if (name == "wplace")
        {
            if (!ReadPlacement(in, read.placements))
                return false;
        }
        else if (name == "cc")
        {
            // Counted before the cell is read, so several cells for one place count separately
            // although the map keeps just one.
            if (!Utility::Within(in, ++cells, CrosswordGrid::MaxStoredCells))
                return false;
            CrosswordCell cell(0, 0, 0, wxUniChar(0), fillColour, true);
            if (!cell.Read(in))
                return false;
            // Tested against the largest grid only, as the size tags may still follow the cells.
            if (cell.GetX() < 0 || cell.GetX() >= MaxWidth || cell.GetY() < 0 ||
                cell.GetY() >= MaxHeight)
                return false;
            // A later cell for the same place replaces the earlier one.
            read.cells.insert_or_assign({cell.GetX(), cell.GetY()}, cell);
        }
        if (!Utility::NextTag(in, name))
            return false;
    }
    // Now the size is final: with a width of 20, column 19 passes and column 20 fails the whole
    // block.
    for (const auto& entry : read.cells)
        if (entry.first.first >= read.width || entry.first.second >= read.height)
            return false;
    return true;
}

} // namespace vellomy
