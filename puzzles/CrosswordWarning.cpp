/*
 * Shows a modal dialog with a two-column list of words and the reasons they were left out. The
 * constructor builds everything: an upper panel with the message and the list, and a lower one
 * with the OK button. OK is the only answer, and Escape leads to the same handler.
 */
#include "puzzles/CrosswordWarning.h"

#include "view/DialogLayout.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace vellomy
{

// There is no default constructor, so the class is registered without creation by name.
wxIMPLEMENT_CLASS(CrosswordWarning, wxDialog);

wxBEGIN_EVENT_TABLE(CrosswordWarning, wxDialog)
    EVT_BUTTON(CrosswordWarning::OkId, CrosswordWarning::OnOk) wxEND_EVENT_TABLE()

        CrosswordWarning::CrosswordWarning(wxWindow* parent,
                                           const std::map<wxString, wxString>& reasons)
    : wxDialog(parent, wxID_ANY, "Unable to add words", wxDefaultPosition, wxSize(400, 400),
               wxDEFAULT_DIALOG_STYLE, "dialog")
{
    auto* box = new wxBoxSizer(wxVERTICAL);
    auto* upper = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    auto* lower = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");

    auto* frame = new wxStaticBoxSizer(wxVERTICAL, upper, "Unable to add words");
    auto* message = new wxStaticText(upper, wxID_ANY,
                                     "The following words could not be included in the puzzle. "
                                     "Increasing the size\nof the word list may allow them to be "
                                     "included.",
                                     wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // Columns and their headings show only in report mode.
    m_list = new wxListView(upper, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT,
                            wxDefaultValidator, "listCtrl");
    m_list->InsertColumn(0, "Word", wxLIST_FORMAT_LEFT, 100);
    m_list->InsertColumn(1, "Reason", wxLIST_FORMAT_LEFT, 300);
    // The map is sorted by word, and so are the rows.
    for (const auto& [word, reason] : reasons)
    {
        // The present count is the index after the last row, so each word is appended: the first
        // gets row 0, the second row 1.
        const long row = m_list->GetItemCount();
        m_list->InsertItem(row, word);
        m_list->SetItemData(row, row);
        m_list->SetItem(row, 1, reason);
    }
    frame->Add(message, 0, wxEXPAND | wxALL, 3);
    // With proportion 1 against the message's 0, the list takes the spare height.
    frame->Add(m_list, 1, wxEXPAND | wxALL, 3);
    upper->SetSizer(frame);

    m_ok = new wxButton(lower, OkId, "OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        "button");

    box->Add(upper, 1, wxEXPAND | wxALL, 3);
    box->Add(lower, 0, wxALIGN_RIGHT | wxALL, 3);
    SetSizer(box);
    // The button has its own id: Escape means OK, the only answer.
    SetEscapeId(OkId);
    DialogLayout::ReturnPresses(*m_ok);
    // The first line of the message is wider than the dialog in the usual fonts: it is broken
    // where the dialog ends, and the message shows all its lines.
    DialogLayout::WrapToLaidOutWidth(*this, *message);
}

// EndModal needs a running modal loop, so the dialog must be shown with ShowModal.
void CrosswordWarning::OnOk(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

} // namespace vellomy
