// Every input that once broke a reader, fed to it again: the files under tests/data/fuzz/<name>
// for the target of that name. A ".gz" file holds a large input compressed. A picture named
// "slow-…" once kept the decoder busy for seconds to minutes: it must not reach a decoder at all.
#include "FuzzTargets.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include "support/DecoderWatch.h"
#include "support/FileBytes.h"
#include "support/TestData.h"
#include <string>

using namespace vellomy::fuzz;

namespace
{

wxArrayString Inputs(const std::string& target)
{
    const wxString folder = wxString(vellomy::test::TestDataDir()) + "/fuzz/" + target;
    wxArrayString files;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
    files.Sort();
    return files;
}

class FuzzRegressionTest : public testing::TestWithParam<Target>
{
};

TEST_P(FuzzRegressionTest, InputsThatOnceBrokeTheReaderAreHandled)
{
    for (const wxString& path : Inputs(GetParam().name))
    {
        SCOPED_TRACE(wxFileName(path).GetFullName().utf8_string());
        const std::string bytes = vellomy::test::UnzippedFileBytes(path);
        ASSERT_FALSE(bytes.empty() && wxFileName::GetSize(path) > 0) << "unreadable fixture";
        GetParam().run(bytes);
    }
}

// Judged by what reached the decoder, not by a time: the sample picture beside them does.
TEST(SlowPictureTest, PicturesThatOnceTookSecondsNeverReachTheDecoder)
{
    const Target* pictures = FindTarget("picture");
    ASSERT_NE(pictures, nullptr);
    int slow = 0;
    for (const wxString& path : Inputs(pictures->name))
    {
        const wxString name = wxFileName(path).GetFullName();
        SCOPED_TRACE(name.utf8_string());
        const std::string bytes = vellomy::test::UnzippedFileBytes(path);
        vellomy::test::DecoderWatch watch;
        pictures->run(bytes);
        if (name.StartsWith("slow-"))
        {
            ++slow;
            EXPECT_FALSE(watch.Saw(bytes));
        }
        else if (name == "sample.png")
        {
            EXPECT_TRUE(watch.Saw(bytes)); // the watch sees what reaches a decoder
        }
    }
    EXPECT_GT(slow, 0);
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzRegressionTest, testing::ValuesIn(Targets()),
                         [](const testing::TestParamInfo<Target>& info)
                         { return std::string(info.param.name); });

} // namespace
