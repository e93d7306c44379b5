#include "app/Tollamy.h"

#include "app/MainFrame.h"
#include "app/Product.h"
#include "app/Splash.h"
#include "app/StartPrompt.h"

#include <wx/debug.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/sysopt.h>
#include <wx/utils.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace vellomy
{

namespace
{

/// GTK's own options that take the next argument as their value when it is not given with "=":
/// GTK takes both, so neither is the file.
bool TakesNextArgument(const std::string& option)
{
    static const char* const withValue[] = {"--display",    "--class",       "--name",
                                            "--gtk-module", "--gdk-debug",   "--gdk-no-debug",
                                            "--gtk-debug",  "--gtk-no-debug"};
    for (const char* name : withValue)
        if (option == name)
            return true;
    return false;
}

/// The first argument that is not an option: options (a "-" and more) are skipped whether the
/// program knows them or not, and after "--" every argument counts. Empty when there is none.
std::string FirstParameter(const std::vector<std::string>& arguments)
{
    // The toolkit's parser stops at the first option it does not know and prints an error, which
    // would hide the file: options are skipped here, known or not.
    bool optionsEnded = false;
    for (size_t i = 1; i < arguments.size(); ++i)
    {
        const std::string& arg = arguments[i];
        if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (optionsEnded || arg.size() < 2 || arg[0] != '-')
            return arg;
        else if (TakesNextArgument(arg))
            ++i;
    }
    return std::string();
}

/// The user's home folder (the system's bytes): $HOME, else the one the system records.
std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "/";
}

/// The working folder (the system's bytes); empty when the system cannot tell it.
std::string WorkingFolder()
{
    const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    return folder ? folder.get() : std::string();
}

/// `name` as a full path: "~" at its start stands for the home folder, a relative name is
/// taken in the working folder, and "." and ".." are resolved by their names, as a shell
/// user reads them.
FilePath FullPath(std::string name)
{
    if (name == "~" || name.rfind("~/", 0) == 0)
        name = HomeFolder() + name.substr(1);
    if (name.empty() || name[0] != '/')
        name = WorkingFolder() + "/" + name;
    std::vector<std::string> parts;
    size_t start = 1;
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "..")
        {
            if (!parts.empty())
                parts.pop_back();
        }
        else if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    std::string full;
    for (const std::string& part : parts)
        full += "/" + part;
    return FilePath(full.empty() ? "/" : full);
}

/// Lets events run until the window manager has put the main window on the screen: it is
/// active and its place and size stay the same for three rounds of events; two seconds at most,
/// should no manager answer. A message about the file given at start is then centred on the
/// window as the user sees it, not on where the window stood a moment before.
void WaitUntilPlaced(wxTopLevelWindow& frame)
{
    const wxStopWatch clock;
    wxRect last;
    int steady = 0;
    while (steady < 3 && clock.Time() < 2000)
    {
        wxYield();
        wxMilliSleep(10);
        const wxRect now = frame.GetScreenRect();
        steady = frame.IsShownOnScreen() && frame.IsActive() && now == last ? steady + 1 : 0;
        last = now;
    }
}

} // namespace

FilePath Tollamy::InputPath(const std::vector<std::string>& arguments)
{
    const std::string parameter = FirstParameter(arguments);
    return parameter.empty() ? FilePath() : FullPath(parameter);
}

wxAssertHandler_t Tollamy::RouteToolkitAssertions()
{
#ifdef NDEBUG
    return wxSetAssertHandler(LogToolkitAssertion);
#else
    return wxTheAssertHandler;
#endif
}

void Tollamy::LogToolkitAssertion(const wxString& file, int line, const wxString& function,
                                  const wxString& condition, const wxString& message)
{
    wxLogDebug("toolkit assertion %s failed in %s (%s:%d): %s", condition, function, file, line,
               message);
}

bool Tollamy::OnInit()
{
    RouteToolkitAssertions();
    const FilePath input = InputPath(m_arguments);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    wxSystemOptions::SetOption("msw.staticbox.optimized-paint", 0);

    Splash splash;
    auto* frame = new MainFrame(Product::Title(), wxPoint(5, 5), wxSize(1024, 758));
    splash.Hold();
    Start(*frame, input);
    return true;
}

void Tollamy::Start(MainFrame& frame, const FilePath& inputPath)
{
    if (wxTheApp)
        wxTheApp->SetTopWindow(&frame);
    frame.Maximize(true);
    frame.Show(true);
    if (!inputPath.empty())
    {
        WaitUntilPlaced(frame);
        frame.OpenFile(inputPath);
        return;
    }

    StartPrompt prompt(&frame);
    // The first choice answers Return at once: GTK gave the keyboard to no choice, or to a panel.
    frame.SendKeyboard(*prompt.GetNewButton());
    if (prompt.ShowModal() != wxID_OK)
    {
        frame.Close(true);
        return;
    }
    if (prompt.GetCommand() == StartPrompt::NewPuzzle)
    {
        frame.CreateNewDocument();
        return;
    }
    const FilePath path = frame.PromptForFile();
    if (!path.empty())
        frame.OpenFile(path);
}

} // namespace vellomy
