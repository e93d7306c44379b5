#include "app/WebBrowser.h"

#include "app/HttpDownload.h"
#include "view/MessageBox.h"

#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/process.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <memory>
#include <optional>

namespace vellomy
{

namespace
{

/// One run of the launcher: tells the wait when the launcher ended and with which status. The
/// toolkit reports the end to this object whenever it comes, so a launcher that outlives the wait
/// keeps it; it then goes when the launcher ends.
class LauncherRun : public wxProcess
{
public:
    explicit LauncherRun(wxEventLoopBase& wait) : m_wait(&wait) {}

    void OnTerminate(int, int status) override
    {
        if (!m_wait)
        {
            delete this; // abandoned: nobody else holds it
            return;
        }
        m_status = status;
        if (m_wait->IsRunning())
            m_wait->Exit();
    }

    /// The wait is over without an answer.
    void Abandon() { m_wait = nullptr; }
    const std::optional<int>& Status() const { return m_status; }

private:
    wxEventLoopBase* m_wait;
    std::optional<int> m_status;
};

wxString FindLauncher()
{
    wxPathList path;
    path.AddEnvList("PATH");
    return path.FindAbsoluteValidPath(WebBrowser::Launcher);
}

} // namespace

wxString WebBrowser::NoBrowserMessage(const wxString& url)
{
    return "No web browser could be opened. To see this page, open this address in a web "
           "browser:\n\n" +
           url;
}

WebBrowser::Launch WebBrowser::LaunchBrowser(const wxString& url)
{
    // Only a web address reaches the launcher, so that nothing it is given reads as an option.
    if (!HttpDownload::IsAcceptableUrl(url))
        return Launch::Failed;
    const wxString launcher = FindLauncher();
    if (launcher.empty())
        return Launch::Failed;

    // The other windows take no input meanwhile: a command started there would run inside this
    // wait. They repaint, as the wait runs the event loop.
    wxWindowDisabler othersWait;
    wxBusyCursor busy;
    wxGUIEventLoop wait;
    auto run = std::make_unique<LauncherRun>(wait);
    const wxScopedCharBuffer program = launcher.fn_str();
    const wxScopedCharBuffer address = url.utf8_str();
    const char* const arguments[] = {program.data(), address.data(), nullptr};
    if (wxExecute(arguments, wxEXEC_ASYNC, run.get()) <= 0)
        return Launch::Failed;

    wxTimer timeUp;
    timeUp.Bind(wxEVT_TIMER,
                [&wait](wxTimerEvent&)
                {
                    if (wait.IsRunning())
                        wait.Exit();
                });
    timeUp.StartOnce(AnswerWait);
    // A loop of its own, not a yield: this may run inside another wait that already yields.
    if (!run->Status())
        wait.Run();
    timeUp.Stop();

    if (const std::optional<int> status = run->Status())
        return *status == 0 ? Launch::Opened : Launch::Failed;
    run.release()->Abandon();
    return Launch::NoAnswer;
}

bool WebBrowser::Open(const wxString& url, wxWindow* parent, bool aboveStayOnTop)
{
    if (LaunchBrowser(url) != Launch::Failed)
        return true;
    MessageBox::Show(NoBrowserMessage(url), Caption,
                     wxOK | wxCENTRE | (aboveStayOnTop ? wxSTAY_ON_TOP : 0), parent);
    return false;
}

} // namespace vellomy
