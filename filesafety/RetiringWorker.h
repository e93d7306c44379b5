#pragma once
// Retiring kept copies on a thread of its own, while a window goes on.
#include "filesafety/CopiesToRetire.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vellomy
{

/// Retires the kept copies it is handed, one after the other, on a thread of its own, so that a
/// window never waits while a look or a save deletes thousands of them. Only files of the kept
/// folder are touched there, nothing of the window's. When it goes (the program quits), it stops
/// once the copy in hand is retired: the others stay on disk, whole, and the next look judges
/// them again.
class RetiringWorker
{
public:
    RetiringWorker() = default;
    ~RetiringWorker();
    RetiringWorker(const RetiringWorker&) = delete;
    RetiringWorker& operator=(const RetiringWorker&) = delete;

    /// Retires `copies` after those it was handed before.
    void Take(CopiesToRetire copies);
    /// Asks it to stop once the copy in hand is retired, leaving the others on disk, as it does
    /// when it goes; it goes at once then.
    void AskToStop();
    /// Whether it has retired all it was handed.
    bool Idle();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    CopiesToRetire m_waiting; // under m_mutex
    bool m_retiring = false;  // under m_mutex: copies are in hand
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace vellomy
