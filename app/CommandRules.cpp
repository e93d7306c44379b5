/*
 * Works out which menu items and tools respond in a given state. The three getters pick from the
 * command table and the tool bar layouts the ids that have a rule, each set built on first use and
 * then kept. Decide asks IsEnabled about those ids alone, so a command without a rule never
 * appears in its result.
 */
#include "app/CommandRules.h"

#include "app/CommandTable.h"
#include "app/ToolBarLayout.h"

namespace vellomy
{
namespace
{

/// The commands among `tools` that have a rule.
std::set<int> Governed(const std::vector<ToolEntry>& tools)
{
    // Separators are passed over before the lookup, since Get throws for an id that no command
    // has.
    std::set<int> ids;
    for (const ToolEntry& tool : tools)
        if (tool.kind != ToolEntry::Kind::Separator && CommandTable::Get(tool.id).rule)
            ids.insert(tool.id);
    return ids;
}

} // namespace

const std::set<int>& CommandRules::GetMenuItems()
{
    static const std::set<int> ids = []
    {
        std::set<int> governed;
        for (const Command& command : CommandTable::GetAll())
            if (command.HasMenuItem() && command.rule)
                governed.insert(command.id);
        return governed;
    }();
    return ids;
}

const std::set<int>& CommandRules::GetMainTools()
{
    static const std::set<int> ids = Governed(ToolBarLayout::GetMainTools());
    return ids;
}

const std::set<int>& CommandRules::GetShapeTools()
{
    static const std::set<int> ids = Governed(ToolBarLayout::GetShapeTools());
    return ids;
}

EnabledCommands CommandRules::Decide(const CommandContext& state)
{
    EnabledCommands enabled;
    for (int id : GetMenuItems())
        if (IsEnabled(id, state, CommandPlace::Menu))
            enabled.menuItems.insert(id);
    for (int id : GetMainTools())
        if (IsEnabled(id, state, CommandPlace::Tool))
            enabled.mainTools.insert(id);
    for (int id : GetShapeTools())
        if (IsEnabled(id, state, CommandPlace::Tool))
            enabled.shapeTools.insert(id);
    return enabled;
}

bool CommandRules::IsEnabled(int id, const CommandContext& state, CommandPlace place)
{
    // Without a rule the answer is true, but the id must still be in the table.
    const CommandRule rule = CommandTable::Get(id).rule;
    return !rule || rule(state, place);
}

} // namespace vellomy
