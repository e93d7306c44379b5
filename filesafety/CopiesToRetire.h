#pragma once
// The kept copies that a look or a save found to retire, retired when the list goes unless it
// was handed on first.
#include "filesafety/DiskSteps.h"
#include "filesafety/KeptEntry.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace vellomy
{

/// Kept copies to retire (KeptEntry::Retire), each with the disk steps of the look or save that
/// found it: retired when the list goes, unless they were handed on first (to a RetiringWorker,
/// so that a window goes on while thousands of copies are deleted). Retiring is the same
/// whenever it comes: a look that finds a record before it is retired judges it again.
class CopiesToRetire
{
public:
    CopiesToRetire() = default;
    ~CopiesToRetire() { RetireNow(); }
    CopiesToRetire(CopiesToRetire&& other) noexcept : m_copies(std::move(other.m_copies))
    {
        other.m_copies.clear();
    }
    CopiesToRetire& operator=(CopiesToRetire&& other) noexcept;
    CopiesToRetire(const CopiesToRetire&) = delete;
    CopiesToRetire& operator=(const CopiesToRetire&) = delete;

    void Add(KeptEntry copy, const DiskSteps& steps)
    {
        m_copies.emplace_back(std::move(copy), steps);
    }
    /// Takes on the copies of `others`.
    void Add(CopiesToRetire&& others);
    bool Empty() const { return m_copies.empty(); }
    size_t Count() const { return m_copies.size(); }

    /// Retires them all now.
    void RetireNow();
    /// Retires the last of them: false when there was none.
    bool RetireOne();
    /// Leaves them all on disk, as they are, for a later look to judge again.
    void LeaveOnDisk() { m_copies.clear(); }

private:
    std::vector<std::pair<KeptEntry, DiskSteps>> m_copies;
};

} // namespace vellomy
