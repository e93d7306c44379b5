#pragma once
// Drawing a puzzle at its zoom and stretch on a device context that may already be scaled.
#include <wx/dc.h>

namespace vellomy
{

/// Multiplies a device context's user scale by the given factors while it lives and puts the
/// scale it found back when it goes.
class ScopedUserScale
{
public:
    ScopedUserScale(wxDC& dc, double xFactor, double yFactor);
    ~ScopedUserScale();
    ScopedUserScale(const ScopedUserScale&) = delete;
    ScopedUserScale& operator=(const ScopedUserScale&) = delete;

    /// Whether anything can be drawn at these factors: both above zero and finite. Positions are
    /// divided by them, and a puzzle squeezed to a stored size of 0 has nothing to show.
    static bool CanDraw(double xFactor, double yFactor);

private:
    wxDC& m_dc;
    double m_xScale = 1.0;
    double m_yScale = 1.0;
};

} // namespace vellomy
