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
    explicit RecordingCtrl(wxWindow* parent)
        : wxRichTextCtrl(parent, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(200, 100))
    {
    }

    void Refresh(bool eraseBackground, const wxRect* rect) override
    {
        erased = erased || eraseBackground;
        refreshes.push_back(rect ? *rect : wxRect());
    }
    bool LayoutContent(bool) override
    {
        ++layouts;
        return true;
    }

    std::vector<wxRect> refreshes; // an empty rectangle: the whole control
    int layouts = 0;
    bool erased = false;
};

class ControlTest : public testing::Test
{
protected:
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
    EXPECT_EQ(action.GetRange(), wxRichTextRange(5, 7));
    EXPECT_EQ(m_ctrl->GetCaretPosition(), 7);
    History().Undo();
    EXPECT_EQ(m_ctrl->GetCaretPosition(), 4);
    EXPECT_EQ(Buffer().GetText(), "0123456789");
}

TEST_F(ControlTest, DeletionRemembersTheCaretOfTheControl)
{
    Buffer().InsertTextWithUndo(0, "abcdef", m_ctrl);
    m_ctrl->SetCaretPosition(4);
    Buffer().DeleteRangeWithUndo(wxRichTextRange(2, 4), m_ctrl);
    EXPECT_EQ(Buffer().GetText(), "abf");
    EXPECT_EQ(m_ctrl->GetCaretPosition(), 1);
    History().Undo();
    EXPECT_EQ(m_ctrl->GetCaretPosition(), 4);
    EXPECT_EQ(Buffer().GetText(), "abcdef");
}

TEST_F(ControlTest, StyleChangeWithUndoRefreshesTheWholeControl)
{
    Buffer().Clear();
    Fill(Buffer(), {"abcdef"});
    m_ctrl->refreshes.clear();
    wxRichTextAttr bold;
    bold.SetFontWeight(92);
    Buffer().SetStyle(wxRichTextRange(2, 3), bold,
                      RT_SETSTYLE_WITH_UNDO | RT_SETSTYLE_CHARACTERS_ONLY);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Change Style");
    EXPECT_EQ(Shape(Buffer()), "ab|cd|ef");
    EXPECT_TRUE(RunAt(Buffer(), 0, 1)->GetAttributes().HasWeight());
    ASSERT_EQ(m_ctrl->refreshes.size(), 1u);
    EXPECT_TRUE(m_ctrl->refreshes[0].IsEmpty());
    EXPECT_FALSE(m_ctrl->erased);

    History().Undo();
    EXPECT_EQ(Shape(Buffer()), "abcdef");
    EXPECT_FALSE(RunAt(Buffer(), 0, 0)->GetAttributes().HasWeight());
    History().Redo();
    EXPECT_EQ(Shape(Buffer()), "ab|cd|ef");
}

TEST_F(ControlTest, ListStyleWithUndoIsOneStep)
{
    Buffer().Clear();
    Fill(Buffer(), {"a", "b"});
    wxRichTextListStyleDefinition def("List");
    wxRichTextAttr level;
    level.SetBulletStyle(RT_BULLET_ARABIC);
    def.SetLevelAttributes(0, level);
    Buffer().SetListStyle(Buffer().GetRange(), &def, RT_SETSTYLE_WITH_UNDO | RT_SETSTYLE_RENUMBER,
                          1);
    EXPECT_EQ(Para(Buffer(), 1)->GetAttributes().GetBulletNumber(), 2);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Change List Style");
    History().Undo();
    EXPECT_FALSE(Para(Buffer(), 1)->GetAttributes().HasBulletNumber());
}

TEST_F(ControlTest, InsertionRefreshesOnlyTheLinesThatMoved)
{
    Buffer().Clear();
    Fill(Buffer(), {"aaaa", "bbbb", "cccc", "dddd"}); // starts 0, 5, 10, 15
    for (size_t p = 0; p < 4; ++p)
    {
        wxRichTextParagraph* para = Para(Buffer(), p);
        para->SetPosition(wxPoint(0, 20 * static_cast<int>(p)));
        wxRichTextLine* line = para->AllocateLine(0);
        line->SetRange(0, 3);
        line->SetSize(wxSize(40, 20));
    }
    Buffer().SetDirty(false);
    m_ctrl->refreshes.clear();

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
    Buffer().InsertTextWithUndo(11, "xy", m_ctrl);
    EXPECT_TRUE(m_ctrl->refreshes.empty());
}

TEST_F(ControlTest, FrozenControlOnlyGetsItsCaret)
{
    m_ctrl->Freeze();
    Buffer().InsertTextWithUndo(0, "abc", m_ctrl);
    m_ctrl->Thaw();
    EXPECT_EQ(m_ctrl->GetCaretPosition(), 2);
    EXPECT_EQ(m_ctrl->layouts, 0);
    EXPECT_TRUE(m_ctrl->refreshes.empty());
}

TEST_F(ControlTest, ResetTellsTheControl)
{
    int resets = 0;
    m_ctrl->Bind(wxEVT_COMMAND_RICHTEXT_BUFFER_RESET, [&](wxRichTextEvent&) { ++resets; });
    Buffer().ResetAndClearCommands();
    EXPECT_EQ(resets, 1);
}
