// The real program, started with a document on the same virtual display: its window must come up
// under the document's title without the start prompt, and close cleanly through the close box;
// also with options it does not know and with names beyond ASCII whatever the locale.
#include "support/Desktop.h"
#include "support/XScreen.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "support/TestData.h"
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

/// The program started with bytes for arguments and an environment of the test's choosing, as a
/// shell starts it; killed if a test leaves it running.
class Program
{
public:
    Program(const std::string& folder, const std::vector<std::string>& args,
            const std::vector<std::string>& environment)
    {
        std::vector<char*> argv;
        std::string program = VELLOMY_PROGRAM;
        argv.push_back(program.data());
        std::vector<std::string> argStore(args);
        for (std::string& arg : argStore)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStore(environment);
        std::vector<char*> envp;
        for (std::string& variable : envStore)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0)
        {
            if (chdir(folder.c_str()) == 0)
                execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }
    ~Program()
    {
        if (!Ended())
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return m_pid > 0; }
    bool Ended()
    {
        if (m_ended || m_pid <= 0)
            return true;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        {
            m_ended = true;
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return m_ended;
    }
    int ExitCode() const { return m_exitCode; }

private:
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_exitCode = -1;
};

/// Lets events run until `done` or the time is up; answers `done`.
bool WaitFor(const std::function<bool()>& done, long milliseconds)
{
    return vellomy::test::WaitFor(done, milliseconds, 50);
}

/// The test's own environment with the locale variables replaced by `locale` (none when empty).
std::vector<std::string> EnvironmentWithLocale(const std::vector<std::string>& locale)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
    {
        const std::string text = *variable;
        const std::string name = text.substr(0, text.find('='));
        if (name != "LANG" && name != "LANGUAGE" && name.rfind("LC_", 0) != 0)
            environment.push_back(text);
    }
    environment.insert(environment.end(), locale.begin(), locale.end());
    return environment;
}

struct StartCase
{
    const char* what;
    /// The arguments; "@" stands for the document's name.
    std::vector<std::string> args;
    /// The document's name (UTF-8), in a folder of its own that is the program's working folder.
    std::string fileName;
    /// The locale variables the program gets.
    std::vector<std::string> locale;
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.what;
}

const StartCase startCases[] = {
    // a relative path with a blank, resolved against the program's working folder
    {"a plain name", {"@"}, "my week.puz", {"LANG=C.UTF-8"}},
    // an option the program does not know is no error
    {"an unknown option", {"--foo", "@"}, "my week.puz", {"LANG=C.UTF-8"}},
    // a name beyond ASCII, whatever the locale says of the encoding
    {"a name beyond ASCII without a locale",
     {"@"},
     reinterpret_cast<const char*>(u8"\u00dcbung f\u00fcr Klasse 3.puz"),
     {}},
    {"a name beyond ASCII in the C locale",
     {"@"},
     reinterpret_cast<const char*>(u8"\u00dcbung f\u00fcr Klasse 3.puz"),
     {"LC_ALL=C"}},
    {"a name beyond ASCII in a UTF-8 locale",
     {"@"},
     reinterpret_cast<const char*>(u8"\u00dcbung f\u00fcr Klasse 3.puz"),
     {"LANG=C.UTF-8"}},
};

class EndToEndTest : public testing::TestWithParam<StartCase>
{
};

TEST_P(EndToEndTest, TheProgramOpensTheDocumentItIsGivenAndClosesCleanly)
{
    const StartCase& c = GetParam();
    vellomy::test::XScreen display;
    ASSERT_TRUE(display.IsOpen());

    wxString folder = wxFileName::CreateTempFileName("vellomy-e2e");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString document = folder + "/" + wxString::FromUTF8(c.fileName);
    ASSERT_TRUE(
        wxCopyFile(wxString(vellomy::test::TestDataDir()) + "/app/three-pages.puz", document));

    std::vector<std::string> args = c.args;
    std::replace(args.begin(), args.end(), std::string("@"), c.fileName);
    Program program(folder.ToStdString(wxConvUTF8), args, EnvironmentWithLocale(c.locale));
    ASSERT_TRUE(program.Started());

    vellomy::test::XScreen::Id window = 0;
    const std::string title = "Vellomy 1.1 - [" + c.fileName + "]";
    WaitFor(
        [&]
        { return program.Ended() || (window = display.Find(title)) || display.Find("Error") != 0; },
        30000);
    EXPECT_NE(window, 0u) << "no window with the document's title";
    EXPECT_FALSE(program.Ended()) << "the program ended early, status " << program.ExitCode();
    // The start prompt has the bare title; it must not come with a document given.
    EXPECT_EQ(display.Find("Vellomy 1.1"), 0u);
    EXPECT_EQ(display.Find("Error"), 0u) << "the document was refused";

    if (window)
    {
        display.AskToClose(window);
        const bool ended = WaitFor([&] { return program.Ended(); }, 15000);
        EXPECT_TRUE(ended) << "the program did not end after its window was closed";
        if (ended)
        {
            EXPECT_EQ(program.ExitCode(), 0);
        }
    }

    EXPECT_TRUE(wxFileName::FileExists(document)) << "the document is left alone";
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

INSTANTIATE_TEST_SUITE_P(Starts, EndToEndTest, testing::ValuesIn(startCases),
                         [](const testing::TestParamInfo<StartCase>& info)
                         {
                             std::string name;
                             for (char ch : std::string(info.param.what))
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

} // namespace
