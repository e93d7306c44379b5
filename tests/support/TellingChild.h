#pragma once
// A child process of the test's that works and tells what it did, for the tests of what another
// process does meanwhile: a save, a read, a lease held on a file.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vellomy::test
{

/// A process of its own that works and tells, line by line, through a pipe; killed and waited
/// for when the object goes.
class TellingChild
{
public:
    /// Runs `work` in the child; it tells through the descriptor it is given.
    explicit TellingChild(const std::function<void(int tell)>& work)
    {
        if (::pipe(m_pipe) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0)
        {
            ::close(m_pipe[0]);
            work(m_pipe[1]);
            ::_exit(0);
        }
        ::close(m_pipe[1]);
    }
    ~TellingChild()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_pipe[0]);
    }
    TellingChild(const TellingChild&) = delete;
    TellingChild& operator=(const TellingChild&) = delete;

    pid_t Pid() const { return m_pid; }

    static void Tell(int tell, const std::string& line)
    {
        const std::string whole = line + "\n";
        const ssize_t ignored = ::write(tell, whole.data(), whole.size());
        (void)ignored;
    }

    /// The next line it tells, waiting up to 30 seconds: "" when none came.
    std::string Next()
    {
        std::string line;
        char c = 0;
        pollfd told{m_pipe[0], POLLIN, 0};
        while (::poll(&told, 1, 30000) == 1 && ::read(m_pipe[0], &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

private:
    int m_pipe[2] = {-1, -1};
    pid_t m_pid = -1;
};

/// A lease on a file held by another process, as Samba and the NFS server hold them: a write
/// lease, given up when the system says that another process opens the file. It tells "leased"
/// (or "no lease: " and why), then "given up" once the system has begun to take it back. A
/// holder that is slow to answer (`answers` false) leaves the system to take it back itself,
/// which it does after the lease break time (45 s unless set otherwise), or at its end.
class LeaseHolder : public TellingChild
{
public:
    explicit LeaseHolder(const std::string& path, bool answers = true)
        : TellingChild(
              [path, answers](int tell)
              {
                  static int held = -1;
                  if (answers)
                      std::signal(SIGIO, [](int) { ::fcntl(held, F_SETLEASE, F_UNLCK); });
                  else
                      std::signal(SIGIO, SIG_IGN);
                  held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                  if (held < 0 || ::fcntl(held, F_SETLEASE, F_WRLCK) != 0)
                  {
                      Tell(tell, std::string("no lease: ") + std::strerror(errno));
                      return;
                  }
                  Tell(tell, "leased");
                  while (::fcntl(held, F_GETLEASE) == F_WRLCK)
                      ::usleep(1000);
                  Tell(tell, "given up");
                  ::pause();
              })
    {
    }
};

} // namespace vellomy::test
