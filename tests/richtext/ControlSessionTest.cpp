// A person's session with the editing control, played with synthetic key and mouse events:
// typing, paragraph breaks, deleting, moving and selecting with keys and mouse, bold, undo and
// redo, the clipboard; and the same operations on a hidden control.
#include "RichTextTestSupport.h"
#include "support/Desktop.h"
#include "support/EditableBuffer.h"
#include "support/LeastSeconds.h"

#include "richtext/RichTextBasicStyle.h"
#include "richtext/RichTextGeometry.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <gtest/gtest.h>
#include <wx/caret.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/panel.h>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

class ControlSessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "session", wxPoint(0, 0), wxSize(500, 400));
        // On a panel of its own: a frame's only child takes every size the frame passes through
        // while the window manager frames it.
        auto* panel = new wxPanel(m_frame);
        m_ctrl = new wxRichTextCtrl(panel, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(300, 200));
        ShowAndWait(*m_frame);
    }
    void TearDown() override { m_frame->Destroy(); }

    void Key(int keyCode, int modifiers = 0, wxChar unicode = WXK_NONE)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = keyCode;
        event.m_uniChar = unicode;
        event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        event.SetEventObject(m_ctrl);
        m_ctrl->GetEventHandler()->ProcessEvent(event);
    }

    void Type(const wxString& text)
    {
        for (wxChar ch : text)
            Key(ch < 128 ? static_cast<int>(ch) : static_cast<int>(WXK_NONE), 0, ch);
    }

    void Mouse(wxEventType type, const wxPoint& pt, bool shift = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(pt);
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        event.SetShiftDown(shift);
        event.SetEventObject(m_ctrl);
        m_ctrl->GetEventHandler()->ProcessEvent(event);
    }

    // A window point just right of where the caret after this position stands.
    wxPoint PointAfter(long caretPosition)
    {
        wxRect rect;
        EXPECT_TRUE(m_ctrl->GetCaretPositionForIndex(caretPosition, rect));
        return m_ctrl->GetPhysicalPoint(rect.GetPosition()) + wxPoint(1, rect.height / 2);
    }

    bool BoldAt(long position)
    {
        wxTextAttrEx style;
        m_ctrl->GetStyle(position, style);
        return style.GetFont().GetWeight() == RichTextFont::BoldCode;
    }

    wxFrame* m_frame = nullptr;
    wxRichTextCtrl* m_ctrl = nullptr;
};

} // namespace

TEST_F(ControlSessionTest, TypingBreakingDeletingAndUndoing)
{
    Type("Hello world");
    EXPECT_EQ(m_ctrl->GetValue(), "Hello world");
    EXPECT_EQ(m_ctrl->GetCaretPosition(), 10);
    EXPECT_TRUE(m_ctrl->IsModified());

    Key(WXK_RETURN);
    Type("Second line");
    EXPECT_EQ(m_ctrl->GetValue(), "Hello world\nSecond line");
    EXPECT_EQ(m_ctrl->GetBuffer().GetParagraphCount(), 2);

    for (int i = 0; i < 4; ++i)
        Key(WXK_BACK);
    Type("row");
    EXPECT_EQ(m_ctrl->GetValue(), "Hello world\nSecond row");

    // Backspace at a paragraph's start joins it to the one before; Delete at a paragraph's end
    // joins the next one; undo splits them again.
    Key(WXK_HOME);
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), 12);
    Key(WXK_BACK);
    EXPECT_EQ(m_ctrl->GetValue(), "Hello worldSecond row");
    m_ctrl->Undo();
    EXPECT_EQ(m_ctrl->GetValue(), "Hello world\nSecond row");
    m_ctrl->SetInsertionPoint(11);
    Key(WXK_DELETE);
    EXPECT_EQ(m_ctrl->GetValue(), "Hello worldSecond row");
    Key('Z' - '@', wxMOD_CONTROL); // Ctrl+Z
    EXPECT_EQ(m_ctrl->GetValue(), "Hello world\nSecond row");
    Key('Y' - '@', wxMOD_CONTROL); // Ctrl+Y
    EXPECT_EQ(m_ctrl->GetValue(), "Hello worldSecond row");

    // Every step undoes back to the empty box, and redoes forward again.
    int steps = 0;
    while (m_ctrl->CanUndo())
    {
        m_ctrl->Undo();
        ++steps;
    }
    EXPECT_EQ(m_ctrl->GetValue(), "");
    EXPECT_GT(steps, 20);
    while (m_ctrl->CanRedo())
        m_ctrl->Redo();
    EXPECT_EQ(m_ctrl->GetValue(), "Hello worldSecond row");
    m_ctrl->Undo();

    // Delete at the very end removes nothing: the last paragraph end stays.
    m_ctrl->SetInsertionPointEnd();
    Key(WXK_DELETE);
    EXPECT_EQ(m_ctrl->GetValue(), "Hello world\nSecond row");
    m_ctrl->SelectAll();
    Key(WXK_DELETE);
    EXPECT_EQ(m_ctrl->GetValue(), "");
    EXPECT_EQ(m_ctrl->GetBuffer().GetParagraphCount(), 1);
    Type("again");
    EXPECT_EQ(m_ctrl->GetValue(), "again");
}

