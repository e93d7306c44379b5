// How one text box's text is drawn, handed down through drawing rather than kept anywhere, so
// that drawing one box can never take another box's values.
#pragma once

namespace vellomy
{

/// The zoom at which a text box's text is drawn (text is laid out and measured unzoomed).
struct RichTextDrawingContext
{
    double zoom = 1.0;
};

} // namespace vellomy
