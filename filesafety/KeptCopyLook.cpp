// KeptCopy: what an open finds of the kept copies of a file, and putting one back.
#include "filesafety/KeptCopy.h"

#include "filesafety/FileReplacement.h"
#include "filesafety/SaveError.h"
#include "filesafety/StagingFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

namespace
{
/// A record holds a path in hexadecimal and a few numbers: anything longer is no record.
constexpr size_t MostRecordBytes = 64 * 1024;

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::optional<KeptCopyRecord> ReadRecord(int folder, const char* name)
{
    const OpenDescriptor fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen())
        return std::nullopt;
    std::string bytes(MostRecordBytes + 1, '\0');
    const ssize_t got = ReadAt(fd.Get(), bytes.data(), bytes.size(), 0);
    if (got < 0 || static_cast<size_t>(got) > MostRecordBytes)
        return std::nullopt;
    bytes.resize(static_cast<size_t>(got));
    return KeptCopyRecord::Decode(bytes);
}

/// A folder of the data folder: a name the system made from six X, a folder of this user's.
bool IsKeptFolder(int kept, const char* name)
{
    struct stat info;
    return std::strlen(name) == 6 && ::fstatat(kept, name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}
} // namespace

/// The file an open or a save looks at, and what it holds, read once when it is asked.
class KeptCopyFinder
{
public:
    KeptCopyFinder(std::string target, const FileIdentity& file)
        : m_target(std::move(target)), m_file(file)
    {
    }

    /// What the file is against a record whose copy is whole.
    enum class Verdict
    {
        Outgrown, // it holds what the save meant to write, or what it held before
        Cut,      // neither
        Unknown,  // it cannot be read
    };

