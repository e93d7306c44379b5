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
    m_fontSize = 12;
    m_fontStyle = RichTextFont::NormalCode;
    m_fontWeight = RichTextFont::NormalCode;
    m_fontUnderlined = false;
    m_paragraphSpacingAfter = 0;
    m_paragraphSpacingBefore = 0;
    m_lineSpacing = 0;
    m_bulletStyle = 0;
    m_bulletNumber = 0;
    m_textEffects = 0;
    m_textEffectFlags = 0;
    m_outlineLevel = 0;
}

wxRichTextAttr& wxRichTextAttr::operator=(const wxTextAttrEx& attr)
{
    m_flags = attr.GetFlags();
    m_textColour = attr.GetTextColour();
    m_backgroundColour = attr.GetBackgroundColour();
    m_alignment = attr.GetAlignment();
    m_leftIndent = attr.GetLeftIndent();
    m_leftSubIndent = attr.GetLeftSubIndent();
    m_rightIndent = attr.GetRightIndent();
    m_tabs = attr.GetTabs();
    m_textEffects = attr.GetTextEffects();
    m_textEffectFlags = attr.GetTextEffectFlags();
    m_paragraphSpacingAfter = attr.GetParagraphSpacingAfter();
    m_paragraphSpacingBefore = attr.GetParagraphSpacingBefore();
    m_lineSpacing = attr.GetLineSpacing();
    m_characterStyleName = attr.GetCharacterStyleName();
    m_paragraphStyleName = attr.GetParagraphStyleName();
    m_listStyleName = attr.GetListStyleName();
    m_bulletStyle = attr.GetBulletStyle();
    m_bulletNumber = attr.GetBulletNumber();
    m_bulletText = attr.GetBulletText();
    m_bulletName = attr.GetBulletName();
    m_bulletFont = attr.GetBulletFont();
    m_outlineLevel = attr.GetOutlineLevel();
    m_url = attr.GetURL();
    // Without a valid font the font fields keep what they held, whatever the flags say.
    if (attr.GetFont().IsOk())
        GetFontAttributes(attr.GetFont());
    return *this;
}

wxRichTextAttr::operator wxTextAttrEx() const
{
    wxTextAttrEx attr;
    attr.SetTextColour(m_textColour);
    attr.SetBackgroundColour(m_backgroundColour);
    attr.SetAlignment(m_alignment);
    attr.SetTabs(m_tabs);
    attr.SetLeftIndent(m_leftIndent, m_leftSubIndent);
    attr.SetRightIndent(m_rightIndent);
    attr.SetFont(CreateRichTextFont());
    attr.SetParagraphSpacingAfter(m_paragraphSpacingAfter);
    attr.SetParagraphSpacingBefore(m_paragraphSpacingBefore);
    attr.SetLineSpacing(m_lineSpacing);
    attr.SetBulletStyle(m_bulletStyle);
    attr.SetBulletNumber(m_bulletNumber);
    attr.SetBulletText(m_bulletText);
    attr.SetBulletName(m_bulletName);
    attr.SetBulletFont(m_bulletFont);
    attr.SetCharacterStyleName(m_characterStyleName);
    attr.SetParagraphStyleName(m_paragraphStyleName);
    attr.SetListStyleName(m_listStyleName);
    attr.SetTextEffects(m_textEffects);
    attr.SetTextEffectFlags(m_textEffectFlags);
    attr.SetOutlineLevel(m_outlineLevel);
    attr.SetURL(m_url);
    // The flags, not the font, say which font parts count.
    attr.SetFlags(m_flags);
    return attr;
}

RichTextFont wxRichTextAttr::CreateRichTextFont() const
{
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
    m_fontSize = font.GetPointSize();
    m_fontStyle = font.GetStyle();
    m_fontWeight = font.GetWeight();
    m_fontUnderlined = font.GetUnderlined();
    m_fontFaceName = font.GetFaceName();
    return true;
}

