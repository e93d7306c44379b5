#include "richtext/wxTextAttrEx.h"

#include "richtext/RichTextFontParts.h"

#include <wx/gdicmn.h>
#include <wx/window.h>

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

wxTextAttrEx wxTextAttrEx::CombineEx(const wxTextAttrEx& attr, const wxTextAttrEx& defaultAttr,
                                     const wxWindow* window)
{
    wxTextAttrEx result;

    // Font: the whole of A's, or A's parts laid over the best base font found.
    if ((attr.m_flags & RT_ATTR_FONT) == RT_ATTR_FONT)
    {
        result.SetFont(attr.m_font);
    }
    else if (attr.HasFont())
    {
        RichTextFont font;
        if (defaultAttr.m_font.IsOk() && defaultAttr.HasFont())
            font = defaultAttr.m_font;
        else if (window)
            font = RichTextFont::FromWxFont(window->GetFont());
        if (!font.IsOk())
            font = RichTextFont::Normal();

        TakeFontParts(font, attr.m_font, attr.GetFlags());
        result.SetFont(font);
    }

    // Colours: A's, else D's, else the window's; both flags always set.
    wxColour text = attr.m_textColour.IsOk() ? attr.m_textColour : defaultAttr.m_textColour;
    if (!text.IsOk() && window)
        text = window->GetForegroundColour();
    wxColour back =
        attr.m_backgroundColour.IsOk() ? attr.m_backgroundColour : defaultAttr.m_backgroundColour;
    if (!back.IsOk() && window)
        back = window->GetBackgroundColour();
    result.m_textColour = text;
    result.m_backgroundColour = back;
    result.AddFlag(RT_ATTR_TEXT_COLOUR | RT_ATTR_BACKGROUND_COLOUR);

    if (attr.HasAlignment())
        result.SetAlignment(attr.m_alignment);
    else if (defaultAttr.HasAlignment())
        result.SetAlignment(defaultAttr.m_alignment);

    if (attr.HasTabs())
        result.SetTabs(attr.m_tabs);
    else if (defaultAttr.HasTabs())
        result.SetTabs(defaultAttr.m_tabs);

    if (attr.HasLeftIndent())
        result.SetLeftIndent(attr.m_leftIndent, attr.m_leftSubIndent);
    else if (defaultAttr.HasLeftIndent())
        result.SetLeftIndent(defaultAttr.m_leftIndent, attr.m_leftSubIndent);

    if (attr.HasRightIndent())
        result.SetRightIndent(attr.m_rightIndent);
    else if (defaultAttr.HasRightIndent())
        result.SetRightIndent(defaultAttr.m_rightIndent);

    // The rest comes from A alone.
    if (attr.HasParagraphSpacingAfter())
        result.SetParagraphSpacingAfter(attr.m_paragraphSpacingAfter);
    if (attr.HasParagraphSpacingBefore())
        result.SetParagraphSpacingBefore(attr.m_paragraphSpacingBefore);
    if (attr.HasLineSpacing())
        result.SetLineSpacing(attr.m_lineSpacing);
    if (attr.HasCharacterStyleName())
        result.SetCharacterStyleName(attr.m_characterStyleName);
    if (attr.HasParagraphStyleName())
        result.SetParagraphStyleName(attr.m_paragraphStyleName);
    if (attr.HasListStyleName())
        result.SetListStyleName(attr.m_listStyleName);
    if (attr.HasBulletStyle())
        result.SetBulletStyle(attr.m_bulletStyle);
    if (attr.HasBulletNumber())
        result.SetBulletNumber(attr.m_bulletNumber);
    if (attr.HasBulletName())
        result.SetBulletName(attr.m_bulletName);
    if (attr.HasBulletText())
    {
        result.SetBulletText(attr.m_bulletText);
        result.SetBulletFont(attr.m_bulletFont);
    }
    if (attr.HasURL())
        result.SetURL(attr.m_url);
    if (attr.HasTextEffects())
    {
        result.SetTextEffects(attr.m_textEffects);
        result.SetTextEffectFlags(attr.m_textEffectFlags);
    }
    if (attr.HasOutlineLevel())
        result.SetOutlineLevel(attr.m_outlineLevel);
    return result;
}

void wxTextAttrEx::SetFont(const RichTextFont& font, long flags)
{
    m_font = font;
    AddFlag(flags & RT_ATTR_FONT);
}

template <class ChangePart> void wxTextAttrEx::ChangeFontPart(long partFlag, ChangePart changePart)
{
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
