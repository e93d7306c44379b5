#include "puzzles/CrosticWord.h"

#include "document/VisibleArea.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace vellomy
{

wxIMPLEMENT_CLASS(CrosticWord, wxObject);

namespace
{

bool IsTrimmedSpace(const wxUniChar& c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

wxString Trimmed(const wxString& text)
{
    size_t end = text.length();
    while (end > 0 && IsTrimmedSpace(text[end - 1]))
        --end;
    size_t start = 0;
    while (start < end && IsTrimmedSpace(text[start]))
        ++start;
    return text.substr(start, end - start);
}

} // namespace

CrosticWord::CrosticWord(const wxString& text, const wxString& clue, const LetterNumbers& numbers,
                         int width)
    : m_width(width), m_text(Trimmed(text)), m_clue(clue), m_numbers(numbers)
{
    // Words part at blanks and tabs; line breaks stay characters of their word.
    bool inWord = false;
    for (const wxUniChar c : m_text)
    {
        if (c == ' ' || c == '\t')
        {
            if (inWord)
                m_cells.emplace_back(0, wxUniChar(0));
            inWord = false;
            continue;
        }
        inWord = true;
        const auto found = m_numbers.find(c);
        if (found != m_numbers.end())
            m_cells.emplace_back(found->second, c);
        else
        {
            // Punctuation and every character without a number are always printed.
            m_cells.emplace_back(0, c);
            m_cells.back().SetShowLetterPerm(true);
        }
    }
    if (inWord)
        m_cells.emplace_back(0, wxUniChar(0));
}

wxPoint CrosticWord::GetCellPosition(size_t index) const
{
    // Boxes go 40 apart; a box that would reach the wrap width starts the next line.
    const int perLine = BoxesPerLine(m_width);
    const int i = static_cast<int>(index);
    return wxPoint(i % perLine * CrosticCell::Size, i / perLine * CrosticCell::Size);
}

wxSize CrosticWord::CalculateSize() const
{
    const size_t perLine = static_cast<size_t>(BoxesPerLine(m_width));
    const size_t fullLines = m_cells.size() / perLine;
    const size_t width = std::max(fullLines > 0 ? perLine : 0, m_cells.size() % perLine);
    return wxSize(static_cast<int>(width) * CrosticCell::Size, HeightOf(m_cells.size(), m_width));
}

void CrosticWord::Draw(wxDC& dc, double, int x, int y)
{
    if (m_cells.empty())
        return;
    // A quotation may hold tens of thousands of boxes: only those in what the context shows are
    // drawn, and their lines as the grid's few long lines, not four a box.
    const int perLine = std::max(1, (m_width - 1) / CrosticCell::Size);
    const int count = static_cast<int>(m_cells.size());
    const int rows = (count + perLine - 1) / perLine;
    // The boxes in row r; none outside the rows.
    const auto inRow = [&](int r)
    { return r < 0 || r >= rows ? 0 : std::min(perLine, count - r * perLine); };
    // The rows and columns that reach into what the context shows (a box's lines lie on its far
    // sides too).
    const wxRect visible = VisibleArea::Of(dc);
    const auto span = [](int from, int to, int origin, int last)
    {
        const int first = std::max(0, (from - origin - 1) / CrosticCell::Size - 1);
        return std::make_pair(first, std::min(last, (to - origin) / CrosticCell::Size + 1));
    };
    // Plain names, not structured bindings: the lambdas below capture them.
    const std::pair<int, int> rowSpan = span(visible.GetTop(), visible.GetBottom(), y, rows - 1);
    const std::pair<int, int> columnSpan =
        span(visible.GetLeft(), visible.GetRight(), x, perLine - 1);
    const int firstRow = rowSpan.first;
    const int lastRow = rowSpan.second;
    const int firstColumn = columnSpan.first;
    const int lastColumn = columnSpan.second;
    if (firstRow > lastRow || firstColumn > lastColumn)
        return;
    const auto place = [&](int row, int column)
    { return wxPoint(x + column * CrosticCell::Size, y + row * CrosticCell::Size); };
    const auto eachShown = [&](const std::function<void(CrosticCell&, const wxPoint&)>& step)
    {
        for (int r = firstRow; r <= lastRow; ++r)
            for (int c = firstColumn; c <= std::min(lastColumn, inRow(r) - 1); ++c)
                step(m_cells[static_cast<size_t>(r * perLine + c)], place(r, c));
    };

    eachShown([&](CrosticCell& cell, const wxPoint& at) { cell.DrawFill(dc, at.x, at.y); });
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    // Each line between rows runs along the boxes above or below it, and each line between
    // columns down the rows whose boxes reach it; each again where there are boxes on both
    // sides: each box draws its four sides, and a side two boxes share comes out as dark as two
    // lines drawn over one another do.
    for (const bool both : {false, true})
    {
        for (int r = firstRow; r <= lastRow + 1; ++r)
        {
            const int above = inRow(r - 1);
            const int below = inRow(r);
            const int boxes =
                std::min(both ? std::min(above, below) : std::max(above, below), lastColumn + 1);
            if (boxes > firstColumn)
                dc.DrawLine(place(r, firstColumn), place(r, boxes));
        }
        for (int c = firstColumn; c <= lastColumn + 1; ++c)
        {
            // Row by row: the boxes of the last row may not reach the column.
            const auto reaches = [&](int r)
            { return both ? c >= 1 && c < inRow(r) : c <= inRow(r) && inRow(r) > 0; };
            int last = lastRow;
            while (last >= firstRow && !reaches(last))
                --last;
            if (last >= firstRow)
                dc.DrawLine(place(firstRow, c), place(last + 1, c));
        }
    }
    eachShown(
        [&](CrosticCell& cell, const wxPoint& at)
        {
            cell.SetShowLetter(m_showAnswer);
            cell.DrawText(dc, at.x, at.y);
        });
}

} // namespace vellomy
