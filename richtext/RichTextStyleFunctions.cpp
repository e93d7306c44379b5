#include "richtext/RichTextStyleFunctions.h"

#include "richtext/RichTextApplyRules.h"

#include <array>

namespace vellomy
{

bool wxRichTextCombineBitlists(int& valueA, int valueB, int& flagsA, int flagsB)
{
    valueA = (valueA & ~flagsB) | (valueB & flagsB);
    flagsA |= flagsB;
    return true;
}

bool wxRichTextBitlistsEqPartial(int valueA, int valueB, int flags)
{
    return ((valueA ^ valueB) & flags) == 0;
}

bool wxRichTextApplyStyle(wxRichTextAttr& destination, const wxRichTextAttr& style,
                          wxRichTextAttr* compareWith)
{
    destination = destination.Combine(style, compareWith);
    return true;
}

bool wxRichTextApplyStyle(wxTextAttrEx& destination, const wxRichTextAttr& style,
                          wxRichTextAttr* compareWith)
{
    const wxRichTextAttr* c = compareWith;
    const RichTextFont& current = destination.GetFont();
    if ((style.GetFlags() & RT_ATTR_FONT) == RT_ATTR_FONT && !c)
    {
        const int family = current.IsOk() ? current.GetFamily() : RichTextFont::DefaultFamilyCode;
        destination.SetFont(RichTextFont(style.GetFontSize(), family, style.GetFontStyle(),
                                         style.GetFontWeight(), style.GetFontUnderlined(),
                                         style.GetFontFaceName()));
    }
    else if (style.HasFont())
    {
        RichTextFont font = current.IsOk()
                                ? current
                                : RichTextFont(12, RichTextFont::DefaultFamilyCode,
                                               RichTextFont::NormalCode, RichTextFont::NormalCode);
        if (style.HasFaceName() &&
            (!c || !c->HasFaceName() || c->GetFontFaceName() != style.GetFontFaceName()))
        {
            font.SetFaceName(style.GetFontFaceName());
            destination.AddFlag(RT_ATTR_FONT_FACE);
        }
        if (style.HasSize() && (!c || !c->HasSize() || c->GetFontSize() != style.GetFontSize()))
        {
            font.SetPointSize(style.GetFontSize());
            destination.AddFlag(RT_ATTR_FONT_SIZE);
        }
        if (style.HasItalic() &&
            (!c || !c->HasItalic() || c->GetFontStyle() != style.GetFontStyle()))
        {
            font.SetStyle(style.GetFontStyle());
            destination.AddFlag(RT_ATTR_FONT_ITALIC);
        }
        if (style.HasWeight() &&
            (!c || !c->HasWeight() || c->GetFontWeight() != style.GetFontWeight()))
        {
            font.SetWeight(style.GetFontWeight());
            destination.AddFlag(RT_ATTR_FONT_WEIGHT);
        }
        if (style.HasUnderlined() &&
            (!c || !c->HasUnderlined() || c->GetFontUnderlined() != style.GetFontUnderlined()))
        {
            font.SetUnderlined(style.GetFontUnderlined());
            destination.AddFlag(RT_ATTR_FONT_UNDERLINE);
        }
        if (font != current)
            wxSetFontPreservingStyles(destination, font);
    }
    detail::ApplyNonFontAttributes(destination, style, compareWith);
    return true;
}

bool wxRichTextApplyStyle(wxTextAttrEx& destination, const wxTextAttrEx& style)
{
    const RichTextFont& styleFont = style.GetFont();
    if (styleFont.IsOk())
    {
        if ((style.GetFlags() & RT_ATTR_FONT) == RT_ATTR_FONT)
        {
            destination.SetFont(styleFont);
        }
        else if (destination.GetFont().IsOk())
        {
            RichTextFont font = destination.GetFont();
            if (style.HasFaceName())
            {
                font.SetFaceName(styleFont.GetFaceName());
                destination.AddFlag(RT_ATTR_FONT_FACE);
            }
            if (style.HasSize())
            {
                font.SetPointSize(styleFont.GetPointSize());
                destination.AddFlag(RT_ATTR_FONT_SIZE);
            }
            if (style.HasItalic())
            {
                font.SetStyle(styleFont.GetStyle());
                destination.AddFlag(RT_ATTR_FONT_ITALIC);
            }
            if (style.HasWeight())
            {
                font.SetWeight(styleFont.GetWeight());
                destination.AddFlag(RT_ATTR_FONT_WEIGHT);
            }
            if (style.HasUnderlined())
            {
                font.SetUnderlined(styleFont.GetUnderlined());
                destination.AddFlag(RT_ATTR_FONT_UNDERLINE);
            }
            wxSetFontPreservingStyles(destination, font);
        }
        else
        {
            destination.SetFont(styleFont, style.GetFlags() & RT_ATTR_FONT);
        }
    }

    if (style.HasTextColour())
        destination.SetTextColour(style.GetTextColour());
    if (style.HasBackgroundColour())
        destination.SetBackgroundColour(style.GetBackgroundColour());
    if (style.HasAlignment())
        destination.SetAlignment(style.GetAlignment());
    if (style.HasTabs())
        destination.SetTabs(style.GetTabs());
    if (style.HasLeftIndent())
        destination.SetLeftIndent(style.GetLeftIndent(), style.GetLeftSubIndent());
    if (style.HasRightIndent())
        destination.SetRightIndent(style.GetRightIndent());
    if (style.HasParagraphSpacingAfter())
        destination.SetParagraphSpacingAfter(style.GetParagraphSpacingAfter());
    if (style.HasParagraphSpacingBefore())
        destination.SetParagraphSpacingBefore(style.GetParagraphSpacingBefore());
    if (style.HasLineSpacing())
        destination.SetLineSpacing(style.GetLineSpacing());
    if (style.HasCharacterStyleName())
        destination.SetCharacterStyleName(style.GetCharacterStyleName());
    if (style.HasParagraphStyleName())
        destination.SetParagraphStyleName(style.GetParagraphStyleName());
    if (style.HasListStyleName())
        destination.SetListStyleName(style.GetListStyleName());
    if (style.HasBulletStyle())
        destination.SetBulletStyle(style.GetBulletStyle());
    if (style.HasBulletText())
    {
        destination.SetBulletText(style.GetBulletText());
        destination.SetBulletFont(style.GetBulletFont());
    }
    if (style.HasBulletName())
        destination.SetBulletName(style.GetBulletName());
    if (style.HasBulletNumber())
        destination.SetBulletNumber(style.GetBulletNumber());
    if (style.HasURL())
        destination.SetURL(style.GetURL());
    if (style.HasPageBreak())
        destination.SetPageBreak();
    if (style.HasTextEffects())
    {
        int effects = destination.GetTextEffects();
        int effectFlags = destination.GetTextEffectFlags();
        wxRichTextCombineBitlists(effects, style.GetTextEffects(), effectFlags,
                                  style.GetTextEffectFlags());
        destination.SetTextEffects(effects);
        destination.SetTextEffectFlags(effectFlags);
    }
    if (style.HasOutlineLevel())
        destination.SetOutlineLevel(style.GetOutlineLevel());
    return true;
}

bool wxRichTextApplyStyle(wxRichTextAttr& destination, const wxTextAttrEx& style)
{
    wxTextAttrEx extended = destination;
    wxRichTextApplyStyle(extended, style);
    destination = extended;
    return true;
}

namespace
{

// The tests shared by both partial comparisons after the font parts.
bool NonFontPartsEqual(const wxTextAttrEx& a, long bFlags, const wxString& url,
                       wxTextAttrAlignment alignment, long leftIndent, long leftSubIndent,
                       long rightIndent, int spacingAfter, int spacingBefore, int lineSpacing,
                       const wxString& characterStyle, const wxString& paragraphStyle,
                       const wxString& listStyle, int bulletStyle, int bulletNumber,
                       const wxString& bulletText, const wxString& bulletFont,
                       const wxString& bulletName, const wxArrayInt& tabs, int effects,
                       int effectFlags, int outlineLevel, int flags)
{
    if ((flags & RT_ATTR_URL) && a.GetURL() != url)
        return false;
    if ((flags & RT_ATTR_ALIGNMENT) && a.GetAlignment() != alignment)
        return false;
    if ((flags & RT_ATTR_LEFT_INDENT) &&
        (a.GetLeftIndent() != leftIndent || a.GetLeftSubIndent() != leftSubIndent))
        return false;
    if ((flags & RT_ATTR_RIGHT_INDENT) && a.GetRightIndent() != rightIndent)
        return false;
    if ((flags & RT_ATTR_PARA_SPACING_AFTER) && a.GetParagraphSpacingAfter() != spacingAfter)
        return false;
    if ((flags & RT_ATTR_PARA_SPACING_BEFORE) && a.GetParagraphSpacingBefore() != spacingBefore)
        return false;
    if ((flags & RT_ATTR_LINE_SPACING) && a.GetLineSpacing() != lineSpacing)
        return false;
    if ((flags & RT_ATTR_CHARACTER_STYLE_NAME) && a.GetCharacterStyleName() != characterStyle)
        return false;
    if ((flags & RT_ATTR_PARAGRAPH_STYLE_NAME) && a.GetParagraphStyleName() != paragraphStyle)
        return false;
    if ((flags & RT_ATTR_LIST_STYLE_NAME) && a.GetListStyleName() != listStyle)
        return false;
    if ((flags & RT_ATTR_BULLET_STYLE) && a.GetBulletStyle() != bulletStyle)
        return false;
    if ((flags & RT_ATTR_BULLET_NUMBER) && a.GetBulletNumber() != bulletNumber)
        return false;
    if ((flags & RT_ATTR_BULLET_TEXT) && a.GetBulletText() != bulletText &&
        a.GetBulletFont() != bulletFont)
        return false;
    if ((flags & RT_ATTR_BULLET_NAME) && a.GetBulletName() != bulletName)
        return false;
    if ((flags & RT_ATTR_TABS) && !wxRichTextTabsEq(a.GetTabs(), tabs))
        return false;
    if ((flags & RT_ATTR_PAGE_BREAK) &&
        a.HasFlag(RT_ATTR_PAGE_BREAK) != ((bFlags & RT_ATTR_PAGE_BREAK) != 0))
        return false;
    if (flags & RT_ATTR_EFFECTS)
    {
        if (a.HasFlag(RT_ATTR_EFFECTS) != ((bFlags & RT_ATTR_EFFECTS) != 0))
            return false;
        if (!wxRichTextBitlistsEqPartial(a.GetTextEffects(), effects, effectFlags))
            return false;
    }
    if ((flags & RT_ATTR_OUTLINE_LEVEL) && a.GetOutlineLevel() != outlineLevel)
        return false;
    return true;
}

} // namespace

bool wxTextAttrEqPartial(const wxTextAttrEx& first, const wxRichTextAttr& second, int flags)
{
    if ((flags & RT_ATTR_TEXT_COLOUR) && first.GetTextColour() != second.GetTextColour())
        return false;
    if ((flags & RT_ATTR_BACKGROUND_COLOUR) &&
        first.GetBackgroundColour() != second.GetBackgroundColour())
        return false;
    const RichTextFont& font = first.GetFont();
    if ((flags & RT_ATTR_FONT) && !font.IsOk())
        return false;
    if ((flags & RT_ATTR_FONT_FACE) && font.GetFaceName() != second.GetFontFaceName())
        return false;
    if ((flags & RT_ATTR_FONT_SIZE) && font.GetPointSize() != second.GetFontSize())
        return false;
    if ((flags & RT_ATTR_FONT_WEIGHT) && font.GetWeight() != second.GetFontWeight())
        return false;
    if ((flags & RT_ATTR_FONT_ITALIC) && font.GetStyle() != second.GetFontStyle())
        return false;
    if ((flags & RT_ATTR_FONT_UNDERLINE) && font.GetUnderlined() != second.GetFontUnderlined())
        return false;
    return NonFontPartsEqual(
        first, second.GetFlags(), second.GetURL(), second.GetAlignment(), second.GetLeftIndent(),
        second.GetLeftSubIndent(), second.GetRightIndent(), second.GetParagraphSpacingAfter(),
        second.GetParagraphSpacingBefore(), second.GetLineSpacing(), second.GetCharacterStyleName(),
        second.GetParagraphStyleName(), second.GetListStyleName(), second.GetBulletStyle(),
        second.GetBulletNumber(), second.GetBulletText(), second.GetBulletFont(),
        second.GetBulletName(), second.GetTabs(), second.GetTextEffects(),
        second.GetTextEffectFlags(), second.GetOutlineLevel(), flags);
}

bool wxTextAttrEqPartial(const wxTextAttrEx& first, const wxTextAttrEx& second, int flags)
{
    if ((flags & RT_ATTR_TEXT_COLOUR) && first.GetTextColour() != second.GetTextColour())
        return false;
    if ((flags & RT_ATTR_BACKGROUND_COLOUR) &&
        first.GetBackgroundColour() != second.GetBackgroundColour())
        return false;
    const RichTextFont& a = first.GetFont();
    const RichTextFont& b = second.GetFont();
    if (a.IsOk() && b.IsOk())
    {
        if ((flags & RT_ATTR_FONT_FACE) && a.GetFaceName() != b.GetFaceName())
            return false;
        if ((flags & RT_ATTR_FONT_SIZE) && a.GetPointSize() != b.GetPointSize())
            return false;
        if ((flags & RT_ATTR_FONT_WEIGHT) && a.GetWeight() != b.GetWeight())
            return false;
        if ((flags & RT_ATTR_FONT_ITALIC) && a.GetStyle() != b.GetStyle())
            return false;
        if ((flags & RT_ATTR_FONT_UNDERLINE) && a.GetUnderlined() != b.GetUnderlined())
            return false;
    }
    return NonFontPartsEqual(
        first, second.GetFlags(), second.GetURL(), second.GetAlignment(), second.GetLeftIndent(),
        second.GetLeftSubIndent(), second.GetRightIndent(), second.GetParagraphSpacingAfter(),
        second.GetParagraphSpacingBefore(), second.GetLineSpacing(), second.GetCharacterStyleName(),
        second.GetParagraphStyleName(), second.GetListStyleName(), second.GetBulletStyle(),
        second.GetBulletNumber(), second.GetBulletText(), second.GetBulletFont(),
        second.GetBulletName(), second.GetTabs(), second.GetTextEffects(),
        second.GetTextEffectFlags(), second.GetOutlineLevel(), flags);
}

bool wxTextAttrEq(const wxTextAttrEx& first, const wxRichTextAttr& second)
{
    const RichTextFont& font = first.GetFont();
    return first.GetTextColour() == second.GetTextColour() &&
           first.GetBackgroundColour() == second.GetBackgroundColour() &&
           font.GetPointSize() == second.GetFontSize() &&
           font.GetStyle() == second.GetFontStyle() && font.GetWeight() == second.GetFontWeight() &&
           font.GetUnderlined() == second.GetFontUnderlined() &&
           font.GetFaceName() == second.GetFontFaceName() &&
           first.GetTextEffects() == second.GetTextEffects() &&
           first.GetTextEffectFlags() == second.GetTextEffectFlags() &&
           first.GetAlignment() == second.GetAlignment() &&
           first.GetLeftIndent() == second.GetLeftIndent() &&
           first.GetRightIndent() == second.GetRightIndent() &&
           first.GetLeftSubIndent() == second.GetLeftSubIndent() &&
           wxRichTextTabsEq(first.GetTabs(), second.GetTabs()) &&
           first.GetLineSpacing() == second.GetLineSpacing() &&
           first.GetParagraphSpacingAfter() == second.GetParagraphSpacingAfter() &&
           first.GetParagraphSpacingBefore() == second.GetParagraphSpacingBefore() &&
           first.GetBulletStyle() == second.GetBulletStyle() &&
           first.GetBulletNumber() == second.GetBulletNumber() &&
           first.GetBulletText() == second.GetBulletText() &&
           first.GetBulletName() == second.GetBulletName() &&
           first.GetBulletFont() == second.GetBulletFont() &&
           first.GetOutlineLevel() == second.GetOutlineLevel() &&
           first.GetCharacterStyleName() == second.GetCharacterStyleName() &&
           first.GetParagraphStyleName() == second.GetParagraphStyleName() &&
           first.GetListStyleName() == second.GetListStyleName() &&
           first.HasPageBreak() == second.HasPageBreak();
}

bool wxTextAttrEq(const wxTextAttrEx& first, const wxTextAttrEx& second)
{
    return first == second;
}

bool wxRichTextSplitParaCharStyles(const wxTextAttrEx& style, wxTextAttrEx& paragraphStyle,
                                   wxTextAttrEx& characterStyle)
{
    wxTextAttrEx characterPart(style);
    characterPart.SetFlags(style.GetFlags() & RT_ATTR_CHARACTER);
    wxTextAttrEx paragraphPart(style);
    paragraphPart.SetFlags(style.GetFlags() & RT_ATTR_PARAGRAPH);
    wxRichTextApplyStyle(characterStyle, characterPart);
    wxRichTextApplyStyle(paragraphStyle, paragraphPart);
    return true;
}

bool wxRichTextRemoveStyle(wxTextAttrEx& destination, const wxRichTextAttr& style)
{
    destination.SetFlags(destination.GetFlags() & ~style.GetFlags());
    return true;
}

void wxSetFontPreservingStyles(wxTextAttrEx& attr, const RichTextFont& font)
{
    const long flags = attr.GetFlags();
    attr.SetFont(font);
    attr.SetFlags(flags);
}

void wxSetFontPreservingStyles(wxTextAttrEx& attr, const ::wxFont& font)
{
    wxSetFontPreservingStyles(attr, RichTextFont::FromWxFont(font));
}

bool wxRichTextTabsEq(const wxArrayInt& tabs1, const wxArrayInt& tabs2)
{
    if (tabs1.GetCount() != tabs2.GetCount())
        return false;
    for (size_t i = 0; i < tabs1.GetCount(); ++i)
        if (tabs1[i] != tabs2[i])
            return false;
    return true;
}

wxString wxRichTextDecimalToRoman(long n)
{
    static constexpr std::array<long, 13> values = {1000, 900, 500, 400, 100, 90, 50,
                                                    40,   10,  9,   5,   4,   1};
    static constexpr std::array<const char*, 13> numerals = {
        "M", "CM", "D", "CD", "C", "XC", "L", "XL", "X", "IX", "V", "IV", "I"};
    if (n == -1)
        return wxString();
    if (n > 3999)
        return wxString::Format("%ld", n);

    wxString roman;
    size_t i = 0;
    while (n > 0 && i < values.size())
    {
        if (n < values[i])
        {
            ++i;
        }
        else
        {
            roman += numerals[i];
            n -= values[i];
        }
    }
    if (roman.empty())
        roman = "0";
    return roman;
}

} // namespace vellomy
