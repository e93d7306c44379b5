/*
 * Measures where text of one colour lies on a picture, in the frame of a turned box. Each pixel
 * centre is rotated into that frame, and those InkOf accepts widen one bounding range. The last
 * function compares such ranges, turned against upright, with expectations that let the test go on
 * after a failure.
 */
#include "support/TextInk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vellomy::test
{

// For red and a contrast of 100, (200, 60, 40) is ink, as 200 - 60 = 140, while white gives 0. For
// black no channel is full, so 255 stands in and dark pixels count.
bool InkOf(const wxImage& image, int x, int y, const wxColour& colour, int contrast)
{
    const int value[] = {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    const bool full[] = {colour.Red() > 0, colour.Green() > 0, colour.Blue() > 0};
    int lowestFull = 255;
    int highestNone = 0;
    for (int c = 0; c < 3; ++c)
    {
        if (full[c])
            lowestFull = std::min(lowestFull, value[c]);
        else
            highestNone = std::max(highestNone, value[c]);
    }
    return lowestFull - highestNone > contrast;
}

TextFrameInk InkAlongTheText(const wxImage& image, const wxColour& colour, const wxPoint& corner,
                             double degrees, int contrast, const TextFrameReach& reach)
{
    const double theta = degrees * M_PI / 180.0;
    TextFrameInk ink;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            // The text runs along (cos, -sin) and down along (sin, cos).
            const double dx = x + 0.5 - corner.x;
            const double dy = y + 0.5 - corner.y;
            // At 90 degrees, a point 10 pixels above the corner has dx 0 and dy -10: along 10,
            // down 0.
            const double along = dx * std::cos(theta) - dy * std::sin(theta);
            const double down = dx * std::sin(theta) + dy * std::cos(theta);
            if (along < -reach.before || along > reach.length || down < -reach.before ||
                down > reach.depth || !InkOf(image, x, y, colour, contrast))
                continue;
            ink.alongFirst = std::min(ink.alongFirst, along);
            ink.alongLast = std::max(ink.alongLast, along);
            ink.downFirst = std::min(ink.downFirst, down);
            ink.downLast = std::max(ink.downLast, down);
        }
    // Without ink the starting values stay, so each first exceeds its last.
    return ink;
}

void ExpectTheUprightLineTurned(const TextFrameInk& big, const TextFrameInk& small,
                                const TextFrameInk& uprightBig, const TextFrameInk& uprightSmall)
{
    // One baseline: the letters' feet meet it.
    EXPECT_NEAR(small.downLast, big.downLast, 1.0);
    EXPECT_GT(small.alongFirst, big.alongLast + 2);
    EXPECT_GE(big.alongFirst, 2.0);
    EXPECT_GE(big.downFirst, 0.0);
    // Extents are compared here, so a shift of the whole run does not matter.
    EXPECT_NEAR(big.alongLast - big.alongFirst, uprightBig.alongLast - uprightBig.alongFirst, 1.0);
    EXPECT_NEAR(big.downLast - big.downFirst, uprightBig.downLast - uprightBig.downFirst, 1.0);
    EXPECT_NEAR(small.alongFirst, uprightSmall.alongFirst, 1.0);
    EXPECT_NEAR(small.downLast, uprightSmall.downLast, 1.0);
}

} // namespace vellomy::test
