#pragma once
// How thick the program draws a line or a shape's border.

namespace vellomy
{

/// Thicknesses of a line and of a shape's border, whole pixels at any zoom: what the line menu
/// and the format dialog offer, and so the most a document file may give.
struct PenThickness
{
    static constexpr int Least = 1;
    static constexpr int Most = 10;
};

} // namespace vellomy
