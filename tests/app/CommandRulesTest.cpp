#include "app/CommandRules.h"

#include "app/CommandIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace vellomy
{
namespace
{

/// A document just opened from a one-page file: saved, its first snapshot current, zoom 1.0.
CommandContext OpenedDocument()
{
    CommandContext state;
    state.documentOpen = true;
    state.saved = true;
    state.pageCount = 1;
    state.historySize = 1;
    return state;
}

/// One state and what one command does in it, on the menu and on the toolbar.
struct CommandCase
{
    std::string name;
    std::function<void(CommandContext&)> change;
    int id;
    bool menuOn;
    bool toolOn;
};

void PrintTo(const CommandCase& row, std::ostream* out)
{
    *out << row.name;
}

class CommandRulesTable : public testing::TestWithParam<CommandCase>
{
};

TEST_P(CommandRulesTable, DecidesTheCommand)
{
    const CommandCase& row = GetParam();
    CommandContext state = OpenedDocument();
    row.change(state);
    const EnabledCommands enabled = CommandRules::Decide(state);
    EXPECT_EQ(enabled.menuItems.count(row.id) > 0, row.menuOn) << "menu item " << row.id;
    if (CommandRules::GetMainTools().count(row.id))
    {
        EXPECT_EQ(enabled.mainTools.count(row.id) > 0, row.toolOn) << "tool " << row.id;
    }
}

void NoDocumentAt(CommandContext& state, bool largest, bool smallest)
{
    state = CommandContext();
    state.largestZoom = largest;
    state.smallestZoom = smallest;
}

using namespace cmd;

const CommandCase kCases[] = {
    // Save follows the saved flag while a document is open.
    {"OpenedIsSaved", [](CommandContext&) {}, Save, false, false},
    {"ChangedIsUnsaved", [](CommandContext& s) { s.saved = false; }, Save, true, true},
    {"NoDocumentNoSave", [](CommandContext& s) { NoDocumentAt(s, true, false); }, Save, false,
     false},
    // Undo: a snapshot before the current one, or typing not yet recorded.
    {"FirstSnapshotNoUndo", [](CommandContext&) {}, Undo, false, false},
    {"LaterCheckpointUndo",
     [](CommandContext& s)
     {
         s.historyIndex = 1;
         s.historySize = 2;
     },
     Undo, true, true},
    {"TypingAtFirstSnapshotUndo", [](CommandContext& s) { s.typingUnrecorded = true; }, Undo, true,
     true},
    {"UndoneToFirstNoUndo", [](CommandContext& s) { s.historySize = 3; }, Undo, false, false},
    // Redo: a newer snapshot, unless typing has ended the branch.
    {"NewestSnapshotNoRedo",
     [](CommandContext& s)
     {
         s.historyIndex = 2;
         s.historySize = 3;
     },
     Redo, false, false},
    {"UndoneRedo",
     [](CommandContext& s)
     {
         s.historyIndex = 1;
         s.historySize = 3;
     },
     Redo, true, true},
    {"TypingEndsTheBranch",
     [](CommandContext& s)
     {
         s.historyIndex = 1;
         s.historySize = 3;
         s.typingUnrecorded = true;
     },
     Redo, false, false},
    {"NoDocumentNoUndo",
     [](CommandContext& s)
     {
         NoDocumentAt(s, true, false);
         s.historyIndex = 1;
         s.historySize = 3;
     },
     Undo, false, false},
    // Remove Last Page only with a second page; a menu item without a tool.
    {"OnePageStays", [](CommandContext&) {}, RemovePage, false, false},
    {"TwoPagesCanLoseOne", [](CommandContext& s) { s.pageCount = 2; }, RemovePage, true, true},
    // The zoom commands stop at the ends of the levels.
    {"LargestZoomNoZoomIn", [](CommandContext&) {}, ZoomIn, false, false},
    {"LargestZoomZoomOut", [](CommandContext&) {}, ZoomOut, true, true},
    {"MiddleZoomZoomIn", [](CommandContext& s) { s.largestZoom = false; }, ZoomIn, true, true},
    {"SmallestZoomNoZoomOut",
     [](CommandContext& s)
     {
         s.largestZoom = false;
         s.smallestZoom = true;
     },
     ZoomOut, false, false},
    // Closing at a smaller zoom leaves the Zoom In menu item as it was; its tool goes off.
    {"ClosedAtSmallerZoom", [](CommandContext& s) { NoDocumentAt(s, false, false); }, ZoomIn, true,
     false},
    {"ClosedAtSmallestZoom", [](CommandContext& s) { NoDocumentAt(s, false, true); }, ZoomOut,
     false, false},
    {"ClosedAtLargestZoom", [](CommandContext& s) { NoDocumentAt(s, true, false); }, ZoomIn, false,
     false},
    // The other document commands follow the document alone.
    {"OpenPrint", [](CommandContext&) {}, Print, true, true},
    {"ClosedPrint", [](CommandContext& s) { NoDocumentAt(s, true, false); }, Print, false, false},
    {"OpenTextColour", [](CommandContext&) {}, TextColour, false, true},
    {"ClosedTextColour", [](CommandContext& s) { NoDocumentAt(s, true, false); }, TextColour, false,
     false},
};

INSTANTIATE_TEST_SUITE_P(States, CommandRulesTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CommandCase>& info)
                         { return info.param.name; });

TEST(CommandRulesTest, WithoutADocumentNothingGovernedResponds)
{
    const EnabledCommands enabled = CommandRules::Decide(CommandContext());
    EXPECT_TRUE(enabled.menuItems.empty());
    EXPECT_TRUE(enabled.mainTools.empty());
    EXPECT_TRUE(enabled.shapeTools.empty());
}

// A fresh document offers every command that a rule governs but those that need more than an
// open document: a step to undo or redo, a second page, a smaller zoom.
TEST(CommandRulesTest, AFreshDocumentOffersItsCommandsButNotUndoRedoRemoveOrZoomIn)
{
    CommandContext state = OpenedDocument();
    state.saved = false;
    const auto allButTheFour = [](const std::set<int>& governed)
    {
        std::set<int> ids = governed;
        for (int needsMore : {Undo, Redo, RemovePage, ZoomIn})
            ids.erase(needsMore);
        return ids;
    };
    const EnabledCommands enabled = CommandRules::Decide(state);
    EXPECT_EQ(enabled.menuItems, allButTheFour(CommandRules::GetMenuItems()));
    EXPECT_EQ(enabled.mainTools, allButTheFour(CommandRules::GetMainTools()));
    EXPECT_EQ(enabled.shapeTools, allButTheFour(CommandRules::GetShapeTools()));
}

// The status bar's page buttons: Previous from the second page on, Next before the last.
TEST(CommandRulesTest, PageButtonsFollowTheShownPage)
{
    struct Case
    {
        int shown;
        int count;
        bool previous;
        bool next;
    };
    const Case cases[] = {
        {1, 1, false, false}, {1, 3, false, true}, {2, 3, true, true},
        {3, 3, true, false},  {2, 2, true, false}, {1, 0, false, false},
    };
    for (const Case& c : cases)
    {
        CommandContext state;
        state.shownPage = c.shown;
        state.pageCount = c.count;
        EXPECT_EQ(CommandRules::IsEnabled(PreviousPage, state, CommandPlace::Tool), c.previous)
            << c.shown << " of " << c.count;
        EXPECT_EQ(CommandRules::IsEnabled(NextPage, state, CommandPlace::Tool), c.next)
            << c.shown << " of " << c.count;
    }
}

} // namespace
} // namespace vellomy
