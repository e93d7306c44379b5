#pragma once
#include "view/clrpickerg.h"

#include <wx/clrpicker.h>
#include <wx/pickerbase.h>

namespace vellomy
{

/// The program's colour picker control: the toolkit's picker layout around a
/// `wxGenericColourButton`, so that a click opens the shared "Select A Color" dialog. A confirmed
/// choice is sent on as a wxEVT_COLOURPICKER_CHANGED event with this control's id.
class ColourPickerCtrl : public wxPickerBase
{
public:
    ColourPickerCtrl() = default;
    ColourPickerCtrl(wxWindow* parent, wxWindowID id, const wxColour& colour = *wxBLACK,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxCLRP_DEFAULT_STYLE,
                     const wxValidator& validator = wxDefaultValidator,
                     const wxString& name = wxASCII_STR(wxColourPickerCtrlNameStr))
    {
        Create(parent, id, colour, pos, size, style, validator, name);
    }

    bool Create(wxWindow* parent, wxWindowID id, const wxColour& colour = *wxBLACK,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCLRP_DEFAULT_STYLE,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxASCII_STR(wxColourPickerCtrlNameStr));

    wxColour GetColour() const;
    /// Shows the colour without sending an event.
    void SetColour(const wxColour& colour);
    /// Sets the colour from a colour name or "rgb(r, g, b)"; false when the text is neither.
    bool SetColour(const wxString& text);

    /// The button inside the control.
    wxGenericColourButton* GetButton() const;

    void UpdatePickerFromTextCtrl() override;
    void UpdateTextCtrlFromPicker() override;

protected:
    long GetPickerStyle(long style) const override
    {
        return style & (wxCLRP_SHOW_LABEL | wxCLRP_SHOW_ALPHA);
    }

private:
    void OnColourChange(wxColourPickerEvent& event);

    wxDECLARE_DYNAMIC_CLASS(ColourPickerCtrl);
};

} // namespace vellomy
