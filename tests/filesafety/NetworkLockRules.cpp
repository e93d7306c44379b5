/*
 * A process-wide switch, set by the constructor and cleared by the destructor, decides whether the
 * flock defined here checks the descriptor's access mode before making the system call.
 */
#include "NetworkLockRules.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
std::atomic<bool> networkRules{false};
// Not reset when an object goes, so it adds up over the whole process.
std::atomic<int> refused{0};
} // namespace

// Stands before the system's flock for every caller in the test program.
extern "C" int flock(int fd, int operation) noexcept
{
    if (networkRules && (operation & LOCK_UN) == 0)
    {
        // A closed fd gives -1 & O_ACCMODE, which is 3 and matches no mode below, so it is refused
        // and counted too.
        const int access = ::fcntl(fd, F_GETFL) & O_ACCMODE;
        const bool exclusive = (operation & LOCK_EX) != 0;
        if (access != O_RDWR && (exclusive ? access != O_WRONLY : access != O_RDONLY))
        {
            ++refused;
            errno = EBADF;
            return -1;
        }
    }
    // The raw system call, since calling flock by name would come back here.
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

namespace vellomy::test
{

NetworkLockRules::NetworkLockRules()
{
    networkRules = true;
}

NetworkLockRules::~NetworkLockRules()
{
    networkRules = false;
}

int NetworkLockRules::Refused()
{
    return refused;
}

} // namespace vellomy::test
