#include "app/Tollamy.h"

#include "app/FileAccess.h"
#include "app/MainFrame.h"
#include "app/Product.h"
#include "app/Splash.h"
#include "app/StartPrompt.h"

#include <wx/debug.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/sysopt.h>
#include <wx/utils.h>

#include <cstdlib>
#include <ctime>

namespace vellomy
{

namespace
{

/// The first argument that is not an option: options (a "-" and more) are skipped whether the
/// program knows them or not, and after "--" every argument counts. Empty when there is none.
wxString FirstParameter(int argc, wxChar** argv)
{
    // The toolkit's parser stops at the first option it does not know and prints an error, which
    // would hide the file: options are skipped here, known or not.
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i)
    {
        const wxString arg = argv[i];
        if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (optionsEnded || arg.length() < 2 || arg[0] != '-')
            return arg;
    }
    return wxEmptyString;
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

wxString Tollamy::InputPath(int argc, wxChar** argv)
{
    const wxString parameter = FirstParameter(argc, argv);
    if (parameter.empty())
        return wxEmptyString;
    wxFileName path(FileAccess::FromArgument(parameter));
    path.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG);
    return path.GetFullPath();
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
    const wxString input = InputPath(argc, argv);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    wxSystemOptions::SetOption("msw.staticbox.optimized-paint", 0);

    Splash splash;
    auto* frame = new MainFrame(Product::Title(), wxPoint(5, 5), wxSize(1024, 758));
    splash.Hold();
    Start(*frame, input);
    return true;
}

void Tollamy::Start(MainFrame& frame, const wxString& inputPath)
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
    const wxString path = frame.PromptForFile();
    if (!path.empty())
        frame.OpenFile(path);
}

} // namespace vellomy
