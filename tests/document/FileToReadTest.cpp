// Opening a file the user chose: a regular file opens, and anything else is refused at once with
// the reason, without waiting on it.
#include "filesafety/FileToRead.h"
#include "document/TagReader.h"
#include "support/ChildRun.h"
#include "support/TempDir.h"
#include "support/UnusualPaths.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

namespace vellomy
{
namespace
{

using namespace std::chrono_literals;

TEST(FileToReadTest, ARegularFileOpensAndOtherwiseTheReasonIsTheSystems)
{
    const test::TempDir folder;
    const wxString readable = folder.Put(wxString(L"d\u00e9j\u00e0.puz"), "<kvd>");
    wxFile file;
    wxString why = "stale";
    ASSERT_TRUE(FileToRead::Open(FilePath::FromText(readable), file, &why));
    EXPECT_EQ(why, "");
    char bytes[8] = {};
    EXPECT_EQ(file.Read(bytes, sizeof bytes), 5);
    EXPECT_EQ(std::string(bytes), "<kvd>");
    EXPECT_EQ(FileToRead::WhyNotReadable(FilePath::FromText(readable)), "");

    EXPECT_EQ(FileToRead::WhyNotReadable(FilePath::FromText(folder.Path() + "/missing.puz")),
              "No such file or directory");
    EXPECT_EQ(FileToRead::WhyNotReadable(FilePath::FromText(readable + "/inner.puz")),
              "Not a directory");
    EXPECT_EQ(FileToRead::WhyNotReadable(FilePath()), "No such file or directory");
    EXPECT_EQ(FileToRead::CannotOpenMessage(FilePath("/a/b.puz"), "Is a directory"),
              "The file \"/a/b.puz\" could not be opened: Is a directory. Choose a regular file "
              "instead.");
}

// Each in a child process of its own, which is ended should it wait: a pipe waits for a writer
// when it is opened, and a device without end never stops giving bytes.
TEST(FileToReadTest, AnythingButARegularFileIsRefusedAtOnce)
{
    const test::UnusualPaths unusual(".puz");
    for (const test::UnusualPaths::Case& c : unusual.All())
    {
        const std::string answer = test::RunInChild(
            [&c]
            {
                wxFile file;
                wxString why;
                const bool opened = FileToRead::Open(FilePath::FromText(c.path), file, &why);
                const bool readerOpened = TagReader(FilePath::FromText(c.path)).IsOpened();
                return (opened ? "opened" : why.ToStdString(wxConvUTF8)) +
                       (readerOpened ? ", the reader opened it" : "");
            },
            5s, c.user);
        EXPECT_EQ(answer, c.reason.ToStdString(wxConvUTF8)) << c.what;
    }
}

} // namespace
} // namespace vellomy
