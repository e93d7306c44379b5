/*
 * Defines the main window's commands in one table, together with the rules that switch them.
 * Define builds the rows from small helpers that fill in the menu and tool parts; GetAll builds
 * the table on its first call and hands out the same one afterwards, and Get searches it by id.
 * The rules are plain functions of CommandContext and CommandPlace that keep no state, so the same
 * input gives the same answer.
 */
#include "app/CommandTable.h"

#include "app/MainFrame.h"
#include "view/colourpicker.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vellomy
{
namespace
{

// The texts are kept as bare pointers, not copied, so pass string literals or others that outlive
// the table.
CommandMenuItem Menu(const char* text, const char* help, const char* picture)
{
    return {text, help, picture};
}

// Left at their defaults: a null text makes HasMenuItem false, and Kind::None makes HasTool false.
const CommandMenuItem NoMenu;
const CommandTool NoTool;

/// A tool; its long help is the menu item's unless given.
CommandTool Tool(const char* picture, const char* shortHelp, const char* longHelp = nullptr)
{
    // A null long help makes ToolLongHelp fall back to the menu item's help, which is empty for a
    // command with NoMenu.
    return {CommandTool::Kind::Normal, picture, shortHelp, longHelp};
}

/// A tool that stays pressed until it is clicked again.
CommandTool CheckTool(const char* picture, const char* shortHelp)
{
    return {CommandTool::Kind::Check, picture, shortHelp, nullptr};
}

CommandTool Control(const char* toolTip)
{
    return {CommandTool::Kind::Control, nullptr, toolTip, nullptr};
}

CommandTool Button(const char* picture, const char* disabledPicture, const char* toolTip)
{
    // The null stands for longHelp, which comes before disabledPicture in the struct; the fields
    // are filled by position.
    return {CommandTool::Kind::Button, picture, toolTip, nullptr, disabledPicture};
}

// The rules. A command without one always responds.

constexpr CommandRule Always = nullptr;

bool WithDocument(const CommandContext& state, CommandPlace)
{
    return state.documentOpen;
}

bool Unsaved(const CommandContext& state, CommandPlace)
{
    return state.documentOpen && !state.saved;
}

// Typing counts even at the first snapshot: with historyIndex 0 and typingUnrecorded true, Undo
// responds, because the change is recorded first and there is then a snapshot to go back to.
bool SomethingToUndo(const CommandContext& state, CommandPlace)
{
    return state.documentOpen && (state.historyIndex > 0 || state.typingUnrecorded);
}

// The index counts from 0: at index 2 of 4 snapshots, 3 < 4 lets Redo respond; at index 3, 4 < 4
// does not.
bool SomethingToRedo(const CommandContext& state, CommandPlace)
{
    // New typing ends the redo branch: what Redo would bring back would replace it. Undo and
    // Redo record the typing first, and that drops the branch from the history.
    return state.documentOpen && state.historyIndex + 1 < state.historySize &&
           !state.typingUnrecorded;
}

// Remove Last Page needs a second page, so the rule never lets it take the only one.
bool SecondPage(const CommandContext& state, CommandPlace)
{
    return state.documentOpen && state.pageCount > 1;
}

// The one rule here that looks at the place. With no document open and the zoom below its largest,
// the menu item responds and the tool does not.
bool BelowLargestZoom(const CommandContext& state, CommandPlace place)
{
    // The menu item keeps its state when the document closes; the tool goes off.
    return !state.largestZoom && (state.documentOpen || place == CommandPlace::Menu);
}

// Unlike Zoom In, the menu item and the tool both go off when the document closes.
bool AboveSmallestZoom(const CommandContext& state, CommandPlace)
{
    return state.documentOpen && !state.smallestZoom;
}

// The two page rules compare numbers without asking for a document; a fresh CommandContext, at
// page 1 of 0, turns both off. At page 1 of 3 only Next Page responds, at 2 both do, at 3 only
// Previous Page.
bool PageAfter(const CommandContext& state, CommandPlace)
{
    return state.shownPage < state.pageCount;
}

bool PageBefore(const CommandContext& state, CommandPlace)
{
    return state.shownPage > 1;
}

} // namespace

// Each row fills a Command by position, so the values must follow the order of its fields. Values
// left off at the end keep their defaults: wxEVT_MENU, no key and, for the status bar's buttons,
// no handler. Help spells out wxEVT_MENU only to reach the key after it; the controls name the
// events they send.
std::vector<Command> CommandTable::Define()
{
    using namespace cmd;
    // An id needs one row and no more: Get throws when it finds none and would never reach a
    // second.
    return {
        // id, menu item (text, help, picture), tool, rule, handler[, event[, key]]
        {New, Menu("  New Puzzle", "Create a new document.", "newsmall_xpm"),
         Tool("new32_xpm", "New"), Always, &MainFrame::OnNew},
        {Open, Menu("  Open", "Open an existing document.", "fileopensmall_xpm"),
         Tool("fileopen32_xpm", "Open"), Always, &MainFrame::OnOpen},
        {Save, Menu("  Save", "Save the document.", "filesave_xpm"), Tool("filesave32_xpm", "Save"),
         Unsaved, &MainFrame::OnSave},
        {SaveAs, Menu("  Save As", "Give the document a name.", "filesaveas_xpm"), NoTool,
         WithDocument, &MainFrame::OnSaveAs},
        {Close, Menu("  Close", "Close the current document.", "closesmall_xpm"), NoTool,
         WithDocument, &MainFrame::OnCloseAFile},
        {PrintPreview, Menu("  Print Preview", "Preview the document.", "print_previewsmall_xpm"),
         Tool("printpreview_xpm", "Print Preview"), WithDocument, &MainFrame::OnPrintPreview},
        {Print, Menu("  Print", "Print.", "print_printer_xpm"), Tool("fileprint32_xpm", "Print"),
         WithDocument, &MainFrame::OnPrint},
        {Exit, Menu("  Exit", "Exit Vellomy.", "exit_xpm"), NoTool, Always, &MainFrame::OnQuit},

        {Undo, Menu("  Undo", "Undo last action.", "undo_xpm"), Tool("undo32_xpm", "Undo"),
         SomethingToUndo, &MainFrame::OnUndo},
        {Redo, Menu("  Redo", "Redo last action.", "redo_xpm"), Tool("redo32_xpm", "Redo"),
         SomethingToRedo, &MainFrame::OnRedo},
        {PageSetup, Menu(" Page Setup", "Set page layout and margins.", "pagesetup_xpm"), NoTool,
         WithDocument, &MainFrame::OnSetMargin},

        {ZoomIn, Menu("  Zoom In", "Zoom in.", "zoomin16_xpm"),
         Tool("zoomin_xpm", "Zoom In", "Zoom In"), BelowLargestZoom, &MainFrame::OnZoomIn},
        {ZoomOut, Menu("  Zoom Out", "Zoom out.", "zoomout16_xpm"),
         Tool("zoomout_xpm", "Zoom Out", "Zoom Out"), AboveSmallestZoom, &MainFrame::OnZoomOut},
        {FullScreen, Menu(" Fullscreen", "Fullscreen.", "fullscreen16_xpm"),
         Tool("view_fullscreen_xpm", "Full Screen", "Maximize the window."), Always,
         &MainFrame::OnFullScreen},

        {InsertImage,
         Menu(" From File", "Insert an image from file into the document.", "image_xpm"),
         Tool("insertimagebig_xpm", "Insert Image", "Insert an image into the document."),
         WithDocument, &MainFrame::OnInsertImage},
        {InternetImage,
         Menu(" From Internet", "Insert an image from the Internet into the document.",
              "globe_xpm"),
         NoTool, WithDocument, &MainFrame::OnInsertInternetImage},
        {InsertTextBox,
         Menu(" Insert Text Box", "Insert a text box into the document.", "inserttextbox16_xpm"),
         Tool("inserttextbox_xpm", "Insert Text Box", "Add a text box to the document"),
         WithDocument, &MainFrame::OnInsertText},
        {AddPage, Menu("  Add Page", "Add a page to the document", "addpage_xpm"), NoTool,
         WithDocument, &MainFrame::OnAddPage},
        {RemovePage,
         Menu("  Remove Last Page", "Remove last page from the document", "removepage_xpm"), NoTool,
         SecondPage, &MainFrame::OnRemovePage},

        {Spelling, Menu(" Spelling...   ", "Check spelling in document", "spelling_xpm"), NoTool,
         WithDocument, &MainFrame::OnSpellCheck},

        {Help, Menu("  Help", "Launch the help website.", "help16_xpm"), NoTool, Always,
         &MainFrame::OnHelp, wxEVT_MENU, WXK_F1},
        {About, Menu("  About", "About Vellomy.", "about16_xpm"), NoTool, Always,
         &MainFrame::OnAbout},
        {CheckForUpdates,
         Menu("  Check for Updates", "Get the latest release of Vellomy.", "update16_xpm"), NoTool,
         Always, &MainFrame::OnUpdate},

        // The text format of the main toolbar.
        {FontFace, NoMenu, Control("Font Style"), Always, &MainFrame::ChangeFontStyle,
         wxEVT_COMBOBOX},
        {FontSize, NoMenu, Control("Font Size"), Always, &MainFrame::ChangeFontSize,
         wxEVT_COMBOBOX},
        {Bold, NoMenu, CheckTool("bold_xpm", "Bold Text"), WithDocument, &MainFrame::OnTextBold},
        {Italic, NoMenu, CheckTool("italic_xpm", "Italic Text"), WithDocument,
         &MainFrame::OnTextItalic},
        {Underline, NoMenu, CheckTool("underline_xpm", "Underline Text"), WithDocument,
         &MainFrame::OnTextUnderlined},
        {Subscript, NoMenu, Tool("subscript_xpm", "Apply/Remove Subscript"), WithDocument,
         &MainFrame::OnTextSubscript},
        {Superscript, NoMenu, Tool("superscript_xpm", "Apply/Remove Superscript"), WithDocument,
         &MainFrame::OnTextSuperscript},
        {TextColour, NoMenu, Control("Text Color"), WithDocument, &MainFrame::OnSelectFontColor,
         wxEVT_COMMAND_COLOUR_CHANGED},

        // The shape toolbar.
        {Line, NoMenu, Tool("line_xpm", "Line", "Draw a line."), WithDocument,
         &MainFrame::OnInsertLine},
        {Ellipse, NoMenu, Tool("circle_xpm", "Ellipse", "Draw an ellipse."), WithDocument,
         &MainFrame::OnInsertEllipse},
        {Rectangle, NoMenu, Tool("rect_xpm", "Rectangle", "Draw a rectangle."), WithDocument,
         &MainFrame::OnInsertRectangle},
        {Triangle, NoMenu, Tool("tri_xpm", "Triangle", "Draw a triangle."), WithDocument,
         &MainFrame::OnInsertTriangle},
        {Diamond, NoMenu, Tool("diamond_xpm", "Diamond", "Draw a diamond."), WithDocument,
         &MainFrame::OnInsertDiamond},

        // The status bar's page navigator, which handles its buttons itself.
        {PreviousPage, NoMenu, Button("leftarrow_xpm", "leftarrowdisable_xpm", "Previous Page"),
         PageBefore},
        {NextPage, NoMenu, Button("rightarrow_xpm", "rightarrowdisable_xpm", "Next Page"),
         PageAfter},
    };
}

// Built on the first call and constant from then on, so references into it stay valid while the
// program runs.
const std::vector<Command>& CommandTable::GetAll()
{
    static const std::vector<Command> commands = Define();
    return commands;
}

// Searches the rows in order. An unknown id throws std::out_of_range, which also reaches callers
// of CommandRules::IsEnabled.
const Command& CommandTable::Get(int id)
{
    const std::vector<Command>& commands = GetAll();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [id](const Command& command) { return command.id == id; });
    if (found == commands.end())
        throw std::out_of_range("no command has the id " + std::to_string(id));
    return *found;
}

} // namespace vellomy
