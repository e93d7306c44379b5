#pragma once
// Pictures are decoded off the window's thread: the window never waits on a decoder. A few
// decoding threads, at a lower priority than the window's, take the pictures in turn; each
// decode is bounded by the processor time a whole picture of its size could take, several times
// over, so that the next unknown shape of bytes that keeps a decoder busy ends as a picture that
// cannot be read. Finished pictures are handed to the window's thread by a timer that runs while
// any are on their way.
#include <wx/gdicmn.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vellomy
{

class PictureDecode;
struct DecodeJob;

/// The decoding of pictures of the program. Used on the window's thread, but for its own threads.
class PictureDecoding
{
public:
    /// The program's decoding, made on first use; it ends with the toolkit, stopping what still
    /// runs.
    static PictureDecoding& Shared();
    /// Ends the program's decoding (the toolkit's end does).
    static void EndShared();

    /// Starts decoding `bytes` (PNG, JPEG or BMP by their contents) off this thread. The
    /// toolkit's decoder of their type is registered first where it is missing. `whenEnded` is
    /// called on this thread once the decode has ended, while the returned decode lives.
    std::shared_ptr<PictureDecode> Start(std::string bytes,
                                         std::function<void(const PictureDecode&)> whenEnded = {});
    /// Start with bytes that stay unchanged while the decode holds them, shared, not copied.
    std::shared_ptr<PictureDecode> Start(std::shared_ptr<const std::vector<unsigned char>> bytes,
                                         std::function<void(const PictureDecode&)> whenEnded = {});

    /// Whether every decode started has ended and been handed over.
    bool Idle() const { return m_onTheirWay == 0; }
    /// Waits here until every decode started has ended, and hands each over.
    void Settle();

    /// The most processor time a decode of a picture of `size` may take: half a second and
    /// 100 ns a pixel, several times what the toolkit's decoders take for a whole picture of
    /// that size (about 20 to 30 ns a pixel for PNG, JPEG and BMP).
    static std::chrono::nanoseconds MostProcessorTime(const wxSize& size);

    /// How many threads decode at most: the processors this program may use, up to four.
    static size_t MostThreads();

    /// Waits here up to `most` for the job to end, and hands it over when it has (PictureDecode).
    void WaitFor(const std::shared_ptr<DecodeJob>& job, std::chrono::milliseconds most);
    /// Hands the jobs that ended over to whoever waits for them (the timer does).
    void HandOver();

    ~PictureDecoding();
    PictureDecoding(const PictureDecoding&) = delete;
    PictureDecoding& operator=(const PictureDecoding&) = delete;

private:
    class Delivery;

    PictureDecoding();
    /// Start of the bytes that `keeper` holds.
    std::shared_ptr<PictureDecode> Start(std::shared_ptr<const void> keeper, std::string_view bytes,
                                         std::function<void(const PictureDecode&)> whenEnded);
    /// A decoding thread: takes jobs until the decoding ends.
    void Work();
    /// The window's thread: what came of one job goes to whoever waits for it.
    void Deliver(DecodeJob& job);

    mutable std::mutex m_mutex;
    std::condition_variable m_workCame;
    std::condition_variable m_workEnded;
    std::deque<std::shared_ptr<DecodeJob>> m_queue;
    std::vector<std::shared_ptr<DecodeJob>> m_running;
    std::vector<std::shared_ptr<DecodeJob>> m_finished;
    size_t m_waitingThreads = 0;
    bool m_ending = false;
    std::vector<std::thread> m_threads;

    // The window's thread only.
    std::unique_ptr<Delivery> m_delivery;
    size_t m_onTheirWay = 0;
};

} // namespace vellomy
