/*
 * Runs decodes on a small pool of threads and brings the results back to the window's thread.
 * Start queues a job; Work takes it, runs it outside the lock and puts it in m_finished; HandOver,
 * on the timer, or WaitFor, on demand, takes it out of there and delivers it. One mutex guards the
 * three job lists and the flags beside them, while m_onTheirWay and the timer belong to the
 * window's thread and need no lock.
 */
#include "picturebytes/PictureDecoding.h"

#include "picturebytes/BoundedDecode.h"
#include "picturebytes/DecodeJob.h"
#include "picturebytes/PictureBytes.h"
#include "picturebytes/PictureDecode.h"
#include "picturebytes/PictureHandlers.h"

#include <wx/module.h>
#include <wx/timer.h>

#include <algorithm>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vellomy
{

namespace
{

constexpr std::chrono::milliseconds BaseTime(500);
constexpr std::chrono::nanoseconds PixelTime(100);
constexpr int HandOverEvery = 10; // milliseconds
// Decoding threads yield to the window's thread, which a user waits on.
constexpr int DecodingNiceness = 10;

std::unique_ptr<PictureDecoding>& SharedDecoding()
{
    static std::unique_ptr<PictureDecoding> decoding;
    return decoding;
}

/// Ends the program's decoding before the toolkit's picture readers go.
class PictureDecodingModule : public wxModule
{
public:
    // Modules exit in the reverse order of their start, so this dependency has the decoding
    // threads joined before wxImageModule deletes the handlers that jobs point to.
    PictureDecodingModule() { AddDependency("wxImageModule"); }
    bool OnInit() override { return true; }
    void OnExit() override { PictureDecoding::EndShared(); }

private:
    wxDECLARE_DYNAMIC_CLASS(PictureDecodingModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(PictureDecodingModule, wxModule);

} // namespace

void DecodeJob::Run()
{
    const PictureBytes checked(bytes);
    const std::optional<wxSize> size = checked.WholeSize();
    wxImage made;
    // The order matters: the decoder runs only on bytes that passed WholeSize, and a picture of
    // another size than the one checked counts as not decoded.
    decoded = size && decoder && BoundedDecode::Run(bytes, *decoder, most, stop, made) &&
              made.GetSize() == *size;
    if (decoded)
        picture = made;
}

class PictureDecoding::Delivery : public wxTimer
{
public:
    explicit Delivery(PictureDecoding& decoding) : m_decoding(decoding) {}
    void Notify() override { m_decoding.HandOver(); }

private:
    PictureDecoding& m_decoding;
};

PictureDecoding& PictureDecoding::Shared()
{
    std::unique_ptr<PictureDecoding>& decoding = SharedDecoding();
    if (!decoding)
        decoding.reset(new PictureDecoding);
    return *decoding;
}

void PictureDecoding::EndShared()
{
    SharedDecoding().reset();
}

PictureDecoding::PictureDecoding() : m_delivery(std::make_unique<Delivery>(*this)) {}

PictureDecoding::~PictureDecoding()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so that a thread cannot miss it between testing its condition and
        // going to sleep. Jobs still queued are dropped, and running ones are told to stop so that
        // the joins below need not wait for whole decodes.
        m_ending = true;
        for (const std::shared_ptr<DecodeJob>& job : m_queue)
            job->stop = true;
        for (const std::shared_ptr<DecodeJob>& job : m_running)
            job->stop = true;
    }
    m_workCame.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
    m_delivery->Stop();
}

std::chrono::nanoseconds PictureDecoding::MostProcessorTime(const wxSize& size)
{
    // A side below 1 counts as 1, and the product is made in long long because two int sides can
    // exceed an int. For 1000 by 1000 pixels the bound is 500 ms + 100 ms = 600 ms.
    const long long pixels = static_cast<long long>(std::max(size.x, 1)) * std::max(size.y, 1);
    return BaseTime + PixelTime * pixels;
}

size_t PictureDecoding::MostThreads()
{
    cpu_set_t usable;
    CPU_ZERO(&usable);
    // The affinity mask counts, not the machine: a program confined to 2 of 16 processors gets 2
    // threads, one allowed all 16 gets 4, and a failed call gives 1.
    const int processors =
        sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1;
    return static_cast<size_t>(std::clamp(processors, 1, 4));
}

std::shared_ptr<PictureDecode>
PictureDecoding::Start(std::string bytes, std::function<void(const PictureDecode&)> whenEnded)
{
    auto kept = std::make_shared<const std::string>(std::move(bytes));
    // Taken before `kept` is moved: that passes on the ownership only, and the string stays where
    // it is, so the view stays valid.
    const std::string_view view(*kept);
    return Start(std::move(kept), view, std::move(whenEnded));
}

std::shared_ptr<PictureDecode>
PictureDecoding::Start(std::shared_ptr<const std::vector<unsigned char>> bytes,
                       std::function<void(const PictureDecode&)> whenEnded)
{
    const std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return Start(std::move(bytes), view, std::move(whenEnded));
}

std::shared_ptr<PictureDecode>
PictureDecoding::Start(std::shared_ptr<const void> keeper, std::string_view bytes,
                       std::function<void(const PictureDecode&)> whenEnded)
{
    auto job = std::make_shared<DecodeJob>();
    job->keeper = std::move(keeper);
    job->bytes = bytes;
    const PictureBytes picture(job->bytes);
    if (picture.Type() != wxBITMAP_TYPE_INVALID)
    {
        // Registered and looked up here, as the toolkit's handler list has no lock; the decoding
        // thread uses the pointer kept in the job.
        EnsurePictureHandler(picture.Type());
        job->decoder = wxImage::FindHandler(picture.Type());
    }
    job->most = MostProcessorTime(picture.AnnouncedSize().value_or(wxSize(1, 1)));
    auto decode = std::make_shared<PictureDecode>(*this, job, std::move(whenEnded));
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(job));
        // A thread is added only when none waits for work; at the limit the job stays queued until
        // a thread is free.
        if (m_waitingThreads == 0 && m_threads.size() < MostThreads())
            m_threads.emplace_back([this] { Work(); });
    }
    m_workCame.notify_one();
    // The job may have finished by now, but it is delivered on this thread, so the count rises
    // before Deliver lowers it.
    ++m_onTheirWay;
    if (!m_delivery->IsRunning())
        m_delivery->Start(HandOverEvery);
    return decode;
}

