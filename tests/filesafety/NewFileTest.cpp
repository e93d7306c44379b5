// A save where no file stands: it makes the file only while nothing has its name, so that two
// saves that both found no file do not both say "saved" while one is lost.
#include "SafetyPlace.h"
#include "support/SaveInAnotherProcess.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

using test::RunAs;
using test::SafetyPlace;

// Two windows answered "Save it there again?" after the file was moved away, or chose one new
// name in Save As: both said "saved", and the rename of the second replaced what the first had
// saved. Where no file stood when the user chose, the later save stops as for a changed file.
TEST(NewFileTest, OfTwoSavesWhereNoFileStoodTheLaterStopsAsForAChangedFile)
{
    const std::string first = test::Lines("first", 300 * 1024);
    const std::string second = test::Lines("second", 310 * 1024);
    const SafetyPlace place(RunAs::ThisUser);
    const ExpectedFile chosen = ExpectedFile::Shown(FilePath(place.File()));
    // The first has made its checks and is about to rename.
    test::SaveInAnotherProcess held(FilePath(place.File()), chosen, first, place.UseData(),
                                    test::SaveInAnotherProcess::Hold{DiskStep::Rename, 1});
    ASSERT_EQ(held.Next(), "opened");
    ASSERT_EQ(held.Next(), "half");
    held.Go();
    ASSERT_EQ(held.Next(), "held");
    const std::string saved = place.Run(
        [&]
        {
            FileReplacement out(FilePath(place.File()), chosen);
            out.Write(second.data(), second.size());
            return out.Commit() ? std::string("saved") : out.Why().ToStdString(wxConvUTF8);
        });
    EXPECT_EQ(saved, "saved");
    held.Go();
    EXPECT_EQ(held.Next(), "failed: it was changed outside this window while it was being saved");
    EXPECT_TRUE(place.Bytes() == second);
    EXPECT_EQ(SafetyPlace::Names(place.Docs()), std::vector<std::string>{"sheet.puz"});
}

// A save whose rename did not reach the disk (the sync of the folder failed) said saved, where a
// crash of the system could still bring the old file back under the name. It fails, and tells
// the file as it left it, so that the next save does not take its own work for a change.
TEST(NewFileTest, ASaveWhoseFolderCannotBeSyncedDoesNotSaySaved)
{
    const SafetyPlace place(RunAs::ThisUser);
    place.Put("old");
    const std::string saved = place.Run(
        [&]
        {
            FileReplacement out(
                FilePath(place.File()), ExpectedFile::Shown(FilePath(place.File())), {},
                DiskSteps([](DiskStep step) { return step == DiskStep::SyncFolder ? EIO : 0; }));
            out.Write("new", 3);
            if (out.Commit())
                return std::string("saved");
            const bool leftAsItIs =
                out.LeftAs() && out.LeftAs() == FileStamp::Of(FilePath(place.File()));
            return "failed: " + out.Why().ToStdString(wxConvUTF8) +
                   (leftAsItIs ? "" : ", and the file as it was left is not told");
        });
    EXPECT_EQ(saved, "failed: Input/output error");
    EXPECT_EQ(place.Bytes(), "new");
}

// A Save As whose name became a pipe or a folder while it saved, the user having said to save
// over what came, said the reason was "Success"; a folder was asked about as another window's
// save, and Yes then gave "Is a directory". What is no file is not asked about, and no save
// agrees to it: each save says what stands there.
TEST(NewFileTest, ASaveWhoseNameBecameNoFileSaysWhatItIs)
{
    const struct
    {
        const char* what;
        std::function<int(const std::string& path)> make;
        const char* why;
    } cases[] = {
        {"a named pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600); },
         "it is not a regular file"},
        {"a folder", [](const std::string& path) { return ::mkdir(path.c_str(), 0700); },
         "a folder has that name"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const SafetyPlace place(RunAs::ThisUser);
        const std::string saved = place.Run(
            [&]
            {
                FileReplacement out(FilePath(place.File()),
                                    ExpectedFile::Shown(FilePath(place.File())));
                out.Write("new", 3);
                if (c.make(place.File()) != 0)
                    return std::string("not made");
                // As after a question put now: what is no file is never agreed to.
                FileReplacement again(FilePath(place.File()),
                                      ExpectedFile::Shown(FilePath(place.File())));
                again.Write("new", 3);
                const bool first = out.Commit();
                const bool second = again.Commit();
                return (first ? std::string("saved")
                              : "failed: " + out.Why().ToStdString(wxConvUTF8)) +
                       " / " +
                       (second ? std::string("saved")
                               : "failed: " + again.Why().ToStdString(wxConvUTF8));
            });
        EXPECT_EQ(saved, "failed: " + std::string(c.why) + " / failed: " + c.why);
        EXPECT_EQ(SafetyPlace::Names(place.Docs()), std::vector<std::string>{"sheet.puz"});
    }
}

} // namespace
} // namespace vellomy
