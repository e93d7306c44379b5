/*
 * Fills the attribute set from the toolkit's and keeps the flag word in step with the font.
 * Conversion runs through the assignment operator, which the constructor reuses. The setters for
 * single font parts go through ChangeFontPart, so a value and its flag change together.
 */
#include "richtext/wxTextAttrEx.h"

#include "richtext/RichTextFontParts.h"

#include <wx/gdicmn.h>

namespace vellomy
{

namespace
{

// The attributes that the toolkit's attribute set shares with ours.
constexpr long ToolkitPartFlags = RT_ATTR_TEXT_COLOUR | RT_ATTR_BACKGROUND_COLOUR | RT_ATTR_FONT |
                                  RT_ATTR_ALIGNMENT | RT_ATTR_LEFT_INDENT | RT_ATTR_RIGHT_INDENT |
                                  RT_ATTR_TABS;

} // namespace

wxTextAttrEx::wxTextAttrEx(const ::wxTextAttr& attr)
{
    *this = attr;
}

void wxTextAttrEx::Init()
{
    ResetIntegerAttributes();
}

wxTextAttrEx& wxTextAttrEx::operator=(const ::wxTextAttr& attr)
{
    // The flag word is replaced, not merged: flags outside the mask are cleared, while the fields
    // they stand for keep their values.
    m_flags = attr.GetFlags() & ToolkitPartFlags;
    m_textColour = attr.GetTextColour();
    m_backgroundColour = attr.GetBackgroundColour();
    m_font = attr.HasFont() ? RichTextFont::FromWxFont(attr.GetFont()) : RichTextFont();
    m_alignment = attr.GetAlignment();
    m_tabs = attr.GetTabs();
    m_leftIndent = attr.GetLeftIndent();
    m_leftSubIndent = attr.GetLeftSubIndent();
    m_rightIndent = attr.GetRightIndent();
    return *this;
}

bool wxTextAttrEx::operator==(const wxTextAttrEx& other) const
{
    return SharedPartEquals(other) && m_font == other.m_font;
}

void wxTextAttrEx::SetFont(const RichTextFont& font, long flags)
{
    m_font = font;
    // The whole font is stored, but only the font bits of `flags` count: RT_ATTR_FONT_SIZE alone
    // marks just the size.
    AddFlag(flags & RT_ATTR_FONT);
}

template <class ChangePart> void wxTextAttrEx::ChangeFontPart(long partFlag, ChangePart changePart)
{
    // With no font yet, SetFontWeight starts from the plain 12-point font but flags only the
    // weight, so the 12 does not count as specified.
    RichTextFont font = ValidOrPlainFont(m_font);
    changePart(font);
    m_font = font;
    AddFlag(partFlag);
}

void wxTextAttrEx::SetFontSize(int pointSize)
{
    ChangeFontPart(RT_ATTR_FONT_SIZE, [&](RichTextFont& font) { font.SetPointSize(pointSize); });
}

void wxTextAttrEx::SetFontWeight(int weight)
{
    ChangeFontPart(RT_ATTR_FONT_WEIGHT, [&](RichTextFont& font) { font.SetWeight(weight); });
}

void wxTextAttrEx::SetFontStyle(int style)
{
    ChangeFontPart(RT_ATTR_FONT_ITALIC, [&](RichTextFont& font) { font.SetStyle(style); });
}

// False is a setting too: the flag is added either way, which keeps "not underlined" apart from
// "unspecified".
void wxTextAttrEx::SetFontUnderlined(bool underlined)
{
    ChangeFontPart(RT_ATTR_FONT_UNDERLINE,
                   [&](RichTextFont& font) { font.SetUnderlined(underlined); });
}

void wxTextAttrEx::SetFontFaceName(const wxString& faceName)
{
    ChangeFontPart(RT_ATTR_FONT_FACE, [&](RichTextFont& font) { font.SetFaceName(faceName); });
}

} // namespace vellomy
