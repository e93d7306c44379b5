#pragma once
// Checks that a window the program shows fits the screen as the window manager frames it: the
// whole frame inside the work area, and the buttons and controls inside the window.
#include "support/ModalAnswerer.h"
#include "support/XScreen.h"

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <vector>

namespace vellomy::test
{

/// Measures shown windows on the test's X screen and expects each to fit its work area.
class ScreenFit
{
public:
    /// With a panel of `panelHeight` pixels along the foot of the screen, as on a desktop.
    explicit ScreenFit(int panelHeight = 0);

    XScreen& Screen() { return m_screen; }

    /// The X window of a shown top-level window (also of a message box while it runs), or 0.
    static XScreen::Id XWindowOf(const wxWindow* window);

    /// Lets events run until the manager has framed the window and the frame has kept still a
    /// moment; its frame, or an empty rectangle when that did not happen within 4 seconds.
    wxRect WaitForFrame(const wxWindow* window);

    /// As WaitForFrame, but the frame must keep still for longer than the moment in which the
    /// program puts back what the window manager moved: where the user finds the window.
    wxRect WaitForPlace(const wxWindow* window);

    /// Expects the shown top-level window (named `name` in messages) to lie inside the work area,
    /// decorations included, with every control it shows inside its client part and each of
    /// `buttons` on the screen; prints the measured size.
    void Expect(const wxString& name, const wxWindow* window,
                const std::vector<wxWindow*>& buttons = {});

    /// An answer for a dialog that runs its own native loop (message boxes, the colour and print
    /// dialogs):
    /// lets it show, expects it to fit and to carry `title` in its title bar once framed, and
    /// closes it through its close box. The frame it measured goes to `measured` when given.
    ModalAnswerer::Answer MeasureNative(const wxString& name, const wxString& title,
                                        wxRect* measured = nullptr);

    /// Prints a measured frame for the log.
    static void Print(const wxString& name, const wxRect& frame);

private:
    void ExpectInside(const wxString& name, const wxRect& frame);
    /// The X window of a dialog that runs its own loop, or 0 while it has none.
    XScreen::Id DialogWindow(const wxDialog* dialog, const wxString& title);
    /// Expects the window's shown controls inside `client` (screen coordinates); what scrolls
    /// inside a control is the control's own affair.
    void ExpectControlsInside(const wxString& name, const wxWindow* window, const wxRect& client);

    XScreen m_screen;
    /// The probes of MeasureNative, kept until the check ends.
    std::vector<std::unique_ptr<wxTimer>> m_probes;
};

} // namespace vellomy::test
