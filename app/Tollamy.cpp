#include "app/Tollamy.h"

#include "app/MainFrame.h"
#include "app/Product.h"
#include "app/Splash.h"
#include "app/StartPrompt.h"

#include <wx/cmdline.h>
#include <wx/debug.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sysopt.h>

#include <cstdlib>
#include <ctime>

namespace vellomy
{

namespace
{

const wxCmdLineEntryDesc g_files[] = {
    {wxCMD_LINE_PARAM, nullptr, nullptr, "input file", wxCMD_LINE_VAL_STRING,
     wxCMD_LINE_PARAM_OPTIONAL},
    wxCMD_LINE_DESC_END,
};

} // namespace

wxString Tollamy::InputPath(int argc, wxChar** argv)
{
    wxCmdLineParser parser(g_files, argc, argv);
    parser.Parse(false); // not tested: only the first parameter matters
    if (parser.GetParamCount() < 1)
        return wxEmptyString;
    wxFileName path(parser.GetParam(0));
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
