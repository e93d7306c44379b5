#pragma once
#include "puzzles/CrosticCell.h"

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <cstddef>
#include <map>
#include <vector>

class wxDC;

namespace vellomy
{

/// The code number of every letter and digit of a quotation.
using LetterNumbers = std::map<wxUniChar, int>;

/// A text drawn as a row of numbered boxes, broken into lines at a wrap width: the quotation of
/// a quotation puzzle, or one of its words with the word's clue.
class CrosticWord : public wxObject
{
public:
    /// Wrap widths of the quotation row and of a word row.
    static constexpr int QuotationWidth = 600;
    static constexpr int WordWidth = 300;

    /// Builds the boxes of the trimmed text: one a character, numbered from `numbers` (copied),
    /// and a dark box after every word.
    CrosticWord(const wxString& text, const wxString& clue, const LetterNumbers& numbers,
                int width);

    wxString GetClue() const { return m_clue; }
    const wxString& GetText() const { return m_text; }
    void SetShowAnswer(bool show) { m_showAnswer = show; }
    bool GetShowAnswer() const { return m_showAnswer; }
    /// The wrap width given at construction, not the drawn width (see CalculateSize).
    int GetWidth() const { return m_width; }
    const std::vector<CrosticCell>& GetCells() const { return m_cells; }
    /// The row's copy of the code numbers.
    const LetterNumbers& GetNumbers() const { return m_numbers; }

    /// How many boxes stand on one line of a row of wrap width `width`: those that end short
    /// of it, one at least.
    static constexpr int BoxesPerLine(int width)
    {
        const int boxes = (width + CrosticCell::Size - 1) / CrosticCell::Size - 1;
        return boxes < 1 ? 1 : boxes;
    }
    /// The height (page units) of a row of `boxes` boxes at wrap width `width`: a box that
    /// ends a full line opens the next line, so a row whose last box ends a full line measures
    /// one more, empty, line.
    static constexpr int HeightOf(size_t boxes, int width)
    {
        return static_cast<int>(boxes / static_cast<size_t>(BoxesPerLine(width)) + 1) *
               CrosticCell::Size;
    }

    /// Where box `index` stands, from the row's top-left corner (page units).
    wxPoint GetCellPosition(size_t index) const;
    /// Width and height of the drawn row in page units; a row without boxes measures 0 x 40.
    wxSize CalculateSize() const;
    /// Draws the row with its top-left corner at (x, y); numbered boxes show their characters
    /// while the show-answer flag is on.
    void Draw(wxDC& dc, double scale, int x, int y);

private:
    int m_width;
    bool m_showAnswer = false;
    wxString m_text;
    wxString m_clue;
    LetterNumbers m_numbers;
    std::vector<CrosticCell> m_cells;

    wxDECLARE_CLASS(CrosticWord);
};

} // namespace vellomy
