// The text box's text operations: writing the program's text, the toolbar's format commands and
// the spelling check.
#include "textbox/Label.h"

#include "richtext/RichTextFlags.h"
#include "textbox/Speller.h"
#include "textbox/SpellingCheck.h"

namespace vellomy
{

namespace
{

// Characters only, recorded for undo: one step of the control's own history.
constexpr int UndoableCharacterStyle = RT_SETSTYLE_WITH_UNDO | RT_SETSTYLE_CHARACTERS_ONLY;

// A toolbar choice of size, face or colour: over the selection as one undoable step; with
// nothing selected, for the text typed at the caret.
void ApplyChoice(CustomRichTextCtrl& control, const wxTextAttrEx& style)
{
    if (control.HasSelection())
        control.SetStyleEx(control.GetSelectionRange(), style, UndoableCharacterStyle);
    control.NoteFormatChoice(style);
}

// What a bold, italic or underline button chose: for a selection, what the toggle made of it
// (`selectionHasIt`, read after it); for the caret, the button's new state, which typing follows.
bool ToggleResult(const CustomRichTextCtrl& control, bool on, bool selectionHasIt)
{
    return control.HasSelection() ? selectionHasIt : on;
}

// Puts the caret after the last character without changing the style of new text.
void CaretToEnd(CustomRichTextCtrl& control)
{
    control.SelectNone();
    control.SetCaretPosition(control.GetLastPosition() - 1);
}

} // namespace

void Label::WriteStyled(const wxString& text, bool atEnd, bool bold, bool italic, bool underlined)
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    if (bold)
        control->BeginBold();
    if (italic)
        control->BeginItalic();
    if (underlined)
        control->BeginUnderline();
    if (atEnd)
        CaretToEnd(*control);
    control->WriteText(text);
    for (int i = 0; i < 3; ++i)
        control->EndStyle();
    control->LayoutContent(false);
    m_height = CalculateHeight();
    // The program's own text is no change of the user's.
    SetDirty(false);
}

void Label::Insert(const wxString& text, bool bold, bool italic, bool underlined)
{
    WriteStyled(text, false, bold, italic, underlined);
}

void Label::Append(const wxString& text, bool bold, bool italic, bool underlined)
{
    WriteStyled(text, true, bold, italic, underlined);
}

void Label::WriteLine(const wxString& text, bool bold, bool centre)
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    if (bold)
        control->BeginBold();
    CaretToEnd(*control);
    control->WriteText(text);
    if (centre)
    {
        // The paragraphs of the text just written.
        const long end = control->GetInsertionPoint();
        control->SetSelection(end - static_cast<long>(text.length()), end);
        control->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_CENTRE);
        control->SelectNone();
        control->SetCaretPosition(end - 1);
    }
    control->EndStyle();
    control->EndStyle();
    CaretToEnd(*control);
    control->WriteText(wxT("\n"));
    control->LayoutContent(false);
    m_height = CalculateHeight();
    SetDirty(false);
}

void Label::SetFontSize(const wxFont& font)
{
    m_font = CustomRichTextCtrl::WithSanePointSize(font);
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    wxTextAttrEx style;
    style.SetFontSize(m_font.GetPointSize());
    ApplyChoice(*control, style);
}

void Label::SetFontStyle(const wxFont& font)
{
    m_font = CustomRichTextCtrl::WithSanePointSize(font);
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    wxTextAttrEx style;
    style.SetFontFaceName(m_font.GetFaceName());
    ApplyChoice(*control, style);
}

void Label::SetColour(const wxColour& colour)
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    control->EndStyle();
    wxTextAttrEx style;
    style.SetTextColour(colour);
    ApplyChoice(*control, style);
}

void Label::SetBoldOn(bool on)
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    if (on)
        control->BeginBold();
    else
        control->EndStyle();
    control->ApplyBoldToSelection();
    wxTextAttrEx chosen;
    chosen.SetFontWeight(ToggleResult(*control, on, control->IsSelectionBold())
                             ? RichTextFont::BoldCode
                             : RichTextFont::NormalCode);
    control->NoteFormatChoice(chosen);
}

