#pragma once
// What a drawing can change of a device context: a paint draws only there.
#include <wx/dc.h>
#include <wx/gdicmn.h>

namespace vellomy
{

/// The part of a device context that can show anything; a class without instances.
class VisibleArea
{
public:
    VisibleArea() = delete;

    /// In the context's logical units, at its present scale and origin: what a paint asks for
    /// (its clipping box), or the whole device when nothing clips it.
    static wxRect Of(const wxDC& dc);
};

} // namespace vellomy
