/*
 * Copies already decided command states onto the menu bar and the two toolbars. Both helpers walk
 * the ids that CommandRules governs, not the enabled set, so a governed id missing from that set
 * is switched off rather than left as it was.
 */
#include "app/DocumentCommands.h"

#include "app/CommandIds.h"

namespace vellomy
{

void DocumentCommands::Apply(const EnabledCommands& enabled, wxMenuBar* menus,
                             wxToolBar* mainToolBar, wxToolBar* shapeToolBar)
{
    if (menus)
        ApplyToMenus(enabled.menuItems, *menus);
    if (mainToolBar)
    {
        ApplyToTools(CommandRules::GetMainTools(), enabled.mainTools, *mainToolBar);
        // the toolkit leaves a control's own window alone when its tool changes state
        if (wxControl* picker = mainToolBar->FindControl(cmd::TextColour))
            picker->Enable(enabled.mainTools.count(cmd::TextColour) > 0);
    }
    if (shapeToolBar)
        ApplyToTools(CommandRules::GetShapeTools(), enabled.shapeTools, *shapeToolBar);
}

void DocumentCommands::ApplyToMenus(const std::set<int>& enabled, wxMenuBar& menus)
{
    for (int id : CommandRules::GetMenuItems())
        if (wxMenuItem* item = menus.FindItem(id))
            item->Enable(enabled.count(id) > 0);
}

void DocumentCommands::ApplyToTools(const std::set<int>& governed, const std::set<int>& enabled,
                                    wxToolBar& toolbar)
{
    // A governed id with no tool on this bar is passed over, so the rules may list more than the
    // bar holds.
    for (int id : governed)
        if (toolbar.FindById(id))
            toolbar.EnableTool(id, enabled.count(id) > 0);
}

} // namespace vellomy
