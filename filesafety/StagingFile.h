#pragma once
// Where a save collects a file's new contents before they become the file's.
#include "filesafety/ContentSum.h"
#include "filesafety/DiskSteps.h"
#include "filesafety/FileIdentity.h"
#include "filesafety/FilePath.h"
#include "filesafety/FileWrites.h"
#include "filesafety/KeptFolder.h"

#include <memory>
#include <string>

namespace vellomy
{

/// A save's staging file: `<name>.saving-XXXXXX` beside the file, so that a rename can make it
/// the file, or, where the folder allows no new files, in a folder of its own in the kept folder
/// (KeptFolder), to be copied over the file. Its save locks it from the moment it is made, so
/// that a staging file whose lock can be taken was left by a save that did not finish, and goes
/// (RemoveLeft) without waiting for any age. It knows the length and checksum of what was
/// written to it, and of each of its blocks, once asked.
class StagingFile
{
public:
    /// The end of a staging file's name; the system replaces the six X.
    static constexpr const char* Suffix = ".saving-XXXXXX";

    /// How a staging file is made.
    enum class Made
    {
        /// Beside the file, for this user alone: a file stands there, whose owner, mode and
        /// attributes it takes before it takes its name.
        Private,
        /// Beside where the file is to be, as any new file there is made: mode 0666 through the
        /// umask or the folder's default ACL. No file stands there.
        AsNewFile,
        /// In a folder of its own in the kept folder, for this user alone.
        InDataFolder,
    };

    /// Makes the staging file of the file `target` (absolute, links followed). None, with errno
    /// set, when it cannot be made.
    static std::unique_ptr<StagingFile> Make(const FilePath& target, Made made,
                                             const DiskSteps& steps);
    /// Removes it, unless it took the file's place.
    ~StagingFile();
    StagingFile(const StagingFile&) = delete;
    StagingFile& operator=(const StagingFile&) = delete;

    int Descriptor() const { return m_fd.Get(); }
    const FilePath& Path() const { return m_path; }
    /// How many bytes were written to it.
    long long Length() const { return m_length; }
    /// What was written to it, as SumContents found it: no bytes before.
    const ContentSum& Contents() const { return m_contents; }
    /// Reads what was written back from it, once, to sum it: most saves need no sum, and summing
    /// each byte as it was written was a good part of what saving a long text cost. False, with
    /// errno set, when it cannot be read back whole.
    bool SumContents();

    /// Appends `count` bytes: false, with errno set, when they could not be written.
    bool Append(const void* data, size_t count);
    /// Makes what was written last: false, with errno set, when it cannot.
    bool Sync();
    /// It is the file now, under the file's name: nothing is left to remove.
    void TookTheFilesPlace();

    /// Removes the staging files that this user's saves left beside the file `target`, through
    /// its name or another name in that folder of the same file `file` (when there is one), and
    /// that no save holds: found by name within the folder, a link never followed. Where the
    /// file system keeps no locks, only those StaleAge old.
    static void RemoveLeft(const FilePath& target, const std::optional<FileIdentity>& file,
                           const DiskSteps& steps);

    /// The file name `name` (the system's bytes) with `suffix`, its end cut where a character
    /// ends so that the whole fits the longest name a folder holds.
    static std::string NameWithSuffix(const std::string& name, const std::string& suffix);

private:
    StagingFile(Made made, const DiskSteps& steps) : m_made(made), m_steps(steps) {}
    /// Makes the staging file in the open folder `folder`: locked, and under its name, its name
    /// in m_name. False with errno set when it cannot.
    bool MakeIn(int folder, const std::string& name, const DiskSteps& steps);

    Made m_made;
    FilePath m_path;
    OpenDescriptor m_besideFolder; // beside: the file's folder
    OwnFolder m_kept;              // in the data folder: the kept folder
    std::string m_entry;           // ... the name of the folder of its own in it
    OwnFolder m_entryFolder;       // ... and that folder
    std::string m_name;
    OpenDescriptor m_fd;
    DiskSteps m_steps;
    long long m_length = 0;
    bool m_summed = false;
    ContentSum m_contents;
};

} // namespace vellomy
