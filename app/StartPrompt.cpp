#include "app/StartPrompt.h"

#include "app/Product.h"
#include "resources/Pictures.h"
#include "view/DialogLayout.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace vellomy
{

wxIMPLEMENT_CLASS(StartPrompt, wxDialog);

StartPrompt::StartPrompt(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, Product::Title(), wxDefaultPosition, wxDefaultSize,
               wxSUNKEN_BORDER | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog")
{
    auto* buttonsPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    auto* greetingPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxTAB_TRAVERSAL | wxNO_BORDER, "panel");

    auto* greeting = new wxBoxSizer(wxVERTICAL);
    greetingPanel->SetSizer(greeting);
    greeting->Add(25, 25);
    greeting->Add(new wxStaticBitmap(greetingPanel, wxID_STATIC, Pictures::GetBitmap("welcome_xpm"),
                                     wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"),
                  0, wxEXPAND | wxALL, 5);
    greeting->Add(new wxStaticText(greetingPanel, wxID_STATIC,
                                   "Select one of the following options: ", wxDefaultPosition,
                                   wxDefaultSize, 0, "staticText"),
                  0, wxALIGN_RIGHT | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttonsPanel->SetSizer(buttons);
    auto addRow = [&](int id, const char* picture, const char* text)
    {
        auto* row = new wxPanel(buttonsPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
        auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
        row->SetSizer(rowSizer);
        auto* button =
            new wxBitmapButton(row, id, Pictures::GetBitmap(picture), wxDefaultPosition,
                               wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, "button");
        rowSizer->Add(button, 0, wxEXPAND | wxALL, 5);
        rowSizer->Add(new wxStaticText(row, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, 0,
                                       "staticText"),
                      0, wxEXPAND | wxTOP, 16);
        buttons->Add(row, 0, wxEXPAND | wxALL, 5);
        return button;
    };
    m_newButton = addRow(NewPuzzleId, "newbutton_xpm", " Start a New Puzzle");
    m_openButton = addRow(OpenPuzzleId, "fileopenbutton_xpm", " Open an Exisiting Puzzle");
    m_quitButton = addRow(QuitId, "quit32_xpm", " Quit");

    auto* line = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize,
                                  wxLI_VERTICAL, "staticLine");

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(greetingPanel, 0, wxEXPAND | wxALL, 5);
    top->Add(line, 0, wxEXPAND | wxALL, 5);
    top->Add(buttonsPanel, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);

    // The window has no title bar, and the toolkit's Escape handling looks for a Cancel button
    // that this dialog lacks: Escape and the window manager's close both mean Quit.
    SetEscapeId(QuitId);

    Fit();
    // Told to the window manager, so that a frame it draws around this caption-less window goes
    // around the contents instead of taking room from them.
    SetMinClientSize(GetClientSize());
    Centre(wxBOTH | wxCENTRE_ON_SCREEN);
    DialogLayout::KeepPlacement(*this);

    // A window manager that frames this caption-less window anyway and ignores that hint takes
    // its frame out of the fitted size, which would hide the bottom row. A few times (the manager
    // may size it again as it frames and places it).
    DialogLayout::GrowBackWhenFramed(*this, 3);
}

void StartPrompt::OnNewProject(wxCommandEvent&)
{
    m_command = NewPuzzle;
    EndModal(wxID_OK);
}

void StartPrompt::OnOpenProject(wxCommandEvent&)
{
    m_command = OpenPuzzle;
    EndModal(wxID_OK);
}

void StartPrompt::OnQuit(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

// clang-format off
wxBEGIN_EVENT_TABLE(StartPrompt, wxDialog)
    EVT_BUTTON(StartPrompt::NewPuzzleId, StartPrompt::OnNewProject)
    EVT_BUTTON(StartPrompt::OpenPuzzleId, StartPrompt::OnOpenProject)
    EVT_BUTTON(StartPrompt::QuitId, StartPrompt::OnQuit)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
