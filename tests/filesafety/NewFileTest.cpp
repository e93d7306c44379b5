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

// Two windows answered "Save it there again?" after the file was moved away: both said
// "saved", and the rename of the second replaced what the first had saved. A save that may write
// over whatever is there (Save As to a name the user chose) still does.
TEST(NewFileTest, OfTwoSavesWhereNoFileStoodTheLaterStopsAsForAChangedFile)
{
    const struct
    {
        const char* what;
        ExpectedFile expected;
        const char* told;
        bool heldOneWins;
    } cases[] = {
        {"only where no file is", ExpectedFile(std::nullopt),
         "failed: it was changed outside this window while it was being saved", false},
        {"whatever is there", ExpectedFile(), "saved", true},
    };
    const std::string first = test::Lines("first", 300 * 1024);
    const std::string second = test::Lines("second", 310 * 1024);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const SafetyPlace place(RunAs::ThisUser);
        // The first has made its checks and is about to rename.
        test::SaveInAnotherProcess held(FilePath(place.File()), c.expected, first, place.UseData(),
                                        test::SaveInAnotherProcess::Hold{DiskStep::Rename, 1});
        ASSERT_EQ(held.Next(), "opened");
        ASSERT_EQ(held.Next(), "half");
        held.Go();
        ASSERT_EQ(held.Next(), "held");
        const std::string saved = place.Run(
            [&]
            {
                FileReplacement out(FilePath(place.File()), ExpectedFile(std::nullopt));
                out.Write(second.data(), second.size());
                return out.Commit() ? std::string("saved") : out.Why().ToStdString(wxConvUTF8);
            });
        EXPECT_EQ(saved, "saved");
        held.Go();
        EXPECT_EQ(held.Next(), c.told);
        EXPECT_TRUE(place.Bytes() == (c.heldOneWins ? first : second));
        EXPECT_EQ(SafetyPlace::Names(place.Docs()), std::vector<std::string>{"sheet.puz"});
    }
}

} // namespace
} // namespace vellomy
