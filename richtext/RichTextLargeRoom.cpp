#include "richtext/RichTextLargeRoom.h"

#include <cstdint>
#include <sys/mman.h>

namespace vellomy
{

namespace
{

constexpr uintptr_t LargePage = 2 * 1024 * 1024;
// Room this large is a mapping of its own, which goes with its pages' advice when it is freed;
// below it the small pages' faults cost little.
constexpr size_t LargeRoom = 32 * 1024 * 1024;

} // namespace

void ReserveLargeRoom(std::string& bytes, size_t size)
{
    const bool fresh = bytes.capacity() < size;
    bytes.reserve(size);
    if (!fresh || size < LargeRoom)
        return;
    // Only the large pages wholly within the room not yet written.
    const auto room = reinterpret_cast<uintptr_t>(bytes.data());
    const uintptr_t first = (room + bytes.size() + LargePage - 1) & ~(LargePage - 1);
    const uintptr_t end = (room + bytes.capacity()) & ~(LargePage - 1);
    // Advice: a system without large pages fills the room as before.
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

} // namespace vellomy
