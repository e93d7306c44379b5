#pragma once
#include <wx/combobox.h>
#include <wx/toolbar.h>

#include <functional>
#include <vector>

namespace vellomy
{

/// One position of a toolbar: a tool, a control or a separator.
struct ToolEntry
{
    enum class Kind
    {
        Normal,
        Check,
        Control,
        Separator
    };

    Kind kind = Kind::Separator;
    int id = wxID_ANY;
    const char* picture = nullptr; ///< picture name (Pictures); none for controls
    const char* shortHelp = "";    ///< the tool tip
    const char* longHelp = "";     ///< shown in the status bar while the mouse rests on the tool
};

/// Makes the controls of the main toolbar that belong to other parts of the program. Each maker
/// gets the toolbar as parent and returns the control it made with the entry's id; the main window
/// keeps the typed pointer. A missing maker leaves its control out.
struct MainToolBarControls
{
    std::function<wxControl*(wxToolBar*)> fontFace;   ///< id cmd::FontFace, "Times New Roman"
    std::function<wxControl*(wxToolBar*)> textColour; ///< id cmd::TextColour, set to black
};

/// The main window's two toolbars: which commands they hold in which order, and the toolbars
/// built from them. Each tool's picture and help are its command's (CommandTable).
class ToolBarLayout
{
public:
    /// The main toolbar's positions, left to right.
    static const std::vector<ToolEntry>& GetMainTools();
    /// The shape toolbar's tools, top to bottom.
    static const std::vector<ToolEntry>& GetShapeTools();
    /// The choices of the font-size box, in order.
    static const std::vector<wxString>& GetFontSizes();

    /// Builds and realises the main toolbar (id cmd::MainToolBar) as a child of the main window,
    /// for its SetToolBar. The font-size box (id cmd::FontSize) is made here; find it with
    /// FindControl. Every tool starts enabled: the command rules switch them.
    static wxToolBar* BuildMainToolBar(wxWindow* parent, const MainToolBarControls& controls);

    /// Builds and realises the vertical shape toolbar (id cmd::ShapeToolBar); the main window's
    /// sizer places it.
    static wxToolBar* BuildShapeToolBar(wxWindow* parent);

private:
    static wxComboBox* CreateFontSizeBox(wxToolBar* toolbar);
    static void AddTools(wxToolBar* toolbar, const std::vector<ToolEntry>& tools,
                         const MainToolBarControls* controls);
};

} // namespace vellomy
