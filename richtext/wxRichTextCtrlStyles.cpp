// The control's style operations: reading and applying styles, the style of typed text and
// the bold, italic, underline and alignment commands.
#include "richtext/wxRichTextCtrl.h"

#include "richtext/RichTextStyleChange.h"
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextAction.h"
#include "richtext/wxRichTextParagraph.h"

#include <wx/intl.h>

namespace vellomy
{

bool wxRichTextCtrl::GetStyle(long position, wxTextAttrEx& style)
{
    return m_buffer.GetStyle(position, style);
}

bool wxRichTextCtrl::GetStyle(long position, wxRichTextAttr& style)
{
    return m_buffer.GetStyle(position, style);
}

bool wxRichTextCtrl::GetUncombinedStyle(long position, wxTextAttrEx& style)
{
    return m_buffer.GetUncombinedStyle(position, style);
}

// Callers' ranges end one past the last character, while the buffer's include it; ToInternal
// converts between them.
bool wxRichTextCtrl::GetStyleForRange(const wxRichTextRange& range, wxTextAttrEx& style)
{
    return m_buffer.GetStyleForRange(range.ToInternal(), style);
}

bool wxRichTextCtrl::GetStyleForRange(const wxRichTextRange& range, wxRichTextAttr& style)
{
    // The copy carries the caller's attributes into the query and the answer back; style is
    // overwritten even when the result is false.
    wxTextAttrEx extended = style;
    const bool found = GetStyleForRange(range, extended);
    style = extended;
    return found;
}

// The end is exclusive here and inclusive in the buffer: SetStyle(3, 8, style) changes positions 3
// to 7.
bool wxRichTextCtrl::SetStyle(long start, long end, const wxTextAttrEx& style)
{
    return m_buffer.SetStyle(wxRichTextRange(start, end - 1), style, RT_SETSTYLE_WITH_UNDO);
}

bool wxRichTextCtrl::SetStyle(const wxRichTextRange& range, const wxTextAttrEx& style)
{
    // The range is passed on unconverted, because the overload takes one off the end itself;
    // ToInternal here would lose a character.
    return SetStyle(range.GetStart(), range.GetEnd(), style);
}

bool wxRichTextCtrl::SetStyleEx(const wxRichTextRange& range, const wxRichTextAttr& style,
                                int flags)
{
    // No change of style goes around undo and the allowance.
    return m_buffer.SetStyle(range.ToInternal(), style, flags | RT_SETSTYLE_WITH_UNDO);
}

void wxRichTextCtrl::FormatEmptyParagraph(long position, const wxTextAttrEx& style)
{
    wxRichTextParagraph* paragraph = m_buffer.GetParagraphAtPosition(position);
    // A paragraph's range counts its own end position, so an empty one has length 1.
    if (!paragraph || paragraph->GetRange().GetLength() > 1)
        return; // it holds text, whose own format stands
    wxTextAttrEx characters = style;
    // Paragraph attributes such as alignment are masked out; only character formatting is taken
    // over.
    characters.SetFlags(style.GetFlags() & RT_ATTR_CHARACTER);
    std::unique_ptr<wxRichTextAction> action =
        MakeStyleAction(m_buffer, RT_SETSTYLE_WITH_UNDO, _("Change Style"), paragraph->GetRange());
    wxRichTextParagraph* target = TargetFor(paragraph, action.get());
    bool changed = false;
    const auto take = [&](wxTextAttrEx& attributes)
    {
        wxTextAttrEx updated = attributes;
        // The style is tried on a copy, so that changed is set only by a real difference.
        // Otherwise an action that alters nothing would be submitted.
        wxRichTextApplyStyle(updated, characters);
        if (updated == attributes)
            return;
        attributes = updated;
        changed = true;
    };
    // Its empty run too, whose own attributes would stand over the paragraph's.
    take(target->GetAttributes());
    for (wxRichTextObject* run : target->GetChildren())
        take(run->GetAttributes());
    if (changed)
        SubmitIfAny(std::move(action), m_buffer);
}

bool wxRichTextCtrl::SetDefaultStyle(const wxTextAttrEx& style)
{
    return m_buffer.SetDefaultStyle(style);
}

bool wxRichTextCtrl::SetAndShowDefaultStyle(const wxRichTextAttr& attr)
{
    // Only the given attributes change: typed text keeps the rest of the style at the caret.
    wxTextAttrEx style = GetDefaultStyle();
    wxRichTextApplyStyle(style, attr);
    SetDefaultStyle(style);
    // Remembers the caret for which this style was chosen. The next SetDefaultStyleToCursorStyle,
    // as after a caret move, replaces the style and clears the mark.
    m_caretPositionForDefaultStyle = m_caretPosition;
    return true;
}

// At a paragraph's start the character before the caret belongs to the previous paragraph, so the
// paragraph's own first position is used for style lookups. If a paragraph starts at 12, caret 11
// gives 12, while caret 14 stays 14.
long wxRichTextCtrl::GetAdjustedCaretPosition(long caretPosition) const
{
    const wxRichTextParagraph* paragraph = m_buffer.GetParagraphAtPosition(caretPosition + 1);
    if (paragraph && caretPosition + 1 == paragraph->GetRange().GetStart())
        return caretPosition + 1;
    return caretPosition;
}

bool wxRichTextCtrl::SetDefaultStyleToCursorStyle()
{
    wxTextAttrEx attr;
    attr.SetFlags(RT_ATTR_CHARACTER);
    // On failure both the default style and its caret mark stay as they were.
    if (!GetUncombinedStyle(GetAdjustedCaretPosition(m_caretPosition), attr))
        return false;
    SetDefaultStyle(attr);
    // No caret has position -2, as the lowest is -1, so this marks that no style was chosen by
    // hand.
    m_caretPositionForDefaultStyle = -2;
    return true;
}

bool wxRichTextCtrl::HasCharacterAttributes(const wxRichTextRange& range,
                                            const wxRichTextAttr& style) const
{
    return m_buffer.HasCharacterAttributes(range.ToInternal(), style);
}

bool wxRichTextCtrl::HasParagraphAttributes(const wxRichTextRange& range,
                                            const wxRichTextAttr& style) const
{
    return m_buffer.HasParagraphAttributes(range.ToInternal(), style);
}

namespace
{

// The font part of a character style as typed text at the caret would have it.
RichTextFont FontAtCaret(wxRichTextCtrl& ctrl, long position, long flag)
{
    // Only the font attribute named by flag is asked for. A failed lookup gives an empty font,
    // which is why the callers test IsOk first.
    wxTextAttrEx style;
    style.SetFlags(flag);
    if (!ctrl.GetStyle(position, style))
        return RichTextFont();
    // A style toggled at the caret but not yet typed with lies over the text's own, so a second
    // toggle sees the first and reverses it.
    if (ctrl.IsDefaultStyleShowing())
        wxRichTextApplyStyle(style, ctrl.GetDefaultStyle());
    return style.GetFont();
}

} // namespace

bool wxRichTextCtrl::IsSelectionBold()
{
    // With a selection the text itself is tested; without one, the style that typing at the caret
    // would have.
    if (HasSelection())
    {
        wxRichTextAttr attr;
        attr.SetFontWeight(RichTextFont::BoldCode);
        return HasCharacterAttributes(GetSelectionRange(), attr);
    }
    const RichTextFont font =
        FontAtCaret(*this, GetAdjustedCaretPosition(m_caretPosition), RT_ATTR_FONT_WEIGHT);
    return font.IsOk() && font.GetWeight() == RichTextFont::BoldCode;
}

bool wxRichTextCtrl::IsSelectionItalics()
{
    if (HasSelection())
    {
        wxRichTextAttr attr;
        attr.SetFontStyle(RichTextFont::ItalicCode);
        return HasCharacterAttributes(GetSelectionRange(), attr);
    }
    const RichTextFont font =
        FontAtCaret(*this, GetAdjustedCaretPosition(m_caretPosition), RT_ATTR_FONT_ITALIC);
    return font.IsOk() && font.GetStyle() == RichTextFont::ItalicCode;
}

bool wxRichTextCtrl::IsSelectionUnderlined()
{
    if (HasSelection())
    {
        wxRichTextAttr attr;
        attr.SetFontUnderlined(true);
        return HasCharacterAttributes(GetSelectionRange(), attr);
    }
    const RichTextFont font =
        FontAtCaret(*this, GetAdjustedCaretPosition(m_caretPosition), RT_ATTR_FONT_UNDERLINE);
    return font.IsOk() && font.GetUnderlined();
}

bool wxRichTextCtrl::IsSelectionAligned(wxTextAttrAlignment alignment)
{
    wxRichTextAttr attr;
    attr.SetAlignment(alignment);
    if (HasSelection())
        return HasParagraphAttributes(GetSelectionRange(), attr);
    // The position after the caret is looked up, so a caret at a paragraph's start finds that
    // paragraph and not the one before.
    const wxRichTextParagraph* paragraph = m_buffer.GetParagraphAtPosition(m_caretPosition + 1);
    // HasParagraphAttributes converts with ToInternal, so the paragraph's internal range is first
    // turned into the callers' form.
    return paragraph && HasParagraphAttributes(paragraph->GetRange().FromInternal(), attr);
}

// Common end of the bold, italic and underline commands. A selection is restyled with undo;
// without one only the style for typing changes, and the text is untouched.
bool wxRichTextCtrl::ApplyCharacterToggle(const wxRichTextAttr& attr)
{
    if (HasSelection())
        return SetStyleEx(GetSelectionRange(), attr,
                          RT_SETSTYLE_WITH_UNDO | RT_SETSTYLE_OPTIMIZE |
                              RT_SETSTYLE_CHARACTERS_ONLY);
    return SetAndShowDefaultStyle(attr);
}

bool wxRichTextCtrl::ApplyBoldToSelection()
{
    wxRichTextAttr attr;
    // Turning bold off sets the normal weight explicitly, since an attribute left out would leave
    // the text as it is.
    attr.SetFontWeight(IsSelectionBold() ? RichTextFont::NormalCode : RichTextFont::BoldCode);
    return ApplyCharacterToggle(attr);
}

bool wxRichTextCtrl::ApplyItalicToSelection()
{
    wxRichTextAttr attr;
    attr.SetFontStyle(IsSelectionItalics() ? RichTextFont::NormalCode : RichTextFont::ItalicCode);
    return ApplyCharacterToggle(attr);
}

bool wxRichTextCtrl::ApplyUnderlineToSelection()
{
    wxRichTextAttr attr;
    attr.SetFontUnderlined(!IsSelectionUnderlined());
    return ApplyCharacterToggle(attr);
}

// Unlike the character commands this is no toggle: applying the same alignment again keeps it.
// Without a selection it formats the caret's paragraph, and returns false if there is none.
bool wxRichTextCtrl::ApplyAlignmentToSelection(wxTextAttrAlignment alignment)
{
    wxRichTextAttr attr;
    attr.SetAlignment(alignment);
    if (HasSelection())
        return SetStyleEx(GetSelectionRange(), attr, RT_SETSTYLE_WITH_UNDO);
    const wxRichTextParagraph* paragraph = m_buffer.GetParagraphAtPosition(m_caretPosition + 1);
    if (!paragraph)
        return false;
    return SetStyleEx(paragraph->GetRange().FromInternal(), attr,
                      RT_SETSTYLE_WITH_UNDO | RT_SETSTYLE_OPTIMIZE | RT_SETSTYLE_PARAGRAPHS_ONLY);
}

} // namespace vellomy
