#pragma once
// Finding coloured text on a painted picture: where a colour's ink lies in a turned text box's
// own frame, for tests that check drawn text against its layout.
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <limits>

namespace vellomy::test
{

/// Ink of a colour whose channels are each full or none: its full channels stand over the others
/// by more than `contrast` (a glyph's faint edge does not count).
bool InkOf(const wxImage& image, int x, int y, const wxColour& colour, int contrast);

/// Where a colour's ink lies in a turned box's frame: along its text from the box's corner, and
/// down it (towards the letters' feet).
struct TextFrameInk
{
    double alongFirst = 1e9;
    double alongLast = -1e9;
    double downFirst = 1e9;
    double downLast = -1e9;
};

/// The part of a turned box's frame where ink counts: from `before` ahead of the corner to
/// `length` along and `depth` down. By default, everywhere.
struct TextFrameReach
{
    double before = std::numeric_limits<double>::infinity();
    double length = std::numeric_limits<double>::infinity();
    double depth = std::numeric_limits<double>::infinity();
};

/// The ink of `colour` in the frame of a box whose corner is `corner`, turned by `degrees`.
TextFrameInk InkAlongTheText(const wxImage& image, const wxColour& colour, const wxPoint& corner,
                             double degrees, int contrast, const TextFrameReach& reach = {});

/// A line of a big run and a small run as found turned, against the same line upright: one
/// baseline, the small run after the big one with the blank between them, the line starting
/// inside the box with its first letter whole, and each run's ink the size it is upright.
void ExpectTheUprightLineTurned(const TextFrameInk& big, const TextFrameInk& small,
                                const TextFrameInk& uprightBig, const TextFrameInk& uprightSmall);

} // namespace vellomy::test
