#include "view/DialogLayout.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/stattext.h>

#include <vector>

namespace vellomy
{

bool DialogLayout::CreateFitted(wxDialog& dialog, wxWindow* parent, wxWindowID id,
                                const wxString& caption, const wxPoint& pos, const wxSize& size,
                                long style, const std::function<void()>& createControls)
{
    dialog.SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    dialog.Create(parent, id, caption, pos, size, style, "dialog");
    createControls();
    if (dialog.GetSizer())
        dialog.GetSizer()->SetSizeHints(&dialog);
    dialog.Centre(wxBOTH);
    return true;
}

wxBoxSizer* DialogLayout::NewOkCancelRow(wxWindow* parent, int okId, int cancelId)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(parent, okId, _("OK"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "button"),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxButton(parent, cancelId, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "button"),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return row;
}

namespace
{
/// Grows the window's client part to what its sizer needs; false when it was large enough.
bool GrowClient(wxWindow& window)
{
    const wxSize needed = window.GetSizer()->ComputeFittingClientSize(&window);
    const wxSize client = window.GetClientSize();
    if (client.x >= needed.x && client.y >= needed.y)
        return false;
    window.SetClientSize(client.x >= needed.x ? client.x : needed.x,
                         client.y >= needed.y ? client.y : needed.y);
    return true;
}
} // namespace

void DialogLayout::GrowToFit(wxWindow& window)
{
    if (!window.GetSizer())
        return;
    GrowClient(window);
    window.Layout();
    // Until the window manager has framed the window, the toolkit cannot tell how much of the
    // size its frame takes; once it has, the window grows back around its controls if the frame
    // took room from them. Once only, so that a window manager that insists on its size cannot
    // start a tug of war.
    window.Bind(wxEVT_SIZE,
                [&window, grown = false](wxSizeEvent& event) mutable
                {
                    event.Skip();
                    if (!grown)
                        grown = GrowClient(window);
                });
}

void DialogLayout::WrapToLaidOutWidth(wxWindow& window, wxStaticText& text)
{
    window.Layout();
    // The panels between the window and the text place their own children.
    std::vector<wxWindow*> panels;
    for (wxWindow* panel = text.GetParent(); panel && panel != &window; panel = panel->GetParent())
        panels.insert(panels.begin(), panel);
    for (wxWindow* panel : panels)
        panel->Layout();
    text.Wrap(text.GetSize().x);
    for (wxWindow* panel : panels)
        panel->Layout();
    window.Layout();
}

} // namespace vellomy
