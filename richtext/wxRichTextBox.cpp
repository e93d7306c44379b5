/*
 * Hands each request to the box's children: drawing and layout go to every child in list order,
 * while measuring asks the first child alone. The box draws nothing of its own.
 */
#include "richtext/wxRichTextBox.h"

namespace vellomy
{

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextBox, wxRichTextCompositeObject);

wxRichTextBox::wxRichTextBox(wxRichTextObject* parent) : wxRichTextCompositeObject(parent) {}

bool wxRichTextBox::Draw(wxDC& dc, const RichTextDrawingContext& context,
                         const wxRichTextRange& range, const wxRichTextRange& selectionRange,
                         const wxRect&, int descent, int style)
{
    // Each child is drawn in the rectangle it already holds, so the one passed to the box goes
    // unused.
    for (wxRichTextObject* child : m_children)
        child->Draw(dc, context, range, selectionRange, child->GetRect(), descent, style);
    return true;
}

bool wxRichTextBox::Layout(wxDC& dc, const RichTextDrawingContext& context, const wxRect& rect,
                           int style)
{
    // All children are laid out in the same rectangle, and the dirty mark is cleared only after
    // the last one.
    for (wxRichTextObject* child : m_children)
        child->Layout(dc, context, rect, style);
    m_dirty = false;
    return true;
}

bool wxRichTextBox::GetRangeSize(const wxRichTextRange& range, wxSize& size, int& descent, wxDC& dc,
                                 int flags, wxPoint position, wxArrayInt* partialExtents,
                                 const RichTextDrawingContext& context) const
{
    // An empty box returns false and leaves size and descent unwritten.
    if (m_children.empty())
        return false;
    return m_children.front()->GetRangeSize(range, size, descent, dc, flags, position,
                                            partialExtents, context);
}

wxRichTextObject* wxRichTextBox::Clone() const
{
    auto* box = new wxRichTextBox;
    box->Copy(*this);
    return box;
}

} // namespace vellomy
