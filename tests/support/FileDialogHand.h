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
#include <functional>
#include <string>
#include <utility>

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

/// The watch that the hands on GTK's file dialog share: it notes the next file dialog shown and,
/// every 20 ms from the dialog's own loop, lets the hand take its next step on it (Step). A
/// dialog still open 20 s after it showed is to be cancelled (TimeIsUp), so that a lost key
/// fails the test instead of hanging it.
class FileDialogWatch : public wxModalDialogHook
{
public:
    FileDialogWatch()
    {
        Register();
        m_timer.Bind(wxEVT_TIMER,
                     [this](wxTimerEvent&)
                     {
                         if (m_dialog && m_dialog->IsShown())
                             Step(*m_dialog);
                     });
        m_timer.Start(20);
    }
    ~FileDialogWatch() override { Unregister(); }
    FileDialogWatch(const FileDialogWatch&) = delete;
    FileDialogWatch& operator=(const FileDialogWatch&) = delete;

    /// Whether the dialog had to be cancelled: the hand's steps did not end it.
    bool StillOpen() const { return m_stillOpen; }

protected:
    /// The hand's next step on the dialog shown.
    virtual void Step(wxDialog& dialog) = 0;

    /// Whether the dialog has been open for 20 s, the first time it is: the hand then cancels it.
    bool TimeIsUp()
    {
        if (m_stillOpen || m_sinceShown.Time() <= 20000)
            return false;
        m_stillOpen = true;
        return true;
    }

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
    wxWeakRef<wxDialog> m_dialog;
    wxTimer m_timer;
    wxStopWatch m_sinceShown;
    bool m_stillOpen = false;
};

/// Types `path` into the name field of the next file dialog shown, once the dialog has the
/// keyboard, and presses Enter once the field shows the path. GTK's name field answers each key
/// with a completion 100 ms later, which would take an Enter that comes first: the hand pauses
/// longer than that, measured on the loop that runs GTK's own timer, so GTK's comes first. A
/// dialog still open 20 s after it showed is cancelled, so that a lost key fails the test instead
/// of hanging it. Given no path, the hand presses Escape instead, once the dialog has the keyboard.
class FileDialogHand : public FileDialogWatch
{
public:
    explicit FileDialogHand(const wxString& path) : m_path(path) {}

    /// Whether Enter (or, given no path, Escape) was pressed in the dialog.
    bool Entered() const { return m_entered; }

private:
    void Step(wxDialog& shown) override
    {
        const GtkFileDialog dialog(&shown);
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
        else if (TimeIsUp())
            shown.EndModal(wxID_CANCEL);
    }

    wxString m_path;
    wxUIActionSimulator m_keys;
    wxStopWatch m_sinceTyped;
    bool m_typed = false;
    bool m_nameShown = false;
    bool m_entered = false;
};

/// A user's hand on GTK's own file dialog choosing a file whose name no keyboard types: a name
/// that is no text, such as one byte of Latin-1 in a UTF-8 folder. A person finds it in the
/// dialog's list of files and picks it; the hand has the dialog's chooser pick it by its bytes
/// (GTK's own call for the program that offers a file), or opens its folder and types a new name
/// there, waits until the chooser holds the file, and clicks the dialog's Open or Save button
/// through the X server. A dialog still open 20 s after it showed is cancelled.
class FileChooserHand : public FileDialogWatch
{
public:
    /// Picks the existing file `path` (the system's bytes).
    explicit FileChooserHand(std::string path) : FileChooserHand(std::move(path), std::string()) {}
    /// Opens the folder `folder` (the system's bytes) and types `name` as the file's name.
    FileChooserHand(std::string folder, std::string name)
        : m_path(name.empty() ? folder : folder + "/" + name), m_folder(std::move(folder)),
          m_name(std::move(name))
    {
    }

    /// Whether the hand clicked the button: the chooser held the file then.
    bool Pressed() const { return m_pressed; }
    /// Whether GTK asked before the file was written over, and the hand answered Replace.
    bool Confirmed() const { return m_confirmed; }
    /// Runs `act` once GTK's question before the file is written over shows, as another window
    /// or program acts while the user reads it; the hand answers Replace after it.
    void WhileAsked(std::function<void()> act) { m_whileAsked = std::move(act); }

private:
    struct List
    {
        void* data;
        List* next;
        List* prev;
    };
    struct Allocation
    {
        int x, y, width, height;
    };

    template <typename Function> static Function Gtk(const char* name)
    {
        return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
    }

    /// The path the chooser holds now (the system's bytes).
    std::string Held(void* chooser) const
    {
        static const auto get = Gtk<char* (*)(void*)>("gtk_file_chooser_get_filename");
        static const auto free = Gtk<void (*)(void*)>("g_free");
        char* held = get ? get(chooser) : nullptr;
        const std::string path = held ? held : "";
        if (held)
            free(held);
        return path;
    }

    void Choose(void* chooser)
    {
        if (m_name.empty())
        {
            static const auto select =
                Gtk<int (*)(void*, const char*)>("gtk_file_chooser_set_filename");
            select(chooser, m_path.c_str());
            if (void* list = FileList(chooser))
            {
                static const auto focus = Gtk<void (*)(void*)>("gtk_widget_grab_focus");
                focus(list);
            }
            return;
        }
        static const auto folder =
            Gtk<int (*)(void*, const char*)>("gtk_file_chooser_set_current_folder");
        static const auto name =
            Gtk<void (*)(void*, const char*)>("gtk_file_chooser_set_current_name");
        folder(chooser, m_folder.c_str());
        name(chooser, m_name.c_str());
    }

