// Start-up after the main window is built: the command line, the start prompt and its choices.
#include "app/Tollamy.h"
#include "MainFrameFixture.h"
#include "app/StartPrompt.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/msgout.h>
#include <wx/stdpaths.h>

namespace vellomy
{
namespace
{

using test::MainFrameFixture;

/// Takes what the program writes through the toolkit's message output while it lives.
class OutputCapture : public wxMessageOutput
{
public:
    // Set returns the output it replaces, which the destructor puts back. Captures that overlap
    // must therefore end in reverse order.
    OutputCapture() : m_previous(wxMessageOutput::Set(this)) {}
    ~OutputCapture() override { wxMessageOutput::Set(m_previous); }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Appends, so a message written in several pieces is kept whole.
    void Output(const wxString& text) override { m_text += text; }
    const wxString& Text() const { return m_text; }

private:
    wxMessageOutput* m_previous;
    wxString m_text;
};

// Puts a program name in front, as a real command line has, so that the cases list the parameters
// alone.
FilePath InputPath(std::vector<std::string> args)
{
    args.insert(args.begin(), "vellomy");
    return Tollamy::InputPath(args);
}

// Keeps the log records it is given.
class LogRecords : public wxLog
{
public:
    std::vector<std::pair<wxLogLevel, wxString>> records;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
    {
        records.emplace_back(level, text);
    }
};

// The log target, log level and assertion handler belong to the whole process, so the test saves
// all three and puts them back. What it expects depends on NDEBUG: the assertion in the log, or
// the handler left as it was.
TEST(TollamyAssertions, AReleaseBuildWritesToolkitAssertionsToTheLog)
{
    LogRecords log;
    wxLog* const previousLog = wxLog::SetActiveTarget(&log);
    const wxLogLevel previousLevel = wxLog::GetLogLevel();
    // Lets debug records through whatever the level was before; the assertion is logged as one.
    wxLog::SetLogLevel(wxLOG_Max);
    const wxAssertHandler_t previous = Tollamy::RouteToolkitAssertions();
#ifdef NDEBUG
    {
        test::ModalAnswerer noDialog; // a dialog here would fail the test
        wxImage none;
        EXPECT_EQ(none.GetData(), nullptr); // asserts: the image is not valid
    }
#endif
    // wxSetAssertHandler returns the handler it replaces, so one call both restores the old one
    // and tells which was in place. The restoring comes before the checks because a failed ASSERT
    // leaves the test at once, and the log target must not outlive the local it points to.
    const wxAssertHandler_t routed = wxSetAssertHandler(previous);
    wxLog::SetLogLevel(previousLevel);
    wxLog::SetActiveTarget(previousLog);
#ifdef NDEBUG
    EXPECT_EQ(routed, &Tollamy::LogToolkitAssertion);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].first, wxLOG_Debug);
    // Searched for rather than compared whole, since wxLog puts a time stamp ahead of the text.
    EXPECT_NE(log.records[0].second.Find("toolkit assertion \"IsOk()\" failed"), wxNOT_FOUND)
        << log.records[0].second;
#else
    EXPECT_EQ(routed, previous); // a debug build keeps the toolkit's dialog
#endif
}

