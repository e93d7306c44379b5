#include "richtext/RichTextStyleFunctions.h"

#include "richtext/RichTextApplyRules.h"
#include "richtext/RichTextFontParts.h"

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
    const RichTextFont& current = destination.GetFont();
    if ((style.GetFlags() & RT_ATTR_FONT) == RT_ATTR_FONT && !compareWith)
    {
        const int family = current.IsOk() ? current.GetFamily() : RichTextFont::DefaultFamilyCode;
        destination.SetFont(RichTextFont(style.GetFontSize(), family, style.GetFontStyle(),
                                         style.GetFontWeight(), style.GetFontUnderlined(),
                                         style.GetFontFaceName()));
    }
    else if (style.HasFont())
    {
        const long parts = detail::FontPartsChangedBy(style, compareWith);
        RichTextFont font = ValidOrPlainFont(current);
        TakeFontParts(font, style.CreateRichTextFont(), parts);
        destination.AddFlag(parts);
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
            TakeFontParts(font, styleFont, style.GetFlags());
            destination.AddFlag(style.GetFlags() & RT_ATTR_FONT);
            wxSetFontPreservingStyles(destination, font);
        }
        else
        {
            destination.SetFont(styleFont, style.GetFlags() & RT_ATTR_FONT);
        }
    }
    detail::ApplyNonFontAttributes(destination, style, static_cast<const wxTextAttrEx*>(nullptr));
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

// True when the flags do not name the attribute or both sets hold the same value.
template <class Get>
bool SameWhereNamed(int flags, long flag, const RichTextAttrBase& a, const RichTextAttrBase& b,
                    Get get)
{
    return !(flags & flag) || (a.*get)() == (b.*get)();
}

// The colour tests that open both partial comparisons.
bool ColoursEqual(const wxTextAttrEx& a, const RichTextAttrBase& b, int flags)
{
    using B = RichTextAttrBase;
    return SameWhereNamed(flags, RT_ATTR_TEXT_COLOUR, a, b, &B::GetTextColour) &&
           SameWhereNamed(flags, RT_ATTR_BACKGROUND_COLOUR, a, b, &B::GetBackgroundColour);
}

// The attributes after the font that compare by plain equality.
bool SimpleNonFontPartsEqual(const wxTextAttrEx& a, const RichTextAttrBase& b, int flags)
{
    using B = RichTextAttrBase;
    return SameWhereNamed(flags, RT_ATTR_URL, a, b, &B::GetURL) &&
           SameWhereNamed(flags, RT_ATTR_ALIGNMENT, a, b, &B::GetAlignment) &&
           SameWhereNamed(flags, RT_ATTR_LEFT_INDENT, a, b, &B::GetLeftIndent) &&
           SameWhereNamed(flags, RT_ATTR_LEFT_INDENT, a, b, &B::GetLeftSubIndent) &&
           SameWhereNamed(flags, RT_ATTR_RIGHT_INDENT, a, b, &B::GetRightIndent) &&
           SameWhereNamed(flags, RT_ATTR_PARA_SPACING_AFTER, a, b, &B::GetParagraphSpacingAfter) &&
           SameWhereNamed(flags, RT_ATTR_PARA_SPACING_BEFORE, a, b,
                          &B::GetParagraphSpacingBefore) &&
           SameWhereNamed(flags, RT_ATTR_LINE_SPACING, a, b, &B::GetLineSpacing) &&
           SameWhereNamed(flags, RT_ATTR_CHARACTER_STYLE_NAME, a, b, &B::GetCharacterStyleName) &&
           SameWhereNamed(flags, RT_ATTR_PARAGRAPH_STYLE_NAME, a, b, &B::GetParagraphStyleName) &&
           SameWhereNamed(flags, RT_ATTR_LIST_STYLE_NAME, a, b, &B::GetListStyleName) &&
           SameWhereNamed(flags, RT_ATTR_BULLET_STYLE, a, b, &B::GetBulletStyle) &&
           SameWhereNamed(flags, RT_ATTR_BULLET_NUMBER, a, b, &B::GetBulletNumber) &&
           SameWhereNamed(flags, RT_ATTR_BULLET_NAME, a, b, &B::GetBulletName) &&
           SameWhereNamed(flags, RT_ATTR_OUTLINE_LEVEL, a, b, &B::GetOutlineLevel);
}

// The tests shared by both partial comparisons after the font parts.
bool NonFontPartsEqual(const wxTextAttrEx& a, const RichTextAttrBase& b, int flags)
{
    if (!SimpleNonFontPartsEqual(a, b, flags))
        return false;
    // The bullet text counts as different only when the bullet fonts differ too.
    if ((flags & RT_ATTR_BULLET_TEXT) && a.GetBulletText() != b.GetBulletText() &&
        a.GetBulletFont() != b.GetBulletFont())
        return false;
    if ((flags & RT_ATTR_TABS) && !wxRichTextTabsEq(a.GetTabs(), b.GetTabs()))
        return false;
    if ((flags & RT_ATTR_PAGE_BREAK) &&
        a.HasFlag(RT_ATTR_PAGE_BREAK) != b.HasFlag(RT_ATTR_PAGE_BREAK))
        return false;
    if (!(flags & RT_ATTR_EFFECTS))
        return true;
    return a.HasFlag(RT_ATTR_EFFECTS) == b.HasFlag(RT_ATTR_EFFECTS) &&
           wxRichTextBitlistsEqPartial(a.GetTextEffects(), b.GetTextEffects(),
                                       b.GetTextEffectFlags());
}

} // namespace

bool wxTextAttrEqPartial(const wxTextAttrEx& first, const wxRichTextAttr& second, int flags)
{
    if (!ColoursEqual(first, second, flags))
        return false;
    const RichTextFont& font = first.GetFont();
    if ((flags & RT_ATTR_FONT) && !font.IsOk())
        return false;
    return FontPartsEqual(font, second.CreateRichTextFont(), flags) &&
           NonFontPartsEqual(first, second, flags);
}

bool wxTextAttrEqPartial(const wxTextAttrEx& first, const wxTextAttrEx& second, int flags)
{
    if (!ColoursEqual(first, second, flags))
        return false;
    const RichTextFont& a = first.GetFont();
    const RichTextFont& b = second.GetFont();
    if (a.IsOk() && b.IsOk() && !FontPartsEqual(a, b, flags))
        return false;
    return NonFontPartsEqual(first, second, flags);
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