void PictureDecoding::Work()
{
    // Linux keeps niceness for each thread, so giving the thread's own id leaves the window's
    // thread as it was.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), DecodingNiceness);
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true)
    {
        ++m_waitingThreads;
        m_workCame.wait(lock, [this] { return m_ending || !m_queue.empty(); });
        --m_waitingThreads;
        if (m_ending)
            return;
        std::shared_ptr<DecodeJob> job = std::move(m_queue.front());
        m_queue.pop_front();
        m_running.push_back(job);
        lock.unlock();
        // A job stopped while queued skips the decode but still goes to m_finished, or
        // m_onTheirWay would never fall back to 0.
        if (!job->stop)
            job->Run();
        lock.lock();
        // Leaves m_running and enters m_finished under one lock, so Settle cannot find the job in
        // neither list and return too early.
        m_running.erase(std::find(m_running.begin(), m_running.end(), job));
        job->finished = true;
        // The job goes back whole: the window's thread lets it go, with its picture.
        m_finished.push_back(std::move(job));
        m_workEnded.notify_all();
    }
}

void PictureDecoding::Deliver(DecodeJob& job)
{
    // Lowered before the holder is told, so a callback that asks Idle no longer counts this job;
    // it falls for a job without a holder too.
    --m_onTheirWay;
    if (job.ticket)
        job.ticket->End(job);
}

void PictureDecoding::HandOver()
{
    std::vector<std::shared_ptr<DecodeJob>> ended;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ended.swap(m_finished);
    }
    // Whoever is told may start or let go of decodes: the list is this call's own.
    for (const std::shared_ptr<DecodeJob>& job : ended)
        Deliver(*job);
    // Checked after the loop, since a callback may have started another decode that still needs
    // the timer.
    if (m_onTheirWay == 0)
        m_delivery->Stop();
}

void PictureDecoding::WaitFor(const std::shared_ptr<DecodeJob>& job, std::chrono::milliseconds most)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // On a time-out the job stays where it is, and the timer delivers it later.
        if (!m_workEnded.wait_for(lock, most, [&job] { return job->finished; }))
            return;
        const auto found = std::find(m_finished.begin(), m_finished.end(), job);
        if (found == m_finished.end())
            return; // handed over already, on its way to whoever waits
        // Taken out so that HandOver cannot deliver it again. The lock ends before Deliver, as a
        // callback may call Start, which takes the same mutex.
        m_finished.erase(found);
    }
    const std::shared_ptr<DecodeJob> ended = job; // kept while whoever waits lets go of it
    Deliver(*ended);
}

void PictureDecoding::Settle()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // With both lists empty, each job is in m_finished or already delivered. A decode that a
        // callback starts during the hand-over is not waited for.
        m_workEnded.wait(lock, [this] { return m_queue.empty() && m_running.empty(); });
    }
    HandOver();
}

} // namespace vellomy
