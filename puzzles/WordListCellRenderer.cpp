#include "puzzles/WordListCellRenderer.h"

#include "puzzles/WordListTable.h"

#include <algorithm>

namespace vellomy
{

void WordListCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                                int row, int col, bool isSelected)
{
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected); // the background
    SetTextColoursAndFont(grid, attr, dc, isSelected);
    wxRect inside = rect;
    inside.Inflate(-1);
    // No character is narrower than a pixel: a value shortened to as many characters as the
    // cell has pixels still fills it, and the toolkit ends it with "…" where it is cut.
    const size_t fits = static_cast<size_t>(std::max(inside.width, 1));
    grid.DrawTextRectangle(dc, WordListTable::Shown(grid, row, col, fits), inside, attr);
}

wxSize WordListCellRenderer::GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row,
                                         int col)
{
    return DoGetBestSize(attr, dc, WordListTable::Shown(grid, row, col, MeasuredCharacters));
}

} // namespace vellomy
