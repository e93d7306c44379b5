/*
 * Shows a wizard page with a grid of boxes to paint, and turns the painted boxes into the shape of
 * a word search. The boxes themselves hold the state: GetGrid reads them out as a row of flags,
 * and SetGrid puts such flags back. Clearing, opening and saving a design, and the check before
 * the page is left, go through these two. The box side can change with the page height, and the
 * page is then laid out again.
 */
#include "wordsearch/WordSearchDesign.h"

#include "filesafety/SaveError.h"
#include "puzzles/WordListFileDialogs.h"
#include "view/ChosenFile.h"
#include "view/SaveOverQuestion.h"
#include "view/SavePath.h"
#include "wordsearch/WordSearchDesignFile.h"
#include "wordsearch/WordSearchDesignGridPanel.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_CLASS(WordSearchDesign, wxWizardPageSimple);

namespace
{

const char* const Instruction =
    "Your word search will take the shape of the drawing you design in the grid below. Left "
    "click on the boxes where you want letters to appear (black). Right click to unselect a "
    "box "
    "(white). Use the buttons on the right to save or reload a previously made design.";

// The pattern has no blank before it: GTK would take the blank as part of the file name.
const char* const FileTypes = "Word Search Design (*.wsdesign)|*.wsdesign";

} // namespace

