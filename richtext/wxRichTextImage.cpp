#include "richtext/wxRichTextImage.h"

#include "richtext/RichTextGeometry.h"

#include <wx/dc.h>
#include <wx/dcprint.h>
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
    if (charStyle)
        SetAttributes(*charStyle);
}

wxRichTextImage::wxRichTextImage(const wxRichTextImageBlock& imageBlock, wxRichTextObject* parent,
                                 wxTextAttrEx* charStyle)
    : wxRichTextObject(parent), m_imageBlock(imageBlock)
{
    LoadFromBlock();
    if (charStyle)
        SetAttributes(*charStyle);
}

void wxRichTextImage::SetImage(const wxImage& image)
{
    m_image = image;
    m_bitmap = wxNullBitmap;
    m_decodeFailed = false;
}

bool wxRichTextImage::LoadFromBlock()
{
    wxImage decoded;
    m_decodeFailed = !m_imageBlock.Load(decoded);
    if (!m_decodeFailed)
        m_image = decoded;
    m_bitmap = wxNullBitmap;
    return m_imageBlock.Ok();
}

void wxRichTextImage::DecodeIfNeeded() const
{
    if (m_image.IsOk() || m_decodeFailed || !m_imageBlock.Ok())
        return;
    wxImage decoded;
    m_decodeFailed = !m_imageBlock.Load(decoded);
    if (!m_decodeFailed)
        m_image = decoded;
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
    DecodeIfNeeded();
    if (!m_image.IsOk())
        return false;

    const wxRect drawn = GetDrawnRect(rect, m_image.GetSize(), context.zoom);
    if (drawn.IsEmpty())
        m_bitmap = wxNullBitmap;
    else
        DrawScaled(dc, drawn);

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

bool wxRichTextImage::Layout(wxDC&, const RichTextDrawingContext&, const wxRect& rect, int)
{
    DecodeIfNeeded();
    if (m_image.IsOk())
    {
        SetCachedSize(m_image.GetSize());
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
    DecodeIfNeeded();
    if (partialExtents)
    {
        const int last = partialExtents->IsEmpty() ? 0 : partialExtents->Last();
        partialExtents->Add(last + (m_image.IsOk() ? m_image.GetWidth() : 0));
    }
    if (!m_image.IsOk())
        return false;
    size = m_image.GetSize();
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
    m_decodeFailed = other.m_decodeFailed;
}

} // namespace vellomy
