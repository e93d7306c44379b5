// How one text box's text is laid out and drawn, handed down through layout and drawing rather
// than kept anywhere, so that one box's layout or drawing can never take another box's values.
#pragma once

#include <climits>

namespace vellomy
{

class DeferredFontSelection;

/// The zoom at which a text box's text is drawn (text is laid out and measured unzoomed) and the
/// angle (degrees, anticlockwise) by which its lines are placed and its text is turned.
struct RichTextDrawingContext
{
    double zoom = 1.0;
    double angle = 0.0;
    /// While a paragraph is measured for its lines, the fonts its runs choose are held back
    /// here (not owned; none: fonts go into the device context at once).
    DeferredFontSelection* deferredFonts = nullptr;
    /// The lowest row (unzoomed, from the top of the box) whose lines a layout must make: the
    /// lines below it may wait for a layout that asks for them. Every line is made by default.
    int layoutBottom = INT_MAX;
};

} // namespace vellomy
