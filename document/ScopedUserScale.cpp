/*
 * Scales a device context for the length of a block; the factors multiply the scale found, so
 * scopes can nest, and the context must outlive each one.
 */
#include "document/ScopedUserScale.h"

#include <cmath>

namespace vellomy
{

ScopedUserScale::ScopedUserScale(wxDC& dc, double xFactor, double yFactor) : m_dc(dc)
{
    m_dc.GetUserScale(&m_xScale, &m_yScale);
    m_dc.SetUserScale(xFactor * m_xScale, yFactor * m_yScale);
}

ScopedUserScale::~ScopedUserScale()
{
    m_dc.SetUserScale(m_xScale, m_yScale);
}

bool ScopedUserScale::CanDraw(double xFactor, double yFactor)
{
    return xFactor > 0 && yFactor > 0 && std::isfinite(xFactor) && std::isfinite(yFactor);
}

} // namespace vellomy
