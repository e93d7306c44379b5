/*
 * Keeps a push button's face, text and label in step with one colour and lets a click replace it
 * through the shared dialog. Create paints the button and refills the static colour data; a
 * confirmed click copies the dialog's data there, repaints through SetColour, then sends the
 * picker event.
 */
#include "view/clrpickerg.h"

#include "view/SharedColourDialog.h"

#include <wx/colordlg.h>

namespace vellomy
{

wxIMPLEMENT_DYNAMIC_CLASS(wxGenericColourButton, wxButton);

wxColourData wxGenericColourButton::ms_data;

bool wxGenericColourButton::Create(wxWindow* parent, wxWindowID id, const wxColour& colour,
                                   const wxPoint& pos, const wxSize& size, long style,
                                   const wxValidator& validator, const wxString& name)
{
    // On failure nothing is bound and the shared data stays untouched.
    if (!wxButton::Create(parent, id, wxEmptyString, pos, size, style, validator, name))
        return false;
    Bind(wxEVT_BUTTON, &wxGenericColourButton::OnButtonClick, this);
    m_colour = colour;
    UpdateColour();
    InitColourData();
    return true;
}

void wxGenericColourButton::InitColourData()
{
    // Runs for every button created, so the greys replace custom colours copied from an earlier
    // dialog.
    ms_data.SetChooseFull(true);
    for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i)
    {
        // The 16 greys run from 0 to 16 * 15 = 240, which fits the byte.
        const unsigned char grey = static_cast<unsigned char>(16 * i);
        ms_data.SetCustomColour(i, wxColour(grey, grey, grey));
    }
}

void wxGenericColourButton::OnButtonClick(wxCommandEvent&)
{
    // The shared dialog opens with the colour last chosen anywhere, not this button's.
    wxColourDialog* dialog = SharedColourDialog::Get();
    if (!dialog || dialog->ShowModal() != wxID_OK)
        return;
    ms_data = dialog->GetColourData();
    SetColour(ms_data.GetColour());
    // SetColour sends no event itself; confirming an unchanged colour is announced too.
    wxColourPickerEvent event(this, GetId(), GetColour());
    GetEventHandler()->ProcessEvent(event);
}

void wxGenericColourButton::UpdateColour()
{
    // Tested before any component is read; face and text colours stay as they were.
    if (!m_colour.IsOk())
    {
        if (HasFlag(wxCLRP_SHOW_LABEL))
            SetLabel(wxEmptyString);
        return;
    }
    if (m_colour.Alpha() == wxALPHA_TRANSPARENT)
    {
        // No colour at all: the plain face.
        SetForegroundColour(wxNullColour);
        SetBackgroundColour(wxNullColour);
        if (HasFlag(wxCLRP_SHOW_LABEL))
            SetLabel(wxEmptyString);
        return;
    }
    // The inverse keeps a label readable on any face.
    SetForegroundColour(
        wxColour(255 - m_colour.Red(), 255 - m_colour.Green(), 255 - m_colour.Blue()));
    SetBackgroundColour(m_colour);
    // For (255, 102, 0) the label is #FF6600, on text of (0, 153, 255).
    if (HasFlag(wxCLRP_SHOW_LABEL))
        SetLabel(m_colour.GetAsString(wxC2S_HTML_SYNTAX));
}

wxSize wxGenericColourButton::DoGetBestSize() const
{
    wxSize size = wxButton::DoGetBestSize();
    if (!HasFlag(wxCLRP_SHOW_LABEL))
        size.x = size.y; // no label: a square button
    return size;
}

} // namespace vellomy
