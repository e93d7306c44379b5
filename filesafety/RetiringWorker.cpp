/*
 * Runs one background thread that drains two queues, copies to retire and looks to settle. Take
 * and Settle fill a queue under the mutex and wake the thread, which Wake starts on first use; Run
 * empties both queues at once and works on them unlocked. Wake touches the thread object without
 * the mutex, so Take and Settle must be called from one thread. Stopping is final: nothing clears
 * the flag again.
 */
#include "filesafety/RetiringWorker.h"

#include <algorithm>

namespace vellomy
{

RetiringWorker::~RetiringWorker()
{
    AskToStop();
    if (m_thread.joinable())
        m_thread.join();
    // Needs no lock, since the thread has ended by now.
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
    Wake();
}

void RetiringWorker::Settle(KeptCopyLook::Later later)
{
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        // An earlier finding no longer holds once the file is handed in again, so it goes in the
        // same locked step that queues the new work.
        Forget(later.file);
        m_settling.push_back(std::move(later));
    }
    Wake();
}

bool RetiringWorker::FoundNothingFor(const FileIdentity& file)
{
    const std::lock_guard<std::mutex> hold(m_mutex);
    return std::any_of(m_nothingFor.begin(), m_nothingFor.end(),
                       [&](const FileIdentity& settled) { return settled.IsSameFile(file); });
}

void RetiringWorker::Forget(const FileIdentity& file)
{
    m_nothingFor.erase(std::remove_if(m_nothingFor.begin(), m_nothingFor.end(),
                                      [&](const FileIdentity& settled)
                                      { return settled.IsSameFile(file); }),
                       m_nothingFor.end());
}

void RetiringWorker::Wake()
{
    if (!m_thread.joinable())
        m_thread = std::thread([this] { Run(); });
    m_wake.notify_all();
}

void RetiringWorker::AskToStop()
{
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        // Set under the mutex although it is atomic: otherwise the thread could test the flag,
        // miss the notification and then sleep on, and the join would hang.
        m_stopping = true;
    }
    m_wake.notify_all();
}

bool RetiringWorker::Idle()
{
    const std::lock_guard<std::mutex> hold(m_mutex);
    return m_waiting.Empty() && m_settling.empty() && !m_working;
}

void RetiringWorker::Run()
{
    std::unique_lock<std::mutex> hold(m_mutex);
    for (;;)
    {
        m_working = false;
        m_wake.wait(hold,
                    [this] { return m_stopping || !m_waiting.Empty() || !m_settling.empty(); });
        if (m_stopping)
            return;
        CopiesToRetire inHand = std::move(m_waiting);
        std::vector<KeptCopyLook::Later> toSettle;
        toSettle.swap(m_settling);
        // Set before the lock is released, so Idle never sees empty queues while their work is
        // still in hand.
        m_working = true;
        hold.unlock();
        while (!m_stopping && inHand.RetireOne())
        {
        }
        inHand.LeaveOnDisk();
        std::vector<FileIdentity> nothingFor;
        // A reading cut short by a stop records nothing.
        for (const KeptCopyLook::Later& later : toSettle)
            if (!m_stopping && KeptCopyLook::Settle(later, m_stopping))
                nothingFor.push_back(later.file);
        hold.lock();
        // Of what was handed again meanwhile, only the later answer counts.
        for (const FileIdentity& file : nothingFor)
            if (std::none_of(m_settling.begin(), m_settling.end(),
                             [&](const KeptCopyLook::Later& again)
                             { return again.file.IsSameFile(file); }))
                m_nothingFor.push_back(file);
    }
}

} // namespace vellomy
