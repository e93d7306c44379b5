#pragma once
// Retiring kept copies, and reading what an open's look left for later, on a thread of its own,
// while a window goes on.
#include "filesafety/CopiesToRetire.h"
#include "filesafety/KeptCopyLook.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace vellomy
{

/// Retires the kept copies it is handed, one after the other, on a thread of its own, so that a
/// window never waits while a look or a save deletes thousands of them; and then reads what the
/// first look of an open left for later (KeptCopyLook::Settle), so that a window never waits
/// while the kept folder's records without keys or a copy of a gigabyte are read. Only files of
/// the kept folder are touched there, nothing of the window's. When it goes (the program quits),
/// it stops once the copy in hand is retired, or the piece in hand read: the others stay on
/// disk, whole, and the next look judges them again.
class RetiringWorker
{
public:
    RetiringWorker() = default;
    ~RetiringWorker();
    RetiringWorker(const RetiringWorker&) = delete;
    RetiringWorker& operator=(const RetiringWorker&) = delete;

    /// Retires `copies` after those it was handed before.
    void Take(CopiesToRetire copies);
    /// Reads what the look of an open of `later` left for later, once it has retired what it
    /// was handed.
    void Settle(KeptCopyLook::Later later);
    /// Whether it has read what was left for later of the file `file`, the last it was handed
    /// of it, and found nothing that a look before a save of the file would show.
    bool FoundNothingFor(const FileIdentity& file);
    /// Asks it to stop once the copy in hand is retired, leaving the others on disk, as it does
    /// when it goes; it goes at once then.
    void AskToStop();
    /// Whether it has retired and read all it was handed.
    bool Idle();

private:
    /// Wakes the thread, starting it first.
    void Wake();
    /// Forgets what it found of the file `file`; under m_mutex.
    void Forget(const FileIdentity& file);
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    CopiesToRetire m_waiting;                    // under m_mutex
    std::vector<KeptCopyLook::Later> m_settling; // under m_mutex
    std::vector<FileIdentity> m_nothingFor;      // under m_mutex: files settled, nothing found
    bool m_working = false;                      // under m_mutex: work is in hand
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace vellomy
