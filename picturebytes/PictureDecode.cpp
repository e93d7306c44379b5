/*
 * Ties a decode's holder to its job: the constructor points the job's ticket at this object, and
 * End or the destructor, whichever comes first, cuts the tie so that the job never reaches a
 * holder that is gone.
 */
#include "picturebytes/PictureDecode.h"

#include "picturebytes/DecodeJob.h"
#include "picturebytes/PictureDecoding.h"

namespace vellomy
{

PictureDecode::PictureDecode(PictureDecoding& decoding, std::shared_ptr<DecodeJob> job,
                             std::function<void(const PictureDecode&)> whenEnded)
    : m_decoding(decoding), m_job(std::move(job)), m_whenEnded(std::move(whenEnded))
{
    m_job->ticket = this;
}

PictureDecode::~PictureDecode()
{
    if (!m_job)
        return;
    // The job is still delivered and counted without a ticket, but nobody is told.
    m_job->ticket = nullptr;
    m_job->stop = true;
}

bool PictureDecode::Wait(std::chrono::milliseconds most)
{
    if (m_state == State::Decoding && m_job)
        m_decoding.WaitFor(m_job, most);
    return m_state != State::Decoding;
}

void PictureDecode::End(DecodeJob& job)
{
    job.ticket = nullptr;
    m_state = job.decoded ? State::Decoded : State::Unreadable;
    m_picture = job.picture;
    job.picture = wxImage();
    m_job.reset();
    // Last: whoever is told may let this decode go.
    if (m_whenEnded)
    {
        // Moved to a local, so that the function outlives this object if the call destroys it.
        const std::function<void(const PictureDecode&)> tell = std::move(m_whenEnded);
        tell(*this);
    }
}

} // namespace vellomy
