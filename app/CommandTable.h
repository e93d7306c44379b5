#pragma once
#include "app/CommandIds.h"
#include "app/CommandRules.h"

#include <wx/event.h>

#include <vector>

namespace vellomy
{

class MainFrame;

/// How a command shows as a menu item; no menu item without a text.
struct CommandMenuItem
{
    const char* text = nullptr;    ///< blanks are part of the text
    const char* help = "";         ///< shown in the status bar while the item is highlighted
    const char* picture = nullptr; ///< picture name (Pictures)
};

/// How a command shows as a tool: on a tool bar, or as a button of the status bar.
struct CommandTool
{
    enum class Kind
    {
        None,
        Normal,
        Check,
        Control, ///< a control that another part of the program makes
        Button   ///< a picture button of the status bar
    };

    Kind kind = Kind::None;
    const char* picture = nullptr;
    const char* shortHelp = ""; ///< the tool tip
    /// Shown in the status bar while the mouse rests on the tool; null for the menu item's help.
    const char* longHelp = nullptr;
    const char* disabledPicture = nullptr; ///< a button's picture while it is off
};

/// The main window's handler of a command.
using CommandHandler = void (MainFrame::*)(wxCommandEvent&);

/// One command of the main window, defined once: menus, tool bars, the status bar, the rules of
/// which commands respond, the keys and the main window's dispatch are built from it.
struct Command
{
    int id = 0;
    CommandMenuItem menu;
    CommandTool tool;
    /// When the command responds; null when it always does and no rule switches it.
    CommandRule rule = nullptr;
    /// Null when the window that shows the command handles it (the status bar's buttons).
    CommandHandler handler = nullptr;
    /// The event that the command's menu item, tool or control sends.
    wxEventType event = wxEVT_MENU;
    /// A key that gives the command anywhere in the main window, without a modifier; 0 for none.
    int key = 0;

    bool HasMenuItem() const { return menu.text != nullptr; }
    bool HasTool() const { return tool.kind != CommandTool::Kind::None; }
    /// The tool's long help: its own, or the menu item's.
    const char* ToolLongHelp() const { return tool.longHelp ? tool.longHelp : menu.help; }
};

/// Every command of the main window.
class CommandTable
{
public:
    static const std::vector<Command>& GetAll();
    /// The command of `id`; it must be one of the table.
    static const Command& Get(int id);

private:
    /// The table; it names the main window's handlers, which only the window and the table see.
    static std::vector<Command> Define();
};

} // namespace vellomy
