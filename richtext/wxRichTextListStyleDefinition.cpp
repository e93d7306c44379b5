/*
 * Picks the attributes of a list level, by number or by indent, and layers the list style and, if
 * given, a paragraph style over them. Level numbers are clamped, so an out-of-range one reaches
 * the first or last level instead of leaving the array.
 */
#include "richtext/wxRichTextListStyleDefinition.h"

namespace vellomy
{

int wxRichTextListStyleDefinition::ClampLevel(int level)
{
    if (level < 0)
        return 0;
    if (level >= LevelCount)
        return LevelCount - 1;
    return level;
}

const wxRichTextAttr& wxRichTextListStyleDefinition::GetLevelAttributes(int level) const
{
    return m_levelStyles[static_cast<size_t>(ClampLevel(level))];
}

void wxRichTextListStyleDefinition::SetLevelAttributes(int level, const wxRichTextAttr& attr)
{
    m_levelStyles[static_cast<size_t>(ClampLevel(level))] = attr;
}

int wxRichTextListStyleDefinition::FindLevelForIndent(int indent) const
{
    // Expects left indents that rise with the level. With 60, 120 and 180, an indent of 130 stops
    // at 180 and gives level 1; an indent equal to a level's own belongs to that level.
    for (int level = 0; level < LevelCount; ++level)
        if (m_levelStyles[static_cast<size_t>(level)].GetLeftIndent() > indent)
            return level > 0 ? level - 1 : 0;
    return LevelCount - 1;
}

wxRichTextAttr
wxRichTextListStyleDefinition::GetCombinedStyleForLevel(int level,
                                                        const wxRichTextStyleSheet* sheet) const
{
    wxRichTextAttr attr = GetLevelAttributes(level);
    // Saved first because Apply may overwrite the indents, which must remain the level's.
    const long leftIndent = attr.GetLeftIndent();
    const long leftSubIndent = attr.GetLeftSubIndent();
    attr.Apply(sheet ? GetStyleMergedWithBase(sheet) : GetStyle());
    attr.SetLeftIndent(leftIndent, leftSubIndent);
    return attr;
}

wxRichTextAttr wxRichTextListStyleDefinition::CombineWithParagraphStyle(
    int indent, const wxRichTextAttr& paraStyle, const wxRichTextStyleSheet* sheet) const
{
    wxRichTextAttr attr = GetLevelAttributes(FindLevelForIndent(indent));
    const long leftIndent = attr.GetLeftIndent();
    const long leftSubIndent = attr.GetLeftSubIndent();
    attr.Apply(sheet ? GetStyleMergedWithBase(sheet) : GetStyle());
    // Applied after the list style so that the paragraph's own settings win.
    attr.Apply(paraStyle);
    attr.SetLeftIndent(leftIndent, leftSubIndent);
    return attr;
}

} // namespace vellomy
