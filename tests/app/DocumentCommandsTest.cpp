#include "app/DocumentCommands.h"

#include "app/CommandIds.h"
#include "app/MenuLayout.h"
#include "app/ToolBarLayout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>

#include <set>

namespace vellomy
{
namespace
{

// A frame with the real menus and toolbars, switched as the main window switches them.
class DocumentCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "commands");
        m_shapes = ToolBarLayout::BuildShapeToolBar(m_frame);
        MainToolBarControls controls;
        controls.fontFace = [](wxToolBar* parent) { return new wxComboBox(parent, cmd::FontFace); };
        controls.textColour = [this](wxToolBar* parent)
        {
            m_picker = new wxButton(parent, cmd::TextColour, "colour");
            return m_picker;
        };
        m_tools = ToolBarLayout::BuildMainToolBar(m_frame, controls);
        m_frame->SetToolBar(m_tools);
        m_menus = MenuLayout::BuildMenuBar();
        m_frame->SetMenuBar(m_menus);
        // as the main window is built: no document
        Show(CommandContext());
    }
    void Show(const CommandContext& state)
    {
        DocumentCommands::Apply(CommandRules::Decide(state), m_menus, m_tools, m_shapes);
    }
    static CommandContext FreshDocument()
    {
        CommandContext state;
        state.documentOpen = true;
        state.pageCount = 1;
        state.historySize = 1;
        return state;
    }
    void TearDown() override { m_frame->Destroy(); }

    /// Every menu item of the bar, in submenus too.
    static std::set<int> MenuItems()
    {
        std::set<int> ids;
        for (const MenuDefinition& menu : MenuLayout::GetMenus())
            for (const MenuEntry& entry : menu.entries)
            {
                if (entry.kind == MenuEntry::Kind::Item)
                    ids.insert(entry.id);
                for (const MenuEntry& sub : entry.submenu)
                    ids.insert(sub.id);
            }
        return ids;
    }
    std::set<int> EnabledMenuItems() const
    {
        std::set<int> ids;
        for (int id : MenuItems())
            if (m_menus->IsEnabled(id))
                ids.insert(id);
        return ids;
    }

    /// Every tool and control of a toolbar, or those that respond.
    static std::set<int> Tools(wxToolBar* toolbar, bool enabledOnly = false)
    {
        std::set<int> ids;
        for (size_t i = 0; i < toolbar->GetToolsCount(); ++i)
        {
            const wxToolBarToolBase* tool = toolbar->GetToolByPos(i);
            if (!tool->IsSeparator() && (!enabledOnly || toolbar->GetToolEnabled(tool->GetId())))
                ids.insert(tool->GetId());
        }
        return ids;
    }

    /// Of the commands on a bar, those that should respond: those the rules govern as decided,
    /// and every other.
    static std::set<int> ShouldRespond(const std::set<int>& onBar, const std::set<int>& governed,
                                       const std::set<int>& decided)
    {
        std::set<int> ids;
        for (int id : onBar)
            if (!governed.count(id) || decided.count(id))
                ids.insert(id);
        return ids;
    }

    wxFrame* m_frame = nullptr;
    wxMenuBar* m_menus = nullptr;
    wxToolBar* m_tools = nullptr;
    wxToolBar* m_shapes = nullptr;
    wxButton* m_picker = nullptr;
};

// Every command that a rule governs shows the rules' decision on its bar, and the others stay on:
// without a document, with a fresh one, with one where Undo, Redo, Remove Last Page and Zoom In
// respond too, and after it is closed.
TEST_F(DocumentCommandsTest, TheBarsShowWhatTheRulesDecide)
{
    CommandContext busy = FreshDocument();
    busy.pageCount = 2;
    busy.historyIndex = 1;
    busy.historySize = 3;
    busy.largestZoom = false;
    const struct
    {
        const char* name;
        CommandContext state;
    } steps[] = {
        {"no document", CommandContext()},
        {"fresh document", FreshDocument()},
        {"busy document", busy},
        {"closed", CommandContext()},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        Show(step.state);
        const EnabledCommands decided = CommandRules::Decide(step.state);
        EXPECT_EQ(EnabledMenuItems(),
                  ShouldRespond(MenuItems(), CommandRules::GetMenuItems(), decided.menuItems));
        EXPECT_EQ(Tools(m_tools, true),
                  ShouldRespond(Tools(m_tools), CommandRules::GetMainTools(), decided.mainTools));
        EXPECT_EQ(
            Tools(m_shapes, true),
            ShouldRespond(Tools(m_shapes), CommandRules::GetShapeTools(), decided.shapeTools));
        // the colour picker's own window follows its tool
        EXPECT_EQ(m_picker->IsEnabled(), decided.mainTools.count(cmd::TextColour) > 0);
        // the Insert Image submenu entry itself stays enabled
        EXPECT_TRUE(m_menus->GetMenu(3)->FindItemByPosition(0)->IsEnabled());
    }
}

TEST_F(DocumentCommandsTest, OneCommandSwitchesItsMenuItemAndItsTool)
{
    CommandContext state = FreshDocument();
    state.historyIndex = 1;
    state.historySize = 2;
    Show(state);
    EXPECT_TRUE(m_menus->IsEnabled(cmd::Undo));
    EXPECT_TRUE(m_tools->GetToolEnabled(cmd::Undo));
    EXPECT_FALSE(m_menus->IsEnabled(cmd::Redo));
    EXPECT_FALSE(m_tools->GetToolEnabled(cmd::Redo));
    // missing bars are fine
    DocumentCommands::Apply(CommandRules::Decide(state), nullptr, nullptr, nullptr);
}

} // namespace
} // namespace vellomy
