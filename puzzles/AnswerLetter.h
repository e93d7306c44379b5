#pragma once
// Where a numbered box draws its answer letter: the number sits in the box's corner, and a letter
// drawn at its usual place can run into a number of two digits or into the box's lines.
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

namespace vellomy
{

/// Places the answer letter of a numbered box clear of the number and of the box's lines.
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

    /// `box` is the rectangle along whose edges the box's lines run (drawn with a pen one unit
    /// wide). The letter keeps its usual place and font when its glyph stays clear there of the
    /// number and of the lines. Otherwise it moves to the nearest place inside the box that is
    /// clear, and only when there is none is it made smaller, a point at a time, down to
    /// SmallestPart of its size. A box too small for that (on the screen below zoom 1) lets the
    /// letter touch a line, then lie on one, before it runs into the number; when even that
    /// fits nowhere, it goes, in the smallest size, where it covers the least. Clear means a
    /// device pixel apart, and a page unit on a device finer than the screen. Everything is
    /// measured as `dc` draws it: at its scale, on its pixels, with its hinting of glyphs; a
    /// printer, which draws the glyphs' outlines, is measured finely and kept a little farther.
    /// A device context that draws glyphs as paper shows them (the print preview, through
    /// PaperGlyphs) gives the letter the printer's size, at the place nearest the printer's
    /// that its own pixels show clear, so that it shows each letter as printed.
    static Placement Place(wxDC& dc, const wxRect& box, const wxString& number,
                           const wxFont& numberFont, const wxPoint& numberAt,
                           const wxString& letter, const wxFont& letterFont,
                           const wxPoint& letterAt);
};

} // namespace vellomy
