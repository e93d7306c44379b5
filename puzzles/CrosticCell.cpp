#include "puzzles/CrosticCell.h"

#include "puzzles/AnswerLetter.h"

#include <wx/dc.h>
#include <wx/gdicmn.h>

#include <cstdlib>

namespace vellomy
{

wxIMPLEMENT_CLASS(CrosticCell, wxObject);

CrosticCell::CrosticCell(int number, const wxUniChar& letter)
    : m_letter(letter), m_number(number), m_dark(letter == 0)
{
}

void CrosticCell::Draw(wxDC& dc, double, int x, int y) const
{
    DrawFill(dc, x, y);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(x, y, x + Size, y);
    dc.DrawLine(x + Size, y, x + Size, y + Size);
    dc.DrawLine(x + Size, y + Size, x, y + Size);
    dc.DrawLine(x, y + Size, x, y);
    DrawText(dc, x, y);
}

void CrosticCell::DrawFill(wxDC& dc, int x, int y) const
{
    if (!m_dark)
        return;
    dc.SetBrush(*wxGREY_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(x, y, Size, Size);
}

void CrosticCell::DrawText(wxDC& dc, int x, int y) const
{
    // A box a few pixels tall has no room for a number or a letter that could be read: the
    // text, smaller than a pixel, is left out (a long quotation fitted to its page has thousands
    // of such boxes, each of whose texts cost more to draw than the whole box).
    if (m_dark || std::abs(dc.LogicalToDeviceYRel(Size)) < MinTextPixels)
        return;
    dc.SetTextForeground(wxColour(0, 0, 0));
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
