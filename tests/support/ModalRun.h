#pragma once
// Lets a test act inside a dialog's real modal loop, so that the handlers that end the loop run
// as they do for a user.
#include "support/ModalAnswerer.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

namespace vellomy::test
{

/// An answer that lets the dialog run modally and performs `act` once its loop runs. A watchdog
/// ends a loop that `act` failed to end within `watchdogMilliseconds`, so a broken handler fails
/// the test instead of hanging it. The default is generous: the checked build on a busy machine
/// runs the clicks many times slower.
inline ModalAnswerer::Answer ActInside(std::function<void(wxDialog*)> act,
                                       int watchdogMilliseconds = 30000)
{
    return [act, watchdogMilliseconds](wxDialog* dialog)
    {
        dialog->CallAfter([dialog, act] { act(dialog); });
        auto watchdog = std::make_shared<wxTimer>();
        watchdog->Bind(wxEVT_TIMER,
                       [dialog](wxTimerEvent&)
                       {
                           if (dialog->IsModal())
                           {
                               ADD_FAILURE() << "the dialog stayed open";
                               dialog->EndModal(wxID_ABORT);
                           }
                       });
        watchdog->StartOnce(watchdogMilliseconds);
        // the dialog owns the watchdog, which must not fire into a later test
        dialog->Bind(wxEVT_DESTROY,
                     [watchdog, dialog](wxWindowDestroyEvent& event)
                     {
                         if (event.GetEventObject() == dialog)
                             watchdog->Stop();
                         event.Skip();
                     });
        return static_cast<int>(wxID_NONE);
    };
}

/// Clicks a button (or any control that sends a command event) as the user would.
inline void Click(wxWindow* control, wxEventType type = wxEVT_BUTTON)
{
    ASSERT_TRUE(control->IsEnabled()) << "clicked a disabled control";
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    control->HandleWindowEvent(event);
}

/// Clicks the button with `id` inside `window` as the user would.
inline void ClickButton(wxWindow* window, int id)
{
    wxWindow* button = window->FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    Click(button);
}

/// Presses Escape in a dialog.
inline void PressEscape(wxDialog* dialog)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(dialog);
    dialog->HandleWindowEvent(key);
}

} // namespace vellomy::test
