#pragma once
// Where a numbered box draws its answer letter: the number sits in the box's corner, and a letter
// drawn at its usual place can run into a number of two digits.
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

namespace vellomy
{

/// Places the answer letter of a numbered box clear of the number.
class AnswerLetter
{
public:
    /// The letter's font and the top-left corner of its text.
    struct Placement
    {
        wxFont font;
        wxPoint at;
    };

    /// The smallest letter, as a part of the usual one: smaller, it reads poorly beside the
    /// letters of the other boxes.
    static constexpr double SmallestPart = 2.0 / 3.0;

    /// `box` holds the box's lines. The letter keeps its usual place and font when its glyph
    /// stays clear of the number's there. Otherwise it moves to the nearest place inside the box
    /// that is clear, and only when there is none is it made smaller, a point at a time, down to
    /// SmallestPart of its size; when even that fits nowhere, it goes into the corner farthest
    /// from the number in that size. Glyphs are measured as `dc` draws them, at its scale.
    static Placement Place(wxDC& dc, const wxRect& box, const wxString& number,
                           const wxFont& numberFont, const wxPoint& numberAt,
                           const wxString& letter, const wxFont& letterFont,
                           const wxPoint& letterAt);
};

} // namespace vellomy
