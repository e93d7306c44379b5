#pragma once
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

namespace vellomy
{

/// The Page Setup dialog: orientation, the two margins in centimetres and page numbering.
class PageMarginDialog : public wxDialog
{
public:
    static constexpr int LeftRightSpinId = 457;
    static constexpr int TopBottomSpinId = 458;
    static constexpr int OkId = 455;
    static constexpr int CancelId = 456;

    static constexpr int Portrait = 1;
    static constexpr int Landscape = 2;

    explicit PageMarginDialog(wxWindow* parent);

    /// Stores both margins (centimetres) and shows them.
    void SetMargin(double xCm, double yCm);
    double GetXMargin() const { return m_xMargin; }
    double GetYMargin() const { return m_yMargin; }

    /// 2 selects Landscape, any other value Portrait.
    void SetPageOrientation(int orientation);
    int GetPageOrientation() const;

    void SetPageNumbering(bool numbering);
    bool GetPageNumbering() const;

    /// The widest margins (centimetres) that the page holds; the arrows go no further.
    void SetMarginLimits(double xCm, double yCm);

    /// How a margin is shown: "%0.1f" and " cm".
    static wxString FormatMargin(double cm);
    /// One step up of a margin: 0.1 while below 2.9 and while the step stays within `limitCm`.
    static double StepUp(double cm, double limitCm);
    /// One step down of a margin: 0.1 while above 0.1.
    static double StepDown(double cm);

    wxStaticText* GetXMarginText() const { return m_xText; }
    wxStaticText* GetYMarginText() const { return m_yText; }
    wxRadioButton* GetLandscapeButton() const { return m_landscape; }
    wxRadioButton* GetPortraitButton() const { return m_portrait; }
    wxCheckBox* GetNumberingBox() const { return m_numbering; }

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnUpdateSpinnerLRUp(wxSpinEvent& event);
    void OnUpdateSpinnerLRDown(wxSpinEvent& event);
    void OnUpdateSpinnerUDUp(wxSpinEvent& event);
    void OnUpdateSpinnerUDDown(wxSpinEvent& event);
    void ShowMargins();

    wxSpinButton* m_leftRightSpin = nullptr;
    wxSpinButton* m_topBottomSpin = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    wxStaticText* m_xText = nullptr;
    wxStaticText* m_yText = nullptr;
    wxRadioButton* m_landscape = nullptr;
    wxRadioButton* m_portrait = nullptr;
    wxCheckBox* m_numbering = nullptr;
    double m_xMargin = 0.8;
    double m_yMargin = 0.8;
    double m_xLimit = 3.0;
    double m_yLimit = 3.0;

    wxDECLARE_CLASS(PageMarginDialog);
    wxDECLARE_NO_COPY_CLASS(PageMarginDialog);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
