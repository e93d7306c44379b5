/*
 * Shows one word with its suggestions in a modal dialog and turns the button pressed into an exit
 * code. The constructor lays out the controls, and SetSuggestedWords fills the list before the
 * dialog is shown. The event table sends each button to a handler that ends in Finish, while
 * selecting a row copies its text into the replacement box. After ShowModal returns, the caller
 * reads the exit code and the replacement text from the dialog object, which must therefore still
 * exist.
 */
#include "textbox/SpellCheckDialog.h"

#include "view/DialogLayout.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace vellomy
{

// The abstract form gives class information without creation by name, which would need a default
// constructor.
wxIMPLEMENT_ABSTRACT_CLASS(SpellCheckDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(SpellCheckDialog, wxDialog)
    EVT_BUTTON(SpellCheckDialog::IdIgnore, SpellCheckDialog::OnIgnoreThis)
    EVT_BUTTON(SpellCheckDialog::IdIgnoreAll, SpellCheckDialog::OnIgnoreAll)
    EVT_BUTTON(SpellCheckDialog::IdReplace, SpellCheckDialog::OnChangeThis)
    EVT_BUTTON(SpellCheckDialog::IdReplaceAll, SpellCheckDialog::OnChangeAll)
    EVT_BUTTON(SpellCheckDialog::IdClose, SpellCheckDialog::OnClose)
    EVT_LIST_ITEM_SELECTED(SpellCheckDialog::IdSuggestions, SpellCheckDialog::OnSelectSuggestion)
wxEND_EVENT_TABLE()
    // clang-format on

    SpellCheckDialog::SpellCheckDialog(wxWindow* parent, const wxString& word)
    : wxDialog(parent, wxID_ANY, "Spell Checker", wxDefaultPosition, wxSize(400, 250))
{
    // Nothing here is deleted by hand: windows belong to their parent, sizers to the window or
    // sizer that takes them.
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);

    auto* left = new wxPanel(this);
    auto* leftSizer = new wxBoxSizer(wxVERTICAL);
    leftSizer->Add(new wxStaticText(left, wxID_ANY, "Not in dictionary: "), 0, wxALL | wxEXPAND, 2);
    m_word = new wxTextCtrl(left, wxID_ANY, word, wxDefaultPosition, wxSize(160, 20));
    leftSizer->Add(m_word, 0, wxALL | wxEXPAND, 2);
    leftSizer->Add(5, 5);
    m_suggestions = new wxListCtrl(left, IdSuggestions, wxDefaultPosition, wxDefaultSize,
                                   wxLC_REPORT | wxLC_SINGLE_SEL);
    m_suggestions->InsertColumn(0, "Suggestions:", wxLIST_FORMAT_LEFT);
    m_suggestions->SetColumnWidth(0, 175);
    leftSizer->Add(m_suggestions, 1, wxALL | wxEXPAND, 2);
    left->SetSizer(leftSizer);

    auto* right = new wxPanel(this);
    auto* rightSizer = new wxBoxSizer(wxVERTICAL);
    rightSizer->Add(new wxStaticText(right, wxID_ANY, "Replace with: "), 0, wxALL | wxEXPAND, 2);
    // Starts as the word itself, so Replace without suggestions or typing hands back the same
    // word.
    m_replacement = new wxTextCtrl(right, IdReplacement, word);
    rightSizer->Add(m_replacement, 0, wxALL | wxEXPAND, 2);
    rightSizer->Add(25, 25);

    auto* buttons = new wxPanel(right);
    // Three rows of two, filled row by row: the five buttons leave the last cell empty, beside
    // Close.
    auto* grid = new wxGridSizer(3, 2, 10, 10);
    m_ignore = new wxButton(buttons, IdIgnore, "Ignore");
    m_ignoreAll = new wxButton(buttons, IdIgnoreAll, "Ignore All");
    m_replace = new wxButton(buttons, IdReplace, "Replace");
    m_replaceAll = new wxButton(buttons, IdReplaceAll, "Replace All");
    m_close = new wxButton(buttons, IdClose, "Close");
    for (wxButton* button : {m_ignore, m_ignoreAll, m_replace, m_replaceAll, m_close})
        grid->Add(button, 0, wxEXPAND);
    buttons->SetSizer(grid);
    rightSizer->Add(buttons, 0, wxALL | wxEXPAND, 2);
    right->SetSizer(rightSizer);

    sizer->Add(left, 1, wxALL | wxEXPAND, 2);
    sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
               wxALL | wxEXPAND, 2);
    sizer->Add(right, 1, wxALL | wxEXPAND, 2);
    SetSizer(sizer);
    // The buttons have their own ids: Escape, and the window manager's close, mean Close.
    SetEscapeId(IdClose);
    // Return ignores the word, as a choice that changes no text.
    DialogLayout::ReturnPresses(*m_ignore);
    // The hook sees a key before the focused control does, so Space can be taken before the list
    // handles it.
    Bind(wxEVT_CHAR_HOOK, &SpellCheckDialog::OnCharHook, this);
    // The buttons' column needs more width than the fixed size leaves it in the usual fonts.
    DialogLayout::GrowToFit(*this);
}

