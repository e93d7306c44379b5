/*
 * Keeps a colour button and an optional text field on the same colour. A choice on the button
 * passes through OnColourChange to the text and then to the handlers; typed text passes through
 * UpdatePickerFromTextCtrl to the button and is announced likewise. Setting the colour from code
 * updates both and announces nothing.
 */
#include "view/ColourPickerCtrl.h"

#include <wx/textctrl.h>

namespace vellomy
{

wxIMPLEMENT_DYNAMIC_CLASS(ColourPickerCtrl, wxPickerBase);

bool ColourPickerCtrl::Create(wxWindow* parent, wxWindowID id, const wxColour& colour,
                              const wxPoint& pos, const wxSize& size, long style,
                              const wxValidator& validator, const wxString& name)
{
    if (!CreateBase(parent, id, colour.GetAsString(), pos, size, style, validator, name))
        return false;
    m_picker = new wxGenericColourButton(this, wxID_ANY, colour, wxDefaultPosition, wxDefaultSize,
                                         GetPickerStyle(style));
    // The layout step places m_picker, so the button has to exist by now.
    PostCreation();
    m_picker->Bind(wxEVT_COLOURPICKER_CHANGED, &ColourPickerCtrl::OnColourChange, this);
    return true;
}

wxGenericColourButton* ColourPickerCtrl::GetButton() const
{
    // The cast holds because Create stores only this button type in m_picker. Until Create has
    // succeeded there is no button, and the colour methods must not be called.
    return static_cast<wxGenericColourButton*>(m_picker);
}

wxColour ColourPickerCtrl::GetColour() const
{
    return GetButton()->GetColour();
}

void ColourPickerCtrl::SetColour(const wxColour& colour)
{
    GetButton()->SetColour(colour);
    UpdateTextCtrlFromPicker();
}

bool ColourPickerCtrl::SetColour(const wxString& text)
{
    const wxColour colour(text);
    if (!colour.IsOk())
        return false;
    SetColour(colour);
    return true;
}

void ColourPickerCtrl::UpdatePickerFromTextCtrl()
{
    if (!m_text)
        return;
    const wxColour colour(m_text->GetValue());
    if (!colour.IsOk() || colour == GetColour())
        return; // unreadable or unchanged text changes nothing
    GetButton()->SetColour(colour);
    wxColourPickerEvent event(this, GetId(), colour);
    GetEventHandler()->ProcessEvent(event);
}

void ColourPickerCtrl::UpdateTextCtrlFromPicker()
{
    if (m_text)
        m_text->ChangeValue(GetColour().GetAsString()); // ChangeValue: no text event back
}

void ColourPickerCtrl::OnColourChange(wxColourPickerEvent& event)
{
    // The text is updated first, so a handler of the forwarded event already finds both parts
    // showing the new colour.
    UpdateTextCtrlFromPicker();
    // The button's own event stops here; the control announces the change under its own id.
    wxColourPickerEvent forwarded(this, GetId(), event.GetColour());
    GetEventHandler()->ProcessEvent(forwarded);
}

} // namespace vellomy
