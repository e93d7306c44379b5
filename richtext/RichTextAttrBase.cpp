#include "richtext/RichTextAttrBase.h"

#include "richtext/RichTextStyleFunctions.h"

namespace vellomy
{

bool RichTextAttrBase::SharedPartEquals(const RichTextAttrBase& other) const
{
    return m_flags == other.m_flags && m_textColour == other.m_textColour &&
           m_backgroundColour == other.m_backgroundColour && m_alignment == other.m_alignment &&
           wxRichTextTabsEq(m_tabs, other.m_tabs) && m_leftIndent == other.m_leftIndent &&
           m_leftSubIndent == other.m_leftSubIndent && m_rightIndent == other.m_rightIndent &&
           m_paragraphSpacingAfter == other.m_paragraphSpacingAfter &&
           m_paragraphSpacingBefore == other.m_paragraphSpacingBefore &&
           m_lineSpacing == other.m_lineSpacing && m_bulletStyle == other.m_bulletStyle &&
           m_bulletNumber == other.m_bulletNumber && m_textEffects == other.m_textEffects &&
           m_textEffectFlags == other.m_textEffectFlags && m_outlineLevel == other.m_outlineLevel &&
           m_bulletText == other.m_bulletText && m_bulletFont == other.m_bulletFont &&
           m_bulletName == other.m_bulletName && m_url == other.m_url &&
           m_characterStyleName == other.m_characterStyleName &&
           m_paragraphStyleName == other.m_paragraphStyleName &&
           m_listStyleName == other.m_listStyleName;
}

void RichTextAttrBase::ResetIntegerAttributes()
{
    m_paragraphSpacingAfter = 0;
    m_paragraphSpacingBefore = 0;
    m_lineSpacing = 0;
    m_bulletStyle = 0;
    m_bulletNumber = 0;
    m_textEffects = 0;
    m_textEffectFlags = 0;
    m_outlineLevel = 0;
}

void RichTextAttrBase::SetTextColour(const wxColour& colour)
{
    m_textColour = colour;
    AddFlag(RT_ATTR_TEXT_COLOUR);
}

void RichTextAttrBase::SetBackgroundColour(const wxColour& colour)
{
    m_backgroundColour = colour;
    AddFlag(RT_ATTR_BACKGROUND_COLOUR);
}

void RichTextAttrBase::SetAlignment(wxTextAttrAlignment alignment)
{
    m_alignment = alignment;
    AddFlag(RT_ATTR_ALIGNMENT);
}

void RichTextAttrBase::SetTabs(const wxArrayInt& tabs)
{
    m_tabs = tabs;
    AddFlag(RT_ATTR_TABS);
}

void RichTextAttrBase::SetLeftIndent(long indent, long subIndent)
{
    m_leftIndent = indent;
    m_leftSubIndent = subIndent;
    AddFlag(RT_ATTR_LEFT_INDENT);
}

void RichTextAttrBase::SetRightIndent(long indent)
{
    m_rightIndent = indent;
    AddFlag(RT_ATTR_RIGHT_INDENT);
}

void RichTextAttrBase::SetParagraphSpacingAfter(int spacing)
{
    m_paragraphSpacingAfter = spacing;
    AddFlag(RT_ATTR_PARA_SPACING_AFTER);
}

void RichTextAttrBase::SetParagraphSpacingBefore(int spacing)
{
    m_paragraphSpacingBefore = spacing;
    AddFlag(RT_ATTR_PARA_SPACING_BEFORE);
}

void RichTextAttrBase::SetLineSpacing(int spacing)
{
    m_lineSpacing = spacing;
    AddFlag(RT_ATTR_LINE_SPACING);
}

void RichTextAttrBase::SetBulletStyle(int style)
{
    m_bulletStyle = style;
    AddFlag(RT_ATTR_BULLET_STYLE);
}

void RichTextAttrBase::SetBulletNumber(int number)
{
    m_bulletNumber = number;
    AddFlag(RT_ATTR_BULLET_NUMBER);
}

void RichTextAttrBase::SetBulletText(const wxString& text)
{
    m_bulletText = text;
    AddFlag(RT_ATTR_BULLET_TEXT);
}

void RichTextAttrBase::SetBulletFont(const wxString& font)
{
    m_bulletFont = font;
}

void RichTextAttrBase::SetBulletName(const wxString& name)
{
    m_bulletName = name;
    AddFlag(RT_ATTR_BULLET_NAME);
}

void RichTextAttrBase::SetURL(const wxString& url)
{
    m_url = url;
    AddFlag(RT_ATTR_URL);
}

void RichTextAttrBase::SetCharacterStyleName(const wxString& name)
{
    m_characterStyleName = name;
    AddFlag(RT_ATTR_CHARACTER_STYLE_NAME);
}

void RichTextAttrBase::SetParagraphStyleName(const wxString& name)
{
    m_paragraphStyleName = name;
    AddFlag(RT_ATTR_PARAGRAPH_STYLE_NAME);
}

void RichTextAttrBase::SetListStyleName(const wxString& name)
{
    m_listStyleName = name;
    AddFlag(RT_ATTR_LIST_STYLE_NAME);
}

void RichTextAttrBase::SetTextEffects(int effects)
{
    m_textEffects = effects;
    AddFlag(RT_ATTR_EFFECTS);
}

void RichTextAttrBase::SetTextEffectFlags(int effectFlags)
{
    m_textEffectFlags = effectFlags;
    AddFlag(RT_ATTR_EFFECTS);
}

void RichTextAttrBase::SetOutlineLevel(int level)
{
    m_outlineLevel = level;
    AddFlag(RT_ATTR_OUTLINE_LEVEL);
}

void RichTextAttrBase::SetPageBreak(bool pageBreak)
{
    if (pageBreak)
        AddFlag(RT_ATTR_PAGE_BREAK);
    else
        RemoveFlag(RT_ATTR_PAGE_BREAK);
}

} // namespace vellomy
