/*
 * Converts attribute sets between the form with five separate font fields and the form that
 * carries a font, and lays one style over another. Font data travels through a RichTextFont:
 * CreateRichTextFont builds it from the fields and GetFontAttributes reads it back. Neither
 * touches the flags, so their callers settle separately which font parts count.
 */
#include "richtext/wxRichTextAttr.h"

#include "richtext/RichTextApplyRules.h"
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxTextAttrEx.h"

namespace vellomy
{

wxRichTextAttr::wxRichTextAttr(const wxColour& textColour, const wxColour& backgroundColour,
                               wxTextAttrAlignment alignment)
{
    m_textColour = textColour;
    m_backgroundColour = backgroundColour;
    m_alignment = alignment;
    // All three values are stored either way, but a flag is added only for a valid colour or a
    // non-default alignment: a valid text colour alone adds just RT_ATTR_TEXT_COLOUR.
    if (textColour.IsOk())
        AddFlag(RT_ATTR_TEXT_COLOUR);
    if (backgroundColour.IsOk())
        AddFlag(RT_ATTR_BACKGROUND_COLOUR);
    if (alignment != wxTEXT_ALIGNMENT_DEFAULT)
        AddFlag(RT_ATTR_ALIGNMENT);
}

wxRichTextAttr::wxRichTextAttr(const wxTextAttrEx& attr)
{
    *this = attr;
}

void wxRichTextAttr::Init()
{
    m_flags = 0;
    m_alignment = wxTEXT_ALIGNMENT_DEFAULT;
    m_leftIndent = 0;
    m_leftSubIndent = 0;
    m_rightIndent = 0;
    ResetIntegerAttributes();
    m_fontSize = 12;
    m_fontStyle = RichTextFont::NormalCode;
    m_fontWeight = RichTextFont::NormalCode;
    m_fontUnderlined = false;
}

wxRichTextAttr& wxRichTextAttr::operator=(const wxTextAttrEx& attr)
{
    RichTextAttrBase::operator=(attr);
    // Without a valid font the font fields keep what they held, whatever the flags say.
    if (attr.GetFont().IsOk())
        GetFontAttributes(attr.GetFont());
    return *this;
}

wxRichTextAttr::operator wxTextAttrEx() const
{
    wxTextAttrEx attr;
    CopySharedPartTo(attr);
    // The flags, not the font, say which font parts count.
    attr.SetFont(CreateRichTextFont(), 0);
    return attr;
}

RichTextFont wxRichTextAttr::CreateRichTextFont() const
{
    // The family is not among the fields, so a font read in and built again comes back with the
    // default family.
    return RichTextFont(m_fontSize, RichTextFont::DefaultFamilyCode, m_fontStyle, m_fontWeight,
                        m_fontUnderlined, m_fontFaceName);
}

::wxFont wxRichTextAttr::CreateFont() const
{
    return CreateRichTextFont().ToWxFont();
}

bool wxRichTextAttr::GetFontAttributes(const ::wxFont& font)
{
    return GetFontAttributes(RichTextFont::FromWxFont(font));
}

bool wxRichTextAttr::GetFontAttributes(const RichTextFont& font)
{
    if (!font.IsOk())
        return false;
    // Direct assignment leaves the flags alone, where the setters would add one for each part.
    m_fontSize = font.GetPointSize();
    m_fontStyle = font.GetStyle();
    m_fontWeight = font.GetWeight();
    m_fontUnderlined = font.GetUnderlined();
    m_fontFaceName = font.GetFaceName();
    return true;
}

bool wxRichTextAttr::operator==(const wxRichTextAttr& other) const
{
    return SharedPartEquals(other) && m_fontSize == other.m_fontSize &&
           m_fontStyle == other.m_fontStyle && m_fontWeight == other.m_fontWeight &&
           m_fontUnderlined == other.m_fontUnderlined && m_fontFaceName == other.m_fontFaceName;
}

bool wxRichTextAttr::Apply(const wxRichTextAttr& style, const wxRichTextAttr* compareWith)
{
    const long fontParts = detail::FontPartsChangedBy(style, compareWith);
    RichTextFont font = CreateRichTextFont();
    // Merging goes through a whole font, so parts outside fontParts keep their value: 12-point
    // bold under a style that brings only size 14 becomes 14-point bold and gains just the size
    // flag.
    TakeFontParts(font, style.CreateRichTextFont(), fontParts);
    GetFontAttributes(font);
    AddFlag(fontParts);
    detail::ApplyNonFontAttributes(*this, style, compareWith);
    return true;
}

wxRichTextAttr wxRichTextAttr::Combine(const wxRichTextAttr& style,
                                       const wxRichTextAttr* compareWith) const
{
    // Works on a copy, so this set stays as it is.
    wxRichTextAttr result(*this);
    result.Apply(style, compareWith);
    return result;
}

} // namespace vellomy