TEST_F(ControlSessionTest, ShiftArrowsSelectAndBoldApplies)
{
    Type("plain bold");
    for (int i = 0; i < 4; ++i)
        Key(WXK_LEFT, wxMOD_SHIFT);
    EXPECT_EQ(m_ctrl->GetStringSelection(), "bold");
    EXPECT_EQ(m_ctrl->GetSelectionRange(), wxRichTextRange(6, 10));
    EXPECT_FALSE(m_ctrl->IsSelectionBold());
    EXPECT_TRUE(m_ctrl->ApplyBoldToSelection());
    EXPECT_TRUE(m_ctrl->IsSelectionBold());
    EXPECT_TRUE(BoldAt(7));
    EXPECT_FALSE(BoldAt(2));
    EXPECT_EQ(m_ctrl->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Change Style");

    // Typing after bold text goes on in bold.
    Key(WXK_END);
    EXPECT_FALSE(m_ctrl->HasSelection());
    Type("er");
    EXPECT_EQ(m_ctrl->GetValue(), "plain bolder");
    EXPECT_TRUE(BoldAt(11));

    // Typing over a selection replaces it, as one step.
    Key(WXK_HOME, wxMOD_SHIFT);
    EXPECT_EQ(m_ctrl->GetStringSelection(), "plain bolder");
    Type("x");
    EXPECT_EQ(m_ctrl->GetValue(), "x");
    m_ctrl->Undo();
    EXPECT_EQ(m_ctrl->GetValue(), "plain bolder");

    // Toggling again over an all-bold selection makes it normal.
    m_ctrl->SetSelection(6, 10);
    m_ctrl->ApplyBoldToSelection();
    EXPECT_FALSE(BoldAt(7));
    m_ctrl->Undo();
    EXPECT_TRUE(BoldAt(7));

    // Without a selection bold applies to what is typed next.
    m_ctrl->SetInsertionPoint(0);
    EXPECT_FALSE(m_ctrl->IsSelectionBold());
    m_ctrl->ApplyBoldToSelection();
    EXPECT_TRUE(m_ctrl->IsSelectionBold());
    Type("B");
    EXPECT_TRUE(BoldAt(0));
    EXPECT_FALSE(BoldAt(1));
}

TEST_F(ControlSessionTest, CtrlMovesByWordsAndToTheEndsOfTheText)
{
    Type("one two");
    Key(WXK_RETURN);
    Type("three four");
    Key(WXK_HOME, wxMOD_CONTROL);
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), 0);
    Key(WXK_RIGHT, wxMOD_CONTROL);
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), 4);
    Key(WXK_RIGHT, wxMOD_CONTROL);
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), 8) << "over the paragraph end";
    Key(WXK_RIGHT, wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), 14);
    EXPECT_EQ(m_ctrl->GetStringSelection(), "three ");
    Key(WXK_END, wxMOD_CONTROL);
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), m_ctrl->GetLastPosition());
    Key(WXK_LEFT, wxMOD_CONTROL);
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), 14);
    // Without Ctrl, Home stays on the line.
    Key(WXK_HOME);
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), 8);
}

