// Layout, measuring and drawing of the rich text tree: placeholders until text is measured and
// drawn under the shared zoom and text angle. Everything else in the buffer works without them:
// with these, nothing is measured (sizes stay 0) and nothing is drawn.
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextParagraphLayoutBox.h"
#include "richtext/wxRichTextPlainText.h"

namespace vellomy
{

bool wxRichTextParagraphLayoutBox::Layout(wxDC&, const wxRect&, int)
{
    SetDirty(false);
    m_invalidRange = RT_RANGE_NONE;
    return true;
}

bool wxRichTextParagraph::Layout(wxDC&, const wxRect&, int)
{
    return true;
}

bool wxRichTextParagraph::Draw(wxDC&, const wxRichTextRange&, const wxRichTextRange&, const wxRect&,
                               int, int)
{
    return true;
}

void wxRichTextParagraph::ApplyParagraphStyle(const wxTextAttrEx&, const wxRect&) {}

bool wxRichTextPlainText::Draw(wxDC&, const wxRichTextRange&, const wxRichTextRange&, const wxRect&,
                               int, int)
{
    return true;
}

bool wxRichTextPlainText::GetRangeSize(const wxRichTextRange&, wxSize&, int&, wxDC&, int,
                                       wxPoint) const
{
    return false;
}

} // namespace vellomy