    /// The dialog's list of files, found among its widgets; null when there is none.
    static void* FileList(void* widget)
    {
        using Type = unsigned long;
        static const auto treeType = Gtk<Type (*)()>("gtk_tree_view_get_type");
        static const auto containerType = Gtk<Type (*)()>("gtk_container_get_type");
        static const auto isA = Gtk<int (*)(void*, Type)>("g_type_check_instance_is_a");
        static const auto children = Gtk<List* (*)(void*)>("gtk_container_get_children");
        static const auto freeList = Gtk<void (*)(List*)>("g_list_free");
        static const auto visible = Gtk<int (*)(void*)>("gtk_widget_is_visible");
        if (isA(widget, treeType()) && visible(widget))
            return widget;
        if (!isA(widget, containerType()))
            return nullptr;
        List* all = children(widget);
        void* found = nullptr;
        for (List* child = all; child && !found; child = child->next)
            found = FileList(child->data);
        freeList(all);
        return found;
    }

    /// Where the dialog's Open or Save button is on the screen; empty when it cannot be told.
    wxRect AcceptButton(void* dialog) const
    {
        static const auto button = Gtk<void* (*)(void*, int)>("gtk_dialog_get_widget_for_response");
        static const auto window = Gtk<void* (*)(void*)>("gtk_widget_get_window");
        static const auto allocation =
            Gtk<void (*)(void*, Allocation*)>("gtk_widget_get_allocation");
        static const auto origin = Gtk<int (*)(void*, int*, int*)>("gdk_window_get_origin");
        constexpr int Accept = -3; // GTK_RESPONSE_ACCEPT
        void* widget = button && dialog ? button(dialog, Accept) : nullptr;
        void* drawn = widget ? window(widget) : nullptr;
        if (!drawn)
            return wxRect();
        Allocation place{};
        allocation(widget, &place);
        int x = 0;
        int y = 0;
        origin(drawn, &x, &y);
        return wxRect(x + place.x, y + place.y, place.width, place.height);
    }

    void Step(wxDialog& dialog) override
    {
        void* widget = dialog.GetHandle();
        if (!m_chosen && HasTheKeyboard(&dialog))
        {
            m_chosen = true;
            Choose(widget);
        }
        else if (m_chosen && !m_pressed)
        {
            // The chooser reads the folder after the choice, and may take the keyboard to its
            // name field meanwhile: the hand picks the file again until it stays chosen.
            m_steady = Held(widget) == m_path ? m_steady + 1 : 0;
            if (m_steady == 0 && m_sinceChosen.Time() > 300)
            {
                Choose(widget);
                m_sinceChosen.Start();
            }
            const wxRect button = AcceptButton(widget);
            if (m_steady >= 15 && !button.IsEmpty())
            {
                m_pressed = true;
                m_hand.MouseMove(button.GetPosition() + button.GetSize() / 2);
                m_hand.MouseClick();
            }
        }
        else if (m_pressed && !m_confirmed)
        {
            // GTK's own question before it lets a file be written over: Replace.
            const wxRect replace = AcceptButton(Confirmation(widget));
            if (!replace.IsEmpty())
            {
                if (m_whileAsked)
                    m_whileAsked();
                m_confirmed = true;
                m_hand.MouseMove(replace.GetPosition() + replace.GetSize() / 2);
                m_hand.MouseClick();
            }
        }
        if (TimeIsUp())
        {
            static const auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
            constexpr int Cancel = -6; // GTK_RESPONSE_CANCEL
            if (void* question = Confirmation(widget))
                respond(question, Cancel);
            dialog.EndModal(wxID_CANCEL);
        }
    }

    /// GTK's question over the chooser `chooser`, shown; null when there is none.
    static void* Confirmation(void* chooser)
    {
        using Type = unsigned long;
        static const auto toplevels = Gtk<List* (*)()>("gtk_window_list_toplevels");
        static const auto freeList = Gtk<void (*)(List*)>("g_list_free");
        static const auto messageType = Gtk<Type (*)()>("gtk_message_dialog_get_type");
        static const auto isA = Gtk<int (*)(void*, Type)>("g_type_check_instance_is_a");
        static const auto visible = Gtk<int (*)(void*)>("gtk_widget_is_visible");
        static const auto parent = Gtk<void* (*)(void*)>("gtk_window_get_transient_for");
        List* all = toplevels();
        void* found = nullptr;
        for (List* window = all; window && !found; window = window->next)
            if (isA(window->data, messageType()) && visible(window->data) &&
                parent(window->data) == chooser)
                found = window->data;
        freeList(all);
        return found;
    }

    std::string m_path;
    std::string m_folder;
    std::string m_name;
    wxUIActionSimulator m_hand;
    wxStopWatch m_sinceChosen;
    std::function<void()> m_whileAsked;
    int m_steady = 0; // steps the chooser has held the file for
    bool m_chosen = false;
    bool m_pressed = false;
    bool m_confirmed = false;
};

} // namespace vellomy::test
