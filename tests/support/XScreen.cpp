/*
 * Looks at the screen over an Xlib connection separate from the toolkit's, largely through the
 * properties a window manager publishes. LongsOf, ChildrenOf and ParentOf fetch properties and the
 * window tree, and the public queries turn these into ids, rectangles and answers. Requests go out
 * as client messages, which the receiver handles in its own time, so a query made right after one
 * may still see the old state.
 */
#include "support/XScreen.h"

#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <dlfcn.h>
#include <functional>

// Last: Xlib defines macros (Status, None, ...) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vellomy::test
{

namespace
{

// Visits a window before its children, and the children from the bottom of the stack to the top. A
// window is viewable when it and its ancestors are mapped; one that isn't goes unvisited, though
// its children are still walked.
void Walk(Display* display, Window window, const std::function<void(Window)>& visit)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
        visit(window);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i)
        Walk(display, children[i], visit);
    if (children)
        XFree(children);
}

} // namespace

// Opens the display that DISPLAY names; m_display stays null when that fails. HasWindowManager and
// Picture handle a null connection themselves, while the other queries that use it need it open.
XScreen::XScreen() : m_display(XOpenDisplay(nullptr)) {}

XScreen::~XScreen()
{
    if (m_display)
        XCloseDisplay(m_display);
}

// Reads up to `most` values, whatever the property's type. A property that is missing, empty or
// not in format 32 gives an empty vector, which is how the callers recognise something the manager
// has not published.
std::vector<long> XScreen::LongsOf(Id window, const char* property, unsigned long most)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, property, False), 0, most,
                           False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data)
    {
        // Xlib hands 32-bit properties over as longs.
        if (format == 32)
            values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        XFree(data);
    }
    return values;
}

bool XScreen::HasWindowManager()
{
    if (!m_display)
        return false;
    const Window rootWindow = DefaultRootWindow(m_display);
    const std::vector<long> check = LongsOf(rootWindow, "_NET_SUPPORTING_WM_CHECK", 1);
    if (check.empty())
        return false;
    // The named window is searched for among the root's children, not queried: a request about a
    // window that is gone raises a BadWindow error, and Xlib's default handler ends the program on
    // one.
    const std::vector<Id> children = ChildrenOf(rootWindow);
    return std::find(children.begin(), children.end(), static_cast<Id>(check.front())) !=
           children.end();
}

std::vector<XScreen::Id> XScreen::ChildrenOf(Id window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
        return {};
    std::vector<Id> ids(children, children + count);
    if (children)
        XFree(children);
    return ids;
}

// The server gives the root's parent as 0, so a climb by repeated calls comes to an end there.
XScreen::Id XScreen::ParentOf(Id window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    return parent;
}

wxRect XScreen::Screen()
{
    const int screen = DefaultScreen(m_display);
    return wxRect(0, 0, DisplayWidth(m_display, screen), DisplayHeight(m_display, screen));
}

wxRect XScreen::WorkArea()
{
    XSync(m_display, False);
    // The property holds four values for each desktop; the first desktop's x, y, width and height
    // are read here.
    const std::vector<long> area = LongsOf(DefaultRootWindow(m_display), "_NET_WORKAREA", 4);
    if (area.size() < 4)
        return Screen();
    return wxRect(area[0], area[1], area[2], area[3]);
}

std::vector<XScreen::Id> XScreen::ManagedWindows()
{
    XSync(m_display, False);
    const std::vector<long> list = LongsOf(DefaultRootWindow(m_display), "_NET_CLIENT_LIST", 1024);
    return std::vector<Id>(list.begin(), list.end());
}

std::vector<XScreen::Id> XScreen::StackedWindows()
{
    XSync(m_display, False);
    const std::vector<long> list =
        LongsOf(DefaultRootWindow(m_display), "_NET_CLIENT_LIST_STACKING", 1024);
    return std::vector<Id>(list.begin(), list.end());
}

XScreen::Id XScreen::Find(const std::string& title)
{
    XSync(m_display, False);
    Window found = 0;
    Walk(m_display, DefaultRootWindow(m_display),
         [&](Window window)
         {
             if (!found && Title(window) == title)
                 found = window;
         });
    return found;
}

