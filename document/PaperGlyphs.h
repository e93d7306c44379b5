#pragma once
// Glyphs as they come out on paper. A printer draws each glyph's exact outline at its exact
// advance; a picture or a window fits glyphs to its pixels, which at a small size can make a
// letter a few points smaller look half as tall, and a page shown so is not the page printed.
#include "document/CairoOf.h"

#include <wx/dc.h>

namespace vellomy
{

/// Makes a device context draw glyphs as paper shows them while it lives (a printer does so
/// anyway), and gives it back its own way of drawing them when it goes.
class PaperGlyphs
{
public:
    explicit PaperGlyphs(wxDC& dc);
    ~PaperGlyphs();
    PaperGlyphs(const PaperGlyphs&) = delete;
    PaperGlyphs& operator=(const PaperGlyphs&) = delete;

    /// Whether `dc` draws glyphs as paper shows them: it is a printer (it does not draw through
    /// cairo), or it draws glyphs unfitted to its pixels, as while a PaperGlyphs holds it.
    static bool On(wxDC& dc);

private:
    cairo_t* m_cairo;
    /// What the context itself asked for before.
    CairoFontOptions m_found;
};

} // namespace vellomy
