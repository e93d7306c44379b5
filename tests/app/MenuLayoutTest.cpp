#include "app/MenuLayout.h"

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
     {{2, "  New Puzzle", "Create a new document.", "newsmall_xpm"},
      {kSeparator, "", "", nullptr},
      {3, "  Open", "Open an existing document.", "fileopensmall_xpm"},
      {4, "  Save", "Save the document.", "filesave_xpm"},
      {5, "  Save As", "Give the document a name.", "filesaveas_xpm"},
      {14, "  Close", "Close the current document.", "closesmall_xpm"},
      {kSeparator, "", "", nullptr},
      {10, "  Print Preview", "Preview the document.", "print_previewsmall_xpm"},
      {11, "  Print", "Print.", "print_printer_xpm"},
      {kSeparator, "", "", nullptr},
      {13, "  Exit", "Exit Vellomy.", "exit_xpm"}}},
    {"Edit",
     {{17, "  Undo", "Undo last action.", "undo_xpm"},
      {18, "  Redo", "Redo last action.", "redo_xpm"},
      {kSeparator, "", "", nullptr},
      {7, " Page Setup", "Set page layout and margins.", "pagesetup_xpm"}}},
    {"View",
     {{31, "  Zoom In", "Zoom in.", "zoomin16_xpm"},
      {32, "  Zoom Out", "Zoom out.", "zoomout16_xpm"},
      {kSeparator, "", "", nullptr},
      {25, " Fullscreen", "Fullscreen.", "fullscreen16_xpm"}}},
    {"Insert",
     {{kSubmenu, " Insert Image...", "", nullptr},
      {6, " Insert Text Box", "Insert a text box into the document.", "inserttextbox16_xpm"},
      {kSeparator, "", "", nullptr},
      {35, "  Add Page", "Add a page to the document", "addpage_xpm"},
      {36, "  Remove Last Page", "Remove last page from the document", "removepage_xpm"}}},
    {"Tools", {{29, " Spelling...   ", "Check spelling in document", "spelling_xpm"}}},
    {"Help",
     {{27, "  Help", "Launch the help website.", "help16_xpm"},
      {1, "  About", "About Vellomy.", "about16_xpm"},
      {kSeparator, "", "", nullptr},
      {30, "  Check for Updates", "Get the latest release of Vellomy.", "update16_xpm"}}},
};

const std::vector<Row> kInsertImage = {
    {20, " From File", "Insert an image from file into the document.", "image_xpm"},
    {24, " From Internet", "Insert an image from the Internet into the document.", "globe_xpm"},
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

TEST_F(MenuLayoutTest, OnlyRemoveLastPageAndZoomInStartDisabled)
{
    for (const Menu& menu : kMenus)
        for (const Row& row : menu.rows)
        {
            if (row.id > 0)
            {
                SCOPED_TRACE(row.text);
                EXPECT_EQ(m_bar->IsEnabled(row.id), row.id != 36 && row.id != 31);
            }
        }
    EXPECT_TRUE(m_bar->IsEnabled(20));
    EXPECT_TRUE(m_bar->IsEnabled(24));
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
