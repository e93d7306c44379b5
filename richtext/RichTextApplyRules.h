// Shared by wxRichTextAttr::Apply and the wxRichTextApplyStyle functions: the rules that lay a
// style over either kind of set, optionally against a comparison set.
#pragma once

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

// Sets the style's value into the destination where StyleChanges says so.
template <class Destination, class Style, class Has, class Get, class Set>
void ApplyIfChanged(Destination& d, const Style& s, const Style* c, Has has, Get get, Set set)
{
    if (StyleChanges(s, c, has, get))
        (d.*set)((s.*get)());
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
    using S = Style;
    using D = Destination;
    ApplyIfChanged(d, s, c, &S::HasTextColour, &S::GetTextColour, &D::SetTextColour);
    ApplyIfChanged(d, s, c, &S::HasBackgroundColour, &S::GetBackgroundColour,
                   &D::SetBackgroundColour);
    ApplyIfChanged(d, s, c, &S::HasAlignment, &S::GetAlignment, &D::SetAlignment);
    if (s.HasTabs() && (!c || !c->HasTabs() || !wxRichTextTabsEq(c->GetTabs(), s.GetTabs())))
        d.SetTabs(s.GetTabs());
    if (s.HasLeftIndent() &&
        (!c || !c->HasLeftIndent() || c->GetLeftIndent() != s.GetLeftIndent() ||
         c->GetLeftSubIndent() != s.GetLeftSubIndent()))
        d.SetLeftIndent(s.GetLeftIndent(), s.GetLeftSubIndent());
    ApplyIfChanged(d, s, c, &S::HasRightIndent, &S::GetRightIndent, &D::SetRightIndent);
    ApplyIfChanged(d, s, c, &S::HasParagraphSpacingAfter, &S::GetParagraphSpacingAfter,
                   &D::SetParagraphSpacingAfter);
    ApplyIfChanged(d, s, c, &S::HasParagraphSpacingBefore, &S::GetParagraphSpacingBefore,
                   &D::SetParagraphSpacingBefore);
    ApplyIfChanged(d, s, c, &S::HasLineSpacing, &S::GetLineSpacing, &D::SetLineSpacing);
    ApplyIfChanged(d, s, c, &S::HasCharacterStyleName, &S::GetCharacterStyleName,
                   &D::SetCharacterStyleName);
    ApplyIfChanged(d, s, c, &S::HasParagraphStyleName, &S::GetParagraphStyleName,
                   &D::SetParagraphStyleName);
    ApplyIfChanged(d, s, c, &S::HasListStyleName, &S::GetListStyleName, &D::SetListStyleName);
    ApplyIfChanged(d, s, c, &S::HasBulletStyle, &S::GetBulletStyle, &D::SetBulletStyle);
    if (StyleChanges(s, c, &S::HasBulletText, &S::GetBulletText))
    {
        d.SetBulletText(s.GetBulletText());
        d.SetBulletFont(s.GetBulletFont());
    }
    ApplyIfChanged(d, s, c, &S::HasBulletNumber, &S::GetBulletNumber, &D::SetBulletNumber);
    ApplyIfChanged(d, s, c, &S::HasBulletName, &S::GetBulletName, &D::SetBulletName);
    ApplyIfChanged(d, s, c, &S::HasURL, &S::GetURL, &D::SetURL);
    if (s.HasPageBreak() && (!c || !c->HasPageBreak()))
        d.SetPageBreak();
    if (StyleChanges(s, c, &S::HasTextEffects, &S::GetTextEffects))
    {
        int effects = d.GetTextEffects();
        int effectFlags = d.GetTextEffectFlags();
        wxRichTextCombineBitlists(effects, s.GetTextEffects(), effectFlags, s.GetTextEffectFlags());
        d.SetTextEffects(effects);
        d.SetTextEffectFlags(effectFlags);
    }
    ApplyIfChanged(d, s, c, &S::HasOutlineLevel, &S::GetOutlineLevel, &D::SetOutlineLevel);
}

} // namespace vellomy::detail
