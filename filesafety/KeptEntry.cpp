#include "filesafety/KeptEntry.h"

#include "filesafety/FileWrites.h"
#include "filesafety/StaleAge.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <vector>

namespace vellomy
{

namespace
{
constexpr const char* WhoseNote = ".file";
constexpr const char* NotWholeNote = ".not whole";
constexpr const char* WholeNote = ".whole";
constexpr const char* Notes[] = {WhoseNote, NotWholeNote, WholeNote};
/// How long a copy must have stood unchanged before a look began to read it for its note of
/// being not whole to hold: longer than the steps of any file system's clock, so that a change
/// after the look shows in the copy's times.
constexpr long long StillFor = 1000000000LL;

/// Whether something placed at `ns` (nanoseconds since 1970) was placed StaleAge ago or earlier.
bool IsStale(long long ns)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    return now - ns / 1000000000 >= StaleAge.count();
}

long long StatusChangedNs(const struct stat& info)
{
    return NanosecondsOf(info.st_ctim.tv_sec, info.st_ctim.tv_nsec);
}

/// What a note of whether a copy is whole says of the copy `info` and of what it should hold.
std::string NotedText(const struct stat& info, const ContentSum& before)
{
    char text[200];
    std::snprintf(text, sizeof text, "%ju %ju %jd %lld %lld %lld %016" PRIx64,
                  static_cast<uintmax_t>(info.st_dev), static_cast<uintmax_t>(info.st_ino),
                  static_cast<intmax_t>(info.st_size), ModifiedNs(info), StatusChangedNs(info),
                  before.Length(), before.Sum());
    return text;
}

/// Locks every file of the entry folder `inside` exclusively into `locks`, its notes passed
/// over: false when a save holds one, or one is neither a file nor a note of this user's, or
/// (where the file system keeps no locks) one was changed less than StaleAge ago.
bool NoSaveHolds(const OwnFolder& inside, const std::vector<std::string>& files,
                 std::vector<FileLock>& locks)
{
    for (const std::string& file : files)
    {
        locks.push_back(inside.Lock(file, FileLock::Kind::Exclusive, std::chrono::milliseconds(0)));
        struct stat info;
        const FileLock& lock = locks.back();
        if (lock.Descriptor() < 0 || ::fstat(lock.Descriptor(), &info) != 0 ||
            (!lock.Held() && !IsStale(ModifiedNs(info))))
            return false;
    }
    return true;
}
} // namespace

KeptEntry::KeptEntry(OwnFolder kept, std::string entry, std::string copyName)
    : m_kept(std::move(kept)), m_entry(std::move(entry)), m_copyName(std::move(copyName))
{
    m_folder = m_kept.Folder(m_entry);
}

KeptEntry::KeptEntry(OwnFolder kept, std::string entry, OwnFolder folder, std::string copyName)
    : m_kept(std::move(kept)), m_entry(std::move(entry)), m_folder(std::move(folder)),
      m_copyName(std::move(copyName))
{
}

wxString KeptEntry::CopyPath() const
{
    return m_kept.Path().Child(m_entry).Child(m_copyName).InWords();
}

bool KeptEntry::IsStillKept() const
{
    return m_folder.IsOpen() && m_folder.IsOwnFile(m_copyName) &&
           (m_kept.IsOwnFile(RecordName()) || m_kept.IsOwnFile(AsideName()));
}

FileLock KeptEntry::LockCopy(FileLock::Kind kind, std::chrono::milliseconds wait,
                             const FileLock::Observer& waiting) const
{
    return m_folder.Lock(m_copyName, kind, wait, waiting);
}

void KeptEntry::Retire(const DiskSteps& steps) const
{
    if (RemoveRecord(m_kept, m_entry, steps) && !m_key.empty())
        m_kept.RemoveLink(m_key);
    RemoveCopyAndFolder(m_kept, m_entry, steps);
}

bool KeptEntry::RemoveRecord(const OwnFolder& kept, const std::string& entry,
                             const DiskSteps& steps)
{
    const std::string record = entry + RecordSuffix;
    if (steps.Go(DiskStep::RemoveRecord))
        kept.Remove(record);
    return !kept.IsOwnFile(record);
}

void KeptEntry::RemoveCopyAndFolder(const OwnFolder& kept, const std::string& entry,
                                    const DiskSteps& steps)
{
    // Kept aside by another window meanwhile: the user's to keep.
    if (kept.IsOwnFile(entry + AsideSuffix))
        return;
    const OwnFolder inside = kept.Folder(entry);
    if (steps.Go(DiskStep::RemoveCopy))
    {
        for (const std::string& file : inside.Names())
            inside.Remove(file);
        for (const char* note : Notes)
            inside.RemoveLink(note);
    }
    if (steps.Go(DiskStep::RemoveFolder))
        kept.RemoveFolder(entry);
}

