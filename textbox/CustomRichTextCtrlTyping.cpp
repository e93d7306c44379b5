// Typing in the toolbar's format, the format state sent back to the toolbar, and cut, copy and
// paste of plain text.
#include "textbox/CustomRichTextCtrl.h"

#include "document/Utility.h"
#include "richtext/RichTextBasicStyle.h"
#include "richtext/RichTextFlags.h"
#include "richtext/RichTextStyleChange.h"
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextAction.h"
#include "richtext/wxRichTextParagraph.h"
#include "textbox/TextClipboard.h"
#include "view/MainFrameServices.h"
#include "view/Viewer.h"

#include <wx/clipbrd.h>
#include <wx/intl.h>

#include <algorithm>

namespace vellomy
{

namespace
{

// Ends the saved styles that typing begins: the first through the control, as the rest.
constexpr int StylesEndedPerKey = 5;

bool IsArrowKey(int key)
{
    return key == WXK_LEFT || key == WXK_UP || key == WXK_RIGHT || key == WXK_DOWN;
}

// Ctrl+Z and Ctrl+Y, the box's own Undo and Redo.
bool IsUndoKey(const wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    const int key = event.GetKeyCode();
    return (modifiers == wxMOD_CONTROL || modifiers == (wxMOD_CONTROL | wxMOD_SHIFT)) &&
           (key == WXK_CONTROL_Z || key == WXK_CONTROL_Y);
}

} // namespace

wxFont CustomRichTextCtrl::WithSanePointSize(const wxFont& font)
{
    wxFont sane = font.IsOk() ? font : RichTextDefaultFont();
    const int size = sane.GetPointSize();
    if (size < RichTextFont::MinPointSize || size > RichTextFont::MaxPointSize)
        sane.SetPointSize(std::clamp(size, RichTextFont::MinPointSize, RichTextFont::MaxPointSize));
    return sane;
}

wxString CustomRichTextCtrl::FormatState(bool bold, bool italic, bool underline,
                                         const wxTextAttrEx& style)
{
    wxString state;
    state << (bold ? "b" : "p") << (italic ? "i" : "p") << (underline ? "u" : "p");

    const int effects = style.HasTextEffects() ? style.GetTextEffects() : 0;
    if (effects == RT_EFFECT_SUPERSCRIPT)
        state << "t";
    else if (effects == RT_EFFECT_SUBSCRIPT)
        state << "d";
    else
        state << "p";

    const RichTextFont& font = style.GetFont();
    const int size = style.HasSize() && font.IsOk() ? font.GetPointSize() : 12;
    if (size <= 9)
        state << "0";
    state << wxString::Format("%d", size);

    state << (style.HasTextColour()
                  ? wxString::FromUTF8(Utility::ColourToString(style.GetTextColour()))
                  : wxString("rgb(0, 0, 0)"));

    if (style.HasFaceName() && font.IsOk() && !font.GetFaceName().empty())
        state << wxUniChar(0x19) << font.GetFaceName();
    return state;
}

long CustomRichTextCtrl::FormatPosition() const
{
    // The character after the caret, the one the next typed character goes before; at the end
    // of a paragraph there is none, and the text being worked on is the one before the caret.
    const long position = GetInsertionPoint();
    const wxRichTextParagraph* paragraph = GetBuffer().GetParagraphAtPosition(position);
    if (paragraph && position == paragraph->GetRange().GetEnd() &&
        position > paragraph->GetRange().GetStart())
        return position - 1;
    return position;
}

void CustomRichTextCtrl::AdjustFontControls()
{
    Viewer* view = GetView();
    const bool atChoice = IsAtFormatChoice();
    if (!atChoice)
    {
        // The choice was for other text: nothing of it is kept from here on.
        m_formatChoice.reset();
        if (view)
            view->EndFormatPauses();
    }
    bool bold = IsSelectionBold();
    bool italic = IsSelectionItalics();
    bool underline = IsSelectionUnderlined();
    wxTextAttrEx style;
    if (HasSelection())
        GetStyleForRange(GetSelectionRange(), style);
    else
        GetStyle(FormatPosition(), style);
    if (atChoice)
    {
        // Where the user just chose a format, the text there may still have the old one; what
        // is typed next takes the choice, and so the toolbar keeps showing it.
        const wxTextAttrEx& chosen = m_formatChoice->chosen;
        wxRichTextApplyStyle(style, chosen);
        const RichTextFont& font = chosen.GetFont();
        if (chosen.HasFlag(RT_ATTR_FONT_WEIGHT))
            bold = font.GetWeight() == RichTextFont::BoldCode;
        if (chosen.HasFlag(RT_ATTR_FONT_ITALIC))
            italic = font.GetStyle() == RichTextFont::ItalicCode;
        if (chosen.HasFlag(RT_ATTR_FONT_UNDERLINE))
            underline = font.GetUnderlined();
    }
    // An empty box reports the format of its empty paragraph too: the toolbar shows what the
    // next key types there, not what the last box typed.
    if (view)
        view->ProcessFontControls(FormatState(bold, italic, underline, style));
}

void CustomRichTextCtrl::BeginEditingAtPointer()
{
    // The press that began the editing went to the page view while the control was hidden, and
    // so does its release: neither places the caret nor reports the format here.
    m_formatChoice.reset();
    Show(true);
    SetFocus();
    const wxPoint pointer = ScreenToClient(wxGetMousePosition());
    if (wxRect(GetClientSize()).Contains(pointer))
        MoveCaretToPoint(pointer);
    AdjustFontControls();
}

void CustomRichTextCtrl::NoteFormatChoice(const wxTextAttrEx& chosen)
{
    if (IsAtFormatChoice())
        wxRichTextApplyStyle(m_formatChoice->chosen, chosen);
    else
        m_formatChoice = FormatChoice{GetCaretPosition(), GetInternalSelectionRange(), chosen};
    if (!HasSelection())
        FormatEmptyParagraphAtCaret(chosen);
}

bool CustomRichTextCtrl::IsAtFormatChoice() const
{
    return m_formatChoice && m_formatChoice->caret == GetCaretPosition() &&
           m_formatChoice->selection == GetInternalSelectionRange();
}

void CustomRichTextCtrl::FormatEmptyParagraphAtCaret(const wxTextAttrEx& style)
{
    // A change of style like any other: undone with the box's keys, counted against what the box
    // may hold, and a change of the text that the document records.
    FormatEmptyParagraph(GetInsertionPoint(), style);
}

void CustomRichTextCtrl::OnTextEnter(wxKeyEvent& event)
{
    if (!m_editState)
        return;
    // A key uses the toolbar's choice or moves away from where it was made.
    m_formatChoice.reset();
    const int key = event.GetKeyCode();
    if (MainFrameServices* frame = GetMainFrame())
    {
        for (int i = 0; i < StylesEndedPerKey; ++i)
            EndStyle();
        // Older saved styles would only pile up, one more for every key in an empty box; the
        // style of the next character does not depend on them.
        ClearStyleStack();

        const wxFont font = WithSanePointSize(frame->GetChosenFont());
        SetFont(font);
        BeginFont(font);
        if (IsValueEmpty())
            BeginFont(font);
        BeginTextColour(frame->GetTextColour());
        if (frame->GetBoldState())
            BeginBold();
        if (frame->GetItalicState())
            BeginItalic();
        if (frame->GetUnderlineState())
            BeginUnderline();
    }
    if (IsUndoKey(event))
    {
        const unsigned long long revision = GetBuffer().GetRevision();
        OnChar(event);
        AfterUndoOrRedo(revision);
    }
    else
        TypeAsOneStep(event);
    if (IsArrowKey(key))
        AdjustFontControls();
}

void CustomRichTextCtrl::TypeAsOneStep(wxKeyEvent& event)
{
    // The format the key types in: the toolbar's, as begun by OnTextEnter.
    const wxTextAttrEx typing = GetDefaultStyle();
    const unsigned long long revision = GetBuffer().GetRevision();
    // Enter, or the deletion of a paragraph's last character, leaves an empty paragraph at the
    // caret: its format is the one typed there. Given in the key's own step, so that the first
    // Undo brings back the text, not the format the emptied paragraph had.
    BeginBatchUndo(_("Typing"));
    if (event.GetKeyCode() == WXK_TAB)
        WriteText(wxT("     "));
    else
        OnChar(event);
    if (GetBuffer().GetRevision() != revision)
        FormatEmptyParagraphAtCaret(typing);
    EndBatchUndo();
}

void CustomRichTextCtrl::OnUndoOrRedo(wxCommandEvent& event)
{
    const unsigned long long revision = GetBuffer().GetRevision();
    if (event.GetId() == wxID_UNDO)
        Undo();
    else
        Redo();
    AfterUndoOrRedo(revision);
}

void CustomRichTextCtrl::AfterUndoOrRedo(unsigned long long revision)
{
    // The box's own Undo and Redo may bring the text back to what the file holds.
    if (GetBuffer().GetRevision() != revision)
        if (MainFrameServices* frame = GetMainFrame())
            frame->TextUndone();
}

void CustomRichTextCtrl::OnCutText(wxCommandEvent&)
{
    wxClipboardLocker clipboard;
    if (!clipboard)
        return;
    TextClipboard::Offer(GetSelectionUtf8());
    DeleteSelection();
}

void CustomRichTextCtrl::OnCopyText(wxCommandEvent&)
{
    wxClipboardLocker clipboard;
    if (!clipboard)
        return;
    TextClipboard::Offer(GetSelectionUtf8());
}

void CustomRichTextCtrl::OnPasteText(wxCommandEvent&)
{
    wxString text;
    {
        wxClipboardLocker clipboard;
        if (!clipboard)
            return;
        TextClipboard::Read(text);
    }
    text.Replace(wxT("\t"), wxT("     "));
    if (text.empty())
        return;
    if (MainFrameServices* frame = GetMainFrame())
    {
        wxTextAttrEx style;
        style.SetFont(RichTextFont::FromWxFont(WithSanePointSize(frame->GetChosenFont())),
                      RT_ATTR_FONT);
        SetDefaultStyle(style);
    }
    // In place of the selection, as one step: a paste that does not fit leaves the selection.
    WriteTakenText(text);
}

} // namespace vellomy
