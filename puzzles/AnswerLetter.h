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

    /// `box` holds the box's lines. The letter keeps its usual place and font when it stays clear
    /// of the number there. Otherwise it goes below the number, or beside it, inside the box, in
    /// the largest font (down to a few points) that fits; when nothing fits it stays where it was.
    static Placement Place(wxDC& dc, const wxRect& box, const wxString& number,
                           const wxFont& numberFont, const wxPoint& numberAt,
                           const wxString& letter, const wxFont& letterFont,
                           const wxPoint& letterAt);
};

} // namespace vellomy
