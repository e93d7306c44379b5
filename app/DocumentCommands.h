#pragma once
#include "app/CommandRules.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace vellomy
{

/// Shows decided command states on the real bars: the one place that switches the main
/// window's menu items and tools on and off.
class DocumentCommands
{
public:
    /// Every command that the rules govern takes its state from `enabled`; the others are left
    /// alone. Missing bars are skipped.
    static void Apply(const EnabledCommands& enabled, wxMenuBar* menus, wxToolBar* mainToolBar,
                      wxToolBar* shapeToolBar);

private:
    static void ApplyToMenus(const std::set<int>& enabled, wxMenuBar& menus);
    static void ApplyToTools(const std::set<int>& governed, const std::set<int>& enabled,
                             wxToolBar& toolbar);
};

} // namespace vellomy
