#include "puzzles/AnswerLetter.h"

namespace vellomy
{

namespace
{

// Smaller letters are too small to read.
constexpr int SmallestPoints = 5;

// The part of a text's box that its glyphs can take: the full width, and from below the font's
// internal leading (room for accents) down to the descent.
wxRect Ink(wxDC& dc, const wxFont& font, const wxString& text, const wxPoint& at)
{
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(text);
    const int leading = dc.GetFontMetrics().internalLeading;
    return wxRect(at.x, at.y + leading, extent.x, extent.y - leading);
}

} // namespace

AnswerLetter::Placement AnswerLetter::Place(wxDC& dc, const wxRect& box, const wxString& number,
                                            const wxFont& numberFont, const wxPoint& numberAt,
                                            const wxString& letter, const wxFont& letterFont,
                                            const wxPoint& letterAt)
{
    if (number.empty())
        return {letterFont, letterAt};
    // Digits stand on the baseline: nothing of the number reaches into its descent.
    wxRect numberInk = Ink(dc, numberFont, number, numberAt);
    numberInk.height -= dc.GetFontMetrics().descent;
    // One pixel apart, so that the two never touch.
    const wxRect keepOff = wxRect(numberInk).Inflate(1);
    if (!Ink(dc, letterFont, letter, letterAt).Intersects(keepOff))
        return {letterFont, letterAt};

    const wxRect inside = wxRect(box).Deflate(1); // within the box's lines
    for (int points = letterFont.GetPointSize(); points >= SmallestPoints; --points)
    {
        wxFont font = letterFont;
        font.SetPointSize(points);
        dc.SetFont(font);
        const int leading = dc.GetFontMetrics().internalLeading;
        const wxPoint below(letterAt.x, keepOff.GetBottom() + 1 - leading);
        const wxPoint beside(keepOff.GetRight() + 1, letterAt.y);
        for (const wxPoint& at : {below, beside})
        {
            const wxRect ink = Ink(dc, font, letter, at);
            if (inside.Contains(ink) && !ink.Intersects(keepOff))
                return {font, at};
        }
    }
    return {letterFont, letterAt};
}

} // namespace vellomy
