#include "filesafety/FileAttributes.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <sys/xattr.h>
#include <vector>

namespace vellomy
{

namespace
{
/// The names of the open file's attributes; none where its file system keeps none. False, with
/// errno set, when they cannot be listed.
bool NamesOf(int fd, std::vector<std::string>& names)
{
    names.clear();
    for (;;)
    {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        std::string list(static_cast<size_t>(size), '\0');
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE)
            continue; // one was added meanwhile
        if (got < 0)
            return false;
        for (size_t at = 0; at < static_cast<size_t>(got);)
        {
            const size_t end = list.find('\0', at);
            if (end == std::string::npos)
                break;
            names.push_back(list.substr(at, end - at));
            at = end + 1;
        }
        return true;
    }
}

/// The value of the open file's attribute `name`: none, with errno set, when it cannot be read.
bool ValueOf(int fd, const std::string& name, std::string& value)
{
    for (;;)
    {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        value.assign(static_cast<size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return false;
        value.resize(static_cast<size_t>(got));
        return true;
    }
}
} // namespace

bool CopyAttributes(int from, int to, const DiskSteps& steps)
{
    std::vector<std::string> names;
    std::vector<std::string> present;
    if (!NamesOf(from, names) || !NamesOf(to, present))
        return false;
    std::string value;
    std::string already;
    for (const std::string& name : names)
    {
        if (!ValueOf(from, name, value))
            return false;
        if (ValueOf(to, name, already) && already == value)
            continue;
        if (!steps.Go(DiskStep::SetAttribute) ||
            ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    for (const std::string& name : present)
        if (std::find(names.begin(), names.end(), name) == names.end() &&
            (!steps.Go(DiskStep::RemoveAttribute) || ::fremovexattr(to, name.c_str()) != 0))
            return false;
    return true;
}

} // namespace vellomy
