#pragma once

#include "richtext/RichTextFont.h"

#include <wx/dynarray.h>
#include <wx/string.h>

class wxDC;

namespace vellomy
{

/// Text measured in a font on a device context, each distinct text once: a paragraph of many
/// runs repeats its words, and asking the toolkit is what takes the time. Every call also puts
/// the font into the context (RichTextFontCache::Select), as measuring it there would, so the
/// context ends up as it did.
/// Results are kept while contexts measure alike (same kind, resolution and scale).
class RichTextTextMeasure
{
public:
    struct Extent
    {
        int width = 0;
        int height = 0;
        int descent = 0;
    };

    /// The context's character height in the font.
    static int CharHeight(wxDC& dc, const RichTextFont& font);
    /// The size and descent of the text in the font (GetTextExtent).
    static Extent TextExtent(wxDC& dc, const RichTextFont& font, const wxString& text);
    /// The width from the text's start to the end of each of its characters.
    static const wxArrayInt& PartialExtents(wxDC& dc, const RichTextFont& font,
                                            const wxString& text);
    /// Forgets every result (before the toolkit shuts down).
    static void Clear();
};

} // namespace vellomy
