/*
 * Declares a composite that answers drawing, layout and measuring through its children and holds
 * no data beyond what its base keeps.
 */
#pragma once

#include "richtext/wxRichTextCompositeObject.h"

namespace vellomy
{

/// A composite that lays out and draws its children.
class wxRichTextBox : public wxRichTextCompositeObject
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextBox);

public:
    // The null default lets this serve as the default constructor, which wxWidgets' dynamic class
    // creation and Clone both need.
    explicit wxRichTextBox(wxRichTextObject* parent = nullptr);

    bool Draw(wxDC& dc, const RichTextDrawingContext& context, const wxRichTextRange& range,
              const wxRichTextRange& selectionRange, const wxRect& rect, int descent,
              int style) override;
    bool Layout(wxDC& dc, const RichTextDrawingContext& context, const wxRect& rect,
                int style) override;
    bool GetRangeSize(const wxRichTextRange& range, wxSize& size, int& descent, wxDC& dc, int flags,
                      wxPoint position = wxPoint(0, 0), wxArrayInt* partialExtents = nullptr,
                      const RichTextDrawingContext& context = {}) const override;
    wxRichTextObject* Clone() const override;

    // A field added to the box has to be copied here as well, since Clone relies on this.
    void Copy(const wxRichTextBox& other) { wxRichTextCompositeObject::Copy(other); }
};

} // namespace vellomy
