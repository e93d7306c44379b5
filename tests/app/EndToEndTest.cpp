// The real program, started with a document on the same virtual display: its window must come up
// under the document's title without the start prompt, and close cleanly through the close box.
#include "support/XScreen.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <functional>
#include <string>

namespace
{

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
    vellomy::test::XScreen display;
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

    vellomy::test::XScreen::Id window = 0;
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
