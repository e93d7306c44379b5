#pragma once
// Where a save collects a file's new contents before they become the file's.
#include "filesafety/ContentSum.h"
#include "filesafety/DiskSteps.h"
#include "filesafety/FileWrites.h"

#include <memory>
#include <string>

namespace vellomy
{

/// A save's staging file: `<name>.saving-XXXXXX` beside the file, so that a rename can make it
/// the file, or, where the folder allows no new files, in a folder of its own in the user's data
/// folder (beside the kept copies), to be copied over the file. Its save locks it from the moment
/// it is made, so that a staging file whose lock can be taken was left by a save that did not
/// finish, and goes (RemoveLeft) without waiting for any age. It knows the length and checksum
/// of what was written to it.
class StagingFile
{
public:
    /// The end of a staging file's name; the system replaces the six X.
    static constexpr const char* Suffix = ".saving-XXXXXX";

    /// Makes the staging file of the file `target` (absolute, links followed): beside it, or in
    /// the data folder. None, with errno set, when it cannot be made.
    static std::unique_ptr<StagingFile> Make(const std::string& target, bool inDataFolder,
                                             const DiskSteps& steps);
    /// Removes it, unless it took the file's place.
    ~StagingFile();
    StagingFile(const StagingFile&) = delete;
    StagingFile& operator=(const StagingFile&) = delete;

    int Descriptor() const { return m_fd.Get(); }
    const std::string& Path() const { return m_path; }
    /// Whether it is beside the file, where a rename can make it the file.
    bool IsBeside() const { return m_folder.empty(); }
    /// What was written to it.
    const ContentSum& Contents() const { return m_contents; }

    /// Appends `count` bytes: false, with errno set, when they could not be written.
    bool Append(const void* data, size_t count);
    /// Makes what was written last: false, with errno set, when it cannot.
    bool Sync();
    /// It is the file now, under the file's name: nothing is left to remove.
    void TookTheFilesPlace();

    /// Removes the staging files of `target` that this user's saves left beside it and that no
    /// save holds: found by name within the folder, a link never followed. Where the file system
    /// keeps no locks, only those StaleAge old.
    static void RemoveLeft(const std::string& target, const DiskSteps& steps);

    /// The file name `name` (the system's bytes) with `suffix`, its end cut where a character
    /// ends so that the whole fits the longest name a folder holds.
    static std::string NameWithSuffix(const std::string& name, const std::string& suffix);

private:
    StagingFile(std::string path, std::string folder, int fd, const DiskSteps& steps);
    /// Makes the staging file in the folder `folder` from the pattern `pattern`: locked, and
    /// under its name. -1 with errno set when it cannot.
    static int MakeIn(std::string& path, const DiskSteps& steps);

    std::string m_path;
    std::string m_folder; // its own folder in the data folder; empty beside the file
    OpenDescriptor m_fd;
    DiskSteps m_steps;
    ContentSum m_contents;
};

} // namespace vellomy
