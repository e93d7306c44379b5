// The arithmetic of rich text layout and drawing: turned positions, rounding, tab stops and
// wrapping on measured extents. Pure functions of numbers, so that tests call them directly;
// layout and drawing feed them what the device context measured.
#pragma once

#include <wx/dynarray.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <utility>
#include <vector>

namespace vellomy
{

/// The shared text angle in radians. Stored layouts were made with the nine-digit pi, so the
/// angle keeps it: at 90 degrees the cosine is about 1.8e-9, not 0.
double TextAngleRadians(double degrees);

/// Rounds half up: floor, or ceiling when the fraction is 0.5 or more (also when it is not a
/// number).
int RoundHalfUp(double value);
/// Truncates toward zero.
int TruncateTowardZero(double value);

/// Where a laid-out line goes within its paragraph: (x, y) its unturned position, lineWidth its
/// width, paragraphWidth the width the paragraph was laid out in, alignment the paragraph's own
/// (2 centre, 3 right, others as laid out), turned by the angle in degrees. The line's x enters
/// the turned y with a plus sign, as stored layouts have it.
wxPoint TurnedLinePosition(int x, int y, int lineWidth, int paragraphWidth, int alignment,
                           double angleDegrees);

/// How far the next paragraph starts from this one, of this height: (sin, cos) times the
/// height, each rounded half up.
wxPoint ParagraphStep(int height, double angleDegrees);

/// How far the next run starts along the turned baseline after a run of this width.
wxPoint BaselineAdvance(int width, double angleDegrees);

/// An offset given along the turned text (along its baseline) and down it (towards the text's
/// bottom), in page coordinates: (R(cos * along) + R(sin * down), R(cos * down) - R(sin * along)).
wxPoint TurnedOffset(int along, int down, double angleDegrees);

/// How far a point (relative to the text's origin) lies down the turned text: its distance along
/// the direction in which the lines follow one another, (sin, cos) of the angle, rounded half
/// up. Upright it is the point's y. Lines stand in the order of their depths.
int TurnedDepth(const wxPoint& point, double angleDegrees);

/// The least and the most depth (TurnedDepth) of the rectangle's corners: every point of it lies
/// between them.
std::pair<int, int> TurnedDepths(const wxRect& rect, double angleDegrees);

/// Start point of subscript text: the rectangle's corner moved down the turned text by lowering
/// pixels, each coordinate truncated.
wxPoint SubscriptOrigin(const wxRect& rect, int lowering, double angleDegrees);

/// The point size of superscript and subscript text.
int ScriptPointSize(int pointSize);

/// The first tab stop (pixels) beyond x; beyond the last stop, x + pastLast.
int NextTabStop(const wxArrayInt& stops, int x, int pastLast);

/// The factor by which the last piece of a run is drawn upright at zoom 1: 0.92 on a device
/// finer than a 96 per inch screen (a printer), 1 otherwise.
double PrinterTextScale(int screenPPI, int devicePPI);

/// The factor by which text is drawn for a zoom: the zoom itself when zoomed out, 1 otherwise
/// (text is laid out and measured unzoomed).
double TextDrawingScale(double zoom);

/// Where to break a text drawn through a scaled context into pieces, each drawn from where layout
/// puts its first character, so that no character ends more than `tolerance` from where layout
/// has it and no word ends later (a small font's whole-pixel advances do not shrink in
/// proportion, and would eat the blanks). `layout` and `drawn` hold the cumulative width of each
/// character as layout measured it and as the scaled font draws it, in the same units. Gives
/// the offsets at which pieces start (0 first; none for an empty text); without a width for
/// every character, each character is a piece.
std::vector<size_t> DriftLimitedPieces(const wxString& text, const wxArrayInt& layout,
                                       const wxArrayInt& drawn, double tolerance);

/// Width of the positions start..end of a paragraph from its cumulative extents (entry i is the
/// right edge of the paragraph's position i); 0 when the extents do not cover the range.
int RangeWidthFromExtents(const wxArrayInt& extents, long paragraphStart, long start, long end);

/// The last position of start..end that still fits in space, from the extents: the position
/// before the first one that passes space (the range's last position is not tested).
long FitFromExtents(const wxArrayInt& extents, long paragraphStart, long start, long end,
                    int space);

/// Where Ctrl with Left or Right puts the caret (the caret stands after that position; -1 before
/// the first character): forward, past the rest of the word and the blanks and marks after it
/// to the start of the next word; backward, to the start of this word or of the one before.
long WordStepCaret(const wxString& text, long caret, bool forward);

/// Moves a line's last position back to a word boundary. text is the plain text from the
/// line's start up to candidate (counted as beginning at lineStart): a line-break character
/// ends the line there, otherwise the line ends on its last blank or tab.
long WrapAtWordBoundary(const wxString& text, long lineStart, long candidate);

} // namespace vellomy