std::string XScreen::Title(Id window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    // The length is in 32-bit units, so 1024 allows 4096 bytes of title, while count comes back in
    // bytes for this 8-bit property. Without a _NET_WM_NAME, the older WM_NAME is read below.
    if (XGetWindowProperty(m_display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data)
    {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(m_display, window, &name) && name)
    {
        title = name;
        XFree(name);
    }
    return title;
}

wxRect XScreen::Client(Id window)
{
    XSync(m_display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return wxRect();
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be the manager's frame, so
    // the window's origin is translated to root coordinates.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return wxRect(x, y, attributes.width, attributes.height);
}

wxRect XScreen::Frame(Id window)
{
    const std::vector<long> extents = LongsOf(window, "_NET_FRAME_EXTENTS", 4);
    if (extents.size() < 4)
        return wxRect();
    const wxRect client = Client(window);
    // With extents of 5, 5, 30 and 5 around a client of 300 by 200 at (105, 130), the frame is 310
    // by 235 at (100, 100).
    const long left = extents[0];
    const long right = extents[1];
    const long top = extents[2];
    const long bottom = extents[3];
    return wxRect(client.x - left, client.y - top, client.width + left + right,
                  client.height + top + bottom);
}

XScreen::Id XScreen::ActiveWindow()
{
    XSync(m_display, False);
    const std::vector<long> active = LongsOf(DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW", 1);
    return active.empty() ? 0 : static_cast<Id>(active.front());
}

bool XScreen::DemandsAttention(Id window)
{
    XSync(m_display, False);
    const long attention =
        static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_DEMANDS_ATTENTION", False));
    const std::vector<long> state = LongsOf(window, "_NET_WM_STATE", 32);
    return std::find(state.begin(), state.end(), attention) != state.end();
}

bool XScreen::HasKeyboard(Id window)
{
    XSync(m_display, False);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    const Window rootWindow = DefaultRootWindow(m_display);
    // The focus may sit on a window inside the one asked about, so the climb goes upwards from the
    // focus. A focus of 0 or PointerRoot is no real window and must not reach ParentOf. The climb
    // stops before the root, so asking about the root itself gives false.
    for (Id w = focus; w != 0 && w != PointerRoot && w != rootWindow; w = ParentOf(w))
        if (w == window)
            return true;
    return false;
}

XScreen::Id XScreen::WindowOf(const wxWindow* window)
{
    // The toolkit's window is a GTK widget; its X window comes from GDK, which the program has
    // loaded already (the shared test support builds without GTK's headers).
    using WidgetWindow = void* (*)(void*);
    using WindowXid = unsigned long (*)(void*);
    // Both symbols are looked up once, at the first call, and kept; if either is not loaded, the
    // result is 0.
    static const auto widgetWindow =
        reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto windowXid =
        reinterpret_cast<WindowXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    if (!window || !widgetWindow || !windowXid)
        return 0;
    void* widget = window->GetHandle();
    void* gdkWindow = widget ? widgetWindow(widget) : nullptr;
    return gdkWindow ? windowXid(gdkWindow) : 0;
}

bool XScreen::IsAbove(Id window, Id other)
{
    XSync(m_display, False);
    const Window rootWindow = DefaultRootWindow(m_display);
    // The child of the root that holds a window: the manager's frame around it.
    auto topOf = [&](Id w)
    {
        // Climbs with w one step behind parent until parent is the root, which leaves w as the
        // root's direct child. The root itself and an id of 0 both give 0.
        for (Id parent = w ? ParentOf(w) : 0; parent != 0; w = parent, parent = ParentOf(w))
            if (parent == rootWindow)
                return w;
        return Id(0);
    };
    const Id upper = topOf(window);
    const Id lower = topOf(other);
    if (!upper || !lower)
        return false;
    // The root's children come from the bottom of the stack to its top.
    const std::vector<Id> stack = ChildrenOf(rootWindow);
    const auto upperAt = std::find(stack.begin(), stack.end(), upper);
    // In a stack of A, B, C, window C is above A because position 2 comes after 0. Two windows
    // inside the same frame share a position, so neither is above the other.
    return upperAt != stack.end() && upperAt > std::find(stack.begin(), stack.end(), lower);
}

wxImage XScreen::Picture(const wxRect& area)
{
    if (!m_display || area.IsEmpty())
        return wxImage();
    // The toolkit's drawing travels on the toolkit's own connection.
    if (Display* toolkit = wxGetX11Display())
        XSync(toolkit, False);
    // AllPlanes with ZPixmap gives whole pixel values. The area has to lie on the screen, as the
    // server answers a rectangle reaching outside it with a BadMatch error.
    XImage* shown = XGetImage(m_display, DefaultRootWindow(m_display), area.x, area.y,
                              static_cast<unsigned int>(area.width),
                              static_cast<unsigned int>(area.height), AllPlanes, ZPixmap);
    if (!shown)
        return wxImage();
    // A channel of a pixel, scaled to 0..255 from where its mask lies.
    auto channel = [](unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return static_cast<unsigned char>(0);
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        // With the mask 0xF800 the shift is 11 and most is 31, so the pixel 0x8000 gives 16 * 255
        // / 31 = 131, and a full channel gives 255.
        const unsigned long most = mask >> shift;
        return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / most);
    };
    wxImage picture(area.GetSize());
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
        {
            const unsigned long pixel = XGetPixel(shown, x, y);
            picture.SetRGB(x, y, channel(pixel, shown->red_mask), channel(pixel, shown->green_mask),
                           channel(pixel, shown->blue_mask));
        }
    XDestroyImage(shown);
    return picture;
}

namespace
{
// A client message about `window` whose first value is `first`, sent to `to` with `mask`.
void SendClientMessage(Display* display, Window window, const char* type, long first, Window to,
                       long mask)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = CurrentTime;
    // With an empty mask the server delivers the event to the client that created `to`; otherwise
    // it goes to the clients that selected those events there. The flush is needed because no
    // reply is awaited here that would push the request out.
    XSendEvent(display, to, False, mask, &event);
    XFlush(display);
}
} // namespace

void XScreen::AskToClose(Id window)
{
    SendClientMessage(m_display, window, "WM_PROTOCOLS",
                      static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False)), window,
                      NoEventMask);
}