// Ctrl+Left and Right read only the text they step over: across paragraphs, and over blanks and
// marks longer than what a step reads first, they stop where a step over the whole text stops,
// and in a long text a step costs about what a plain arrow does.
TEST_F(ControlSessionTest, CtrlStepsByWordsReadOnlyTheTextTheyCross)
{
    const wxString texts[] = {
        "one two\nthree, four",
        "a" + wxString(' ', 700) + "b" + wxString('-', 3000) + "\n\n" + wxString('x', 1000) +
            " end",
        wxString(' ', 600),
    };
    for (const wxString& text : texts)
    {
        SCOPED_TRACE(text.Left(20));
        m_ctrl->SetValue(text);
        const wxString whole = m_ctrl->GetValue();
        const long last = m_ctrl->GetLastPosition() - 1;
        for (const bool forward : {true, false})
        {
            Key(forward ? WXK_HOME : WXK_END, wxMOD_CONTROL);
            for (long caret = forward ? -1 : last; forward ? caret < last : caret > -1;)
            {
                const long expected = WordStepCaret(whole, caret, forward);
                Key(forward ? WXK_RIGHT : WXK_LEFT, wxMOD_CONTROL);
                ASSERT_EQ(m_ctrl->GetCaretPosition(), expected) << "from " << caret;
                caret = expected;
            }
        }
    }
    wxString words;
    while (words.length() < 8000000)
        words += "lorem ipsum dolor sit amet ";
    m_ctrl->SetValue(words);
    Key(WXK_END, wxMOD_CONTROL);
    const double arrow = LeastProcessorSeconds([&] { Key(WXK_LEFT); }, 5);
    const double word = LeastProcessorSeconds([&] { Key(WXK_LEFT, wxMOD_CONTROL); }, 5);
    EXPECT_LT(word, 2 * arrow + 0.001);
}

TEST_F(ControlSessionTest, ArrowsHomeEndAndPagesMoveTheCaret)
{
    Type("one");
    Key(WXK_RETURN);
    Type("two");
    Key(WXK_RETURN);
    Type("three");
    EXPECT_EQ(m_ctrl->GetCaretPosition(), 12);
    Key(WXK_UP);
    EXPECT_EQ(m_ctrl->GetBuffer().GetVisibleLineNumber(m_ctrl->GetCaretPosition(), true), 1);
    Key(WXK_HOME);
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), 4);
    Key(WXK_END);
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), 7);
    Key(WXK_LEFT);
    Key(WXK_LEFT);
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), 5);
    Key(WXK_DOWN);
    EXPECT_EQ(m_ctrl->GetBuffer().GetVisibleLineNumber(m_ctrl->GetCaretPosition(), true), 2);
    // Down on the last line goes nowhere; Right stops at the end.
    const long before = m_ctrl->GetCaretPosition();
    Key(WXK_DOWN);
    EXPECT_EQ(m_ctrl->GetCaretPosition(), before);
    for (int i = 0; i < 10; ++i)
        Key(WXK_RIGHT);
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), m_ctrl->GetLastPosition());

    // A page beyond the text goes to its start, and Shift selects on the way.
    Key(WXK_PAGEUP, wxMOD_SHIFT);
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), 0);
    EXPECT_EQ(m_ctrl->GetStringSelection(), "one\ntwo\nthree");
    Key(WXK_PAGEDOWN);
    EXPECT_FALSE(m_ctrl->HasSelection());
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), m_ctrl->GetLastPosition());
}

