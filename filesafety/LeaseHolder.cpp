#include "filesafety/LeaseHolder.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

namespace vellomy
{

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
    std::ifstream table("/proc/locks");
    std::stringstream locks;
    locks << table.rdbuf();
    const std::optional<pid_t> pid = In(locks.str(), info.st_dev, info.st_ino);
    if (!pid)
        return wxString();
    std::ifstream comm("/proc/" + std::to_string(*pid) + "/comm");
    std::string name;
    if (!std::getline(comm, name) || name.empty())
        return wxString();
    return wxString::Format("\"%s\" (process %ld)", wxString::FromUTF8(name.c_str()),
                            static_cast<long>(*pid));
}

} // namespace vellomy
