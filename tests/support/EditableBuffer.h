#pragma once
// The buffer of a rich-text control, to change around the control. The program cannot: it reads
// a control's buffer, and changes it only through the control, where every edit can be undone
// and is held to what the buffer may hold. Tests build contents this way, lay them out anew and
// drive the buffer's own operations.
#include "richtext/wxRichTextCtrl.h"

namespace vellomy::test
{

inline wxRichTextBuffer& EditableBuffer(wxRichTextCtrl& control)
{
    return const_cast<wxRichTextBuffer&>(control.GetBuffer());
}

} // namespace vellomy::test
