/*
 * Switches a cairo context to unhinted glyphs while an object lives and puts the earlier font
 * options back when it ends. Objects nested on one context must therefore end in reverse order.
 */
#include "document/PaperGlyphs.h"

namespace vellomy
{

PaperGlyphs::PaperGlyphs(wxDC& dc) : m_cairo(CairoOf(dc))
{
    // Without cairo nothing is changed, and the destructor has nothing to put back.
    if (!m_cairo)
        return;
    // Kept unaltered for the destructor; the changes go into a copy.
    m_found.reset(cairo_font_options_create(), cairo_font_options_destroy);
    cairo_get_font_options(m_cairo, m_found.get());
    // Outlines unhinted, at advances unrounded: the glyphs scale with the page as on paper.
    const CairoFontOptions paper(cairo_font_options_copy(m_found.get()),
                                 cairo_font_options_destroy);
    cairo_font_options_set_hint_style(paper.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(paper.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(m_cairo, paper.get());
}

PaperGlyphs::~PaperGlyphs()
{
    if (m_cairo)
        cairo_set_font_options(m_cairo, m_found.get());
}

bool PaperGlyphs::On(wxDC& dc)
{
    cairo_t* cairo = CairoOf(dc);
    if (!cairo)
        return true;
    const CairoFontOptions options = FontOptionsOf(cairo);
    return cairo_font_options_get_hint_style(options.get()) == CAIRO_HINT_STYLE_NONE &&
           cairo_font_options_get_hint_metrics(options.get()) == CAIRO_HINT_METRICS_OFF;
}

} // namespace vellomy
