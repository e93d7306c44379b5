#pragma once
// Which program holds a lease on a file, so that the user can be told what to close.
#include <wx/string.h>

#include <optional>
#include <string>
#include <sys/types.h>

struct stat;

namespace vellomy
{

/// The program that holds a lease on a file (as a backup, sync or file-sharing program does): the
/// process that has the file open with the lease on it, which the system's table of locks
/// (/proc/locks) leads to.
class LeaseHolder
{
public:
    LeaseHolder() = delete;

    /// The process that the table of locks `locks` (as /proc/locks reads) names as holding a
    /// lease on the file of device `device` and inode `inode`; none when it names none.
    static std::optional<pid_t> In(const std::string& locks, dev_t device, ino_t inode);
    /// The program that holds a lease on the file `info` tells of, for the user to read: its
    /// name and process, as "rsync" (process 4242); empty when the system does not tell. The
    /// process that took the lease is named only while it holds it still: once it ended, the
    /// lease is another's that shares the open file, and its number may be another program's.
    static wxString Of(const struct stat& info);
};

} // namespace vellomy
