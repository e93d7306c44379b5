#pragma once
// Whether a window that GTK draws itself (a file dialog, a message box) has the keyboard. The
// toolkit does not say, so ask GTK, which the program has loaded already (the shared test support
// builds without GTK's headers, so any test program may use it).
#include <wx/window.h>

#include <dlfcn.h>

namespace vellomy::test
{

/// Whether the keys typed now go to the top-level `window`.
inline bool HasTheKeyboard(const wxWindow* window)
{
    using Query = int (*)(void*);
    static const auto hasFocus =
        reinterpret_cast<Query>(dlsym(RTLD_DEFAULT, "gtk_window_has_toplevel_focus"));
    void* widget = window ? window->GetHandle() : nullptr;
    return widget && hasFocus && hasFocus(widget);
}

} // namespace vellomy::test
