#include "puzzles/CrosticCell.h"

#include "puzzles/AnswerLetter.h"

#include <wx/dc.h>
#include <wx/gdicmn.h>

namespace vellomy
{

wxIMPLEMENT_CLASS(CrosticCell, wxObject);

CrosticCell::CrosticCell(int number, const wxUniChar& letter)
    : m_letter(letter), m_number(number), m_dark(letter == 0)
{
}

void CrosticCell::Draw(wxDC& dc, double, int x, int y) const
{
    dc.SetTextForeground(wxColour(0, 0, 0));
    if (m_dark)
    {
        dc.SetBrush(*wxGREY_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(x, y, Size, Size);
    }
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(x, y, x + Size, y);
    dc.DrawLine(x + Size, y, x + Size, y + Size);
    dc.DrawLine(x + Size, y + Size, x, y + Size);
    dc.DrawLine(x, y + Size, x, y);
    if (m_dark)
        return;
    // Fonts come from the toolkit's list: one font for all boxes, not one a box.
    const wxFont& numberFont = *wxTheFontList->FindOrCreateFont(
        10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    const wxString number = m_number > 0 ? wxString::Format("%d", m_number) : wxString();
    const wxPoint numberAt(x + 2, y + 1);
    if (m_number > 0)
    {
        dc.SetFont(numberFont);
        dc.DrawText(number, numberAt);
    }
    if (m_showLetter || m_showLetterPerm)
    {
        const AnswerLetter::Placement letter = AnswerLetter::Place(
            dc, wxRect(x, y, Size + 1, Size + 1), number, numberFont, numberAt, wxString(m_letter),
            *wxTheFontList->FindOrCreateFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                             wxFONTWEIGHT_NORMAL),
            wxPoint(x + 10, y + 10));
        dc.SetFont(letter.font);
        dc.SetTextForeground(wxColour(255, 0, 0));
        dc.DrawText(wxString(m_letter), letter.at);
    }
}

} // namespace vellomy
