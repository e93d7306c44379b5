// List numbering over levels: counters per level, outline bullet texts, numbers kept from the
// paragraphs, and renumbering as one undoable step of a control.
#include "RichTextTestSupport.h"
#include "support/EditableBuffer.h"

#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextListStyleDefinition.h"
#include "richtext/wxRichTextStyleSheet.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// Level n is indented by 100 * n and numbered in outline form.
std::unique_ptr<wxRichTextListStyleDefinition> Outline()
{
    // The caller owns the definition; the tests lend it to the buffer through get() or move it
    // into a style sheet.
    auto def = std::make_unique<wxRichTextListStyleDefinition>("Outline");
    for (int level = 0; level < 10; ++level)
    {
        wxRichTextAttr attr;
        attr.SetLeftIndent(100 * level, 50);
        attr.SetBulletStyle(RT_BULLET_OUTLINE);
        def->SetLevelAttributes(level, attr);
    }
    return def;
}

// One paragraph per level; a stored number of 0 means none.
void FillLevels(wxRichTextParagraphLayoutBox& box, const std::vector<int>& levels,
                const std::vector<int>& stored = {})
{
    // A paragraph's level is given only by its left indent, 100 for each level, which has to agree
    // with the indents in Outline() for numbering to find it.
    for (size_t p = 0; p < levels.size(); ++p)
    {
        Fill(box, {"item"});
        wxTextAttrEx attr;
        attr.SetLeftIndent(100 * levels[p]);
        // The stored list may be shorter than the levels, so its size is checked before it is
        // read: {7} with four levels gives a number to the first paragraph alone.
        if (p < stored.size() && stored[p] != 0)
            attr.SetBulletNumber(stored[p]);
        // The last child is the paragraph that Fill has just appended.
        Para(box, box.GetChildCount() - 1)->SetAttributes(attr);
    }
    // Callers pass GetRange() on to the numbering, so the ranges must be current when this
    // returns.
    box.UpdateRanges();
}

} // namespace

TEST(ListNumbering, CountersPerLevel)
{
    struct Case
    {
        std::vector<int> levels;
        std::vector<int> stored;
        int flags;
        // -1 means that no first number is given.
        int firstNumber;
        std::vector<int> numbers;
        std::vector<const char*> texts;
    };
    // In the first case the return to level 0 goes on from that level's own counter: 1, then 1.1
    // and 1.2 below it, then 2.
    const Case cases[] = {
        {{0, 1, 1, 0}, {}, RT_SETSTYLE_RENUMBER, -1, {1, 1, 2, 2}, {"1", "1.1", "1.2", "2"}},
        // Back to level 0 and down again: level 1 starts afresh.
        {{0, 1, 0, 1}, {}, RT_SETSTYLE_RENUMBER, -1, {1, 1, 2, 1}, {"1", "1.1", "2", "2.1"}},
        // Without renumbering the first paragraph keeps its number and the level counts on.
        {{0, 0, 1, 0}, {7}, RT_SETSTYLE_NONE, -1, {7, 8, 1, 9}, {"7", "8", "8.1", "9"}},
        {{0, 0}, {}, RT_SETSTYLE_NONE, -1, {1, 2}, {"1", "2"}},
        // A first number starts every level met first at its own depth.
        {{0, 1, 0}, {}, RT_SETSTYLE_NONE, 3, {3, 1, 4}, {"3", "3.1", "4"}},
    };
    auto def = Outline();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.levels));
        // A fresh buffer for each case, because numbers left in the paragraphs would count as
        // stored ones when the flags don't ask for renumbering.
        wxRichTextBuffer buffer;
        FillLevels(buffer, c.levels, c.stored);
        EXPECT_TRUE(buffer.NumberList(buffer.GetRange(), def.get(), c.flags, c.firstNumber, -1));
        for (size_t p = 0; p < c.levels.size(); ++p)
        {
            const wxTextAttrEx& attr = Para(buffer, p)->GetAttributes();
            EXPECT_EQ(attr.GetBulletNumber(), c.numbers[p]) << p;
            EXPECT_EQ(attr.GetBulletText(), c.texts[p]) << p;
            EXPECT_EQ(attr.GetBulletStyle(), RT_BULLET_OUTLINE);
            // The indent comes out as it went in, which shows that each paragraph was numbered at
            // the level its indent stands for.
            EXPECT_EQ(attr.GetLeftIndent(), 100 * c.levels[p]);
        }
    }
}

