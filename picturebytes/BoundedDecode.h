#pragma once
// Decoding picture bytes on the calling thread, within a bound of its processor time.
#include <wx/image.h>

#include <atomic>
#include <chrono>
#include <string_view>

namespace vellomy
{

/// One decode by a toolkit decoder, bounded.
class BoundedDecode
{
public:
    BoundedDecode() = delete;

    /// Decodes `bytes` with `decoder` into `image`, quietly, reading them through a
    /// BoundedPictureStream: true when the decoder made a picture from all of them before the
    /// thread spent `most` of processor time and before `stop` was set. What the decoder does
    /// after the stream stops is making the picture from what it read, at most as much work as
    /// a whole picture of its size; that picture is dropped. `image` is changed only on success.
    static bool Run(std::string_view bytes, wxImageHandler& decoder, std::chrono::nanoseconds most,
                    const std::atomic<bool>& stop, wxImage& image);
};

} // namespace vellomy
