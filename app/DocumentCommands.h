#pragma once
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <vector>

namespace vellomy
{

/// Which menu items and tools need an open document, and switching them together.
class DocumentCommands
{
public:
    /// Menu items that follow the document state (Remove Last Page is handled apart).
    static const std::vector<int>& GetMenuItems();
    /// Main-toolbar tools and controls that follow the document state.
    static const std::vector<int>& GetMainTools();
    /// Shape-toolbar tools that follow the document state.
    static const std::vector<int>& GetShapeTools();

    /// Turns the document commands on or off. Remove Last Page always goes off: it comes back
    /// only when the document has a second page. Missing bars are skipped.
    static void Enable(wxMenuBar* menus, wxToolBar* mainToolBar, wxToolBar* shapeToolBar,
                       bool enable);

    /// Sets the menu item and the main-toolbar tool of one command (Save, Undo, Zoom In, ...).
    static void EnableCommand(wxMenuBar* menus, wxToolBar* mainToolBar, int id, bool enable);
};

} // namespace vellomy
