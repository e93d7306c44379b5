// The kept folder is outside input: whatever another program put there (a link, a pipe, a name
// that climbs out of the folder, a copy of gigabytes, a number past what a record holds), an open
// and a save answer at once, touch nothing outside the folder and leave what is not theirs; and
// Put Back writes nothing from a copy that changed after the question.
#include "SafetyPlace.h"
#include "filesafety/LeaseHolder.h"
#include "filesafety/RetiringWorker.h"
#include "support/CopyNotWhole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellomy
{
namespace
{

using test::HeldLeases;
using test::RunAs;
using test::SafetyPlace;

const std::string Old = test::Lines("old", 600 * 1024);
const std::string New = test::Lines("new", 620 * 1024);

/// The most an open or a save here reads besides the heads of the records that stand in the kept
/// folder: the worksheet a few times over, far less than a copy of gigabytes summed.
constexpr long long FewReads = 16 << 20;
/// The most that an open or a save reads of each file named like a record: its head, the start of
/// its second version and its end.
constexpr long long HeadReads = KeptCopyRecord::HeadBytes + 1024;

/// Everything under `folder`: each entry's path from there and what it is (a file's bytes, a
/// link's target, a folder, a pipe), so that any change shows.
std::map<std::string, std::string> Everything(const std::string& folder,
                                              const std::string& below = "")
{
    std::map<std::string, std::string> found;
    for (const std::string& name : SafetyPlace::Names(folder + below))
    {
        const std::string path = below + "/" + name;
        struct stat info;
        if (::lstat((folder + path).c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
        {
            found[path] = "(folder)";
            const auto inside = Everything(folder, path);
            found.insert(inside.begin(), inside.end());
        }
        else if (S_ISLNK(info.st_mode))
        {
            char target[4096];
            const ssize_t length = ::readlink((folder + path).c_str(), target, sizeof target);
            found[path] = "(link to " + std::string(target, length > 0 ? length : 0) + ")";
        }
        else if (S_ISREG(info.st_mode))
        {
            found[path] = info.st_size > 1 << 20 ? "(" + std::to_string(info.st_size) + " bytes)"
                                                 : test::FileBytes(folder + path);
        }
        else
            found[path] = "(pipe or device)";
    }
    return found;
}

ContentSum SumOf(const std::string& bytes)
{
    ContentSum sum;
    sum.Add(bytes.data(), bytes.size());
    return sum;
}

/// A record of the file, which held `before` and was to hold `after`.
std::string RecordOf(const SafetyPlace& place, const ContentSum& before, const ContentSum& after)
{
    KeptCopyRecord record;
    record.path = FilePath(place.File());
    record.file = FileIdentity::Of(FilePath(place.File()));
    record.before = before;
    record.after = after;
    record.madeNs = 1765862810123456789LL;
    record.writtenNs = 1765862800000000001LL;
    return record.Encode();
}

/// A record of the file as it is now, as a save in place that was killed at its end leaves
/// one: the file holds what it held before, so an open retires the record and its copy.
std::string RecordOfTheFile(const SafetyPlace& place)
{
    return RecordOf(place, SumOf(place.Bytes()), SumOf(New));
}

void Write(const std::string& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size()) << path;
}

/// The kept folder made as a save makes it, with `entry`'s folder in it.
std::string KeptEntryFolder(const SafetyPlace& place, const std::string& entry)
{
    EXPECT_EQ(::mkdir((place.Data() + "/vellomy").c_str(), 0700), 0);
    EXPECT_EQ(::mkdir(place.KeptFolder().c_str(), 0700), 0);
    const std::string folder = place.KeptFolder() + "/" + entry;
    if (!entry.empty())
    {
        EXPECT_EQ(::mkdir(folder.c_str(), 0700), 0);
    }
    return folder;
}

/// The worksheet Old under two names, so that it is saved in place, with what `plant` put in
/// its data folder; false when that failed.
bool PlantBesideAWorksheetOfTwoNames(const SafetyPlace& place,
                                     const std::function<void(const SafetyPlace&)>& plant)
{
    place.Put(Old);
    EXPECT_EQ(::link(place.File().c_str(), place.SecondName().c_str()), 0);
    plant(place);
    return !::testing::Test::HasFailure();
}

/// How many bytes the process that calls it has read so far: what its reads were given, from
/// the disk or from the system's cache.
long long BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    for (std::string name; io >> name;)
    {
        long long value = 0;
        io >> value;
        if (name == "rchar:")
            return value;
    }
    return -1;
}

/// The processor time that the process that calls it has taken so far, in microseconds.
long long ProcessorMicroseconds()
{
    rusage used{};
    ::getrusage(RUSAGE_SELF, &used);
    const auto micros = [](const timeval& time)
    { return static_cast<long long>(time.tv_sec) * 1000000 + time.tv_usec; };
    return micros(used.ru_utime) + micros(used.ru_stime);
}

/// What `work` answered as the place's user, how many bytes it read to answer, and how much
/// processor time it took.
struct Measured
{
    std::string answer;
    long long bytesRead = -1;
    long long micros = -1;
};

Measured Measure(const SafetyPlace& place, const std::function<std::string()>& work)
{
    const std::string told = place.Run(
        [&]
        {
            const long long read = BytesReadSoFar();
            const long long used = ProcessorMicroseconds();
            const std::string answer = work();
            return std::to_string(BytesReadSoFar() - read) + " " +
                   std::to_string(ProcessorMicroseconds() - used) + " " + answer;
        },
        std::chrono::minutes(2));
    std::istringstream words(told);
    Measured measured;
    if (!(words >> measured.bytesRead >> measured.micros) || words.get() != ' ')
        return {told};
    std::getline(words, measured.answer, '\0');
    return measured;
}

/// What the next open offers for the file of `place`: "none", or "offered".
std::string LookAnswer(const SafetyPlace& place)
{
    return test::LookAt(place.File()) ? "offered" : "none";
}

/// Checks that an open of the file of `place` offers nothing and a save of `bytes` saves, each
/// reading no more than FewReads and the heads of `names` files named like records.
void ExpectToReadLittle(const SafetyPlace& place, const std::string& bytes, const char* offer,
                        long long names = 0)
{
    const Measured look = Measure(place, [&] { return LookAnswer(place); });
    EXPECT_EQ(look.answer, offer);
    EXPECT_LT(look.bytesRead, FewReads + names * HeadReads) << "an open read more than it needs";
    const Measured save = Measure(place, [&] { return place.Save(bytes); });
    EXPECT_EQ(save.answer, "saved");
    EXPECT_LT(save.bytesRead, FewReads + names * HeadReads) << "a save read more than it needs";
}

/// Whether another process still holds a lease on each of `paths`, as the system's table of locks
/// tells. A holder that never lets go (HeldLeases) loses it only once the system's break time
/// (45 s unless set otherwise) has passed since an open that waits for it began.
bool LeasesStillHeld(const std::vector<std::string>& paths)
{
    const std::string locks = test::FileBytes("/proc/locks");
    return std::all_of(paths.begin(), paths.end(),
                       [&](const std::string& path)
                       {
                           struct stat info;
                           return ::stat(path.c_str(), &info) == 0 &&
                                  LeaseHolder::In(locks, info.st_dev, info.st_ino);
                       });
}

// Each was seen with strace on the real program: an ordinary open deleted a file through a
// folder that was a link, and a file one folder above the kept folder through a record named
// "...for"; a record or a copy that was a named pipe hung every open and every save; a sparse
// copy of 4 GiB was summed for most of a minute before its length was compared; a number past
// 2^63-1 made a copy "made on 1702-05-02". An open and a save end, reading no copy of
// gigabytes.
TEST(KeptFolderTest, NoEntryMakesAnOpenOrASaveWaitOrReachOutsideTheKeptFolder)
{
    const struct
    {
        const char* what;
        std::function<void(const SafetyPlace& place)> plant;
        /// Whether what was planted stays: anything that is not the program's own by every
        /// mark. A record of the file with a copy that is not whole is, and goes when a save of
        /// the file finishes.
        bool stays = true;
    } cases[] = {
        {"a copy's folder that is a link to a folder elsewhere",
         [](const SafetyPlace& place)
         {
             KeptEntryFolder(place, "");
             Write(place.Outside() + "/sheet.puz", place.Bytes());
             Write(place.Outside() + "/.record", "notes");
             ASSERT_EQ(::symlink(place.Outside().c_str(), (place.KeptFolder() + "/Ab12Cd").c_str()),
                       0);
             Write(place.KeptFolder() + "/Ab12Cd.for", RecordOfTheFile(place));
         }},
        {"a record named \"...for\"",
         [](const SafetyPlace& place)
         {
             KeptEntryFolder(place, "");
             Write(place.Data() + "/vellomy/sheet.puz", place.Bytes());
             Write(place.KeptFolder() + "/...for", RecordOfTheFile(place));
         }},
        {"a record that is a named pipe",
         [](const SafetyPlace& place)
         {
             KeptEntryFolder(place, "Ab12Cd");
             ASSERT_EQ(::mkfifo((place.KeptFolder() + "/Ab12Cd.for").c_str(), 0600), 0);
         }},
        {"a copy that is a named pipe",
         [](const SafetyPlace& place)
         {
             const std::string folder = KeptEntryFolder(place, "Ab12Cd");
             ASSERT_EQ(::mkfifo((folder + "/sheet.puz").c_str(), 0600), 0);
             Write(place.KeptFolder() + "/Ab12Cd.for", RecordOfTheFile(place));
         }},
        {"a sparse copy of 4 GiB",
         [](const SafetyPlace& place)
         {
             const std::string folder = KeptEntryFolder(place, "Ab12Cd");
             Write(folder + "/sheet.puz", "");
             ASSERT_EQ(::truncate((folder + "/sheet.puz").c_str(), 4LL << 30), 0);
             Write(place.KeptFolder() + "/Ab12Cd.for", RecordOfTheFile(place));
         },
         false},
        {"a record whose time is past 2^63-1",
         [](const SafetyPlace& place)
         {
             const std::string folder = KeptEntryFolder(place, "Ab12Cd");
             Write(folder + "/sheet.puz", place.Bytes());
             std::string record = RecordOfTheFile(place);
             record.replace(record.find("made ") + 5, 19, "9300000000000000000");
             Write(place.KeptFolder() + "/Ab12Cd.for", record);
         }},
        {"a record that is a link to one elsewhere",
         [](const SafetyPlace& place)
         {
             const std::string folder = KeptEntryFolder(place, "Ab12Cd");
             Write(folder + "/sheet.puz", place.Bytes());
             Write(place.Outside() + "/record", RecordOfTheFile(place));
             ASSERT_EQ(::symlink((place.Outside() + "/record").c_str(),
                                 (place.KeptFolder() + "/Ab12Cd.for").c_str()),
                       0);
         }},
        {"a copy's folder of another user's",
         [](const SafetyPlace& place)
         {
             if (::geteuid() != 0)
                 return; // only root can give it away; the others still run
             const std::string folder = KeptEntryFolder(place, "Ab12Cd");
             Write(folder + "/sheet.puz", place.Bytes());
             const passwd* nobody = ::getpwnam("nobody");
             ASSERT_NE(nobody, nullptr);
             ASSERT_EQ(::chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
             ASSERT_EQ(::chown((folder + "/sheet.puz").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
             Write(place.KeptFolder() + "/Ab12Cd.for", RecordOfTheFile(place));
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const SafetyPlace place(RunAs::ThisUser);
        if (!PlantBesideAWorksheetOfTwoNames(place, c.plant))
            return;
        const auto outside = Everything(place.Outside());
        const auto data = Everything(place.Data());
        const std::vector<std::string> planted = place.Kept();

        ExpectToReadLittle(place, New, "none");
        EXPECT_TRUE(place.Bytes() == New);
        EXPECT_EQ(place.Look(), "none");

        EXPECT_EQ(Everything(place.Outside()), outside);
        auto after = Everything(place.Data());
        for (auto entry = data.begin(); entry != data.end(); ++entry)
            if (c.stays || entry->first.rfind("/vellomy/kept/", 0) != 0)
            {
                EXPECT_EQ(after[entry->first], entry->second) << entry->first;
            }
        EXPECT_EQ(place.Kept(), c.stays ? planted : std::vector<std::string>())
            << "what is not the program's own was removed, or a save left something";
    }
}

// A record of the first form with a sparse copy of 1 GiB held an open for 17 s (the copy was
// summed twice, no length to compare first), a record of this form whose length matched one for
// 10 s (summed to its end though its first block was wrong), and a save as long: a copy is read
// only to its first wrong block, and a record of an earlier form, which cannot tell a cut of its
// save from what someone else wrote, is never offered and its copy never read. Neither copy
// goes.
TEST(KeptFolderTest, ACopyIsReadOnlyToItsFirstWrongBlockAndAnEarlierRecordIsNeverOffered)
{
    constexpr long long Gib = 1LL << 30;
    const auto sparseCopy = [](const std::string& folder)
    {
        Write(folder + "/sheet.puz", "");
        ASSERT_EQ(::truncate((folder + "/sheet.puz").c_str(), Gib), 0);
    };
    const struct
    {
        const char* what;
        std::function<void(const SafetyPlace& place)> plant;
        /// Whether it stays after a save of the file that finishes.
        bool staysAfterASave;
    } cases[] = {
        {"a record of the first form with a sparse copy of 1 GiB",
         [&](const SafetyPlace& place)
         {
             sparseCopy(KeptEntryFolder(place, "Ab12Cd"));
             Write(place.KeptFolder() + "/Ab12Cd.for", place.File() + "\n");
         },
         true},
        {"a record of the file whose copy has the length it tells and other bytes",
         [&](const SafetyPlace& place)
         {
             sparseCopy(KeptEntryFolder(place, "Ab12Cd"));
             const ContentSum otherBytes(Gib, 42,
                                         std::vector<uint64_t>(Gib / ContentSum::BlockSize, 42));
             Write(place.KeptFolder() + "/Ab12Cd.for", RecordOf(place, otherBytes, SumOf(New)));
         },
         false},
        {"a record without the sums of the blocks, of a file that is neither version",
         [&](const SafetyPlace& place)
         {
             Write(KeptEntryFolder(place, "Ab12Cd") + "/sheet.puz", place.Bytes());
             const ContentSum old = SumOf(place.Bytes());
             const ContentSum meant = SumOf(New);
             Write(place.KeptFolder() + "/Ab12Cd.for",
                   RecordOf(place, ContentSum(old.Length(), old.Sum()),
                            ContentSum(meant.Length(), meant.Sum())));
             place.Put(New.substr(0, 64 * 1024) + place.Bytes().substr(64 * 1024));
         },
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const SafetyPlace place(RunAs::ThisUser);
        if (!PlantBesideAWorksheetOfTwoNames(place, c.plant))
            return;
        const std::vector<std::string> planted = place.Kept();

        const Measured look = Measure(place, [&] { return LookAnswer(place); });
        EXPECT_EQ(look.answer, "none");
        EXPECT_LT(look.bytesRead, FewReads) << "an open read a copy that is not whole";
        EXPECT_EQ(place.Kept(), planted);
        const Measured save = Measure(place, [&] { return place.Save(New); });
        EXPECT_EQ(save.answer, "saved");
        EXPECT_LT(save.bytesRead, FewReads) << "a save read a copy that is not whole";
        EXPECT_TRUE(place.Bytes() == New);
        EXPECT_EQ(place.Kept(), c.staysAfterASave ? planted : std::vector<std::string>());
    }
}

/// Makes `count` sparse files of 8 MiB named like records in the kept folder, numbered from
/// `first`, each beginning with `head`.
void ManyRecordNames(const SafetyPlace& place, int first, int count, const std::string& head)
{
    for (int n = first; n < first + count; ++n)
    {
        char name[16];
        std::snprintf(name, sizeof name, "R%05d.for", n);
        const std::string path = place.KeptFolder() + "/" + name;
        Write(path, head);
        ASSERT_EQ(::truncate(path.c_str(), 8 << 20), 0);
    }
}

// A record that another process of the user held under a lease made every open wait 45 s for it
// (three of them: 138 s before the window), and 3,000 sparse files of 8 MiB named like records
// made every open take 30 s and every save 25 s, each read whole before it was known to be a
// record of this file; three records of the file beside sparse copies of 1 GiB made every open
// wait 9 s more, each copy summed whole before the file was judged. Nothing in the kept folder
// is waited for (a lease that its holder never gives up still stands after), a record is read
// past its head only when it is of this file, one of this file longer than its head explains is
// not read, and a copy is summed only when it would be offered.
TEST(KeptFolderTest, NothingInTheKeptFolderMakesAnOpenOrASaveWait)
{
    const struct
    {
        const char* what;
        std::function<void(const SafetyPlace& place, std::vector<std::string>& leased)> plant;
        long long names; // the files named like records
    } cases[] = {
        {"three records of the file under leases",
         [](const SafetyPlace& place, std::vector<std::string>& leased)
         {
             KeptEntryFolder(place, "");
             for (const char* entry : {"Ab12C1", "Ab12C2", "Ab12C3"})
             {
                 const std::string folder = place.KeptFolder() + "/" + entry;
                 ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
                 Write(folder + "/sheet.puz", place.Bytes());
                 leased.push_back(place.KeptFolder() + "/" + entry + ".for");
                 Write(leased.back(), RecordOfTheFile(place));
             }
         },
         3},
        {"3,000 sparse files of 8 MiB named like records",
         [](const SafetyPlace& place, std::vector<std::string>&)
         {
             KeptEntryFolder(place, "");
             ManyRecordNames(place, 0, 1500, "");
             // Half begin as records of another file do.
             std::string other = RecordOfTheFile(place);
             other.replace(other.find("path ") + 5, 1, "3");
             other.replace(other.find("file ") + 5, 1, "9");
             ManyRecordNames(place, 1500, 1500, other.substr(0, other.find("before")));
         },
         3000},
        {"three records of the file, each beside a sparse copy of 1 GiB whose blocks it tells",
         [](const SafetyPlace& place, std::vector<std::string>&)
         {
             // Every block of each copy is what the record says, so that only its whole sum,
             // at its end, tells that it is not whole: another program of the user's can leave
             // them, and an open that summed each copy before it judged the file took seconds.
             constexpr long long Gib = 1LL << 30;
             const ContentSum zeros(
                 Gib, 42,
                 std::vector<uint64_t>(Gib / ContentSum::BlockSize,
                                       ContentSum::ZerosSum(ContentSum::BlockSize)));
             const std::string record = RecordOf(place, zeros, SumOf(New));
             KeptEntryFolder(place, "");
             for (const char* entry : {"Ab12C1", "Ab12C2", "Ab12C3"})
             {
                 const std::string folder = place.KeptFolder() + "/" + entry;
                 ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
                 Write(folder + "/sheet.puz", "");
                 ASSERT_EQ(::truncate((folder + "/sheet.puz").c_str(), Gib), 0);
                 Write(place.KeptFolder() + "/" + entry + ".for", record);
             }
         },
         3},
        {"a thousand files of 8 MiB that begin as a record of the file",
         [](const SafetyPlace& place, std::vector<std::string>&)
         {
             KeptEntryFolder(place, "");
             const std::string own = RecordOfTheFile(place);
             ManyRecordNames(place, 0, 1000, own.substr(0, own.find("made")));
         },
         1000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const SafetyPlace place(RunAs::ThisUser);
        std::vector<std::string> leased;
        if (!PlantBesideAWorksheetOfTwoNames(place, [&](const SafetyPlace& where)
                                             { c.plant(where, leased); }))
            return;
        const HeldLeases leases(leased);
        ASSERT_TRUE(leased.empty() || leases.Held());

        ExpectToReadLittle(place, New, "none", c.names);
        EXPECT_TRUE(place.Bytes() == New);
        EXPECT_TRUE(LeasesStillHeld(leased)) << "an open or a save waited for a lease";
    }
}

// A note of a copy not whole holds only while the copy stands as the look found it: once its
// bytes or times change, or where it had changed just before the look read it, or against what
// another record says it should hold, the copy is read again.
TEST(KeptFolderTest, ANoteOfACopyNotWholeHoldsOnlyWhileTheCopyStandsAsItWas)
{
    const SafetyPlace place(RunAs::ThisUser);
    const std::string folder = KeptEntryFolder(place, "Ab12Cd");
    Write(folder + "/sheet.puz", Old);
    const KeptEntry entry(
        OwnFolder::Open(AT_FDCWD, place.KeptFolder().c_str(), FilePath(place.KeptFolder())),
        "Ab12Cd", "sheet.puz");
    const ContentSum should = SumOf(New);
    const auto now = []
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const auto noted = [&](const ContentSum& against)
    {
        const FileLock lock = entry.LockCopy(FileLock::Kind::Shared, std::chrono::milliseconds(0));
        return lock.Descriptor() >= 0 && entry.IsNotedNotWhole(lock.Descriptor(), against);
    };
    const auto note = [&]
    {
        const FileLock lock = entry.LockCopy(FileLock::Kind::Shared, std::chrono::milliseconds(0));
        entry.NoteNotWhole(lock.Descriptor(), should, now());
    };
    note();
    EXPECT_FALSE(noted(should)) << "noted though it changed just before it was read";
    test::WaitUntilUnchangedForASecond(folder + "/sheet.puz");
    note();
    EXPECT_TRUE(noted(should));
    EXPECT_FALSE(noted(SumOf(Old))) << "noted against what another record says";
    const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder + "/sheet.puz").c_str(), times, 0), 0);
    EXPECT_FALSE(noted(should)) << "noted though its times changed";
}

/// What an open's first look finds for the file of `place`: "none" or "offered", and ", later"
/// where it left records or copies for later; `later` receives the file to settle them for.
std::string FirstLookAnswer(const SafetyPlace& place, std::optional<KeptCopyLook::Later>& later)
{
    const KeptCopyLook::AtOpenFound found = KeptCopyLook::AtOpen(
        FilePath(place.File()), &test::ReadsAsLines, DiskSteps(), KeptCopyLook::Reach::Noted);
    later = found.later;
    return std::string(found.offered ? "offered" : "none") + (found.later ? ", later" : "");
}

/// Plants `count` records of other worksheets, each beside its copy, as saves of another
/// version of the program left them (without keys).
void RecordsOfOtherWorksheets(const SafetyPlace& place, int count)
{
    const std::string other = test::Lines("other", 40 * 1024);
    KeptEntryFolder(place, "");
    for (int n = 0; n < count; ++n)
    {
        char entry[16];
        std::snprintf(entry, sizeof entry, "R%05d", n);
        const std::string folder = place.KeptFolder() + "/" + entry;
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        Write(folder + "/other.puz", other);
        KeptCopyRecord record;
        record.path = FilePath(place.Docs() + "/other " + std::to_string(n) + ".puz");
        record.file = FileIdentity(1, static_cast<ino_t>(1000000 + n), std::nullopt);
        record.before = SumOf(other);
        record.after = SumOf(New);
        record.madeNs = 1765862810123456789LL;
        record.writtenNs = 1765862800000000001LL;
        Write(folder + ".for", record.Encode());
    }
}

// The first open beside a kept copy of 1 GiB that was not whole read all of it, and its record
// (1,111 MB, 20 s before the window), and 10,000 records of the user's other worksheets held the
// window 4.5 to 6.5 s, each read head first. An open's first look reads what the names and notes
// of the kept folder tell and the file, and leaves the rest for later: read where the window does
// not wait, it leaves keys and notes, so that no look reads it again. Each is set against what
// reading it costs, in the same run.
TEST(KeptFolderTest, AnOpensFirstLookLeavesWhatItsFileDoesNotNeedForLater)
{
    constexpr long long Gib = 1LL << 30;
    const struct
    {
        const char* what;
        std::function<void(const SafetyPlace& place)> plant;
        long long settleReads; // the least that reading what was left reads
    } cases[] = {
        {"10,000 records of other worksheets",
         [](const SafetyPlace& place) { RecordsOfOtherWorksheets(place, 10000); }, 10000LL * 2048},
        {"a copy of 1 GiB that is not whole beside a record that calls the file a cut",
         [](const SafetyPlace& place)
         {
             const std::string copy = KeptEntryFolder(place, "Ab12Cd") + "/sheet.puz";
             Write(place.KeptFolder() + "/Ab12Cd.for",
                   test::CopyNotWholeOfACut(place.File(), place.Bytes(), copy, Gib));
             test::WaitUntilUnchangedForASecond(copy);
         },
         Gib},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const SafetyPlace place(RunAs::ThisUser);
        ASSERT_TRUE(PlantBesideAWorksheetOfTwoNames(place, c.plant));
        const std::vector<std::string> planted = place.Kept();
        std::optional<KeptCopyLook::Later> later;
        const Measured first = Measure(place, [&] { return FirstLookAnswer(place, later); });
        EXPECT_EQ(first.answer, "none, later");
        EXPECT_LT(first.bytesRead, FewReads) << "the first look read what it left for later";
        // What was left, read as the window's worker reads it.
        const Measured settled = Measure(place,
                                         [&]
                                         {
                                             const std::atomic<bool> stop{false};
                                             FirstLookAnswer(place, later);
                                             if (later)
                                                 KeptCopyLook::Settle(*later, stop);
                                             return std::string(later ? "settled" : "none");
                                         });
        EXPECT_EQ(settled.answer, "settled");
        EXPECT_GE(settled.bytesRead, c.settleReads) << "nothing shows what the first look spared";
        EXPECT_LT(3 * first.micros, settled.micros)
            << "the first look took " << first.micros << " us, reading what it left "
            << settled.micros << " us";
        // Then no look reads it again, the first nor one before a save, nor a save.
        const Measured again = Measure(place, [&] { return FirstLookAnswer(place, later); });
        EXPECT_EQ(again.answer, "none");
        const Measured whole = Measure(place, [&] { return LookAnswer(place); });
        EXPECT_EQ(whole.answer, "none");
        const Measured save = Measure(place, [&] { return place.Save(New); });
        EXPECT_EQ(save.answer, "saved");
        for (const Measured& look : {again, whole, save})
        {
            EXPECT_LT(look.bytesRead, FewReads) << "a look read what was settled";
            EXPECT_LT(3 * look.micros, settled.micros);
        }
        EXPECT_EQ(place.Kept(), planted) << "a copy went";
    }
}

/// Plants `count` records of the file of `place` as it is, each with a sparse copy of its length:
/// records that a save of the file retires once it is done.
void RecordsOfTheFile(const SafetyPlace& place, int count)
{
    if (!wxDirExists(place.KeptFolder()))
        KeptEntryFolder(place, "");
    const std::string record = RecordOfTheFile(place);
    for (int n = 0; n < count; ++n)
    {
        char entry[16];
        std::snprintf(entry, sizeof entry, "R%05d", n);
        const std::string folder = place.KeptFolder() + "/" + entry;
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        Write(folder + "/sheet.puz", "");
        ASSERT_EQ(::truncate((folder + "/sheet.puz").c_str(), place.Bytes().size()), 0);
        Write(folder + ".for", record);
    }
}

/// How many records, and how many folders of copies, stand in the kept folder of `place`.
std::pair<size_t, size_t> RecordsAndFolders(const SafetyPlace& place)
{
    std::pair<size_t, size_t> found;
    for (const std::string& name : place.Kept())
    {
        found.first += name.size() == 10 && name.substr(6) == ".for";
        found.second += name.size() == 6;
    }
    return found;
}

// A save that retired 3,000 records of its own file held the window 8 to 30 s: it read each
// record whole, and deleted each copy, before it was done. It reads their heads and takes their
// records, which is what decides, and leaves deleting the copies to whoever saves, to be done
// while the window goes on (a RetiringWorker); where the program quits or is killed in the middle
// of it, the folders left without records go at the next look, and nothing else does.
TEST(KeptFolderTest, ASaveLeavesDeletingThousandsOfCopiesToAWorkerThatMayBeStopped)
{
    const struct
    {
        const char* what;
        int count;   // the records of the file
        bool killed; // killed at the tenth folder it deletes; else asked to stop there
    } ends[] = {
        {"the program quits while the worker deletes", 3000, false},
        {"the program is killed while the worker deletes", 300, true},
    };
    const SafetyPlace place(RunAs::ThisUser);
    ASSERT_TRUE(PlantBesideAWorksheetOfTwoNames(place, [](const SafetyPlace&) {}));
    std::string saved = Old;
    for (const auto& end : ends)
    {
        SCOPED_TRACE(end.what);
        const int count = end.count;
        ASSERT_NO_FATAL_FAILURE(RecordsOfTheFile(place, count));
        saved = saved == Old ? New : Old;
        int told[2];
        ASSERT_EQ(::pipe(told), 0);
        const Measured save =
            Measure(place,
                    [&]
                    {
                        std::mutex hold;
                        std::condition_variable go;
                        bool reached = false;
                        bool released = false;
                        int deleted = 0;
                        const DiskSteps steps(
                            [&](DiskStep step)
                            {
                                if (step != DiskStep::RemoveFolder || ++deleted != 10)
                                    return 0;
                                if (end.killed)
                                    std::raise(SIGKILL);
                                std::unique_lock<std::mutex> lock(hold);
                                reached = true;
                                go.notify_all();
                                go.wait(lock, [&] { return released; });
                                return 0;
                            });
                        FileReplacement out(FilePath(place.File()),
                                            ExpectedFile::Shown(FilePath(place.File())), {}, steps);
                        out.Write(saved.data(), saved.size());
                        CopiesToRetire later;
                        if (!out.Commit(&later))
                            return "failed: " + out.Why().ToStdString(wxConvUTF8);
                        const auto [records, folders] = RecordsAndFolders(place);
                        const std::string answer = "saved, " + std::to_string(later.Count()) +
                                                   " to delete, " + std::to_string(records) +
                                                   " records and " + std::to_string(folders) +
                                                   " folders";
                        const ssize_t sent = ::write(told[1], answer.data(), answer.size());
                        (void)sent;
                        RetiringWorker worker;
                        worker.Take(std::move(later));
                        std::unique_lock<std::mutex> lock(hold);
                        go.wait(lock, [&] { return reached; });
                        worker.AskToStop();
                        released = true;
                        go.notify_all();
                        return answer;
                    });
        ::close(told[1]);
        char said[128] = {};
        const ssize_t got = ::read(told[0], said, sizeof said - 1);
        ::close(told[0]);
        // The save took every record of the file and its own copy's, and deleted no copy.
        const std::string done = "saved, " + std::to_string(count + 1) +
                                 " to delete, 0 records and " + std::to_string(count + 1) +
                                 " folders";
        EXPECT_EQ(std::string(said, got > 0 ? static_cast<size_t>(got) : 0), done);
        EXPECT_EQ(save.answer, end.killed ? "" : done);
        if (!end.killed)
        {
            EXPECT_LT(save.bytesRead, FewReads + count * HeadReads) << "records read whole";
        }
        EXPECT_TRUE(place.Bytes() == saved);
        // The worker stopped in the middle; the next look removes what it left.
        const auto [records, folders] = RecordsAndFolders(place);
        EXPECT_EQ(records, 0u);
        EXPECT_GT(folders, 0u) << "the worker did not stop";
        EXPECT_LT(folders, static_cast<size_t>(count + 1)) << "the worker deleted nothing";
        EXPECT_EQ(place.Look(), "none");
        EXPECT_EQ(place.Kept(), std::vector<std::string>());
    }
}

} // namespace
} // namespace vellomy
