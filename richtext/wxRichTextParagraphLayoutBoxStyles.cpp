// Setting, reading and comparing styles over ranges, and style sheets of the paragraph layout
// box; list styles and numbering are in wxRichTextParagraphLayoutBoxLists.cpp.
#include "richtext/RichTextAttributeTable.h"
#include "richtext/RichTextStyleChange.h"
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextAction.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextListStyleDefinition.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextParagraphLayoutBox.h"
#include "richtext/wxRichTextPlainText.h"
#include "richtext/wxRichTextStyleSheet.h"

#include <wx/intl.h>

#include <memory>

namespace vellomy
{
namespace
{

// The text effects that show: an attribute set without them shows none.
int ShownEffects(const wxTextAttrEx& style)
{
    // A bit counts only if the mask names it: effects 5 under mask 4 show as 4.
    return style.HasFlag(RT_ATTR_EFFECTS) ? style.GetTextEffects() & style.GetTextEffectFlags() : 0;
}

// Whether text of the one combined style looks as text of the other: one style may name what the
// other leaves to the paragraph, as long as the values agree.
bool ShowAlike(const wxTextAttrEx& first, const wxTextAttrEx& second)
{
    // Effects are compared apart from the rest so that a style that switches an effect off equals
    // one that doesn't mention effects; both show 0.
    return wxTextAttrEqPartial(first, second, RT_ATTR_CHARACTER & ~RT_ATTR_EFFECTS) &&
           ShownEffects(first) == ShownEffects(second);
}

// The character part of a style.
wxTextAttrEx CharacterPart(const wxTextAttrEx& style)
{
    // Only the flags are cut. The paragraph values stay in the copy but no longer count as set.
    wxTextAttrEx part = style;
    part.SetFlags(style.GetFlags() & RT_ATTR_CHARACTER);
    return part;
}

} // namespace

// Chooses the attributes for text written at a position: those of the run already there if the
// given style would look the same, otherwise the style itself. Reusing the run's own attributes
// lets the new text match its neighbours exactly.
wxTextAttrEx wxRichTextParagraphLayoutBox::StyleToWriteOver(long position,
                                                            const wxTextAttrEx& style) const
{
    const wxRichTextParagraph* paragraph = GetParagraphAtPosition(position, false);
    const auto* run = dynamic_cast<const wxRichTextPlainText*>(GetLeafObjectAtPosition(position));
    // Where no plain text run covers the position there is nothing to match, so the style is
    // returned as given.
    if (!paragraph || !run || !run->GetRange().Contains(position))
        return style;
    // Both sides are combined with the paragraph before they are compared, so a run that inherits
    // bold equals a style that states it.
    const wxTextAttrEx own = CharacterPart(run->GetAttributes());
    // Only the text's own attributes: what the style adds for paragraphs would come into the new
    // text's attributes too, and keep it apart from the text about it.
    return ShowAlike(paragraph->GetCombinedAttributes(own),
                     paragraph->GetCombinedAttributes(CharacterPart(style)))
               ? own
               : style;
}

// Works in two stages for a paragraph: first its own attributes, then those of the runs inside the
// range, split off at the range's ends. The order matters when optimizing, since a run is compared
// with what its paragraph gives it after the first stage.
bool wxRichTextParagraphLayoutBox::SetStyle(const wxRichTextRange& range,
                                            const wxRichTextAttr& style, int flags)
{
    const bool paragraphsOnly = (flags & RT_SETSTYLE_PARAGRAPHS_ONLY) != 0;
    const bool charactersOnly = (flags & RT_SETSTYLE_CHARACTERS_ONLY) != 0;
    const bool optimize = (flags & RT_SETSTYLE_OPTIMIZE) != 0;
    const bool reset = (flags & RT_SETSTYLE_RESET) != 0;
    const bool remove = (flags & RT_SETSTYLE_REMOVE) != 0;
    // Both answers come from the style as passed, before the sheet is consulted, so attributes
    // that a named style brings in do not by themselves cause the runs to be changed.
    const bool characterStyle = style.IsCharacterStyle();
    const bool paragraphStyle = style.IsParagraphStyle();

    wxRichTextStyleSheet* sheet = GetStyleSheet();
    wxRichTextAttr wholeStyle(style);
    // A named style is expanded so that the targets receive its attributes as well as its name.
    // Removal skips this and works with just the attributes the caller listed.
    if (!remove && sheet && wholeStyle.HasParagraphStyleName())
        if (auto* def = sheet->FindParagraphStyle(wholeStyle.GetParagraphStyleName()))
            wholeStyle.Apply(def->GetStyleMergedWithBase(sheet));

    // Taken after the paragraph style was expanded, so the character attributes of that definition
    // reach the runs too, provided the caller's style has character attributes.
    wxRichTextAttr characterAttributes(wholeStyle);
    characterAttributes.SetFlags(characterAttributes.GetFlags() & RT_ATTR_CHARACTER);
    if (!remove && sheet && characterAttributes.HasCharacterStyleName())
        if (auto* def = sheet->FindCharacterStyle(characterAttributes.GetCharacterStyleName()))
            characterAttributes.Apply(def->GetStyleMergedWithBase(sheet));

    std::unique_ptr<wxRichTextAction> action =
        MakeStyleAction(*this, flags, _("Change Style"), range);
    // With an action the change is made on copies, and the action makes it later.
    if (!action)
        NoteChange();

    for (wxRichTextParagraph* paragraph : ParagraphsOverlapping(m_children, range, true))
    {

        // Copied before anything is written, because without an action the target is the paragraph
        // itself and its combined style would change during the first stage.
        const wxRichTextAttr paragraphCombined(paragraph->GetCombinedAttributes());
        wxRichTextParagraph* target = TargetFor(paragraph, action.get());

        if ((paragraphStyle || paragraphsOnly) && !charactersOnly)
        {
            // Removing, resetting and optimizing exclude one another, in that order of precedence.
            // A reset replaces the attributes whole, while the last two lay the style over what is
            // there.
            if (remove)
                wxRichTextRemoveStyle(target->GetAttributes(), style);
            else if (reset)
                target->SetAttributes(wholeStyle);
            else if (optimize)
            {
                wxRichTextAttr comparison(paragraphCombined);
                wxRichTextApplyStyle(target->GetAttributes(), wholeStyle, &comparison);
            }
            else
                wxRichTextApplyStyle(target->GetAttributes(), wholeStyle);
        }
        if (paragraphsOnly)
            continue;
        // The last position of a paragraph lies after its text, so a range that starts there
        // covers none of its runs.
        if (!characterStyle || range.GetStart() == target->GetRange().GetEnd())
            continue;

        // The range may reach past this paragraph on both sides. For a paragraph at 10 to 20 and a
        // range of 5 to 14, the part handled here is 10 to 14.
        wxRichTextRange childRange = range;
        childRange.LimitTo(target->GetRange());

        wxRichTextObject* firstObject = nullptr;
        // A range that starts inside a run needs a split there, so that the text before it keeps
        // its old style.
        if (childRange.GetStart() == target->GetRange().GetStart())
            firstObject = target->GetChild(0);
        else
            firstObject = target->SplitAt(range.GetStart());

        wxRichTextObject* lastObject = nullptr;
        // No split is needed when the range reaches the paragraph's end or the last text position
        // before it. Otherwise, with the part ending at 14, the split is made at 15 and lastObject
        // is the piece that ends at 14.
        if (target->GetRange().GetEnd() == childRange.GetEnd() ||
            target->GetRange().GetEnd() == childRange.GetEnd() + 1)
            lastObject = target->GetChildren().back();
        else
            target->SplitAt(childRange.GetEnd() + 1, &lastObject);

        if (!firstObject || !lastObject)
            continue;
        // The indexes are taken after both splits, since a split adds a child and moves those
        // behind it.
        const int firstIndex = target->IndexOfChild(firstObject);
        const int lastIndex = target->IndexOfChild(lastObject);
        // A negative index at either end makes the loop run zero times.
        for (int c = firstIndex; c >= 0 && c <= lastIndex; ++c)
        {
            wxRichTextObject* child = target->GetChild(static_cast<size_t>(c));
            if (remove)
                wxRichTextRemoveStyle(child->GetAttributes(), style);
            else if (reset)
                child->SetAttributes(characterAttributes);
            else if (optimize)
            {
                wxRichTextAttr comparison(target->GetCombinedAttributes(child->GetAttributes()));
                wxRichTextApplyStyle(child->GetAttributes(), characterAttributes, &comparison);
            }
            else
                wxRichTextApplyStyle(child->GetAttributes(), characterAttributes);
        }
    }

    SubmitIfAny(std::move(action), *this);
    return true;
}

bool wxRichTextParagraphLayoutBox::SetStyle(const wxRichTextRange& range, const wxTextAttrEx& style,
                                            int flags)
{
    return SetStyle(range, wxRichTextAttr(style), flags);
}

// The style is read as well as written: its flags on entry decide whether paragraph or character
// attributes are fetched. A caller that reuses the variable must set the flags again, because the
// result replaces them.
bool wxRichTextParagraphLayoutBox::GetStyle(long position, wxTextAttrEx& style)
{
    return DoGetStyle(position, style, true);
}

bool wxRichTextParagraphLayoutBox::GetStyle(long position, wxRichTextAttr& style)
{
    // Starts as a copy of the caller's style, because DoGetStyle reads the flags to choose what to
    // fetch. On failure the caller's style stays as it was.
    wxTextAttrEx extended = style;
    if (!GetStyle(position, extended))
        return false;
    style = extended;
    return true;
}

// Gives just what is set on the object itself, without what it inherits from its paragraph or the
// basic style.
bool wxRichTextParagraphLayoutBox::GetUncombinedStyle(long position, wxTextAttrEx& style)
{
    return DoGetStyle(position, style, false);
}

bool wxRichTextParagraphLayoutBox::GetUncombinedStyle(long position, wxRichTextAttr& style)
{
    wxTextAttrEx extended = style;
    if (!GetUncombinedStyle(position, extended))
        return false;
    style = extended;
    return true;
}

bool wxRichTextParagraphLayoutBox::DoGetStyle(long position, wxTextAttrEx& style,
                                              bool combineStyles)
{
    // A request with paragraph attributes is answered from the paragraph alone, even if it names
    // character attributes too.
    if (style.IsParagraphStyle())
    {
        const wxRichTextParagraph* paragraph = GetParagraphAtPosition(position, false);
        if (!paragraph)
            return false;
        if (combineStyles)
        {
            // The basic style goes underneath, so an attribute set on the paragraph wins and one
            // it leaves out comes from the box.
            wxTextAttrEx combined = GetBasicStyle();
            wxRichTextApplyStyle(combined, paragraph->GetAttributes());
            style = combined;
        }
        else
            style = paragraph->GetAttributes();
        return true;
    }

    const wxRichTextObject* object = GetLeafObjectAtPosition(position);
    if (!object)
    {
        // An empty paragraph read from a file has no run: its text's format is its own.
        const wxRichTextParagraph* empty = GetParagraphAtPosition(position, false);
        // A paragraph that has children but no leaf at this position is a failure, not an empty
        // paragraph.
        if (!empty || empty->GetChildCount() > 0)
            return false;
        style = combineStyles ? empty->GetCombinedAttributes() : empty->GetAttributes();
        return true;
    }
    // An object whose parent is not a paragraph has nothing to combine with here, so its own
    // attributes are returned even when combining was asked for.
    const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(object->GetParent());
    if (combineStyles && paragraph)
        style = paragraph->GetCombinedAttributes(object->GetAttributes());
    else
        style = object->GetAttributes();
    return true;
}

// Finds the attributes that the whole range agrees on by feeding paragraphs and runs to
// CollectStyle one after another. What differs is missing from the result. The answer is true even
// if nothing overlaps the range, with an empty style.
bool wxRichTextParagraphLayoutBox::GetStyleForRange(const wxRichTextRange& range,
                                                    wxTextAttrEx& style)
{
    style = wxTextAttrEx();
    // These two remember what was found to differ and must live as long as the whole walk;
    // starting them afresh for a paragraph would let a dropped attribute back in.
    long multipleStyleAttributes = 0;
    int multipleTextEffectAttributes = 0;
    for (wxRichTextObject* child : m_children)
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
        if (!paragraph || paragraph->GetRange().IsOutside(range))
            continue;
        // With no run to speak for the text, the paragraph supplies both its paragraph and its
        // character attributes.
        if (paragraph->GetChildCount() == 0)
        {
            CollectStyle(style, paragraph->GetCombinedAttributes(), multipleStyleAttributes,
                         multipleTextEffectAttributes);
            continue;
        }
        wxTextAttrEx paragraphStyle = paragraph->GetCombinedAttributes();
        // The paragraph's character attributes are masked out because the runs may override them.
        // If the paragraph has size 10 and its runs have 12, counting both would report the size
        // as mixed.
        paragraphStyle.SetFlags(paragraphStyle.GetFlags() & RT_ATTR_PARAGRAPH);
        CollectStyle(style, paragraphStyle, multipleStyleAttributes, multipleTextEffectAttributes);
        for (wxRichTextObject* object : paragraph->GetChildren())
        {
            if (object->GetRange().IsOutside(range))
                continue;
            wxTextAttrEx objectStyle = paragraph->GetCombinedAttributes(object->GetAttributes());
            objectStyle.SetFlags(objectStyle.GetFlags() & RT_ATTR_CHARACTER);
            CollectStyle(style, objectStyle, multipleStyleAttributes, multipleTextEffectAttributes);
        }
    }
    return true;
}

