#pragma once

#include "richtext/wxTextAttrEx.h"

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/object.h>

class wxDC;

namespace vellomy
{

class wxRichTextParagraph;

/// Draws the bullets of paragraphs in the rectangle the paragraph reserves for them, in the
/// coordinates it is given (neither zoomed nor turned).
class wxRichTextRenderer : public wxObject
{
public:
    /// The shape named by the bullet name.
    virtual bool DrawStandardBullet(wxRichTextParagraph* paragraph, wxDC& dc,
                                    const wxTextAttrEx& bulletAttr, const wxRect& rect) = 0;
    /// A number or symbol; false, drawing nothing, for an empty text.
    virtual bool DrawTextBullet(wxRichTextParagraph* paragraph, wxDC& dc, const wxTextAttrEx& attr,
                                const wxRect& rect, const wxString& text) = 0;
    /// A picture bullet.
    virtual bool DrawBitmapBullet(wxRichTextParagraph* paragraph, wxDC& dc,
                                  const wxTextAttrEx& attr, const wxRect& rect) = 0;
    /// Appends the names of the standard shapes.
    virtual bool EnumerateStandardBulletNames(wxArrayString& bulletNames) = 0;
};

} // namespace vellomy
