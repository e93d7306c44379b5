/*
 * Finds the cairo context a device context draws through, and works out the font options for text
 * drawn in it. The answer may be null, so callers check it before asking for options.
 */
#include "document/CairoOf.h"

#include <wx/graphics.h>

namespace vellomy
{

cairo_t* CairoOf(wxDC& dc)
{
    wxGraphicsContext* context = dc.GetGraphicsContext();
    return context && context->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()
               ? static_cast<cairo_t*>(context->GetNativeContext())
               : nullptr;
}

CairoFontOptions FontOptionsOf(cairo_t* cairo)
{
    CairoFontOptions options(cairo_font_options_create(), cairo_font_options_destroy);
    cairo_surface_get_font_options(cairo_get_target(cairo), options.get());
    const CairoFontOptions own(cairo_font_options_create(), cairo_font_options_destroy);
    cairo_get_font_options(cairo, own.get());
    // The merge runs last so that options set on the context win over those of its surface.
    cairo_font_options_merge(options.get(), own.get());
    return options;
}

} // namespace vellomy
