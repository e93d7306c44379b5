// File names from the command line under any locale, and files that cannot be opened.
#include "app/FileAccess.h"
#include "MainFrameFixture.h"

#include <wx/ffile.h>

namespace vellomy
{
namespace
{

TEST(FileAccessTest, AnArgumentIsReadAsTheFileNameItsBytesSpell)
{
    const wxString expected(L"\u00dcbung f\u00fcr Klasse 3.puz");
    const std::string name = expected.utf8_string();
    // without a UTF-8 locale the toolkit reads the bytes one character each
    const wxString byteWise(name.c_str(), wxConvISO8859_1);
    EXPECT_EQ(FileAccess::FromArgument(byteWise, wxConvISO8859_1, wxConvUTF8), expected);
    // with one, the argument already is the name
    EXPECT_EQ(FileAccess::FromArgument(expected, wxConvUTF8, wxConvUTF8), expected);
    // file names in a Latin-1 locale stay Latin-1
    const wxString latin(L"gr\u00fc\u00df.puz");
    EXPECT_EQ(FileAccess::FromArgument(latin, wxConvISO8859_1, wxConvISO8859_1), latin);
    // bytes that are no file name in the file-name encoding keep the argument
    const wxString stray("a\xff"
                         "b.puz",
                         wxConvISO8859_1);
    EXPECT_EQ(FileAccess::FromArgument(stray, wxConvISO8859_1, wxConvUTF8), stray);
    EXPECT_EQ(FileAccess::FromArgument("", wxConvISO8859_1, wxConvUTF8), "");
    EXPECT_EQ(FileAccess::FromArgument("plain.puz"), "plain.puz");
}

TEST(FileAccessTest, TheReasonAFileCannotBeOpenedIsTheSystems)
{
    test::TempFolder folder;
    const wxString readable = folder.File(wxString(L"d\u00e9j\u00e0.puz"));
    ASSERT_TRUE(wxFFile(readable, "w").Write("<kvd>"));
    EXPECT_EQ(FileAccess::WhyNotReadable(readable), "");
    EXPECT_EQ(FileAccess::WhyNotReadable(folder.File("missing.puz")), "No such file or directory");
    EXPECT_EQ(FileAccess::WhyNotReadable(folder.Path()), "Is a directory");
    EXPECT_EQ(FileAccess::WhyNotReadable(readable + "/inner.puz"), "Not a directory");
    EXPECT_EQ(FileAccess::CannotOpenMessage("/a/b.puz", "Is a directory"),
              "The file \"/a/b.puz\" could not be opened: Is a directory.");
}

} // namespace
} // namespace vellomy
