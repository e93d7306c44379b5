/*
 * Retires kept copies in two stages: the record goes first, then the folder waits in a list until
 * RetireNow or RetireOne deletes it. Moving or adding a list hands over that duty and empties the
 * source.
 */
#include "filesafety/CopiesToRetire.h"

#include "filesafety/KeptEntry.h"

#include <iterator>

namespace vellomy
{

CopiesToRetire& CopiesToRetire::operator=(CopiesToRetire&& other) noexcept
{
    if (this != &other)
    {
        // The folders already waiting here are deleted first, as replacing the list would forget
        // them.
        RetireNow();
        m_folders = std::move(other.m_folders);
        other.m_folders.clear();
    }
    return *this;
}

void CopiesToRetire::Retire(const OwnFolder& kept, const std::string& entry, const DiskSteps& steps,
                            const std::string& key)
{
    // Where its record cannot go, nothing can wait: the copy goes now, and the record of nothing
    // at the next look.
    if (!KeptEntry::RemoveRecord(kept, entry, steps))
    {
        KeptEntry::RemoveCopyAndFolder(kept, entry, steps);
        return;
    }
    if (!key.empty())
        kept.RemoveLink(key);
    RemoveFolder(entry, steps);
}

void CopiesToRetire::RemoveFolder(const std::string& entry, const DiskSteps& steps)
{
    m_folders.emplace_back(entry, steps);
}

void CopiesToRetire::Add(CopiesToRetire&& others)
{
    m_folders.insert(m_folders.end(), std::make_move_iterator(others.m_folders.begin()),
                     std::make_move_iterator(others.m_folders.end()));
    // Moving the elements leaves emptied entries behind, which the other list's destructor would
    // otherwise try to remove.
    others.m_folders.clear();
}

void CopiesToRetire::RetireNow()
{
    if (m_folders.empty())
        return;
    const OwnFolder kept = KeptFolder::Open();
    for (const auto& [entry, steps] : m_folders)
        KeptEntry::RemoveUnrecorded(kept, entry, steps);
    m_folders.clear();
}

bool CopiesToRetire::RetireOne()
{
    if (m_folders.empty())
        return false;
    // Taken off the list before the removal, so the entry is not tried again by this list.
    const auto folder = std::move(m_folders.back());
    m_folders.pop_back();
    KeptEntry::RemoveUnrecorded(KeptFolder::Open(), folder.first, folder.second);
    return true;
}

} // namespace vellomy
