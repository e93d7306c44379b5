#pragma once
// Pen and brush changes on a device context that skip the change when the context already
// draws that way: text runs and bullets set them once per piece.
#include <wx/dc.h>

namespace vellomy
{

/// Sets `pen` unless the context's pen already has its colour, width and style.
void SetPenIfDifferent(wxDC& dc, const wxPen& pen);
/// Sets `brush` unless the context's brush already has its colour and style.
void SetBrushIfDifferent(wxDC& dc, const wxBrush& brush);

} // namespace vellomy
