/*
 * Compares and copies fonts by flag. The comparison of a mask walks the list of single flags and
 * hands each one present to FontPartEqual, while copying tests the same five flags in turn.
 */
#include "richtext/RichTextFontParts.h"

#include "richtext/RichTextFlags.h"

namespace vellomy
{

// Together these make up RT_ATTR_FONT (0x7C); a further part would need an entry here, a case in
// FontPartEqual and a line in TakeFontParts.
const std::array<long, 5> RichTextFontPartFlags = {RT_ATTR_FONT_FACE, RT_ATTR_FONT_SIZE,
                                                   RT_ATTR_FONT_WEIGHT, RT_ATTR_FONT_ITALIC,
                                                   RT_ATTR_FONT_UNDERLINE};

RichTextFont ValidOrPlainFont(const RichTextFont& font)
{
    if (font.IsOk())
        return font;
    return RichTextFont(12, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode,
                        RichTextFont::NormalCode);
}

bool FontPartEqual(const RichTextFont& a, const RichTextFont& b, long partFlag)
{
    switch (partFlag)
    {
    case RT_ATTR_FONT_FACE:
        return a.GetFaceName() == b.GetFaceName();
    case RT_ATTR_FONT_SIZE:
        return a.GetPointSize() == b.GetPointSize();
    case RT_ATTR_FONT_WEIGHT:
        return a.GetWeight() == b.GetWeight();
    case RT_ATTR_FONT_ITALIC:
        return a.GetStyle() == b.GetStyle();
    case RT_ATTR_FONT_UNDERLINE:
        return a.GetUnderlined() == b.GetUnderlined();
    // A mask of several parts matches no case and counts as equal, so masks belong in
    // FontPartsEqual.
    default:
        return true;
    }
}

bool FontPartsEqual(const RichTextFont& a, const RichTextFont& b, long partFlags)
{
    for (long part : RichTextFontPartFlags)
        if ((partFlags & part) && !FontPartEqual(a, b, part))
            return false;
    return true;
}

void TakeFontParts(RichTextFont& font, const RichTextFont& source, long partFlags)
{
    // Each setter also makes the font valid, so an invalid font stays invalid only when the flags
    // name no font part.
    if (partFlags & RT_ATTR_FONT_FACE)
        font.SetFaceName(source.GetFaceName());
    if (partFlags & RT_ATTR_FONT_SIZE)
        font.SetPointSize(source.GetPointSize());
    if (partFlags & RT_ATTR_FONT_WEIGHT)
        font.SetWeight(source.GetWeight());
    if (partFlags & RT_ATTR_FONT_ITALIC)
        font.SetStyle(source.GetStyle());
    if (partFlags & RT_ATTR_FONT_UNDERLINE)
        font.SetUnderlined(source.GetUnderlined());
}

} // namespace vellomy
