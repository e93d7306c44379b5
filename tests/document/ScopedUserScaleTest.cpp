/*
 * Checks a scope guard for the user scale of a wxDC: inside the scope its factors multiply the
 * ones already set, and leaving the scope brings those back. A static check tells which factor
 * pairs can be drawn at.
 */
#include "document/ScopedUserScale.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <limits>

namespace vellomy
{
namespace
{

TEST(ScopedUserScaleTest, MultipliesTheScaleItFindsAndPutsItBack)
{
    wxBitmap bitmap(20, 20);
    wxMemoryDC dc(bitmap);
    // Both starting factors differ from 1, so a guard that replaced the scale instead of
    // multiplying would show: 2.0 * 1.5 = 3.0 and 0.5 * 4.0 = 2.0.
    dc.SetUserScale(2.0, 0.5);
    {
        ScopedUserScale scale(dc, 1.5, 4.0);
        double x = 0;
        double y = 0;
        dc.GetUserScale(&x, &y);
        EXPECT_DOUBLE_EQ(x, 3.0);
        EXPECT_DOUBLE_EQ(y, 2.0);
    }
    double x = 0;
    double y = 0;
    dc.GetUserScale(&x, &y);
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 0.5);
}

TEST(ScopedUserScaleTest, DrawsOnlyAtFiniteFactorsAboveZero)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double x;
        double y;
        bool drawn;
    };
    const Case cases[] = {
        {1.0, 1.0, true},       {0.01, 3.0, true},  {0.0, 1.0, false},
        {1.0, 0.0, false},      {-1.0, 1.0, false}, {1.0, -0.5, false},
        {infinity, 1.0, false}, {1.0, nan, false},  {nan, nan, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScopedUserScale::CanDraw(c.x, c.y), c.drawn) << c.x << " " << c.y;
}

} // namespace
} // namespace vellomy
