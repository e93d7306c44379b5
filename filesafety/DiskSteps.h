#pragma once
// The steps by which a save and a Put Back change the disk, each named, so that a test can stop
// the work at any one of them.
#include <functional>
#include <utility>

namespace vellomy
{

/// Every call of a save or a Put Back that changes what is on disk, or makes it last.
enum class DiskStep
{
    MakeStaging,     // the file that collects the new contents
    WriteStaging,    // each piece of the new contents
    SyncStaging,     //
    SetOwner,        // the staging file takes the file's owner and group
    SetMode,         // ... and its mode
    SetAttribute,    // ... and each of its extended attributes (its access ACL among them)
    RemoveAttribute, // each attribute the staging file has and the file lacks
    Rename,          // the staging file takes the file's name
    SyncFolder,      // the file's folder, after the rename
    OpenFile,        // the file itself, to write over it
    MakeKeptFolder,  // a folder of its own in the kept folder (a kept copy, or new contents)
    MakeCopy,        // the kept copy's file
    WriteCopy,       // each piece of the kept copy
    SyncCopy,        //
    SyncCopyFolder,  // the kept copy's folder, so that its name lasts
    WriteRecord,     // the record of the kept copy, under a temporary name
    SyncRecord,      //
    PlaceRecord,     // the record renamed into its place beside the copy's folder
    SyncKeptFolder,  // the data folder, so that the record's name lasts
    WriteOver,       // each piece written over the file itself
    Truncate,        // the file cut to the end of the last whole block written
    SyncFile,        //
    RemoveRecord,    // a kept copy retired: its record first, ...
    RemoveCopy,      // ... then the copy ...
    RemoveFolder,    // ... then its folder
    RemoveStaging,   // the staging file, or one that a save which did not finish left
    SetAside,        // a kept copy the user keeps aside
};

/// The name of a step, for a test's report.
const char* NameOf(DiskStep step);

/// The way a save or a Put Back asks before each step whether to take it: an observer (a test)
/// may let it go on, make it fail with an error of its choosing as the disk would, or end the
/// process there as a crash would. Without an observer every step goes on.
class DiskSteps
{
public:
    /// Answers before `step`: 0 to take it, else the error (errno) it fails with instead.
    using Observer = std::function<int(DiskStep step)>;

    DiskSteps() = default;
    explicit DiskSteps(Observer observer) : m_observer(std::move(observer)) {}

    /// Whether `step` may be taken: false, with errno set, when the observer makes it fail.
    bool Go(DiskStep step) const;

private:
    Observer m_observer;
};

} // namespace vellomy
