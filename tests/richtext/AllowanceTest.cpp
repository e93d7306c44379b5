// Edits held to what the buffer's ledger allows: typing, pasting, styling, undoing and redoing.
#include "RichTextTestSupport.h"

#include "richtext/RichTextCost.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

class AllowanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "rich text");
        m_ctrl = new wxRichTextCtrl(m_frame, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(300, 200));
        // Accented letters: their stored form repeats the style of their run.
        m_ctrl->WriteText(wxString::FromUTF8("caf\xC3\xA9 cr\xC3\xA8me"));
        Buffer().GetCommandProcessor()->ClearCommands();
        Buffer().SetLedger(&m_allowance);
    }
    void TearDown() override
    {
        Buffer().SetLedger(nullptr);
        m_frame->Destroy();
    }

    wxRichTextBuffer& Buffer() { return m_ctrl->GetBuffer(); }
    /// The text with its styles.
    std::string Contents() { return wxRichTextXMLHandler().SaveToBytes(Buffer()); }
    /// The ledger allows exactly what the buffer holds now.
    void Full() { m_allowance.allowance = RichTextCost::Of(Buffer()); }

    wxFrame* m_frame = nullptr;
    wxRichTextCtrl* m_ctrl = nullptr;
    FixedAllowance m_allowance{RichTextCost::DefaultAllowance};
};

// Only Insert Image asked the document what was left: typing, paste and styles took a whole
// budget per box, and two full boxes made a document that saved and was then refused.
TEST_F(AllowanceTest, EditsThatWouldHoldMoreThanTheAllowanceAreNotMade)
{
    const struct
    {
        const char* what;
        std::function<void(wxRichTextCtrl&)> edit;
    } edits[] = {
        {"typing a letter", [](wxRichTextCtrl& ctrl) { ctrl.WriteText("x"); }},
        {"a new paragraph", [](wxRichTextCtrl& ctrl) { ctrl.WriteText("\n"); }},
        {"pasting paragraphs",
         [](wxRichTextCtrl& ctrl)
         {
             wxRichTextParagraphLayoutBox pasted;
             Fill(pasted, {"one", "two"});
             ctrl.GetBuffer().InsertParagraphsWithUndo(2, pasted, &ctrl);
         }},
        {"a font with a longer name on the accented letters",
         [](wxRichTextCtrl& ctrl)
         {
             wxTextAttrEx style;
             style.SetFont(RichTextFont(12, 70, 90, 90, false, wxT("A Much Longer Font Name")),
                           RT_ATTR_FONT);
             ctrl.SetStyle(wxRichTextRange(0, ctrl.GetLastPosition()), style);
         }},
    };
    for (const auto& edit : edits)
    {
        SCOPED_TRACE(edit.what);
        m_allowance.refusals = 0;
        Full();
        const std::string before = Contents();
        edit.edit(*m_ctrl);
        EXPECT_EQ(Contents(), before);
        EXPECT_EQ(m_allowance.refusals, 1);
        EXPECT_FALSE(m_ctrl->CanUndo()) << "nothing to undo: nothing was done";

        // With room for it, the same edit is made.
        m_allowance.allowance = RichTextCost::DefaultAllowance;
        edit.edit(*m_ctrl);
        EXPECT_NE(Contents(), before);
        EXPECT_EQ(m_allowance.refusals, 1);
        m_ctrl->Undo();
        EXPECT_EQ(Contents(), before);
        Buffer().GetCommandProcessor()->ClearCommands();
    }
}

// A deletion makes the contents smaller, and is made even when they pass the allowance (after
// it shrank); bringing the text back by undo or redo asks for room again.
TEST_F(AllowanceTest, WhatShrinksIsMadeAndWhatGrowsBackAsksAgain)
{
    Buffer().DeleteRangeWithUndo(wxRichTextRange(0, 3), m_ctrl); // "café"
    const std::string shortened = Shape(Buffer());
    ASSERT_EQ(shortened, wxString::FromUTF8(" cr\xC3\xA8me").utf8_string());
    m_allowance.allowance = 0;
    Buffer().DeleteRangeWithUndo(wxRichTextRange(0, 0), m_ctrl);
    EXPECT_EQ(Shape(Buffer()), wxString::FromUTF8("cr\xC3\xA8me").utf8_string());
    EXPECT_EQ(m_allowance.refusals, 0);

    // Undo of the last deletion only: one blank would pass the allowance of nothing.
    m_ctrl->Undo();
    EXPECT_EQ(Shape(Buffer()), wxString::FromUTF8("cr\xC3\xA8me").utf8_string());
    EXPECT_EQ(m_allowance.refusals, 1);
    EXPECT_TRUE(m_ctrl->CanUndo());
    // Room for the blank (a run of its own until the runs are joined) and no more.
    Full();
    m_allowance.allowance += RichTextCost::Object + RichTextCost::Characters(1);
    m_ctrl->Undo();
    EXPECT_EQ(Shape(Buffer()), shortened);
    Full();
    m_ctrl->Undo();
    EXPECT_EQ(Shape(Buffer()), shortened) << "no room for the letters of the first deletion";
    EXPECT_EQ(m_allowance.refusals, 2);
}

} // namespace
