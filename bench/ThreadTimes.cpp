/*
 * Takes snapshots of the kernel's scheduling counters for each thread from /proc and subtracts an
 * earlier snapshot from a later one. Of fills a map keyed by thread id, and both public
 * differences go through Since, which learns from a member pointer which counter to sum. A caller
 * keeps one snapshot from before the work and asks the one taken after it. The X server's process
 * id is found through its local socket and can be passed to Of in the same way.
 */
#include "bench/ThreadTimes.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace vellomy::bench
{

namespace
{

struct DirectoryCloser
{
    void operator()(DIR* directory) const { closedir(directory); }
};

struct FileCloser
{
    void operator()(FILE* file) const { std::fclose(file); }
};

} // namespace

ThreadTimes ThreadTimes::Of(pid_t process)
{
    ThreadTimes times;
    const std::string tasks = "/proc/" + std::to_string(process) + "/task";
    const std::unique_ptr<DIR, DirectoryCloser> directory(opendir(tasks.c_str()));
    if (!directory)
        return times;
    while (const dirent* entry = readdir(directory.get()))
    {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        // A thread can end between readdir and this open; the open or the scan then fails and the
        // thread is left out.
        const std::unique_ptr<FILE, FileCloser> file(
            std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r"));
        unsigned long long ran = 0;
        unsigned long long waited = 0;
        // The kernel counts in nanoseconds, so 1e-6 gives milliseconds: 2500000 becomes 2.5.
        if (file && std::fscanf(file.get(), "%llu %llu", &ran, &waited) == 2)
            times.m_threads[static_cast<pid_t>(std::atol(entry->d_name))] = {1e-6 * ran,
                                                                             1e-6 * waited};
    }
    return times;
}

double ThreadTimes::Since(const ThreadTimes& earlier, double Counts::*count) const
{
    double sum = 0;
    for (const auto& [thread, now] : m_threads)
    {
        const auto before = earlier.m_threads.find(thread);
        // With 12 ms now and 5 ms before, a thread adds 7; one missing from the earlier snapshot
        // adds all 12.
        sum += now.*count - (before == earlier.m_threads.end() ? 0 : before->second.*count);
    }
    return sum;
}

double ThreadTimes::RanSince(const ThreadTimes& earlier) const
{
    return Since(earlier, &Counts::ran);
}

double ThreadTimes::WaitedForAProcessorSince(const ThreadTimes& earlier) const
{
    return Since(earlier, &Counts::waited);
}

pid_t XServerProcess()
{
    // ":N", ":N.S" or "host:N": a server of this machine listens on its socket in /tmp/.X11-unix,
    // and the kernel tells who is at the other end of a connection to it.
    const char* display = std::getenv("DISPLAY");
    const char* colon = display ? std::strrchr(display, ':') : nullptr;
    if (!colon)
        return 0;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // atoi stops at the dot, so a display of ":1.0" leads to the socket X1.
    std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%d",
                  std::atoi(colon + 1));
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return 0;
    ucred peer{};
    socklen_t length = sizeof peer;
    const bool known =
        connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0;
    close(connection);
    return known ? peer.pid : 0;
}

} // namespace vellomy::bench
