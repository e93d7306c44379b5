#pragma once

#include "richtext/RichTextAttrBase.h"
#include "richtext/RichTextFont.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>
#include <wx/textctrl.h>

namespace vellomy
{

class wxTextAttrEx;

/// The flat attribute set: the same attributes and flags as wxTextAttrEx with the font held as
/// size, style, weight, underline and face. Styles are set and queried in this form.
class wxRichTextAttr : public RichTextAttrBase
{
public:
    wxRichTextAttr() = default;
    wxRichTextAttr(const wxColour& textColour, const wxColour& backgroundColour = wxNullColour,
                   wxTextAttrAlignment alignment = wxTEXT_ALIGNMENT_DEFAULT);
    wxRichTextAttr(const wxTextAttrEx& attr);

    /// Resets flags, alignment, indents, spacings, bullets and effects, and the font fields to
    /// 12 points, normal style and weight, not underlined; strings, colours and tabs stay.
    void Init();
    void Copy(const wxRichTextAttr& other) { *this = other; }
    wxRichTextAttr& operator=(const wxTextAttrEx& attr);
    operator wxTextAttrEx() const;

    /// The font of the five font fields (family default).
    ::wxFont CreateFont() const;
    RichTextFont CreateRichTextFont() const;
    /// Reads the five font fields from a font; false for an invalid font.
    bool GetFontAttributes(const ::wxFont& font);
    bool GetFontAttributes(const RichTextFont& font);

    /// False when the flag words differ; else every field equal, set or not.
    bool operator==(const wxRichTextAttr& other) const;
    bool operator!=(const wxRichTextAttr& other) const { return !(*this == other); }

    /// Lays the style over this set (only what the comparison set lacks or holds differently).
    bool Apply(const wxRichTextAttr& style, const wxRichTextAttr* compareWith = nullptr);
    wxRichTextAttr Combine(const wxRichTextAttr& style,
                           const wxRichTextAttr* compareWith = nullptr) const;

    /// Set only when specified and not the default.
    bool HasAlignment() const
    {
        return HasFlag(RT_ATTR_ALIGNMENT) && m_alignment != wxTEXT_ALIGNMENT_DEFAULT;
    }

    // The font fields; setters add the part's flag.
    int GetFontSize() const { return m_fontSize; }
    int GetFontStyle() const { return m_fontStyle; }
    int GetFontWeight() const { return m_fontWeight; }
    bool GetFontUnderlined() const { return m_fontUnderlined; }
    const wxString& GetFontFaceName() const { return m_fontFaceName; }
    void SetFontSize(int pointSize) { SetFlagged(m_fontSize, pointSize, RT_ATTR_FONT_SIZE); }
    void SetFontStyle(int style) { SetFlagged(m_fontStyle, style, RT_ATTR_FONT_ITALIC); }
    void SetFontWeight(int weight) { SetFlagged(m_fontWeight, weight, RT_ATTR_FONT_WEIGHT); }
    void SetFontUnderlined(bool underlined)
    {
        SetFlagged(m_fontUnderlined, underlined, RT_ATTR_FONT_UNDERLINE);
    }
    void SetFontFaceName(const wxString& faceName)
    {
        SetFlagged(m_fontFaceName, faceName, RT_ATTR_FONT_FACE);
    }

private:
    int m_fontSize = 12;
    int m_fontStyle = RichTextFont::NormalCode;
    int m_fontWeight = RichTextFont::NormalCode;
    bool m_fontUnderlined = false;
    wxString m_fontFaceName;
};

} // namespace vellomy
