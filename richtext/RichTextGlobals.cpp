#include "richtext/RichTextGlobals.h"

namespace vellomy
{

double textrotation = 0.0;
bool g_ActionInDo = false;
bool g_UseGlobalPartialTextExtents = false;
wxArrayInt g_GlobalPartialTextExtents;

} // namespace vellomy
