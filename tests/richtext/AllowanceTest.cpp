// Edits held to what the buffer's ledger allows: typing, pasting, styling, undoing and redoing.
#include "ControlOnAFrame.h"
#include "RichTextTestSupport.h"

#include "support/Clipboard.h"
#include "support/EditableBuffer.h"

#include "richtext/RichTextCost.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextImageBlock.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <gtest/gtest.h>
#include <wx/dataobj.h>
#include <wx/image.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

class AllowanceTest : public ControlOnAFrame
{
protected:
    // Accented letters: their stored form repeats the style of their run.
    AllowanceTest() : ControlOnAFrame(wxString::FromUTF8("caf\xC3\xA9 cr\xC3\xA8me")) {}

    void SetUp() override
    {
        ControlOnAFrame::SetUp();
        Buffer().GetCommandProcessor()->ClearCommands();
        Buffer().SetLedger(&m_allowance);
    }
    void TearDown() override
    {
        Buffer().SetLedger(nullptr);
        ControlOnAFrame::TearDown();
    }

    wxRichTextBuffer& Buffer() { return EditableBuffer(*m_ctrl); }
    /// The text with its styles.
    std::string Contents() { return wxRichTextXMLHandler().SaveToBytes(Buffer()); }
    /// The ledger allows exactly what the buffer holds now.
    void Full() { m_allowance.allowance = RichTextCost::Of(Buffer()); }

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
             EditableBuffer(ctrl).InsertParagraphsWithUndo(2, pasted, &ctrl);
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
// it shrank). Undo and redo bring back what the contents held, at any allowance: a deletion in
// a box fuller than its allowance could not be undone, and its text was lost. A new edit that
// would hold more is still refused.
TEST_F(AllowanceTest, WhatShrinksIsMadeAndUndoAndRedoBringBackWhatWasHeld)
{
    const std::string whole = Shape(Buffer());
    Buffer().DeleteRangeWithUndo(wxRichTextRange(0, 3), m_ctrl); // "café"
    const std::string shortened = Shape(Buffer());
    ASSERT_EQ(shortened, wxString::FromUTF8(" cr\xC3\xA8me").utf8_string());
    m_allowance.allowance = 0;
    Buffer().DeleteRangeWithUndo(wxRichTextRange(0, 0), m_ctrl);
    const std::string shortest = Shape(Buffer());
    EXPECT_EQ(shortest, wxString::FromUTF8("cr\xC3\xA8me").utf8_string());

    m_ctrl->Undo();
    EXPECT_EQ(Shape(Buffer()), shortened);
    m_ctrl->Undo();
    EXPECT_EQ(Shape(Buffer()), whole);
    m_ctrl->Redo();
    EXPECT_EQ(Shape(Buffer()), shortened);
    m_ctrl->Redo();
    EXPECT_EQ(Shape(Buffer()), shortest);
    m_ctrl->Undo();
    m_ctrl->Undo();
    EXPECT_EQ(Shape(Buffer()), whole);
    EXPECT_EQ(m_allowance.refusals, 0);

    m_ctrl->WriteText("x");
    EXPECT_EQ(Shape(Buffer()), whole);
    EXPECT_EQ(m_allowance.refusals, 1);
}

// A step of several changes that does not fit is taken back before anything sees it: the ledger
// hears of it (and the user reads the message) with the text whole again, and the revision, the
// modified mark, the selection and the window's events stand as if nothing had been tried.
// Pasting over a selection deleted it first and told the window, which then marked the document
// unsaved, and the message showed the text without its selection.
TEST_F(AllowanceTest, ARefusedStepIsTakenBackBeforeAnythingSeesIt)
{
    const struct
    {
        const char* what;
        std::function<void(wxRichTextCtrl&)> before; // with room enough
        std::function<void(wxRichTextCtrl&)> step;
    } cases[] = {
        {"pasting over the selection",
         [](wxRichTextCtrl& ctrl)
         {
             OfferToClipboard(new wxTextDataObject("a longer word"));
             ctrl.SetSelection(5, 10);
         },
         [](wxRichTextCtrl& ctrl) { ctrl.Paste(); }},
        {"writing a longer word over the selection",
         [](wxRichTextCtrl& ctrl) { ctrl.SetSelection(0, 4); },
         [](wxRichTextCtrl& ctrl) { ctrl.WriteText("a longer word"); }},
    };
    int updates = 0;
    const auto count = [&updates](wxCommandEvent&) { ++updates; };
    m_ctrl->Bind(wxEVT_TEXT, count);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_allowance.allowance = RichTextCost::DefaultAllowance;
        m_ctrl->SetValue(wxString::FromUTF8("caf\xC3\xA9 cr\xC3\xA8me"));
        c.before(*m_ctrl);
        Full();
        m_ctrl->DiscardEdits();
        const std::string before = Contents();
        const unsigned long long revision = Buffer().GetRevision();
        const wxRichTextRange selection = m_ctrl->GetInternalSelectionRange();
        m_allowance.refusals = 0;
        std::string seenByTheLedger;
        m_allowance.whenRefused = [&] { seenByTheLedger = Contents(); };
        updates = 0;

        c.step(*m_ctrl);
        EXPECT_EQ(m_allowance.refusals, 1);
        EXPECT_EQ(seenByTheLedger, before) << "the message comes with the text whole";
        EXPECT_EQ(Contents(), before);
        EXPECT_EQ(Buffer().GetRevision(), revision);
        EXPECT_FALSE(m_ctrl->IsModified());
        EXPECT_EQ(m_ctrl->GetInternalSelectionRange(), selection);
        EXPECT_EQ(updates, 0) << "the window heard of no change";

        // With room, the same step is made and the window hears of it.
        m_allowance.allowance = RichTextCost::DefaultAllowance;
        c.step(*m_ctrl);
        EXPECT_NE(Contents(), before);
        EXPECT_NE(Buffer().GetRevision(), revision);
        EXPECT_TRUE(m_ctrl->IsModified());
        EXPECT_GT(updates, 0);
    }
    m_allowance.whenRefused = nullptr;
    m_ctrl->Unbind(wxEVT_TEXT, count);
}

