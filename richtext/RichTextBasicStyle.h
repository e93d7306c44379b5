// The basic style of the buffer of every new editing control.
#pragma once

#include "richtext/wxTextAttrEx.h"

namespace vellomy
{

/// Black 12-point "Times New Roman" of normal weight and style, not underlined, left-aligned,
/// single line spacing and no paragraph spacing. It is stored as the `paragraphlayout`
/// attributes of every text box and, unlike the window's font, is the same on every system,
/// so a stored box reads back into a new control unchanged.
wxTextAttrEx RichTextControlBasicStyle();

} // namespace vellomy
