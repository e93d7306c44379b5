/*
 * Keeps one square of a crossword grid, paints it on a device context and writes or reads it as a
 * tagged block. SetLetter keeps the filled flag in step with the letter, and Draw, DrawTexts and
 * Save branch on that flag. Positions are the grid's corner plus Size times the cell's column or
 * row, so neighbouring boxes share a line. Read passes the letter through SetLetter as well, so a
 * loaded cell gets the same flags as one built in memory.
 */
#include "puzzles/CrosswordCell.h"

#include "puzzles/AnswerLetter.h"

#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"
#include "puzzles/LetterCounts.h"

#include <wx/dc.h>

#include <cstdlib>

namespace vellomy
{

wxIMPLEMENT_CLASS(CrosswordCell, wxObject);

// A cell built with hints on takes one number from std::rand whether or not it has a letter, so
// the number of cells built shifts the random sequence for whatever draws from it next.
CrosswordCell::CrosswordCell(int x, int y, int hintPercentage, const wxUniChar& letter,
                             const wxColour& fillColour, bool shadow)
    : m_x(x), m_y(y), m_shadow(shadow), m_fillColour(fillColour)
{
    SetLetter(letter);
    SetHintPercentage(hintPercentage);
}

// A real letter leaves the matched and word-boundary flags as they were, so a word crossing this
// cell keeps what the first word set. The number, the dark flag and the hint flag stay in both
// cases.
void CrosswordCell::SetLetter(const wxUniChar& letter)
{
    m_letter = letter;
    if (letter != 0)
    {
        m_filled = true;
        return;
    }
    m_filled = false;
    m_matched = false;
    SetEmpty();
}

void CrosswordCell::SetEmpty()
{
    m_firstDown = false;
    m_lastDown = false;
    m_firstAcross = false;
    m_lastAcross = false;
}

// The draw lies in 1 to 100, so 100 gives the hint every time, 30 gives it for the draws 1 to 30,
// and 0 or less gives none.
void CrosswordCell::SetHintPercentage(int percentage)
{
    // No random number is drawn for 0: generation with hints off keeps its random sequence.
    m_giveHint = percentage > 0 && std::rand() % 100 + 1 <= percentage;
}

int CrosswordCell::GetCellValue(const wxUniChar& letter, const LetterCounts& counts) const
{
    return GetCellValue(letter, counts.Value(letter));
}

// The far lines lie at left + Size and top + Size, outside the face of Size units and on the first
// column or row of the next cell: with Size 22, the right line of column 0 is the left line of
// column 1.
void CrosswordCell::DrawEdges(wxDC& dc, int left, int top) const
{
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(left, top, left + Size, top);
    dc.DrawLine(left, top, left, top + Size);
    dc.DrawLine(left + Size, top, left + Size, top + Size);
    dc.DrawLine(left, top + Size, left + Size, top + Size);
}

// The side is 22 + 3 + 1 = 26 units. The far lines lie at 22 and the shadow reaches from 3 to 24,
// so both fall inside.
wxRect CrosswordCell::GetDrawnArea(int x, int y) const
{
    const int side = Size + ShadowOffset + 1;
    return wxRect(x + Size * m_x, y + Size * m_y, side, side);
}

void CrosswordCell::Draw(wxDC& dc, double, int x, int y, bool showAnswers) const
{
    const int left = x + Size * m_x;
    const int top = y + Size * m_y;
    if (m_filled)
    {
        // The shadow goes down first and the white face and lines cover most of it: of its units 3
        // to 24, only 23 and 24 stay visible to the right and below.
        if (m_shadow)
        {
            dc.SetPen(*wxThePenList->FindOrCreatePen(m_fillColour, 1, wxPENSTYLE_SOLID));
            dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(m_fillColour, wxBRUSHSTYLE_SOLID));
            dc.DrawRectangle(left + ShadowOffset, top + ShadowOffset, Size, Size);
        }
        dc.SetPen(*wxWHITE_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(left, top, Size, Size);
        DrawEdges(dc, left, top);
        DrawTexts(dc, x, y, showAnswers);
    }
    else if (m_dark)
    {
        dc.SetPen(*wxThePenList->FindOrCreatePen(m_fillColour, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(m_fillColour, wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(left, top, Size, Size);
        DrawEdges(dc, left, top);
    }
}

// Tests the filled flag itself because a grid may call it without Draw. A cell with a hint shows
// its letter even when the answers are hidden.
void CrosswordCell::DrawTexts(wxDC& dc, int x, int y, bool showAnswers) const
{
    const int left = x + Size * m_x;
    const int top = y + Size * m_y;
    if (m_filled)
    {
        // Fonts come from the toolkit's list: one font for all cells, not two a cell.
        const wxFont& numberFont = *wxTheFontList->FindOrCreateFont(
            8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
        const wxString number = m_number > 0 ? wxString::Format("%d", m_number) : wxString();
        const wxPoint numberAt(left + 1, top);
        if (m_number > 0)
        {
            dc.SetFont(numberFont);
            dc.SetTextForeground(wxColour(0, 0, 0));
            dc.DrawText(number, numberAt);
        }
        if (showAnswers || m_giveHint)
        {
            // A numbered cell moves its letter right, clear of the number; a number of two
            // digits needs more room than that.
            const AnswerLetter::Placement letter = AnswerLetter::Place(
                dc, wxRect(left, top, Size + 1, Size + 1), number, numberFont, numberAt,
                wxString(m_letter),
                *wxTheFontList->FindOrCreateFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                 wxFONTWEIGHT_NORMAL),
                wxPoint(left + (m_number > 0 ? 9 : 6), top + 2));
            dc.SetTextForeground(wxColour(255, 0, 0));
            // The font is the one Place chose, which can be smaller than the 12 points asked for.
            dc.SetFont(letter.font);
            dc.DrawText(wxString(m_letter), letter.at);
        }
    }
}

bool CrosswordCell::Save(TagWriter& out) const
{
    // A cell that writes nothing still reports the writer's state, so an earlier failure is not
    // hidden.
    if (!m_filled && !m_dark)
        return out.IsOk();
    // The letter is escaped like other free text, so that a "<" reads back as itself.
    out.Write("<cc>\n");
    // A dark cell without a letter writes an empty text here, which Read turns back into letter 0.
    out.WriteTag("ch", m_letter != 0 ? Utility::EscapeText(wxString(m_letter)) : std::string());
    out.WriteTag("xpos", m_x);
    out.WriteTag("ypos", m_y);
    out.WriteTag("cellnum", m_number);
    out.WriteTag("givehints", m_giveHint ? 1 : 0);
    out.Write("</cc>\n");
    return out.IsOk();
}

bool CrosswordCell::Read(TagReader& in)
{
    // The name starts empty, so the first pass only fetches a tag. Tags may come in any order,
    // unknown ones are passed over, and a field whose tag is absent keeps its value. After a false
    // return, the fields read so far stay changed.
    std::string name;
    for (;;)
    {
        if (name == "/cc")
            return true;
        int value = 0;
        if (name == "xpos" || name == "ypos" || name == "cellnum" || name == "givehints")
        {
            if (!Utility::GetTagInt(in, value))
                return false;
            if (name == "xpos")
                m_x = value;
            else if (name == "ypos")
                m_y = value;
            else if (name == "cellnum")
                m_number = value;
            else
                m_giveHint = value != 0;
        }
        else if (name == "ch")
        {
            const wxString text =
                Utility::UnescapeText(Utility::GetTagBytes(in, Utility::MaxLineBytes));
            SetLetter(text.empty() ? wxUniChar(0) : text[0]);
        }
        if (!Utility::NextTag(in, name))
            return false;
    }
}

} // namespace vellomy
