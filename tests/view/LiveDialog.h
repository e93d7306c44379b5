#pragma once
// Runs a dialog's real modal loop in a test and acts inside it.
#include "support/ModalAnswerer.h"

#include <wx/button.h>
#include <wx/dialog.h>

#include <functional>

namespace vellomy::test
{

/// An answer that lets the dialog run its own modal loop and calls `actions` once the loop is
/// running; the actions must end the loop (a click on a button, a close).
inline ModalAnswerer::Answer Live(std::function<void(wxDialog*)> actions)
{
    return [actions](wxDialog* dialog)
    {
        dialog->CallAfter([dialog, actions] { actions(dialog); });
        return static_cast<int>(wxID_NONE); // wxID_NONE: show the dialog for real
    };
}

/// Clicks the button with `id` inside `window` as a user would.
inline void Click(wxWindow* window, int id)
{
    auto* button = wxDynamicCast(window->FindWindow(id), wxButton);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

} // namespace vellomy::test
