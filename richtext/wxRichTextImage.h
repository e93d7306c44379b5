#pragma once

#include "richtext/wxRichTextImageBlock.h"
#include "richtext/wxRichTextObject.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <memory>

namespace vellomy
{

class PictureDecode;

/// A picture in a paragraph, taking one position. It keeps the decoded picture for measuring
/// and drawing and the encoded block for storing; either is made from the other when needed.
/// It is laid out at its own size and drawn scaled by the drawing context's zoom, never turned.
/// A block is decoded off the window's thread once the picture is first laid out or drawn: it
/// takes the size its header announces at once, shows a placeholder there until its picture is
/// ready, and a picture that cannot be read when none comes; its bytes stay as they are. Bytes
/// without a size within the bounds take no room and show nothing.
class wxRichTextImage : public wxRichTextObject
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextImage);

public:
    /// An empty picture object (no picture, empty block), as the XML reader makes it.
    explicit wxRichTextImage(wxRichTextObject* parent = nullptr);
    /// Holds the picture (shared); the block is made when the text is stored.
    wxRichTextImage(const wxImage& image, wxRichTextObject* parent = nullptr,
                    wxTextAttrEx* charStyle = nullptr);
    /// Holds a copy of the block, whose picture comes when it is first laid out or drawn.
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
    /// True when it shows nothing: no picture, and no bytes of a size within the bounds.
    bool IsEmpty() const override;
    wxRichTextObject* Clone() const override;

    /// Starts decoding the block afresh into the picture; true when the block holds bytes. A
    /// block whose decode ended without a picture is not decoded again by layout or drawing.
    virtual bool LoadFromBlock();
    /// Waits for the block's picture, starting its decode where it has not begun (as printing
    /// does), a few times as long as its decode may take; true when the picture, or the word
    /// that it cannot be read, came.
    bool WaitForPicture() const;
    /// Whether the picture is still on its way from the block.
    bool IsComing() const { return m_showing == Showing::Coming; }
    /// Whether the block's decode ended without a picture: it shows as one that cannot be read.
    bool IsUnreadable() const { return m_showing == Showing::Unreadable; }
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
    enum class Showing
    {
        /// Not told from the block yet.
        Unknown,
        /// No picture and no size: takes no room.
        Nothing,
        Coming,
        Picture,
        Unreadable
    };

    // Draws the picture into its drawn rectangle at the size it takes on the device.
    void DrawScaled(wxDC& dc, const wxRect& drawn);
    // Draws the placeholder of a picture on its way, or the frame of one that cannot be read.
    void DrawStandIn(wxDC& dc, const wxRect& drawn) const;
    // Tells what to show from the block the first time, starting its decode, and takes the
    // picture once its decode has ended.
    void UpdatePicture() const;
    // Whether it takes room: the size of its picture, or the size its block announces.
    bool HasSize() const;

    // Decoded on demand, also by the const measuring.
    mutable wxImage m_image;
    wxBitmap m_bitmap;
    wxRichTextImageBlock m_imageBlock;
    mutable Showing m_showing = Showing::Unknown;
    // The size taken while the picture comes or cannot be read.
    mutable wxSize m_announced;
    // While the block's picture comes; copies share it.
    mutable std::shared_ptr<PictureDecode> m_decode;
};

} // namespace vellomy
