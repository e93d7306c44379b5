// The control's input: what the keys and the mouse do to the caret, the selection and the text.
#include "richtext/wxRichTextCtrl.h"

#include "richtext/RichTextGeometry.h"
#include "richtext/wxRichTextLine.h"

#include <wx/dc.h>
#include <wx/intl.h>

#include <algorithm>

namespace vellomy
{

namespace
{

// Navigation keys and the numeric keypad's twins.
int NormalizedKey(int keyCode)
{
    // Keypad codes are folded here, so the key tests in OnChar and KeyboardNavigate need just one
    // code per key; other codes come back unchanged.
    switch (keyCode)
    {
    case WXK_NUMPAD_LEFT:
        return WXK_LEFT;
    case WXK_NUMPAD_RIGHT:
        return WXK_RIGHT;
    case WXK_NUMPAD_UP:
        return WXK_UP;
    case WXK_NUMPAD_DOWN:
        return WXK_DOWN;
    case WXK_NUMPAD_HOME:
        return WXK_HOME;
    case WXK_NUMPAD_END:
        return WXK_END;
    case WXK_NUMPAD_PAGEUP:
        return WXK_PAGEUP;
    case WXK_NUMPAD_PAGEDOWN:
        return WXK_PAGEDOWN;
    case WXK_NUMPAD_DELETE:
        return WXK_DELETE;
    case WXK_NUMPAD_ENTER:
        return WXK_RETURN;
    default:
        return keyCode;
    }
}

// This list must match the cases of KeyboardNavigate. OnChar ignores that method's result, so a
// key named here but not handled there would be swallowed without effect.
bool IsNavigationKey(int keyCode)
{
    switch (keyCode)
    {
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
    case WXK_HOME:
    case WXK_END:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- Keys ------------------------------------------------------------------------------------

void wxRichTextCtrl::OnChar(wxKeyEvent& event)
{
    const int keyCode = NormalizedKey(event.GetKeyCode());
    const int modifiers = event.GetModifiers();

    // Navigation comes before the Ctrl test below, whose default branch would otherwise skip
    // Ctrl+Left or Ctrl+Home before KeyboardNavigate saw it.
    if (IsNavigationKey(keyCode))
    {
        KeyboardNavigate(keyCode, modifiers);
        return;
    }

    // The comparison is exact: Shift makes no difference to these commands, while Ctrl with Alt
    // does not enter the switch. Ctrl with any other key, Return and Backspace included, is passed
    // on by the default branch.
    if (modifiers == wxMOD_CONTROL || modifiers == (wxMOD_CONTROL | wxMOD_SHIFT))
    {
        switch (keyCode)
        {
        case WXK_CONTROL_Z:
            Undo();
            return;
        case WXK_CONTROL_Y:
            Redo();
            return;
        case WXK_CONTROL_A:
            SelectAll();
            return;
        case WXK_CONTROL_C:
            Copy();
            return;
        case WXK_CONTROL_X:
            Cut();
            return;
        case WXK_CONTROL_V:
            Paste();
            return;
        default:
            event.Skip();
            return;
        }
    }

    if (keyCode == WXK_RETURN)
    {
        // A caret position names the character before the caret, so new text goes in at position +
        // 1: with the caret at -1, before the first character, the newline lands at 0.
        ReplaceSelection(_("Insert Text"),
                         [this](long position)
                         {
                             m_buffer.InsertNewlineWithUndo(
                                 position + 1, this,
                                 RT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE | RT_INSERT_INTERACTIVE);
                         });
        AfterCaretMove();
        return;
    }

    if (keyCode == WXK_BACK)
    {
        // The batch is closed on every path, even when there is nothing to delete, so no return
        // may be added between the two calls.
        m_buffer.BeginBatchUndo(_("Delete Text"));
        if (HasSelection())
            DeleteSelectedContent();
        else if (m_caretPosition > -1)
            m_buffer.DeleteRangeWithUndo(wxRichTextRange(m_caretPosition, m_caretPosition), this);
        m_buffer.EndBatchUndo();
        AfterCaretMove();
        return;
    }

    if (keyCode == WXK_DELETE)
    {
        m_buffer.BeginBatchUndo(_("Delete Text"));
        // Delete takes the character after the caret but never the last position of the buffer's
        // range. With a range ending at 5, caret 3 deletes position 4, and caret 4 deletes nothing
        // since 5 < 5 fails.
        if (HasSelection())
            DeleteSelectedContent();
        else if (m_caretPosition + 1 < m_buffer.GetRange().GetEnd())
            m_buffer.DeleteRangeWithUndo(wxRichTextRange(m_caretPosition + 1, m_caretPosition + 1),
                                         this);
        m_buffer.EndBatchUndo();
        AfterCaretMove();
        return;
    }

    // The Unicode value is preferred, and the key code serves only when the event has none. The
    // key code is still tested below, because special keys from WXK_START upwards are not text.
    const wxChar ch =
        event.GetUnicodeKey() != WXK_NONE ? event.GetUnicodeKey() : static_cast<wxChar>(keyCode);
    // Control characters other than the tab, and keys with Alt or Ctrl, type nothing.
    if ((ch < 32 && ch != wxT('\t')) || ch == 127 || keyCode >= WXK_START ||
        (modifiers & (wxMOD_ALT | wxMOD_CONTROL)) != 0)
    {
        // Skipping leaves the key to handlers further along instead of consuming it.
        event.Skip();
        return;
    }

    ReplaceSelection(_("Insert Text"), [this, ch](long position)
                     { m_buffer.InsertTextWithUndo(position + 1, wxString(ch), this, 0); });
    AfterCaretMove();
}

// Shared ending of the keyboard edits and moves; m_caretPosition must already hold its new value.
// The caret is placed after the scroll, so that it is set for the view as it finally stands.
void wxRichTextCtrl::AfterCaretMove()
{
    SetDefaultStyleToCursorStyle();
    ScrollIntoView(m_caretPosition);
    PositionCaret();
}

// Finds the caret position at a given x by a hit test halfway down the line, clear of its
// neighbours: a line at y 100 that is 20 high is probed at y 110. Without such a line the caret
// stays where it is and atLineStart is left untouched.
long wxRichTextCtrl::PositionOnLine(long lineNumber, int x, bool& atLineStart)
{
    const wxRichTextLine* line = m_buffer.GetLineForVisibleLineNumber(lineNumber);
    if (!line)
        return m_caretPosition;
    const wxPoint top = line->GetAbsolutePosition();
    const wxPoint pt(x, top.y + line->GetSize().y / 2);
    long position = 0;
    std::unique_ptr<wxDC> dc = NewMeasuringDC();
    const int hit = m_buffer.HitTest(*dc, pt, position);
    return CaretForHit(hit, position, atLineStart);
}

// Turns a hit test's answer into a caret position. A hit before character 7 gives caret 6, and
// before character 0 gives -1; a hit after character 7 gives 7, capped at the last caret position.
// With neither flag the caret goes to the end of the text.
long wxRichTextCtrl::CaretForHit(int hit, long position, bool& atLineStart) const
{
    atLineStart = false;
    if (hit & RT_HITTEST_BEFORE)
    {
        // Before a line's first character the caret shows at that line's start, also where
        // the line wraps from the one above.
        atLineStart = true;
        return std::max(-1L, position - 1);
    }
    if (hit & RT_HITTEST_AFTER)
        return std::min(position, GetLastCaretPosition());
    return GetLastCaretPosition();
}

long wxRichTextCtrl::WordStep(long caret, bool forward) const
{
    // A step crosses a word and the blanks after it: a window of the text around the caret
    // holds it, unless the step reaches the window's edge, when a window twice as wide is read.
    const long length = GetLastPosition();
    // From here on the work is in insertion indexes, one more than the caret: caret -1 becomes 0.
    const long insertion = std::min(std::max(caret + 1, 0L), length);
    for (long reach = 256;; reach *= 2)
    {
        const long from = forward ? insertion : std::max(0L, insertion - reach);
        const long to = forward ? std::min(length, insertion + reach) : insertion;
        const wxString window = GetRange(from, to);
        // WordStepCaret counts within the window, so the caret is shifted by from on the way in
        // and back on the way out. Going back from caret 599, the window starts at 344 and the
        // caret in it is 255; an answer of 99 makes step 444 and the returned caret 443.
        const long step = from + WordStepCaret(window, insertion - 1 - from, forward) + 1;
        // An edge that is also the text's own start or end is accepted as the result; the window
        // widens only while there is text beyond it.
        const bool atEdge = forward ? step == from + static_cast<long>(window.length()) &&
                                          from + static_cast<long>(window.length()) < length
                                    : step == from && from > 0;
        if (!atEdge)
            return step - 1;
    }
}

bool wxRichTextCtrl::KeyboardNavigate(int keyCode, int flags)
{
    const long oldPos = m_caretPosition;
    LayOutThrough(oldPos + 1);
    long newPos = oldPos;
    bool atLineStart = m_caretAtLineStart;
    // At a wrap one caret position belongs to two lines, the end of the upper and the start of the
    // lower. The stored flag tells which one it shows on, and so which line Home, End, Up and Down
    // start from.
    const long lineNumber = m_buffer.GetVisibleLineNumber(oldPos, true, m_caretAtLineStart);

    // With Ctrl, Left and Right go by words, Home and End to the start and end of the text.
    const bool control = (flags & wxMOD_CONTROL) != 0;
    switch (keyCode)
    {
    case WXK_LEFT:
        newPos = control ? WordStep(oldPos, false) : oldPos - 1;
        newPos = std::max(-1L, newPos);
        atLineStart = true;
        break;
    case WXK_RIGHT:
        newPos = control ? WordStep(oldPos, true) : oldPos + 1;
        newPos = std::min(GetLastCaretPosition(), newPos);
        atLineStart = true;
        break;
    case WXK_HOME:
        if (control)
        {
            newPos = -1;
            atLineStart = true;
        }
        else if (const wxRichTextLine* line = m_buffer.GetLineForVisibleLineNumber(lineNumber))
        {
            newPos = line->GetAbsoluteRange().GetStart() - 1;
            atLineStart = true;
        }
        break;
    case WXK_END:
        if (control)
        {
            newPos = GetLastCaretPosition();
            atLineStart = false;
        }
        else if (const wxRichTextLine* line = m_buffer.GetLineForVisibleLineNumber(lineNumber))
        {
            // If lines cover 0 to 9 and 10 to 19, End on the first and Home on the second both
            // give caret 9; only atLineStart tells them apart.
            newPos = line->GetAbsoluteRange().GetEnd();
            atLineStart = false;
        }
        break;
    case WXK_UP:
    case WXK_DOWN:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    {
        wxRect caretRect;
        // Leaving here keeps newPos at oldPos, but the selection handling after the switch still
        // runs.
        if (lineNumber < 0 || !GetCaretPositionForIndex(oldPos, caretRect))
            break;
        // The lines a page down reaches, where the text was laid out only above them.
        LayOutDownTo(caretRect.GetBottom() + 2 * GetClientSize().y);
        // The count is read after the layout above, or a page down could seem to pass the end of a
        // text that was merely not laid out yet.
        const long lineCount = m_buffer.GetLineCount();
        long step = 1;
        if (keyCode == WXK_PAGEUP || keyCode == WXK_PAGEDOWN)
        {
            const int lineHeight = std::max(1, caretRect.height);
            // A window 600 high with a caret 20 high moves 30 lines; a window lower than one line
            // still moves by one.
            step = std::max(1, GetClientSize().y / lineHeight);
        }
        const bool up = keyCode == WXK_UP || keyCode == WXK_PAGEUP;
        long target = lineNumber + (up ? -step : step);
        if (target < 0 || target >= lineCount)
        {
            // A page beyond the text goes to its start or end; a line beyond it goes nowhere.
            if (keyCode == WXK_PAGEUP)
            {
                newPos = -1;
                atLineStart = true;
            }
            else if (keyCode == WXK_PAGEDOWN)
            {
                newPos = GetLastCaretPosition();
                atLineStart = false;
            }
            break;
        }
        newPos = PositionOnLine(target, caretRect.x, atLineStart);
        break;
    }
    default:
        return false;
    }

    // ExtendSelection decides from the flags; when it reports that nothing was extended, the move
    // drops the old selection.
    if (!ExtendSelection(oldPos, newPos, flags))
        SelectNone();
    SetCaretPosition(newPos, atLineStart);
    AfterCaretMove();
    return true;
}

// ---- Mouse -----------------------------------------------------------------------------------

long wxRichTextCtrl::CaretAtPoint(const wxPoint& windowPoint, bool& atLineStart)
{
    long position = 0;
    const int hit = HitTestPosition(windowPoint, position);
    return CaretForHit(hit, position, atLineStart);
}

void wxRichTextCtrl::MoveCaretToPoint(const wxPoint& windowPoint)
{
    bool atLineStart = false;
    const long newPos = CaretAtPoint(windowPoint, atLineStart);
    MoveCaret(newPos, atLineStart);
    // The anchor follows the caret, so a later extension starts from this point.
    m_selectionAnchor = newPos;
    SetDefaultStyleToCursorStyle();
}

void wxRichTextCtrl::OnLeftClick(wxMouseEvent& event)
{
    SetFocus();
    bool atLineStart = false;
    const long newPos = CaretAtPoint(event.GetPosition(), atLineStart);
    const long oldPos = m_caretPosition;
    // A click with Shift keeps the existing anchor and extends; a plain click drops the selection
    // and sets the anchor from which OnMoveMouse then extends.
    if (!ExtendSelection(oldPos, newPos, event.ShiftDown() ? wxMOD_SHIFT : 0))
    {
        SelectNone();
        m_selectionAnchor = newPos;
    }
    SetCaretPosition(newPos, atLineStart);
    m_dragging = true;
    // Capture keeps the moves and the release coming when the pointer leaves the window. It is not
    // taken twice, so the single ReleaseMouse in OnLeftUp balances it.
    if (!HasCapture() && IsShownOnScreen())
        CaptureMouse();
    PositionCaret();
    SetDefaultStyleToCursorStyle();
}

void wxRichTextCtrl::OnMoveMouse(wxMouseEvent& event)
{
    if (!m_dragging || !event.LeftIsDown())
    {
        event.Skip();
        return;
    }
    bool atLineStart = false;
    const long newPos = CaretAtPoint(event.GetPosition(), atLineStart);
    if (newPos == m_caretPosition)
        return;
    // A drag extends the selection just as a Shift move does, so the modifier is passed whatever
    // keys are down.
    ExtendSelection(m_caretPosition, newPos, wxMOD_SHIFT);
    SetCaretPosition(newPos, atLineStart);
    ScrollIntoView(newPos);
    PositionCaret();
}

void wxRichTextCtrl::OnLeftUp(wxMouseEvent& event)
{
    if (m_dragging)
    {
        m_dragging = false;
        // The drag may have begun without capture, and releasing a capture that is not held is an
        // error in wxWidgets.
        if (HasCapture())
            ReleaseMouse();
    }
    event.Skip();
}

// The capture is already gone when this arrives, so only the drag ends and ReleaseMouse must not
// be called.
void wxRichTextCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_dragging = false;
}

} // namespace vellomy
