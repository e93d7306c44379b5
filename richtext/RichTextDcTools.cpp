/*
 * Small helpers around a device context: they skip needless pen and brush changes, answer its
 * resolution, scale it for a scope and reach the cairo context below it.
 */
#include "richtext/RichTextDcTools.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/graphics.h>
#include <wx/window.h>

namespace vellomy
{

void SetPenIfDifferent(wxDC& dc, const wxPen& pen)
{
    // A context without a valid pen has nothing to compare, so the new pen is set at once.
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

wxSize ScreenPPI()
{
    static wxSize ppi;
    if (ppi == wxSize())
    {
        // Before there is an application or a top window, the screen's own context answers; the
        // first answer that is not 0 by 0 is kept.
        wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        ppi = top ? wxClientDC(top).GetPPI() : wxScreenDC().GetPPI();
    }
    return ppi;
}

wxSize DevicePPI(const wxDC& dc)
{
    return dc.GetWindow() ? ScreenPPI() : dc.GetPPI();
}

ScaledContext::ScaledContext(wxDC& dc, double factor) : m_dc(dc), m_factor(factor)
{
    if (m_factor == 1.0)
        return;
    m_dc.GetUserScale(&m_scaleX, &m_scaleY);
    m_dc.SetUserScale(m_scaleX * m_factor, m_scaleY * m_factor);
}

ScaledContext::~ScaledContext()
{
    // Puts back the saved scale instead of dividing, so 1.5 scaled by 2 returns to exactly 1.5.
    // Nested scalings must end in reverse order.
    if (m_factor != 1.0)
        m_dc.SetUserScale(m_scaleX, m_scaleY);
}

cairo_t* CairoBehind(wxDC& dc)
{
    wxGraphicsContext* context = dc.GetGraphicsContext();
    // The native context is an untyped pointer, so the renderer is checked before the cast.
    return context && context->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()
               ? static_cast<cairo_t*>(context->GetNativeContext())
               : nullptr;
}

} // namespace vellomy
