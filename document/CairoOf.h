#pragma once
// The cairo context behind a device context, for what the toolkit does not tell: how the device
// draws glyphs.
#include <wx/dc.h>

#include <cairo.h>

#include <memory>

namespace vellomy
{

/// The cairo context `dc` draws through, or null: on this platform the toolkit draws through cairo
/// wherever it draws through a graphics context (windows and pictures), a printer otherwise.
cairo_t* CairoOf(wxDC& dc);

using CairoFontOptions = std::shared_ptr<cairo_font_options_t>;

/// How `cairo` draws glyphs: hinted and smoothed as its surface asks (a window asks otherwise
/// than a picture in memory), unless the context itself asks otherwise.
CairoFontOptions FontOptionsOf(cairo_t* cairo);

} // namespace vellomy
