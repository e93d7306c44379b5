#pragma once
// Text drawn with each character where layout measured it, in one go: zoomed out, a font's
// glyphs do not shrink in proportion, and text drawn whole would drift from its places.
#include <wx/dc.h>
#include <wx/dynarray.h>
#include <wx/string.h>

namespace vellomy
{

/// Draws upright `text` in the context's font and text colour with its top-left at (x, y),
/// character i starting `extents[i - 1]` (0 for the first) right of x, in the context's
/// logical units, however the context is scaled. False, drawing nothing, where it cannot place
/// the characters so: the context draws no glyphs of its own through cairo, the text runs
/// right to left or breaks, a background is to be filled, or `extents` does not hold a width
/// for every character.
bool DrawPlacedText(wxDC& dc, const wxString& text, int x, int y, const wxArrayInt& extents);

} // namespace vellomy
