/*
 * Shows a modal dialog that lists the puzzle types and gives back the number of the chosen one, or
 * -1 when the user cancels. Ask builds the dialog, and Create calls CreateControls to fill the
 * icon list from kProjects and fit the window to the tallest description. Selecting an item only
 * updates the description, through OnChangeProject. The OK button, activating an item, and a plain
 * Enter or Space on the list all meet in Choose, which stores m_projectId and ends the dialog. One
 * number serves as project id, kProjects index and list row, so the three must stay in step.
 */
#include "app/newpuzzle.h"

#include "app/WebBrowser.h"
#include "app/WebHost.h"
#include "resources/Pictures.h"
#include "view/DialogLayout.h"

#include <wx/hyperlink.h>
#include <wx/imaglist.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace vellomy
{
namespace
{

// In pixels. Measuring in CreateControls and display in OnChangeProject must wrap at this same
// width, or the height reserved for the text would not match.
constexpr int kDescriptionWidth = 150;

// One row of the list with its text. The image number is independent of the project id: Magic
// Square is project 0 but shows picture 3, the fourth name in kImages.
struct ProjectInfo
{
    const char* caption;
    int image; // index in the list's image list
    const char* description;
};

// Indexed by project id.
const ProjectInfo kProjects[NewPuzzle::ProjectCount] = {
    {"Magic Square", 3,
     "A magic square is an array of numbers where the columns, rows, and diagonals all sum to the "
     "same magic number. To solve the puzzle, match the number associated with each clue to a word "
     "in the magic square. The puzzle is self correcting -- if any of the rows, columns or "
     "diagonals do not add to the magic number, you know something is wrong."},
    {"Crossword Puzzle", 1,
     "In a crossword puzzle, the answers to clues cross each other at common characters. Finding "
     "the answer to one clue partially reveals the answer to other clues. Create a customized "
     "crossword puzzle with your own words."},
    {"Word Search", 2,
     "Create a grid of letters with custom words hidden inside. Your grid of letters can take the "
     "shape of a square, triangle, heart, or any other design you make."},
    {"Quotation Puzzle", 5,
     "Similar to a crossword puzzle, use the answers to clues to decode a hidden message, as well "
     "as to partially reveal the answers to other clues. Quotation puzzles are also known as "
     "crostic puzzles."},
    {"Framework Puzzle", 4,
     "In a framework puzzle, the goal is to fill in the empty crossword grid with the words listed "
     "classified by their character size. Also referred to as criss-cross and fill-in puzzles."},
    {"Empty Project", 0,
     "Use this template to create a document using Vellomy's page layout feature."},
};

// The image list's pictures, in index order.
const char* const kImages[] = {"testquiz_xpm",        "crossword_xpm",     "wordsearch_xpm",
                               "magicsquareicon_xpm", "frameworkicon_xpm", "quotationicon_xpm"};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(NewPuzzle, wxDialog);

NewPuzzle::NewPuzzle(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool NewPuzzle::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    // The char hook comes before the normal key handling, so OnCharHook can take Enter for the
    // list's focused item before the dialog's own key handling gets it.
    Bind(wxEVT_CHAR_HOOK, &NewPuzzle::OnCharHook, this);
    Centre(wxBOTH);
    return true;
}

int NewPuzzle::Ask(wxWindow* parent)
{
    NewPuzzle dialog(parent, DialogId, _("New Puzzle"), wxDefaultPosition, wxSize(600, 400),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Closing with anything but wxID_OK gives -1, even if an item was selected and m_projectId
    // already holds its number.
    if (dialog.ShowModal() != wxID_OK)
        return -1;
    return dialog.GetProjectID();
}

wxString NewPuzzle::GetCaption(int project)
{
    // The range check lets callers pass the -1 that Ask returns on cancel; it gives an empty
    // string instead of reading outside kProjects.
    return project >= 0 && project < ProjectCount ? kProjects[project].caption : "";
}

wxString NewPuzzle::GetDescription(int project)
{
    return project >= 0 && project < ProjectCount ? kProjects[project].description : "";
}

void NewPuzzle::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);

    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(panelSizer);
    top->Add(panel, 1, wxEXPAND | wxALL, 5);

    m_list = new wxListCtrl(panel, ListId, wxDefaultPosition, wxSize(100, 100),
                            wxLC_ICON | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL, wxDefaultValidator,
                            "listCtrl");
    auto* images = new wxImageList(48, 48, true);
    // Each picture's index is its position in kImages, which is what ProjectInfo::image refers to;
    // moving a name there changes the icons.
    for (const char* name : kImages)
        images->Add(Pictures::GetBitmap(name));
    // Assigning, unlike SetImageList, makes the list control the owner, which deletes the images
    // with itself.
    m_list->AssignImageList(images, wxIMAGE_LIST_NORMAL);
    // The row is the project id: FindSelected and the list events hand row numbers straight to
    // Choose. Sorting the list or inserting other rows would break that.
    for (int project = 0; project < ProjectCount; ++project)
        m_list->InsertItem(project, kProjects[project].caption, kProjects[project].image);
    panelSizer->Add(m_list, 1, wxEXPAND | wxALL, 5);

    auto* link =
        new wxHyperlinkCtrl(panel, wxID_STATIC, "Click here to suggest a new puzzle category",
                            WebHost::GetUrl(WebHost::SuggestPage), wxDefaultPosition, wxDefaultSize,
                            wxHL_DEFAULT_STYLE, "hyperlink");
    // Opened here rather than by the control, which has no word for a desktop without a browser.
    link->Bind(wxEVT_HYPERLINK,
               [this](wxHyperlinkEvent& event) { WebBrowser::Open(event.GetURL(), this); });
    panelSizer->Add(link, 0, wxEXPAND | wxALL, 5);

    auto* column = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 0, wxEXPAND | wxALL, 5);

    auto* box = new wxStaticBox(this, wxID_ANY, _("Puzzle Description"), wxDefaultPosition,
                                wxDefaultSize, 0, "groupBox");
    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    column->Add(boxSizer, 1, wxEXPAND | wxALL, 5);
    m_description = new wxStaticText(box, wxID_STATIC, _("Select a puzzle to create."),
                                     wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_description->Wrap(kDescriptionWidth);
    boxSizer->Add(m_description, 0, wxEXPAND | wxALL, 5);

    column->Add(DialogLayout::NewOkCancelRow(this, OkId, CancelId), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // The dialog's fixed size cut the last lines of the longer descriptions: it grows to hold
    // the tallest of them.
    const ProjectInfo* tallest = nullptr;
    // Each text is wrapped before it is measured, since its height depends on the line breaks. The
    // first description already exceeds 0, so tallest is set by the time it is used below.
    int tallestHeight = 0;
    for (const ProjectInfo& project : kProjects)
    {
        m_description->SetLabel(project.description);
        m_description->Wrap(kDescriptionWidth);
        if (m_description->GetBestSize().y > tallestHeight)
        {
            tallest = &project;
            tallestHeight = m_description->GetBestSize().y;
        }
    }
    // The tallest text has to be in the label while GrowToFit runs; the prompt goes back only
    // afterwards, so that later selections find the room already there.
    m_description->SetLabel(tallest->description);
    m_description->Wrap(kDescriptionWidth);
    DialogLayout::GrowToFit(*this);
    m_description->SetLabel(_("Select a puzzle to create."));
    m_description->Wrap(kDescriptionWidth);

    m_projectId = -1;
}

// Returns the first selected row, which is the only one as the list is created with
// wxLC_SINGLE_SEL, or -1 when nothing is selected.
int NewPuzzle::FindSelected() const
{
    for (int item = 0; item < m_list->GetItemCount(); ++item)
        if (m_list->GetItemState(item, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)
            return item;
    return -1;
}

// A negative number shows the message and leaves the dialog open for another try; any other ends
// it with wxID_OK, after which Ask reads m_projectId.
void NewPuzzle::Choose(int project)
{
    m_projectId = project;
    if (m_projectId < 0)
    {
        wxMessageBox("Please select a puzzle type.", "Error", wxOK | wxCENTRE);
        return;
    }
    EndModal(wxID_OK);
}

void NewPuzzle::OnButtonClick(wxCommandEvent&)
{
    Choose(FindSelected());
}

void NewPuzzle::OnSelectProject(wxListEvent& event)
{
    Choose(static_cast<int>(event.GetIndex()));
}

void NewPuzzle::OnCharHook(wxKeyEvent& event)
{
    // The list shows the focus on its first item as the dialog opens, before any is selected.
    const int key = event.GetKeyCode();
    // Modified keys such as Ctrl+Enter do not choose; they take the Skip path below with every
    // other key, without which Tab or Escape would stop working in the dialog.
    const bool chooses = key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_SPACE;
    const long focused = DialogLayout::FocusedItem(*m_list);
    if (!chooses || event.GetModifiers() != wxMOD_NONE || focused < 0)
    {
        event.Skip();
        return;
    }
    // Takes the focused item even if it is not selected, so Enter right after opening can choose
    // project 0. The event is not skipped, so the key is not handled a second time.
    Choose(static_cast<int>(focused));
}

void NewPuzzle::OnButton1Click(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void NewPuzzle::OnChangeProject(wxListEvent&)
{
    const int selected = FindSelected();
    // With nothing selected, the former number and its description stay.
    if (selected >= 0)
        m_projectId = selected;
    if (m_projectId >= 0 && m_projectId < ProjectCount)
        m_description->SetLabel(kProjects[m_projectId].description);
    // SetLabel replaces the text together with its line breaks, so wrapping has to come after it
    // each time.
    m_description->Wrap(kDescriptionWidth);
}

// clang-format off
wxBEGIN_EVENT_TABLE(NewPuzzle, wxDialog)
    EVT_BUTTON(NewPuzzle::OkId, NewPuzzle::OnButtonClick)
    EVT_BUTTON(NewPuzzle::CancelId, NewPuzzle::OnButton1Click)
    EVT_LIST_ITEM_SELECTED(NewPuzzle::ListId, NewPuzzle::OnChangeProject)
    EVT_LIST_ITEM_ACTIVATED(NewPuzzle::ListId, NewPuzzle::OnSelectProject)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
