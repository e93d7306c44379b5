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

    std::set<int> EnabledMenuItems() const
    {
        std::set<int> ids;
        for (const MenuDefinition& menu : MenuLayout::GetMenus())
            for (const MenuEntry& entry : menu.entries)
            {
                if (entry.kind == MenuEntry::Kind::Item && m_menus->IsEnabled(entry.id))
                    ids.insert(entry.id);
                for (const MenuEntry& sub : entry.submenu)
                    if (m_menus->IsEnabled(sub.id))
                        ids.insert(sub.id);
            }
        return ids;
    }

    static std::set<int> EnabledTools(wxToolBar* toolbar)
    {
        std::set<int> ids;
        for (size_t i = 0; i < toolbar->GetToolsCount(); ++i)
        {
            const wxToolBarToolBase* tool = toolbar->GetToolByPos(i);
            if (!tool->IsSeparator() && toolbar->GetToolEnabled(tool->GetId()))
                ids.insert(tool->GetId());
        }
        return ids;
    }

    wxFrame* m_frame = nullptr;
    wxMenuBar* m_menus = nullptr;
    wxToolBar* m_tools = nullptr;
    wxToolBar* m_shapes = nullptr;
    wxButton* m_picker = nullptr;
};

TEST_F(DocumentCommandsTest, WithoutADocumentOnlyTheDocumentFreeCommandsRespond)
{
    using namespace cmd;
    EXPECT_EQ(EnabledMenuItems(),
              (std::set<int>{New, Open, Exit, FullScreen, Help, About, CheckForUpdates}));
    EXPECT_EQ(EnabledTools(m_tools), (std::set<int>{New, Open, FullScreen, FontFace, FontSize}));
    EXPECT_TRUE(EnabledTools(m_shapes).empty());
    EXPECT_FALSE(m_picker->IsEnabled());
    // the Insert Image submenu entry itself stays enabled
    EXPECT_TRUE(m_menus->GetMenu(3)->FindItemByPosition(0)->IsEnabled());
}

TEST_F(DocumentCommandsTest, WithADocumentTheDocumentCommandsComeOn)
{
    using namespace cmd;
    Show(FreshDocument());
    EXPECT_EQ(EnabledMenuItems(),
              (std::set<int>{New, Open, Save, SaveAs, Close, PrintPreview, Print, Exit, PageSetup,
                             ZoomOut, FullScreen, InsertImage, InternetImage, InsertTextBox,
                             AddPage, Spelling, Help, About, CheckForUpdates}));
    EXPECT_EQ(EnabledTools(m_tools),
              (std::set<int>{New, Open, Save, PrintPreview, Print, ZoomOut, InsertTextBox,
                             InsertImage, FontFace, FontSize, Bold, Italic, Underline, Subscript,
                             Superscript, TextColour, FullScreen}));
    EXPECT_EQ(EnabledTools(m_shapes), (std::set<int>{Line, Ellipse, Rectangle, Triangle, Diamond}));
    EXPECT_TRUE(m_picker->IsEnabled());
}

TEST_F(DocumentCommandsTest, ClosingTurnsEverythingGovernedOffAgain)
{
    CommandContext busy = FreshDocument();
    busy.pageCount = 2;
    busy.historyIndex = 1;
    busy.historySize = 3;
    busy.largestZoom = false;
    Show(busy);
    ASSERT_TRUE(m_menus->IsEnabled(cmd::RemovePage));
    ASSERT_TRUE(m_tools->GetToolEnabled(cmd::Redo));
    Show(CommandContext());
    EXPECT_EQ(EnabledMenuItems(), (std::set<int>{cmd::New, cmd::Open, cmd::Exit, cmd::FullScreen,
                                                 cmd::Help, cmd::About, cmd::CheckForUpdates}));
    EXPECT_FALSE(m_picker->IsEnabled());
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