TEST(ListNumbering, GivenLevelAndPromotionStayWithinTenLevels)
{
    auto def = Outline();
    wxRichTextBuffer buffer;
    FillLevels(buffer, {0, 9, 3});
    // The last argument now names level 2, which overrides the levels from the indents 0, 900 and
    // 300.
    buffer.NumberList(buffer.GetRange(), def.get(), RT_SETSTYLE_RENUMBER, 1, 2);
    for (size_t p = 0; p < 3; ++p)
        EXPECT_EQ(Para(buffer, p)->GetAttributes().GetLeftIndent(), 200);

    wxRichTextBuffer promoted;
    FillLevels(promoted, {0, 9, 3});
    // Promotion by 1 takes levels 0, 9 and 3 to 0, 8 and 2; the first can't go below 0.
    promoted.PromoteList(1, promoted.GetRange(), def.get(), RT_SETSTYLE_NONE, -1);
    EXPECT_EQ(Para(promoted, 0)->GetAttributes().GetLeftIndent(), 0);
    EXPECT_EQ(Para(promoted, 1)->GetAttributes().GetLeftIndent(), 800);
    EXPECT_EQ(Para(promoted, 2)->GetAttributes().GetLeftIndent(), 200);
    // A negative amount demotes, starting from the levels just reached: 8 + 5 is held at 9, and 2
    // + 5 gives 7.
    promoted.PromoteList(-5, promoted.GetRange(), def.get(), RT_SETSTYLE_NONE, -1);
    EXPECT_EQ(Para(promoted, 1)->GetAttributes().GetLeftIndent(), 900);
    EXPECT_EQ(Para(promoted, 2)->GetAttributes().GetLeftIndent(), 700);
}

TEST(ListNumbering, NamedListsNeedTheSheetAndUnknownNamesAreSkipped)
{
    // Declared before the buffer so that it outlives the buffer pointing to it.
    wxRichTextStyleSheet sheet;
    sheet.AddListStyle(Outline());
    wxRichTextBuffer buffer;
    buffer.SetStyleSheet(&sheet);
    FillLevels(buffer, {0, 0, 0});
    // Copied from the paragraph so that the indent, and with it the level, survives when the
    // attributes are set back.
    wxTextAttrEx listed = Para(buffer, 0)->GetAttributes();
    listed.SetListStyleName("Outline");
    Para(buffer, 0)->SetAttributes(listed);
    Para(buffer, 2)->SetAttributes(listed);
    wxTextAttrEx unknown = Para(buffer, 1)->GetAttributes();
    unknown.SetListStyleName("Nowhere");
    Para(buffer, 1)->SetAttributes(unknown);
    // A copy, not a reference, or the comparison after numbering would compare the attributes with
    // themselves.
    const wxTextAttrEx before = Para(buffer, 1)->GetAttributes();

    // No definition given: each paragraph uses the list its name gives, others stay as they are.
    EXPECT_TRUE(buffer.NumberList(buffer.GetRange(),
                                  static_cast<wxRichTextListStyleDefinition*>(nullptr),
                                  RT_SETSTYLE_RENUMBER, 1, -1));
    EXPECT_EQ(Para(buffer, 0)->GetAttributes().GetBulletNumber(), 1);
    EXPECT_EQ(Para(buffer, 1)->GetAttributes(), before);
    // The skipped paragraph in between uses up no number.
    EXPECT_EQ(Para(buffer, 2)->GetAttributes().GetBulletNumber(), 2);

    // With the sheet gone the name can't be resolved, and the call by name reports failure.
    buffer.SetStyleSheet(nullptr);
    EXPECT_FALSE(buffer.NumberList(buffer.GetRange(), wxString("Outline")));
}

TEST(ListNumbering, RenumberingThroughAControlIsOneUndoableStep)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lists");
    auto* ctrl = new wxRichTextCtrl(frame, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(200, 100));
    wxRichTextBuffer& buffer = EditableBuffer(*ctrl);
    // The checks index paragraphs from 0, so whatever the buffer holds must go before the filling.
    buffer.Clear();
    FillLevels(buffer, {0, 1, 0});
    auto def = Outline();
    // The undo flag sends the change through the control's command processor, where the next line
    // finds it as one command.
    buffer.NumberList(buffer.GetRange(), def.get(), RT_SETSTYLE_WITH_UNDO | RT_SETSTYLE_RENUMBER, 1,
                      -1);
    EXPECT_EQ(ctrl->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Renumber List");
    EXPECT_EQ(Para(buffer, 2)->GetAttributes().GetBulletText(), "2");
    ctrl->Undo();
    // Undo takes the number away altogether, as these paragraphs had none stored.
    EXPECT_FALSE(Para(buffer, 2)->GetAttributes().HasBulletNumber());
    ctrl->Redo();
    EXPECT_EQ(Para(buffer, 1)->GetAttributes().GetBulletText(), "1.1");
    // Top-level windows are closed with Destroy() rather than delete, and the control goes with
    // its parent frame.
    frame->Destroy();
}
