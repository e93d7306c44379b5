/*
 * Defines two program-wide variables: a flag, initially off, and an integer array, initially
 * empty.
 */
#include "richtext/RichTextGlobals.h"

namespace vellomy
{

bool g_UseGlobalPartialTextExtents = false;
wxArrayInt g_GlobalPartialTextExtents;

} // namespace vellomy
