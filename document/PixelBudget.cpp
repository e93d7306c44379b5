/*
 * Counts the pixels of a picture's source, scaled and turned images from their sizes alone,
 * without making an image.
 */
#include "document/PixelBudget.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vellomy
{

namespace
{
long long Pixels(const wxSize& size)
{
    // Widened before multiplying, since 50000 by 50000 exceeds int; a negative side counts as 0.
    return static_cast<long long>(std::max(0, size.x)) * std::max(0, size.y);
}
} // namespace

wxSize PixelBudget::DrawSize(const wxSize& scaled, double angle)
{
    const int width = std::max(0, scaled.x);
    const int height = std::max(0, scaled.y);
    // Written as a negation so that an angle that is not a number also counts as unturned.
    if (!(angle > 0 && angle < 360) || width == 0 || height == 0)
        return wxSize(width, height);
    constexpr double Pi = 3.14159265358979323846;
    const double c = std::fabs(std::cos(angle * Pi / 180));
    const double s = std::fabs(std::sin(angle * Pi / 180));
    // The turning rounds 1 + (w - 1)|cos| + (h - 1)|sin|, which never exceeds this.
    auto side = [](double length)
    { return static_cast<int>(std::min(std::ceil(length) + 1, double(INT_MAX))); };
    // A 100 by 50 picture turned by 30 degrees needs 111.6 by 93.3, which becomes 113 by 95.
    return wxSize(side(width * c + height * s), side(width * s + height * c));
}

long long PixelBudget::Cost(const wxSize& source, const wxSize& scaled, double angle)
{
    return Pixels(source) + Pixels(scaled) + Pixels(DrawSize(scaled, angle));
}

} // namespace vellomy
