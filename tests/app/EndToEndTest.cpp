// The real program, started with a document on the same virtual display: its window must come up
// under the document's title without the start prompt, and close cleanly through the close box.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <functional>
#include <string>

// Last: Xlib defines macros (Status, None, ...) that other headers use as names.
#include <X11/Xlib.h>

namespace
{

/// The top-level windows of the display and their titles.
class XScreen
{
public:
    XScreen() : m_display(XOpenDisplay(nullptr)) {}
    ~XScreen()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool IsOpen() const { return m_display != nullptr; }

    /// The first mapped window carrying the title, or 0.
    Window Find(const std::string& title)
    {
        Window found = 0;
        Walk(DefaultRootWindow(m_display),
             [&](Window window, const std::string& name)
             {
                 if (!found && name == title)
                     found = window;
             });
        return found;
    }

    /// Asks the window to close, as a window manager's close box does.
    void AskToClose(Window window)
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
    }

private:
    std::string Title(Window window)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::string title;
        const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        if (XGetWindowProperty(m_display, window, netName, 0, 1024, False, utf8, &type, &format,
                               &count, &after, &data) == Success &&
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

    void Walk(Window window, const std::function<void(Window, const std::string&)>& visit)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, window, &attributes) &&
            attributes.map_state == IsViewable)
            visit(window, Title(window));
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return;
        for (unsigned int i = 0; i < count; ++i)
            Walk(children[i], visit);
        if (children)
            XFree(children);
    }

    ::Display* m_display;
};

/// The program's process; killed if a test leaves it running.
class Program : public wxProcess
{
public:
    void OnTerminate(int, int status) override
    {
        m_status = status;
        m_ended = true;
    }
    bool Ended() const { return m_ended; }
    int ExitCode() const { return m_status; }

private:
    bool m_ended = false;
    int m_status = -1;
};

/// Lets events run until `done` or the time is up; answers `done`.
bool WaitFor(const std::function<bool()>& done, long milliseconds)
{
    wxStopWatch clock;
    while (!done() && clock.Time() < milliseconds)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(50);
    }
    return done();
}

TEST(EndToEndTest, TheProgramOpensTheDocumentItIsGivenAndClosesCleanly)
{
    XScreen display;
    ASSERT_TRUE(display.IsOpen());

    // A relative path with a blank, resolved against the program's working folder.
    wxString folder = wxFileName::CreateTempFileName("vellomy-e2e");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    ASSERT_TRUE(
        wxCopyFile(wxString(VELLOMY_TEST_DATA) + "/app/three-pages.puz", folder + "/my week.puz"));

    wxExecuteEnv environment;
    environment.cwd = folder;
    wxGetEnvMap(&environment.env);
    const char* const argv[] = {VELLOMY_PROGRAM, "my week.puz", nullptr};
    auto* program = new Program; // deleted below, after the process ended or was killed
    const long pid = wxExecute(argv, wxEXEC_ASYNC, program, &environment);
    ASSERT_GT(pid, 0);

    Window window = 0;
    WaitFor([&]
            { return program->Ended() || (window = display.Find("Vellomy 1.1 - [my week.puz]")); },
            30000);
    EXPECT_NE(window, 0u) << "no window with the document's title";
    EXPECT_FALSE(program->Ended()) << "the program ended early, status " << program->ExitCode();
    // The start prompt has the bare title; it must not come with a document given.
    EXPECT_EQ(display.Find("Vellomy 1.1"), 0u);

    if (window)
        display.AskToClose(window);
    const bool ended = WaitFor([&] { return program->Ended(); }, 15000);
    EXPECT_TRUE(ended) << "the program did not end after its window was closed";
    if (!ended)
    {
        wxProcess::Kill(static_cast<int>(pid), wxSIGKILL);
        WaitFor([&] { return program->Ended(); }, 5000);
    }
    else
    {
        EXPECT_EQ(program->ExitCode(), 0);
    }
    if (program->Ended())
        delete program;
    else
        program->Detach(); // deletes itself when the process ends

    EXPECT_TRUE(wxFileName::FileExists(folder + "/my week.puz")) << "the document is left alone";
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace
