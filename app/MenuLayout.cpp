#include "app/MenuLayout.h"

#include "app/CommandIds.h"
#include "resources/Pictures.h"

namespace vellomy
{
namespace
{

MenuEntry Item(int id, const char* text, const char* help, const char* picture)
{
    MenuEntry entry;
    entry.kind = MenuEntry::Kind::Item;
    entry.id = id;
    entry.text = text;
    entry.help = help;
    entry.picture = picture;
    return entry;
}

MenuEntry Separator()
{
    return MenuEntry();
}

MenuEntry Submenu(const char* text, std::vector<MenuEntry> entries)
{
    MenuEntry entry;
    entry.kind = MenuEntry::Kind::Submenu;
    entry.text = text;
    entry.submenu = std::move(entries);
    return entry;
}

std::vector<MenuDefinition> MakeMenus()
{
    using namespace cmd;
    return {
        {"File",
         {
             Item(New, "  New Puzzle", "Create a new document.", "newsmall_xpm"),
             Separator(),
             Item(Open, "  Open", "Open an existing document.", "fileopensmall_xpm"),
             Item(Save, "  Save", "Save the document.", "filesave_xpm"),
             Item(SaveAs, "  Save As", "Give the document a name.", "filesaveas_xpm"),
             Item(Close, "  Close", "Close the current document.", "closesmall_xpm"),
             Separator(),
             Item(PrintPreview, "  Print Preview", "Preview the document.",
                  "print_previewsmall_xpm"),
             Item(Print, "  Print", "Print.", "print_printer_xpm"),
             Separator(),
             Item(Exit, "  Exit", "Exit Vellomy.", "exit_xpm"),
         }},
        {"Edit",
         {
             Item(Undo, "  Undo", "Undo last action.", "undo_xpm"),
             Item(Redo, "  Redo", "Redo last action.", "redo_xpm"),
             Separator(),
             Item(PageSetup, " Page Setup", "Set page layout and margins.", "pagesetup_xpm"),
         }},
        {"View",
         {
             Item(ZoomIn, "  Zoom In", "Zoom in.", "zoomin16_xpm"),
             Item(ZoomOut, "  Zoom Out", "Zoom out.", "zoomout16_xpm"),
             Separator(),
             Item(FullScreen, " Fullscreen", "Fullscreen.", "fullscreen16_xpm"),
         }},
        {"Insert",
         {
             Submenu(" Insert Image...",
                     {
                         Item(InsertImage, " From File",
                              "Insert an image from file into the document.", "image_xpm"),
                         Item(InternetImage, " From Internet",
                              "Insert an image from the Internet into the document.", "globe_xpm"),
                     }),
             Item(InsertTextBox, " Insert Text Box", "Insert a text box into the document.",
                  "inserttextbox16_xpm"),
             Separator(),
             Item(AddPage, "  Add Page", "Add a page to the document", "addpage_xpm"),
             Item(RemovePage, "  Remove Last Page", "Remove last page from the document",
                  "removepage_xpm"),
         }},
        {"Tools",
         {
             Item(Spelling, " Spelling...   ", "Check spelling in document", "spelling_xpm"),
         }},
        {"Help",
         {
             Item(Help, "  Help", "Launch the help website.", "help16_xpm"),
             Item(About, "  About", "About Vellomy.", "about16_xpm"),
             Separator(),
             Item(CheckForUpdates, "  Check for Updates", "Get the latest release of Vellomy.",
                  "update16_xpm"),
         }},
    };
}

} // namespace

const std::vector<MenuDefinition>& MenuLayout::GetMenus()
{
    static const std::vector<MenuDefinition> menus = MakeMenus();
    return menus;
}

void MenuLayout::FillMenu(wxMenu* menu, const std::vector<MenuEntry>& entries)
{
    for (const MenuEntry& entry : entries)
    {
        switch (entry.kind)
        {
        case MenuEntry::Kind::Separator:
            menu->AppendSeparator();
            break;
        case MenuEntry::Kind::Submenu:
        {
            auto* submenu = new wxMenu;
            FillMenu(submenu, entry.submenu);
            menu->AppendSubMenu(submenu, entry.text, entry.help);
            break;
        }
        case MenuEntry::Kind::Item:
        {
            auto* item = new wxMenuItem(menu, entry.id, entry.text, entry.help, wxITEM_NORMAL);
            // the picture has to be in place before the item joins the menu
            if (entry.picture)
                item->SetBitmap(Pictures::GetBitmap(entry.picture));
            menu->Append(item);
            break;
        }
        }
    }
}

wxMenuBar* MenuLayout::BuildMenuBar()
{
    auto* bar = new wxMenuBar;
    for (const MenuDefinition& definition : GetMenus())
    {
        auto* menu = new wxMenu(wxMENU_TEAROFF);
        FillMenu(menu, definition.entries);
        bar->Append(menu, definition.title);
    }
    bar->Enable(cmd::RemovePage, false);
    bar->Enable(cmd::ZoomIn, false);
    return bar;
}

} // namespace vellomy
