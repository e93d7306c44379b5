#pragma once
// A save in a process of its own, driven step by step, for the tests of saves that meet and of
// saves that are killed in the middle.
#include "filesafety/DiskSteps.h"
#include "filesafety/FileReplacement.h"
#include "filesafety/FileStamp.h"
#include "support/OpenFiles.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellomy::test
{

/// What a save in another process expects: the file as it stands when the save starts, as in a
/// program whose user was just shown it and agreed to replace it.
inline const std::optional<ExpectedFile> AsItStands;

/// Saves `bytes` to a file in a child process, as another program running Vellomy's saving
/// would: it opens the file for writing (while it is as expected), writes the first half of the
/// bytes, waits for Go, writes the rest and commits. It tells each step ("opened", "half", then
/// "saved"; "changed" or "failed: <why>" when the save stops). Killed when the object goes.
class SaveInAnotherProcess
{
public:
    /// A step of the commit where the save stops once more, telling "held", until Go (or a
    /// kill): the `time`-th time it comes to `step`.
    struct Hold
    {
        DiskStep step;
        int time;
    };

    /// `become` runs first in the child (to become another user, say) and answers whether it
    /// could.
    SaveInAnotherProcess(const wxString& path, const std::optional<ExpectedFile>& expected,
                         const std::string& bytes, const std::function<bool()>& become = {},
                         std::optional<Hold> hold = std::nullopt)
        : SaveInAnotherProcess(FilePath::FromText(path), expected, bytes, become, hold)
    {
    }
    /// The same for a path as the system's bytes.
    SaveInAnotherProcess(const FilePath& path, const std::optional<ExpectedFile>& expected,
                         const std::string& bytes, const std::function<bool()>& become = {},
                         std::optional<Hold> hold = std::nullopt)
        : m_hold(hold)
    {
        if (::pipe(m_told) != 0 || ::pipe(m_go) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0)
        {
            ::close(m_told[0]);
            ::close(m_go[1]);
            Save(path, expected, bytes, become);
            ::_exit(0);
        }
        ::close(m_told[1]);
        ::close(m_go[0]);
    }
    ~SaveInAnotherProcess()
    {
        Kill();
        ::close(m_told[0]);
        ::close(m_go[1]);
    }
    SaveInAnotherProcess(const SaveInAnotherProcess&) = delete;
    SaveInAnotherProcess& operator=(const SaveInAnotherProcess&) = delete;

    pid_t Pid() const { return m_pid; }

    /// The next step the child tells, waiting for it up to 30 seconds; "" when none came.
    std::string Next()
    {
        std::string line;
        char c = 0;
        pollfd told{m_told[0], POLLIN, 0};
        while (::poll(&told, 1, 30000) == 1 && ::read(m_told[0], &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    /// Whether the child told something that Next has not taken yet.
    bool HasTold()
    {
        pollfd told{m_told[0], POLLIN, 0};
        return ::poll(&told, 1, 0) == 1;
    }
    /// Lets the child write the rest and commit.
    void Go()
    {
        const ssize_t ignored = ::write(m_go[1], "g", 1);
        (void)ignored;
    }
    /// Kills the child where it is, as a crash would, and waits until it is gone.
    void Kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    /// Lets the child save up to its Hold and kills it there, as a crash would; answers the
    /// steps it told on the way: "opened half held" when it got there.
    std::string KillAtHold()
    {
        std::string told = Next();
        if (told == "opened")
            told += " " + Next();
        if (told == "opened half")
        {
            Go();
            told += " " + Next();
        }
        Kill();
        return told;
    }

private:
    void Tell(const std::string& step) const
    {
        const std::string line = step + "\n";
        const ssize_t ignored = ::write(m_told[1], line.data(), line.size());
        (void)ignored;
    }
    void Save(const FilePath& path, const std::optional<ExpectedFile>& expected,
              const std::string& bytes, const std::function<bool()>& become) const
    {
        if (become && !become())
        {
            Tell("failed: could not become another user");
            return;
        }
        int times = 0;
        const auto hold = [&](DiskStep step)
        {
            if (m_hold && step == m_hold->step && ++times == m_hold->time)
            {
                Tell("held");
                WaitForGo();
            }
            return 0;
        };
        FileReplacement out(path, expected.value_or(ExpectedFile::Shown(path)), {},
                            DiskSteps(hold));
        if (!out.IsOk())
        {
            Tell(out.Conflict() != FileStamp::Change::None
                     ? std::string("changed")
                     : "failed: " + out.Why().ToStdString(wxConvUTF8));
            return;
        }
        Tell("opened");
        const size_t half = bytes.size() / 2;
        out.Write(bytes.data(), half);
        Tell("half");
        if (!WaitForGo())
            return;
        out.Write(bytes.data() + half, bytes.size() - half);
        Tell(out.Commit() ? std::string("saved") : "failed: " + out.Why().ToStdString(wxConvUTF8));
    }
    bool WaitForGo() const
    {
        char go = 0;
        return ::read(m_go[0], &go, 1) == 1;
    }

    std::optional<Hold> m_hold;
    int m_told[2] = {-1, -1};
    int m_go[2] = {-1, -1};
    pid_t m_pid = -1;
};

} // namespace vellomy::test
