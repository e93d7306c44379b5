#include "view/DialogLayout.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/combo.h>
#include <wx/display.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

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

namespace
{
/// Puts `window` back where it stood when it is moved in the first moment after it shows; with
/// `keepSize`, at least as large as it was too.
void KeepRect(wxTopLevelWindow& window, bool keepSize)
{
    // A window manager places a new window as it maps it, which can come after the toolkit has
    // reported the place asked for. Moves in the first moment after showing are its doing, not
    // the user's: put the window back, a few times at most so as never to fight it.
    struct Guard
    {
        wxRect wanted;
        bool keepSize = false;
        wxStopWatch sinceShown;
        bool shown = false;
        /// It has stood where it was asked since it showed.
        bool arrived = false;
        int corrections = 0;
    };
    auto guard = std::make_shared<Guard>();
    guard->wanted = window.GetRect();
    guard->keepSize = keepSize;
    window.Bind(wxEVT_SHOW,
                [guard](wxShowEvent& event)
                {
                    event.Skip();
                    guard->shown = event.IsShown();
                    guard->arrived = false;
                    guard->corrections = 0;
                    guard->sinceShown.Start();
                });
    window.Bind(wxEVT_MOVE,
                [&window, guard](wxMoveEvent& event)
                {
                    event.Skip();
                    constexpr int MostCorrections = 3;
                    const bool there = window.GetPosition() == guard->wanted.GetPosition();
                    // Once a window kept at its size has stood where it was asked, its moves are
                    // no longer the window manager's first placing: it moves a window that the
                    // program makes larger, to keep it on the screen.
                    guard->arrived = guard->arrived || (guard->shown && guard->keepSize && there);
                    if (!guard->shown || guard->arrived || guard->corrections >= MostCorrections ||
                        guard->sinceShown.Time() > DialogLayout::WindowManagerMoment || there)
                        return;
                    ++guard->corrections;
                    window.CallAfter(
                        [&window, guard]
                        {
                            if (guard->arrived)
                                return;
                            if (!guard->keepSize)
                            {
                                window.Move(guard->wanted.GetPosition());
                                return;
                            }
                            // Never smaller than the program has made it meanwhile.
                            wxSize size = window.GetSize();
                            size.IncTo(guard->wanted.GetSize());
                            window.SetSize(wxRect(guard->wanted.GetPosition(), size));
                        });
                });
}
} // namespace

void DialogLayout::KeepPlacement(wxTopLevelWindow& window)
{
    KeepRect(window, false);
}

void DialogLayout::KeepPlacementAndSize(wxTopLevelWindow& window)
{
    KeepRect(window, true);
}

void DialogLayout::TakeKeyboardWhenShown(wxTopLevelWindow& window)
{
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window.GetHandle()), FALSE);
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
/// Whether the control with the keyboard does something of its own at Return: a button, a link,
/// a text of several lines or one that reports Return, a drop-down whose list is open.
bool TakesReturnItself(const wxWindow* focus)
{
    // Not the toolkit's casts: its buttons share the class information of every control.
    if (dynamic_cast<const wxAnyButton*>(focus) || dynamic_cast<const wxHyperlinkCtrl*>(focus))
        return true;
    const auto* text = dynamic_cast<const wxTextCtrl*>(focus);
    if (text && (text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER)))
        return true;
    // The keyboard is in a drop-down's own text, or in its list while that is open.
    for (const wxWindow* part = focus; part; part = part->GetParent())
        if (const auto* dropDown = dynamic_cast<const wxComboCtrl*>(part))
            return dropDown->IsPopupShown();
    return false;
}

/// Presses `button` at Return or the keypad's Enter, unless the control with the keyboard takes
/// the key itself or the button is gone or disabled.
void PressAtReturn(wxKeyEvent& event, wxButton* button)
{
    const int key = event.GetKeyCode();
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.GetModifiers() != wxMOD_NONE ||
        !button || !button->IsEnabled() ||
        TakesReturnItself(DialogLayout::ControlWithKeyboard(*button)))
    {
        event.Skip();
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}
} // namespace

void DialogLayout::ReturnPresses(wxButton& button)
{
    button.SetDefault();
    wxWeakRef<wxButton> target(&button);
    if (wxWindow* dialog = wxGetTopLevelParent(&button))
        dialog->Bind(wxEVT_CHAR_HOOK,
                     [target](wxKeyEvent& event) { PressAtReturn(event, target.get()); });
}

long DialogLayout::FocusedItem(const wxListCtrl& list)
{
    wxWindow* focus = list.GetParent() ? ControlWithKeyboard(*list.GetParent()) : nullptr;
    if (!focus || (focus != &list && !list.IsDescendant(focus)))
        return -1;
    return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
}

namespace
{
/// The innermost of `window` and the controls inside it whose widget holds `widget`.
wxWindow* InnermostHolding(wxWindow& window, GtkWidget* widget)
{
    for (wxWindow* child : window.GetChildren())
    {
        GtkWidget* handle = child->GetHandle();
        if (!child->IsTopLevel() && handle &&
            (handle == widget || gtk_widget_is_ancestor(widget, handle)))
            return InnermostHolding(*child, widget);
    }
    return &window;
}
} // namespace

wxWindow* DialogLayout::ControlWithKeyboard(wxWindow& inside)
{
    wxWindow* window = wxGetTopLevelParent(&inside);
    if (!window || !GTK_IS_WINDOW(window->GetHandle()))
        return nullptr;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window->GetHandle()));
    return focus ? InnermostHolding(*window, focus) : nullptr;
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
