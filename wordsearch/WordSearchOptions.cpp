/*
 * Builds and runs a modal dialog for the colour and typeface of a puzzle's letters. The static
 * EditPuzzle drives it: it constructs the dialog, copies the puzzle's two values into the
 * controls, shows it and, after OK, copies them back. Between those steps the controls themselves
 * hold the values, so the setters and getters work only once CreateControls has made the controls.
 */
#include "wordsearch/WordSearchOptions.h"

#include "view/ColourPickerCtrl.h"
#include "view/DialogLayout.h"
#include "view/FontComboCtrl.h"
#include "wordsearch/WordSearch.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace vellomy
{

wxIMPLEMENT_DYNAMIC_CLASS(WordSearchOptions, wxDialog);

// Creates the window at once; after the default constructor both control pointers stay null until
// Create is called.
WordSearchOptions::WordSearchOptions(wxWindow* parent, wxWindowID id, const wxString& caption,
                                     const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool WordSearchOptions::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
{
    return DialogLayout::CreateFitted(*this, parent, id, caption, pos, size, style,
                                      [this] { CreateControls(); });
}

void WordSearchOptions::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // From here the dialog owns the sizer and, through it, the nested rows, so nothing here
    // deletes them.
    SetSizer(column);

    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 gives this row the spare height when the dialog is enlarged; the other rows are
    // added with 0.
    column->Add(colourRow, 1, wxEXPAND | wxALL, 5);
    colourRow->Add(new wxStaticText(this, wxID_STATIC, _("Letter Color: "), wxDefaultPosition,
                                    wxDefaultSize, 0, "staticText"),
                   2, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_colourPicker = new ColourPickerCtrl(this, ColourPickerId, *wxBLACK, wxDefaultPosition,
                                          wxDefaultSize, 0, wxDefaultValidator, "colourpicker");
    colourRow->Add(m_colourPicker, 0, wxEXPAND | wxALL, 5);

    auto* fontRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(fontRow, 0, wxEXPAND | wxALL, 5);
    fontRow->Add(new wxStaticText(this, wxID_STATIC, _("Letter Font: "), wxDefaultPosition,
                                  wxDefaultSize, 0, "staticText"),
                 2, wxEXPAND | wxTOP, 15);
    m_fontBox = new FontComboCtrl(this, FontBoxId, wxSize(175, 27));
    // A starting face only; EditPuzzle replaces it with the puzzle's own before the dialog
    // appears.
    m_fontBox->SetValue("Arial");
    fontRow->Add(m_fontBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    column->Add(DialogLayout::NewOkCancelRow(this, OkId, CancelId), 0, wxALIGN_RIGHT | wxALL, 5);
    // FindWindow can find the OK button only after the row above has been created.
    DialogLayout::ReturnPresses(*wxStaticCast(FindWindow(OkId), wxButton));
    // On the colour button before it, Return would open the colour dialog rather than press OK.
    m_fontBox->SetFocus();
}

void WordSearchOptions::SetLetterColour(const wxColour& colour)
{
    m_colourPicker->SetColour(colour);
}

wxColour WordSearchOptions::GetLetterColour() const
{
    return m_colourPicker->GetColour();
}

void WordSearchOptions::SetLetterFontStyle(const wxString& face)
{
    m_fontBox->SetValue(face);
}

wxString WordSearchOptions::GetLetterFontStyle() const
{
    return m_fontBox->GetValue();
}

void WordSearchOptions::OnButton1Click(wxCommandEvent&)
{
    // The button has its own id, so this handler supplies the standard code that EditPuzzle
    // compares with.
    EndModal(wxID_OK);
}

void WordSearchOptions::OnButton2Click(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

bool WordSearchOptions::EditPuzzle(wxWindow* parent, WordSearch& puzzle)
{
    WordSearchOptions dialog(
        parent, DialogId, _("Word Search Options"), wxDefaultPosition, wxSize(600, 600),
        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.SetLetterFontStyle(puzzle.GetLetterFontStyle());
    dialog.SetLetterColour(puzzle.GetLetterColour());
    // Leaving any other way than by OK returns before the puzzle is touched.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    puzzle.SetLetterFontStyle(dialog.GetLetterFontStyle());
    puzzle.SetLetterColour(dialog.GetLetterColour());
    return true;
}

// clang-format off
wxBEGIN_EVENT_TABLE(WordSearchOptions, wxDialog)
    EVT_BUTTON(WordSearchOptions::OkId, WordSearchOptions::OnButton1Click)
    EVT_BUTTON(WordSearchOptions::CancelId, WordSearchOptions::OnButton2Click)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
