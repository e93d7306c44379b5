// The buffer's revision, by which text boxes tell that their text is unchanged since a snapshot:
// every way of changing the content moves it on, and nothing else does.
#include "support/Clipboard.h"
#include "support/EditableBuffer.h"

#include "richtext/RichTextFlags.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/panel.h>

#include <functional>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// Each test gets its own frame with one panel, and the controls it makes are children of that
// panel. SetUp must therefore run before NewControl, and destroying the frame in TearDown takes
// the panel and the controls with it.
class RevisionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "revision");
        m_panel = new wxPanel(m_frame);
        wxRichTextBuffer::InitStandardHandlers();
    }
    void TearDown() override { m_frame->Destroy(); }

    /// A new control holding two laid-out paragraphs, "Hello" selected.
    wxRichTextCtrl& NewControl()
    {
        // The panel owns the control, so no test deletes it.
        auto* ctrl =
            new wxRichTextCtrl(m_panel, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(300, 200));
        // "Hello world" takes positions 0 to 10 and its paragraph end 11, so the second line
        // begins at 12.
        ctrl->SetValue("Hello world\nSecond line");
        ctrl->LayoutContent();
        // The end is exclusive here: 0 to 5 covers the five letters of "Hello", which is why
        // pasting over it leaves " world" behind.
        ctrl->SetSelection(0, 5);
        return *ctrl;
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
};

// `act` works on whatever state the control is in: fresh from NewControl in the first test, as the
// case before left it in the second.
struct Case
{
    const char* what;
    std::function<void(wxRichTextCtrl&)> act;
};

wxTextAttrEx Superscript()
{
    wxTextAttrEx style;
    style.SetTextEffects(RT_EFFECT_SUPERSCRIPT);
    // The mask names subscript as well as superscript, while the value sets only the latter: the
    // style says "superscript on, subscript off" rather than leaving subscript open.
    style.SetTextEffectFlags(RT_EFFECT_SUPERSCRIPT | RT_EFFECT_SUBSCRIPT);
    return style;
}

} // namespace

TEST_F(RevisionTest, EveryChangeOfTheContentMovesItOn)
{
    const Case cases[] = {
        {"typing", [](wxRichTextCtrl& c) { c.WriteText("x"); }},
        {"deleting the selection", [](wxRichTextCtrl& c) { c.DeleteSelection(); }},
        {"bold with undo", [](wxRichTextCtrl& c) { c.ApplyBoldToSelection(); }},
        {"alignment with undo",
         [](wxRichTextCtrl& c) { c.ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_CENTRE); }},
        {"a character style without undo", [](wxRichTextCtrl& c)
         { c.SetStyleEx(c.GetSelectionRange(), Superscript(), RT_SETSTYLE_CHARACTERS_ONLY); }},
        {"undo in the control",
         [](wxRichTextCtrl& c)
         {
             c.WriteText("x");
             // Typing has moved the revision on already, so the check at the end of the loop would
             // pass even if Undo left it alone. The number is read again here to test the undo by
             // itself.
             const auto before = c.GetBuffer().GetRevision();
             c.Undo();
             EXPECT_NE(c.GetBuffer().GetRevision(), before);
         }},
        {"redo in the control",
         [](wxRichTextCtrl& c)
         {
             c.WriteText("x");
             c.Undo();
             // Taken after the undo, so that neither the typing nor the undo can stand in for the
             // redo.
             const auto before = c.GetBuffer().GetRevision();
             c.Redo();
             EXPECT_NE(c.GetBuffer().GetRevision(), before);
         }},
        {"pasting",
         [](wxRichTextCtrl& c)
         {
             OfferToClipboard(new wxTextDataObject("pasted"));
             c.Paste();
             // The new text in place of the selected "Hello" shows that the paste took place.
             EXPECT_EQ(c.GetValue(), "pasted world\nSecond line");
         }},
        {"replacing the text", [](wxRichTextCtrl& c) { c.SetValue("Hello world\nSecond line"); }},
        {"clearing", [](wxRichTextCtrl& c) { c.Clear(); }},
        {"loading the same XML",
         [](wxRichTextCtrl& c)
         {
             wxRichTextXMLHandler handler;
             const std::string xml = handler.SaveToBytes(c.GetBuffer());
             // The stream reads the bytes of `xml` in place, so the string has to outlive the
             // load.
             wxMemoryInputStream in(xml.data(), xml.size());
             EXPECT_TRUE(EditableBuffer(c).LoadFile(in, 2));
         }},
        {"the basic style", [](wxRichTextCtrl& c) { c.SetBasicStyle(c.GetBasicStyle()); }},
        {"a paragraph added", [](wxRichTextCtrl& c) { EditableBuffer(c).AddParagraph("more"); }},
        {"a picture added", [](wxRichTextCtrl& c) { EditableBuffer(c).AddImage(wxImage(4, 4)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A control for each case, since many of the actions rely on the selection and text that
        // NewControl sets up and would spoil them for the next.
        wxRichTextCtrl& ctrl = NewControl();
        const unsigned long long before = ctrl.GetBuffer().GetRevision();
        c.act(ctrl);
        // Greater, not just different: going back to an older number, say on undo, would let a
        // snapshot be taken for unchanged.
        EXPECT_GT(ctrl.GetBuffer().GetRevision(), before);
    }
}

TEST_F(RevisionTest, LayoutSelectionAndTheStyleOfNewTextLeaveItAlone)
{
    const Case cases[] = {
        {"laying out", [](wxRichTextCtrl& c) { c.LayoutContent(true); }},
        {"selecting", [](wxRichTextCtrl& c) { c.SelectAll(); }},
        {"moving the caret", [](wxRichTextCtrl& c) { c.SetInsertionPoint(7); }},
        {"reading styles",
         [](wxRichTextCtrl& c)
         {
             wxTextAttrEx style;
             c.GetStyle(3, style);
         }},
        {"the style of new text", [](wxRichTextCtrl& c) { c.BeginBold(); }},
        {"writing the XML",
         [](wxRichTextCtrl& c)
         {
             wxRichTextXMLHandler handler;
             handler.SaveToBytes(c.GetBuffer());
         }},
        {"forgetting the modified mark", [](wxRichTextCtrl& c) { c.DiscardEdits(); }},
    };
    // One control serves all the cases, as none of them may change its content; selection, caret
    // and the style of new text do carry over from case to case.
    wxRichTextCtrl& ctrl = NewControl();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Read anew for each case, so that one that moves the revision doesn't make those after it
        // fail too.
        const unsigned long long before = ctrl.GetBuffer().GetRevision();
        c.act(ctrl);
        EXPECT_EQ(ctrl.GetBuffer().GetRevision(), before);
    }
}