bool wxRichTextAttr::operator==(const wxRichTextAttr& other) const
{
    if (m_flags != other.m_flags)
        return false;
    return m_textColour == other.m_textColour && m_backgroundColour == other.m_backgroundColour &&
           m_alignment == other.m_alignment && m_leftIndent == other.m_leftIndent &&
           m_leftSubIndent == other.m_leftSubIndent && m_rightIndent == other.m_rightIndent &&
           wxRichTextTabsEq(m_tabs, other.m_tabs) &&
           m_paragraphSpacingAfter == other.m_paragraphSpacingAfter &&
           m_paragraphSpacingBefore == other.m_paragraphSpacingBefore &&
           m_lineSpacing == other.m_lineSpacing &&
           m_characterStyleName == other.m_characterStyleName &&
           m_paragraphStyleName == other.m_paragraphStyleName &&
           m_listStyleName == other.m_listStyleName && m_bulletStyle == other.m_bulletStyle &&
           m_bulletText == other.m_bulletText && m_bulletNumber == other.m_bulletNumber &&
           m_bulletFont == other.m_bulletFont && m_bulletName == other.m_bulletName &&
           m_textEffects == other.m_textEffects && m_textEffectFlags == other.m_textEffectFlags &&
           m_outlineLevel == other.m_outlineLevel && m_fontSize == other.m_fontSize &&
           m_fontStyle == other.m_fontStyle && m_fontWeight == other.m_fontWeight &&
           m_fontUnderlined == other.m_fontUnderlined && m_fontFaceName == other.m_fontFaceName &&
           m_url == other.m_url;
}

bool wxRichTextAttr::Apply(const wxRichTextAttr& style, const wxRichTextAttr* compareWith)
{
    const wxRichTextAttr* c = compareWith;
    if (style.HasWeight() && (!c || !c->HasWeight() || c->GetFontWeight() != style.GetFontWeight()))
        SetFontWeight(style.GetFontWeight());
    if (style.HasSize() && (!c || !c->HasSize() || c->GetFontSize() != style.GetFontSize()))
        SetFontSize(style.GetFontSize());
    if (style.HasItalic() && (!c || !c->HasItalic() || c->GetFontStyle() != style.GetFontStyle()))
        SetFontStyle(style.GetFontStyle());
    if (style.HasUnderlined() &&
        (!c || !c->HasUnderlined() || c->GetFontUnderlined() != style.GetFontUnderlined()))
        SetFontUnderlined(style.GetFontUnderlined());
    if (style.HasFaceName() &&
        (!c || !c->HasFaceName() || c->GetFontFaceName() != style.GetFontFaceName()))
        SetFontFaceName(style.GetFontFaceName());
    detail::ApplyNonFontAttributes(*this, style, compareWith);
    return true;
}

wxRichTextAttr wxRichTextAttr::Combine(const wxRichTextAttr& style,
                                       const wxRichTextAttr* compareWith) const
{
    wxRichTextAttr result(*this);
    result.Apply(style, compareWith);
    return result;
}

void wxRichTextAttr::SetTextColour(const wxColour& colour)
{
    m_textColour = colour;
    AddFlag(RT_ATTR_TEXT_COLOUR);
}

void wxRichTextAttr::SetBackgroundColour(const wxColour& colour)
{
    m_backgroundColour = colour;
    AddFlag(RT_ATTR_BACKGROUND_COLOUR);
}

void wxRichTextAttr::SetAlignment(wxTextAttrAlignment alignment)
{
    m_alignment = alignment;
    AddFlag(RT_ATTR_ALIGNMENT);
}

void wxRichTextAttr::SetTabs(const wxArrayInt& tabs)
{
    m_tabs = tabs;
    AddFlag(RT_ATTR_TABS);
}

void wxRichTextAttr::SetLeftIndent(long indent, long subIndent)
{
    m_leftIndent = indent;
    m_leftSubIndent = subIndent;
    AddFlag(RT_ATTR_LEFT_INDENT);
}

