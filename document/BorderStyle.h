#pragma once
// The styles of a shape's border.

namespace vellomy
{

/// The styles a shape's border can have, in the codes documents store: what the format dialog
/// offers, and so all that a document file may give.
struct BorderStyle
{
    static constexpr int Solid = 100;
    static constexpr int Dot = 101;
    static constexpr int Transparent = 106;

    static constexpr bool IsKnown(int style)
    {
        return style == Solid || style == Dot || style == Transparent;
    }
};

} // namespace vellomy
