#pragma once
// A user's hand on the program's message boxes: each box shows as it does for the user, and the
// hand presses a key through the X server once the box has the keyboard, as a person reads it and
// presses Enter.
#include "support/GtkKeyboard.h"
#include "support/XScreen.h"

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <dlfcn.h>

#include <vector>

namespace vellomy::test
{

/// While alive, answers every message box with `key` (and `modifiers`, Alt for a button's letter)
/// pressed by hand, or with the keys of `keys` pressed one after the other; other dialogs show as
/// usual. A box that never gets the keyboard is closed after 20 s, so that a lost focus fails the
/// test instead of hanging it.
class MessageBoxHand : public wxModalDialogHook
{
public:
    /// A key and the modifiers held while it is pressed.
    struct Keystroke
    {
        int key;
        int modifiers = wxMOD_NONE;
    };

    explicit MessageBoxHand(int key = WXK_RETURN, int modifiers = wxMOD_NONE)
        : MessageBoxHand(std::vector<Keystroke>{{key, modifiers}})
    {
    }
    explicit MessageBoxHand(std::vector<Keystroke> keys) : m_strokes(std::move(keys))
    {
        Register();
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        m_timer.Start(20);
    }
    ~MessageBoxHand() override { Unregister(); }
    MessageBoxHand(const MessageBoxHand&) = delete;
    MessageBoxHand& operator=(const MessageBoxHand&) = delete;

    /// The messages of the boxes shown so far.
    const std::vector<wxString>& Seen() const { return m_seen; }
    /// How many of them the key closed.
    size_t Answered() const { return m_answered; }
    /// How many had to be closed without the key: they never had the keyboard.
    size_t Unanswered() const { return m_unanswered; }
    /// Where the boxes the key closed stood on the screen, as the window manager framed them.
    const std::vector<wxRect>& Places() const { return m_places; }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        {
            m_seen.push_back(box->GetMessage());
            m_box = dialog;
            m_pressed = false;
            m_sinceShown.Start();
        }
        return wxID_NONE; // shown as usual
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog != m_box)
            return;
        if (m_pressed)
            ++m_answered;
        m_box = nullptr;
    }

private:
    void Step()
    {
        if (!m_box || m_pressed)
            return;
        if (HasTheKeyboard(m_box))
        {
            m_places.push_back(m_screen.Frame(XScreen::WindowOf(m_box)));
            m_pressed = true; // the key lets timers run while it goes
            for (const Keystroke& stroke : m_strokes)
                m_keys.Char(stroke.key, stroke.modifiers);
        }
        else if (m_sinceShown.Time() > 20000 && m_box->GetHandle())
        {
            using Respond = void (*)(void*, int);
            static const auto respond =
                reinterpret_cast<Respond>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
            ++m_unanswered;
            if (respond)
                respond(m_box->GetHandle(), -4); // as closed through the window manager
            m_box = nullptr;
        }
    }

    std::vector<Keystroke> m_strokes;
    wxDialog* m_box = nullptr;
    bool m_pressed = false;
    std::vector<wxString> m_seen;
    std::vector<wxRect> m_places;
    XScreen m_screen;
    size_t m_answered = 0;
    size_t m_unanswered = 0;
    wxUIActionSimulator m_keys;
    wxTimer m_timer;
    wxStopWatch m_sinceShown;
};

} // namespace vellomy::test
