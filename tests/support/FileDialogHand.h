#pragma once
// A user's hand on GTK's own file dialog: it types a path into the name field and presses Enter,
// from the dialog's own loop, as a person would once the dialog shows. The toolkit does not say
// what the native dialog shows, so the hand asks GTK, which the program has loaded already (the
// shared test support builds without GTK's headers, so any test program may use it).
#include "support/GtkKeyboard.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <dlfcn.h>

namespace vellomy::test
{

/// What GTK's own file dialog shows.
class GtkFileDialog
{
public:
    explicit GtkFileDialog(wxWindow* dialog)
        : m_dialog(dialog), m_widget(dialog ? dialog->GetHandle() : nullptr)
    {
    }

    /// Whether the keys typed now go to the dialog.
    bool HasTheKeyboard() const { return test::HasTheKeyboard(m_dialog); }

    /// The text of the name field.
    wxString TypedName() const
    {
        using Name = char* (*)(void*);
        using Free = void (*)(void*);
        static const auto currentName =
            reinterpret_cast<Name>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_current_name"));
        static const auto free = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
        if (!m_widget || !currentName || !free)
            return wxString();
        char* name = currentName(m_widget);
        const wxString text = wxString::FromUTF8(name ? name : "");
        free(name);
        return text;
    }

private:
    const wxWindow* m_dialog;
    void* m_widget;
};

/// Types `path` into the name field of the next file dialog shown, once the dialog has the
/// keyboard, and presses Enter once the field shows the path. GTK's name field answers each key
/// with a completion 100 ms later, which would take an Enter that comes first: the hand pauses
/// longer than that, measured on the loop that runs GTK's own timer, so GTK's comes first. A
/// dialog still open 20 s after it showed is cancelled, so that a lost key fails the test instead
/// of hanging it. Given no path, the hand presses Escape instead, once the dialog has the keyboard.
class FileDialogHand : public wxModalDialogHook
{
public:
    explicit FileDialogHand(const wxString& path) : m_path(path)
    {
        Register();
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        m_timer.Start(20);
    }
    ~FileDialogHand() override { Unregister(); }
    FileDialogHand(const FileDialogHand&) = delete;
    FileDialogHand& operator=(const FileDialogHand&) = delete;

    /// Whether Enter (or, given no path, Escape) was pressed in the dialog.
    bool Entered() const { return m_entered; }
    /// Whether the dialog had to be cancelled: the keys did not end it.
    bool StillOpen() const { return m_stillOpen; }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxFileDialog*>(dialog) && !m_dialog)
        {
            m_dialog = dialog;
            m_sinceShown.Start();
        }
        return wxID_NONE; // shown as usual
    }
    void Exit(wxDialog*) override {}

private:
    void Step()
    {
        if (!m_dialog || !m_dialog->IsShown())
            return;
        const GtkFileDialog dialog(m_dialog.get());
        if (m_path.empty() && !m_entered && dialog.HasTheKeyboard())
        {
            m_entered = true;
            m_keys.Char(WXK_ESCAPE);
        }
        else if (!m_path.empty() && !m_typed && dialog.HasTheKeyboard())
        {
            m_typed = true; // the keys let timers run while they go
            m_keys.Char('a', wxMOD_CONTROL);
            m_keys.Text(m_path.utf8_str());
        }
        else if (m_typed && !m_nameShown && dialog.TypedName() == m_path)
        {
            m_nameShown = true;
            m_sinceTyped.Start();
        }
        else if (m_nameShown && !m_entered && m_sinceTyped.Time() > 300)
        {
            m_entered = true;
            m_keys.Char(WXK_RETURN);
        }
        else if (!m_stillOpen && m_sinceShown.Time() > 20000)
        {
            m_stillOpen = true;
            m_dialog->EndModal(wxID_CANCEL);
        }
    }

    wxString m_path;
    wxWeakRef<wxDialog> m_dialog;
    wxUIActionSimulator m_keys;
    wxTimer m_timer;
    wxStopWatch m_sinceShown;
    wxStopWatch m_sinceTyped;
    bool m_typed = false;
    bool m_nameShown = false;
    bool m_entered = false;
    bool m_stillOpen = false;
};

} // namespace vellomy::test
