#include "richtext/wxRichTextImage.h"

#include "picturebytes/PictureDecode.h"
#include "picturebytes/PictureDecoding.h"
#include "richtext/RichTextGeometry.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextCtrl.h"

#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/gdicmn.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

namespace vellomy
{

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextImage, wxRichTextObject);

wxRichTextImage::wxRichTextImage(wxRichTextObject* parent) : wxRichTextObject(parent) {}

wxRichTextImage::wxRichTextImage(const wxImage& image, wxRichTextObject* parent,
                                 wxTextAttrEx* charStyle)
    : wxRichTextObject(parent), m_image(image)
{
    if (m_image.IsOk())
        m_showing = Showing::Picture;
    if (charStyle)
        SetAttributes(*charStyle);
}

wxRichTextImage::wxRichTextImage(const wxRichTextImageBlock& imageBlock, wxRichTextObject* parent,
                                 wxTextAttrEx* charStyle)
    : wxRichTextObject(parent), m_imageBlock(imageBlock)
{
    if (charStyle)
        SetAttributes(*charStyle);
}

void wxRichTextImage::SetImage(const wxImage& image)
{
    m_image = image;
    m_bitmap = wxNullBitmap;
    m_decode.reset();
    m_showing = m_image.IsOk() ? Showing::Picture : Showing::Unknown;
}

bool wxRichTextImage::LoadFromBlock()
{
    m_image = wxImage();
    m_bitmap = wxNullBitmap;
    m_decode.reset();
    m_showing = Showing::Unknown;
    UpdatePicture();
    return m_imageBlock.Ok();
}

bool wxRichTextImage::IsEmpty() const
{
    return !m_image.IsOk() && !m_imageBlock.ShownSize();
}

bool wxRichTextImage::HasSize() const
{
    UpdatePicture();
    return m_showing != Showing::Nothing && m_showing != Showing::Unknown;
}

void wxRichTextImage::UpdatePicture() const
{
    if (m_showing == Showing::Unknown)
    {
        if (m_image.IsOk())
        {
            m_showing = Showing::Picture;
            return;
        }
        const std::optional<wxSize> announced = m_imageBlock.ShownSize();
        if (!announced)
        {
            // Bytes may come later, as the reader gives them: only no bytes at all is final.
            if (m_imageBlock.Ok())
                m_showing = Showing::Nothing;
            return;
        }
        m_announced = *announced;
        m_showing = Showing::Coming;
        // The window that shows the text draws the picture once it is here; its layout does
        // not change, as the picture takes the size its header announces.
        const wxRichTextBuffer* buffer = GetBuffer();
        std::weak_ptr<wxRichTextCtrl* const> shown;
        if (buffer && buffer->GetRichTextCtrl())
            shown = buffer->GetRichTextCtrl()->PictureArrivals();
        m_decode = m_imageBlock.StartDecode(
            [shown](const PictureDecode&)
            {
                if (const std::shared_ptr<wxRichTextCtrl* const> control = shown.lock())
                    (*control)->ShowArrivedPictures();
            });
    }
    if (m_showing != Showing::Coming || !m_decode ||
        m_decode->GetState() == PictureDecode::State::Decoding)
        return;
    if (m_decode->GetState() == PictureDecode::State::Decoded)
    {
        m_image = m_decode->GetPicture();
        m_showing = Showing::Picture;
    }
    else
        m_showing = Showing::Unreadable;
    m_decode.reset();
}

bool wxRichTextImage::WaitForPicture() const
{
    UpdatePicture();
    // Its thread may share the processors with other work.
    constexpr int Slack = 4;
    if (m_showing == Showing::Coming && m_decode)
        m_decode->Wait(std::chrono::duration_cast<std::chrono::milliseconds>(
            Slack * PictureDecoding::MostProcessorTime(m_announced)));
    UpdatePicture();
    return m_showing != Showing::Coming;
}

bool wxRichTextImage::MakeBlock()
{
    m_imageBlock = StoredForm();
    return m_imageBlock.Ok();
}

wxRichTextImageBlock wxRichTextImage::StoredForm() const
{
    wxRichTextImageBlock block;
    const int type = m_imageBlock.GetImageType();
    const bool named =
        type != wxRichTextImageBlock::TypeNone && type != wxRichTextImageBlock::TypeAny;
    wxImage picture = m_image;
    block.MakeImageBlock(picture, named ? type : wxRichTextImageBlock::TypePng, 80);
    return block;
}

wxRect wxRichTextImage::GetDrawnRect(const wxRect& rect, const wxSize& imageSize, double zoom)
{
    const int width = RoundHalfUp(imageSize.x * zoom);
    const int height = RoundHalfUp(imageSize.y * zoom);
    if (width <= 0 || height <= 0)
        return wxRect();
    const int top = rect.y + rect.height - imageSize.y;
    return wxRect(RoundHalfUp(rect.x * zoom), RoundHalfUp(top * zoom), width, height);
}