TEST_F(ControlSessionTest, UpAndDownFollowWrappedLines)
{
    // Narrow enough to wrap into several lines.
    m_ctrl->SetSize(wxSize(80, 200));
    Type("aaaa bbbb cccc dddd eeee");
    const long lines = m_ctrl->GetBuffer().GetLineCount();
    ASSERT_GT(lines, 2);
    Key(WXK_PAGEUP);
    EXPECT_EQ(m_ctrl->GetCaretPosition(), -1);
    Key(WXK_DOWN);
    EXPECT_EQ(m_ctrl->GetBuffer().GetVisibleLineNumber(m_ctrl->GetCaretPosition(), true,
                                                       m_ctrl->GetCaretAtLineStart()),
              1);
    // At a line's start the caret shows there, not at the end of the line above.
    Key(WXK_HOME);
    wxRect rect;
    ASSERT_TRUE(m_ctrl->GetCaretPositionForIndex(m_ctrl->GetCaretPosition(), rect));
    const wxRichTextLine* second = m_ctrl->GetBuffer().GetLineForVisibleLineNumber(1);
    EXPECT_EQ(rect.GetPosition(), second->GetAbsolutePosition());
    Key(WXK_UP);
    EXPECT_EQ(m_ctrl->GetCaretPosition(), -1);
}

TEST_F(ControlSessionTest, MouseClicksPlaceTheCaretAndDragsSelect)
{
    Type("Hello world");
    Key(WXK_RETURN);
    Type("Second row");

    Mouse(wxEVT_LEFT_DOWN, PointAfter(4)); // just after "Hello"
    EXPECT_EQ(m_ctrl->GetCaretPosition(), 4);
    Mouse(wxEVT_MOTION, PointAfter(10));
    Mouse(wxEVT_LEFT_UP, PointAfter(10));
    EXPECT_EQ(m_ctrl->GetStringSelection(), " world");
    EXPECT_FALSE(m_ctrl->HasCapture());

    // Shift and a click extend the selection into the next paragraph.
    Mouse(wxEVT_LEFT_DOWN, PointAfter(17), true);
    Mouse(wxEVT_LEFT_UP, PointAfter(17), true);
    EXPECT_EQ(m_ctrl->GetStringSelection(), " world\nSecond");

    // A plain click clears it; a click below the text goes to the end.
    Mouse(wxEVT_LEFT_DOWN, wxPoint(5, 190));
    Mouse(wxEVT_LEFT_UP, wxPoint(5, 190));
    EXPECT_FALSE(m_ctrl->HasSelection());
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), m_ctrl->GetLastPosition());

    // The visible caret stands where the caret position says.
    m_ctrl->PositionCaret();
    wxRect rect;
    ASSERT_TRUE(m_ctrl->GetCaretPositionForIndex(m_ctrl->GetCaretPosition(), rect));
    EXPECT_EQ(m_ctrl->GetCaret()->GetPosition(), m_ctrl->GetPhysicalPoint(rect.GetPosition()));
}

