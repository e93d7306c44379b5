#pragma once
// Pen and brush changes on a device context that skip the change when the context already
// draws that way (text runs and bullets set them once per piece), a scale for a while, and the
// context's resolution, and the cairo context it draws through.
#include <wx/dc.h>

typedef struct _cairo cairo_t;

namespace vellomy
{

/// Sets `pen` unless the context's pen already has its colour, width and style.
void SetPenIfDifferent(wxDC& dc, const wxPen& pen);
/// Sets `brush` unless the context's brush already has its colour and style.
void SetBrushIfDifferent(wxDC& dc, const wxBrush& brush);

/// The screen's pixels per inch, asked once: each question to a window's context builds a
/// description of the display, and text asks for every run it measures or draws.
wxSize ScreenPPI();
/// The context's pixels per inch: the screen's for a context on a window (printers and
/// pictures have their own).
wxSize DevicePPI(const wxDC& dc);

/// The cairo context the context draws through, or none where it draws otherwise (a printer).
cairo_t* CairoBehind(wxDC& dc);

/// While alive, the context's user scale is multiplied by a factor (nothing changes for 1).
class ScaledContext
{
public:
    ScaledContext(wxDC& dc, double factor);
    ~ScaledContext();
    ScaledContext(const ScaledContext&) = delete;
    ScaledContext& operator=(const ScaledContext&) = delete;

private:
    wxDC& m_dc;
    double m_factor;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
};

} // namespace vellomy
