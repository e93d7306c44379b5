/*
 * Lets the user change a crossword's colour and hint share in a modal dialog. EditPuzzle runs the
 * whole course: it builds the dialog, fills the controls from the puzzle, shows it and copies the
 * values back only on OK. The controls exist only once Create has run CreateControls, so the
 * setters and getters must not be called before that.
 */
#include "puzzles/CrosswordPuzzleOptions.h"

#include "puzzles/CrosswordPuzzle.h"

#include "view/ColourPickerCtrl.h"
#include "view/DialogLayout.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace vellomy
{

// Creation by class name goes through the default constructor, which must therefore stay.
wxIMPLEMENT_DYNAMIC_CLASS(CrosswordPuzzleOptions, wxDialog);

wxBEGIN_EVENT_TABLE(CrosswordPuzzleOptions, wxDialog)
    EVT_BUTTON(CrosswordPuzzleOptions::OkId, CrosswordPuzzleOptions::OnOk)
        EVT_BUTTON(CrosswordPuzzleOptions::CancelId, CrosswordPuzzleOptions::OnCancel)
            wxEND_EVENT_TABLE()

                CrosswordPuzzleOptions::CrosswordPuzzleOptions()
{
    Init();
}

// Builds the controls at once, so the dialog can be filled straight afterwards.
CrosswordPuzzleOptions::CrosswordPuzzleOptions(wxWindow* parent, wxWindowID id,
                                               const wxString& caption, const wxPoint& pos,
                                               const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// Nothing to do: the control pointers get their null values in the class definition.
void CrosswordPuzzleOptions::Init() {}

// CreateControls is handed over as a callback, so the controls are made inside CreateFitted.
bool CrosswordPuzzleOptions::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                    const wxPoint& pos, const wxSize& size, long style)
{
    return DialogLayout::CreateFitted(*this, parent, id, caption, pos, size, style,
                                      [this] { CreateControls(); });
}

// The dialog is the parent of the controls and deletes them; the members only point to them.
void CrosswordPuzzleOptions::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    // The only row with a proportion above 0, so it takes all the spare height.
    column->Add(colourRow, 5, wxEXPAND | wxALL, 5);
    colourRow->Add(new wxStaticText(this, wxID_STATIC, _("Shadow/fill color: "), wxDefaultPosition,
                                    wxDefaultSize, 0, "staticText"),
                   5, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // Black is only a start value; EditPuzzle sets the puzzle's colour before showing the dialog.
    m_colourPicker = new ColourPickerCtrl(this, ColourPickerId, *wxBLACK, wxDefaultPosition,
                                          wxDefaultSize, 0, wxDefaultValidator, "colourpicker");
    colourRow->Add(m_colourPicker, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* hintRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(hintRow, 0, wxALL, 5);
    hintRow->Add(new wxStaticText(this, wxID_STATIC, _("Percentage of letters revealed: "),
                                  wxDefaultPosition, wxDefaultSize, 0, "staticText"),
                 0, wxALIGN_CENTER_VERTICAL, 5);
    // The range 0 to 100 matches the limits CrosswordPuzzle::Read sets for the stored share.
    m_spin = new wxSpinCtrl(this, SpinId, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                            100, 0, "wxSpinCtrl");
    hintRow->Add(m_spin, 0, wxALL, 10);

    column->Add(DialogLayout::NewOkCancelRow(this, OkId, CancelId), 0, wxALIGN_RIGHT | wxALL, 5);
    // Finds the OK button by its id, so the button row must have been added first.
    DialogLayout::ReturnPresses(*wxStaticCast(FindWindow(OkId), wxButton));
    // On the colour button before it, Return would open the colour dialog rather than press OK.
    m_spin->SetFocus();
}

void CrosswordPuzzleOptions::SetHintPercentage(int percentage)
{
    m_spin->SetValue(percentage);
}

int CrosswordPuzzleOptions::GetHintPercentage() const
{
    return m_spin->GetValue();
}

void CrosswordPuzzleOptions::SetFillColour(const wxColour& colour)
{
    m_colourPicker->SetColour(colour);
}

wxColour CrosswordPuzzleOptions::GetFillColour() const
{
    return m_colourPicker->GetColour();
}

// The button has its own id, so this handler turns the press into the wxID_OK that EditPuzzle
// tests for.
void CrosswordPuzzleOptions::OnOk(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

void CrosswordPuzzleOptions::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

bool CrosswordPuzzleOptions::EditPuzzle(wxWindow* parent, CrosswordPuzzle& puzzle)
{
    CrosswordPuzzleOptions dialog(parent, 10000, wxGetTranslation("Crossword Puzzle Options"),
                                  wxDefaultPosition, wxSize(400, 600),
                                  wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                      wxTAB_TRAVERSAL);
    dialog.SetHintPercentage(puzzle.GetHintPercentage());
    dialog.SetFillColour(puzzle.GetFillColour());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Confirming sets the share even when it is unchanged, so the hints are rolled anew.
    puzzle.SetHintPercentage(dialog.GetHintPercentage());
    puzzle.SetFillColour(dialog.GetFillColour());
    return true;
}

} // namespace vellomy
