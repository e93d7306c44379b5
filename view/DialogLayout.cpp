#include "view/DialogLayout.h"

#include <wx/button.h>
#include <wx/intl.h>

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

} // namespace vellomy
