// Stands before the system's pwrite in a program that a test starts with this library preloaded
// (LD_PRELOAD): with VELLOMY_KILL_AT_WRITE="<n> <path>" the program is killed, as a crash ends
// it, just before its n-th write to the file at <path>, so that a test can stop the real program
// in the middle of writing a file; with VELLOMY_STOP_AT_WRITE="<n> <prefix>" it stops (SIGSTOP,
// until the test sends SIGCONT) just before its n-th write to a file whose path begins with
// <prefix>, such as a file the program names as it makes it. With VELLOMY_STOP_AT_CHOICE="<path>"
// it stops the first time a file dialog's chooser gives <path> as its choice, as the dialog
// closes: after GTK has looked whether a file has the name, before anyone else looks.
#undef _FILE_OFFSET_BITS // both names of the call are defined below, each as itself

#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace
{

/// Where the program is stopped, as the variable `name` of the environment says.
struct Stop
{
    long at = 0;
    std::string path;
    long writes = 0;
};

Stop Said(const char* name)
{
    Stop said;
    const char* value = std::getenv(name);
    char* rest = nullptr;
    if (value)
        said.at = std::strtol(value, &rest, 10);
    if (rest && *rest == ' ')
        said.path = rest + 1;
    return said;
}

/// Whether `fd` is the file at `path`.
bool IsFile(int fd, const std::string& path)
{
    struct stat open;
    struct stat named;
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

/// Whether the path of the file open as `fd` begins with `prefix`.
bool BeginsWith(int fd, const std::string& prefix)
{
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
    return length > 0 && std::string(path, static_cast<size_t>(length)).rfind(prefix, 0) == 0;
}

/// Counts a write to `fd` when it is a file named, and ends or stops the program at the one
/// named.
void Count(int fd)
{
    static Stop kill = Said("VELLOMY_KILL_AT_WRITE");
    static Stop stop = Said("VELLOMY_STOP_AT_WRITE");
    if (!kill.path.empty() && IsFile(fd, kill.path) && ++kill.writes == kill.at)
        ::raise(SIGKILL);
    if (!stop.path.empty() && BeginsWith(fd, stop.path) && ++stop.writes == stop.at)
        ::raise(SIGSTOP);
}

template <typename Call> Call Next(const char* name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset)
{
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    Count(fd);
    return next(fd, bytes, count, offset);
}

extern "C" ssize_t pwrite64(int fd, const void* bytes, size_t count, off64_t offset)
{
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    Count(fd);
    return next(fd, bytes, count, offset);
}

extern "C" char* gtk_file_chooser_get_filename(void* chooser)
{
    static const auto next = Next<char* (*)(void*)>("gtk_file_chooser_get_filename");
    static const char* const stopAt = std::getenv("VELLOMY_STOP_AT_CHOICE");
    static bool stopped = false;
    char* chosen = next(chooser);
    if (stopAt && chosen && !stopped && std::string(chosen) == stopAt)
    {
        stopped = true;
        ::raise(SIGSTOP);
    }
    return chosen;
}
