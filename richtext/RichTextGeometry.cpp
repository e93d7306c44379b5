/*
 * Computes positions, widths and break points for laid-out text from plain numbers, without
 * touching a device context. The turning functions share one angle conversion and mostly round
 * with RoundHalfUp, so that lines, runs and paragraphs placed separately agree to the pixel rule.
 * The extents functions work on cumulative widths, where a range's width is a difference of two
 * entries. The last two functions look for word boundaries in plain text and answer in positions.
 */
#include "richtext/RichTextGeometry.h"

#include "richtext/RichTextFlags.h"
#include "richtext/WordCharacter.h"

#include <wx/textctrl.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vellomy
{

double TextAngleRadians(double degrees)
{
    return degrees * 3.14159265 / 180.0;
}

int RoundHalfUp(double value)
{
    // An angle that is not a number gives no offset rather than an undefined one.
    if (!std::isfinite(value))
        return 0;
    const double lower = std::floor(value);
    // The fraction is measured from the floor, so halves go up for negative values too: 2.5 gives
    // 3 and -2.5 gives -2.
    const double fraction = value - lower;
    if (fraction < 0.5)
        return static_cast<int>(lower);
    return static_cast<int>(std::ceil(value));
}

int TruncateTowardZero(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(value);
}

wxPoint TurnedLinePosition(int x, int y, int lineWidth, int paragraphWidth, int alignment,
                           double angleDegrees)
{
    int alignedX = x;
    int alignedY = x;
    if (alignment == wxTEXT_ALIGNMENT_CENTRE)
    {
        alignedX = x + (paragraphWidth - lineWidth) / 2;
        alignedY = x + (lineWidth - paragraphWidth) / 2;
    }
    else if (alignment == wxTEXT_ALIGNMENT_RIGHT)
    {
        alignedX = paragraphWidth + x - lineWidth;
        alignedY = lineWidth + x - paragraphWidth;
    }
    const double theta = TextAngleRadians(angleDegrees);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // Each product is rounded on its own before adding, which can differ from rounding the sum:
    // 0.5 and 0.5 give 2, not 1.
    return wxPoint(RoundHalfUp(c * alignedX) + RoundHalfUp(s * y),
                   RoundHalfUp(c * y) + RoundHalfUp(s * alignedY));
}

wxPoint ParagraphStep(int height, double angleDegrees)
{
    const double theta = TextAngleRadians(angleDegrees);
    return wxPoint(RoundHalfUp(std::sin(theta) * height), RoundHalfUp(std::cos(theta) * height));
}

wxPoint BaselineAdvance(int width, double angleDegrees)
{
    const double theta = TextAngleRadians(angleDegrees);
    // The sign is applied after rounding: a rise of 2.5 gives -3, where rounding -2.5 would give
    // -2.
    return wxPoint(RoundHalfUp(std::cos(theta) * width), -RoundHalfUp(std::sin(theta) * width));
}

wxPoint TurnedOffset(int along, int down, double angleDegrees)
{
    const double theta = TextAngleRadians(angleDegrees);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    return wxPoint(RoundHalfUp(c * along) + RoundHalfUp(s * down),
                   RoundHalfUp(c * down) - RoundHalfUp(s * along));
}

int TurnedDepth(const wxPoint& point, double angleDegrees)
{
    const double theta = TextAngleRadians(angleDegrees);
    return RoundHalfUp(std::sin(theta) * point.x + std::cos(theta) * point.y);
}

std::pair<int, int> TurnedDepths(const wxRect& rect, double angleDegrees)
{
    // Depth changes linearly across the rectangle, so its extremes lie at corners. The right and
    // bottom edges of a wxRect are its last pixels: an upright 10 by 10 rectangle at the origin
    // spans depths 0 to 9.
    const wxPoint corners[] = {rect.GetTopLeft(), rect.GetTopRight(), rect.GetBottomLeft(),
                               rect.GetBottomRight()};
    std::pair<int, int> depths(INT_MAX, INT_MIN);
    for (const wxPoint& corner : corners)
    {
        const int depth = TurnedDepth(corner, angleDegrees);
        depths.first = std::min(depths.first, depth);
        depths.second = std::max(depths.second, depth);
    }
    return depths;
}

wxPoint SubscriptOrigin(const wxRect& rect, int lowering, double angleDegrees)
{
    const double theta = TextAngleRadians(angleDegrees);
    return wxPoint(TruncateTowardZero(rect.x + std::sin(theta) * lowering),
                   TruncateTowardZero(rect.y + std::cos(theta) * lowering));
}

int ScriptPointSize(int pointSize)
{
    // Sizes are cut, not rounded: 12 gives 8 and 10 gives 6.
    return TruncateTowardZero(pointSize / 1.5);
}

int NextTabStop(const wxArrayInt& stops, int x, int pastLast)
{
    // The stops must be in ascending order, as the first match wins. A stop exactly at x is passed
    // over: with stops 100 and 200, x 100 gives 200.
    for (size_t i = 0; i < stops.GetCount(); ++i)
        if (stops[i] > x)
            return stops[i];
    return x + pastLast;
}

double PrinterTextScale(int screenPPI, int devicePPI)
{
    return screenPPI == 96 && screenPPI < devicePPI ? 0.92 : 1.0;
}

double TextDrawingScale(double zoom)
{
    return zoom < 1.0 ? zoom : 1.0;
}

std::vector<size_t> DriftLimitedPieces(const wxString& text, const wxArrayInt& layout,
                                       const wxArrayInt& drawn, double tolerance)
{
    std::vector<size_t> starts;
    const size_t length = text.length();
    if (length == 0)
        return starts;
    starts.push_back(0);
    const bool measured = layout.GetCount() >= length && drawn.GetCount() >= length;
    size_t start = 0;
    for (size_t i = 0; i < length; ++i)
    {
        if (!measured)
        {
            if (i > 0)
                starts.push_back(i);
            continue;
        }
        // Where character i ends when drawn from the piece's start, against layout; the last
        // character of a word may not reach into the blank after it.
        const int layoutBefore = start == 0 ? 0 : layout[start - 1];
        const int drawnBefore = start == 0 ? 0 : drawn[start - 1];
        const int drift = (drawn[i] - drawnBefore) - (layout[i] - layoutBefore);
        const bool endsWord = i + 1 < length && text[i] != wxT(' ') && text[i + 1] == wxT(' ');
        if (std::abs(drift) <= tolerance && !(endsWord && drift > 0))
            continue;
        if (i == start)
            continue; // a character drawn alone stands where it must
        // The character that drifted too far opens a new piece, which resets the drift. With
        // layout 5, 10, 15, drawn 6, 12, 18, tolerance 2 and no blanks, the drifts are 1, 2 and 3,
        // so pieces start at 0 and 2. Here i is at least 1, so stepping back cannot wrap, and the
        // test above stops a second retry.
        start = i;
        starts.push_back(i);
        --i; // measure it again from its own start
    }
    return starts;
}

int RangeWidthFromExtents(const wxArrayInt& extents, long paragraphStart, long start, long end)
{
    const long count = static_cast<long>(extents.GetCount());
    if (count < end - start + 1)
        return 0;
    const long last = end - paragraphStart;
    if (last < 0 || last >= count)
        return 0;
    if (start <= paragraphStart)
        return extents[static_cast<size_t>(last)];
    // With extents 5, 12, 20 and a paragraph starting at 10, positions 11 to 12 measure 20 - 5 =
    // 15.
    return extents[static_cast<size_t>(last)] -
           extents[static_cast<size_t>(start - 1 - paragraphStart)];
}

long FitFromExtents(const wxArrayInt& extents, long paragraphStart, long start, long end, int space)
{
    const long count = static_cast<long>(extents.GetCount());
    const int before =
        start <= paragraphStart ? 0 : extents[static_cast<size_t>(start - 1 - paragraphStart)];
    for (long p = start; p < end && p - paragraphStart < count; ++p)
    {
        const int width = extents[static_cast<size_t>(p - paragraphStart)] - before;
        // With extents 5, 12, 20, 28 from position 10, a range 10 to 13 and space 15, position 12
        // is the first too wide and 11 is returned. When not even the first position fits, the
        // result is start - 1, an empty fit.
        if (width > space)
            return p - 1;
    }
    return end;
}

long WrapAtWordBoundary(const wxString& text, long lineStart, long candidate)
{
    const int lineBreak = text.Find(wxUniChar(wxRichTextLineBreakChar));
    // The first line break wins over any blank, and its own position ends the line.
    if (lineBreak != wxNOT_FOUND)
        return std::max(0L, lineStart + lineBreak);
    const int blank = text.Find(wxT(' '), true);
    const int tab = text.Find(wxT('\t'), true);
    const int last = std::max(blank, tab);
    if (last == wxNOT_FOUND)
        return candidate;
    // Steps back over the characters after the blank: for "ab cd" with candidate 14 the blank is
    // at index 2, so 14 - (5 - 2 - 1) gives 12, and the blank stays on this line.
    return candidate - (static_cast<long>(text.length()) - last - 1);
}

long WordStepCaret(const wxString& text, long caret, bool forward)
{
    const long length = static_cast<long>(text.length());
    const auto isWord = [&](long i) { return IsWordCharacter(text[static_cast<size_t>(i)]); };
    long at = std::min(std::max(caret + 1, 0L), length); // the insertion point
    if (forward)
    {
        // The order of the two loops differs by direction: forward leaves the word first and then
        // the gap, backward the gap first and then the word. If letters count as word characters
        // and blanks do not, "one two" takes caret -1 forward to 3, and caret 6 back to 3.
        while (at < length && isWord(at))
            ++at;
        while (at < length && !isWord(at))
            ++at;
    }
    else
    {
        while (at > 0 && !isWord(at - 1))
            --at;
        while (at > 0 && isWord(at - 1))
            --at;
    }
    return at - 1;
}

} // namespace vellomy
