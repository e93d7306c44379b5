/*
 * Checks the built menu bar against the tables it comes from: menu titles, the order of entries,
 * and each item's label, help and picture. The fixture builds a new bar on a frame that is not
 * shown, and ExpectEntries walks a menu beside its entry list, going down into submenus. The last
 * test then applies the command rules to such a bar and reads which items are on.
 */
#include "app/MenuLayout.h"

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/DocumentCommands.h"

#include "resources/Pictures.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <iterator>

namespace vellomy
{
namespace
{

class MenuLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "menus");
        m_bar = MenuLayout::BuildMenuBar();
        // The frame owns the bar from here on, so TearDown has only the frame to destroy.
        m_frame->SetMenuBar(m_bar);
    }
    void TearDown() override { m_frame->Destroy(); }

    // The built menu holds the layout's entries in order, each item as its command defines it.
    void ExpectEntries(wxMenu* menu, const std::vector<MenuEntry>& entries)
    {
        // The positions below are valid only if the counts agree. A failed ASSERT leaves just this
        // call: for a submenu, the caller's loop goes on with its next entry.
        ASSERT_EQ(menu->GetMenuItemCount(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const MenuEntry& entry = entries[i];
            const wxMenuItem* item = menu->FindItemByPosition(i);
            SCOPED_TRACE(testing::Message() << "position " << i << " " << entry.text);
            EXPECT_EQ(item->IsSeparator(), entry.kind == MenuEntry::Kind::Separator);
            EXPECT_EQ(item->IsSubMenu(), entry.kind == MenuEntry::Kind::Submenu);
            EXPECT_FALSE(item->IsCheckable());
            if (entry.kind == MenuEntry::Kind::Submenu)
            {
                EXPECT_EQ(item->GetItemLabel(), entry.text);
                ASSERT_NE(item->GetSubMenu(), nullptr);
                EXPECT_FALSE(item->GetSubMenu()->GetStyle() & wxMENU_TEAROFF);
                ExpectEntries(item->GetSubMenu(), entry.submenu);
            }
            // Separators and submenus have no command to look up in the table.
            if (entry.kind != MenuEntry::Kind::Item)
                continue;
            const CommandMenuItem& command = CommandTable::Get(entry.id).menu;
            EXPECT_EQ(item->GetId(), entry.id);
            EXPECT_EQ(item->GetItemLabel(), command.text);
            EXPECT_EQ(item->GetHelp(), command.help);
            ASSERT_NE(Pictures::FindXpm(command.picture), nullptr);
            const wxBitmap bitmap = item->GetBitmap();
            ASSERT_TRUE(bitmap.IsOk());
            EXPECT_EQ(bitmap.GetSize(), wxSize(16, 16));
        }
    }

    wxFrame* m_frame = nullptr;
    wxMenuBar* m_bar = nullptr;
};

TEST_F(MenuLayoutTest, MenusHoldTheirEntriesInOrder)
{
    const char* titles[] = {"File", "Edit", "View", "Insert", "Tools", "Help"};
    const std::vector<MenuDefinition>& menus = MenuLayout::GetMenus();
    // The loop uses one index for the titles, the bar and the definitions, so all three must have
    // the same length.
    ASSERT_EQ(m_bar->GetMenuCount(), std::size(titles));
    ASSERT_EQ(menus.size(), std::size(titles));
    for (size_t m = 0; m < menus.size(); ++m)
    {
        SCOPED_TRACE(titles[m]);
        EXPECT_STREQ(menus[m].title, titles[m]);
        EXPECT_EQ(m_bar->GetMenuLabel(m), titles[m]);
        wxMenu* menu = m_bar->GetMenu(m);
        // Only the menus of the bar tear off; ExpectEntries demands the opposite of submenus.
        EXPECT_TRUE(menu->GetStyle() & wxMENU_TEAROFF);
        ExpectEntries(menu, menus[m].entries);
    }
}

// The bar is built with every item on; the rules give the window its start, where Remove Last
// Page and Zoom In are off (and, with no document, every command that needs one).
TEST_F(MenuLayoutTest, ItemsAreBuiltOnAndTheStartRulesTurnRemoveLastPageAndZoomInOff)
{
    for (const Command& command : CommandTable::GetAll())
        if (command.HasMenuItem())
        {
            EXPECT_TRUE(m_bar->IsEnabled(command.id)) << command.menu.text;
        }

    // Must follow the loop above, which reads the items as built: applying the rules changes the
    // same bar.
    DocumentCommands::Apply(CommandRules::Decide(CommandContext()), m_bar, nullptr, nullptr);
    EXPECT_FALSE(m_bar->IsEnabled(cmd::RemovePage));
    EXPECT_FALSE(m_bar->IsEnabled(cmd::ZoomIn));
    // New stays on, so the rules did not simply turn the whole bar off.
    EXPECT_TRUE(m_bar->IsEnabled(cmd::New));
}

} // namespace
} // namespace vellomy
