// Worksheets that earlier versions of the program wrote, each made by that version's own wizard,
// word-list page and Save As and opened again by it (tests/data/app/*-written-dec-*.puz.gz): a
// quotation pasted into the quotation page, as long as its entry took, and a crossword whose
// word-list file held a long clue. They were refused as "Invalid file format" once the readers
// took no more than the wizards of the day made.
#include "MainFrameFixture.h"
#include "support/FileBytes.h"

#include <wx/ffile.h>

namespace vellomy
{
namespace
{

using test::MainFrameFixture;

// The file's bytes without its title, which a save takes from the file's own name.
std::string WithoutTitle(std::string bytes)
{
    const size_t start = bytes.find("<title>");
    const size_t end = bytes.find("</title>");
    if (start != std::string::npos && end != std::string::npos)
        bytes.erase(start, end - start);
    return bytes;
}

class EarlierWorksheetsTest : public MainFrameFixture
{
protected:
    void SaveAs(const wxString& path)
    {
        test::FileAnswers files;
        files.ThenChoose(path);
        Command(cmd::SaveAs);
    }

    test::TempFolder folder;
};

TEST_F(EarlierWorksheetsTest, OpenInTheWindowAndSaveBackUnchanged)
{
    const char* const names[] = {
        "quotation-of-1500-written-dec-15.puz",
        "crossword-clue-of-5000-written-dec-15.puz",
        "quotation-of-65534-written-dec-14.puz",
        "crossword-clue-of-100000-written-dec-14.puz",
    };
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        const std::string written = test::UnzippedFileBytes(test::AppData(name) + ".gz");
        ASSERT_FALSE(written.empty());
        const wxString path = folder.File(name);
        {
            wxFFile file(path, "wb");
            ASSERT_TRUE(file.Write(written.data(), written.size()) == written.size());
        }
        test::ModalAnswerer noMessage;
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        EXPECT_TRUE(noMessage.Seen().empty());
        EXPECT_TRUE(Doc().IsSaved());
        const wxString again = folder.File(wxString("again-") + name);
        SaveAs(again);
        EXPECT_EQ(WithoutTitle(test::FileBytes(again)), WithoutTitle(written));
        frame->CloseCurrentFile();
    }
}

} // namespace
} // namespace vellomy
