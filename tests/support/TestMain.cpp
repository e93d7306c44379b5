// Shared entry point of every test program: a real GUI application object so that fonts,
// colours, device contexts and windows behave as in the program.
#include "support/ChildProcessWatch.h"
#include "support/OwnTempFolder.h"
#include "support/WindowManagerWatch.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

namespace
{

class TestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

// A toolkit assertion fails the running test instead of opening a dialog that nobody answers.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    const wxString text = wxString::Format("toolkit assertion %s failed in %s (%s:%d) %s", cond,
                                           func, file, line, msg);
    if (testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << text.utf8_str();
    else
        std::fprintf(stderr, "%s\n", static_cast<const char*>(text.utf8_str()));
}

} // namespace

int main(int argc, char** argv)
{
    const vellomy::test::OwnTempFolder temporaryFolder;
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new vellomy::test::WindowManagerWatch);
    // Listeners hear the end of a test last to first: this one fails the test before the others.
    testing::UnitTest::GetInstance()->listeners().Append(new vellomy::test::ChildProcessWatch);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "could not start the toolkit (is there a display?)\n");
        return 2;
    }
    if (!wxTheApp->CallOnInit())
        return 2;
    wxSetAssertHandler(FailOnAssert);
    wxLog::SetActiveTarget(new wxLogStderr); // messages go to the test log, never to a dialog
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
