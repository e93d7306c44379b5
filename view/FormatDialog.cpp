#include "view/FormatDialog.h"

#include "document/BorderStyle.h"
#include "document/PenThickness.h"
#include "view/ColourPickerCtrl.h"
#include "view/DialogLayout.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

namespace vellomy
{

namespace
{

// Not wxID_OK and wxID_CANCEL: Escape does nothing in this dialog.
constexpr int kOkId = 566;
constexpr int kCancelId = 567;
constexpr int kSpinId = 568;

// The spin button's own position plays no part; it sits in the middle of a wide range so that
// both arrows always send a click.
constexpr int kSpinRange = 1000;

wxPanel* NewPanel(wxWindow* parent)
{
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
}

wxStaticText* NewText(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
}

// The nested panels of a dialog not yet shown get no size events on GTK, and GTK would then
// measure the spin button in a panel of default size: lay every sizer out now, outside first.
void LayOutFromTheOutsideIn(wxWindow* window)
{
    if (window->GetSizer())
        window->Layout();
    for (wxWindow* child : window->GetChildren())
        LayOutFromTheOutsideIn(child);
}

} // namespace

wxIMPLEMENT_CLASS(FormatDialog, wxDialog);

FormatDialog::FormatDialog(wxWindow* parent, const wxString& title, const wxColour& colour)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(360, 550), wxDEFAULT_DIALOG_STYLE,
               "dialog"),
      m_fillColour(colour)
{
    wxPanel* notebookPanel = NewPanel(this);
    wxPanel* buttonPanel = NewPanel(this);
    m_notebook =
        new wxNotebook(notebookPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    SetUpBorderOptions();
    m_notebook->AddPage(m_shapePage, "Shape Format");

    auto* notebookSizer = new wxBoxSizer(wxVERTICAL);
    notebookSizer->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    notebookPanel->SetSizer(notebookSizer);

    auto* buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(buttonPanel, kOkId, "OK", wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    buttonSizer->Add(ok, 0, wxEXPAND | wxALL, 5);
    buttonSizer->Add(new wxButton(buttonPanel, kCancelId, "Cancel", wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "button"),
                     0, wxEXPAND | wxALL, 5);
    buttonPanel->SetSizer(buttonSizer);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebookPanel, 2, wxEXPAND | wxALL, 5);
    sizer->Add(buttonPanel, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizer(sizer); // the dialog keeps its size; the sizer is not fitted
    LayOutFromTheOutsideIn(this);
    DialogLayout::ReturnPresses(*ok);
    // On the colour button before it, Return would open the colour dialog rather than press OK.
    FindWindow(kSpinId)->SetFocus();
}

void FormatDialog::SetUpBorderOptions()
{
    m_shapePage = NewPanel(m_notebook);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    m_shapePage->SetSizer(pageSizer);

    wxPanel* borderGroup = NewPanel(m_shapePage);
    auto* borderBox = new wxStaticBoxSizer(wxVERTICAL, borderGroup, "Border Options");
    borderGroup->SetSizer(borderBox);
    wxPanel* grid = NewPanel(borderGroup);
    // Two columns, as many rows as the items need.
    auto* gridSizer = new wxGridSizer(0, 2, 1, 1);
    grid->SetSizer(gridSizer);

    gridSizer->Add(NewText(grid, "Border color: "), 1, wxEXPAND | wxTOP, 10);
    m_borderColourPicker =
        new ColourPickerCtrl(grid, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "colourpicker");
    m_borderColourPicker->SetColour(wxColour(0, 0, 0));
    gridSizer->Add(m_borderColourPicker, 0, wxALIGN_RIGHT | wxALL, 5);

    gridSizer->Add(NewText(grid, "Border Thickness:"), 1, wxEXPAND | wxTOP, 15);
    wxPanel* thicknessPanel = NewPanel(grid);
    auto* thicknessSizer = new wxBoxSizer(wxHORIZONTAL);
    thicknessPanel->SetSizer(thicknessSizer);
    m_thicknessLabel = NewText(thicknessPanel, "1 pt");
    thicknessSizer->Add(m_thicknessLabel, 1, wxEXPAND | wxTOP, 10);
    thicknessSizer->AddStretchSpacer(1);
    // GTK's spin button cannot be made smaller than its own minimum: take its own size.
    auto* spin = new wxSpinButton(thicknessPanel, kSpinId, wxDefaultPosition, wxDefaultSize,
                                  wxSP_VERTICAL | wxSP_ARROW_KEYS, "wxSpinButton");
    spin->SetRange(-kSpinRange, kSpinRange);
    spin->SetValue(0);
    thicknessSizer->Add(spin, 0, wxEXPAND | wxALL, 5);
    gridSizer->Add(thicknessPanel, 0, wxALIGN_RIGHT | wxALL, 5);

    gridSizer->Add(NewText(grid, "Border Style: "), 1, wxEXPAND | wxTOP, 15);
    const wxString styles[] = {"Solid", "Dot", "Transparent"};
    m_styleBox =
        new wxComboBox(grid, wxID_ANY, "Solid", wxDefaultPosition, wxDefaultSize, WXSIZEOF(styles),
                       styles, wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "comboBox");
    gridSizer->Add(m_styleBox, 1, wxALIGN_RIGHT | wxTOP | wxLEFT, 10);

    borderBox->Add(grid, 1, wxEXPAND | wxALL, 5);
    pageSizer->Add(borderGroup, 1, wxEXPAND | wxALL, 5);

    m_borderThickness = 1;

    wxPanel* fillGroup = NewPanel(m_shapePage);
    auto* fillBox = new wxStaticBoxSizer(wxHORIZONTAL, fillGroup, "Fill Options");
    fillGroup->SetSizer(fillBox);
    m_fillText = NewText(fillGroup, FillText);
    fillBox->Add(m_fillText, 1, wxEXPAND | wxTOP, 10);
    m_fillColourPicker = new ColourPickerCtrl(fillGroup, wxID_ANY, *wxBLACK, wxDefaultPosition,
                                              wxDefaultSize, 0, wxDefaultValidator, "colourpicker");
    // A colour chosen fills the shape.
    m_fillColourPicker->Bind(wxEVT_COLOURPICKER_CHANGED,
                             [this](wxColourPickerEvent& event)
                             {
                                 m_fillText->SetLabel(FillText);
                                 event.Skip();
                             });
    fillBox->Add(m_fillColourPicker, 0, wxEXPAND | wxALL, 5);
    pageSizer->Add(fillGroup, 0, wxEXPAND | wxALL, 5);
}

void FormatDialog::SetBorderColour(const wxColour& colour)
{
    m_borderColourPicker->SetColour(colour);
}

void FormatDialog::SetFillColour(const wxColour& colour)
{
    m_fillColour = colour;
    m_fillColourPicker->SetColour(colour);
    m_fillText->SetLabel(colour.Alpha() == wxALPHA_TRANSPARENT ? NoFillText : FillText);
}

void FormatDialog::SetBorderThickness(int thickness)
{
    m_borderThickness = thickness;
    ShowThickness();
}

void FormatDialog::SetBorderStyle(int style)
{
    if (style == BorderStyle::Transparent)
        m_styleBox->SetValue("Transparent");
    else if (style == BorderStyle::Dot)
        m_styleBox->SetValue("Dot");
    else
        m_styleBox->SetValue("Solid");
}

wxColour FormatDialog::GetBorderColour() const
{
    return m_borderColourPicker->GetColour();
}

wxColour FormatDialog::GetFillColour() const
{
    return m_fillColourPicker->GetColour();
}

int FormatDialog::GetBorderStyle() const
{
    const wxString style = m_styleBox->GetValue();
    if (style == "Dot")
        return BorderStyle::Dot;
    if (style == "Transparent")
        return BorderStyle::Transparent;
    return BorderStyle::Solid;
}

void FormatDialog::OnOk(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

void FormatDialog::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

int FormatDialog::ThickerBorder(int thickness)
{
    return thickness >= PenThickness::Most ? PenThickness::Most : thickness + 1;
}

int FormatDialog::ThinnerBorder(int thickness)
{
    return thickness <= PenThickness::Least ? PenThickness::Least : thickness - 1;
}

void FormatDialog::OnIncreaseThick(wxSpinEvent&)
{
    m_borderThickness = ThickerBorder(m_borderThickness);
    ShowThickness();
    RecentreSpin();
}

void FormatDialog::OnDecreaseThick(wxSpinEvent&)
{
    m_borderThickness = ThinnerBorder(m_borderThickness);
    ShowThickness();
    RecentreSpin();
}

void FormatDialog::ShowThickness()
{
    m_thicknessLabel->SetLabel(wxString::Format("%d pt", m_borderThickness));
}

void FormatDialog::RecentreSpin()
{
    // GTK stores the clicked position only after this handler returns; moving the button back
    // now would be overwritten, and the next click in the same direction would then be lost.
    CallAfter(
        [this]
        {
            if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(kSpinId)))
                spin->SetValue(0);
        });
}

// clang-format off
wxBEGIN_EVENT_TABLE(FormatDialog, wxDialog)
    EVT_BUTTON(kOkId, FormatDialog::OnOk)
    EVT_BUTTON(kCancelId, FormatDialog::OnCancel)
    EVT_SPIN_UP(kSpinId, FormatDialog::OnIncreaseThick)
    EVT_SPIN_DOWN(kSpinId, FormatDialog::OnDecreaseThick)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
