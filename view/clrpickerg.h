#pragma once
#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/colourdata.h>

namespace vellomy
{

/// A push button painted in its colour; a click opens the program's shared colour dialog, and a
/// confirmed choice becomes the button's colour and is announced with the toolkit's
/// colour-picker event (wxEVT_COLOURPICKER_CHANGED).
class wxGenericColourButton : public wxButton, public wxColourPickerWidgetBase
{
public:
    wxGenericColourButton() = default;
    wxGenericColourButton(wxWindow* parent, wxWindowID id, const wxColour& colour = *wxBLACK,
                          const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = 0,
                          const wxValidator& validator = wxDefaultValidator,
                          const wxString& name = wxASCII_STR(wxColourPickerWidgetNameStr))
    {
        Create(parent, id, colour, pos, size, style, validator, name);
    }

    bool Create(wxWindow* parent, wxWindowID id, const wxColour& colour = *wxBLACK,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxASCII_STR(wxColourPickerWidgetNameStr));

    /// Fills the colour data shared by all colour buttons.
    virtual void InitColourData();

    void OnButtonClick(wxCommandEvent& event);

    /// Shows the held colour: the face in the colour, the text in its inverse.
    void UpdateColour() override;

    /// The data shared by all colour buttons: the shared dialog's data after the last choice.
    static const wxColourData& GetColourData() { return ms_data; }

protected:
    wxSize DoGetBestSize() const override;

    static wxColourData ms_data;

private:
    wxDECLARE_DYNAMIC_CLASS(wxGenericColourButton);
};

} // namespace vellomy