// Rows are added after those already there and none are cleared, so this expects one call on a
// fresh dialog.
void SpellCheckDialog::SetSuggestedWords(std::multimap<int, wxString> words)
{
    if (words.empty())
    {
        m_suggestions->InsertItem(m_suggestions->GetItemCount(), "No suggestions");
        return;
    }
    for (const auto& entry : words)
    {
        // Checked before each insertion: of twelve entries, rows 0 to 8 go in and the tenth finds
        // a count of 9.
        if (m_suggestions->GetItemCount() >= MaxSuggestions)
            break;
        m_suggestions->InsertItem(m_suggestions->GetItemCount(), entry.second);
    }
    // Row 0 exists here, as an empty map has returned above.
    m_replacement->SetValue(m_suggestions->GetItemText(0));
}

// The result becomes ShowModal's return value. It is wxID_OK for four of the buttons, so only the
// exit code tells Ignore from Replace. EndModal requires a dialog shown with ShowModal.
void SpellCheckDialog::Finish(int exitCode, int result)
{
    m_exitCode = exitCode;
    EndModal(result);
}

void SpellCheckDialog::OnIgnoreThis(wxCommandEvent&)
{
    Finish(Ignore, wxID_OK);
}

void SpellCheckDialog::OnIgnoreAll(wxCommandEvent&)
{
    Finish(IgnoreAll, wxID_OK);
}

void SpellCheckDialog::OnChangeThis(wxCommandEvent&)
{
    Finish(Replace, wxID_OK);
}

void SpellCheckDialog::OnChangeAll(wxCommandEvent&)
{
    Finish(ReplaceAll, wxID_OK);
}

// Escape arrives here as a press of Close, so the exit code does not stay at its initial Ignore.
void SpellCheckDialog::OnClose(wxCommandEvent&)
{
    Finish(Close, wxID_CANCEL);
}

void SpellCheckDialog::OnCharHook(wxKeyEvent& event)
{
    const long focused = DialogLayout::FocusedItem(*m_suggestions);
    // A row already selected is left alone, since selecting it again would bring no new selection
    // event.
    if (event.GetKeyCode() != WXK_SPACE || event.GetModifiers() != wxMOD_NONE || focused < 0 ||
        m_suggestions->GetItemState(focused, wxLIST_STATE_SELECTED))
    {
        // Without Skip the key would stop here, and neither typing nor Escape would work.
        event.Skip();
        return;
    }
    // Selected, the row goes into the replacement box.
    m_suggestions->SetItemState(focused, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Reached by mouse, arrow keys and OnCharHook alike; the row's text replaces whatever was typed in
// the box.
void SpellCheckDialog::OnSelectSuggestion(wxListEvent& event)
{
    m_replacement->SetValue(m_suggestions->GetItemText(event.GetIndex()));
}

} // namespace vellomy
