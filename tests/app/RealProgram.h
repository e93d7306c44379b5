#pragma once
// The real program started by a test, as a shell starts it, for the tests that drive the program
// itself through the X server.
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vellomy::test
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
    pid_t Pid() const { return m_pid; }
    /// Kills it where it is, as a crash would, and waits until it is gone.
    void Kill()
    {
        if (Ended())
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_ended = true;
    }
    bool Ended()
    {
        if (m_ended || m_pid <= 0)
            return true;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        {
            m_ended = true;
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            m_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        }
        return m_ended;
    }
    int ExitCode() const { return m_exitCode; }
    /// The signal that ended it, once it has ended by one; 0 else.
    int Signal() const { return m_signal; }

private:
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_exitCode = -1;
    int m_signal = 0;
};

/// The test's own environment with the locale variables replaced by `locale` (none when empty).
inline std::vector<std::string> EnvironmentWithLocale(const std::vector<std::string>& locale)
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

} // namespace vellomy::test