    /// Calls `each` with every record (not aside) in the data folder that names the file and
    /// that no running save holds, with the copy's lock held meanwhile.
    void ForEachRecord(const std::function<void(KeptCopy& copy, const FileLock& lock)>& each)
    {
        const OpenDescriptor kept(
            ::open(KeptCopy::Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!kept.IsOpen())
            return;
        std::vector<std::string> names;
        ForEachName(kept.Get(),
                    [&](const char* name)
                    {
                        if (EndsWith(name, KeptCopy::RecordSuffix))
                            names.push_back(name);
                    });
        for (const std::string& name : names)
        {
            std::optional<KeptCopyRecord> record = ReadRecord(kept.Get(), name.c_str());
            struct stat info;
            if (!record || !Names(*record) ||
                ::fstatat(kept.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (record->pathOnly)
                record->madeNs = ModifiedNs(info);
            const std::string folder =
                name.substr(0, name.size() - std::strlen(KeptCopy::RecordSuffix));
            KeptCopy copy(KeptCopy::Folder() + "/" + folder, std::move(*record));
            const OpenDescriptor inside(
                ::openat(kept.Get(), folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            const FileLock lock = inside.IsOpen()
                                      ? FileLock::TryAt(inside.Get(), NameOf(copy.m_copy).c_str())
                                      : FileLock();
            if (!lock.Busy())
                each(copy, lock);
        }
    }

    /// Whether the record's copy is whole: false when it is not, or it is gone.
    static bool IsWhole(KeptCopy& copy, const FileLock& lock)
    {
        if (lock.Descriptor() < 0)
            return false;
        const std::optional<ContentSum> contents = ContentSum::OfOpen(lock.Descriptor());
        if (!contents)
            return false;
        if (copy.m_record.pathOnly)
            copy.m_record.before = *contents; // all an earlier record can tell
        return *contents == copy.m_record.before;
    }

    Verdict Judge(const KeptCopyRecord& record)
    {
        const bool before = record.before.Length() == Length();
        const bool after = record.after && record.after->Length() == Length();
        if (!before && !after)
            return Verdict::Cut;
        if (!Contents())
            return Verdict::Unknown;
        return *m_contents == record.before || (record.after && *m_contents == *record.after)
                   ? Verdict::Outgrown
                   : Verdict::Cut;
    }

private:
    /// Whether the record is of this file: by its identity, or by its path.
    bool Names(const KeptCopyRecord& record) const
    {
        return record.path == m_target || (record.file && record.file->IsSameFile(m_file));
    }

    long long Length()
    {
        if (!m_length)
        {
            struct stat info;
            m_length = ::lstat(m_target.c_str(), &info) == 0 ? info.st_size : -1;
        }
        return *m_length;
    }

    const std::optional<ContentSum>& Contents()
    {
        if (!m_read)
        {
            m_read = true;
            mode_t type = 0;
            const OpenDescriptor fd(
                OpenRegularFileAt(AT_FDCWD, m_target.c_str(), O_RDONLY | O_NOFOLLOW, type));
            const std::optional<FileIdentity> file =
                fd.IsOpen() ? FileIdentity::OfOpen(fd.Get()) : std::nullopt;
            if (file && file->IsSameFile(m_file))
                m_contents = ContentSum::OfOpen(fd.Get());
        }
        return m_contents;
    }

    std::string m_target;
    FileIdentity m_file;
    std::optional<long long> m_length;
    bool m_read = false;
    std::optional<ContentSum> m_contents;
};

namespace
{
/// Removes the folders of the data folder that hold no record, which a save left while it made
/// a copy or collected new contents there, and that no running save holds.
void RemoveUnfinished(const DiskSteps& steps)
{
    const std::string kept = KeptCopy::Folder();
    const OpenDescriptor folder(::open(kept.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen())
        return;
    std::vector<std::string> unfinished;
    ForEachName(folder.Get(),
                [&](const char* name)
                {
                    struct stat record;
                    if (IsKeptFolder(folder.Get(), name) &&
                        ::fstatat(folder.Get(),
                                  (std::string(name) + KeptCopy::RecordSuffix).c_str(), &record,
                                  AT_SYMLINK_NOFOLLOW) != 0 &&
                        ::fstatat(folder.Get(), (std::string(name) + KeptCopy::AsideSuffix).c_str(),
                                  &record, AT_SYMLINK_NOFOLLOW) != 0)
                        unfinished.push_back(name);
                });
    for (const std::string& name : unfinished)
    {
        const OpenDescriptor inside(
            ::openat(folder.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!inside.IsOpen())
            continue;
        std::vector<std::string> files;
        ForEachName(inside.Get(), [&](const char* file) { files.push_back(file); });
        std::vector<FileLock> locks;
        bool held = false;
        for (const std::string& file : files)
        {
            locks.push_back(FileLock::TryAt(inside.Get(), file.c_str()));
            held = held || locks.back().Busy();
        }
        if (held)
            continue;
        for (const std::string& file : files)
            if (steps.Go(DiskStep::RemoveCopy))
                ::unlinkat(inside.Get(), file.c_str(), 0);
        if (steps.Go(DiskStep::RemoveFolder))
            ::unlinkat(folder.Get(), name.c_str(), AT_REMOVEDIR);
    }
}
} // namespace

std::vector<KeptCopy> KeptCopy::Standing(const std::string& target, const FileIdentity& file,
                                         const DiskSteps& steps)
{
    std::vector<KeptCopy> cut;
    KeptCopyFinder finder(target, file);
    finder.ForEachRecord(
        [&](KeptCopy& copy, const FileLock& lock)
        {
            if (lock.Result() == FileLock::Outcome::NoFile)
            {
                copy.Retire(steps); // the copy is gone: nothing left to offer
                return;
            }
            if (!KeptCopyFinder::IsWhole(copy, lock))
                return; // never offered, and left alone
            switch (finder.Judge(copy.m_record))
            {
            case KeptCopyFinder::Verdict::Outgrown:
                copy.Retire(steps);
                break;
            case KeptCopyFinder::Verdict::Cut:
                copy.m_target = target;
                copy.m_offeredFile = file;
                cut.push_back(std::move(copy));
                break;
            case KeptCopyFinder::Verdict::Unknown:
                break;
            }
        });
    std::stable_sort(cut.begin(), cut.end(),
                     [](const KeptCopy& a, const KeptCopy& b)
                     { return a.m_record.madeNs > b.m_record.madeNs; });
    return cut;
}

void KeptCopy::RetireAll(const std::string& target, const std::optional<FileIdentity>& file,
                         const DiskSteps& steps)
{
    // Without a file there, only the path names it.
    KeptCopyFinder finder(target, file.value_or(FileIdentity()));
    finder.ForEachRecord([&](KeptCopy& copy, const FileLock&) { copy.Retire(steps); });
}

std::optional<KeptCopy> KeptCopy::Look(const FilePath& path, const DiskSteps& steps)
{
    const std::string target = FileReplacement::FileWritten(path);
    struct stat info;
    if (target.empty() || ::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    StagingFile::RemoveLeft(target, steps);
    RemoveUnfinished(steps);
    const std::optional<FileIdentity> file = FileIdentity::Of(target.c_str());
    const std::optional<FileStamp> stamp = FileStamp::OfBytes(target.c_str());
    if (!file || !stamp)
        return std::nullopt;
    std::vector<KeptCopy> cut = Standing(target, *file, steps);
    if (cut.empty())
        return std::nullopt;
    KeptCopy& newest = cut.front();
    newest.m_offeredOver = stamp;
    newest.m_fileWrittenNs = ModifiedNs(info);
    return std::move(newest);
}

bool KeptCopy::StillAsOffered(wxString& why, bool& wholeMeanwhile) const
{
    wholeMeanwhile = false;
    const OpenDescriptor kept(::open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::optional<KeptCopyRecord> record =
        kept.IsOpen() ? ReadRecord(kept.Get(), (NameOf(m_folder) + RecordSuffix).c_str())
                      : std::nullopt;
    if (!record || record->Encode() != m_record.Encode())
    {
        // Put back, or retired by a save that finished, meanwhile.
        wholeMeanwhile = true;
        return false;
    }
    const std::optional<FileStamp> now = FileStamp::OfBytes(m_target.c_str());
    if (m_offeredOver && now == m_offeredOver)
        return true;
    KeptCopyFinder finder(m_target, m_offeredFile.value_or(FileIdentity()));
    wholeMeanwhile = finder.Judge(m_record) == KeptCopyFinder::Verdict::Outgrown;
    if (!wholeMeanwhile)
        why = "it was changed after the question was asked";
    return false;
}

bool KeptCopy::PutBack(wxString& why, const FileLock::Observer& waiting, const DiskSteps& steps)
{
    // The file's lock first, as a save takes it, then the copy's.
    const FileLock fileLock = FileLock::OnPath(m_target.c_str(), FileLock::Kind::Exclusive,
                                               FileLock::LongestWait, waiting);
    FileLock copyLock = fileLock.Busy()
                            ? FileLock()
                            : FileLock::OnPath(m_copy.c_str(), FileLock::Kind::Exclusive,
                                               FileLock::LongestWait, waiting);
    if (fileLock.Busy() || copyLock.Busy())
    {
        why = SaveError::BusyElsewhere();
        return false;
    }
    bool wholeMeanwhile = false;
    if (!StillAsOffered(why, wholeMeanwhile))
        return wholeMeanwhile;
    // Exactly the file the offer looked at: no link followed, the same device and inode.
    mode_t type = 0;
    const OpenDescriptor fd(
        steps.Go(DiskStep::OpenFile)
            ? OpenRegularFileAt(AT_FDCWD, m_target.c_str(), O_RDWR | O_NOFOLLOW, type)
            : -1);
    const int error = errno;
    const std::optional<FileIdentity> opened =
        fd.IsOpen() ? FileIdentity::OfOpen(fd.Get()) : std::nullopt;
    if (!fd.IsOpen() && type == 0)
    {
        why = SaveError::Words(error, SaveError::Call::OpeningFile);
        return false;
    }
    if (!opened || !m_offeredFile || !opened->IsSameFile(*m_offeredFile))
    {
        why = SaveError::Replaced();
        return false;
    }
    if (!WriteOver(fd.Get(), steps))
    {
        why = SaveError::Words(errno, SaveError::Call::Other);
        return false;
    }
    Retire(steps);
    // Let go first: another record's copy may be a second name of this one.
    copyLock = FileLock();
    RetireAll(m_target, opened, steps);
    return true;
}

bool KeptCopy::SetAside(const DiskSteps& steps)
{
    if (!steps.Go(DiskStep::SetAside) ||
        ::rename((m_folder + RecordSuffix).c_str(), (m_folder + AsideSuffix).c_str()) != 0)
        return false;
    // Records of the same copy (one carried over to a later save's) are not asked about again.
    KeptCopyFinder finder(m_target, m_offeredFile.value_or(FileIdentity()));
    finder.ForEachRecord(
        [&](KeptCopy& copy, const FileLock& lock)
        {
            if (KeptCopyFinder::IsWhole(copy, lock) && copy.m_record.before == m_record.before)
                copy.Retire(steps);
        });
    return true;
}

} // namespace vellomy