// Merges one more style into the running result. The caller passes the same current, multiple and
// multipleEffects for the whole range, and the order of the styles decides which value is taken
// first.
bool wxRichTextParagraphLayoutBox::CollectStyle(wxTextAttrEx& current, const wxTextAttrEx& style,
                                                long& multiple, int& multipleEffects)
{
    // An attribute first met is taken; met again with another value it is dropped for good.
    auto collect = [&](long flag, bool inStyle, bool inCurrent, auto differs, auto take)
    {
        // The check of multiple makes a drop final. For sizes 10, 12, 10 the second removes the
        // size, and without this check the third would bring 10 back as if the range agreed.
        if (!inStyle || (multiple & flag))
            return;
        if (inCurrent)
        {
            if (differs())
            {
                multiple |= flag;
                current.RemoveFlag(flag);
            }
        }
        else
        {
            take();
            current.AddFlag(flag);
        }
    };

    // The parts of a font are collected one by one, so text that shares a face but not a size
    // still reports the face.
    const RichTextFont& styleFont = style.GetFont();
    const bool fontApplies = styleFont.IsOk() && style.HasFont();
    auto fontPart = [&](long flag, auto get, auto set)
    {
        collect(
            flag, fontApplies && style.HasFlag(flag),
            current.GetFont().IsOk() && current.HasFlag(flag),
            [&] { return get(current.GetFont()) != get(styleFont); },
            [&]
            {
                // A font object is needed to hold even one part, so a normal font stands in first.
                // Its other parts are not reported, because the style flags are preserved and
                // collect adds just the flag of the part taken.
                if (!current.GetFont().IsOk())
                    wxSetFontPreservingStyles(current, RichTextFont::Normal());
                if (get(current.GetFont()) != get(styleFont))
                {
                    RichTextFont font = current.GetFont();
                    set(font, get(styleFont));
                    wxSetFontPreservingStyles(current, font);
                }
            });
    };
    fontPart(
        RT_ATTR_FONT_SIZE, [](const RichTextFont& f) { return f.GetPointSize(); },
        [](RichTextFont& f, int v) { f.SetPointSize(v); });
    fontPart(
        RT_ATTR_FONT_ITALIC, [](const RichTextFont& f) { return f.GetStyle(); },
        [](RichTextFont& f, int v) { f.SetStyle(v); });
    fontPart(
        RT_ATTR_FONT_WEIGHT, [](const RichTextFont& f) { return f.GetWeight(); },
        [](RichTextFont& f, int v) { f.SetWeight(v); });
    fontPart(
        RT_ATTR_FONT_FACE, [](const RichTextFont& f) { return f.GetFaceName(); },
        [](RichTextFont& f, const wxString& v) { f.SetFaceName(v); });
    fontPart(
        RT_ATTR_FONT_UNDERLINE, [](const RichTextFont& f) { return f.GetUnderlined(); },
        [](RichTextFont& f, bool v) { f.SetUnderlined(v); });

    const wxTextAttrEx& s = style;
    wxTextAttrEx& c = current;
    // A table row brings its own test, comparison and copying, so an attribute marked for this
    // walk is collected without further code here.
    for (const RichTextAttributeRow& row : RichTextAttributes)
        if (row.In(RT_WALK_COLLECT))
            collect(
                row.flag, (s.*row.has)(), (c.*row.has)(), [&] { return !row.same(c, s); },
                [&] { row.take(c, s); });
    // Whether a set has an alignment depends on its form.
    collect(
        RT_ATTR_ALIGNMENT, s.HasAlignment(), c.HasAlignment(),
        [&] { return c.GetAlignment() != s.GetAlignment(); },
        [&] { c.SetAlignment(s.GetAlignment()); });

    // Effects are compared bit by bit under the next style's mask; differing bits leave the
    // current mask, while the effects flag stays.
    if (s.HasTextEffects() && !(multiple & RT_ATTR_EFFECTS))
    {
        // With current effects 3 under mask 3 and next effects 1 under mask 3, the differing bits
        // are 2. They go into multipleEffects, and the current mask shrinks to 1.
        if (c.HasTextEffects())
        {
            const int mask = s.GetTextEffectFlags();
            const int differing = (c.GetTextEffects() & mask) ^ (s.GetTextEffects() & mask);
            multipleEffects |= differing;
            c.SetTextEffectFlags(c.GetTextEffectFlags() & ~differing);
        }
        else
        {
            // The first style with effects supplies both the bits and the mask that later styles
            // are compared with.
            c.SetTextEffects(s.GetTextEffects());
            c.SetTextEffectFlags(s.GetTextEffectFlags());
        }
    }

    return true;
}

