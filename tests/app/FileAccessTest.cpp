// File names from the command line under any locale.
#include "app/FileAccess.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace vellomy