bool wxRichTextImage::Draw(wxDC& dc, const RichTextDrawingContext& context,
                           const wxRichTextRange& range, const wxRichTextRange& selectionRange,
                           const wxRect& rect, int, int)
{
    if (!HasSize())
        return false;

    const bool shown = m_showing == Showing::Picture;
    const wxRect drawn = GetDrawnRect(rect, shown ? m_image.GetSize() : m_announced, context.zoom);
    if (drawn.IsEmpty())
        m_bitmap = wxNullBitmap;
    else if (shown)
        DrawScaled(dc, drawn);
    else
        DrawStandIn(dc, drawn);

    if (selectionRange.Contains(range.GetStart()))
    {
        // Inverting draws nothing on this platform's device contexts: a translucent wash and a
        // frame in the selection colour mark the picture instead.
        const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        const wxPen oldPen = dc.GetPen();
        const wxBrush oldBrush = dc.GetBrush();
        dc.SetPen(wxPen(highlight, 2));
        dc.SetBrush(wxBrush(wxColour(highlight.Red(), highlight.Green(), highlight.Blue(), 110)));
        dc.DrawRectangle(rect);
        dc.SetPen(oldPen);
        dc.SetBrush(oldBrush);
    }
    return true;
}

void wxRichTextImage::DrawScaled(wxDC& dc, const wxRect& drawn)
{
    // A context with a scale of its own (a print preview's page) shrinks the picture once more;
    // a printer keeps its own resolution.
    double userX = 1.0;
    double userY = 1.0;
    double logicalX = 1.0;
    double logicalY = 1.0;
    if (!dc.IsKindOf(wxCLASSINFO(wxPrinterDC)))
    {
        dc.GetUserScale(&userX, &userY);
        dc.GetLogicalScale(&logicalX, &logicalY);
    }
    const wxSize pixels(std::max(1, RoundHalfUp(drawn.width * userX * logicalX)),
                        std::max(1, RoundHalfUp(drawn.height * userY * logicalY)));
    const bool contextShrinks = pixels.x < drawn.width || pixels.y < drawn.height;
    const wxSize size = contextShrinks ? pixels : drawn.GetSize();
    // Scaled anew only when the size changed since the last drawing. Sampling would drop lines
    // one pixel wide (the boxes of a quotation clue) where the picture shrinks: averaging keeps
    // every line, a little lighter.
    if (!m_bitmap.IsOk() || m_bitmap.GetSize() != size)
    {
        const bool shrinks = size.x < m_image.GetWidth() || size.y < m_image.GetHeight();
        m_bitmap = wxBitmap(m_image.Scale(
            size.x, size.y, shrinks ? wxIMAGE_QUALITY_BOX_AVERAGE : wxIMAGE_QUALITY_NORMAL));
    }
    if (!m_bitmap.IsOk())
        return;
    if (!contextShrinks)
    {
        dc.DrawBitmap(m_bitmap, drawn.x, drawn.y, true);
        return;
    }
    // Pixel for pixel: one logical unit is one device pixel while the picture is drawn.
    const wxPoint device(dc.LogicalToDeviceX(drawn.x), dc.LogicalToDeviceY(drawn.y));
    dc.SetUserScale(1.0 / logicalX, 1.0 / logicalY);
    dc.DrawBitmap(m_bitmap, dc.DeviceToLogicalX(device.x), dc.DeviceToLogicalY(device.y), true);
    dc.SetUserScale(userX, userY);
}

void wxRichTextImage::DrawStandIn(wxDC& dc, const wxRect& drawn) const
{
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    const bool unreadable = m_showing == Showing::Unreadable;
    // The toolkit's lists keep one pen and one brush for the many pictures of a text.
    dc.SetPen(*wxThePenList->FindOrCreatePen(wxColour(160, 160, 160)));
    dc.SetBrush(
        *wxTheBrushList->FindOrCreateBrush(unreadable ? *wxWHITE : wxColour(225, 230, 240)));
    dc.DrawRectangle(drawn);
    // A cross where it shows: a picture is there, and it cannot be read.
    if (unreadable && drawn.width > 4 && drawn.height > 4)
    {
        dc.DrawLine(drawn.GetTopLeft(), drawn.GetBottomRight());
        dc.DrawLine(drawn.GetBottomLeft(), drawn.GetTopRight());
    }
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}

bool wxRichTextImage::Layout(wxDC&, const RichTextDrawingContext&, const wxRect& rect, int)
{
    if (HasSize())
    {
        SetCachedSize(m_showing == Showing::Picture ? m_image.GetSize() : m_announced);
        SetPosition(rect.GetPosition());
    }
    return true;
}

bool wxRichTextImage::GetRangeSize(const wxRichTextRange& range, wxSize& size, int&, wxDC&, int,
                                   wxPoint, wxArrayInt* partialExtents,
                                   const RichTextDrawingContext&) const
{
    if (range.GetStart() < GetRange().GetStart() || range.GetEnd() > GetRange().GetEnd())
        return false;
    const bool sized = HasSize();
    const wxSize taken = m_showing == Showing::Picture ? m_image.GetSize() : m_announced;
    if (partialExtents)
    {
        const int last = partialExtents->IsEmpty() ? 0 : partialExtents->Last();
        partialExtents->Add(last + (sized ? taken.x : 0));
    }
    if (!sized)
        return false;
    size = taken;
    return true;
}

wxRichTextObject* wxRichTextImage::Clone() const
{
    auto* image = new wxRichTextImage;
    image->Copy(*this);
    return image;
}

void wxRichTextImage::Copy(const wxRichTextImage& other)
{
    wxRichTextObject::Copy(other);
    m_image = other.m_image;
    m_imageBlock = other.m_imageBlock;
    m_showing = other.m_showing;
    m_announced = other.m_announced;
    m_decode = other.m_decode;
}

} // namespace vellomy