bool wxRichTextParagraphLayoutBox::HasCharacterAttributes(const wxRichTextRange& range,
                                                          const wxTextAttrEx& style) const
{
    return HasCharacterAttributes(range, wxRichTextAttr(style));
}

// Counts the text runs in the range and those that match, and is true when the counts are equal:
// two bold runs out of three give false. A range without text gives true, as 0 equals 0.
bool wxRichTextParagraphLayoutBox::HasCharacterAttributes(const wxRichTextRange& range,
                                                          const wxRichTextAttr& style) const
{
    int seen = 0;
    int matching = 0;
    for (wxRichTextParagraph* paragraph : ParagraphsOverlapping(m_children, range, false))
    {
        for (wxRichTextObject* object : paragraph->GetChildren())
        {
            // Objects other than plain text are left out of both counts, so an image between bold
            // runs doesn't spoil the match.
            if (!dynamic_cast<wxRichTextPlainText*>(object) || object->GetRange().IsOutside(range))
                continue;
            ++seen;
            const wxTextAttrEx combined = paragraph->GetCombinedAttributes(object->GetAttributes());
            // The caller's flags pick what is compared; other attributes of the run may differ.
            if (wxTextAttrEqPartial(combined, style, static_cast<int>(style.GetFlags())))
                ++matching;
        }
    }
    return seen == matching;
}

