/*
 * Shows the page settings for editing and closes with wxID_OK or wxID_CANCEL. The margins live as
 * numbers in m_xMargin and m_yMargin, and the labels are only a rounded view that ShowMargins
 * rewrites after each change; orientation and numbering are held by their controls. An arrow press
 * goes through the event table to a handler that steps the number with StepUp or StepDown. The
 * caller sets limits and values before ShowModal and reads them back afterwards.
 */
#include "app/PageMarginDialog.h"

#include "view/DialogLayout.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace vellomy
{
namespace
{

// Centimetres. Both limits are compared with the margin before a step, not after it: 2.85 is below
// kUpLimit, so it may still go to 2.95.
constexpr double kStep = 0.1;
constexpr double kUpLimit = 2.9;
constexpr double kDownLimit = 0.1;
// The spin buttons' own positions mean nothing; a wide range keeps both arrows usable, since the
// toolkit greys an arrow at the end of the range.
constexpr int kSpinRange = 1000000;

wxPanel* MakePanel(wxWindow* parent)
{
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxTAB_TRAVERSAL | wxNO_BORDER);
}

} // namespace

wxIMPLEMENT_CLASS(PageMarginDialog, wxDialog);

// Stacks four blocks, each on its own panel; the margins get twice the stretch of the two other
// option blocks, and the button row gets none. The controls belong to their parent windows, which
// delete them, so the members are plain pointers.
PageMarginDialog::PageMarginDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Page Setup", wxDefaultPosition, wxSize(400, 400))
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    // orientation
    wxPanel* orientationPanel = MakePanel(this);
    auto* orientation = new wxStaticBoxSizer(wxHORIZONTAL, orientationPanel, "Page Orientation");
    // wxRB_GROUP starts a group that the next radio button joins, so Landscape must be created
    // right after this one for the two to exclude each other.
    m_portrait = new wxRadioButton(orientation->GetStaticBox(), wxID_ANY, "Portrait",
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_landscape = new wxRadioButton(orientation->GetStaticBox(), wxID_ANY, "Landscape");
    orientation->AddStretchSpacer();
    orientation->Add(m_portrait, 1, wxEXPAND | wxALL, 5);
    orientation->Add(m_landscape, 1, wxEXPAND | wxALL, 5);
    orientation->AddStretchSpacer();
    orientationPanel->SetSizer(orientation);
    top->Add(orientationPanel, 1, wxEXPAND | wxALL, 5);

    // margins
    wxPanel* marginPanel = MakePanel(this);
    auto* margins = new wxStaticBoxSizer(wxVERTICAL, marginPanel, "Page Margins");
    // Builds one margin row and returns its spin button; the value label goes out through
    // `valueText`. The event table tells the rows apart by `spinId`.
    auto addRow = [&](const char* caption, int spinId, wxStaticText** valueText)
    {
        wxPanel* row = MakePanel(margins->GetStaticBox());
        auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
        rowSizer->AddStretchSpacer();
        rowSizer->Add(new wxStaticText(row, wxID_ANY, caption), 2, wxEXPAND | wxTOP, 15);
        *valueText = new wxStaticText(row, wxID_ANY, "0.8 cm");
        rowSizer->Add(*valueText, 0, wxEXPAND | wxTOP, 15);
        auto* spin = new wxSpinButton(row, spinId, wxDefaultPosition, wxDefaultSize,
                                      wxSP_VERTICAL | wxSP_ARROW_KEYS);
        spin->SetRange(-kSpinRange, kSpinRange);
        // The middle of the range, equally far from both ends.
        spin->SetValue(0);
        rowSizer->Add(spin, 0, wxEXPAND | wxALL, 5);
        rowSizer->AddStretchSpacer();
        row->SetSizer(rowSizer);
        margins->Add(row, 0, wxEXPAND | wxALL, 5);
        return spin;
    };
    m_leftRightSpin = addRow("Left-Right Margin:    ", LeftRightSpinId, &m_xText);
    m_topBottomSpin = addRow("Top-Bottom Margin: ", TopBottomSpinId, &m_yText);
    marginPanel->SetSizer(margins);
    top->Add(marginPanel, 2, wxEXPAND | wxALL, 5);

    // page numbering
    wxPanel* numberingPanel = MakePanel(this);
    auto* numbering = new wxStaticBoxSizer(wxHORIZONTAL, numberingPanel, "Page Numbering");
    m_numbering = new wxCheckBox(numbering->GetStaticBox(), wxID_ANY, "Include Page Numbers");
    numbering->AddStretchSpacer();
    numbering->Add(m_numbering, 0, wxEXPAND | wxALL, 5);
    numbering->AddStretchSpacer();
    numberingPanel->SetSizer(numbering);
    top->Add(numberingPanel, 1, wxEXPAND | wxALL, 5);

    // buttons
    wxPanel* buttonPanel = MakePanel(this);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_ok = new wxButton(buttonPanel, OkId, "OK");
    m_cancel = new wxButton(buttonPanel, CancelId, "Cancel");
    buttons->Add(m_ok, 0, wxEXPAND | wxALL, 5);
    buttons->Add(m_cancel, 0, wxEXPAND | wxALL, 5);
    buttonPanel->SetSizer(buttons);
    top->Add(buttonPanel, 0, wxALIGN_RIGHT | wxALL, 5);

    SetSizer(top);
    // the buttons have their own ids, so tell the toolkit which one Escape means
    SetEscapeId(CancelId);
    DialogLayout::ReturnPresses(*m_ok);
    Centre(wxBOTH);
    DialogLayout::KeepPlacement(*this);
    // Has to come after both addRow calls, since it writes to the labels they create.
    SetMargin(0.8, 0.8);
}