// A box keeps what its contents hold by what each edit adds and takes away; after any mix of
// edits, refused ones among them, the count is what counting the whole box gives, and the
// positions and layout that the edits kept are what numbering and laying out all of it give.
class KeptCountTest : public AllowanceTest
{
protected:
    int Below(int bound) { return std::rand() % bound; }
    long Somewhere() { return Below(static_cast<int>(m_ctrl->GetLastPosition()) + 1); }
    wxRichTextRange SomeRange()
    {
        const long from = Somewhere();
        const long to = Somewhere();
        return wxRichTextRange(std::min(from, to), std::max(from, to));
    }
    // Letters, accented ones (stored as symbols, or as references without a Windows-1252 byte)
    // and paragraph ends.
    wxString SomeText()
    {
        static const wxString pieces[] = {"a",
                                          "word ",
                                          wxString::FromUTF8("\xC3\xA9"),
                                          wxString::FromUTF8("\xE2\x82\xAC"),
                                          wxString::FromUTF8("\xC5\x82"),
                                          "\n"};
        wxString text;
        for (int i = Below(4); i >= 0; --i)
            text += pieces[Below(6)];
        return text;
    }
    wxTextAttrEx SomeStyle()
    {
        wxTextAttrEx style;
        switch (Below(4))
        {
        case 0:
            style.SetFont(RichTextFont(12, 70, 90, 92), RT_ATTR_FONT_WEIGHT);
            break;
        case 1:
            style.SetFont(RichTextFont(10 + Below(20), 70, 90, 90, false,
                                       Below(2) ? "A Long Face Name" : "Serif"),
                          RT_ATTR_FONT);
            break;
        case 2:
            style.SetTextEffects(Below(2) ? RT_EFFECT_SUBSCRIPT : RT_EFFECT_SUPERSCRIPT);
            style.SetTextEffectFlags(RT_EFFECT_SUPERSCRIPT | RT_EFFECT_SUBSCRIPT);
            break;
        default:
            style.SetTextColour(wxColour(Below(256), 0, 0));
            break;
        }
        return style;
    }
    void PasteSome()
    {
        wxRichTextParagraphLayoutBox pasted;
        Fill(pasted, {"one", "tw\xC3\xB6"});
        pasted.SetPartialParagraph(Below(2) == 0);
        Buffer().InsertParagraphsWithUndo(Somewhere(), pasted, m_ctrl);
    }
    void InsertPicture()
    {
        wxImage image(1 + Below(8), 1 + Below(8));
        wxRichTextImageBlock block;
        ASSERT_TRUE(block.MakeImageBlock(image, wxRichTextImageBlock::TypePng));
        Buffer().InsertImageWithUndo(Somewhere(), block, m_ctrl);
    }
    void OneEdit()
    {
        // Now and then only a little room is left, so that edits are refused and undone.
        m_allowance.allowance =
            Below(4) == 0 ? Buffer().GetCost() + Below(3000) : RichTextCost::DefaultAllowance;
        switch (Below(9))
        {
        case 0:
        case 1:
            m_ctrl->SetInsertionPoint(Somewhere());
            m_ctrl->WriteText(SomeText());
            break;
        case 2:
            Buffer().DeleteRangeWithUndo(SomeRange(), m_ctrl);
            break;
        case 3:
            PasteSome();
            break;
        case 4:
            m_ctrl->SetStyle(SomeRange().FromInternal(), SomeStyle());
            break;
        case 5:
            InsertPicture();
            break;
        case 6:
            m_ctrl->Undo();
            break;
        case 7:
            m_ctrl->Redo();
            break;
        default:
            m_ctrl->MarkDirty();
            break;
        }
    }
    // Each run's kept count of symbols is what counting its text gives.
    void ExpectSymbolsCountedAfresh()
    {
        for (size_t i = 0; i < Buffer().GetChildCount(); ++i)
        {
            const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(Buffer().GetChild(i));
            ASSERT_NE(paragraph, nullptr);
            for (const wxRichTextObject* part : paragraph->GetChildren())
            {
                const auto* run = dynamic_cast<const wxRichTextPlainText*>(part);
                if (!run)
                    continue;
                ASSERT_EQ(run->GetSymbolCount(), wxRichTextXMLHandler::SymbolCount(run->GetText()))
                    << Shape(Buffer());
            }
        }
    }
    // Paragraph positions, the text's height and the numbering, as the edits left them.
    std::string Laid()
    {
        std::string laid = Ranges(Buffer());
        for (size_t i = 0; i < Buffer().GetChildCount(); ++i)
        {
            const wxPoint at = Buffer().GetChild(i)->GetPosition();
            laid += wxString::Format(" %d,%d", at.x, at.y).utf8_string();
        }
        // The height only: the width after an edit counts the paragraphs from the edit on.
        return laid + wxString::Format(" height %d", Buffer().GetCachedSize().y).utf8_string();
    }
};

TEST_F(KeptCountTest, AfterAnyMixOfEditsTheCountIsWhatTheWholeBoxHolds)
{
    for (const unsigned seed : {3u, 17u, 29u})
    {
        SCOPED_TRACE(seed);
        std::srand(seed);
        m_ctrl->SetValue(wxString::FromUTF8("caf\xC3\xA9\nsecond line\nthird"));
        for (int step = 0; step < 300; ++step)
        {
            OneEdit();
            SCOPED_TRACE(step);
            m_ctrl->LayoutContent();
            ASSERT_EQ(Buffer().GetCost(), RichTextCost::Of(Buffer())) << Shape(Buffer());
            ExpectSymbolsCountedAfresh();
            const std::string kept = Laid();
            Buffer().UpdateRanges();
            Buffer().Invalidate(RT_RANGE_ALL);
            m_ctrl->LayoutContent();
            ASSERT_EQ(kept, Laid()) << Shape(Buffer());
        }
    }
}

} // namespace
