/*
 * Turns lists of command ids into toolbars. Each id is looked up in the command table and becomes
 * an entry, with separators in between; the two lists are built once and then shared. AddTools
 * walks such a list and turns its entries into picture tools, separators and controls. The
 * builders set the bitmap size before that step and realise the toolbar after it.
 */
#include "app/ToolBarLayout.h"

#include "app/CommandTable.h"
#include "resources/Pictures.h"

namespace vellomy
{
namespace
{

/// The tool of a command, as the command table defines it.
ToolEntry Tool(int id)
{
    const Command& command = CommandTable::Get(id);
    ToolEntry entry;
    switch (command.tool.kind)
    {
    case CommandTool::Kind::Check:
        entry.kind = ToolEntry::Kind::Check;
        break;
    case CommandTool::Kind::Control:
        entry.kind = ToolEntry::Kind::Control;
        break;
    // Any other kind in the table becomes a plain button, so a looked-up command is never a
    // separator.
    default:
        entry.kind = ToolEntry::Kind::Normal;
        break;
    }
    entry.id = id;
    // Pointers are stored, not copies of the text, so the command's strings must outlive the
    // entries, which the static lists keep until the program ends.
    entry.picture = command.tool.picture;
    entry.shortHelp = command.tool.shortHelp;
    entry.longHelp = command.ToolLongHelp();
    return entry;
}

/// The place of a separator in a list of tools.
constexpr int Separator = 0;

/// The tools of commands, and separators, in the order given.
std::vector<ToolEntry> Tools(std::initializer_list<int> ids)
{
    std::vector<ToolEntry> tools;
    // A default ToolEntry is already a separator with id wxID_ANY. The value 0 is caught before
    // the table lookup, so no command with id 0 can stand in these lists.
    for (int id : ids)
        tools.push_back(id == Separator ? ToolEntry() : Tool(id));
    return tools;
}

} // namespace

const std::vector<ToolEntry>& ToolBarLayout::GetMainTools()
{
    using namespace cmd;
    // clang-format off
    static const std::vector<ToolEntry> tools = Tools({
        New, Open, Save, PrintPreview, Print,
        Separator, Undo, Redo,
        Separator, ZoomIn, ZoomOut,
        Separator, InsertTextBox, InsertImage,
        Separator, FontFace,
        Separator, FontSize,
        Separator, Bold, Italic, Underline, Subscript, Superscript, TextColour,
        Separator, FullScreen});
    // clang-format on
    return tools;
}

const std::vector<ToolEntry>& ToolBarLayout::GetShapeTools()
{
    using namespace cmd;
    static const std::vector<ToolEntry> tools =
        Tools({Line, Ellipse, Rectangle, Triangle, Diamond});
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
    // The box only grows here: a best width of 85 replaces 60, one of 55 changes nothing. The -1
    // leaves the height as it is.
    if (best.x > box->GetSize().x)
        box->SetSize(best.x, -1);
    // Enter gives the typed size as a choice from the list gives its size: the command's one
    // event.
    box->Bind(wxEVT_TEXT_ENTER,
              [box](wxCommandEvent&)
              {
                  // Only the text is filled in, since a typed 13 is not in the list: a handler
                  // must read the string, not the index. The Enter event is not skipped, so it
                  // goes no further than this handler.
                  wxCommandEvent choice(wxEVT_COMBOBOX, box->GetId());
                  choice.SetEventObject(box);
                  choice.SetString(box->GetValue());
                  box->ProcessWindowEvent(choice);
              });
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
            // The font-size box needs no maker; the other two need both `controls` and a non-empty
            // function, as calling an empty std::function throws.
            if (entry.id == cmd::FontSize)
                control = CreateFontSizeBox(toolbar);
            else if (controls && entry.id == cmd::FontFace && controls->fontFace)
                control = controls->fontFace(toolbar);
            else if (controls && entry.id == cmd::TextColour && controls->textColour)
                control = controls->textColour(toolbar);
            // This leaves only the switch: the entry is passed over, but the separators around it
            // stay.
            if (!control)
                break;
            // FindControl looks a control up by its own id, so a maker's wrong id would hide it
            // from a search for the entry's command.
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