void XScreen::Activate(Id window)
{
    // As from a pager, which managers obey without second thoughts.
    constexpr long FromAPager = 2;
    // A window manager selects SubstructureRedirectMask on the root, so the message reaches it
    // there; the window to activate travels inside the event.
    SendClientMessage(m_display, window, "_NET_ACTIVE_WINDOW", FromAPager,
                      DefaultRootWindow(m_display),
                      SubstructureRedirectMask | SubstructureNotifyMask);
}

// The properties are set before the window is mapped, so that the manager finds them when it takes
// the window on. On a screen of 1280 by 1024 with a height of 40, the panel lies at y 984 and its
// bottom strut is 40, running from x 0 to 1279.
void XScreen::AddPanel(int height)
{
    const wxRect screen = Screen();
    const Window root = DefaultRootWindow(m_display);
    const Window panel = XCreateSimpleWindow(m_display, root, 0, screen.height - height,
                                             screen.width, height, 0, 0, 0);
    const Atom atom = XInternAtom(m_display, "ATOM", False);
    const Atom cardinal = XInternAtom(m_display, "CARDINAL", False);
    const Atom dock = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), atom,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each side's strut.
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screen.width - 1};
    XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_STRUT_PARTIAL", False),
                    cardinal, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut),
                    12);
    XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_STRUT", False), cardinal, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    // Where it asked to be, as panels are kept.
    XSizeHints place = {};
    place.flags = USPosition | PPosition | USSize | PSize;
    place.x = 0;
    place.y = screen.height - height;
    place.width = screen.width;
    place.height = height;
    XSetWMNormalHints(m_display, panel, &place);
    XMapWindow(m_display, panel);
    XFlush(m_display);
}

} // namespace vellomy::test
