#include "puzzles/CrosticWord.h"

#include "document/VisibleArea.h"

#include <algorithm>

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
    const int perLine = std::max(1, (m_width - 1) / CrosticCell::Size);
    const int i = static_cast<int>(index);
    return wxPoint(i % perLine * CrosticCell::Size, i / perLine * CrosticCell::Size);
}

wxSize CrosticWord::CalculateSize() const
{
    // Counted as the boxes are laid out: a box that ends a full line opens the next line, so a
    // row whose last box ends a full line measures one more, empty, line.
    int x = 0;
    int y = 0;
    int width = 0;
    for (size_t i = 0; i < m_cells.size(); ++i)
    {
        x += CrosticCell::Size;
        if (x + CrosticCell::Size >= m_width)
        {
            width = x;
            y += CrosticCell::Size;
            x = 0;
        }
    }
    return wxSize(std::max(width, x), y + CrosticCell::Size);
}

void CrosticWord::Draw(wxDC& dc, double scale, int x, int y)
{
    // A quotation may hold a thousand boxes: only those in what the context shows are drawn.
    const wxRect visible = VisibleArea::Of(dc);
    for (size_t i = 0; i < m_cells.size(); ++i)
    {
        CrosticCell& cell = m_cells[i];
        cell.SetShowLetter(m_showAnswer);
        const wxPoint at = wxPoint(x, y) + GetCellPosition(i);
        // The box's lines lie on its far sides too.
        if (visible.Intersects(wxRect(at, wxSize(CrosticCell::Size + 1, CrosticCell::Size + 1))))
            cell.Draw(dc, scale, at.x, at.y);
    }
}

} // namespace vellomy
