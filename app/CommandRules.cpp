#include "app/CommandRules.h"

#include "app/CommandIds.h"

namespace vellomy
{

const std::set<int>& CommandRules::GetMenuItems()
{
    using namespace cmd;
    static const std::set<int> ids = {
        Save,          SaveAs,   Close,   Print,  PrintPreview,  PageSetup,  InsertImage, AddPage,
        InsertTextBox, Spelling, ZoomOut, ZoomIn, InternetImage, RemovePage, Undo,        Redo};
    return ids;
}

const std::set<int>& CommandRules::GetMainTools()
{
    using namespace cmd;
    static const std::set<int> ids = {Save,   Print,     PrintPreview,  InsertImage, Bold,
                                      Italic, Underline, InsertTextBox, TextColour,  ZoomOut,
                                      ZoomIn, Subscript, Superscript,   Undo,        Redo};
    return ids;
}

const std::set<int>& CommandRules::GetShapeTools()
{
    using namespace cmd;
    static const std::set<int> ids = {Line, Ellipse, Triangle, Rectangle, Diamond};
    return ids;
}

EnabledCommands CommandRules::Decide(const CommandContext& state)
{
    EnabledCommands enabled;
    for (int id : GetMenuItems())
        if (IsEnabled(id, state, false))
            enabled.menuItems.insert(id);
    for (int id : GetMainTools())
        if (IsEnabled(id, state, true))
            enabled.mainTools.insert(id);
    for (int id : GetShapeTools())
        if (IsEnabled(id, state, true))
            enabled.shapeTools.insert(id);
    return enabled;
}

bool CommandRules::IsEnabled(int id, const CommandContext& state, bool tool)
{
    // The Zoom In menu item keeps its state when the document closes; its tool goes off.
    if (id == cmd::ZoomIn)
        return !state.largestZoom && (state.documentOpen || !tool);
    if (!state.documentOpen)
        return false;
    switch (id)
    {
    case cmd::Save:
        return !state.saved;
    case cmd::Undo:
        return state.historyIndex > 0 || state.typingUnrecorded;
    case cmd::Redo:
        // New typing ends the redo branch: what Redo would bring back would replace it. Undo
        // and Redo record the typing first, and that drops the branch from the history.
        return state.historyIndex + 1 < state.historySize && !state.typingUnrecorded;
    case cmd::RemovePage:
        return state.pageCount > 1;
    case cmd::ZoomOut:
        return !state.smallestZoom;
    default:
        return true;
    }
}

} // namespace vellomy
