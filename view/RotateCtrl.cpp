/*
 * Feeds slider angles to a callback while the dialog runs, then sends -1 to finish. SetRotation
 * must come before ShowModal if closing without OK is to restore the starting angle. OnOk sends
 * the finishing -1 itself, so ShowModal adds nothing after OK.
 */
#include "view/RotateCtrl.h"

#include "view/DialogLayout.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

namespace vellomy
{

namespace
{
constexpr int kOkId = 555; // not wxID_OK: Escape must not close the dialog
constexpr int kSliderId = 556;
} // namespace

wxIMPLEMENT_CLASS(RotateCtrl, wxDialog);

RotateCtrl::RotateCtrl(wxWindow* viewer, RotationSink setObjectRotation)
    : wxDialog(viewer, wxID_ANY, "Rotate", wxDefaultPosition, wxSize(200, 150), wxCAPTION,
               "dialog"),
      m_setObjectRotation(std::move(setObjectRotation))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* text =
        new wxStaticText(this, wxID_STATIC, "Select the rotation angle: ", wxDefaultPosition,
                         wxDefaultSize, 0, "staticText");
    sizer->Add(text, 0, wxEXPAND | wxALL, 5);
    m_slider = new wxSlider(this, kSliderId, 0, 0, 360, wxDefaultPosition, wxDefaultSize,
                            wxSL_HORIZONTAL | wxSL_LABELS, wxDefaultValidator, "slider");
    sizer->Add(m_slider, 1, wxEXPAND | wxALL, 5);
    auto* ok = new wxButton(this, kOkId, "OK", wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    sizer->Add(ok, 0, wxALIGN_RIGHT | wxALL, 5);
    DialogLayout::ReturnPresses(*ok);
    SetSizer(sizer);
    // The slider's numbers need more height than the fixed size leaves them in the usual fonts.
    DialogLayout::GrowToFit(*this);

    const wxSize viewSize = viewer ? viewer->GetClientSize() : wxSize(0, 0);
    Move(100, viewSize.GetHeight() - 100);
    DialogLayout::KeepPlacement(*this);
}

void RotateCtrl::SetRotation(double angle)
{
    // Kept untruncated: for 45.7 the slider stands at 45, but closing without OK sends back 45.7.
    m_startAngle = angle;
    m_slider->SetValue(static_cast<int>(angle)); // truncates toward zero
}

int RotateCtrl::ShowModal()
{
    const int result = wxDialog::ShowModal();
    // An angle of 0 still counts, because the optional is tested for holding a value; without a
    // SetRotation call nothing is sent.
    if (result != wxID_OK && m_startAngle && m_setObjectRotation)
    {
        // After a start at 30 and a drag to 90, 30 goes first: -1 alone would apply the previewed
        // 90.
        m_setObjectRotation(*m_startAngle);
        m_setObjectRotation(-1);
    }
    return result;
}

void RotateCtrl::OnRotate(wxScrollEvent&)
{
    if (m_setObjectRotation)
        m_setObjectRotation(m_slider->GetValue());
}

void RotateCtrl::OnOk(wxCommandEvent&)
{
    // EndModal only asks the modal loop to stop; this handler runs on, so the -1 is sent before
    // ShowModal returns.
    EndModal(wxID_OK);
    if (m_setObjectRotation)
        m_setObjectRotation(-1);
}

// clang-format off
wxBEGIN_EVENT_TABLE(RotateCtrl, wxDialog)
    EVT_COMMAND_SCROLL(kSliderId, RotateCtrl::OnRotate)
    EVT_BUTTON(kOkId, RotateCtrl::OnOk)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
