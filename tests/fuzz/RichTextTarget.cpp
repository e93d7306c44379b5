// A text box's rich-text XML, as a document, an undo snapshot or the clipboard hands it over;
// what reads is laid out, written and read back.
#include "FuzzTargets.h"

#include "richtext/RichTextBasicStyle.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <wx/dcmemory.h>

namespace vellomy::fuzz
{

void ReadRichText(const std::string& bytes)
{
    wxRichTextXMLHandler handler;
    wxRichTextBuffer buffer;
    buffer.SetBasicStyle(RichTextControlBasicStyle());
    if (!handler.LoadFromBytes(buffer, bytes))
        return;

    wxBitmap bitmap(200, 100);
    wxMemoryDC dc(bitmap);
    buffer.Layout(dc, RichTextDrawingContext(), wxRect(0, 0, 200, 100), RT_LAYOUT_FIXED_WIDTH);
    buffer.Draw(dc, RichTextDrawingContext(), buffer.GetRange(), wxRichTextRange(-1, -1),
                wxRect(0, 0, 200, 100), 0, 0);

    wxRichTextBuffer copy;
    copy.SetBasicStyle(RichTextControlBasicStyle());
    Require(handler.LoadFromBytes(copy, handler.SaveToBytes(buffer)),
            "written rich text reads back");
}

} // namespace vellomy::fuzz
