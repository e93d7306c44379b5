/*
 * Turns one fixed list of menus into the toolkit's menu bar. MakeMenus writes the list, with each
 * item filled in from CommandTable, GetMenus keeps it for the life of the program, and
 * BuildMenuBar walks it, leaving the entries to FillMenu. The entries hold plain pointers to their
 * texts, so those texts must live as long as the list.
 */
#include "app/MenuLayout.h"

#include "app/CommandTable.h"
#include "resources/Pictures.h"

namespace vellomy
{
namespace
{

/// The menu item of a command, as the command table defines it.
MenuEntry Item(int id)
{
    const Command& command = CommandTable::Get(id);
    MenuEntry entry;
    entry.kind = MenuEntry::Kind::Item;
    entry.id = id;
    entry.text = command.menu.text;
    entry.help = command.menu.help;
    entry.picture = command.menu.picture;
    return entry;
}

// Relies on the defaults of MenuEntry, whose kind starts as Separator; another default there would
// change every separator.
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

// The order here is the order on screen, and a command missing from this list has no menu item.
std::vector<MenuDefinition> MakeMenus()
{
    using namespace cmd;
    return {
        {"File",
         {Item(New), Separator(), Item(Open), Item(Save), Item(SaveAs), Item(Close), Separator(),
          Item(PrintPreview), Item(Print), Separator(), Item(Exit)}},
        {"Edit", {Item(Undo), Item(Redo), Separator(), Item(PageSetup)}},
        {"View", {Item(ZoomIn), Item(ZoomOut), Separator(), Item(FullScreen)}},
        {"Insert",
         {Submenu(" Insert Image...", {Item(InsertImage), Item(InternetImage)}),
          Item(InsertTextBox), Separator(), Item(AddPage), Item(RemovePage)}},
        {"Tools", {Item(Spelling)}},
        {"Help", {Item(Help), Item(About), Separator(), Item(CheckForUpdates)}},
    };
}

} // namespace

// Built on the first call and never changed afterwards, so the reference stays valid for every
// caller.
const std::vector<MenuDefinition>& MenuLayout::GetMenus()
{
    static const std::vector<MenuDefinition> menus = MakeMenus();
    return menus;
}

// Appends the entries in order and calls itself for a submenu, so menus may nest to any depth.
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
            // From AppendSubMenu on the parent menu owns the submenu, so nothing here deletes it.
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

// Each call makes a new bar from the same list; the bar owns its menus, and the caller owns the
// bar until a frame takes it.
wxMenuBar* MenuLayout::BuildMenuBar()
{
    auto* bar = new wxMenuBar;
    for (const MenuDefinition& definition : GetMenus())
    {
        auto* menu = new wxMenu(wxMENU_TEAROFF);
        FillMenu(menu, definition.entries);
        bar->Append(menu, definition.title);
    }
    return bar;
}

} // namespace vellomy