TEST(TollamyInputPath, TheFirstParameterBecomesAFullPathOfTheSameBytes)
{
    const std::string cwd = wxGetCwd().utf8_string();
    const std::string home = wxGetHomeDir().utf8_string();
    struct Case
    {
        std::vector<std::string> args;
        std::string path;
    };
    // Paths are tidied as text: "/tmp//x/./y/../a.puz" loses the doubled slash, the "." and the
    // pair "y/..", which leaves "/tmp/x/a.puz". A relative name gets the working directory in
    // front, and "~" becomes the home directory.
    const Case cases[] = {
        {{}, ""},
        {{"week.puz"}, cwd + "/week.puz"},
        {{"./sub/../week.puz"}, cwd + "/week.puz"},
        {{"/tmp/a b.puz"}, "/tmp/a b.puz"},
        {{"/tmp//x/./y/../a.puz"}, "/tmp/x/a.puz"},
        {{"~/w.puz"}, home + "/w.puz"},
        {{"first.puz", "second.puz"}, cwd + "/first.puz"},
        // options the program does not know are no error, before or after the file
        {{"--foo", "week.puz"}, cwd + "/week.puz"},
        {{"-x", "--size=3", "week.puz", "--bar"}, cwd + "/week.puz"},
        {{"--foo"}, ""},
        // GTK's own options take their value along
        {{"--display", ":1", "week.puz"}, cwd + "/week.puz"},
        {{"--display=:1", "--name", "x", "week.puz"}, cwd + "/week.puz"},
        // after "--" everything is a file name, and "-" alone is one
        {{"--", "-odd.puz"}, cwd + "/-odd.puz"},
        {{"-"}, cwd + "/-"},
        // names as the system spells them, text or not
        {{"/tmp/caf\xe9.puz"}, "/tmp/caf\xe9.puz"},
        {{"/tmp/\xff\xfe/a\nb.puz"}, "/tmp/\xff\xfe/a\nb.puz"},
        {{"/tmp/\xc3\x9c.puz"}, "/tmp/\xc3\x9c.puz"},
    };
    for (const Case& c : cases)
    {
        std::string shown;
        for (const std::string& arg : c.args)
            shown += arg + " ";
        // A new capture for each case, so that output is blamed on the command line that caused
        // it.
        OutputCapture output;
        // Compared as bytes, because a name such as "caf\xe9.puz" is not valid UTF-8 and could be
        // changed or lost on the way through a wxString.
        EXPECT_EQ(InputPath(c.args).Bytes(), c.path) << shown;
        // An unknown option such as --foo must not bring up a usage message either.
        EXPECT_EQ(output.Text(), "") << shown;
    }
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TollamyStart : public MainFrameFixture
{
};

TEST_F(TollamyStart, AnInputFileIsOpenedWithoutThePrompt)
{
    // No answer is queued, so a prompt shown here would fail the test.
    test::ModalAnswerer noPrompt;
    Tollamy::Start(*frame, FilePath::FromText(test::AppData("three-pages.puz")));
    EXPECT_TRUE(frame->IsShown()); // maximised too, which the test's display cannot show
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - [three-pages.puz]");
}

TEST_F(TollamyStart, AnUnreadableInputFileIsReportedAndThePromptNotShown)
{
    test::ModalAnswerer answers;
    // One answer for one message: the prompt would be a second dialog with none waiting for it.
    answers.ThenReturn(wxID_OK);
    Tollamy::Start(*frame, FilePath::FromText(test::AppData("missing.puz")));
    // The whole list is compared, so this also proves that no other dialog followed the message.
    EXPECT_EQ(answers.Seen(),
              std::vector<wxString>{"The file \"" + test::AppData("missing.puz") +
                                    "\" could not be opened: No such file or directory. Check "
                                    "that it was not moved, renamed or deleted, or choose another "
                                    "file."});
    EXPECT_EQ(frame->GetDocument(), nullptr);
    EXPECT_FALSE(frame->IsBeingDeleted());
}

// The Quit button and Escape must end alike, with the main window closed and deleted.
TEST_F(TollamyStart, QuittingThePromptClosesTheWindow)
{
    for (int button : {int(StartPrompt::QuitId), int(wxID_CANCEL)})
    {
        // Start closes the window in each pass, so the next one needs a new one.
        NewFrame();
        test::ModalAnswerer answers;
        answers.Then(test::ActInside(
            [button](wxDialog* prompt)
            {
                if (button == wxID_CANCEL)
                    test::PressEscape(prompt);
                else
                    test::Click(prompt->FindWindow(button));
            }));
        // Without an input file Start shows the prompt, which the queued action then leaves.
        Tollamy::Start(*frame, FilePath());
        // Closing a top-level window puts its deletion off to idle time. After this call frame
        // must not be used; frameRef tells that it is gone.
        wxTheApp->ProcessIdle();
        EXPECT_EQ(frameRef.get(), nullptr);
    }
}

// Two dialogs come in turn, and the answers are used in the order queued: the first clicks the
// prompt's new button, the second picks the empty project in the dialog that New opens.
TEST_F(TollamyStart, StartingANewPuzzleRunsNew)
{
    test::ModalAnswerer answers;
    answers
        .Then(test::ActInside(
            [this](wxDialog* prompt)
            {
                // The prompt belongs to the main window, so that window has to exist before the
                // prompt does.
                EXPECT_EQ(prompt->GetParent(), frame);
                test::Click(prompt->FindWindow(StartPrompt::NewPuzzleId));
            }))
        .Then(test::ChooseProject(NewPuzzle::EmptyProject));
    Tollamy::Start(*frame, FilePath());
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - *[Untitled] (unsaved)");
}

TEST_F(TollamyStart, OpeningAPuzzleAsksForTheFile)
{
    struct Case
    {
        wxString chosen;
        bool opened;
    };
    const Case cases[] = {{"", false}, {test::AppData("three-pages.puz"), true}};
    for (const Case& c : cases)
    {
        // A document opened in one pass would spoil the check of the next, hence a new window for
        // each.
        NewFrame();
        test::ModalAnswerer answers;
        test::FileAnswers files;
        answers.Then(test::ActInside(
            [](wxDialog* prompt) { test::Click(prompt->FindWindow(StartPrompt::OpenPuzzleId)); }));
        // The file choice is answered here, apart from the prompt's answer, and must be queued
        // before Start, which returns only after both dialogs.
        files.ThenChoose(c.chosen);
        Tollamy::Start(*frame, FilePath());
        EXPECT_EQ(frame->GetDocument() != nullptr, c.opened) << c.chosen;
        // Unlike quitting, ending the file choice without a document leaves the main window open.
        EXPECT_FALSE(frame->IsBeingDeleted());
        // The one dialog seen is the prompt; it must not come back when no file was opened.
        EXPECT_EQ(answers.Seen().size(), 1u) << "no further dialog";
    }
}

} // namespace
} // namespace vellomy
