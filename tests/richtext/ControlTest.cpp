// The buffer working with its editing control: caret positions, refreshes and notifications.
#include "RichTextTestSupport.h"

#include "support/EditableBuffer.h"

#include "richtext/wxRichTextAction.h"
#include "richtext/wxRichTextCommand.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextEvent.h"
#include "richtext/wxRichTextListStyleDefinition.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <functional>
#include <vector>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// Records what the buffer's actions ask of the window.
class RecordingCtrl : public wxRichTextCtrl
{
public:
    // The fixed size gives the repaint tests a known window: the lines they lay out from y 0 start
    // inside it, while lines placed from y 200 on lie below it.
    explicit RecordingCtrl(wxWindow* parent)
        : wxRichTextCtrl(parent, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(200, 100))
    {
    }

    // Only records, without calling the base class, so nothing is repainted. The rectangle is
    // stored by value because the pointer may not outlive the call.
    void Refresh(bool eraseBackground, const wxRect* rect) override
    {
        // Stays true once an erasing refresh has come; clearing the refreshes does not reset it.
        erased = erased || eraseBackground;
        refreshes.push_back(rect ? *rect : wxRect());
    }
    // Stands in for the real layout: positions and line sizes stay as a test set them unless
    // onLayout moves them, which makes the expected rectangles exact.
    bool LayoutContent(bool) override
    {
        ++layouts;
        // Most tests set no hook, and calling an empty std::function would throw.
        if (onLayout)
            onLayout();
        return true;
    }

    std::vector<wxRect> refreshes; // an empty rectangle: the whole control
    int layouts = 0;
    std::function<void()> onLayout; // what the layout does to the paragraphs' places
    bool erased = false;
};

class ControlTest : public testing::Test
{
protected:
    // Each test gets its own frame, buffer and undo history. The frame owns the panel and the
    // panel owns the control, so both members are plain pointers that nobody deletes.
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "rich text");
        auto* panel = new wxPanel(m_frame);
        m_ctrl = new RecordingCtrl(panel);
    }
    void TearDown() override { m_frame->Destroy(); }

    wxRichTextBuffer& Buffer() { return EditableBuffer(*m_ctrl); }
    wxCommandProcessor& History() { return *Buffer().GetCommandProcessor(); }

    wxFrame* m_frame = nullptr;
    RecordingCtrl* m_ctrl = nullptr;
};

} // namespace

TEST_F(ControlTest, ControlStartsWithOneEmptyParagraphAndListens)
{
    EXPECT_EQ(Buffer().GetParagraphCount(), 1);
    EXPECT_EQ(Buffer().GetRichTextCtrl(), m_ctrl);
    int inserted = 0;
    int updated = 0;
    m_ctrl->Bind(wxEVT_COMMAND_RICHTEXT_CONTENT_INSERTED,
                 [&](wxRichTextEvent& event)
                 {
                     ++inserted;
                     EXPECT_EQ(event.GetEventObject(), m_ctrl);
                     EXPECT_EQ(event.GetId(), m_ctrl->GetId());
                 });
    m_ctrl->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++updated; });
    // The counters are read straight after this call, so the events and the layout must come
    // during the insertion, and one insertion must give just one of each.
    Buffer().InsertTextWithUndo(0, "abc", m_ctrl);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(m_ctrl->layouts, 1);
}

TEST_F(ControlTest, TypingAndUndoPlaceTheCaret)
{
    Buffer().InsertTextWithUndo(0, "0123456789", m_ctrl);
    Buffer().InsertTextWithUndo(5, "abc", m_ctrl);
    const auto& action =
        *static_cast<const wxRichTextCommand*>(History().GetCurrentCommand())->GetActions()[0];
    // Ranges include both ends: three characters inserted at 5 take 5 to 7. The caret position is
    // that of the character before the caret, hence 7 after typing and 4 once the undo has removed
    // them.
    EXPECT_EQ(action.GetRange(), wxRichTextRange(5, 7));
    EXPECT_EQ(m_ctrl->GetCaretPosition(), 7);
    History().Undo();
    EXPECT_EQ(m_ctrl->GetCaretPosition(), 4);
    EXPECT_EQ(Buffer().GetText(), "0123456789");
}

TEST_F(ControlTest, DeletionRemembersTheCaretOfTheControl)
{
    Buffer().InsertTextWithUndo(0, "abcdef", m_ctrl);
    // The insertion left the caret at 5, so it is moved to give the deletion a position of its own
    // to remember. Deleting 2 to 4 takes "cde" and puts the caret at 1, just before the gap; undo
    // must bring back 4.
    m_ctrl->SetCaretPosition(4);
    Buffer().DeleteRangeWithUndo(wxRichTextRange(2, 4), m_ctrl);
    EXPECT_EQ(Buffer().GetText(), "abf");
    EXPECT_EQ(m_ctrl->GetCaretPosition(), 1);
    History().Undo();
    EXPECT_EQ(m_ctrl->GetCaretPosition(), 4);
    EXPECT_EQ(Buffer().GetText(), "abcdef");
}

