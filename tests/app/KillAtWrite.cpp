// Stands before the system's pwrite in a program that a test starts with this library preloaded
// (LD_PRELOAD): with VELLOMY_KILL_AT_WRITE="<n> <path>" the program is killed, as a crash ends
// it, just before its n-th write to the file at <path>, so that a test can stop the real program
// in the middle of writing a file.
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

/// Where the program is killed, as the environment says.
struct Stop
{
    long at = 0;
    std::string path;
    long writes = 0;
};

Stop& TheStop()
{
    static Stop stop = []
    {
        Stop said;
        const char* value = std::getenv("VELLOMY_KILL_AT_WRITE");
        char* rest = nullptr;
        if (value)
            said.at = std::strtol(value, &rest, 10);
        if (rest && *rest == ' ')
            said.path = rest + 1;
        return said;
    }();
    return stop;
}

/// Counts a write to `fd` when it is the file named, and kills the program at the one named.
void Count(int fd)
{
    Stop& stop = TheStop();
    struct stat open;
    struct stat named;
    if (stop.path.empty() || ::fstat(fd, &open) != 0 || ::stat(stop.path.c_str(), &named) != 0 ||
        open.st_dev != named.st_dev || open.st_ino != named.st_ino)
        return;
    if (++stop.writes == stop.at)
        ::raise(SIGKILL);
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
