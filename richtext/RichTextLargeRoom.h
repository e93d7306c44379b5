// Room for the stored form of a long text, reserved at once.
#pragma once

#include <cstddef>
#include <string>

namespace vellomy
{

/// Reserves room for `size` bytes in `bytes`. Fresh room of tens of megabytes or more is backed
/// by large pages where the system offers them: filling hundreds of megabytes a small page at a
/// time costs a fault for each page, which was most of what storing a long text cost.
void ReserveLargeRoom(std::string& bytes, size_t size);

} // namespace vellomy
