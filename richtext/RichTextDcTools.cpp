#include "richtext/RichTextDcTools.h"

namespace vellomy
{

void SetPenIfDifferent(wxDC& dc, const wxPen& pen)
{
    const wxPen& current = dc.GetPen();
    if (!current.IsOk() || current.GetColour() != pen.GetColour() ||
        current.GetWidth() != pen.GetWidth() || current.GetStyle() != pen.GetStyle())
        dc.SetPen(pen);
}

void SetBrushIfDifferent(wxDC& dc, const wxBrush& brush)
{
    const wxBrush& current = dc.GetBrush();
    if (!current.IsOk() || current.GetColour() != brush.GetColour() ||
        current.GetStyle() != brush.GetStyle())
        dc.SetBrush(brush);
}

} // namespace vellomy
