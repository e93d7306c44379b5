#pragma once
// Whether the X server sends the keys to a shown window, as it does once the window manager has
// given the window the keyboard: what a user's keys reach, asked of the server itself.
#include "support/Desktop.h"
#include "support/XScreen.h"

#include <gtest/gtest.h>
#include <wx/toplevel.h>

namespace vellomy::test
{

/// Waits until the X server sends the keys to `window` (or a window inside it); fails naming the
/// window that has them instead.
inline testing::AssertionResult XServerSendsKeysTo(const wxTopLevelWindow& window)
{
    XScreen screen;
    const XScreen::Id id = XScreen::WindowOf(&window);
    if (WaitFor([&] { return screen.HasKeyboard(id); }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << window.GetTitle().utf8_str()
                                       << "\" never had the keyboard (the active window is "
                                       << screen.ActiveWindow() << ", the window " << id << ")";
}

} // namespace vellomy::test