void KeptEntry::RemoveUnrecorded(const OwnFolder& kept, const std::string& entry,
                                 const DiskSteps& steps)
{
    const auto recorded = [&]
    { return kept.Has(entry + RecordSuffix) || kept.Has(entry + AsideSuffix); };
    if (!KeptFolder::IsEntryName(entry) || recorded())
        return;
    const OwnFolder inside = kept.Folder(entry);
    std::vector<std::string> files = inside.Names();
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const std::string& file) { return IsNote(inside, file); }),
                files.end());
    std::vector<FileLock> locks;
    // With every file held, no record comes that is not there now, whatever was there before.
    if (!inside.IsOpen() || !NoSaveHolds(inside, files, locks) || recorded())
        return;
    for (const std::string& file : files)
        if (steps.Go(DiskStep::RemoveCopy))
            inside.Remove(file);
    for (const char* note : Notes)
        inside.RemoveLink(note);
    if (steps.Go(DiskStep::RemoveFolder))
        kept.RemoveFolder(entry);
}

void KeptEntry::NoteWhose(const FileIdentity& file) const
{
    // Without it, a look that cannot read the record takes the copy for one that may be any
    // file's: nothing is lost, so a note that cannot be made is no failure.
    m_folder.MakeLink(WhoseNote,
                      std::to_string(file.Device()) + " " + std::to_string(file.Inode()));
}

bool KeptEntry::MayBeOf(const OwnFolder& folder, const FileIdentity& file)
{
    const std::optional<std::string> text = folder.LinkText(WhoseNote);
    unsigned long long device = 0;
    unsigned long long inode = 0;
    char end = 0;
    if (!text || std::sscanf(text->c_str(), "%llu %llu%c", &device, &inode, &end) != 2)
        return true;
    // The device may be another once the disk is mounted again: the inode tells.
    return inode == static_cast<unsigned long long>(file.Inode());
}

bool KeptEntry::IsNotedNotWhole(int fd, const ContentSum& before) const
{
    return IsNoted(NotWholeNote, fd, before);
}

bool KeptEntry::IsNotedWhole(int fd, const ContentSum& before) const
{
    return IsNoted(WholeNote, fd, before);
}

void KeptEntry::NoteNotWhole(int fd, const ContentSum& before, long long readFromNs) const
{
    Note(NotWholeNote, WholeNote, fd, before, readFromNs);
}

void KeptEntry::NoteWhole(int fd, const ContentSum& before, long long readFromNs) const
{
    Note(WholeNote, NotWholeNote, fd, before, readFromNs);
}

void KeptEntry::NoteMadeWhole(int fd, const ContentSum& before) const
{
    Note(WholeNote, NotWholeNote, fd, before, std::nullopt);
}

void KeptEntry::NoteKey(const OwnFolder& kept, const std::string& entry, std::optional<ino_t> file,
                        ino_t record)
{
    // Without it, a look reads the record's head to learn whose it is: nothing is lost, so a
    // key that cannot be made is no failure.
    kept.MakeLink(KeptListing::KeyName(entry, file, record), entry + RecordSuffix);
}

bool KeptEntry::IsNoted(const char* note, int fd, const ContentSum& before) const
{
    struct stat info;
    const std::optional<std::string> noted = m_folder.LinkText(note);
    return noted && ::fstat(fd, &info) == 0 && *noted == NotedText(info, before);
}

void KeptEntry::Note(const char* note, const char* other, int fd, const ContentSum& before,
                     std::optional<long long> readFromNs) const
{
    struct stat info;
    if (::fstat(fd, &info) != 0 ||
        (readFromNs && std::max(ModifiedNs(info), StatusChangedNs(info)) > *readFromNs - StillFor))
        return;
    m_folder.RemoveLink(other);
    m_folder.RemoveLink(note);
    m_folder.MakeLink(note, NotedText(info, before));
}

bool KeptEntry::IsNote(const OwnFolder& folder, const std::string& name)
{
    return std::find(std::begin(Notes), std::end(Notes), name) != std::end(Notes) &&
           folder.LinkText(name);
}

void KeptEntry::RemoveUnfinished(CopiesToRetire& into, const DiskSteps& steps)
{
    const OwnFolder kept = KeptFolder::Open();
    RemoveUnfinished(kept, KeptListing(kept), into, steps);
}

void KeptEntry::RemoveUnfinished(const OwnFolder& kept, const KeptListing& listing,
                                 CopiesToRetire& into, const DiskSteps& steps)
{
    for (const std::string& entry : listing.Unrecorded())
        into.RemoveFolder(entry, steps);
    // A key that a look made as its record went, or a save before its record stood, tells
    // nothing: the record's head is read where no key stands.
    for (const std::string& key : listing.StrayKeys())
        kept.RemoveLink(key);
}

} // namespace vellomy
