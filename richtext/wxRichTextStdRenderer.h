#pragma once

#include "richtext/wxRichTextRenderer.h"

namespace vellomy
{

/// The bullet renderer the buffer installs: four standard shapes, text bullets, and no
/// picture bullets.
class wxRichTextStdRenderer : public wxRichTextRenderer
{
public:
    bool DrawStandardBullet(wxRichTextParagraph* paragraph, wxDC& dc,
                            const wxTextAttrEx& bulletAttr, const wxRect& rect) override;
    bool DrawTextBullet(wxRichTextParagraph* paragraph, wxDC& dc, const wxTextAttrEx& attr,
                        const wxRect& rect, const wxString& text) override;
    bool DrawBitmapBullet(wxRichTextParagraph* paragraph, wxDC& dc, const wxTextAttrEx& attr,
                          const wxRect& rect) override;
    bool EnumerateStandardBulletNames(wxArrayString& bulletNames) override;

    /// Where a standard bullet of a character height goes in the bullet rectangle (its square).
    static wxRect StandardBulletRect(const wxRect& rect, int charHeight, float proportion,
                                     int margin, int bulletStyle);
    /// Where a text bullet of a width and character height goes in the bullet rectangle.
    static wxPoint TextBulletOrigin(const wxRect& rect, int charHeight, int textWidth, int margin,
                                    int bulletStyle);
};

} // namespace vellomy
