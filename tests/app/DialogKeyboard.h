#pragma once
// A user's keyboard in a dialog, through the X server.
#include "support/HandDriver.h"
#include "view/DialogLayout.h"

#include <wx/dialog.h>
#include <wx/wizard.h>

namespace vellomy::test
{

/// Presses Tab in the dialog by hand until the keyboard is on `control` or inside it; false when
/// it never came there.
inline bool TabTo(wxDialog& dialog, wxWindow& control)
{
    const auto there = [&]
    {
        wxWindow* focus = DialogLayout::ControlWithKeyboard(dialog);
        return focus && (focus == &control || control.IsDescendant(focus));
    };
    HandDriver hand(dialog);
    for (int tab = 0; tab < 12 && !there(); ++tab)
        hand.Key(WXK_TAB);
    return there();
}

/// Clicks the wizard's button `id` by hand in its middle and waits until the wizard shows
/// `comes`.
inline void PressWizardButton(wxWizard& wizard, int id, wxWizardPage* comes)
{
    wxWindow& button = *wizard.FindWindow(id);
    HandDriver(button).Click(wxPoint(button.GetSize().x / 2, button.GetSize().y / 2),
                             [&wizard, comes] { return wizard.GetCurrentPage() == comes; });
}

} // namespace vellomy::test