void wxRichTextAttr::SetRightIndent(long indent)
{
    m_rightIndent = indent;
    AddFlag(RT_ATTR_RIGHT_INDENT);
}

void wxRichTextAttr::SetParagraphSpacingAfter(int spacing)
{
    m_paragraphSpacingAfter = spacing;
    AddFlag(RT_ATTR_PARA_SPACING_AFTER);
}

void wxRichTextAttr::SetParagraphSpacingBefore(int spacing)
{
    m_paragraphSpacingBefore = spacing;
    AddFlag(RT_ATTR_PARA_SPACING_BEFORE);
}

void wxRichTextAttr::SetLineSpacing(int spacing)
{
    m_lineSpacing = spacing;
    AddFlag(RT_ATTR_LINE_SPACING);
}

void wxRichTextAttr::SetBulletStyle(int style)
{
    m_bulletStyle = style;
    AddFlag(RT_ATTR_BULLET_STYLE);
}

void wxRichTextAttr::SetBulletNumber(int number)
{
    m_bulletNumber = number;
    AddFlag(RT_ATTR_BULLET_NUMBER);
}

void wxRichTextAttr::SetBulletText(const wxString& text)
{
    m_bulletText = text;
    AddFlag(RT_ATTR_BULLET_TEXT);
}

void wxRichTextAttr::SetBulletFont(const wxString& font)
{
    m_bulletFont = font;
}

void wxRichTextAttr::SetBulletName(const wxString& name)
{
    m_bulletName = name;
    AddFlag(RT_ATTR_BULLET_NAME);
}

void wxRichTextAttr::SetURL(const wxString& url)
{
    m_url = url;
    AddFlag(RT_ATTR_URL);
}

void wxRichTextAttr::SetFontSize(int pointSize)
{
    m_fontSize = pointSize;
    AddFlag(RT_ATTR_FONT_SIZE);
}

void wxRichTextAttr::SetFontStyle(int style)
{
    m_fontStyle = style;
    AddFlag(RT_ATTR_FONT_ITALIC);
}

void wxRichTextAttr::SetFontWeight(int weight)
{
    m_fontWeight = weight;
    AddFlag(RT_ATTR_FONT_WEIGHT);
}

void wxRichTextAttr::SetFontUnderlined(bool underlined)
{
    m_fontUnderlined = underlined;
    AddFlag(RT_ATTR_FONT_UNDERLINE);
}

void wxRichTextAttr::SetFontFaceName(const wxString& faceName)
{
    m_fontFaceName = faceName;
    AddFlag(RT_ATTR_FONT_FACE);
}

void wxRichTextAttr::SetCharacterStyleName(const wxString& name)
{
    m_characterStyleName = name;
    AddFlag(RT_ATTR_CHARACTER_STYLE_NAME);
}

void wxRichTextAttr::SetParagraphStyleName(const wxString& name)
{
    m_paragraphStyleName = name;
    AddFlag(RT_ATTR_PARAGRAPH_STYLE_NAME);
}

void wxRichTextAttr::SetListStyleName(const wxString& name)
{
    m_listStyleName = name;
    AddFlag(RT_ATTR_LIST_STYLE_NAME);
}

void wxRichTextAttr::SetTextEffects(int effects)
{
    m_textEffects = effects;
    AddFlag(RT_ATTR_EFFECTS);
}

void wxRichTextAttr::SetTextEffectFlags(int effectFlags)
{
    m_textEffectFlags = effectFlags;
    AddFlag(RT_ATTR_EFFECTS);
}

void wxRichTextAttr::SetOutlineLevel(int level)
{
    m_outlineLevel = level;
    AddFlag(RT_ATTR_OUTLINE_LEVEL);
}

void wxRichTextAttr::SetPageBreak(bool pageBreak)
{
    if (pageBreak)
        AddFlag(RT_ATTR_PAGE_BREAK);
    else
        RemoveFlag(RT_ATTR_PAGE_BREAK);
}

} // namespace vellomy
