#include "app/MenuLayout.h"

#include "app/CommandIds.h"
#include "app/DocumentCommands.h"

#include "resources/Pictures.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

namespace vellomy
{
namespace
{

// One row per menu entry as the user sees it: id (-1 separator, 0 submenu entry), text, help
// text, picture.
struct Row
{
    int id;
    const char* text;
    const char* help;
    const char* picture;
};

constexpr int kSeparator = -1;
constexpr int kSubmenu = 0;

struct Menu
{
    const char* title;
    std::vector<Row> rows;
};

const std::vector<Menu> kMenus = {
    {"File",
     {{cmd::New, "  New Puzzle", "Create a new document.", "newsmall_xpm"},
      {kSeparator, "", "", nullptr},
      {cmd::Open, "  Open", "Open an existing document.", "fileopensmall_xpm"},
      {cmd::Save, "  Save", "Save the document.", "filesave_xpm"},
      {cmd::SaveAs, "  Save As", "Give the document a name.", "filesaveas_xpm"},
      {cmd::Close, "  Close", "Close the current document.", "closesmall_xpm"},
      {kSeparator, "", "", nullptr},
      {cmd::PrintPreview, "  Print Preview", "Preview the document.", "print_previewsmall_xpm"},
      {cmd::Print, "  Print", "Print.", "print_printer_xpm"},
      {kSeparator, "", "", nullptr},
      {cmd::Exit, "  Exit", "Exit Vellomy.", "exit_xpm"}}},
    {"Edit",
     {{cmd::Undo, "  Undo", "Undo last action.", "undo_xpm"},
      {cmd::Redo, "  Redo", "Redo last action.", "redo_xpm"},
      {kSeparator, "", "", nullptr},
      {cmd::PageSetup, " Page Setup", "Set page layout and margins.", "pagesetup_xpm"}}},
    {"View",
     {{cmd::ZoomIn, "  Zoom In", "Zoom in.", "zoomin16_xpm"},
      {cmd::ZoomOut, "  Zoom Out", "Zoom out.", "zoomout16_xpm"},
      {kSeparator, "", "", nullptr},
      {cmd::FullScreen, " Fullscreen", "Fullscreen.", "fullscreen16_xpm"}}},
    {"Insert",
     {{kSubmenu, " Insert Image...", "", nullptr},
      {cmd::InsertTextBox, " Insert Text Box", "Insert a text box into the document.",
       "inserttextbox16_xpm"},
      {kSeparator, "", "", nullptr},
      {cmd::AddPage, "  Add Page", "Add a page to the document", "addpage_xpm"},
      {cmd::RemovePage, "  Remove Last Page", "Remove last page from the document",
       "removepage_xpm"}}},
    {"Tools", {{cmd::Spelling, " Spelling...   ", "Check spelling in document", "spelling_xpm"}}},
    {"Help",
     {{cmd::Help, "  Help", "Launch the help website.", "help16_xpm"},
      {cmd::About, "  About", "About Vellomy.", "about16_xpm"},
      {kSeparator, "", "", nullptr},
      {cmd::CheckForUpdates, "  Check for Updates", "Get the latest release of Vellomy.",
       "update16_xpm"}}},
};

const std::vector<Row> kInsertImage = {
    {cmd::InsertImage, " From File", "Insert an image from file into the document.", "image_xpm"},
    {cmd::InternetImage, " From Internet", "Insert an image from the Internet into the document.",
     "globe_xpm"},
};

class MenuLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "menus");
        m_bar = MenuLayout::BuildMenuBar();
        m_frame->SetMenuBar(m_bar);
    }
    void TearDown() override { m_frame->Destroy(); }

    void ExpectRows(wxMenu* menu, const std::vector<Row>& rows)
    {
        ASSERT_EQ(menu->GetMenuItemCount(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const Row& row = rows[i];
            const wxMenuItem* item = menu->FindItemByPosition(i);
            SCOPED_TRACE(testing::Message() << "position " << i << " " << row.text);
            if (row.id == kSeparator)
            {
                EXPECT_TRUE(item->IsSeparator());
                continue;
            }
            EXPECT_FALSE(item->IsSeparator());
            EXPECT_FALSE(item->IsCheckable());
            EXPECT_EQ(item->GetItemLabel(), row.text);
            EXPECT_EQ(item->GetHelp(), row.help);
            EXPECT_EQ(item->IsSubMenu(), row.id == kSubmenu);
            if (row.id != kSubmenu)
            {
                EXPECT_EQ(item->GetId(), row.id);
            }
            if (row.picture)
            {
                const wxBitmap bitmap = item->GetBitmap();
                ASSERT_TRUE(bitmap.IsOk());
                EXPECT_EQ(bitmap.GetSize(), wxSize(16, 16));
                EXPECT_TRUE(Pictures::FindXpm(row.picture));
            }
        }
    }

    wxFrame* m_frame = nullptr;
    wxMenuBar* m_bar = nullptr;
};

TEST_F(MenuLayoutTest, MenusHoldTheirEntriesInOrder)
{
    ASSERT_EQ(m_bar->GetMenuCount(), kMenus.size());
    for (size_t m = 0; m < kMenus.size(); ++m)
    {
        SCOPED_TRACE(kMenus[m].title);
        EXPECT_EQ(m_bar->GetMenuLabel(m), kMenus[m].title);
        wxMenu* menu = m_bar->GetMenu(m);
        EXPECT_TRUE(menu->GetStyle() & wxMENU_TEAROFF);
        ExpectRows(menu, kMenus[m].rows);
    }
}

TEST_F(MenuLayoutTest, InsertImageOpensASubmenuOfTwoEntries)
{
    wxMenu* insert = m_bar->GetMenu(3);
    wxMenu* submenu = insert->FindItemByPosition(0)->GetSubMenu();
    ASSERT_NE(submenu, nullptr);
    EXPECT_FALSE(submenu->GetStyle() & wxMENU_TEAROFF);
    ExpectRows(submenu, kInsertImage);
}

// The bar is built with every item on; the rules give the window its start, where Remove Last
// Page and Zoom In are off (and, with no document, every command that needs one).
TEST_F(MenuLayoutTest, ItemsAreBuiltOnAndTheStartRulesTurnRemoveLastPageAndZoomInOff)
{
    std::vector<Row> rows = kInsertImage;
    for (const Menu& menu : kMenus)
        for (const Row& row : menu.rows)
            if (row.id > 0)
                rows.push_back(row);
    for (const Row& row : rows)
        EXPECT_TRUE(m_bar->IsEnabled(row.id)) << row.text;

    DocumentCommands::Apply(CommandRules::Decide(CommandContext()), m_bar, nullptr, nullptr);
    EXPECT_FALSE(m_bar->IsEnabled(cmd::RemovePage));
    EXPECT_FALSE(m_bar->IsEnabled(cmd::ZoomIn));
    EXPECT_TRUE(m_bar->IsEnabled(cmd::New));
}

TEST_F(MenuLayoutTest, TheDataNamesOnlyKnownPictures)
{
    std::function<void(const std::vector<MenuEntry>&)> check = [&](const auto& entries)
    {
        for (const MenuEntry& entry : entries)
        {
            if (entry.kind == MenuEntry::Kind::Item)
            {
                EXPECT_NE(Pictures::FindXpm(entry.picture), nullptr) << entry.text;
            }
            check(entry.submenu);
        }
    };
    for (const MenuDefinition& menu : MenuLayout::GetMenus())
        check(menu.entries);
}

} // namespace
} // namespace vellomy
