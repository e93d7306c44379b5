#pragma once
// The kinds of shape, as written in each shape's <shape> tag.

namespace vellomy
{

/// Kind of a shape; the number is stored in document files and must never change.
enum class Shapes
{
    Ellipse = 13455,
    Rectangle = 13456,
    Triangle = 13457,
    Diamond = 13458,
};

} // namespace vellomy
