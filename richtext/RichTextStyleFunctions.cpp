/*
 * Merges one set of text attributes over another, compares two sets in part or in full, and turns
 * bullet numbers into Roman numerals. Flags decide what a merge or partial comparison touches, so
 * a value whose flag is unset is normally passed over. Fonts take their own path in both jobs,
 * because several flags share one font object; the other attributes go through
 * detail::ApplyNonFontAttributes or the rows of RichTextAttributes. Splitting a style and applying
 * to a flat destination both reuse the merge of two extended sets.
 */
#include "richtext/RichTextStyleFunctions.h"

#include "richtext/RichTextApplyRules.h"
#include "richtext/RichTextAttributeTable.h"
#include "richtext/RichTextFontParts.h"

#include <array>

namespace vellomy
{

bool wxRichTextCombineBitlists(int& valueA, int valueB, int& flagsA, int flagsB)
{
    // Bits of valueB outside flagsB are dropped. With valueA 0110, valueB 1001 and flagsB 0011, A
    // keeps 0100, takes 0001 and becomes 0101.
    valueA = (valueA & ~flagsB) | (valueB & flagsB);
    flagsA |= flagsB;
    return true;
}

bool wxRichTextBitlistsEqPartial(int valueA, int valueB, int flags)
{
    // XOR leaves a 1 where the two differ, and the mask discards differences nobody asked about;
    // with flags 0 any two values agree.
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
    // A style naming every font part replaces the font whole, except for the family, which is kept
    // from the destination's valid font or else is the default. A comparison set rules this path
    // out, since some parts may then have to be left alone.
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
        // The flags go in before the font is set, because wxSetFontPreservingStyles puts back the
        // flags it finds on entry. They are added even when the font comes out equal, so the parts
        // still count as set.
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
            // There is no valid font to merge into, so the style's font goes in whole, flagged
            // only for the parts the style names.
            destination.SetFont(styleFont, style.GetFlags() & RT_ATTR_FONT);
        }
    }
    detail::ApplyNonFontAttributes(destination, style, static_cast<const wxTextAttrEx*>(nullptr));
    return true;
}

bool wxRichTextApplyStyle(wxRichTextAttr& destination, const wxTextAttrEx& style)
{
    // The merge runs on an extended copy, which is then converted back to the flat form.
    wxTextAttrEx extended = destination;
    wxRichTextApplyStyle(extended, style);
    destination = extended;
    return true;
}

namespace
{

// The tests shared by both partial comparisons but for the font parts.
bool NonFontPartsEqual(const wxTextAttrEx& a, const RichTextAttrBase& b, int flags)
{
    for (const RichTextAttributeRow& row : RichTextAttributes)
        if (row.In(RT_WALK_COMPARE_NAMED) && (flags & row.flag) && !row.same(a, b))
            return false;
    // The bullet text counts as different only when the bullet fonts differ too.
    if ((flags & RT_ATTR_BULLET_TEXT) && a.GetBulletText() != b.GetBulletText() &&
        a.GetBulletFont() != b.GetBulletFont())
        return false;
    // Both sets must have effects or both lack them, and then only the bits in b's effect flags
    // count. Swapping the arguments can therefore change the answer.
    if (!(flags & RT_ATTR_EFFECTS))
        return true;
    return a.HasFlag(RT_ATTR_EFFECTS) == b.HasFlag(RT_ATTR_EFFECTS) &&
           wxRichTextBitlistsEqPartial(a.GetTextEffects(), b.GetTextEffects(),
                                       b.GetTextEffectFlags());
}

} // namespace

bool wxTextAttrEqPartial(const wxTextAttrEx& first, const wxRichTextAttr& second, int flags)
{
    const RichTextFont& font = first.GetFont();
    if ((flags & RT_ATTR_FONT) && !font.IsOk())
        return false;
    return FontPartsEqual(font, second.CreateRichTextFont(), flags) &&
           NonFontPartsEqual(first, second, flags);
}

bool wxTextAttrEqPartial(const wxTextAttrEx& first, const wxTextAttrEx& second, int flags)
{
    const RichTextFont& a = first.GetFont();
    const RichTextFont& b = second.GetFont();
    // When either font is invalid the font parts are passed over, so a set without a font can
    // still match one that has it.
    if (a.IsOk() && b.IsOk() && !FontPartsEqual(a, b, flags))
        return false;
    return NonFontPartsEqual(first, second, flags);
}

bool wxTextAttrEq(const wxTextAttrEx& first, const wxRichTextAttr& second)
{
    for (const RichTextAttributeRow& row : RichTextAttributes)
        if (row.In(RT_WALK_COMPARE_ALL) && !row.same(first, second))
            return false;
    const RichTextFont& font = first.GetFont();
    return font.GetPointSize() == second.GetFontSize() &&
           font.GetStyle() == second.GetFontStyle() && font.GetWeight() == second.GetFontWeight() &&
           font.GetUnderlined() == second.GetFontUnderlined() &&
           font.GetFaceName() == second.GetFontFaceName() &&
           first.GetTextEffects() == second.GetTextEffects() &&
           first.GetTextEffectFlags() == second.GetTextEffectFlags() &&
           first.GetBulletFont() == second.GetBulletFont();
}

bool wxTextAttrEq(const wxTextAttrEx& first, const wxTextAttrEx& second)
{
    return first == second;
}

bool wxRichTextSplitParaCharStyles(const wxTextAttrEx& style, wxTextAttrEx& paragraphStyle,
                                   wxTextAttrEx& characterStyle)
{
    // Both parts are copied out before either destination is written, so `style` may be the same
    // object as one of them.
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
    // Whatever SetFont does to the flags is undone by the last line, so a caller that wants new
    // font flags must add them before calling.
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
    // Equal counts also keep tabs2[i] within bounds in the loop below.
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
    // Tested ahead of the loop, which would skip -1 like any negative and leave it as "0".
    if (n == -1)
        return wxString();
    if (n > 3999)
        return wxString::Format("%ld", n);

    wxString roman;
    size_t i = 0;
    // Takes the largest value that fits and moves on only when it no longer does, so numerals
    // repeat: 3 gives III. The subtractive pairs sit in the table in falling order, so 1994 goes M
    // (994 left), CM (94), XC (4), IV (0): MCMXCIV.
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
