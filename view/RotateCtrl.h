#pragma once
#include <wx/dialog.h>

#include <functional>
#include <optional>

class WXDLLIMPEXP_FWD_CORE wxSlider;

namespace vellomy
{

/// The small modal dialog that turns the selected page object by a slider: every slider move is
/// previewed on the page, OK applies the previewed angle.
class RotateCtrl : public wxDialog
{
public:
    /// Hands an angle to the page view: a slider angle in degrees previews it, -1 applies the
    /// previewed angle to the selected object and ends the preview.
    using RotationSink = std::function<void(double angle)>;

    /// `viewer` is the page view (also the parent); `setObjectRotation` is its rotation entry.
    RotateCtrl(wxWindow* viewer, RotationSink setObjectRotation);

    /// Puts the slider at the angle truncated to whole degrees; sends nothing to the view.
    void SetRotation(double angle);

    /// Runs the dialog. When it closes other than by OK (the window system can close it), the
    /// preview is ended without changing the object: the angle given to SetRotation, which is
    /// the object's own, is previewed again and applied, which turns nothing.
    int ShowModal() override;

    void OnRotate(wxScrollEvent& event);
    void OnOk(wxCommandEvent& event);

private:
    RotationSink m_setObjectRotation;
    wxSlider* m_slider = nullptr;
    std::optional<double> m_startAngle;

    wxDECLARE_CLASS(RotateCtrl);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
