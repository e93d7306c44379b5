#pragma once
// A picture on its way from its bytes: whoever shows it keeps this while it is decoded off the
// window's thread, shows a placeholder meanwhile, then the picture or a picture that cannot be
// read.
#include <wx/image.h>

#include <chrono>
#include <functional>
#include <memory>

namespace vellomy
{

class PictureDecoding;
struct DecodeJob;

/// One picture's decode as the window's thread sees it (PictureDecoding::Start makes it). Used on
/// the window's thread only. Letting it go stops a decode that still runs.
class PictureDecode
{
public:
    enum class State
    {
        Decoding,
        Decoded,
        /// The bytes do not hold a whole picture, or the decoder could not make one within its
        /// bound.
        Unreadable
    };

    PictureDecode(PictureDecoding& decoding, std::shared_ptr<DecodeJob> job,
                  std::function<void(const PictureDecode&)> whenEnded);
    ~PictureDecode();
    PictureDecode(const PictureDecode&) = delete;
    PictureDecode& operator=(const PictureDecode&) = delete;

    State GetState() const { return m_state; }
    /// The picture once Decoded; not IsOk() before.
    const wxImage& GetPicture() const { return m_picture; }

    /// Waits here up to `most` for the decode to end (as printing does for the pictures it
    /// prints); true when it has ended.
    bool Wait(std::chrono::milliseconds most);

    /// The decoding hands over what came of the job, then tells whoever waits.
    void End(DecodeJob& job);

private:
    PictureDecoding& m_decoding;
    std::shared_ptr<DecodeJob> m_job;
    std::function<void(const PictureDecode&)> m_whenEnded;
    State m_state = State::Decoding;
    wxImage m_picture;
};

} // namespace vellomy
