// What the next open finds of the copies that saves keep: a copy is offered only for a file that
// was left cut, through every name of the file; a file that holds what a save meant to write, or
// what it held before, retires the copy without a question; Put Back writes over the file only
// while it is as the offer saw it, and needs nothing of the data folder but the copy; what a
// killed save left is removed at the next open unless a live save holds it.
#include "NetworkLockRules.h"
#include "SafetyPlace.h"
#include "filesafety/LeaseHolder.h"
#include "filesafety/StaleAge.h"
#include "support/SaveInAnotherProcess.h"
#include "support/TmpfsMount.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

namespace vellomy
{
namespace
{

using test::RunAs;
using test::SafetyPlace;

const std::string Old = test::Lines("old", 600 * 1024);
const std::string New = test::Lines("new", 620 * 1024);
const std::string Other = test::Lines("other", 610 * 1024);

/// Saves `bytes` over the file in a child process, killed at the `time`-th time it comes to
/// `step`.
void SaveKilledAt(const SafetyPlace& place, const std::string& bytes, DiskStep step, int time)
{
    place.Run(
        [&]
        {
            int times = 0;
            const DiskSteps steps(
                [&](DiskStep now)
                {
                    if (now == step && ++times == time)
                        std::raise(SIGKILL);
                    return 0;
                });
            return place.Save(bytes, steps);
        });
}

/// Gives the file, which holds `before`, a second name, and cuts it by a save of `meant` killed
/// at its `write`-th write over the file, once the pieces before went over it.
void GiveSecondNameAndCut(const SafetyPlace& place, const std::string& before,
                          const std::string& meant, int write)
{
    ASSERT_EQ(::link(place.File().c_str(), place.SecondName().c_str()), 0);
    SaveKilledAt(place, meant, DiskStep::WriteOver, write);
    const std::string cut = place.Bytes();
    ASSERT_FALSE(cut == before || cut == meant) << "the file is not cut";
}

/// The file with a second name, `Old` in it, cut by a save of `New` killed once the first
/// piece went over it.
void CutWithSecondName(const SafetyPlace& place)
{
    place.Put(Old);
    GiveSecondNameAndCut(place, Old, New, 2);
}

/// The file of one name, `Old` in it and another user's, cut by a save of `New` that could not
/// give a new file that owner, so wrote in place, killed once the first piece went over it.
void CutInPlaceWithOneName(const SafetyPlace& place)
{
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    place.PutAs(Old, 0666, nobody->pw_uid, nobody->pw_gid);
    place.Run(
        [&]
        {
            int times = 0;
            const DiskSteps steps(
                [&](DiskStep now)
                {
                    if (now == DiskStep::SetOwner)
                        return EPERM;
                    if (now == DiskStep::WriteOver && ++times == 2)
                        std::raise(SIGKILL);
                    return 0;
                });
            return place.Save(New, steps);
        });
    ASSERT_NE(place.Bytes(), Old);
    ASSERT_NE(place.Bytes(), New);
}

/// Dates everything in the kept folder StaleAge ago and more, as records placed long ago.
void PlacedLongAgo(const SafetyPlace& place)
{
    for (const std::string& name : place.Kept())
    {
        const timespec times[2] = {{std::time(nullptr) - 2 * StaleAge.count(), 0},
                                   {std::time(nullptr) - 2 * StaleAge.count(), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (place.KeptFolder() + "/" + name).c_str(), times,
                              AT_SYMLINK_NOFOLLOW),
                  0);
    }
}

/// The paths of the files of the kept folder that are records.
std::vector<std::string> RecordPaths(const SafetyPlace& place)
{
    std::vector<std::string> records;
    for (const std::string& name : place.Kept())
        if (name.size() > 4 && name.substr(name.size() - 4) == KeptEntry::RecordSuffix)
            records.push_back(place.KeptFolder() + "/" + name);
    return records;
}

/// How many files of the kept folder are records.
size_t Records(const SafetyPlace& place)
{
    return RecordPaths(place).size();
}

// A cut file opened through its other name got no offer, only "Invalid file format".
TEST(KeptCopyTest, EveryNameOfACutFileFindsItsCopy)
{
    const SafetyPlace place(RunAs::ThisUser);
    CutWithSecondName(place);
    EXPECT_EQ(place.AnswerAt(place.SecondName(), true), "done");
    EXPECT_TRUE(place.Bytes() == Old);
    EXPECT_EQ(place.Look(), "none");
    EXPECT_EQ(place.Kept(), std::vector<std::string>());
}

// Another window saved over a file that a killed save had left cut: the next open offered the
// killed save's copy, and Put Back wrote the older worksheet over the last one saved.
TEST(KeptCopyTest, ASaveThatFinishesRetiresTheCopiesEarlierSavesLeft)
{
    const SafetyPlace place(RunAs::ThisUser);
    CutWithSecondName(place);
    ASSERT_EQ(Records(place), 1u);
    EXPECT_EQ(place.Run([&] { return place.Save(Other); }), "saved");
    EXPECT_TRUE(place.Bytes() == Other);
    EXPECT_TRUE(test::FileBytes(place.SecondName()) == Other);
    EXPECT_EQ(place.Look(), "none");
    EXPECT_EQ(place.Kept(), std::vector<std::string>());
}

// A save in place killed after it had written the whole file, before its clean-up: the next
// open said the save was cut short, and Put Back threw the finished save away.
TEST(KeptCopyTest, AFileThatHoldsWhatTheSaveMeantToWriteIsNotOffered)
{
    for (const DiskStep step : {DiskStep::RemoveRecord, DiskStep::RemoveCopy})
    {
        SCOPED_TRACE(NameOf(step));
        const SafetyPlace place(RunAs::ThisUser);
        place.Put(Old);
        ASSERT_EQ(::link(place.File().c_str(), place.SecondName().c_str()), 0);
        SaveKilledAt(place, New, step, 1);
        ASSERT_TRUE(place.Bytes() == New);
        EXPECT_EQ(place.Look(), "none");
        EXPECT_TRUE(place.Bytes() == New);
        EXPECT_EQ(place.Kept(), std::vector<std::string>());
        EXPECT_EQ(SafetyPlace::Names(place.Docs()),
                  (std::vector<std::string>{"second name.puz", "sheet.puz"}));
    }
}

// A save in place of a worksheet last written before 1970, or after 2116, left a record that no
// open could read: the cut file was never offered its copy, only "Invalid file format".
TEST(KeptCopyTest, ACutFileIsOfferedItsCopyWhenEverItWasLastWritten)
{
    const struct
    {
        const char* what;
        time_t written;
    } cases[] = {
        {"in 1960", -315619200},
        {"in 2200", 7258118400},
        {"in 2300, past what nanoseconds since 1970 hold", 10413792000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const SafetyPlace place(RunAs::ThisUser);
        place.Put(Old);
        const timespec times[2] = {{c.written, 0}, {c.written, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, place.File().c_str(), times, 0), 0);
        ASSERT_NO_FATAL_FAILURE(GiveSecondNameAndCut(place, Old, New, 2));
        EXPECT_EQ(place.Answer(true), "done");
        EXPECT_TRUE(place.Bytes() == Old);
        EXPECT_EQ(place.Kept(), std::vector<std::string>());
    }
}

// A copy deleted by hand left its record for good.
TEST(KeptCopyTest, ARecordWhoseCopyIsGoneGoesWithIt)
{
    const SafetyPlace place(RunAs::ThisUser);
    CutWithSecondName(place);
    const std::string copy = place.Look();
    ASSERT_NE(copy, "none");
    ASSERT_EQ(::unlink(copy.c_str()), 0);
    EXPECT_EQ(place.Look(), "none");
    EXPECT_EQ(Records(place), 0u);
}

// A copy that is no longer whole is never offered: putting it back would cut the file again. An
// hour after its record was placed, the next open deleted it, though it may hold most of the
// worksheet and nothing else does: it stays, for the user to find.
TEST(KeptCopyTest, ACopyThatIsNoLongerWholeIsNotOfferedAndStays)
{
    const SafetyPlace place(RunAs::ThisUser);
    CutWithSecondName(place);
    const std::string copy = place.Look();
    ASSERT_NE(copy, "none");
    ASSERT_EQ(::truncate(copy.c_str(), 1000), 0);
    EXPECT_EQ(place.Look(), "none");
    EXPECT_EQ(Records(place), 1u) << "left alone";
    PlacedLongAgo(place);
    EXPECT_EQ(place.Look(), "none");
    EXPECT_EQ(place.Run([&] { return place.Save(Other); }), "saved");
    EXPECT_EQ(Records(place), 1u) << "an age or a save deleted it";
    EXPECT_EQ(place.RecordsWithoutCopy(), std::vector<std::string>());
    EXPECT_EQ(test::FileBytes(copy).size(), 1000u);
}

// Put Back with a data folder that had become read-only failed: it wanted to keep another
// copy, and said to use Save As while no document was open.
TEST(KeptCopyTest, PutBackNeedsNothingOfTheDataFolderButTheCopy)
{
    const SafetyPlace place(RunAs::ThisUser);
    const test::TmpfsMount data(place.Data() + "/vellomy", 8 * 1024 * 1024, 0700);
    VELLOMY_NEEDS_MOUNT(data);
    CutWithSecondName(place);
    ASSERT_TRUE(data.MakeReadOnly());
    EXPECT_EQ(place.Answer(true), "done");
    EXPECT_TRUE(place.Bytes() == Old);
    // The record could not go; the next open finds the file whole and asks nothing.
    EXPECT_EQ(Records(place), 1u);
    EXPECT_EQ(place.Look(), "none");
}

// An offer is answered only while the file and its copy are as the offer saw them. Put Back
// wrote whatever stood at the copy's path when the button was pressed: a pipe hung the program,
// a copy cut to 100 bytes went over the start of the worksheet before "could not be put back".
// Put Back after another window's save replaced the file wrote nothing and said nothing: it says
// that the file changed after the question; only a file made whole by another Put Back is no
// failure.
TEST(KeptCopyTest, PutBackWritesNothingOverAFileChangedAfterTheQuestion)
{
    const char* copyChanged = "failed: the copy is no longer as it was kept";
    const struct
    {
        const char* what;
        std::function<void(const SafetyPlace&, const std::string& copy)> meanwhile;
        const char* answer;
        bool putBack;
    } cases[] = {
        {"another save finished",
         [](const SafetyPlace& place, const std::string&) { place.Save(Other); },
         "failed: it was changed after the question was asked", false},
        {"another window saved the worksheet anew, replacing the file",
         [](const SafetyPlace& place, const std::string&)
         {
             ::unlink(place.SecondName().c_str()); // one name: the save renames a new file in
             EXPECT_EQ(place.Save(Other), "saved");
         },
         "failed: it was changed after the question was asked", false},
        {"another window put the copy back",
         [](const SafetyPlace& place, const std::string&)
         { EXPECT_EQ(place.Answer(true), "done"); },
         "done", true},
        {"another program wrote the file",
         [](const SafetyPlace& place, const std::string&)
         { wxFFile(place.File(), "r+b").Write("changed", 7); },
         "failed: it was changed after the question was asked", false},
        {"the copy was cut short",
         [](const SafetyPlace&, const std::string& copy) { ::truncate(copy.c_str(), 100); },
         copyChanged, false},
        {"a named pipe took the copy's place",
         [](const SafetyPlace&, const std::string& copy)
         {
             ::unlink(copy.c_str());
             ::mkfifo(copy.c_str(), 0600);
         },
         copyChanged, false},
        {"a link to a whole copy elsewhere took the copy's place",
         [](const SafetyPlace& place, const std::string& copy)
         {
             const std::string elsewhere = place.Outside() + "/copy";
             wxFFile(elsewhere, "wb").Write(Old.data(), Old.size());
             ::unlink(copy.c_str());
             ::symlink(elsewhere.c_str(), copy.c_str());
         },
         copyChanged, false},
        {"another window kept the copy aside",
         [](const SafetyPlace& place, const std::string&)
         { EXPECT_EQ(place.Answer(false), "done"); },
         "failed: the copy was kept aside or removed after the question was asked", false},
        {"nothing", [](const SafetyPlace&, const std::string&) {}, "done", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const SafetyPlace place(RunAs::ThisUser);
        CutWithSecondName(place);
        const std::string cut = place.Bytes();
        const std::string answer = place.Run(
            [&]
            {
                std::optional<KeptCopy> copy = test::LookAt(place.File());
                if (!copy)
                    return std::string("none");
                c.meanwhile(place, copy->Path().ToStdString(wxConvUTF8));
                wxString why;
                return copy->PutBack(why) ? std::string("done")
                                          : "failed: " + why.ToStdString(wxConvUTF8);
            });
        EXPECT_EQ(answer, c.answer);
        if (c.putBack)
            EXPECT_TRUE(place.Bytes() == Old);
        else
            EXPECT_NE(place.Bytes(), Old) << "written over";
        if (std::string(c.answer) == copyChanged)
        {
            EXPECT_TRUE(place.Bytes() == cut) << "written over";
        }
    }
}

// Keep Aside in one window after another window had put the copy back said that the copy
// "stays" and that the question would come again: neither was so.
TEST(KeptCopyTest, KeepAsideAfterAnotherWindowPutTheCopyBackTellsNoFailure)
{
    const SafetyPlace place(RunAs::ThisUser);
    CutWithSecondName(place);
    const std::string answer = place.Run(
        [&]
        {
            std::optional<KeptCopy> copy = test::LookAt(place.File());
            if (!copy)
                return std::string("none");
            EXPECT_EQ(place.Answer(true), "done");
            wxString why;
            return copy->SetAside(why) ? std::string("done")
                                       : "failed: " + why.ToStdString(wxConvUTF8);
        });
    EXPECT_EQ(answer, "done");
    EXPECT_TRUE(place.Bytes() == Old);
    EXPECT_EQ(place.Kept(), std::vector<std::string>());
}

// One window kept the copy aside while another window's save of the cut file was under way: the
// save wrote the copy back over the file first, as it does, and then deleted it with the record
// that had stood for it, so that what the user kept aside was nowhere.
TEST(KeptCopyTest, ACopyKeptAsideWhileAnotherWindowSavesStays)
{
    const SafetyPlace place(RunAs::ThisUser);
    CutWithSecondName(place);
    test::SaveInAnotherProcess saving(place.File(), test::AsItStands, Other, place.UseData(),
                                      test::SaveInAnotherProcess::Hold{DiskStep::OpenFile, 1});
    ASSERT_EQ(saving.Next(), "opened");
    ASSERT_EQ(saving.Next(), "half");
    saving.Go();
    ASSERT_EQ(saving.Next(), "held");
    EXPECT_EQ(place.Answer(false), "done");
    saving.Go();
    EXPECT_EQ(saving.Next(), "saved");
    EXPECT_TRUE(place.Bytes() == Other);
    EXPECT_EQ(place.RecordsWithoutCopy(KeptEntry::AsideSuffix), std::vector<std::string>());
    EXPECT_TRUE(place.AsideCopies() == std::vector<std::string>{Old}) << "not kept aside whole";
}

// After a cut, another user's save (in a class folder anyone may write in), another program's
// rename over the name, or another program's write into the file itself left a whole worksheet:
// the next open offered the cut save's copy, and Put Back threw that worksheet away. A record
// found by its path retired the copy of a file that the second name still held.
TEST(KeptCopyTest, WhatSomeoneElseWroteAfterACutIsNeverOfferedBack)
{
    const test::PassableTemporaryFolder passable;
    const auto nobodySaves = [](const SafetyPlace& place)
    {
        const std::string data = place.Outside() + "/nobody";
        ASSERT_EQ(::mkdir(data.c_str(), 0700), 0);
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        ASSERT_EQ(::chown(data.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        const std::string saved = test::RunInChild(
            [&]
            {
                ::setenv("XDG_DATA_HOME", data.c_str(), 1);
                return place.Save(Other);
            },
            std::chrono::minutes(1), RunAs::Nobody);
        EXPECT_EQ(saved, "saved");
    };
    const auto renamedOver = [](const SafetyPlace& place)
    {
        const std::string made = place.Docs() + "/doc.tmp";
        wxFFile(made, "wb").Write(Other.data(), Other.size());
        ASSERT_EQ(::rename(made.c_str(), place.File().c_str()), 0);
    };
    const auto writtenInPlace = [](const SafetyPlace& place)
    { wxFFile(place.File(), "wb").Write(Other.data(), Other.size()); };
    const struct
    {
        const char* what;
        std::function<void(const SafetyPlace&)> afterTheCut;
        bool secondNameStillCut;
    } cases[] = {
        {"another user saved the worksheet", nobodySaves, false},
        {"another program renamed another worksheet over the name", renamedOver, true},
        {"another program wrote another worksheet into the file", writtenInPlace, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.afterTheCut.target<decltype(nobodySaves)>() && ::geteuid() != 0)
            continue; // becoming nobody needs root
        const SafetyPlace place(RunAs::ThisUser);
        ASSERT_EQ(::chmod(place.Docs().c_str(), 01777), 0);
        place.Put(Old, 0666);
        ASSERT_NO_FATAL_FAILURE(GiveSecondNameAndCut(place, Old, New, 2));
        const std::string cut = place.Bytes();
        ASSERT_EQ(Records(place), 1u);
        c.afterTheCut(place);
        ASSERT_TRUE(place.Bytes() == Other);

        EXPECT_EQ(place.Answer(true), "none");
        EXPECT_TRUE(place.Bytes() == Other);
        if (!c.secondNameStillCut)
        {
            // Someone's worksheet: the whole copy of the one before the cut stays, for the user
            // to find; neither an hour nor a save over that worksheet takes it away.
            EXPECT_EQ(Records(place), 1u) << "the whole copy went unasked";
            EXPECT_TRUE(test::FileBytes(place.SecondName()) == Other);
            PlacedLongAgo(place);
            EXPECT_EQ(place.Answer(true), "none");
            EXPECT_EQ(place.Run([&] { return place.Save(test::Lines("fourth", 590 * 1024)); }),
                      "saved");
            EXPECT_EQ(Records(place), 1u) << "an age or a save deleted the whole copy unasked";
            EXPECT_EQ(place.RecordsWithoutCopy(), std::vector<std::string>());
            continue;
        }
        // The second name still holds the cut file: its copy stays, through a save of the
        // first name too, and is offered there.
        EXPECT_EQ(Records(place), 1u);
        EXPECT_EQ(place.Run([&] { return place.Save(New); }), "saved");
        EXPECT_EQ(Records(place), 1u) << "a save of another file retired the record";
        EXPECT_TRUE(test::FileBytes(place.SecondName()) == cut);
        EXPECT_EQ(place.AnswerAt(place.SecondName(), true), "done");
        EXPECT_TRUE(test::FileBytes(place.SecondName()) == Old);
        EXPECT_TRUE(place.Bytes() == New);
        EXPECT_EQ(place.Kept(), std::vector<std::string>());
    }
}

// A record of a file that another file has replaced at its path waits for a name that still has
// its file, however long: an open an hour after the cut deleted the copy of a file of one name,
// which a rename may have taken elsewhere, cut as it was.
TEST(KeptCopyTest, ARecordOfAFileNoLongerAtItsPathWaitsForItsOtherNames)
{
    const struct
    {
        const char* what;
        bool secondName;
        bool stale;
    } cases[] = {
        {"one name, placed just now", false, false},
        {"one name, placed long ago", false, true},
        {"two names, placed long ago", true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!c.secondName && ::geteuid() != 0)
            continue; // a file of another owner needs root
        const SafetyPlace place(RunAs::ThisUser);
        if (c.secondName)
            CutWithSecondName(place);
        else
            CutInPlaceWithOneName(place);
        ASSERT_EQ(Records(place), 1u);
        const std::string cut = place.Bytes();
        const std::string made = place.Docs() + "/doc.tmp";
        wxFFile(made, "wb").Write(Other.data(), Other.size());
        ASSERT_EQ(::rename(made.c_str(), place.File().c_str()), 0);
        if (c.stale)
            PlacedLongAgo(place);
        EXPECT_EQ(place.Look(), "none");
        EXPECT_TRUE(place.Bytes() == Other);
        EXPECT_EQ(Records(place), 1u) << "the whole copy went unasked";
        EXPECT_EQ(place.RecordsWithoutCopy(), std::vector<std::string>());
        if (c.secondName)
        {
            ASSERT_TRUE(test::FileBytes(place.SecondName()) == cut);
            EXPECT_EQ(place.AnswerAt(place.SecondName(), true), "done");
            EXPECT_TRUE(test::FileBytes(place.SecondName()) == Old);
        }
    }
}

// A killed save left its full-size file beside the document for an hour, which nobody else could
// remove in a shared folder; a save that runs keeps its own.
TEST(KeptCopyTest, WhatAKilledSaveLeftGoesAtTheNextOpenUnlessALiveSaveHoldsIt)
{
    const SafetyPlace place(RunAs::ThisUser);
    place.Put(Old);
    ASSERT_EQ(::link(place.File().c_str(), place.SecondName().c_str()), 0);
    const std::vector<std::string> names{"second name.puz", "sheet.puz"};
    // Killed while it kept a copy: the folder of its new contents, and a copy's folder without a
    // record, in the data folder (a file of several names collects its new contents there).
    SaveKilledAt(place, New, DiskStep::SyncCopy, 1);
    ASSERT_EQ(SafetyPlace::Names(place.Docs()), names);
    ASSERT_EQ(place.Kept().size(), 2u);
    EXPECT_EQ(place.Look(), "none");
    EXPECT_EQ(SafetyPlace::Names(place.Docs()), names);
    EXPECT_EQ(place.Kept(), std::vector<std::string>());

    // A save that runs holds its staging file and its copy; what is left as a killed save leaves
    // it lies beside them.
    test::SaveInAnotherProcess running(place.File(), test::AsItStands, New, place.UseData(),
                                       test::SaveInAnotherProcess::Hold{DiskStep::WriteOver, 1});
    ASSERT_EQ(running.Next(), "opened");
    ASSERT_EQ(running.Next(), "half");
    running.Go();
    ASSERT_EQ(running.Next(), "held");
    const std::vector<std::string> whileRunning = SafetyPlace::Names(place.Docs());
    ASSERT_EQ(whileRunning, names);
    const std::vector<std::string> keptWhileRunning = place.Kept();
    ASSERT_EQ(keptWhileRunning.size(), 3u);
    wxFFile(place.File() + ".saving-Ab12Cd", "wb").Write(New.data(), 1000);
    const std::string unfinished = place.Data() + "/vellomy/kept/Zz99Yy";
    ASSERT_EQ(::mkdir(unfinished.c_str(), 0700), 0);
    wxFFile(unfinished + "/sheet.puz", "wb").Write(Old.data(), 1000);

    EXPECT_EQ(place.Look(), "none");
    EXPECT_EQ(SafetyPlace::Names(place.Docs()), whileRunning);
    EXPECT_EQ(place.Kept(), keptWhileRunning);
    running.Go();
    EXPECT_EQ(running.Next(), "saved");
    EXPECT_TRUE(place.Bytes() == New);
    EXPECT_EQ(place.Look(), "none");
    EXPECT_EQ(SafetyPlace::Names(place.Docs()), names);
    EXPECT_EQ(place.Kept(), std::vector<std::string>());
}

// On an NFS home an exclusive lock on a file open for reading fails with EBADF: no copy was ever
// offered there, and none cleaned up.
TEST(KeptCopyTest, WhereLocksWantAFileOpenForWritingCopiesAreFoundAndCleanedUp)
{
    const test::NetworkLockRules network;
    const SafetyPlace place(RunAs::ThisUser);
    CutWithSecondName(place);
    SaveKilledAt(place, New, DiskStep::SyncStaging, 1);
    // The cut's record and copy, and the folders where the two killed saves collected.
    ASSERT_EQ(place.Kept().size(), 4u);
    const std::string answer = place.Run(
        [&]
        {
            const int before = test::NetworkLockRules::Refused();
            std::optional<KeptCopy> copy = test::LookAt(place.File());
            wxString why;
            const bool done = copy && copy->PutBack(why);
            return std::string(done ? "put back" : "not put back") +
                   (test::NetworkLockRules::Refused() > before ? "" : ", no lock refused");
        });
    EXPECT_EQ(answer, "put back");
    EXPECT_TRUE(place.Bytes() == Old);
    EXPECT_EQ(SafetyPlace::Names(place.Docs()),
              (std::vector<std::string>{"second name.puz", "sheet.puz"}));
    EXPECT_EQ(place.Kept(), std::vector<std::string>());

    // A live save's copy is still told from a left one.
    test::SaveInAnotherProcess running(place.File(), test::AsItStands, New, place.UseData(),
                                       test::SaveInAnotherProcess::Hold{DiskStep::WriteOver, 2});
    ASSERT_EQ(running.Next(), "opened");
    ASSERT_EQ(running.Next(), "half");
    running.Go();
    ASSERT_EQ(running.Next(), "held");
    EXPECT_EQ(place.Look(), "none");
    running.Kill();
    EXPECT_NE(place.Look(), "none");
}

// A staging file left by a killed save went at the next open through the worksheet's first name,
// not through its second; where locks want a file open for writing, only at a later start; and
// where the second name was in another folder, never. A file of several names collects its new
// contents in the data folder, where the next open through any name finds what a killed save
// left.
TEST(KeptCopyTest, WhatAKilledSaveLeftGoesAtTheFirstOpenThroughAnyNameInAnyFolder)
{
    for (const bool networkRules : {false, true})
        for (const bool throughSecond : {false, true})
        {
            SCOPED_TRACE(std::string(networkRules ? "network lock rules" : "local lock rules") +
                         (throughSecond ? ", opened through the second name" : ""));
            std::optional<test::NetworkLockRules> network;
            if (networkRules)
                network.emplace();
            const SafetyPlace place(RunAs::ThisUser);
            place.Put(Old);
            const std::string second = place.Outside() + "/second name.puz";
            ASSERT_EQ(::link(place.File().c_str(), second.c_str()), 0);
            // Left through either name: it goes through the other.
            const std::string saved = throughSecond ? place.File() : second;
            place.Run(
                [&]
                {
                    const DiskSteps steps(
                        [](DiskStep step)
                        {
                            if (step == DiskStep::SyncStaging)
                                std::raise(SIGKILL);
                            return 0;
                        });
                    FileReplacement out(FilePath(saved), ExpectedFile::Shown(FilePath(saved)), {},
                                        steps);
                    out.Write(New.data(), New.size());
                    out.Commit();
                    return std::string();
                });
            ASSERT_EQ(place.Kept().size(), 1u) << "the killed save collected nothing";
            const std::string opened = throughSecond ? second : place.File();
            EXPECT_EQ(place.Run([&] { return test::LookAt(opened) ? "offered" : "none"; }), "none");
            EXPECT_EQ(SafetyPlace::Names(place.Docs()), std::vector<std::string>{"sheet.puz"});
            EXPECT_EQ(SafetyPlace::Names(place.Outside()),
                      std::vector<std::string>{"second name.puz"});
            EXPECT_EQ(place.Kept(), std::vector<std::string>());
            EXPECT_TRUE(place.Bytes() == Old);
        }
}

// The sync of the kept folder once a record is in place is what commits the copy: where it
// failed, the save wrote over the file all the same, with a record that a crash of the system
// could lose. The save fails instead, and the file is as it was.
TEST(KeptCopyTest, ASaveWhoseCopyCannotBeCommittedLeavesTheFileAsItWas)
{
    for (const DiskStep step : {DiskStep::SyncCopyFolder, DiskStep::SyncKeptFolder})
    {
        SCOPED_TRACE(NameOf(step));
        const SafetyPlace place(RunAs::ThisUser);
        place.Put(Old);
        ASSERT_EQ(::link(place.File().c_str(), place.SecondName().c_str()), 0);
        const std::string saved = place.Run(
            [&] {
                return place.Save(
                    New, DiskSteps([step](DiskStep now) { return now == step ? EIO : 0; }));
            });
        EXPECT_EQ(saved.rfind("failed: the file has other names (links) that must keep its "
                              "contents, and no copy of the file could be kept in",
                              0),
                  0u)
            << saved;
        EXPECT_NE(saved.find("Input/output error"), std::string::npos) << saved;
        EXPECT_TRUE(place.Bytes() == Old);
        EXPECT_EQ(place.Kept(), std::vector<std::string>());
        EXPECT_EQ(place.Look(), "none");
    }
}

/// Changes `bytes` at `at` of the file at `path` in place, as a crash of the system leaves it.
void WriteInPlace(const std::string& path, off_t at, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), at), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// After a real kill at the 4th write of a 2.5 MB worksheet of two names, a crash of the system
// left what the record cannot explain: the next open retired the record and deleted the copy
// without a question, while the file did not even load, and the whole worksheet then existed
// nowhere. The copy goes only once the file is whole or the user chose: where the file no longer
// reads as a worksheet it is offered, saying so. A file that a crash tore after the cut (a block
// of zeros, a page torn at a sector) is the save's own: offered whether it reads or not, saying
// that it was damaged where it still reads. Anything else that still reads is someone's:
// nothing is asked, and the copy stays.
TEST(KeptCopyTest, ACopyGoesOnlyWhenItsWorksheetIsWhole)
{
    const std::string old = test::Lines("old", 2500 * 1024);
    // Lines of other lengths than the old ones, so that a mix of the two is no worksheet.
    const std::string meant = test::Lines("renewed", 2600 * 1024);
    constexpr off_t Block = ContentSum::BlockSize;
    // Three pieces of the new contents reached the file before the kill.
    const off_t newEnd = 3 * static_cast<off_t>(PieceSize);
    const struct
    {
        const char* what;
        std::function<void(const std::string& path, off_t length)> crash;
        bool torn; // every block new, old, zeros or a page torn at a sector, at a length a cut
                   // leaves
    } shapes[] = {
        {"a block inside reads as zeros",
         [&](const std::string& path, off_t)
         { WriteInPlace(path, 100 * Block, std::string(Block, '\0')); },
         true},
        {"the file cut inside a block",
         [&](const std::string& path, off_t) { ASSERT_EQ(::truncate(path.c_str(), 1000001), 0); },
         false},
        {"the last block zeroed",
         [&](const std::string& path, off_t length)
         {
             const off_t last = (length - 1) / Block * Block;
             WriteInPlace(path, last, std::string(static_cast<size_t>(length - last), '\0'));
         },
         true},
        {"one byte appended",
         [&](const std::string& path, off_t length) { WriteInPlace(path, length, "x"); }, false},
        {"a page of which only the first sector reached the disk",
         [&](const std::string& path, off_t)
         {
             // A page past those the save wrote, which a crash of the system cut short.
             const off_t page = newEnd + 100 * Block;
             WriteInPlace(path, page, meant.substr(static_cast<size_t>(page), 512));
         },
         true},
    };
    const struct
    {
        const char* what;
        bool reads; // the reader still takes the file
        bool putBack;
    } answers[] = {
        {"no longer opens, put back", false, true},
        {"no longer opens, kept aside", false, false},
        {"still opens", true, false},
    };
    for (const auto& shape : shapes)
        for (const auto& answer : answers)
        {
            SCOPED_TRACE(std::string(shape.what) + ", " + answer.what);
            const SafetyPlace place(RunAs::ThisUser);
            place.Put(old);
            ASSERT_NO_FATAL_FAILURE(GiveSecondNameAndCut(place, old, meant, 4));
            ASSERT_TRUE(place.Bytes().substr(0, newEnd) == meant.substr(0, newEnd)) << "not cut";
            shape.crash(place.File(), static_cast<off_t>(place.Bytes().size()));
            const std::string torn = place.Bytes();
            ASSERT_FALSE(torn == old || torn == meant);
            {
                const int fd = ::open(place.File().c_str(), O_RDONLY);
                ASSERT_FALSE(test::ReadsAsLines(fd)) << "the torn file reads as a worksheet";
                ::close(fd);
            }

            const std::string told = place.Run(
                [&]
                {
                    std::optional<KeptCopy> copy =
                        KeptCopyLook::AtOpen(FilePath(place.File()), [&](int fd)
                                             { return answer.reads || test::ReadsAsLines(fd); })
                            .offered;
                    if (!copy)
                        return std::string("none");
                    const KeptCopy::Offer offered = shape.torn && answer.reads
                                                        ? KeptCopy::Offer::Damaged
                                                        : KeptCopy::Offer::NoLongerOpens;
                    if (copy->OfferedAs() != offered)
                        return std::string("offered in other words");
                    wxString why;
                    const bool done = answer.putBack ? copy->PutBack(why) : copy->SetAside(why);
                    return done ? std::string("done") : "failed: " + why.ToStdString(wxConvUTF8);
                });
            if (answer.reads && !shape.torn)
            {
                EXPECT_EQ(told, "none");
                EXPECT_TRUE(place.Bytes() == torn);
                EXPECT_EQ(Records(place), 1u) << "the whole copy went unasked";
                EXPECT_EQ(place.RecordsWithoutCopy(), std::vector<std::string>());
                continue;
            }
            EXPECT_EQ(told, "done");
            EXPECT_TRUE(place.Bytes() == (answer.putBack ? old : torn));
            if (answer.putBack)
            {
                EXPECT_EQ(place.Kept(), std::vector<std::string>());
            }
            else
            {
                EXPECT_TRUE(place.AsideCopies() == std::vector<std::string>{old});
            }
        }
}

/// Holds the file at `path` with a shared lock, as a look holds a copy while it judges it.
class SharedHold
{
public:
    explicit SharedHold(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY))
    {
        EXPECT_GE(m_fd, 0) << path;
        EXPECT_EQ(::flock(m_fd, LOCK_SH), 0);
    }
    ~SharedHold() { ::close(m_fd); }
    SharedHold(const SharedHold&) = delete;
    SharedHold& operator=(const SharedHold&) = delete;

private:
    int m_fd;
};

// A look held each copy's lock exclusively while it judged the record, and a save skipped a copy
// whose lock it could not take as "a running save holds it": a save of a still-cut worksheet
// during another window's look kept a copy of the cut file instead of writing the whole one back
// first, and, cut again, the next open deleted the whole copy and Put Back wrote the cut one.
// Two windows that looked at once were not both asked. A look holds a copy shared, so that
// neither another look nor a save takes it for a running save.
TEST(KeptCopyTest, ALookIsNeverTakenForASave)
{
    const SafetyPlace place(RunAs::ThisUser);
    CutWithSecondName(place);
    const std::string copy = place.Look();
    ASSERT_NE(copy, "none");
    {
        const SharedHold anotherWindowLooks(copy);
        EXPECT_EQ(place.Look(), copy) << "a look was taken for a save";
        // A save of the cut worksheet, killed in its own writing over it.
        const std::string saved = place.Run(
            [&]
            {
                bool ownCopy = false;
                int writes = 0;
                const DiskSteps steps(
                    [&](DiskStep step)
                    {
                        ownCopy = ownCopy || step == DiskStep::MakeCopy;
                        if (ownCopy && step == DiskStep::WriteOver && ++writes == 2)
                            std::raise(SIGKILL);
                        return 0;
                    });
                return place.Save(Other, steps);
            });
        ASSERT_EQ(saved, "") << "the save was not killed in its own writing";
    }
    ASSERT_FALSE(place.Bytes() == Old || place.Bytes() == Other) << "the save was not cut";
    EXPECT_EQ(place.Answer(true), "done");
    EXPECT_TRUE(place.Bytes() == Old) << "not the whole worksheet before the cuts";
    EXPECT_EQ(place.Kept(), std::vector<std::string>());
}

/// What the look of an open finds for the file of `place`, which reads as a worksheet whatever
/// it holds: "none", or how the copy is offered.
std::string LookAtAFileThatReads(const SafetyPlace& place)
{
    return place.Run(
        [&]
        {
            const std::optional<KeptCopy> copy =
                KeptCopyLook::AtOpen(FilePath(place.File()), [](int) { return true; }).offered;
            if (!copy)
                return std::string("none");
            return std::string(copy->OfferedAs() == KeptCopy::Offer::Damaged ? "damaged"
                                                                             : "in other words");
        });
}

// A cut worksheet that a crash then tore and that still read was taken for someone else's: an
// open an hour after the cut, or the next save of it, deleted the only whole copy of the
// worksheet. While the file stands torn, it is offered at every open, and neither an age nor a
// save takes its copy away; once a save has replaced what stood, it is asked about no more and
// stays, as beside any worksheet that the record cannot explain.
TEST(KeptCopyTest, ATornFilesCopyIsNeverRetiredByAnAgeOrASave)
{
    const SafetyPlace place(RunAs::ThisUser);
    CutWithSecondName(place);
    // A block of the old contents past the cut that never reached the disk.
    WriteInPlace(place.File(), 100 * ContentSum::BlockSize,
                 std::string(ContentSum::BlockSize, '\0'));
    PlacedLongAgo(place);
    EXPECT_EQ(LookAtAFileThatReads(place), "damaged");
    EXPECT_EQ(LookAtAFileThatReads(place), "damaged") << "not offered again";
    EXPECT_EQ(place.Run([&] { return place.Save(Other); }), "saved");
    EXPECT_TRUE(place.Bytes() == Other);
    EXPECT_EQ(Records(place), 1u) << "a save retired the copy of the torn file";
    EXPECT_EQ(place.RecordsWithoutCopy(), std::vector<std::string>());
    EXPECT_EQ(LookAtAFileThatReads(place), "none");
    EXPECT_EQ(Records(place), 1u);
}

// A look at unfinished folders listed the kept folder once and removed every folder without a
// record in that listing: a save of another program that placed its record after the listing and
// was then killed lost its copy, and its cut file was offered nothing. A folder goes only when,
// with its files locked, no record of it stands.
TEST(KeptCopyTest, TidyingNeverRemovesACopyWhoseRecordCameAfterItsListing)
{
    const SafetyPlace place(RunAs::ThisUser);
    place.Put(Old);
    ASSERT_EQ(::link(place.File().c_str(), place.SecondName().c_str()), 0);
    int placing[2];
    int go[2];
    ASSERT_EQ(::pipe(placing), 0);
    ASSERT_EQ(::pipe(go), 0);
    // Another program's save, stopped as it places its record and killed at its second write
    // over the file.
    const pid_t saving = ::fork();
    if (saving == 0)
    {
        ::close(placing[0]);
        ::close(go[1]);
        place.UseData()();
        int writes = 0;
        place.Save(New,
                   DiskSteps(
                       [&](DiskStep step)
                       {
                           char answer = 0;
                           if (step == DiskStep::PlaceRecord &&
                               (::write(placing[1], "p", 1) != 1 || ::read(go[0], &answer, 1) != 1))
                               std::raise(SIGKILL);
                           if (step == DiskStep::WriteOver && ++writes == 2)
                               std::raise(SIGKILL);
                           return 0;
                       }));
        ::_exit(0);
    }
    ::close(placing[1]);
    ::close(go[0]);
    char told = 0;
    ASSERT_EQ(::read(placing[0], &told, 1), 1) << "the save placed no record";
    // An unfinished folder that the look comes to first.
    const std::string unfinished = place.KeptFolder() + "/000000";
    ASSERT_EQ(::mkdir(unfinished.c_str(), 0700), 0);
    wxFFile(unfinished + "/sheet.puz", "wb").Write(Old.data(), 1000);

    // The look of an open of any worksheet, or a save's, tidies the kept folder.
    place.Run(
        [&]
        {
            bool first = true;
            CopiesToRetire tidied;
            KeptEntry::RemoveUnfinished(tidied,
                                        DiskSteps(
                                            [&](DiskStep step)
                                            {
                                                // Once the folder is listed, the save places its
                                                // record and is killed: the end of its pipe closes
                                                // with it.
                                                if (step == DiskStep::RemoveCopy && first)
                                                {
                                                    first = false;
                                                    char byte = 0;
                                                    if (::write(go[1], "g", 1) == 1)
                                                        while (::read(placing[0], &byte, 1) > 0)
                                                            ;
                                                }
                                                return 0;
                                            }));
            return std::string();
        });
    ::close(placing[0]);
    ::close(go[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(saving, &status, 0), saving);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
    ASSERT_FALSE(wxDirExists(unfinished)) << "the look did not tidy";
    ASSERT_FALSE(place.Bytes() == Old) << "the file is not cut";
    EXPECT_EQ(place.Answer(true), "done");
    EXPECT_TRUE(place.Bytes() == Old);
    EXPECT_EQ(place.Kept(), std::vector<std::string>());
}

// A save whose look could not read a record of the file (another program held it under a lease)
// retired it once it was done, the lease gone by then: the whole copy of the cut file went
// unjudged. A save retires only what its look judged.
TEST(KeptCopyTest, ASaveNeverRetiresACopyItsLookCouldNotRead)
{
    const SafetyPlace place(RunAs::ThisUser);
    CutWithSecondName(place);
    ASSERT_EQ(Records(place), 1u);
    std::optional<test::HeldLeases> leased(std::in_place, RecordPaths(place));
    ASSERT_TRUE(leased->Held());
    test::SaveInAnotherProcess saving(place.File(), test::AsItStands, Other, place.UseData(),
                                      test::SaveInAnotherProcess::Hold{DiskStep::WriteOver, 1});
    ASSERT_EQ(saving.Next(), "opened");
    ASSERT_EQ(saving.Next(), "half");
    saving.Go();
    ASSERT_EQ(saving.Next(), "held");
    leased.reset();
    saving.Go();
    EXPECT_EQ(saving.Next(), "saved");
    EXPECT_TRUE(place.Bytes() == Other);
    EXPECT_EQ(Records(place), 1u) << "the copy went unjudged";
    EXPECT_EQ(place.RecordsWithoutCopy(), std::vector<std::string>());
}

/// The kept copies that an open of the file at `path` in `place` passed over, held by another
/// program, that may be the file's: each "<copy> held by <program>", one after the other.
std::string HeldAt(const SafetyPlace& place, const std::string& path)
{
    return place.Run(
        [&]
        {
            std::string held;
            for (const KeptCopyLook::Held& copy :
                 KeptCopyLook::AtOpen(FilePath(path), &test::ReadsAsLines).held)
                held += (held.empty() ? "" : "; ") + copy.copy.ToStdString(wxConvUTF8) +
                        " held by " + copy.program.ToStdString(wxConvUTF8);
            return held;
        });
}

// The open of any worksheet passed over a record that another program held under a lease, as a
// backup program may, whosever it was, and the window then refused to save that worksheet while
// the lease stood. An open tells only the held copies that may be its file's: a record that
// cannot be read is told apart by the note of whose file its copy is, and a record of an earlier
// version, which has none, may be anyone's. Each names the program that holds it.
TEST(KeptCopyTest, AnOpenTellsTheHeldCopiesThatMayBeItsFilesAndWhoHoldsThem)
{
    const SafetyPlace place(RunAs::ThisUser);
    CutWithSecondName(place);
    const std::string copy = place.Look();
    ASSERT_NE(copy, "none");
    const std::string record = RecordPaths(place).front();
    const std::string another = place.Docs() + "/another.puz";
    wxFFile(another, "wb").Write(Other.data(), Other.size());
    const auto heldBy = [](const test::HeldLeases& leases)
    { return " held by \"test_filesafety\" (process " + std::to_string(leases.Pid()) + ")"; };
    {
        const test::HeldLeases leases({record});
        ASSERT_TRUE(leases.Held());
        EXPECT_EQ(HeldAt(place, another), "") << "another worksheet's copy told";
        EXPECT_EQ(HeldAt(place, place.File()), copy + heldBy(leases));
        EXPECT_EQ(HeldAt(place, place.SecondName()), copy + heldBy(leases));
    }
    {
        const test::HeldLeases leases({copy});
        ASSERT_TRUE(leases.Held());
        EXPECT_EQ(HeldAt(place, another), "");
        EXPECT_EQ(HeldAt(place, place.File()), copy + heldBy(leases));
    }
    // As an earlier version kept it: no note or key says whose it is.
    ASSERT_EQ(::unlink((copy.substr(0, copy.rfind('/')) + "/.file").c_str()), 0);
    for (const std::string& key : place.Keys())
        ASSERT_EQ(::unlink((place.KeptFolder() + "/" + key).c_str()), 0);
    {
        const test::HeldLeases leases({record});
        ASSERT_TRUE(leases.Held());
        EXPECT_EQ(HeldAt(place, another), copy + heldBy(leases));
    }
    EXPECT_TRUE(place.Bytes() != Old);
    EXPECT_EQ(place.Answer(true), "done") << "the copy went while it was held";
    EXPECT_TRUE(place.Bytes() == Old);
}

// Which process holds a lease on a file, as the system's table of locks tells it: a lease that is
// being broken is still held; a process that waits for one, a lock of another kind, and another
// file are not.
TEST(KeptCopyTest, TheTableOfLocksNamesTheProcessThatHoldsALease)
{
    const dev_t device = makedev(0xfe, 0x01);
    const struct
    {
        const char* what;
        std::string locks;
        std::optional<pid_t> holder;
    } cases[] = {
        {"a lease", "1: LEASE  ACTIVE    WRITE 1784 fe:01:10953359 0 EOF\n", 1784},
        {"a lease being broken", "3: LEASE  BREAKING  READ 4162 fe:01:10953359 0 EOF\n", 4162},
        {"among other locks",
         "1: FLOCK  ADVISORY  WRITE 77 fe:01:10953359 0 EOF\n"
         "2: POSIX  ADVISORY  WRITE 78 fe:01:10953359 0 EOF\n"
         "3: LEASE  ACTIVE    READ 79 fe:01:10953359 0 EOF\n",
         79},
        {"a process that waits for it", "1: -> LEASE  ACTIVE    WRITE 55 fe:01:10953359 0 EOF\n",
         std::nullopt},
        {"a lease of another file", "1: LEASE  ACTIVE    WRITE 1784 fe:01:10953358 0 EOF\n",
         std::nullopt},
        {"a lease on another disk", "1: LEASE  ACTIVE    WRITE 1784 fe:02:10953359 0 EOF\n",
         std::nullopt},
        {"no process", "1: LEASE  ACTIVE    WRITE 0 fe:01:10953359 0 EOF\n", std::nullopt},
        {"a line cut short", "1: LEASE  ACTIVE    WRITE 1784 fe:01:1095", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeaseHolder::In(c.locks, device, 10953359), c.holder) << c.what;
}

} // namespace
} // namespace vellomy
