#pragma once
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

class wxDC;

namespace vellomy
{

class LetterCounts;
class TagReader;
class TagWriter;

/// One square of a crossword grid: its letter, clue number, word-boundary flags and looks.
class CrosswordCell : public wxObject
{
public:
    /// Side of a cell in drawing units.
    static constexpr int Size = 22;
    /// How far right and down a letter cell's shadow lies, in drawing units.
    static constexpr int ShadowOffset = 3;

    CrosswordCell(int x, int y, int hintPercentage, const wxUniChar& letter,
                  const wxColour& fillColour, bool shadow);

    const wxUniChar& GetLetter() const { return m_letter; }
    /// Stores the letter; no letter (0) also clears the filled, matched and word-boundary flags.
    void SetLetter(const wxUniChar& letter);
    /// Clears the four word-boundary flags only.
    void SetEmpty();

    int GetX() const { return m_x; }
    void SetX(int x) { m_x = x; }
    int GetY() const { return m_y; }
    void SetY(int y) { m_y = y; }
    wxPoint GetPosition() const { return wxPoint(m_x, m_y); }
    void SetPosition(int x, int y)
    {
        m_x = x;
        m_y = y;
    }

    wxColour GetFillColour() const { return m_fillColour; }
    void SetFillColour(const wxColour& colour) { m_fillColour = colour; }
    bool GetIsShadow() const { return m_shadow; }
    void SetIsShadow(bool shadow) { m_shadow = shadow; }
    int GetNumber() const { return m_number; }
    void SetNumber(int number) { m_number = number; }
    bool GetGiveHint() const { return m_giveHint; }
    /// Rolls the give-hint flag anew: about that many cells in a hundred show their letter.
    void SetHintPercentage(int percentage);

    bool GetIsMatched() const { return m_matched; }
    void SetIsMatched(bool matched) { m_matched = matched; }
    bool GetIsFirstDown() const { return m_firstDown; }
    void SetIsFirstDown(bool on) { m_firstDown = on; }
    bool GetIsLastDown() const { return m_lastDown; }
    void SetIsLastDown(bool on) { m_lastDown = on; }
    bool GetIsFirstAcross() const { return m_firstAcross; }
    void SetIsFirstAcross(bool on) { m_firstAcross = on; }
    bool GetIsLastAcross() const { return m_lastAcross; }
    void SetIsLastAcross(bool on) { m_lastAcross = on; }
    bool GetIsDark() const { return m_dark; }
    void FillDark(bool dark) { m_dark = dark; }
    bool GetIsFilled() const { return m_filled; }
    void SetIsFilled(bool filled) { m_filled = filled; }

    bool IsAMatch(const wxUniChar& letter) const { return m_letter == letter; }

    /// Worth of putting the letter here for a word being placed: 0 for an empty cell, -1 for a
    /// different letter or a cell already shared by two words, else the letter's value.
    int GetCellValue(const wxUniChar& letter, const LetterCounts& counts) const;
    /// The same with the letter's value already looked up.
    int GetCellValue(const wxUniChar& letter, int letterValue) const
    {
        if (m_letter == 0)
            return 0;
        if (m_letter != letter || m_matched)
            return -1;
        return letterValue;
    }

    /// Draws the cell with the grid's top-left corner at (x, y), in the context's logical units.
    void Draw(wxDC& dc, double zoom, int x, int y, bool showAnswers) const;
    /// The number and the letter of a letter cell as Draw draws them, which a grid draws cell by
    /// cell after the faces and lines of all its cells.
    void DrawTexts(wxDC& dc, int x, int y, bool showAnswers) const;
    /// Whether Draw draws the cell at all: it holds a letter or is dark.
    bool IsDrawn() const { return m_filled || m_dark; }
    /// Whether two cells side by side draw their shadows and faces alike, so that a grid may draw
    /// both as one.
    bool LooksLike(const CrosswordCell& other) const
    {
        return m_filled == other.m_filled && m_dark == other.m_dark && m_shadow == other.m_shadow &&
               m_fillColour == other.m_fillColour;
    }
    /// Where Draw may draw with the grid's top-left corner at (x, y): the box, its lines on the
    /// far sides and its shadow.
    wxRect GetDrawnArea(int x, int y) const;

    /// Writes the cell's block when it holds a letter or is dark; false when writing failed.
    bool Save(TagWriter& out) const;
    /// Reads the rest of a cell block whose opening tag was just read; false on a malformed
    /// number or the end of the input.
    bool Read(TagReader& in);

private:
    void DrawEdges(wxDC& dc, int left, int top) const;

    int m_x;
    int m_y;
    bool m_filled = false;
    bool m_matched = false;
    bool m_firstDown = false;
    bool m_lastDown = false;
    bool m_firstAcross = false;
    bool m_lastAcross = false;
    bool m_shadow;
    bool m_dark = false;
    wxColour m_fillColour;
    wxUniChar m_letter;
    int m_number = 0;
    bool m_giveHint = false;

    wxDECLARE_CLASS(CrosswordCell);
};

} // namespace vellomy
