// The kept folder is outside input: whatever another program put there (a link, a pipe, a name
// that climbs out of the folder, a copy of gigabytes, a number past what a record holds), an open
// and a save answer at once, touch nothing outside the folder and leave what is not theirs; and
// Put Back writes nothing from a copy that changed after the question.
#include "SafetyPlace.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <map>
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

/// How long an open, a save or a Put Back may take here: far less than summing gigabytes or
/// waiting on a pipe.
constexpr std::chrono::seconds Answers{10};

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
std::string KeptEntry(const SafetyPlace& place, const std::string& entry)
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

// Each was seen with strace on the real program: an ordinary open deleted a file through a
// folder that was a link, and a file one folder above the kept folder through a record named
// "...for"; a record or a copy that was a named pipe hung every open and every save; a sparse
// copy of 4 GiB was summed for most of a minute before its length was compared; a number past
// 2^63-1 made a copy "made on 1702-05-02".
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
             KeptEntry(place, "");
             Write(place.Outside() + "/sheet.puz", place.Bytes());
             Write(place.Outside() + "/.record", "notes");
             ASSERT_EQ(::symlink(place.Outside().c_str(), (place.KeptFolder() + "/Ab12Cd").c_str()),
                       0);
             Write(place.KeptFolder() + "/Ab12Cd.for", RecordOfTheFile(place));
         }},
        {"a record named \"...for\"",
         [](const SafetyPlace& place)
         {
             KeptEntry(place, "");
             Write(place.Data() + "/vellomy/sheet.puz", place.Bytes());
             Write(place.KeptFolder() + "/...for", RecordOfTheFile(place));
         }},
        {"a record that is a named pipe",
         [](const SafetyPlace& place)
         {
             KeptEntry(place, "Ab12Cd");
             ASSERT_EQ(::mkfifo((place.KeptFolder() + "/Ab12Cd.for").c_str(), 0600), 0);
         }},
        {"a copy that is a named pipe",
         [](const SafetyPlace& place)
         {
             const std::string folder = KeptEntry(place, "Ab12Cd");
             ASSERT_EQ(::mkfifo((folder + "/sheet.puz").c_str(), 0600), 0);
             Write(place.KeptFolder() + "/Ab12Cd.for", RecordOfTheFile(place));
         }},
        {"a sparse copy of 4 GiB",
         [](const SafetyPlace& place)
         {
             const std::string folder = KeptEntry(place, "Ab12Cd");
             Write(folder + "/sheet.puz", "");
             ASSERT_EQ(::truncate((folder + "/sheet.puz").c_str(), 4LL << 30), 0);
             Write(place.KeptFolder() + "/Ab12Cd.for", RecordOfTheFile(place));
         },
         false},
        {"a record whose time is past 2^63-1",
         [](const SafetyPlace& place)
         {
             const std::string folder = KeptEntry(place, "Ab12Cd");
             Write(folder + "/sheet.puz", place.Bytes());
             std::string record = RecordOfTheFile(place);
             record.replace(record.find("made ") + 5, 19, "9300000000000000000");
             Write(place.KeptFolder() + "/Ab12Cd.for", record);
         }},
        {"a record that is a link to one elsewhere",
         [](const SafetyPlace& place)
         {
             const std::string folder = KeptEntry(place, "Ab12Cd");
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
             const std::string folder = KeptEntry(place, "Ab12Cd");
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

        EXPECT_EQ(place.Look(Answers), "none");
        EXPECT_EQ(place.Run([&] { return place.Save(New); }, Answers), "saved");
        EXPECT_TRUE(place.Bytes() == New);
        EXPECT_EQ(place.Look(Answers), "none");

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
    constexpr std::chrono::seconds Quick{2};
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
             sparseCopy(KeptEntry(place, "Ab12Cd"));
             Write(place.KeptFolder() + "/Ab12Cd.for", place.File() + "\n");
         },
         true},
        {"a record of the file whose copy has the length it tells and other bytes",
         [&](const SafetyPlace& place)
         {
             sparseCopy(KeptEntry(place, "Ab12Cd"));
             const ContentSum otherBytes(Gib, 42,
                                         std::vector<uint64_t>(Gib / ContentSum::BlockSize, 42));
             Write(place.KeptFolder() + "/Ab12Cd.for", RecordOf(place, otherBytes, SumOf(New)));
         },
         false},
        {"a record without the sums of the blocks, of a file that is neither version",
         [&](const SafetyPlace& place)
         {
             Write(KeptEntry(place, "Ab12Cd") + "/sheet.puz", place.Bytes());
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

        EXPECT_EQ(place.Look(Quick), "none");
        EXPECT_EQ(place.Kept(), planted);
        EXPECT_EQ(place.Run([&] { return place.Save(New); }, Quick), "saved");
        EXPECT_TRUE(place.Bytes() == New);
        EXPECT_EQ(place.Kept(), c.staysAfterASave ? planted : std::vector<std::string>());
    }
}