namespace
{

// Four laid-out paragraphs of one 20-pixel line each, 20 pixels apart; the text starts at
// 0, 5, 10 and 15.
void LayOutFourParagraphs(wxRichTextBuffer& buffer)
{
    // The buffer already holds the control's first paragraph or those of an earlier case; the text
    // positions below count on starting from nothing.
    buffer.Clear();
    Fill(buffer, {"aaaa", "bbbb", "cccc", "dddd"});
    for (size_t p = 0; p < 4; ++p)
    {
        wxRichTextParagraph* para = Para(buffer, p);
        para->SetPosition(wxPoint(0, 20 * static_cast<int>(p)));
        wxRichTextLine* line = para->AllocateLine(0);
        // Line ranges count from the start of their own paragraph, so all four are 0 to 3. The
        // paragraph's end takes one more position, which is why the texts start 5 apart.
        line->SetRange(0, 3);
        line->SetSize(wxSize(40, 20));
    }
}

} // namespace

TEST_F(ControlTest, StyleChangeAndItsUndoRepaintWhatMayLookDifferent)
{
    const int width = m_ctrl->GetClientSize().x;
    const int bottom = m_ctrl->GetClientSize().y;
    struct Case
    {
        const char* what;
        wxRichTextRange range;
        bool followingMoves; // the new style changes the restyled paragraph's height
        bool laidOutBefore;  // the text had its layout when the change came
        wxRect repainted;
    };
    // {5, 7} lies in "bbbb", at y 20 and 20 high. {6, 12} reaches into "cccc" as well, so 40
    // pixels from y 20. The repaint runs to the window's bottom when later paragraphs move, when
    // no paragraph follows, or when there is no earlier layout to compare with.
    const Case cases[] = {
        {"the paragraphs after it stay", {5, 7}, false, true, {0, 20, width, 20}},
        {"two paragraphs, the rest stays", {6, 12}, false, true, {0, 20, width, 40}},
        {"the paragraphs after it move", {5, 7}, true, true, {0, 20, width, bottom - 20}},
        {"the last paragraph", {15, 17}, false, true, {0, 60, width, bottom - 60}},
        {"no layout known before", {5, 7}, false, false, {0, 20, width, bottom - 20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LayOutFourParagraphs(Buffer());
        // The paragraphs keep their positions either way; this flag alone tells the last case from
        // the first.
        Buffer().SetDirty(!c.laidOutBefore);
        const std::string plain = Shape(Buffer());
        // Each layout after a change moves the paragraphs after the restyled ones down.
        const size_t following = static_cast<size_t>(
            Buffer().IndexOfChild(Buffer().GetParagraphAtPosition(c.range.GetEnd(), false)) + 1);
        // For {5, 7} the first following paragraph is number 2, so "cccc" and "dddd" drop by 5
        // pixels. Undo's layout drops them again instead of lifting them back, which serves as
        // well: all that counts is that they move.
        m_ctrl->onLayout = [&]
        {
            for (size_t p = following; c.followingMoves && p < Buffer().GetChildCount(); ++p)
                Para(Buffer(), p)->SetPosition(Para(Buffer(), p)->GetPosition() + wxPoint(0, 5));
        };
        m_ctrl->refreshes.clear();
        wxRichTextAttr bold;
        bold.SetFontWeight(92);
        Buffer().SetStyle(c.range, bold, RT_SETSTYLE_WITH_UNDO | RT_SETSTYLE_CHARACTERS_ONLY);
        ASSERT_EQ(History().GetCurrentCommand()->GetName(), "Change Style");
        // Guards against a change that did nothing, for which the repainted area would prove
        // little.
        EXPECT_NE(Shape(Buffer()), plain);
        ASSERT_EQ(m_ctrl->refreshes.size(), 1u);
        EXPECT_EQ(m_ctrl->refreshes[0], c.repainted);
        EXPECT_FALSE(m_ctrl->erased);

        // Undo takes the style back: the same places look different again.
        Buffer().SetDirty(!c.laidOutBefore);
        m_ctrl->refreshes.clear();
        History().Undo();
        EXPECT_EQ(Shape(Buffer()), plain);
        ASSERT_EQ(m_ctrl->refreshes.size(), 1u);
        EXPECT_EQ(m_ctrl->refreshes[0], c.repainted);
    }
}

TEST_F(ControlTest, ListStyleWithUndoIsOneStep)
{
    Buffer().Clear();
    Fill(Buffer(), {"a", "b"});
    wxRichTextListStyleDefinition def("List");
    wxRichTextAttr level;
    level.SetBulletStyle(RT_BULLET_ARABIC);
    def.SetLevelAttributes(0, level);
    // Numbering starts at 1, so "b" gets 2. Applying the style and renumbering must share one
    // command, since the single undo below has to remove the number too.
    Buffer().SetListStyle(Buffer().GetRange(), &def, RT_SETSTYLE_WITH_UNDO | RT_SETSTYLE_RENUMBER,
                          1);
    EXPECT_EQ(Para(Buffer(), 1)->GetAttributes().GetBulletNumber(), 2);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Change List Style");
    History().Undo();
    EXPECT_FALSE(Para(Buffer(), 1)->GetAttributes().HasBulletNumber());
}

TEST_F(ControlTest, InsertionRefreshesOnlyTheLinesThatMoved)
{
    LayOutFourParagraphs(Buffer());
    Buffer().SetDirty(false);
    m_ctrl->refreshes.clear();

    // Position 5 is the first "b", so the text goes in after it. The line at y 40 is where it was
    // before, as the layout moves nothing, and the refresh ends there: 20 pixels from y 20.
    Buffer().InsertTextWithUndo(6, "xy", m_ctrl);
    EXPECT_EQ(Buffer().GetText(), "aaaa\nbxybbb\ncccc\ndddd");
    ASSERT_EQ(m_ctrl->refreshes.size(), 1u);
    // From the changed line down to the first line that only moved along.
    EXPECT_EQ(m_ctrl->refreshes[0], wxRect(0, 20, m_ctrl->GetClientSize().x, 20));
}

// Undone or done again, an insertion or a deletion moves the text after it the other way or
// the same way: each refreshes the changed line alone, the lines below having only moved back.
TEST_F(ControlTest, UndoAndRedoRefreshOnlyTheLinesThatMoved)
{
    Buffer().Clear();
    Fill(Buffer(), {"aaaa", "bbbb", "cccc", "dddd"});
    for (size_t p = 0; p < 4; ++p)
    {
        wxRichTextParagraph* para = Para(Buffer(), p);
        para->SetPosition(wxPoint(0, 20 * static_cast<int>(p)));
        wxRichTextLine* line = para->AllocateLine(0);
        line->SetRange(0, 3);
        line->SetSize(wxSize(40, 20));
    }
    // The order matters, as each step works on what the one before left: the redo puts "xy" back
    // at 6 and 7 for the deletion to take, and the last undo restores it.
    const struct
    {
        const char* step;
        std::function<void()> run;
    } steps[] = {
        {"insertion", [&] { Buffer().InsertTextWithUndo(6, "xy", m_ctrl); }},
        {"undo of the insertion", [&] { History().Undo(); }},
        {"redo of the insertion", [&] { History().Redo(); }},
        {"deletion", [&] { Buffer().DeleteRangeWithUndo(wxRichTextRange(6, 7), m_ctrl); }},
        {"undo of the deletion", [&] { History().Undo(); }},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        // The lines stand where they were set (the control lays out nothing).
        Buffer().SetDirty(false);
        m_ctrl->refreshes.clear();
        step.run();
        ASSERT_EQ(m_ctrl->refreshes.size(), 1u);
        EXPECT_EQ(m_ctrl->refreshes[0], wxRect(0, 20, m_ctrl->GetClientSize().x, 20));
    }
}

TEST_F(ControlTest, ChangeBelowTheVisibleAreaRefreshesNothing)
{
    Buffer().Clear();
    Fill(Buffer(), {"aaaa", "bbbb", "cccc", "dddd"});
    for (size_t p = 0; p < 4; ++p)
    {
        wxRichTextParagraph* para = Para(Buffer(), p);
        para->SetPosition(wxPoint(0, 200 + 20 * static_cast<int>(p))); // the window is 100 high
        wxRichTextLine* line = para->AllocateLine(0);
        line->SetRange(0, 3);
        line->SetSize(wxSize(40, 20));
    }
    Buffer().SetDirty(false);
    m_ctrl->refreshes.clear();
    // Position 11 is in "cccc", which stands at y 240.
    Buffer().InsertTextWithUndo(11, "xy", m_ctrl);
    // No call at all is expected; a refresh without a rectangle would be recorded as an empty one
    // and fail here.
    EXPECT_TRUE(m_ctrl->refreshes.empty());
}

TEST_F(ControlTest, FrozenControlOnlyGetsItsCaret)
{
    m_ctrl->Freeze();
    Buffer().InsertTextWithUndo(0, "abc", m_ctrl);
    // The checks come after the thaw, so they also show that thawing makes up for no layout or
    // refresh. The text itself went in while frozen, at 0 to 2, hence the caret at 2.
    m_ctrl->Thaw();
    EXPECT_EQ(m_ctrl->GetCaretPosition(), 2);
    EXPECT_EQ(m_ctrl->layouts, 0);
    EXPECT_TRUE(m_ctrl->refreshes.empty());
}

TEST_F(ControlTest, ResetTellsTheControl)
{
    int resets = 0;
    // Bound once the control is built, so only the reset below is counted.
    m_ctrl->Bind(wxEVT_COMMAND_RICHTEXT_BUFFER_RESET, [&](wxRichTextEvent&) { ++resets; });
    Buffer().ResetAndClearCommands();
    EXPECT_EQ(resets, 1);
}