TEST_F(ControlSessionTest, TextOperationsAndAlignment)
{
    m_ctrl->SetValue("first\r\nsecond");
    EXPECT_EQ(m_ctrl->GetValue(), "first\nsecond");
    EXPECT_FALSE(m_ctrl->IsModified());
    EXPECT_FALSE(m_ctrl->CanUndo());

    m_ctrl->AppendText(" end");
    EXPECT_EQ(m_ctrl->GetValue(), "first\nsecond end");
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), m_ctrl->GetLastPosition());
    m_ctrl->SetInsertionPoint(5);
    m_ctrl->WriteText("!");
    EXPECT_EQ(m_ctrl->GetRange(0, 6), "first!");
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), 6);

    m_ctrl->SetSelection(2, 4);
    long from = 0, to = 0;
    m_ctrl->GetSelection(&from, &to);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 4);
    EXPECT_TRUE(m_ctrl->DeleteSelection());
    EXPECT_EQ(m_ctrl->GetValue(), "fit!\nsecond end");
    EXPECT_FALSE(m_ctrl->DeleteSelection());

    // Alignment goes to the paragraph at the caret, or to the selected paragraphs.
    m_ctrl->SetInsertionPoint(7);
    EXPECT_TRUE(m_ctrl->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_CENTRE));
    EXPECT_TRUE(m_ctrl->IsSelectionAligned(wxTEXT_ALIGNMENT_CENTRE));
    EXPECT_EQ(Para(m_ctrl->GetBuffer(), 1)->GetAttributes().GetAlignment(),
              wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_NE(Para(m_ctrl->GetBuffer(), 0)->GetAttributes().GetAlignment(),
              wxTEXT_ALIGNMENT_CENTRE);
    m_ctrl->SelectAll();
    m_ctrl->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_RIGHT);
    EXPECT_EQ(Para(m_ctrl->GetBuffer(), 0)->GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_RIGHT);

    // The style stack gives written text its style.
    m_ctrl->SetInsertionPointEnd();
    m_ctrl->BeginBold();
    m_ctrl->WriteText("B");
    m_ctrl->EndStyle();
    m_ctrl->WriteText("n");
    EXPECT_TRUE(BoldAt(m_ctrl->GetLastPosition() - 2));
    EXPECT_FALSE(BoldAt(m_ctrl->GetLastPosition() - 1));

    m_ctrl->Clear();
    EXPECT_EQ(m_ctrl->GetValue(), "");
    EXPECT_FALSE(m_ctrl->CanUndo());
}

// Text boxes are changed while their control is hidden (spelling replaces words in them).
TEST_F(ControlSessionTest, EditingWhileHidden)
{
    m_ctrl->Hide();
    m_ctrl->SetValue("Teh cat sat. Teh end");
    m_ctrl->SetSelection(0, 3);
    wxTextAttrEx common;
    m_ctrl->GetStyleForRange(m_ctrl->GetSelectionRange(), common);
    m_ctrl->DeleteSelection();
    m_ctrl->BeginStyle(common);
    m_ctrl->WriteText("The");
    m_ctrl->EndStyle();
    EXPECT_EQ(m_ctrl->GetValue(), "The cat sat. Teh end");
    m_ctrl->Undo();
    m_ctrl->Undo();
    EXPECT_EQ(m_ctrl->GetValue(), "Teh cat sat. Teh end");
    EXPECT_FALSE(m_ctrl->GetBuffer().GetDirty()); // laid out for the window's size already
    EXPECT_GT(m_ctrl->GetBuffer().GetCachedSize().y, 0);
}

