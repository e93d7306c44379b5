#pragma once
// Work that might never end, or that must run as another user, done in a child process: the
// test gets its answer, or learns that it hung, and the child never outlives the call.
#include <chrono>
#include <csignal>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vellomy::test
{

/// Answered by RunInChild when the work did not end in time.
inline const std::string Hung = "(did not end in time)";

/// Who the work runs as.
enum class RunAs
{
    ThisUser,
    /// The user nobody, whom the test's files do not belong to; needs root ("(not root)" else).
    Nobody
};

/// What makes a child of the test's the user `user`, answering there whether it could. The user
/// is looked up before the fork: a child of a program with threads must not look anything up.
inline std::function<bool()> Becoming(RunAs user)
{
    const passwd* nobody = user == RunAs::Nobody ? ::getpwnam("nobody") : nullptr;
    if (user == RunAs::ThisUser)
        return [] { return true; };
    if (!nobody || ::geteuid() != 0)
        return [] { return false; };
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    return [uid, gid]
    {
        return ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 &&
               ::setresuid(uid, uid, uid) == 0;
    };
}

/// Runs `work` in a child process and answers what it answered there, or Hung when it had not
/// ended after `limit` (the child is then killed). The child shares nothing with the test after
/// the fork: the work must not use the display.
inline std::string RunInChild(const std::function<std::string()>& work,
                              std::chrono::milliseconds limit, RunAs user = RunAs::ThisUser)
{
    if (user == RunAs::Nobody && (::geteuid() != 0 || !::getpwnam("nobody")))
        return "(not root)";
    const std::function<bool()> become = Becoming(user);
    int channel[2];
    if (::pipe(channel) != 0)
        return "(no pipe)";
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(channel[0]);
        std::string answer = "(could not become nobody)";
        if (become())
            answer = work();
        const ssize_t ignored = ::write(channel[1], answer.data(), answer.size());
        (void)ignored;
        ::_exit(0); // nothing of the test's own runs down in the child
    }
    ::close(channel[1]);
    if (child < 0)
    {
        ::close(channel[0]);
        return "(no child)";
    }
    std::string answer;
    const auto until = std::chrono::steady_clock::now() + limit;
    bool ended = false;
    while (!ended)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        pollfd wait = {channel[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0)
            break;
        char piece[512];
        const ssize_t got = ::read(channel[0], piece, sizeof piece);
        if (got > 0)
            answer.append(piece, static_cast<size_t>(got));
        else
            ended = true;
    }
    ::close(channel[0]);
    if (!ended)
    {
        ::kill(child, SIGKILL);
        answer = Hung;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return answer;
}

} // namespace vellomy::test
