#include "wordsearch/WordSearchCell.h"

#include "wordsearch/WordSearchTags.h"

namespace vellomy
{

wxIMPLEMENT_CLASS(WordSearchCell, wxObject);

namespace
{
wxString ColourString(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
}
} // namespace

WordSearchCell::WordSearchCell(int x, int y, const wxUniChar& letter, bool allowed)
    : m_letterColour(ColourString(*wxBLACK)), m_filled(letter != 0), m_allowed(allowed), m_x(x),
      m_y(y), m_letter(letter)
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
    if (m_letter == c)
        return 3;
    return -1;
}

void WordSearchCell::SetLetterColour(const wxColour& colour)
{
    m_letterColour = ColourString(colour);
}

void WordSearchCell::Draw(wxDC& dc, double /*zoom*/, const wxFont& font, int x, int y) const
{
    dc.SetFont(font);
    dc.SetTextForeground(wxColour(m_letterColour));
    if (m_filled)
        dc.DrawText(wxString(m_letter), x + 25 * m_x + 4, y + 25 * m_y + 4);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
    dc.SetFont(wxNullFont);
}

void WordSearchCell::AppendBlock(std::string& out) const
{
    out += "<wc>\n";
    wordsearchtags::AppendTag(out, "ch", m_filled ? wxString(m_letter) : wxString(), "ch");
    wordsearchtags::AppendTag(out, "xpos", m_x, "xpos");
    wordsearchtags::AppendTag(out, "ypos", m_y, "ypos");
    out += "</wc>\n";
}

bool WordSearchCell::Save(wxFile& file) const
{
    std::string out;
    AppendBlock(out);
    return wordsearchtags::WriteAll(file, out);
}

bool WordSearchCell::Read(wxFile& file)
{
    wxString name;
    while (wordsearchtags::NextTagName(file, name))
    {
        if (name == "xpos" || name == "ypos")
        {
            int value = 0;
            if (!wordsearchtags::ToInt(wordsearchtags::TagValue(file), value))
                return false;
            (name == "xpos" ? m_x : m_y) = value;
        }
        else if (name == "ch")
        {
            const wxString value = wordsearchtags::TagValue(file);
            SetLetter(value.empty() ? wxUniChar(0) : value[0]);
        }
        else if (name == "/wc")
            return true;
    }
    return false;
}

} // namespace vellomy
