/*
 * Writes a whole buffer at a given offset by repeating pwrite, which leaves the descriptor's own
 * position where it was.
 */
#include "document/FileWrites.h"

#include <cerrno>
#include <unistd.h>

namespace vellomy
{

bool WriteAllAt(int fd, const void* data, size_t count, off_t offset)
{
    const char* bytes = static_cast<const char*>(data);
    while (count > 0)
    {
        const ssize_t wrote = ::pwrite(fd, bytes, count, offset);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return false;
        if (wrote == 0)
        {
            errno = EIO; // no progress and no reason: never taken for success
            return false;
        }
        // When 10 of 30 bytes went out at offset 100, the next call writes 20 at 110.
        bytes += wrote;
        count -= static_cast<size_t>(wrote);
        offset += wrote;
    }
    return true;
}

} // namespace vellomy
