/*
 * Turns the steps into fixed words for reports and lets an optional observer stand between a
 * caller and the system call it is about to make. A refusal travels through errno, so the caller
 * can treat it like a failed call: CopyAttributes tests Go and fsetxattr in one condition.
 */
#include "filesafety/DiskSteps.h"

#include <cerrno>

namespace vellomy
{

const char* NameOf(DiskStep step)
{
    // There is no default case, so a compiler that warns about switches can point out an
    // enumerator added without a name here.
    switch (step)
    {
    case DiskStep::MakeStaging:
        return "make staging";
    case DiskStep::WriteStaging:
        return "write staging";
    case DiskStep::SyncStaging:
        return "sync staging";
    case DiskStep::SetOwner:
        return "set owner";
    case DiskStep::SetMode:
        return "set mode";
    case DiskStep::SetAttribute:
        return "set attribute";
    case DiskStep::RemoveAttribute:
        return "remove attribute";
    case DiskStep::Rename:
        return "rename";
    case DiskStep::SyncFolder:
        return "sync folder";
    case DiskStep::OpenFile:
        return "open file";
    case DiskStep::MakeKeptFolder:
        return "make kept folder";
    case DiskStep::MakeCopy:
        return "make copy";
    case DiskStep::WriteCopy:
        return "write copy";
    case DiskStep::SyncCopy:
        return "sync copy";
    case DiskStep::SyncCopyFolder:
        return "sync copy folder";
    case DiskStep::WriteRecord:
        return "write record";
    case DiskStep::SyncRecord:
        return "sync record";
    case DiskStep::PlaceRecord:
        return "place record";
    case DiskStep::SyncKeptFolder:
        return "sync kept folder";
    case DiskStep::WriteOver:
        return "write over";
    case DiskStep::Truncate:
        return "truncate";
    case DiskStep::SyncFile:
        return "sync file";
    case DiskStep::RemoveRecord:
        return "remove record";
    case DiskStep::RemoveCopy:
        return "remove copy";
    case DiskStep::RemoveFolder:
        return "remove folder";
    case DiskStep::RemoveStaging:
        return "remove staging";
    case DiskStep::SetAside:
        return "set aside";
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return "?";
}

bool DiskSteps::Go(DiskStep step) const
{
    // Calling an empty std::function would throw, so the missing observer is handled first.
    if (!m_observer)
        return true;
    const int error = m_observer(step);
    if (error == 0)
        return true;
    // Set after the observer has returned, since its own calls may have changed errno.
    errno = error;
    return false;
}

} // namespace vellomy
