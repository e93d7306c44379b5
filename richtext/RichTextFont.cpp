/*
 * Converts between the model's font description, which holds stored integer codes, and the
 * toolkit's font objects. Reading goes through FromWxFont and the FromWx helpers, building through
 * ToWxFont and the ToWx helpers. A code without a counterpart becomes the normal or default value
 * instead of an error. Validity travels with the description: an invalid one gives the null font
 * and the null font gives an invalid one.
 */
#include "richtext/RichTextFont.h"

#include <wx/gdicmn.h>

namespace vellomy
{

RichTextFont::RichTextFont(int pointSize, int family, int style, int weight, bool underlined,
                           const wxString& faceName, wxFontEncoding encoding)
    : m_ok(true), m_pointSize(pointSize), m_family(family), m_style(style), m_weight(weight),
      m_underlined(underlined), m_faceName(faceName), m_encoding(encoding)
{
}

void RichTextFont::SetPointSize(int pointSize)
{
    // On an invalid font the other fields keep their defaults (size 0, family 70, style and weight
    // 90), so setting one of them yields a usable plain font around it.
    m_pointSize = pointSize;
    m_ok = true;
}

void RichTextFont::SetFamily(int family)
{
    m_family = family;
    m_ok = true;
}

void RichTextFont::SetStyle(int style)
{
    m_style = style;
    m_ok = true;
}

void RichTextFont::SetWeight(int weight)
{
    m_weight = weight;
    m_ok = true;
}

void RichTextFont::SetUnderlined(bool underlined)
{
    m_underlined = underlined;
    m_ok = true;
}

void RichTextFont::SetFaceName(const wxString& faceName)
{
    m_faceName = faceName;
    m_ok = true;
}

bool RichTextFont::operator==(const RichTextFont& other) const
{
    if (m_ok != other.m_ok)
        return false;
    if (!m_ok)
        return true;
    return m_pointSize == other.m_pointSize && m_family == other.m_family &&
           m_style == other.m_style && m_weight == other.m_weight &&
           m_underlined == other.m_underlined && m_faceName == other.m_faceName &&
           m_encoding == other.m_encoding;
}

int RichTextFont::WeightFromWx(int numericWeight)
{
    // Normal and medium both count as normal: 300 gives light, 400 and 500 give normal, 600 gives
    // bold. A weight read in and built again therefore comes back as one of three.
    if (numericWeight < wxFONTWEIGHT_NORMAL)
        return LightCode;
    if (numericWeight > wxFONTWEIGHT_MEDIUM)
        return BoldCode;
    return NormalCode;
}

wxFontWeight RichTextFont::WeightToWx(int weightCode)
{
    switch (weightCode)
    {
    case LightCode:
        return wxFONTWEIGHT_LIGHT;
    case BoldCode:
        return wxFONTWEIGHT_BOLD;
    default:
        return wxFONTWEIGHT_NORMAL;
    }
}

int RichTextFont::StyleFromWx(wxFontStyle style)
{
    switch (style)
    {
    case wxFONTSTYLE_ITALIC:
        return ItalicCode;
    case wxFONTSTYLE_SLANT:
        return SlantCode;
    default:
        return NormalCode;
    }
}

wxFontStyle RichTextFont::StyleToWx(int styleCode)
{
    switch (styleCode)
    {
    case ItalicCode:
        return wxFONTSTYLE_ITALIC;
    case SlantCode:
        return wxFONTSTYLE_SLANT;
    default:
        return wxFONTSTYLE_NORMAL;
    }
}

wxFontFamily RichTextFont::FamilyToWx(int familyCode)
{
    // Family codes share the toolkit's numbering, so a code in range is cast as it stands. The
    // upper bound is exclusive, and a code outside the range, such as 0, falls back to the default
    // family.
    if (familyCode >= wxFONTFAMILY_DEFAULT && familyCode < wxFONTFAMILY_MAX)
        return static_cast<wxFontFamily>(familyCode);
    return wxFONTFAMILY_DEFAULT;
}

::wxFont RichTextFont::ToWxFont() const
{
    if (!m_ok)
        return wxNullFont;
    // The toolkit refuses sizes below 1; a stored size of 0 or less draws at its smallest.
    const int size = m_pointSize > 0 ? m_pointSize : 1;
    return ::wxFont(size, FamilyToWx(m_family), StyleToWx(m_style), WeightToWx(m_weight),
                    m_underlined, m_faceName, m_encoding);
}

RichTextFont RichTextFont::FromWxFont(const ::wxFont& font)
{
    if (!font.IsOk())
        return RichTextFont();
    return RichTextFont(font.GetPointSize(), font.GetFamily(), StyleFromWx(font.GetStyle()),
                        WeightFromWx(font.GetNumericWeight()), font.GetUnderlined(),
                        font.GetFaceName(), font.GetEncoding());
}

RichTextFont RichTextFont::Normal()
{
    return FromWxFont(*wxNORMAL_FONT);
}

} // namespace vellomy
