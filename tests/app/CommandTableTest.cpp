/*
 * Checks that the command table and the layouts of the menus and bars agree. Two helpers reduce
 * the layouts to sets of ids, which the first test compares with the table in both directions. The
 * second test covers looking up an id that the table lacks.
 */
#include "app/CommandTable.h"

#include "app/KVStatusBar.h"
#include "app/MenuLayout.h"
#include "app/ToolBarLayout.h"

#include <gtest/gtest.h>

#include <set>

namespace vellomy
{
namespace
{

// Only entries of kind Item give their id, but the submenu of every entry is walked; an empty one
// ends the recursion.
std::set<int> MenuItemIds(const std::vector<MenuEntry>& entries)
{
    std::set<int> ids;
    for (const MenuEntry& entry : entries)
    {
        if (entry.kind == MenuEntry::Kind::Item)
            ids.insert(entry.id);
        const std::set<int> inner = MenuItemIds(entry.submenu);
        ids.insert(inner.begin(), inner.end());
    }
    return ids;
}

std::set<int> ToolIds(const std::vector<ToolEntry>& tools)
{
    std::set<int> ids;
    for (const ToolEntry& tool : tools)
        if (tool.kind != ToolEntry::Kind::Separator)
            ids.insert(tool.id);
    return ids;
}

// A command defined with a menu item or a tool is placed in a menu or on a bar, and nothing is
// placed that its command does not define.
TEST(CommandTableTest, EveryCommandIsPlacedWhereItHasALook)
{
    std::set<int> menuItems;
    for (const MenuDefinition& menu : MenuLayout::GetMenus())
    {
        const std::set<int> ids = MenuItemIds(menu.entries);
        menuItems.insert(ids.begin(), ids.end());
    }
    std::set<int> tools = ToolIds(ToolBarLayout::GetMainTools());
    const std::set<int> shapes = ToolIds(ToolBarLayout::GetShapeTools());
    tools.insert(shapes.begin(), shapes.end());
    // The page buttons take their ids from the status bar, not from ToolBarLayout, so they are
    // added by hand.
    tools.insert({KVStatusBar::PreviousPageId, KVStatusBar::NextPageId});

    std::set<int> defined;
    for (const Command& command : CommandTable::GetAll())
    {
        SCOPED_TRACE(testing::Message() << "command " << command.id);
        // The insertion fails for an id already met; the set filled here also serves the reverse
        // checks below.
        EXPECT_TRUE(defined.insert(command.id).second) << "defined twice";
        EXPECT_EQ(menuItems.count(command.id) > 0, command.HasMenuItem());
        EXPECT_EQ(tools.count(command.id) > 0, command.HasTool());
        EXPECT_TRUE(command.HasMenuItem() || command.HasTool());
    }
    for (int id : menuItems)
        EXPECT_TRUE(defined.count(id)) << "menu item " << id;
    for (int id : tools)
        EXPECT_TRUE(defined.count(id)) << "tool " << id;
}

TEST(CommandTableTest, AnUnknownIdIsRefused)
{
    // The number must stay one that no command uses.
    EXPECT_THROW(CommandTable::Get(12345), std::out_of_range);
}

} // namespace
} // namespace vellomy
