// Shared by wxRichTextAttr::Apply and the flat-over-extended wxRichTextApplyStyle: the rules
// for every attribute but the font, writing into either kind of set.
#pragma once

#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextAttr.h"

namespace vellomy::detail
{

// Applied when the style has the attribute and the comparison set is absent, lacks it or holds
// another value. No flag is ever cleared.
template <class Destination>
void ApplyNonFontAttributes(Destination& d, const wxRichTextAttr& s, const wxRichTextAttr* c)
{
    if (s.HasTextColour() && (!c || !c->HasTextColour() || c->GetTextColour() != s.GetTextColour()))
        d.SetTextColour(s.GetTextColour());
    if (s.HasBackgroundColour() &&
        (!c || !c->HasBackgroundColour() || c->GetBackgroundColour() != s.GetBackgroundColour()))
        d.SetBackgroundColour(s.GetBackgroundColour());
    if (s.HasAlignment() && (!c || !c->HasAlignment() || c->GetAlignment() != s.GetAlignment()))
        d.SetAlignment(s.GetAlignment());
    if (s.HasTabs() && (!c || !c->HasTabs() || !wxRichTextTabsEq(c->GetTabs(), s.GetTabs())))
        d.SetTabs(s.GetTabs());
    if (s.HasLeftIndent() &&
        (!c || !c->HasLeftIndent() || c->GetLeftIndent() != s.GetLeftIndent() ||
         c->GetLeftSubIndent() != s.GetLeftSubIndent()))
        d.SetLeftIndent(s.GetLeftIndent(), s.GetLeftSubIndent());
    if (s.HasRightIndent() &&
        (!c || !c->HasRightIndent() || c->GetRightIndent() != s.GetRightIndent()))
        d.SetRightIndent(s.GetRightIndent());
    if (s.HasParagraphSpacingAfter() &&
        (!c || !c->HasParagraphSpacingAfter() ||
         c->GetParagraphSpacingAfter() != s.GetParagraphSpacingAfter()))
        d.SetParagraphSpacingAfter(s.GetParagraphSpacingAfter());
    if (s.HasParagraphSpacingBefore() &&
        (!c || !c->HasParagraphSpacingBefore() ||
         c->GetParagraphSpacingBefore() != s.GetParagraphSpacingBefore()))
        d.SetParagraphSpacingBefore(s.GetParagraphSpacingBefore());
    if (s.HasLineSpacing() &&
        (!c || !c->HasLineSpacing() || c->GetLineSpacing() != s.GetLineSpacing()))
        d.SetLineSpacing(s.GetLineSpacing());
    if (s.HasCharacterStyleName() && (!c || !c->HasCharacterStyleName() ||
                                      c->GetCharacterStyleName() != s.GetCharacterStyleName()))
        d.SetCharacterStyleName(s.GetCharacterStyleName());
    if (s.HasParagraphStyleName() && (!c || !c->HasParagraphStyleName() ||
                                      c->GetParagraphStyleName() != s.GetParagraphStyleName()))
        d.SetParagraphStyleName(s.GetParagraphStyleName());
    if (s.HasListStyleName() &&
        (!c || !c->HasListStyleName() || c->GetListStyleName() != s.GetListStyleName()))
        d.SetListStyleName(s.GetListStyleName());
    if (s.HasBulletStyle() &&
        (!c || !c->HasBulletStyle() || c->GetBulletStyle() != s.GetBulletStyle()))
        d.SetBulletStyle(s.GetBulletStyle());
    if (s.HasBulletText() && (!c || !c->HasBulletText() || c->GetBulletText() != s.GetBulletText()))
    {
        d.SetBulletText(s.GetBulletText());
        d.SetBulletFont(s.GetBulletFont());
    }
    if (s.HasBulletNumber() &&
        (!c || !c->HasBulletNumber() || c->GetBulletNumber() != s.GetBulletNumber()))
        d.SetBulletNumber(s.GetBulletNumber());
    if (s.HasBulletName() && (!c || !c->HasBulletName() || c->GetBulletName() != s.GetBulletName()))
        d.SetBulletName(s.GetBulletName());
    if (s.HasURL() && (!c || !c->HasURL() || c->GetURL() != s.GetURL()))
        d.SetURL(s.GetURL());
    if (s.HasPageBreak() && (!c || !c->HasPageBreak()))
        d.SetPageBreak();
    if (s.HasTextEffects() &&
        !(c && c->HasTextEffects() && c->GetTextEffects() == s.GetTextEffects()))
    {
        int effects = d.GetTextEffects();
        int effectFlags = d.GetTextEffectFlags();
        wxRichTextCombineBitlists(effects, s.GetTextEffects(), effectFlags, s.GetTextEffectFlags());
        d.SetTextEffects(effects);
        d.SetTextEffectFlags(effectFlags);
    }
    if (s.HasOutlineLevel() &&
        (!c || !c->HasOutlineLevel() || c->GetOutlineLevel() != s.GetOutlineLevel()))
        d.SetOutlineLevel(s.GetOutlineLevel());
}

} // namespace vellomy::detail
