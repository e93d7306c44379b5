/*
 * Holds one letter with its place, tells the grid whether a word's letter may go there, and draws
 * and stores itself. An empty cell is one with letter 0, and SetLetter keeps the filled flag in
 * step with that. Whether the cell is allowed is set once, at construction, and is not part of the
 * stored block.
 */
#include "wordsearch/WordSearchCell.h"

#include "document/Utility.h"

namespace vellomy
{

wxIMPLEMENT_CLASS(WordSearchCell, wxObject);

namespace
{
wxString ColourString(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
}

// Looked up once: naming a colour searches the colour database.
const wxString& BlackString()
{
    static const wxString black = ColourString(wxColour(0, 0, 0));
    return black;
}

} // namespace

WordSearchCell::WordSearchCell(int x, int y, const wxUniChar& letter, bool allowed)
    : m_letterColour(BlackString()), m_filled(letter != 0), m_allowed(allowed), m_x(x), m_y(y),
      m_letter(letter)
{
}

void WordSearchCell::SetLetter(const wxUniChar& letter)
{
    m_letter = letter;
    m_filled = letter != 0;
}

int WordSearchCell::GetCellValue(const wxUniChar& c) const
{
    if (!m_allowed)
        return -1;
    if (m_letter == 0)
        return 1;
    // This is what lets two words cross: they may share a cell only where their letters agree.
    if (m_letter == c)
        return 3;
    return -1;
}

void WordSearchCell::SetLetterColour(const wxColour& colour)
{
    m_letterColour = ColourString(colour);
}

wxRect WordSearchCell::GetDrawnArea(int x, int y) const
{
    // For column 2, row 1 and a corner at (0, 0) the cell starts at (50, 25), and the area is 75 x
    // 75 from (25, 0).
    return wxRect(x + Pitch * (m_x - 1), y + Pitch * (m_y - 1), 3 * Pitch, 3 * Pitch);
}

void WordSearchCell::Draw(wxDC& dc, double /*zoom*/, const wxFont& font, int x, int y) const
{
    dc.SetFont(font);
    dc.SetTextForeground(wxColour(m_letterColour));
    if (m_filled)
        dc.DrawText(wxString(m_letter), x + Pitch * m_x + 4, y + Pitch * m_y + 4);
    // The null objects take the font out of the dc, so it keeps no hold on it afterwards.
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
    dc.SetFont(wxNullFont);
}

void WordSearchCell::AppendBlock(std::string& out) const
{
    out += "<wc>\n";
    TagWriter::AppendTag(out, "ch", m_filled ? Utility::EscapeText(wxString(m_letter)) : "");
    TagWriter::AppendTag(out, "xpos", m_x);
    TagWriter::AppendTag(out, "ypos", m_y);
    out += "</wc>\n";
}

bool WordSearchCell::Save(TagWriter& out) const
{
    std::string block;
    AppendBlock(block);
    out.Write(block);
    return out.IsOk();
}

bool WordSearchCell::Read(TagReader& in)
{
    std::string name;
    while (Utility::NextTag(in, name))
    {
        if (name == "xpos" || name == "ypos")
        {
            if (!Utility::GetTagInt(in, name == "xpos" ? m_x : m_y))
                return false;
        }
        else if (name == "ch")
        {
            const wxString value =
                Utility::UnescapeText(Utility::GetTagBytes(in, Utility::MaxLineBytes));
            // Only the first character counts. An empty tag, as written for a cell without a
            // letter, makes the cell empty again.
            SetLetter(value.empty() ? wxUniChar(0) : value[0]);
        }
        else if (name == "/wc")
            return true;
    }
    return false;
}

} // namespace vellomy
