#pragma once

#include "richtext/RichTextFont.h"

#include <wx/font.h>

class wxDC;

namespace vellomy
{

/// Toolkit fonts for the model's font descriptions, built once and reused, so that measuring
/// and drawing put a font into a device context only when it holds another one.
class RichTextFontCache
{
public:
    /// The toolkit font of the description (the null font for an invalid one).
    static ::wxFont Get(const RichTextFont& font);
    /// Puts the font into the context unless the context already holds it.
    static void Select(wxDC& dc, const RichTextFont& font);
    /// Forgets every font (before the toolkit shuts down).
    static void Clear();
};

} // namespace vellomy
