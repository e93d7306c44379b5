#include "document/VisibleArea.h"

#include <algorithm>
#include <cstdlib>

namespace vellomy
{

wxRect VisibleArea::Of(const wxDC& dc)
{
    wxRect area;
    dc.GetClippingBox(area); // without clipping, the whole device in logical units
    if (area.IsEmpty())
    {
        const wxSize device = dc.GetSize();
        return wxRect(dc.DeviceToLogical(0, 0), dc.DeviceToLogical(device.x, device.y));
    }
    // Grown by two device pixels each way: whole logical units may have rounded a part of a
    // pixel away, at a small scale more than a unit.
    return area.Inflate(std::max(1, std::abs(dc.DeviceToLogicalXRel(2))),
                        std::max(1, std::abs(dc.DeviceToLogicalYRel(2))));
}

} // namespace vellomy
