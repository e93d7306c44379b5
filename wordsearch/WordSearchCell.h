#pragma once
// One position of a word search grid: its place, whether it lies in the painted shape, its letter.
#include "document/TagReader.h"
#include "document/TagWriter.h"

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

#include <string>

namespace vellomy
{

/// One letter position of a word search grid, drawn at a pitch of 25 grid units.
class WordSearchCell : public wxObject
{
public:
    /// How far apart the cells stand, in grid units.
    static constexpr int Pitch = 25;

    /// Column and row, the letter (0 for none) and whether the cell lies inside the shape.
    WordSearchCell(int x, int y, const wxUniChar& letter, bool allowed);

    void SetLetter(const wxUniChar& letter);
    wxUniChar GetLetter() const { return m_letter; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    void SetX(int x) { m_x = x; }
    void SetY(int y) { m_y = y; }
    bool GetIsFilled() const { return m_filled; }
    bool GetIsAllowed() const { return m_allowed; }

    /// -1 when a word may not put the character here, 1 for an empty cell, 3 for the same letter.
    int GetCellValue(const wxUniChar& c) const;

    void SetLetterColour(const wxColour& colour);
    const wxString& GetLetterColourString() const { return m_letterColour; }

    /// Draws the letter 4 units right of and below the cell's corner; the zoom is not used.
    void Draw(wxDC& dc, double zoom, const wxFont& font, int x, int y) const;
    /// Where Draw may draw with the grid's corner at (x, y): the cell with a cell's room around
    /// it, since a letter of a wide face may stand out of its cell.
    wxRect GetDrawnArea(int x, int y) const;

    bool Save(TagWriter& out) const;
    /// Called right after the tag name "wc"; true at "/wc", false on a bad number or the end of
    /// the input.
    bool Read(TagReader& in);

    /// The cell block as written by Save.
    void AppendBlock(std::string& out) const;

private:
    wxString m_letterColour;
    bool m_filled;
    bool m_allowed;
    int m_x;
    int m_y;
    wxUniChar m_letter;

    wxDECLARE_CLASS(WordSearchCell);
};

} // namespace vellomy
