// The entry points libFuzzer calls, for the target named by VELLOMY_FUZZ_TARGET. The toolkit
// starts once, on the display the program would use (run under xvfb-run).
#include "FuzzTargets.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

class FuzzApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }

    /// Destroys the windows closed by the last input, as the program's idle time would.
    void Tidy()
    {
        ProcessPendingEvents();
        DeletePendingObjects();
    }
};

// No outside input may reach a toolkit assertion: the fuzzer reports the input that does.
void StopOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    std::fprintf(
        stderr, "toolkit assertion %s failed in %s (%s:%d) %s\n",
        static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(func.utf8_str()),
        static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(msg.utf8_str()));
    std::abort();
}

const vellomy::fuzz::Target* target = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    target = vellomy::fuzz::FindTarget(VELLOMY_FUZZ_TARGET);
    // The fuzzer's own options are no business of the toolkit's.
    static char name[] = "vellomy-fuzz";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    wxApp::SetInstance(new FuzzApp);
    if (!target || !wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "could not start the toolkit (is there a display?)\n");
        std::exit(2);
    }
    wxSetAssertHandler(StopOnAssert);
    wxLog::EnableLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    target->run(std::string(reinterpret_cast<const char*>(data), size));
    static_cast<FuzzApp*>(wxTheApp)->Tidy();
    return 0;
}
