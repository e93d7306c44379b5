#pragma once
// One picture's decode as the decoding threads and the window's thread share it (PictureDecoding
// and PictureDecode only).
#include <wx/image.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string_view>

namespace vellomy
{

class PictureDecode;

/// The bytes of one picture, its decoder and what came of them.
struct DecodeJob
{
    /// The bytes, which do not change while the job holds them.
    std::shared_ptr<const void> keeper;
    std::string_view bytes;
    /// The toolkit's decoder of their type, looked up on the window's thread; none for bytes of
    /// no type the program reads.
    wxImageHandler* decoder = nullptr;
    std::chrono::nanoseconds most{0};
    /// Set on any thread when no one waits for the picture any more.
    std::atomic<bool> stop{false};

    // Written by the decoding thread before it hands the job back, under the decoding's lock;
    // read by the window's thread after it took the job back.
    bool decoded = false;
    wxImage picture;
    bool finished = false;

    /// The window's thread only: who waits for the picture.
    PictureDecode* ticket = nullptr;

    /// On a decoding thread: the bytes are checked whole (PictureBytes) and decoded within the
    /// bound, to a picture of the size they announce. The decoding thread holds no picture after.
    void Run();
};

} // namespace vellomy
