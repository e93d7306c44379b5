#include "filesafety/LeaseHolder.h"

#include "filesafety/FileWrites.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace vellomy
{

namespace
{
/// What the open file `name` of the folder `folder` holds, up to `most` bytes: empty when it
/// cannot be read.
std::string SmallFileAt(int folder, const char* name, size_t most = 64 * 1024)
{
    const OpenDescriptor fd(::openat(folder, name, O_RDONLY | O_CLOEXEC));
    std::string bytes;
    if (!fd.IsOpen())
        return bytes;
    char piece[4096];
    for (ssize_t got; bytes.size() < most && (got = ::read(fd.Get(), piece, sizeof piece)) > 0;)
        bytes.append(piece, static_cast<size_t>(got));
    return bytes;
}

/// The lines of a process's description of one of its open files (/proc/PID/fdinfo/FD) that tell
/// the locks on it, as the table of locks writes them.
std::string LockLines(const std::string& fdinfo)
{
    constexpr const char* Mark = "lock:";
    std::istringstream lines(fdinfo);
    std::string locks;
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, std::char_traits<char>::length(Mark), Mark) == 0)
            locks += line.substr(std::char_traits<char>::length(Mark)) + "\n";
    return locks;
}

/// Whether the process whose folder of /proc is open as `process` holds a lease on the file of
/// `device` and `inode`: one of its open files carries the lease. The process that took the
/// lease may have ended and left it to another that shares the open file. Only the system's own
/// descriptions of the open files are read, never the files, so that no file system is waited on.
bool HoldsLease(int process, dev_t device, ino_t inode)
{
    const OpenDescriptor infos(::openat(process, "fdinfo", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    bool holds = false;
    if (infos.IsOpen())
        ForEachName(infos.Get(),
                    [&](const char* fd)
                    {
                        holds = holds || LeaseHolder::In(LockLines(SmallFileAt(infos.Get(), fd)),
                                                         device, inode)
                                             .has_value();
                    });
    return holds;
}

bool IsProcessNumber(const char* name)
{
    for (const char* c = name; *c; ++c)
        if (!std::isdigit(static_cast<unsigned char>(*c)))
            return false;
    return *name != '\0';
}

/// The name and number of the process `pid`, for the user to read, when it holds a lease on the
/// file of `device` and `inode`; empty when it does not, or has ended. Its folder of /proc is
/// held open meanwhile, so that what is read is of that process, never of one that took its
/// number since.
wxString NamedIfHolding(pid_t pid, dev_t device, ino_t inode)
{
    const std::string folder = "/proc/" + std::to_string(pid);
    const OpenDescriptor process(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!process.IsOpen() || !HoldsLease(process.Get(), device, inode))
        return wxString();
    std::string name = SmallFileAt(process.Get(), "comm", 256);
    if (!name.empty() && name.back() == '\n')
        name.pop_back();
    if (name.empty())
        return wxString();
    return wxString::Format("\"%s\" (process %ld)", wxString::FromUTF8(name.c_str()),
                            static_cast<long>(pid));
}
} // namespace

std::optional<pid_t> LeaseHolder::In(const std::string& locks, dev_t device, ino_t inode)
{
    std::istringstream lines(locks);
    for (std::string line; std::getline(lines, line);)
    {
        // "1: LEASE  ACTIVE    WRITE 1784 fe:00:10953359 0 EOF"; a line "1: -> LEASE ..." is
        // a process that waits for it.
        std::istringstream words(line);
        std::vector<std::string> word;
        for (std::string each; words >> each;)
            word.push_back(each);
        if (word.size() < 6 || word[1] != "LEASE")
            continue;
        unsigned major = 0;
        unsigned minor = 0;
        uintmax_t number = 0;
        char end = 0;
        long pid = 0;
        if (std::sscanf(word[5].c_str(), "%x:%x:%ju%c", &major, &minor, &number, &end) != 3 ||
            std::sscanf(word[4].c_str(), "%ld%c", &pid, &end) != 1 || pid <= 0)
            continue;
        if (major == ::major(device) && minor == ::minor(device) &&
            number == static_cast<uintmax_t>(inode))
            return static_cast<pid_t>(pid);
    }
    return std::nullopt;
}

wxString LeaseHolder::Of(const struct stat& info)
{
    // The table names the process that took the lease, which may have ended, its number taken
    // by another since: the holder is a process that has the file open with the lease on it.
    const std::optional<pid_t> taker =
        In(SmallFileAt(AT_FDCWD, "/proc/locks", 1 << 20), info.st_dev, info.st_ino);
    if (!taker)
        return wxString();
    wxString named = NamedIfHolding(*taker, info.st_dev, info.st_ino);
    const OpenDescriptor proc(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!named.empty() || !proc.IsOpen())
        return named;
    ForEachName(proc.Get(),
                [&](const char* name)
                {
                    if (named.empty() && IsProcessNumber(name))
                        named = NamedIfHolding(static_cast<pid_t>(std::stol(name)), info.st_dev,
                                               info.st_ino);
                });
    return named;
}

} // namespace vellomy
