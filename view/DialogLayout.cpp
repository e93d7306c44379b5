#include "view/DialogLayout.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>

#include <memory>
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
    KeepPlacement(dialog);
    return true;
}

void DialogLayout::CentreOnParent(wxTopLevelWindow& window)
{
    wxWindow* parent = window.GetParent() ? wxGetTopLevelParent(window.GetParent()) : nullptr;
    const auto* top = wxDynamicCast(parent, wxTopLevelWindow);
    if (!top || !top->IsMaximized())
    {
        window.Centre(wxBOTH);
        return;
    }
    const wxRect area = wxDisplay(top).GetClientArea();
    window.Move(window.GetRect().CentreIn(area).GetPosition());
}

void DialogLayout::KeepPlacement(wxTopLevelWindow& window)
{
    // A window manager places a new window as it maps it, which can come after the toolkit has
    // reported the place asked for. Moves in the first moment after showing are its doing, not
    // the user's: put the window back, a few times at most so as never to fight it.
    struct Guard
    {
        wxPoint wanted;
        wxStopWatch sinceShown;
        bool shown = false;
        int corrections = 0;
    };
    auto guard = std::make_shared<Guard>();
    guard->wanted = window.GetPosition();
    window.Bind(wxEVT_SHOW,
                [guard](wxShowEvent& event)
                {
                    event.Skip();
                    guard->shown = event.IsShown();
                    guard->corrections = 0;
                    guard->sinceShown.Start();
                });
    window.Bind(wxEVT_MOVE,
                [&window, guard](wxMoveEvent& event)
                {
                    event.Skip();
                    constexpr int MostCorrections = 3;
                    if (!guard->shown || guard->corrections >= MostCorrections ||
                        guard->sinceShown.Time() > WindowManagerMoment ||
                        window.GetPosition() == guard->wanted)
                        return;
                    ++guard->corrections;
                    window.CallAfter([&window, guard] { window.Move(guard->wanted); });
                });
}

wxBoxSizer* DialogLayout::NewOkCancelRow(wxWindow* parent, int okId, int cancelId)
{
    // The toolkit's Escape looks for a button of its own Cancel id, which these are not.
    if (auto* dialog = wxDynamicCast(wxGetTopLevelParent(parent), wxDialog))
        dialog->SetEscapeId(cancelId);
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
    // size its frame takes. Once only, so that a window manager that insists on its size cannot
    // start a tug of war.
    GrowBackWhenFramed(window, 1);
}

void DialogLayout::GrowBackWhenFramed(wxWindow& window, int mostGrowths)
{
    window.Bind(wxEVT_SIZE,
                [&window, mostGrowths, growths = 0](wxSizeEvent& event) mutable
                {
                    event.Skip();
                    if (growths < mostGrowths && GrowClient(window))
                        ++growths;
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
