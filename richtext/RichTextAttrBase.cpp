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

} // namespace vellomy
