/*
 * Draws paragraph bullets as filled shapes or as text on a device context. Both drawing paths
 * select a font first, because the character height that sizes or places the bullet is measured
 * from the DC's current font. Static helpers then turn that height, the reserved rectangle and the
 * alignment bits into a position, without needing a DC. Pens, brushes, fonts and text settings
 * chosen here stay selected in the DC afterwards.
 */
#include "richtext/wxRichTextStdRenderer.h"

#include "richtext/RichTextDcTools.h"
#include "richtext/RichTextFontCache.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextParagraph.h"

#include <wx/dc.h>

namespace vellomy
{

namespace
{

// Falls back to the normal font when the attributes carry no valid one, so later measurements
// don't depend on whatever font the DC held before.
void SetFontOrNormal(wxDC& dc, const RichTextFont& font)
{
    if (font.IsOk())
        RichTextFontCache::Select(dc, font);
    else if (!dc.GetFont().IsSameAs(*wxNORMAL_FONT))
        dc.SetFont(*wxNORMAL_FONT);
}

// Converts the right margin from tenths of a millimetre to pixels. The paragraph may be null; the
// DC's horizontal resolution then serves for the conversion.
int BulletMargin(wxRichTextParagraph* paragraph, wxDC& dc)
{
    const int margin = wxRichTextBuffer::BulletRightMargin;
    return paragraph ? paragraph->ConvertTenthsMMToPixels(dc, margin)
                     : wxRichTextObject::ConvertTenthsMMToPixels(DevicePPI(dc).x, margin);
}

} // namespace

wxRect wxRichTextStdRenderer::StandardBulletRect(const wxRect& rect, int charHeight,
                                                 float proportion, int margin, int bulletStyle)
{
    // The cast truncates: a height of 15 with a proportion of 0.5 gives 7 pixels.
    const auto size = static_cast<int>(static_cast<float>(charHeight) * proportion);
    int x = rect.x;
    // Centres the shape on a line of charHeight resting on the rectangle's bottom, so in a taller
    // rectangle it stays with the lowest line. With y 0, height 30, charHeight 20 and size 10 this
    // is 30 - 20 + 10 - 5 = 15, leaving 5 pixels of the line above and below.
    const int y = rect.y + rect.height - charHeight + (charHeight + 1) / 2 - (size + 1) / 2;
    // Right alignment wins if both bits are set, and only it uses the margin: x 0, width 40, size
    // 10 and margin 4 give 26. Centring gives 15.
    if (bulletStyle & RT_BULLET_ALIGN_RIGHT)
        x = rect.x + rect.width - size - margin;
    else if (bulletStyle & RT_BULLET_ALIGN_CENTRE)
        x = x + rect.width / 2 - size / 2;
    return wxRect(x, y, size, size);
}

wxPoint wxRichTextStdRenderer::TextBulletOrigin(const wxRect& rect, int charHeight, int textWidth,
                                                int margin, int bulletStyle)
{
    int x = rect.x;
    // The text's top lies one character height above the rectangle's bottom.
    const int y = rect.y + rect.height - charHeight;
    // A text wider than the rectangle isn't clipped or shrunk: centring 50 pixels in a width of 40
    // starts 5 pixels left of it.
    if (bulletStyle & RT_BULLET_ALIGN_RIGHT)
        x = rect.x + rect.width - textWidth - margin;
    else if (bulletStyle & RT_BULLET_ALIGN_CENTRE)
        x = x + rect.width / 2 - textWidth / 2;
    return wxPoint(x, y);
}

bool wxRichTextStdRenderer::DrawStandardBullet(wxRichTextParagraph* paragraph, wxDC& dc,
                                               const wxTextAttrEx& bulletAttr, const wxRect& rect)
{
    if (bulletAttr.GetTextColour().IsOk())
    {
        // Outline and fill share one colour, so the shape looks solid.
        SetPenIfDifferent(dc, wxPen(bulletAttr.GetTextColour(), 1, wxPENSTYLE_SOLID));
        SetBrushIfDifferent(dc, wxBrush(bulletAttr.GetTextColour(), wxBRUSHSTYLE_SOLID));
    }
    else
    {
        SetPenIfDifferent(dc, *wxBLACK_PEN);
        SetBrushIfDifferent(dc, *wxBLACK_BRUSH);
    }
    SetFontOrNormal(dc, bulletAttr.GetFont());

    const wxRect bullet =
        StandardBulletRect(rect, dc.GetCharHeight(), wxRichTextBuffer::BulletProportion,
                           BulletMargin(paragraph, dc), bulletAttr.GetBulletStyle());
    const int x = bullet.x;
    const int y = bullet.y;
    const int w = bullet.width;
    const wxString& name = bulletAttr.GetBulletName();
    if (name == wxT("standard/square"))
    {
        dc.DrawRectangle(x, y, w, w);
    }
    else if (name == wxT("standard/diamond"))
    {
        // The corners are the midpoints of the square's sides, starting at the left.
        const wxPoint points[4] = {wxPoint(x, y + w / 2), wxPoint(x + w / 2, y),
                                   wxPoint(x + w, y + w / 2), wxPoint(x + w / 2, y + w)};
        dc.DrawPolygon(4, points, 0, 0, wxODDEVEN_RULE);
    }
    else if (name == wxT("standard/triangle"))
    {
        const wxPoint points[3] = {wxPoint(x, y), wxPoint(x + w, y + w / 2), wxPoint(x, y + w)};
        dc.DrawPolygon(3, points, 0, 0, wxODDEVEN_RULE);
    }
    else
    {
        // Any other name, an empty one included, draws a circle, so an unknown shape still gets a
        // bullet.
        dc.DrawEllipse(x, y, w, w);
    }
    return true;
}

bool wxRichTextStdRenderer::DrawTextBullet(wxRichTextParagraph* paragraph, wxDC& dc,
                                           const wxTextAttrEx& attr, const wxRect& rect,
                                           const wxString& text)
{
    if (text.empty())
        return false;

    const RichTextFont& font = attr.GetFont();
    if ((attr.GetBulletStyle() & RT_BULLET_SYMBOL) && !attr.GetBulletFont().empty() && font.IsOk())
    {
        // Only the face changes, on a copy; size and style still follow the attributes' font.
        RichTextFont symbolFont = font;
        symbolFont.SetFaceName(attr.GetBulletFont());
        RichTextFontCache::Select(dc, symbolFont);
    }
    else
    {
        SetFontOrNormal(dc, font);
    }
    // Without a valid colour the DC's current text foreground applies, unlike the black used for
    // shapes.
    if (attr.GetTextColour().IsOk())
        dc.SetTextForeground(attr.GetTextColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    wxCoord textWidth = 0;
    wxCoord textHeight = 0;
    // Must follow the font selection, since the width decides where right-aligned and centred text
    // starts.
    dc.GetTextExtent(text, &textWidth, &textHeight);
    const wxPoint origin = TextBulletOrigin(rect, dc.GetCharHeight(), textWidth,
                                            BulletMargin(paragraph, dc), attr.GetBulletStyle());
    dc.DrawText(text, origin.x, origin.y);
    return true;
}

bool wxRichTextStdRenderer::DrawBitmapBullet(wxRichTextParagraph*, wxDC&, const wxTextAttrEx&,
                                             const wxRect&)
{
    // Tells the caller that nothing was drawn.
    return false;
}

bool wxRichTextStdRenderer::EnumerateStandardBulletNames(wxArrayString& bulletNames)
{
    // Apart from the circle, which is the fallback, these names must match the strings compared in
    // DrawStandardBullet. Entries already in the array are kept.
    bulletNames.Add(wxT("standard/circle"));
    bulletNames.Add(wxT("standard/square"));
    bulletNames.Add(wxT("standard/diamond"));
    bulletNames.Add(wxT("standard/triangle"));
    return true;
}

} // namespace vellomy