// Rounds for display only: a margin of 0.79375 reads "0.8 cm" while the member keeps the full
// value.
wxString PageMarginDialog::FormatMargin(double cm)
{
    return wxString::Format("%0.1f cm", cm);
}

// Gives the margin one step higher or unchanged, and never moves it onto the limit: with a limit
// of 2.0, 1.95 stays 1.95 because 2.05 would pass it.
double PageMarginDialog::StepUp(double cm, double limitCm)
{
    // Within a rounding error of the limit counts as reaching it.
    constexpr double slack = 1e-9;
    // 0.1 has no exact binary form: 0.2 plus 0.1 comes out slightly above 0.3, and without the
    // slack a limit of 0.3 would refuse that last step.
    return cm < kUpLimit && cm + kStep <= limitCm + slack ? cm + kStep : cm;
}

double PageMarginDialog::StepDown(double cm)
{
    return cm > kDownLimit ? cm - kStep : cm;
}

void PageMarginDialog::ShowMargins()
{
    m_xText->SetLabel(FormatMargin(m_xMargin));
    m_yText->SetLabel(FormatMargin(m_yMargin));
}

// The values are stored as given, not held to the limits. A margin already beyond its limit stays
// there, and the arrows can only bring it down.
void PageMarginDialog::SetMargin(double xCm, double yCm)
{
    m_xMargin = xCm;
    m_yMargin = yCm;
    ShowMargins();
}

// Affects later steps up only; the current margins are not adjusted.
void PageMarginDialog::SetMarginLimits(double xCm, double yCm)
{
    m_xLimit = xCm;
    m_yLimit = yCm;
}

void PageMarginDialog::SetPageOrientation(int orientation)
{
    m_landscape->SetValue(orientation == Landscape);
    m_portrait->SetValue(orientation != Landscape);
}

// Only the Landscape button is asked, so the answer is 1 or 2 whatever number was set before.
int PageMarginDialog::GetPageOrientation() const
{
    return m_landscape->GetValue() ? Landscape : Portrait;
}

void PageMarginDialog::SetPageNumbering(bool numbering)
{
    m_numbering->SetValue(numbering);
}

bool PageMarginDialog::GetPageNumbering() const
{
    return m_numbering->GetValue();
}

// The chosen values stay in the members and controls, where the caller reads them after ShowModal
// returns.
void PageMarginDialog::OnOk(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

// Nothing is put back to its earlier value; the caller has to ignore the values when the result is
// not wxID_OK.
void PageMarginDialog::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

// The event's position is not used; the step starts from the stored margin. The Left-Right arrows
// work on the x margin and its limit.
void PageMarginDialog::OnUpdateSpinnerLRUp(wxSpinEvent&)
{
    m_xMargin = StepUp(m_xMargin, m_xLimit);
    ShowMargins();
}

void PageMarginDialog::OnUpdateSpinnerLRDown(wxSpinEvent&)
{
    m_xMargin = StepDown(m_xMargin);
    ShowMargins();
}

// The Top-Bottom arrows work on the y margin, which has its own limit because the two axes may
// differ in resolution.
void PageMarginDialog::OnUpdateSpinnerUDUp(wxSpinEvent&)
{
    m_yMargin = StepUp(m_yMargin, m_yLimit);
    ShowMargins();
}

void PageMarginDialog::OnUpdateSpinnerUDDown(wxSpinEvent&)
{
    m_yMargin = StepDown(m_yMargin);
    ShowMargins();
}

// clang-format off
wxBEGIN_EVENT_TABLE(PageMarginDialog, wxDialog)
    EVT_BUTTON(PageMarginDialog::OkId, PageMarginDialog::OnOk)
    EVT_BUTTON(PageMarginDialog::CancelId, PageMarginDialog::OnCancel)
    EVT_SPIN_UP(PageMarginDialog::LeftRightSpinId, PageMarginDialog::OnUpdateSpinnerLRUp)
    EVT_SPIN_DOWN(PageMarginDialog::LeftRightSpinId, PageMarginDialog::OnUpdateSpinnerLRDown)
    EVT_SPIN_UP(PageMarginDialog::TopBottomSpinId, PageMarginDialog::OnUpdateSpinnerUDUp)
    EVT_SPIN_DOWN(PageMarginDialog::TopBottomSpinId, PageMarginDialog::OnUpdateSpinnerUDDown)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
