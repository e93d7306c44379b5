// Shared by wxRichTextAttr::Apply and the wxRichTextApplyStyle functions: the rules that lay a
// style over either kind of set, optionally against a comparison set.
#pragma once

#include "richtext/RichTextAttributeTable.h"
#include "richtext/RichTextFontParts.h"
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextAttr.h"

namespace vellomy::detail
{

// True when the style has the attribute and the comparison set is absent, lacks it or holds
// another value.
template <class Style, class Has, class Get>
bool StyleChanges(const Style& s, const Style* c, Has has, Get get)
{
    return (s.*has)() && (!c || !(c->*has)() || (c->*get)() != (s.*get)());
}

// StyleChanges for a row of the attribute table.
inline bool RowChanges(const RichTextAttributeRow& row, const RichTextAttrBase& s,
                       const RichTextAttrBase* c)
{
    return (s.*row.has)() && (!c || !(c->*row.has)() || !row.same(*c, s));
}

// The font parts that the style changes against the comparison set.
inline long FontPartsChangedBy(const wxRichTextAttr& s, const wxRichTextAttr* c)
{
    const RichTextFont styleFont = s.CreateRichTextFont();
    const RichTextFont compareFont = c ? c->CreateRichTextFont() : RichTextFont();
    long parts = 0;
    for (long part : RichTextFontPartFlags)
        if (s.HasFlag(part) &&
            (!c || !c->HasFlag(part) || !FontPartEqual(compareFont, styleFont, part)))
            parts |= part;
    return parts;
}

// Every attribute but the font, by the rule of StyleChanges; text effects merge bit by bit. No
// flag is ever cleared.
template <class Destination, class Style>
void ApplyNonFontAttributes(Destination& d, const Style& s, const Style* c)
{
    for (const RichTextAttributeRow& row : RichTextAttributes)
        if (row.In(RT_WALK_COMBINE) && RowChanges(row, s, c))
            row.take(d, s);
    // Whether a set has an alignment depends on its form.
    if (StyleChanges(s, c, &Style::HasAlignment, &Style::GetAlignment))
        d.SetAlignment(s.GetAlignment());
    if (StyleChanges(s, c, &Style::HasTextEffects, &Style::GetTextEffects))
    {
        int effects = d.GetTextEffects();
        int effectFlags = d.GetTextEffectFlags();
        wxRichTextCombineBitlists(effects, s.GetTextEffects(), effectFlags, s.GetTextEffectFlags());
        d.SetTextEffects(effects);
        d.SetTextEffectFlags(effectFlags);
    }
}

} // namespace vellomy::detail