bool wxRichTextParagraphLayoutBox::HasParagraphAttributes(const wxRichTextRange& range,
                                                          const wxTextAttrEx& style) const
{
    return HasParagraphAttributes(range, wxRichTextAttr(style));
}

// Compares paragraphs by their attributes laid over the basic style and doesn't look at runs, so
// formatting set on a run has no influence. If no paragraph overlaps the range the result is true.
bool wxRichTextParagraphLayoutBox::HasParagraphAttributes(const wxRichTextRange& range,
                                                          const wxRichTextAttr& style) const
{
    int seen = 0;
    int matching = 0;
    for (wxRichTextParagraph* paragraph : ParagraphsOverlapping(m_children, range, false))
    {
        wxTextAttrEx combined = GetBasicStyle();
        wxRichTextApplyStyle(combined, paragraph->GetAttributes());
        ++seen;
        if (wxTextAttrEqPartial(combined, style, static_cast<int>(style.GetFlags())))
            ++matching;
    }
    return seen == matching;
}

// Brings the basic style and the paragraphs up to date with the definitions they name in the given
// sheet. The sheet is used for lookup and is not stored here. The result is false when none of the
// names were found.
bool wxRichTextParagraphLayoutBox::ApplyStyleSheet(wxRichTextStyleSheet* styleSheet)
{
    NoteChange();
    if (!styleSheet)
        return false;
    int applied = 0;

    // A copy, so the character style name looked up below is still the old one after SetBasicStyle
    // has run for the paragraph style.
    const wxTextAttrEx basic = GetBasicStyle();
    wxRichTextAttr working(basic);
    if (basic.HasParagraphStyleName())
        if (auto* def = styleSheet->FindParagraphStyle(basic.GetParagraphStyleName()))
        {
            working.Apply(def->GetStyleMergedWithBase(styleSheet));
            SetBasicStyle(working);
            ++applied;
        }
    if (basic.HasCharacterStyleName())
        if (auto* def = styleSheet->FindCharacterStyle(basic.GetCharacterStyleName()))
        {
            // Added to the same working style, so the second SetBasicStyle keeps what the
            // paragraph style brought in.
            working.Apply(def->GetStyleMergedWithBase(styleSheet));
            SetBasicStyle(working);
            ++applied;
        }

    for (wxRichTextObject* child : m_children)
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
        if (!paragraph)
            continue;
        // A reference into the paragraph, so the names, indent and definitions are read before
        // SetAttributes replaces what it refers to.
        const wxTextAttrEx& attr = paragraph->GetAttributes();
        const wxString& paraName = attr.GetParagraphStyleName();
        const wxString& listName = attr.GetListStyleName();
        const int indent = static_cast<int>(attr.GetLeftIndent());
        auto* paraDef = paraName.empty() ? nullptr : styleSheet->FindParagraphStyle(paraName);
        auto* listDef = listName.empty() ? nullptr : styleSheet->FindListStyle(listName);

        // In all three cases the paragraph's attributes are replaced, so formatting set directly
        // on it is lost, while its runs are not touched. A paragraph with neither definition stays
        // as it is.
        if (paraDef && listDef)
        {
            paragraph->SetAttributes(listDef->CombineWithParagraphStyle(
                indent, paraDef->GetStyleMergedWithBase(styleSheet), nullptr));
            ++applied;
        }
        else if (listDef)
        {
            // The level's attributes go over the list's general style, so they win where both set
            // a value. The level comes from the old indent.
            wxTextAttrEx listStyle = listDef->GetStyleMergedWithBase(styleSheet);
            wxRichTextApplyStyle(listStyle,
                                 listDef->GetLevelAttributes(listDef->FindLevelForIndent(indent)));
            paragraph->SetAttributes(listStyle);
            ++applied;
        }
        else if (paraDef)
        {
            paragraph->SetAttributes(paraDef->GetStyleMergedWithBase(styleSheet));
            ++applied;
        }
    }
    return applied != 0;
}

} // namespace vellomy
