// The control's editing: text and selection operations, the clipboard, undo and redo. What the
// keys and the mouse do is in wxRichTextCtrlInput.cpp.
#include "richtext/wxRichTextCtrl.h"

#include "richtext/wxRichTextXMLHandler.h"

#include <wx/intl.h>
#include <wx/textfile.h>

#include <algorithm>

namespace vellomy
{

// ---- Text ------------------------------------------------------------------------------------

wxString wxRichTextCtrl::GetValue() const
{
    return m_buffer.GetText();
}

// Starts the buffer afresh before inserting, so nothing typed earlier can be undone into the new
// text. Selection and caret are reset while the buffer is empty, because their old positions may
// not exist in the new text.
void wxRichTextCtrl::SetValue(const wxString& value)
{
    m_buffer.ResetAndClearCommands();
    m_selectionRange = NoSelection();
    m_selectionAnchor = -2;
    SetCaretPosition(-1);
    if (!value.empty())
    {
        // The new text is where the history starts, not a step in it.
        m_buffer.BeginSuppressUndo();
        // Carriage returns are turned into line feeds first, since the buffer starts a paragraph
        // at each line feed.
        m_buffer.InsertTextWithUndo(0, wxTextFile::Translate(value, wxTextFileType_Unix), this,
                                    RT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE);
        m_buffer.EndSuppressUndo();
    }
    else
    {
        // Nothing is inserted for an empty value, so the event is sent from here.
        SendTextUpdatedEvent();
    }
    // The caret goes back before the first character, wherever the insertion left it. Only now is
    // the modified flag cleared; done earlier, the insertion could set it again.
    SetCaretPosition(-1);
    DiscardEdits();
    m_buffer.Invalidate(RT_RANGE_ALL);
    // The order matters: the scrolled height is taken from the laid-out text, and the caret can
    // only be placed once layout and scroll position are settled.
    LayoutContent(false);
    SetupScrollbars(true);
    Refresh(false);
    PositionCaret();
}

bool wxRichTextCtrl::AddImage(const wxImage& image)
{
    // The picture is first put into a box of its own carrying the control's default style, then
    // that box's paragraphs are appended to the buffer as one edit.
    wxRichTextParagraphLayoutBox added;
    added.SetDefaultStyle(GetDefaultStyle());
    added.AddStoredImage(image);
    const size_t paragraphs = m_buffer.GetChildCount();
    // The program's own content is where the history starts, not a step in it.
    m_buffer.BeginSuppressUndo();
    m_buffer.AppendParagraphsWithUndo(added, this);
    m_buffer.EndSuppressUndo();
    // Success is read from the paragraph count: it grows only when the append was really made.
    return m_buffer.GetChildCount() > paragraphs;
}

bool wxRichTextCtrl::LoadXml(std::string_view bytes)
{
    // A copy, not a reference, because loading overwrites the buffer's default style.
    const wxTextAttrEx defaultStyle = m_buffer.GetDefaultStyle();
    if (!m_buffer.LoadBytes(bytes, wxRichTextXMLHandler::FileType))
    {
        // Loading forgets the style of new text before it reads; a failed load keeps it.
        m_buffer.SetDefaultStyle(defaultStyle);
        return false;
    }
    // The old caret and selection may lie beyond the new text.
    SelectNone();
    SetCaretPosition(-1);
    return true;
}

bool wxRichTextCtrl::ReplaceParagraphs(size_t first, size_t end,
                                       const wxRichTextParagraphLayoutBox& with)
{
    // The refusal is checked before history, flags, selection or caret are touched, so a false
    // return leaves all of them as they were.
    if (!m_buffer.ReplaceParagraphs(first, end, with))
        return false;
    // As after a load: no history, no change of the user's, no style of new text.
    m_buffer.GetCommandProcessor()->ClearCommands();
    DiscardEdits();
    m_buffer.SetDefaultStyle(wxTextAttrEx());
    // The old caret and selection may lie beyond the new text.
    SelectNone();
    SetCaretPosition(-1);
    return true;
}

void wxRichTextCtrl::Clear()
{
    SetValue(wxString());
}

bool wxRichTextCtrl::WriteText(const wxString& text)
{
    // Only text with carriage returns is translated: a copy of a paste of millions of
    // characters is not built for nothing.
    if (text.find(wxT('\r')) != wxString::npos)
    {
        // The translated text is a local that nobody needs afterwards, so it can be given away to
        // the buffer. WriteTakenText searches it again but finds no carriage return left.
        wxString translated = wxTextFile::Translate(text, wxTextFileType_Unix);
        return WriteTakenText(translated);
    }
    return WriteLines(text, nullptr);
}

bool wxRichTextCtrl::WriteTakenText(wxString& text)
{
    if (text.find(wxT('\r')) != wxString::npos)
        text = wxTextFile::Translate(text, wxTextFileType_Unix);
    // Both arguments are the same string. Once the buffer has taken it, `lines` is empty too, so
    // nothing may read it after the insertion.
    return WriteLines(text, &text);
}

bool wxRichTextCtrl::WriteLines(const wxString& lines, wxString* taken)
{
    const bool made =
        ReplaceSelection(_("Insert Text"),
                         [this, &lines, taken](long position)
                         {
                             constexpr int flags = RT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE;
                             // `position` names the character before the caret, so the text goes
                             // in one further on: a caret at -1 inserts at 0.
                             if (taken)
                                 m_buffer.TakeTextWithUndo(position + 1, *taken, this, flags);
                             else
                                 m_buffer.InsertTextWithUndo(position + 1, lines, this, flags);
                         });
    if (IsShownOnScreen())
        PositionCaret();
    return made;
}

void wxRichTextCtrl::AppendText(const wxString& text)
{
    // Moving the insertion point also drops the selection; otherwise WriteText would replace the
    // selected text instead of appending.
    SetInsertionPointEnd();
    WriteText(text);
}

wxString wxRichTextCtrl::GetRange(long from, long to) const
{
    // An empty or reversed range gives an empty string. Otherwise the end is made inclusive: 2 to
    // 5 reads characters 2, 3 and 4.
    if (to <= from)
        return wxString();
    return m_buffer.GetTextForRange(wxRichTextRange(from, to - 1));
}

long wxRichTextCtrl::GetLastPosition() const
{
    // The buffer's inclusive end is the final paragraph end, which is the position after the last
    // character: for "abc" in one paragraph it is 3.
    return m_buffer.GetRange().GetEnd();
}

void wxRichTextCtrl::SetInsertionPoint(long pos)
{
    SelectNone();
    // Insertion points run from 0 to the last position and caret positions lie one lower: with
    // "abc", 0 gives caret -1 and anything from 3 up gives caret 2.
    SetCaretPosition(std::min(std::max(pos, 0L), GetLastPosition()) - 1);
    PositionCaret();
    // Comes after the caret is set, as the style is read at the caret. MoveCaret does not do this.
    SetDefaultStyleToCursorStyle();
}

void wxRichTextCtrl::SetInsertionPointEnd()
{
    SetInsertionPoint(GetLastPosition());
}

void wxRichTextCtrl::MoveCaret(long position, bool showAtLineStart)
{
    SelectNone();
    SetCaretPosition(std::min(std::max(position, -1L), GetLastCaretPosition()), showAtLineStart);
    PositionCaret();
}

// ---- Selection -------------------------------------------------------------------------------

void wxRichTextCtrl::SetSelection(long from, long to)
{
    const long last = GetLastPosition();
    // Only the pair (-1, -1) means everything; any other negative value is clamped to 0. So (-2,
    // -2) selects nothing and puts the caret at the start.
    if (from == -1 && to == -1)
    {
        from = 0;
        to = last;
    }
    from = std::min(std::max(from, 0L), last);
    to = std::min(std::max(to, 0L), last);
    if (from > to)
        std::swap(from, to);
    if (from == to)
    {
        SelectNone();
        SetCaretPosition(from - 1);
    }
    else
    {
        // The stored range is inclusive while the anchor is a caret position. Selecting 2 to 5
        // stores 2..4, anchor 1 and caret 4, so a later Shift move keeps the start fixed. Swapped
        // arguments give the same result.
        m_selectionRange.SetRange(from, to - 1);
        m_selectionAnchor = from - 1;
        SetCaretPosition(to - 1);
        Refresh(false);
    }
    PositionCaret();
}

void wxRichTextCtrl::GetSelection(long* from, long* to) const
{
    // Without a selection both ends are the insertion point, whereas GetSelectionRange answers
    // (-2, -2).
    const wxRichTextRange range = HasSelection()
                                      ? m_selectionRange.FromInternal()
                                      : wxRichTextRange(GetInsertionPoint(), GetInsertionPoint());
    if (from)
        *from = range.GetStart();
    if (to)
        *to = range.GetEnd();
}

wxRichTextRange wxRichTextCtrl::GetSelectionRange() const
{
    return HasSelection() ? m_selectionRange.FromInternal() : NoSelection();
}

void wxRichTextCtrl::SetSelectionRange(const wxRichTextRange& range)
{
    SetSelection(range.GetStart(), range.GetEnd());
}

void wxRichTextCtrl::SelectNone()
{
    if (HasSelection())
    {
        m_selectionRange = NoSelection();
        Refresh(false);
    }
    // Reset even when nothing is selected: ExtendSelection can shrink a selection to nothing and
    // leave its anchor behind.
    m_selectionAnchor = -2;
}

void wxRichTextCtrl::SelectAll()
{
    SetSelection(0, GetLastPosition());
}

wxString wxRichTextCtrl::GetStringSelection() const
{
    if (!HasSelection())
        return wxString();
    return m_buffer.GetTextForRange(m_selectionRange);
}

std::string wxRichTextCtrl::GetSelectionUtf8() const
{
    std::string bytes;
    if (HasSelection())
        m_buffer.AppendUtf8ForRange(m_selectionRange, bytes);
    return bytes;
}

wxRichTextRange wxRichTextCtrl::ClampToDeletable(const wxRichTextRange& range) const
{
    // The final paragraph end stays: deleting it would leave a buffer without paragraphs.
    wxRichTextRange clamped = range;
    clamped.SetEnd(std::min(clamped.GetEnd(), m_buffer.GetRange().GetEnd() - 1));
    return clamped;
}

bool wxRichTextCtrl::DeleteSelectedContent(long* newPos)
{
    if (!HasSelection())
        return false;
    // Copied before the selection is cleared, because the deletion and the returned caret position
    // still need it.
    const wxRichTextRange range = ClampToDeletable(m_selectionRange);
    m_selectionRange = NoSelection();
    m_selectionAnchor = -2;
    // A range that held only the final paragraph end is empty after clamping, and nothing is
    // deleted.
    if (range.GetLength() > 0)
        m_buffer.DeleteRangeWithUndo(range, this);
    if (newPos)
        *newPos = range.GetStart() - 1;
    return true;
}

bool wxRichTextCtrl::ReplaceSelection(const wxString& stepName,
                                      const std::function<void(long position)>& put)
{
    // Kept to restore the control if the step is refused, since the deletion and `put` change all
    // three. With 2..4 selected, `put` receives caret position 1, so new text goes in at 2.
    const wxRichTextRange selection = m_selectionRange;
    const long anchor = m_selectionAnchor;
    const long caret = m_caretPosition;
    // Text that shows as what it replaces takes that text's attributes and joins the text about
    // it: a word put in place of another as long costs no more than it did.
    const wxTextAttrEx written = m_buffer.GetDefaultStyle();
    if (HasSelection())
        m_buffer.SetDefaultStyle(m_buffer.StyleToWriteOver(selection.GetStart(), written));
    m_buffer.BeginBatchUndo(stepName);
    // Without a selection DeleteSelectedContent leaves this value alone, and `put` works at the
    // caret.
    long position = m_caretPosition;
    DeleteSelectedContent(&position);
    put(position);
    // The borrowed style applies only while `put` runs; the user's own is put back whether or not
    // the step is accepted.
    m_buffer.SetDefaultStyle(written);
    if (m_buffer.EndBatchUndo())
        return true;
    // Refused, the step left the text as it was: the selection stays too.
    SetCaretPosition(caret);
    m_selectionRange = selection;
    m_selectionAnchor = anchor;
    Refresh(false);
    return false;
}

bool wxRichTextCtrl::DeleteSelection()
{
    if (!HasSelection())
        return false;
    m_buffer.BeginBatchUndo(_("Delete Text"));
    DeleteSelectedContent();
    m_buffer.EndBatchUndo();
    if (IsShownOnScreen())
        PositionCaret();
    return true;
}

bool wxRichTextCtrl::ExtendSelection(long oldPos, long newPos, int flags)
{
    // Without Shift nothing changes here, not even an existing selection; the false return tells
    // the caller so.
    if (!(flags & wxMOD_SHIFT))
        return false;
    // The anchor is fixed when a selection begins and stays through later moves, so the selection
    // can flip to its other side.
    if (!HasSelection() || m_selectionAnchor == -2)
        m_selectionAnchor = oldPos;
    // Anchor and newPos are caret positions, each standing after its character. With anchor 4,
    // moving to 6 selects 5..6, and moving to 2 selects 3..4.
    if (newPos > m_selectionAnchor)
        m_selectionRange.SetRange(m_selectionAnchor + 1, newPos);
    else if (newPos < m_selectionAnchor)
        m_selectionRange.SetRange(newPos + 1, m_selectionAnchor);
    else
        m_selectionRange = NoSelection();
    Refresh(false);
    return true;
}

// ---- Clipboard -------------------------------------------------------------------------------

void wxRichTextCtrl::Copy()
{
    if (CanCopy())
        m_buffer.CopyToClipboard(m_selectionRange);
}

void wxRichTextCtrl::Cut()
{
    if (!CanCut())
        return;
    // Must come before the deletion, which clears the selection that Copy reads.
    Copy();
    DeleteSelection();
    AfterCaretMove();
}

bool wxRichTextCtrl::CanPaste() const
{
    return m_buffer.CanPasteFromClipboard();
}

void wxRichTextCtrl::Paste()
{
    if (!CanPaste())
        return;
    ReplaceSelection(_("Paste"),
                     [this](long position)
                     {
                         SetCaretPosition(position);
                         // Takes the caret position itself, without the added one that WriteLines
                         // uses for its insertions.
                         m_buffer.PasteFromClipboard(position);
                     });
    AfterCaretMove();
}

void wxRichTextCtrl::OnCut(wxCommandEvent&)
{
    Cut();
}

void wxRichTextCtrl::OnCopy(wxCommandEvent&)
{
    Copy();
}

void wxRichTextCtrl::OnPaste(wxCommandEvent&)
{
    Paste();
}

// ---- Undo ------------------------------------------------------------------------------------

bool wxRichTextCtrl::CanUndo() const
{
    return GetCommandProcessor()->CanUndo();
}

bool wxRichTextCtrl::CanRedo() const
{
    return GetCommandProcessor()->CanRedo();
}

void wxRichTextCtrl::Undo()
{
    if (!CanUndo())
        return;
    // Dropped before the text changes, as the selected positions may afterwards name other
    // characters or none.
    SelectNone();
    GetCommandProcessor()->Undo();
    AfterCaretMove();
}

void wxRichTextCtrl::Redo()
{
    if (!CanRedo())
        return;
    SelectNone();
    GetCommandProcessor()->Redo();
    AfterCaretMove();
}

void wxRichTextCtrl::OnUndo(wxCommandEvent&)
{
    Undo();
}

void wxRichTextCtrl::OnRedo(wxCommandEvent&)
{
    Redo();
}

void wxRichTextCtrl::OnUpdateUndo(wxUpdateUIEvent& event)
{
    event.Enable(CanUndo());
}

void wxRichTextCtrl::OnUpdateRedo(wxUpdateUIEvent& event)
{
    event.Enable(CanRedo());
}

} // namespace vellomy
