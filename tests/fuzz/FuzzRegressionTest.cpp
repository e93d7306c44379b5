// Every input that once broke a reader, fed to it again: the files under tests/data/fuzz/<name>
// for the target of that name. A ".gz" file holds a large input compressed.
#include "FuzzTargets.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include "support/FileBytes.h"
#include "support/TestData.h"
#include <string>

using namespace vellomy::fuzz;

namespace
{

class FuzzRegressionTest : public testing::TestWithParam<Target>
{
};

TEST_P(FuzzRegressionTest, InputsThatOnceBrokeTheReaderAreHandled)
{
    const wxString folder = wxString(vellomy::test::TestDataDir()) + "/fuzz/" + GetParam().name;
    wxArrayString files;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
    files.Sort();
    for (const wxString& path : files)
    {
        SCOPED_TRACE(wxFileName(path).GetFullName().utf8_string());
        const std::string bytes = vellomy::test::UnzippedFileBytes(path);
        ASSERT_FALSE(bytes.empty() && wxFileName::GetSize(path) > 0) << "unreadable fixture";
        GetParam().run(bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzRegressionTest, testing::ValuesIn(Targets()),
                         [](const testing::TestParamInfo<Target>& info)
                         { return std::string(info.param.name); });

} // namespace
