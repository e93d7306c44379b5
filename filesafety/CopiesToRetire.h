#pragma once
// The kept copies that a look or a save retires: their records go at once, their copies and
// folders when the list goes, unless it was handed on first.
#include "filesafety/DiskSteps.h"
#include "filesafety/KeptFolder.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vellomy
{

/// Kept copies being retired. Retiring a copy takes its record at once (Retire): that decides,
/// and no look finds the copy again. What takes the time, deleting the copy and its folder, waits
/// in the list, done as the list goes, or on a RetiringWorker that it was handed to, while a
/// window goes on (KeptEntry::RemoveUnrecorded, which deletes a folder only while no record of it
/// stands and no save holds a file of it). Whatever stops that (a quit, a kill) leaves folders
/// without records, which the next look removes. Only entry names are held, no open files, so
/// that thousands take no more of the program's descriptors than one.
class CopiesToRetire
{
public:
    CopiesToRetire() = default;
    ~CopiesToRetire() { RetireNow(); }
    CopiesToRetire(CopiesToRetire&& other) noexcept : m_folders(std::move(other.m_folders))
    {
        other.m_folders.clear();
    }
    CopiesToRetire& operator=(CopiesToRetire&& other) noexcept;
    CopiesToRetire(const CopiesToRetire&) = delete;
    CopiesToRetire& operator=(const CopiesToRetire&) = delete;

    /// Retires the copy of the entry `entry` of the kept folder `kept`: its record goes now, with
    /// `steps`, and its key `key` (where known) after it, and its folder waits.
    void Retire(const OwnFolder& kept, const std::string& entry, const DiskSteps& steps,
                const std::string& key = std::string());
    /// Takes on the folder of the entry `entry`, which holds no record, to delete with `steps`.
    void RemoveFolder(const std::string& entry, const DiskSteps& steps);
    /// Takes on the folders of `others`.
    void Add(CopiesToRetire&& others);
    bool Empty() const { return m_folders.empty(); }
    size_t Count() const { return m_folders.size(); }

    /// Deletes the folders that wait now.
    void RetireNow();
    /// Deletes the last folder that waits: false when none did.
    bool RetireOne();
    /// Leaves the folders that wait on disk, without records, for a later look to remove.
    void LeaveOnDisk() { m_folders.clear(); }

private:
    std::vector<std::pair<std::string, DiskSteps>> m_folders;
};

} // namespace vellomy