// The boxes are made row by row, which is also how wxGridSizer fills its places. The box at row r
// and column c is therefore number r * Columns + c in m_boxes, and the flags of GetGrid and
// SetGrid follow that order. Windows made with new belong to their parent window, which deletes
// them.
WordSearchDesign::WordSearchDesign(wxWizard* wizard) : wxWizardPageSimple(wizard)
{
    auto* top = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* grid = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxNO_BORDER);
    m_gridPanel = grid;

    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new wxStaticText(top, wxID_STATIC, Instruction);
    text->Wrap(325);
    topRow->Add(text, 1, wxEXPAND | wxALL, 5);
    topRow->Add(new wxButton(top, ClearAllId, "Clear All"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    topRow->Add(new wxButton(top, OpenDesignId, "Open Design"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                5);
    topRow->Add(new wxButton(top, SaveDesignId, "Save Design"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                5);
    top->SetSizer(topRow);

    auto* boxes = new wxGridSizer(Rows, Columns, 0, 0);
    m_boxes.reserve(Rows * Columns);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
        {
            // The point carries the row in x and the column in y.
            auto* box =
                new WordSearchDesignGridPanel(grid, wxPoint(r, c), wxSize(m_boxSide, m_boxSide));
            m_boxes.push_back(box);
            boxes->Add(box, 0, wxEXPAND, 0);
        }
    grid->SetSizer(boxes);

    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(top, 0, wxEXPAND | wxALL, 5);
    // The grid keeps its size, centred: stretched to a wide wizard its boxes would stop being
    // square, and the shape drawn would not be the shape of the puzzle.
    page->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(page);
}

int WordSearchDesign::BoxSideFor(int gridHeight)
{
    // The division rounds down, so the rows together fit the height unless the smallest side has
    // to be used.
    return std::clamp(gridHeight / Rows, SmallestBoxSide, LargestBoxSide);
}

void WordSearchDesign::FitToHeight(int pageHeight)
{
    // What the page needs besides the boxes: its least height minus the rows at their present
    // side. For 30 rows of 15 and a least height of 560, that leaves 110. The sum holds only while
    // m_boxSide is the side the boxes really have, so the side is changed through SetBoxSide.
    const int aroundGrid = GetSizer()->CalcMin().y - Rows * m_boxSide;
    SetBoxSide(BoxSideFor(pageHeight - aroundGrid));
}

void WordSearchDesign::SetBoxSide(int side)
{
    if (side == m_boxSide)
        return;
    m_boxSide = side;
    for (WordSearchDesignGridPanel* box : m_boxes)
    {
        // The sizer goes by the least size, so setting the size alone would be undone by the next
        // layout.
        box->SetMinSize(wxSize(side, side));
        box->SetSize(side, side);
    }
    // Windows remember their best size. The remembered values must be dropped before the layouts
    // below, or these would still reckon with the old box side.
    m_gridPanel->InvalidateBestSize();
    InvalidateBestSize();
    m_gridPanel->Layout();
    Layout();
}

std::vector<bool> WordSearchDesign::GetGrid() const
{
    std::vector<bool> shape;
    shape.reserve(m_boxes.size());
    for (const WordSearchDesignGridPanel* box : m_boxes)
        shape.push_back(box->IsSelected());
    return shape;
}

void WordSearchDesign::SetGrid(const std::vector<bool>& shape)
{
    // A shape that is too short leaves the remaining boxes as they are, and surplus flags are
    // ignored.
    for (size_t k = 0; k < m_boxes.size() && k < shape.size(); ++k)
        m_boxes[k]->SetIsSelected(shape[k]);
    Refresh(true);
}

bool WordSearchDesign::HasEnoughFilled(const std::vector<bool>& shape)
{
    int filled = 0;
    // Stops at the box that reaches the minimum; the rest need not be counted.
    for (bool box : shape)
        if (box && ++filled >= MinimumFilled)
            return true;
    return false;
}

// Skip lets the page change go on, while Veto keeps the user on this page. The number in the
// message is plain text and does not follow MinimumFilled, so the two must be changed together.
void WordSearchDesign::OnNextPage(wxWizardEvent& event)
{
    if (HasEnoughFilled(GetGrid()))
    {
        event.Skip();
        return;
    }
    wxMessageBox("Your word search design must have atleast 25 boxes filled in order to create a "
                 "puzzle.",
                 "Error", wxOK | wxCENTRE, this);
    event.Veto();
}

void WordSearchDesign::OnClearAll(wxCommandEvent&)
{
    SetGrid(std::vector<bool>(m_boxes.size(), false));
}

wxString WordSearchDesign::DefaultFolder()
{
    return WordListFileDialogs::GetDefaultFolder();
}

FilePath WordSearchDesign::WithDesignExtension(const FilePath& path)
{
    return SavePath::WithMissingExtension(path, "wsdesign");
}

void WordSearchDesign::OnSaveDesign(wxCommandEvent&)
{
    wxFileDialog dialog(this, "Save Word Search Design", DefaultFolder(), "mydesign", FileTypes,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog.Centre(wxBOTH);
    // An empty choice means there is nothing to save to, and the page stays as it was.
    if (const SaveChoice typed = ChosenFile::AskToSave(dialog); !typed.empty())
        SaveDesign(typed);
}

bool WordSearchDesign::SaveDesign(const SaveChoice& typed)
{
    const wxString title = "Save Word Search Design";
    // Adding the extension can lead to another file than the one typed: "mydesign" becomes
    // "mydesign.wsdesign". The choice is therefore settled again for the final path, and an empty
    // result ends the save.
    const SaveChoice choice =
        SavePath::Replacing(this, typed, WithDesignExtension(typed.Path()), title);
    if (choice.empty())
        return false;
    // Does one attempt at writing, with the boxes as they are at that moment. It has three
    // outcomes: written, a conflict handed back without a message for SaveOverQuestion to deal
    // with, or a failure that is reported here.
    const auto write = [&](const ExpectedFile& expected, FileStamp::Change& conflict)
    {
        bool written = false;
        wxString why;
        {
            wxLogNull quiet; // the message box below says it once
            written = WordSearchDesignFile::Save(choice.Path(), expected, GetGrid(), why, conflict);
        }
        if (written || conflict != FileStamp::Change::None)
            return written;
        wxMessageBox(SaveError::Message(wxString::Format("The design could not be written to "
                                                         "\"%s\"",
                                                         choice.Path().InWords()),
                                        why, "save it again in another folder"),
                     "Error", wxOK | wxCENTRE | wxICON_ERROR, this);
        return false;
    };
    return SaveOverQuestion::SinceChosenIn(title, "the design can then be saved under another name")
        .Save(this, choice, write);
}

void WordSearchDesign::OnOpenDesign(wxCommandEvent&)
{
    wxFileDialog dialog(this, "Open Word Search Design", DefaultFolder(), wxEmptyString, FileTypes,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    dialog.Centre(wxBOTH);
    if (const FilePath path = ChosenFile::Ask(dialog); !path.empty())
        OpenDesign(path);
    else
        Refresh(true);
}

bool WordSearchDesign::OpenDesign(const FilePath& path)
{
    // Loading works on a copy, so a file that cannot be loaded leaves the painted boxes untouched.
    // They change only in SetGrid, after Load has succeeded.
    std::vector<bool> shape = GetGrid();
    wxString error;
    if (!WordSearchDesignFile::Load(path, shape, &error))
    {
        wxMessageBox(error, "Error", wxOK | wxCENTRE | wxICON_ERROR, this);
        Refresh(true);
        return false;
    }
    SetGrid(shape);
    return true;
}

// clang-format off
wxBEGIN_EVENT_TABLE(WordSearchDesign, wxWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, WordSearchDesign::OnNextPage)
    EVT_BUTTON(WordSearchDesign::ClearAllId, WordSearchDesign::OnClearAll)
    EVT_BUTTON(WordSearchDesign::SaveDesignId, WordSearchDesign::OnSaveDesign)
    EVT_BUTTON(WordSearchDesign::OpenDesignId, WordSearchDesign::OnOpenDesign)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
