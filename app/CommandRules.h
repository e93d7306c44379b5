#pragma once
#include <set>

namespace vellomy
{

/// What the main window knows that decides which of its commands respond.
struct CommandContext
{
    bool documentOpen = false;
    bool saved = false;
    int pageCount = 0;
    /// The page the status bar shows, from 1.
    int shownPage = 1;
    /// The current snapshot and how many there are.
    int historyIndex = 0;
    int historySize = 0;
    /// A text box changed since the last snapshot (typing or a format): Undo records the change
    /// first, and it ends the redo branch.
    bool typingUnrecorded = false;
    /// The zoom at the largest or the smallest of its levels.
    bool largestZoom = true;
    bool smallestZoom = false;
};

/// Where a command is given: as a menu item or as a tool (of a tool bar or the status bar).
enum class CommandPlace
{
    Menu,
    Tool
};

/// Whether a command responds in a state; the place matters where a tool and its menu item
/// differ (Zoom In).
using CommandRule = bool (*)(const CommandContext& state, CommandPlace place);

/// The commands that respond, per bar, among those that ever change state.
struct EnabledCommands
{
    std::set<int> menuItems;
    std::set<int> mainTools;
    std::set<int> shapeTools;

    bool operator==(const EnabledCommands& other) const
    {
        return menuItems == other.menuItems && mainTools == other.mainTools &&
               shapeTools == other.shapeTools;
    }
};

/// The rules of the main window's enabled commands, apart from any window: given the state,
/// which menu items and tools respond. Each command's rule stands in the command table.
class CommandRules
{
public:
    /// Menu items whose state follows the rules; the others always respond.
    static const std::set<int>& GetMenuItems();
    /// Main-toolbar tools and controls whose state follows the rules.
    static const std::set<int>& GetMainTools();
    /// Shape-toolbar tools whose state follows the rules.
    static const std::set<int>& GetShapeTools();

    static EnabledCommands Decide(const CommandContext& state);

    /// Whether one command responds at one place; true for a command without a rule.
    static bool IsEnabled(int id, const CommandContext& state, CommandPlace place);
};

} // namespace vellomy
