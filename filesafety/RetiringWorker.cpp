#include "filesafety/RetiringWorker.h"

namespace vellomy
{

RetiringWorker::~RetiringWorker()
{
    AskToStop();
    if (m_thread.joinable())
        m_thread.join();
    m_waiting.LeaveOnDisk();
}

void RetiringWorker::Take(CopiesToRetire copies)
{
    if (copies.Empty())
        return;
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_waiting.Add(std::move(copies));
    }
    if (!m_thread.joinable())
        m_thread = std::thread([this] { Run(); });
    m_wake.notify_all();
}

void RetiringWorker::AskToStop()
{
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
}

bool RetiringWorker::Idle()
{
    const std::lock_guard<std::mutex> hold(m_mutex);
    return m_waiting.Empty() && !m_retiring;
}

void RetiringWorker::Run()
{
    std::unique_lock<std::mutex> hold(m_mutex);
    for (;;)
    {
        m_retiring = false;
        m_wake.wait(hold, [this] { return m_stopping || !m_waiting.Empty(); });
        if (m_stopping)
            return;
        CopiesToRetire inHand = std::move(m_waiting);
        m_retiring = true;
        hold.unlock();
        while (!m_stopping && inHand.RetireOne())
        {
        }
        inHand.LeaveOnDisk();
        hold.lock();
    }
}

} // namespace vellomy