/// What `work` answered as the place's user, and how long it took.
struct TimedAnswer
{
    std::string answer; // what the child told: the time, a space and the answer
    /// How long it took, in milliseconds; a minute and more when it hung or told nothing.
    long Milliseconds() const
    {
        const size_t digits = answer.find_first_not_of("0123456789");
        return digits == 0 || digits == std::string::npos ? 60000 : std::stol(answer);
    }
    std::string Answer() const { return answer.substr(answer.find(' ') + 1); }
};

TimedAnswer Timed(const SafetyPlace& place, const std::function<std::string()>& work)
{
    return {place.Run(
        [&]
        {
            const auto start = std::chrono::steady_clock::now();
            const std::string answer = work();
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            return std::to_string(took.count()) + " " + answer;
        },
        std::chrono::minutes(2))};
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
// is waited for, a record is read past its head only when it is of this file, one of this file
// longer than its head explains is not read, and a copy is summed only when it would be offered.
TEST(KeptFolderTest, NothingInTheKeptFolderMakesAnOpenOrASaveWait)
{
    const struct
    {
        const char* what;
        std::function<void(const SafetyPlace& place, std::vector<std::string>& leased)> plant;
    } cases[] = {
        {"three records of the file under leases",
         [](const SafetyPlace& place, std::vector<std::string>& leased)
         {
             KeptEntry(place, "");
             for (const char* entry : {"Ab12C1", "Ab12C2", "Ab12C3"})
             {
                 const std::string folder = place.KeptFolder() + "/" + entry;
                 ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
                 Write(folder + "/sheet.puz", place.Bytes());
                 leased.push_back(place.KeptFolder() + "/" + entry + ".for");
                 Write(leased.back(), RecordOfTheFile(place));
             }
         }},
        {"3,000 sparse files of 8 MiB named like records",
         [](const SafetyPlace& place, std::vector<std::string>&)
         {
             KeptEntry(place, "");
             ManyRecordNames(place, 0, 1500, "");
             // Half begin as records of another file do.
             std::string other = RecordOfTheFile(place);
             other.replace(other.find("path ") + 5, 1, "3");
             other.replace(other.find("file ") + 5, 1, "9");
             ManyRecordNames(place, 1500, 1500, other.substr(0, other.find("before")));
         }},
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
             KeptEntry(place, "");
             for (const char* entry : {"Ab12C1", "Ab12C2", "Ab12C3"})
             {
                 const std::string folder = place.KeptFolder() + "/" + entry;
                 ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
                 Write(folder + "/sheet.puz", "");
                 ASSERT_EQ(::truncate((folder + "/sheet.puz").c_str(), Gib), 0);
                 Write(place.KeptFolder() + "/" + entry + ".for", record);
             }
         }},
        {"a thousand files of 8 MiB that begin as a record of the file",
         [](const SafetyPlace& place, std::vector<std::string>&)
         {
             KeptEntry(place, "");
             const std::string own = RecordOfTheFile(place);
             ManyRecordNames(place, 0, 1000, own.substr(0, own.find("made")));
         }},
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

        const TimedAnswer look =
            Timed(place, [&] { return test::LookAt(place.File()) ? "offered" : "none"; });
        EXPECT_EQ(look.Answer(), "none");
        EXPECT_LT(look.Milliseconds(), 1000) << "an open waited: " << look.answer;
        const TimedAnswer save = Timed(place, [&] { return place.Save(New); });
        EXPECT_EQ(save.Answer(), "saved");
        EXPECT_LT(save.Milliseconds(), 1000) << "a save waited: " << save.answer;
        EXPECT_TRUE(place.Bytes() == New);
    }
}

} // namespace
} // namespace vellomy
