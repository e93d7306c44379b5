#include "app/ToolBarLayout.h"

#include "app/CommandIds.h"
#include "resources/Pictures.h"

namespace vellomy
{
namespace
{

ToolEntry Tool(ToolEntry::Kind kind, int id, const char* picture, const char* shortHelp,
               const char* longHelp)
{
    ToolEntry entry;
    entry.kind = kind;
    entry.id = id;
    entry.picture = picture;
    entry.shortHelp = shortHelp;
    entry.longHelp = longHelp;
    return entry;
}

ToolEntry Normal(int id, const char* picture, const char* shortHelp, const char* longHelp)
{
    return Tool(ToolEntry::Kind::Normal, id, picture, shortHelp, longHelp);
}

ToolEntry Check(int id, const char* picture, const char* shortHelp)
{
    return Tool(ToolEntry::Kind::Check, id, picture, shortHelp, "");
}

ToolEntry Control(int id, const char* toolTip)
{
    return Tool(ToolEntry::Kind::Control, id, nullptr, toolTip, "");
}

ToolEntry Separator()
{
    return ToolEntry();
}

} // namespace

const std::vector<ToolEntry>& ToolBarLayout::GetMainTools()
{
    using namespace cmd;
    static const std::vector<ToolEntry> tools = {
        Normal(New, "new32_xpm", "New", "Create a new document."),
        Normal(Open, "fileopen32_xpm", "Open", "Open an existing document."),
        Normal(Save, "filesave32_xpm", "Save", "Save the document."),
        Normal(PrintPreview, "printpreview_xpm", "Print Preview", "Preview the document."),
        Normal(Print, "fileprint32_xpm", "Print", "Print."),
        Separator(),
        Normal(Undo, "undo32_xpm", "Undo", "Undo last action."),
        Normal(Redo, "redo32_xpm", "Redo", "Redo last action."),
        Separator(),
        Normal(ZoomIn, "zoomin_xpm", "Zoom In", "Zoom In"),
        Normal(ZoomOut, "zoomout_xpm", "Zoom Out", "Zoom Out"),
        Separator(),
        Normal(InsertTextBox, "inserttextbox_xpm", "Insert Text Box",
               "Add a text box to the document"),
        Normal(InsertImage, "insertimagebig_xpm", "Insert Image",
               "Insert an image into the document."),
        Separator(),
        Control(FontFace, "Font Style"),
        Separator(),
        Control(FontSize, "Font Size"),
        Separator(),
        Check(Bold, "bold_xpm", "Bold Text"),
        Check(Italic, "italic_xpm", "Italic Text"),
        Check(Underline, "underline_xpm", "Underline Text"),
        Normal(Subscript, "subscript_xpm", "Apply/Remove Subscript", ""),
        Normal(Superscript, "superscript_xpm", "Apply/Remove Superscript", ""),
        Control(TextColour, "Text Color"),
        Separator(),
        Normal(FullScreen, "view_fullscreen_xpm", "Full Screen", "Maximize the window."),
    };
    return tools;
}

const std::vector<ToolEntry>& ToolBarLayout::GetShapeTools()
{
    using namespace cmd;
    static const std::vector<ToolEntry> tools = {
        Normal(Line, "line_xpm", "Line", "Draw a line."),
        Normal(Ellipse, "circle_xpm", "Ellipse", "Draw an ellipse."),
        Normal(Rectangle, "rect_xpm", "Rectangle", "Draw a rectangle."),
        Normal(Triangle, "tri_xpm", "Triangle", "Draw a triangle."),
        Normal(Diamond, "diamond_xpm", "Diamond", "Draw a diamond."),
    };
    return tools;
}

const std::vector<wxString>& ToolBarLayout::GetFontSizes()
{
    static const std::vector<wxString> sizes = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                                "20", "22", "24", "26", "28", "36", "48", "72"};
    return sizes;
}

wxComboBox* ToolBarLayout::CreateFontSizeBox(wxToolBar* toolbar)
{
    const std::vector<wxString>& sizes = GetFontSizes();
    const wxArrayString choices(sizes.size(), sizes.data());
    // a drop-down whose text can also be typed; Enter applies the typed size
    auto* box = new wxComboBox(toolbar, cmd::FontSize, "12", wxDefaultPosition, wxSize(60, 30),
                               choices, wxTE_PROCESS_ENTER, wxDefaultValidator, "comboBox");
    // GTK's drop-down button leaves 60 pixels too narrow to show two digits
    const wxSize best = box->GetBestSize();
    if (best.x > box->GetSize().x)
        box->SetSize(best.x, -1);
    return box;
}

void ToolBarLayout::AddTools(wxToolBar* toolbar, const std::vector<ToolEntry>& tools,
                             const MainToolBarControls* controls)
{
    for (const ToolEntry& entry : tools)
    {
        switch (entry.kind)
        {
        case ToolEntry::Kind::Separator:
            toolbar->AddSeparator();
            break;
        case ToolEntry::Kind::Normal:
        case ToolEntry::Kind::Check:
            toolbar->AddTool(entry.id, wxEmptyString, Pictures::GetBitmap(entry.picture),
                             wxNullBitmap,
                             entry.kind == ToolEntry::Kind::Check ? wxITEM_CHECK : wxITEM_NORMAL,
                             entry.shortHelp, entry.longHelp);
            break;
        case ToolEntry::Kind::Control:
        {
            wxControl* control = nullptr;
            if (entry.id == cmd::FontSize)
                control = CreateFontSizeBox(toolbar);
            else if (controls && entry.id == cmd::FontFace && controls->fontFace)
                control = controls->fontFace(toolbar);
            else if (controls && entry.id == cmd::TextColour && controls->textColour)
                control = controls->textColour(toolbar);
            if (!control)
                break;
            wxASSERT_MSG(control->GetId() == entry.id, "toolbar control made with a wrong id");
            control->SetToolTip(entry.shortHelp);
            toolbar->AddControl(control);
            break;
        }
        }
        if (toolbar->GetToolsCount() == 1)
            toolbar->SetToolSeparation(5);
    }
}

wxToolBar* ToolBarLayout::BuildMainToolBar(wxWindow* parent, const MainToolBarControls& controls)
{
    auto* toolbar = new wxToolBar(parent, cmd::MainToolBar, wxDefaultPosition, wxDefaultSize,
                                  wxTB_FLAT | wxTB_DOCKABLE | wxCLIP_CHILDREN, "toolbar");
    // the toolkit wants the bitmap size before the first tool
    toolbar->SetToolBitmapSize(wxSize(24, 24));
    AddTools(toolbar, GetMainTools(), &controls);
    toolbar->EnableTool(cmd::ZoomIn, false);
    toolbar->Realize();
    return toolbar;
}

wxToolBar* ToolBarLayout::BuildShapeToolBar(wxWindow* parent)
{
    auto* toolbar = new wxToolBar(parent, cmd::ShapeToolBar, wxDefaultPosition, wxDefaultSize,
                                  wxTB_VERTICAL | wxTB_FLAT, "toolbar");
    toolbar->SetToolBitmapSize(wxSize(26, 26));
    AddTools(toolbar, GetShapeTools(), nullptr);
    toolbar->Realize();
    return toolbar;
}

} // namespace vellomy
