#include "richtext/wxTextAttrEx.h"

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

// The font whose parts a part setter changes: the set's own, or the plain 12-point font.
RichTextFont FontToChange(const RichTextFont& font)
{
    if (font.IsOk())
        return font;
    return RichTextFont(12, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode,
                        RichTextFont::NormalCode);
}

bool TabsEqual(const wxArrayInt& a, const wxArrayInt& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (size_t i = 0; i < a.GetCount(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

wxTextAttrEx::wxTextAttrEx(const ::wxTextAttr& attr)
{
    *this = attr;
}

void wxTextAttrEx::Init()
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
    return m_flags == other.m_flags && m_textColour == other.m_textColour &&
           m_backgroundColour == other.m_backgroundColour && m_font == other.m_font &&
           m_textEffects == other.m_textEffects && m_textEffectFlags == other.m_textEffectFlags &&
           m_alignment == other.m_alignment && m_leftIndent == other.m_leftIndent &&
           m_rightIndent == other.m_rightIndent && m_leftSubIndent == other.m_leftSubIndent &&
           TabsEqual(m_tabs, other.m_tabs) && m_lineSpacing == other.m_lineSpacing &&
           m_paragraphSpacingAfter == other.m_paragraphSpacingAfter &&
           m_paragraphSpacingBefore == other.m_paragraphSpacingBefore &&
           m_bulletStyle == other.m_bulletStyle && m_bulletNumber == other.m_bulletNumber &&
           m_bulletText == other.m_bulletText && m_bulletName == other.m_bulletName &&
           m_bulletFont == other.m_bulletFont &&
           m_characterStyleName == other.m_characterStyleName &&
           m_paragraphStyleName == other.m_paragraphStyleName &&
           m_listStyleName == other.m_listStyleName && m_outlineLevel == other.m_outlineLevel &&
           m_url == other.m_url;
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

        const RichTextFont& a = attr.m_font;
        if (attr.HasSize() && font.GetPointSize() != a.GetPointSize())
            font.SetPointSize(a.GetPointSize());
        if (attr.HasItalic() && font.GetStyle() != a.GetStyle())
            font.SetStyle(a.GetStyle());
        if (attr.HasWeight() && font.GetWeight() != a.GetWeight())
            font.SetWeight(a.GetWeight());
        if (attr.HasFaceName() && font.GetFaceName() != a.GetFaceName())
            font.SetFaceName(a.GetFaceName());
        if (attr.HasUnderlined() && font.GetUnderlined() != a.GetUnderlined())
            font.SetUnderlined(a.GetUnderlined());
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

void wxTextAttrEx::SetTextColour(const wxColour& colour)
{
    m_textColour = colour;
    AddFlag(RT_ATTR_TEXT_COLOUR);
}

void wxTextAttrEx::SetBackgroundColour(const wxColour& colour)
{
    m_backgroundColour = colour;
    AddFlag(RT_ATTR_BACKGROUND_COLOUR);
}

void wxTextAttrEx::SetFont(const RichTextFont& font, long flags)
{
    m_font = font;
    AddFlag(flags & RT_ATTR_FONT);
}

void wxTextAttrEx::SetAlignment(wxTextAttrAlignment alignment)
{
    m_alignment = alignment;
    AddFlag(RT_ATTR_ALIGNMENT);
}

void wxTextAttrEx::SetTabs(const wxArrayInt& tabs)
{
    m_tabs = tabs;
    AddFlag(RT_ATTR_TABS);
}

void wxTextAttrEx::SetLeftIndent(long indent, long subIndent)
{
    m_leftIndent = indent;
    m_leftSubIndent = subIndent;
    AddFlag(RT_ATTR_LEFT_INDENT);
}

void wxTextAttrEx::SetRightIndent(long indent)
{
    m_rightIndent = indent;
    AddFlag(RT_ATTR_RIGHT_INDENT);
}

void wxTextAttrEx::SetParagraphSpacingAfter(int spacing)
{
    m_paragraphSpacingAfter = spacing;
    AddFlag(RT_ATTR_PARA_SPACING_AFTER);
}

void wxTextAttrEx::SetParagraphSpacingBefore(int spacing)
{
    m_paragraphSpacingBefore = spacing;
    AddFlag(RT_ATTR_PARA_SPACING_BEFORE);
}

void wxTextAttrEx::SetLineSpacing(int spacing)
{
    m_lineSpacing = spacing;
    AddFlag(RT_ATTR_LINE_SPACING);
}

void wxTextAttrEx::SetBulletStyle(int style)
{
    m_bulletStyle = style;
    AddFlag(RT_ATTR_BULLET_STYLE);
}

void wxTextAttrEx::SetBulletNumber(int number)
{
    m_bulletNumber = number;
    AddFlag(RT_ATTR_BULLET_NUMBER);
}

void wxTextAttrEx::SetBulletText(const wxString& text)
{
    m_bulletText = text;
    AddFlag(RT_ATTR_BULLET_TEXT);
}

void wxTextAttrEx::SetBulletFont(const wxString& font)
{
    m_bulletFont = font;
}

void wxTextAttrEx::SetBulletName(const wxString& name)
{
    m_bulletName = name;
    AddFlag(RT_ATTR_BULLET_NAME);
}

void wxTextAttrEx::SetURL(const wxString& url)
{
    m_url = url;
    AddFlag(RT_ATTR_URL);
}

void wxTextAttrEx::SetCharacterStyleName(const wxString& name)
{
    m_characterStyleName = name;
    AddFlag(RT_ATTR_CHARACTER_STYLE_NAME);
}

void wxTextAttrEx::SetParagraphStyleName(const wxString& name)
{
    m_paragraphStyleName = name;
    AddFlag(RT_ATTR_PARAGRAPH_STYLE_NAME);
}

void wxTextAttrEx::SetListStyleName(const wxString& name)
{
    m_listStyleName = name;
    AddFlag(RT_ATTR_LIST_STYLE_NAME);
}

void wxTextAttrEx::SetTextEffects(int effects)
{
    m_textEffects = effects;
    AddFlag(RT_ATTR_EFFECTS);
}

void wxTextAttrEx::SetTextEffectFlags(int effectFlags)
{
    m_textEffectFlags = effectFlags;
    AddFlag(RT_ATTR_EFFECTS);
}

void wxTextAttrEx::SetOutlineLevel(int level)
{
    m_outlineLevel = level;
    AddFlag(RT_ATTR_OUTLINE_LEVEL);
}

void wxTextAttrEx::SetPageBreak(bool pageBreak)
{
    if (pageBreak)
        AddFlag(RT_ATTR_PAGE_BREAK);
    else
        RemoveFlag(RT_ATTR_PAGE_BREAK);
}

void wxTextAttrEx::SetFontSize(int pointSize)
{
    RichTextFont font = FontToChange(m_font);
    font.SetPointSize(pointSize);
    m_font = font;
    AddFlag(RT_ATTR_FONT_SIZE);
}

void wxTextAttrEx::SetFontWeight(int weight)
{
    RichTextFont font = FontToChange(m_font);
    font.SetWeight(weight);
    m_font = font;
    AddFlag(RT_ATTR_FONT_WEIGHT);
}

void wxTextAttrEx::SetFontStyle(int style)
{
    RichTextFont font = FontToChange(m_font);
    font.SetStyle(style);
    m_font = font;
    AddFlag(RT_ATTR_FONT_ITALIC);
}

void wxTextAttrEx::SetFontUnderlined(bool underlined)
{
    RichTextFont font = FontToChange(m_font);
    font.SetUnderlined(underlined);
    m_font = font;
    AddFlag(RT_ATTR_FONT_UNDERLINE);
}

void wxTextAttrEx::SetFontFaceName(const wxString& faceName)
{
    RichTextFont font = FontToChange(m_font);
    font.SetFaceName(faceName);
    m_font = font;
    AddFlag(RT_ATTR_FONT_FACE);
}

} // namespace vellomy
