#pragma once

#include "richtext/wxRichTextParagraphStyleDefinition.h"

#include <array>

namespace vellomy
{

/// A list style: a paragraph style with its own attributes for each of ten levels.
class wxRichTextListStyleDefinition : public wxRichTextParagraphStyleDefinition
{
public:
    static constexpr int LevelCount = 10;

    explicit wxRichTextListStyleDefinition(const wxString& name = wxString())
        : wxRichTextParagraphStyleDefinition(name)
    {
    }

    /// The attributes of a level, limited to 0..9.
    const wxRichTextAttr& GetLevelAttributes(int level) const;
    void SetLevelAttributes(int level, const wxRichTextAttr& attr);

    /// The level whose indent fits: the level before the first whose left indent is greater.
    int FindLevelForIndent(int indent) const;
    /// The level's attributes with this style (merged with its bases) over them, keeping the
    /// level's indents.
    wxRichTextAttr GetCombinedStyleForLevel(int level,
                                            const wxRichTextStyleSheet* sheet = nullptr) const;
    /// The level attributes for the indent, this style and a paragraph style over them,
    /// keeping the level's indents.
    wxRichTextAttr CombineWithParagraphStyle(int indent, const wxRichTextAttr& paraStyle,
                                             const wxRichTextStyleSheet* sheet = nullptr) const;

    static int ClampLevel(int level);

private:
    std::array<wxRichTextAttr, LevelCount> m_levelStyles;
};

} // namespace vellomy
