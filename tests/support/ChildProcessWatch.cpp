#include "support/ChildProcessWatch.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace vellomy::test
{

namespace
{

struct ProcessState
{
    pid_t parent = 0;
    char state = '?';

    /// Ended, whether or not its parent has collected it yet.
    bool Ended() const { return state == 'Z' || state == 'X'; }
};

/// Parent and state of one process, read from a line of /proc/<pid>/stat ("pid (name) state
/// ppid ...": the name may hold blanks and parentheses, so it is read from its last ')').
bool ReadState(const std::string& pid, ProcessState& process)
{
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const size_t name = line.rfind(')');
    if (name == std::string::npos)
        return false;
    std::istringstream rest(line.substr(name + 1));
    rest >> process.state >> process.parent;
    return static_cast<bool>(rest);
}

/// Parent and state of every process.
std::map<pid_t, ProcessState> EveryProcess()
{
    std::map<pid_t, ProcessState> processes;
    DIR* proc = opendir("/proc");
    if (!proc)
        return processes;
    while (const dirent* entry = readdir(proc))
    {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        ProcessState process;
        if (pid > 0 && *end == '\0' && ReadState(entry->d_name, process))
            processes[static_cast<pid_t>(pid)] = process;
    }
    closedir(proc);
    return processes;
}

std::string CommandLine(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline");
    std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (char& c : line)
        if (c == '\0')
            c = ' ';
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

} // namespace

std::vector<std::pair<pid_t, std::string>> ChildProcessWatch::RunningDescendants(pid_t ancestor)
{
    const std::map<pid_t, ProcessState> processes = EveryProcess();
    std::vector<std::pair<pid_t, std::string>> found;
    for (const auto& [pid, process] : processes)
    {
        if (process.Ended())
            continue;
        // Up the chain of parents: a grandchild holds the output as well as a child.
        pid_t up = process.parent;
        for (int depth = 0; up > 1 && up != ancestor && depth < 64; ++depth)
        {
            const auto parent = processes.find(up);
            up = parent == processes.end() ? 0 : parent->second.parent;
        }
        if (up == ancestor)
            found.emplace_back(pid, CommandLine(pid));
    }
    return found;
}

bool ChildProcessWatch::End(pid_t pid)
{
    if (pid <= 0 || kill(pid, SIGKILL) != 0)
        return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    ProcessState process;
    while (ReadState(std::to_string(pid), process) && !process.Ended())
    {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void ChildProcessWatch::OnTestEnd(const testing::TestInfo&)
{
    for (const auto& [pid, command] : RunningDescendants(getpid()))
    {
        ADD_FAILURE() << "the test left process " << pid << " (" << command
                      << ") running; it is ended now";
        End(pid);
    }
}

} // namespace vellomy::test
