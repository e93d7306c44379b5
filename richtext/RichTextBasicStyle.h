// The basic style of the buffer of every new editing control.
#pragma once

#include "richtext/wxTextAttrEx.h"

#include <wx/font.h>

namespace vellomy
{

/// Black 12-point "Times New Roman" of normal weight and style, not underlined, left-aligned,
/// single line spacing and no paragraph spacing. It is stored as the `paragraphlayout`
/// attributes of every text box and, unlike the window's font, is the same on every system,
/// so a stored box reads back into a new control unchanged.
wxTextAttrEx RichTextControlBasicStyle();

/// The face of text in boxes unless chosen otherwise ("Times New Roman", the face the stored
/// documents name; a metric twin stands in for it where it is not installed).
extern const wxChar* const RichTextDefaultFaceName;

/// The font of new text in boxes at a point size: the serif family in RichTextDefaultFaceName.
/// A family alone would give the system's generic serif, another face than typed text has.
::wxFont RichTextDefaultFont(int pointSize = 12);

} // namespace vellomy
