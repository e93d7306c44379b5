#pragma once
#include <wx/string.h>

class wxWindow;

namespace vellomy
{

/// Opens a web page of the program (help, updates, the suggestion page, the search service) in
/// the user's default web browser through the desktop's launcher; when no browser takes it,
/// tells the user so and gives the address to open by hand.
class WebBrowser
{
public:
    static constexpr const char* Caption = "Message";
    /// The desktop's launcher, looked up on PATH. It ends with status 0 once a browser took the
    /// address and with another status when none could (none installed, none set up).
    static constexpr const char* Launcher = "xdg-open";
    /// Longest wait for the launcher's answer, in milliseconds. A launcher still running then is
    /// taken to run the browser itself, as it does on some desktops.
    static constexpr long AnswerWait = 3000;

    /// What the user is told when no browser could be started for `url`.
    static wxString NoBrowserMessage(const wxString& url);

    /// Hands `url` to the launcher and waits for its answer; when no browser took it, shows
    /// NoBrowserMessage over `parent`, above the windows that stay on top when `aboveStayOnTop`
    /// (a download's splash is up). False in that case.
    static bool Open(const wxString& url, wxWindow* parent, bool aboveStayOnTop = false);

private:
    /// How a launch ended.
    enum class Launch
    {
        /// The launcher ended with status 0.
        Opened,
        /// No launcher, an address that is not a web address, or another status.
        Failed,
        /// The launcher was still running when the wait was over.
        NoAnswer
    };

    /// Starts the launcher with `url` as its one argument (no shell sees it) and waits at most
    /// AnswerWait for its end; meanwhile the windows repaint and take no input.
    static Launch LaunchBrowser(const wxString& url);
};

} // namespace vellomy