void Label::SetItalicOn(bool on)
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    if (on)
        control->BeginItalic();
    else
        control->EndStyle();
    control->ApplyItalicToSelection();
    wxTextAttrEx chosen;
    chosen.SetFontStyle(ToggleResult(*control, on, control->IsSelectionItalics())
                            ? RichTextFont::ItalicCode
                            : RichTextFont::NormalCode);
    control->NoteFormatChoice(chosen);
}

void Label::SetUnderlinedOn(bool on)
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    if (on)
        control->BeginUnderline();
    else
        control->EndStyle();
    control->ApplyUnderlineToSelection();
    wxTextAttrEx chosen;
    chosen.SetFontUnderlined(ToggleResult(*control, on, control->IsSelectionUnderlined()));
    control->NoteFormatChoice(chosen);
}

void Label::ToggleScript(int effect)
{
    CustomRichTextCtrl* control = Control();
    if (!control || !control->HasSelection())
        return;
    wxTextAttrEx common;
    control->GetStyleForRange(control->GetSelectionRange(), common);
    const bool allHaveIt = common.HasTextEffects() && (common.GetTextEffects() & effect) != 0;
    // Only the two script bits change: each run keeps its own font, size and colour. A step of
    // the history like Bold, held to what the box may hold (a style repeats in the stored form
    // of accented letters).
    wxTextAttrEx change;
    change.SetTextEffects(allHaveIt ? 0 : effect);
    change.SetTextEffectFlags(RT_EFFECT_SUPERSCRIPT | RT_EFFECT_SUBSCRIPT);
    control->SetStyleEx(control->GetSelectionRange(), change,
                        RT_SETSTYLE_WITH_UNDO | RT_SETSTYLE_CHARACTERS_ONLY);
    control->FitText();
    control->Refresh(true);
}

void Label::SetSubscriptOn()
{
    ToggleScript(RT_EFFECT_SUBSCRIPT);
}

void Label::SetSuperscriptOn()
{
    ToggleScript(RT_EFFECT_SUPERSCRIPT);
}

void Label::SetAlignLeft()
{
    if (CustomRichTextCtrl* control = Control())
        control->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_LEFT);
}

void Label::SetAlignCentre()
{
    if (CustomRichTextCtrl* control = Control())
        control->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_CENTRE);
}

void Label::SetAlignRight()
{
    if (CustomRichTextCtrl* control = Control())
        control->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_RIGHT);
}

wxFont Label::GetCurrentFont()
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return m_font;
    wxTextAttrEx style;
    style.SetFont(RichTextFont::FromWxFont(m_font), RT_ATTR_FONT);
    wxString selected = control->GetStringSelection();
    selected.Trim(true);
    if (selected.empty())
        control->GetStyle(control->GetCaretPosition(), style);
    else
        control->GetStyleForRange(control->GetSelectionRange(), style);
    const wxFont font = style.GetFont().ToWxFont();
    return font.IsOk() ? font : m_font;
}

void Label::SetText(const wxString& text)
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    control->SetValue(text);
    m_height = CalculateHeight();
    SetDirty(false);
}

wxString Label::GetText() const
{
    const CustomRichTextCtrl* control = Control();
    return control ? control->GetValue() : wxString();
}

bool Label::CheckSpelling(AspellSpeller* speller, std::set<wxString>& ignoreAll,
                          std::map<wxString, wxString>& replaceAll)
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return true; // no text to check
    return SpellingCheck::CheckText(speller, *control, control->GetParent(), ignoreAll, replaceAll);
}

std::multimap<int, wxString> Label::GetSuggestions(AspellSpeller* speller, const wxString& word)
{
    return Speller::Suggest(speller, word);
}

} // namespace vellomy