TEST_F(ControlSessionTest, CopyCutAndPasteKeepTheStyle)
{
    Type("plain bold");
    m_ctrl->SetSelection(6, 10);
    m_ctrl->ApplyBoldToSelection();
    Key('C' - '@', wxMOD_CONTROL);
    Key(WXK_END);
    Type(" ");
    Key('V' - '@', wxMOD_CONTROL);
    EXPECT_EQ(m_ctrl->GetValue(), "plain bold bold");
    EXPECT_TRUE(BoldAt(12));
    EXPECT_EQ(m_ctrl->GetInsertionPoint(), 15);
    EXPECT_EQ(m_ctrl->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Paste");

    // Cut through the standard command; a paste over a selection replaces it in one step.
    m_ctrl->SetSelection(0, 6);
    wxCommandEvent cut(wxEVT_MENU, wxID_CUT);
    m_ctrl->GetEventHandler()->ProcessEvent(cut);
    EXPECT_EQ(m_ctrl->GetValue(), "bold bold");
    m_ctrl->SetSelection(5, 9);
    m_ctrl->Paste();
    EXPECT_EQ(m_ctrl->GetValue(), "bold plain ");
    EXPECT_FALSE(BoldAt(6));
    m_ctrl->Undo();
    EXPECT_EQ(m_ctrl->GetValue(), "bold bold");

    // Nothing selected: nothing copied or cut.
    m_ctrl->SelectNone();
    EXPECT_FALSE(m_ctrl->CanCopy());
    m_ctrl->Cut();
    EXPECT_EQ(m_ctrl->GetValue(), "bold bold");

    if (wxTheClipboard->Open())
    {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
}

// The basic style a new control gives its buffer is stored with every text box and must read
// back the same in the next control.
TEST_F(ControlSessionTest, NewControlStoresItsBasicStyleIdentically)
{
    EXPECT_EQ(m_ctrl->GetBasicStyle(), RichTextControlBasicStyle());
    Type("Stored");
    m_ctrl->SetSelection(0, 3);
    m_ctrl->ApplyBoldToSelection();
    wxRichTextXMLHandler handler;
    const std::string bytes = handler.SaveToBytes(m_ctrl->GetBuffer());
    EXPECT_NE(bytes.find("<paragraphlayout textcolor=\"#000000\" fontsize=\"12\""),
              std::string::npos)
        << bytes;

    auto* next =
        new wxRichTextCtrl(m_frame, wxID_ANY, wxString(), wxPoint(0, 250), wxSize(300, 100));
    ASSERT_TRUE(handler.LoadFromBytes(EditableBuffer(*next), bytes));
    EXPECT_EQ(next->GetValue(), "Stored");
    EXPECT_EQ(handler.SaveToBytes(next->GetBuffer()), bytes);
}

namespace
{

// A control that never scrolls, as the text boxes' control is.
class UnscrolledCtrl : public wxRichTextCtrl
{
public:
    using wxRichTextCtrl::wxRichTextCtrl;
    void SetupScrollbars(bool) override {}
};

} // namespace

TEST_F(ControlSessionTest, TheCaretScrollsIntoViewUnlessScrollingIsTurnedOff)
{
    auto* scrolled = new wxRichTextCtrl(m_frame, wxID_ANY, wxString(), wxPoint(0, 210),
                                        wxSize(200, 60), wxVSCROLL);
    auto* fixed =
        new UnscrolledCtrl(m_frame, wxID_ANY, wxString(), wxPoint(210, 210), wxSize(200, 60));
    for (wxRichTextCtrl* ctrl :
         {static_cast<wxRichTextCtrl*>(scrolled), static_cast<wxRichTextCtrl*>(fixed)})
    {
        m_ctrl = ctrl;
        for (int line = 0; line < 8; ++line)
        {
            Type("line");
            Key(WXK_RETURN);
        }
    }
    EXPECT_GT(scrolled->GetFirstVisiblePoint().y, 0);
    wxRect caret;
    ASSERT_TRUE(scrolled->GetCaretPositionForIndex(scrolled->GetCaretPosition(), caret));
    const wxPoint shown = scrolled->GetPhysicalPoint(caret.GetPosition());
    EXPECT_GE(shown.y, 0);
    EXPECT_LE(shown.y + caret.height, scrolled->GetClientSize().y);
    EXPECT_EQ(scrolled->GetLogicalPoint(shown), caret.GetPosition());

    EXPECT_EQ(fixed->GetFirstVisiblePoint(), wxPoint(0, 0));

    // Back at the top the view follows.
    m_ctrl = scrolled;
    Key(WXK_PAGEUP);
    Key(WXK_PAGEUP);
    Key(WXK_PAGEUP);
    EXPECT_EQ(scrolled->GetCaretPosition(), -1);
    EXPECT_EQ(scrolled->GetFirstVisiblePoint().y, 0);
}
