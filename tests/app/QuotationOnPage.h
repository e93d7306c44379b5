#pragma once
// Where a quotation puzzle's boxes stand on its page: what the quotation wizard, and the open of
// a quotation an earlier version stored taller, hold to.
#include "document/Document.h"
#include "puzzles/CrosticCell.h"
#include "puzzles/CrosticPuzzle.h"

#include <wx/geometry.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vellomy::test
{

/// What a page prints on (page units): the sheet within its margins, above the page number.
inline wxRect2DDouble PrintableArea(const Document& document)
{
    const auto [mx, my] = document.GetMargin();
    const int numberTop = document.GetPage(1)->GetPageNumberPosition(0, 0, 1.0).y;
    return wxRect2DDouble(mx, my, document.GetWidth() - 2 * mx,
                          std::min(document.GetHeight() - my, numberTop) - my);
}

/// Where the boxes of a quotation that lie outside `area` stand (page units), each as
/// "(x, y) w x h".
inline std::vector<std::string> BoxesOutside(const CrosticPuzzle& puzzle,
                                             const wxRect2DDouble& area)
{
    std::vector<std::string> outside;
    const CrosticWord& row = *puzzle.GetQuotationRow();
    for (size_t i = 0; i < row.GetCells().size(); ++i)
    {
        const wxPoint at = row.GetCellPosition(i);
        const wxRect2DDouble box(
            puzzle.GetX() + at.x * puzzle.GetXScale(), puzzle.GetY() + at.y * puzzle.GetYScale(),
            CrosticCell::Size * puzzle.GetXScale(), CrosticCell::Size * puzzle.GetYScale());
        if (!area.Contains(box))
            outside.push_back(wxString::Format("(%.1f, %.1f) %.1f x %.1f", box.m_x, box.m_y,
                                               box.m_width, box.m_height)
                                  .utf8_string());
    }
    return outside;
}

} // namespace vellomy::test
