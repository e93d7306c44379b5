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
/// which menu items and tools respond.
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

private:
    /// Whether one command responds; `tool` for its toolbar tool, which can differ (Zoom In).
    static bool IsEnabled(int id, const CommandContext& state, bool tool);
};

} // namespace vellomy
