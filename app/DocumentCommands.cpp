#include "app/DocumentCommands.h"

#include "app/CommandIds.h"

namespace vellomy
{

const std::vector<int>& DocumentCommands::GetMenuItems()
{
    using namespace cmd;
    static const std::vector<int> ids = {Save,          SaveAs,    Close,       Print,
                                         PrintPreview,  PageSetup, InsertImage, AddPage,
                                         InsertTextBox, Spelling,  ZoomOut,     InternetImage};
    return ids;
}

const std::vector<int>& DocumentCommands::GetMainTools()
{
    using namespace cmd;
    static const std::vector<int> ids = {Save,       Print,   PrintPreview, InsertImage,
                                         Bold,       Italic,  Underline,    InsertTextBox,
                                         TextColour, ZoomOut, Subscript,    Superscript};
    return ids;
}

const std::vector<int>& DocumentCommands::GetShapeTools()
{
    using namespace cmd;
    static const std::vector<int> ids = {Line, Ellipse, Triangle, Rectangle, Diamond};
    return ids;
}

void DocumentCommands::Enable(wxMenuBar* menus, wxToolBar* mainToolBar, wxToolBar* shapeToolBar,
                              bool enable)
{
    if (menus)
    {
        for (int id : GetMenuItems())
            menus->Enable(id, enable);
        menus->Enable(cmd::RemovePage, false);
    }
    if (mainToolBar)
    {
        for (int id : GetMainTools())
            mainToolBar->EnableTool(id, enable);
        // the toolkit leaves a control's own window alone when its tool changes state
        if (wxControl* picker = mainToolBar->FindControl(cmd::TextColour))
            picker->Enable(enable);
    }
    if (shapeToolBar)
    {
        for (int id : GetShapeTools())
            shapeToolBar->EnableTool(id, enable);
    }
}

void DocumentCommands::EnableCommand(wxMenuBar* menus, wxToolBar* mainToolBar, int id, bool enable)
{
    if (menus && menus->FindItem(id))
        menus->Enable(id, enable);
    if (mainToolBar && mainToolBar->FindById(id))
        mainToolBar->EnableTool(id, enable);
}

} // namespace vellomy
