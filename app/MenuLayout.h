#pragma once
#include <wx/menu.h>

#include <vector>

namespace vellomy
{

/// One entry of a menu: a command item, a separator, or the entry that opens a submenu.
struct MenuEntry
{
    enum class Kind
    {
        Item,
        Separator,
        Submenu
    };

    Kind kind = Kind::Separator;
    int id = wxID_ANY;             ///< command id; the toolkit picks one for a submenu entry
    const char* text = "";         ///< blanks are part of the text
    const char* help = "";         ///< shown in the status bar while the entry is highlighted
    const char* picture = nullptr; ///< picture name (Pictures), none for a submenu entry
    std::vector<MenuEntry> submenu;
};

/// One menu of the menu bar.
struct MenuDefinition
{
    const char* title;
    std::vector<MenuEntry> entries;
};

/// The main window's menus: which commands they hold in which order, and the menu bar built
/// from them. Each item's text, help and picture are its command's (CommandTable).
class MenuLayout
{
public:
    /// The menus in menu bar order, each with its entries in order.
    static const std::vector<MenuDefinition>& GetMenus();

    /// Builds every menu and a menu bar holding them, for the main window's SetMenuBar. Every
    /// item starts enabled: the command rules switch them.
    static wxMenuBar* BuildMenuBar();

private:
    static void FillMenu(wxMenu* menu, const std::vector<MenuEntry>& entries);
};

} // namespace vellomy
