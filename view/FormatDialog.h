#pragma once
#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxComboBox;
class WXDLLIMPEXP_FWD_CORE wxNotebook;
class WXDLLIMPEXP_FWD_CORE wxPanel;
class WXDLLIMPEXP_FWD_CORE wxSpinEvent;
class WXDLLIMPEXP_FWD_CORE wxStaticText;

namespace vellomy
{

class ColourPickerCtrl;

/// The modal dialog that sets a shape's border colour, thickness and style and its fill colour.
/// The caller fills it through the setters and, after OK, reads it back through the getters.
class FormatDialog : public wxDialog
{
public:
    /// `colour` is only kept as the fill colour; no control shows it.
    FormatDialog(wxWindow* parent, const wxString& title, const wxColour& colour);

    void SetUpBorderOptions();

    static constexpr const char* FillText = "Fill Color: ";
    static constexpr const char* NoFillText = "Fill Color: none";

    void SetBorderColour(const wxColour& colour);
    /// A fully transparent colour shows as no fill, until the user chooses a colour.
    void SetFillColour(const wxColour& colour);
    /// Any number is taken and shown as "N pt"; only the spin button keeps it within 1 to 10.
    void SetBorderThickness(int thickness);
    /// 101 shows "Dot", 106 "Transparent", anything else "Solid".
    void SetBorderStyle(int style);

    wxColour GetBorderColour() const;
    wxColour GetFillColour() const;
    int GetBorderThickness() const { return m_borderThickness; }
    /// "Dot" gives 101, "Transparent" 106, anything else 100.
    int GetBorderStyle() const;

    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnIncreaseThick(wxSpinEvent& event);
    void OnDecreaseThick(wxSpinEvent& event);

    /// The thickness after one up click: one more, never above 10.
    static int ThickerBorder(int thickness);
    /// The thickness after one down click: one less, never below 1.
    static int ThinnerBorder(int thickness);

private:
    void ShowThickness();
    void RecentreSpin();

    wxComboBox* m_styleBox = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxPanel* m_shapePage = nullptr;
    ColourPickerCtrl* m_borderColourPicker = nullptr;
    ColourPickerCtrl* m_fillColourPicker = nullptr;
    wxStaticText* m_fillText = nullptr;
    wxColour m_fillColour;
    wxStaticText* m_thicknessLabel = nullptr;
    int m_borderThickness = 1;

    wxDECLARE_CLASS(FormatDialog);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
