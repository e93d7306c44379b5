#pragma once

#include "richtext/wxRichTextImageBlock.h"
#include "richtext/wxRichTextObject.h"

#include <wx/bitmap.h>
#include <wx/image.h>

namespace vellomy
{

/// A picture in a paragraph, taking one position. It keeps the decoded picture for measuring
/// and drawing and the encoded block for storing; either is made from the other when needed.
/// It is laid out at its own size and drawn scaled by the drawing context's zoom, never turned.
class wxRichTextImage : public wxRichTextObject
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextImage);

public:
    /// An empty picture object (no picture, empty block), as the XML reader makes it.
    explicit wxRichTextImage(wxRichTextObject* parent = nullptr);
    /// Holds the picture (shared); the block is made when the text is stored.
    wxRichTextImage(const wxImage& image, wxRichTextObject* parent = nullptr,
                    wxTextAttrEx* charStyle = nullptr);
    /// Holds a copy of the block and decodes the picture from it at once.
    wxRichTextImage(const wxRichTextImageBlock& imageBlock, wxRichTextObject* parent = nullptr,
                    wxTextAttrEx* charStyle = nullptr);

    bool Draw(wxDC& dc, const RichTextDrawingContext& context, const wxRichTextRange& range,
              const wxRichTextRange& selectionRange, const wxRect& rect, int descent,
              int style) override;
    /// Size = the picture's own size, position = the rectangle's top-left corner.
    bool Layout(wxDC& dc, const RichTextDrawingContext& context, const wxRect& rect,
                int style) override;
    bool GetRangeSize(const wxRichTextRange& range, wxSize& size, int& descent, wxDC& dc, int flags,
                      wxPoint position = wxPoint(0, 0), wxArrayInt* partialExtents = nullptr,
                      const RichTextDrawingContext& context = {}) const override;
    /// True while there is no decoded picture (also before the block is first decoded).
    bool IsEmpty() const override { return !m_image.IsOk(); }
    wxRichTextObject* Clone() const override;

    /// Decodes the block into the picture; true when the block holds bytes, whatever the
    /// decoding gave. A block that does not decode is not tried again by layout or drawing.
    virtual bool LoadFromBlock();
    /// Encodes the picture into the block (PNG unless the block names JPEG); true when the
    /// block then holds bytes.
    virtual bool MakeBlock();
    /// The block MakeBlock would make, leaving the picture as it is.
    wxRichTextImageBlock StoredForm() const;

    const wxImage& GetImage() const { return m_image; }
    void SetImage(const wxImage& image);
    wxRichTextImageBlock& GetImageBlock() { return m_imageBlock; }
    const wxRichTextImageBlock& GetImageBlock() const { return m_imageBlock; }
    /// The picture as drawn last, at the size it took on the device in that drawing.
    const wxBitmap& GetBitmap() const { return m_bitmap; }

    /// Takes the base object's state, the picture (shared) and a copy of the block.
    void Copy(const wxRichTextImage& other);

    /// Where and how large a picture of imageSize is drawn for its layout rectangle at a zoom:
    /// scaled sides and top-left corner each rounded half up, the picture standing on the
    /// rectangle's bottom edge. Empty when a side rounds to 0.
    static wxRect GetDrawnRect(const wxRect& rect, const wxSize& imageSize, double zoom);

private:
    // Draws the picture into its drawn rectangle at the size it takes on the device.
    void DrawScaled(wxDC& dc, const wxRect& drawn);
    // Decodes the block when there is no picture yet and decoding has not failed before.
    void DecodeIfNeeded() const;

    // Decoded on demand, also by the const measuring.
    mutable wxImage m_image;
    wxBitmap m_bitmap;
    wxRichTextImageBlock m_imageBlock;
    mutable bool m_decodeFailed = false;
};

} // namespace vellomy
