#pragma once
// Writing every byte of a piece to an open file, as the saving classes need it.
#include <cstddef>
#include <sys/types.h>

namespace vellomy
{

/// Writes all `count` bytes at `offset` of the file, going on after short writes and
/// interruptions. False, with errno set to the system's reason, when the system refuses.
bool WriteAllAt(int fd, const void* data, size_t count, off_t offset);

} // namespace vellomy
