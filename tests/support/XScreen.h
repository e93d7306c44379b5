#pragma once
// The X display as the window manager shows it: the managed top-level windows, their titles and
// frames, and the work area they must keep to.
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <string>
#include <vector>

struct _XDisplay;
class wxWindow;

namespace vellomy::test
{

/// A connection of its own to the test's X display, read the way a window manager's user sees it.
class XScreen
{
public:
    /// An X window id.
    using Id = unsigned long;

    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool IsOpen() const { return m_display != nullptr; }
    /// The connection itself, for requests of the X server's own (null when not open); it
    /// closes with this object.
    _XDisplay* Connection() const { return m_display; }

    /// Whether a window manager runs on the display: it names a window of its own on the root
    /// window, and that window still exists (a manager that has gone leaves the name behind).
    bool HasWindowManager();

    /// The whole screen.
    wxRect Screen();
    /// The part of the screen that windows may take (the manager's work area, which leaves out
    /// panels); the whole screen when the manager publishes none.
    wxRect WorkArea();

    /// The windows the manager manages, from the first mapped to the last.
    std::vector<Id> ManagedWindows();
    /// The same windows as the manager stacks them, from the bottom one to the top one.
    std::vector<Id> StackedWindows();
    /// The first mapped window anywhere in the tree carrying the title, or 0.
    Id Find(const std::string& title);
    /// The window's title as the manager shows it ("" when it has none).
    std::string Title(Id window);
    /// The window's frame on the screen, the manager's decorations included; an empty rectangle
    /// until the manager has framed the window.
    wxRect Frame(Id window);
    /// The client part of the window (inside the decorations) on the screen.
    wxRect Client(Id window);

    /// The window the manager has given the focus (its _NET_ACTIVE_WINDOW), or 0.
    Id ActiveWindow();
    /// Whether the server sends the keys to `window` or to a window inside it: the manager names
    /// the active window before it hands it the keyboard.
    bool HasKeyboard(Id window);
    /// Whether the manager marks the window as wanting the user's eye: it does so for a window
    /// it would not give the focus to, since the user was working in another program's window.
    bool DemandsAttention(Id window);
    /// The X window of a shown top-level toolkit window, or 0.
    static Id WindowOf(const wxWindow* window);
    /// Whether the server stacks `window` (with its manager's frame) above `other`.
    bool IsAbove(Id window, Id other);
    /// What the screen shows in `area` now, once the server has done every request this program
    /// sent it; an empty picture when it cannot be read.
    wxImage Picture(const wxRect& area);

    /// Asks the window to close, as a window manager's close box does.
    void AskToClose(Id window);
    /// Asks the manager to raise the window and give it the focus, as a click on its entry in a
    /// task bar does.
    void Activate(Id window);

    /// Puts a panel along the foot of the screen, `height` pixels tall, that the manager keeps
    /// out of the work area as it does a desktop's task bar; it goes with this connection.
    void AddPanel(int height);

private:
    std::vector<long> LongsOf(Id window, const char* property, unsigned long most);
    /// The children of `window` from the bottom of its stack to the top (none when unknown).
    std::vector<Id> ChildrenOf(Id window);
    /// The window that holds `window`, or 0 when the server knows none.
    Id ParentOf(Id window);

    _XDisplay* m_display;
};

} // namespace vellomy::test
