// Process-wide values of the rich text buffer, used on the GUI thread only.
#pragma once

#include <wx/dynarray.h>

namespace vellomy
{

/// While true, measured runs append one cumulative width per position to the array below.
extern bool g_UseGlobalPartialTextExtents;
extern wxArrayInt g_GlobalPartialTextExtents;

} // namespace vellomy
