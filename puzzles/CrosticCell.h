#pragma once
#include <wx/object.h>
#include <wx/string.h>

class wxDC;

namespace vellomy
{

/// One box of a quotation row: a character with its code number, or a dark box after a word.
class CrosticCell : public wxObject
{
public:
    /// Side of a box in page units.
    static constexpr int Size = 40;
    /// A box drawn fewer device pixels tall shows no number or letter.
    static constexpr int MinTextPixels = 3;

    /// A box for the character; the NUL character makes a dark box.
    CrosticCell(int number, const wxUniChar& letter);

    const wxUniChar& GetLetter() const { return m_letter; }
    int GetNumber() const { return m_number; }
    bool GetIsDark() const { return m_dark; }
    bool GetShowLetter() const { return m_showLetter; }
    void SetShowLetter(bool show) { m_showLetter = show; }
    bool GetShowLetterPerm() const { return m_showLetterPerm; }
    /// Shows the character in every drawing: characters that carry no code number.
    void SetShowLetterPerm(bool show) { m_showLetterPerm = show; }

    /// Draws the box with its top-left corner at (x, y) in the device context's units.
    void Draw(wxDC& dc, double scale, int x, int y) const;
    /// The parts of Draw that a row of boxes draws box by box (the lines it draws for all its
    /// boxes at once): the grey of a dark box, and the number and letter of a box.
    void DrawFill(wxDC& dc, int x, int y) const;
    void DrawText(wxDC& dc, int x, int y) const;

private:
    wxUniChar m_letter;
    int m_number;
    bool m_dark;
    bool m_showLetter = false;
    bool m_showLetterPerm = false;

    wxDECLARE_CLASS(CrosticCell);
};

} // namespace vellomy
