// Opening a chosen file to read it: a file under a lease opens as a plain open does, and a reader
// waits while another process's save writes the file itself, then reads the whole new file.
#include "filesafety/FileToRead.h"
#include "SafetyPlace.h"
#include "filesafety/SaveError.h"
#include "support/Desktop.h"
#include "support/SaveInAnotherProcess.h"
#include "support/TellingChild.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <cerrno>

namespace vellomy
{
namespace
{

using test::RunAs;
using test::SafetyPlace;
using test::TellingChild;

/// Every byte of an open file.
std::string ReadAll(wxFile& file)
{
    std::string bytes;
    char piece[65536];
    for (ssize_t got; (got = file.Read(piece, sizeof piece)) > 0;)
        bytes.append(piece, static_cast<size_t>(got));
    return bytes;
}

// A file under a lease, as Samba and the NFS server hold them, failed with "Resource temporarily
// unavailable", where a plain open breaks the lease and succeeds.
TEST(FileToReadTest, AFileUnderALeaseOpensAsAPlainOpenDoes)
{
    const test::TempDir dir;
    const wxString path = dir.Put("sheet.puz", "<kvd>");
    test::LeaseHolder holder(path.ToStdString());
    ASSERT_EQ(holder.Next(), "leased") << "this system keeps no leases";
    wxFile file;
    wxString why;
    ASSERT_TRUE(FileToRead::Open(FilePath(path.ToStdString()), file, &why)) << why;
    EXPECT_EQ(ReadAll(file), "<kvd>");
    EXPECT_EQ(holder.Next(), "given up");
}

// A window that opened a file while another process wrote it in place read it half written.
TEST(FileToReadTest, AReaderWaitsForASaveThatWritesTheFileItselfAndReadsItWhole)
{
    const SafetyPlace place(RunAs::ThisUser);
    const std::string old = test::Lines("old", 600 * 1024);
    const std::string saved = test::Lines("new", 640 * 1024);
    place.Put(old);
    ASSERT_EQ(::link(place.File().c_str(), place.SecondName().c_str()), 0);
    test::SaveInAnotherProcess save(place.File(), test::AsItStands, saved, place.UseData(),
                                    test::SaveInAnotherProcess::Hold{DiskStep::WriteOver, 2});
    ASSERT_EQ(save.Next(), "opened");
    ASSERT_EQ(save.Next(), "half");
    save.Go();
    ASSERT_EQ(save.Next(), "held");
    ASSERT_NE(place.Bytes(), old) << "the file is not half written";

    TellingChild reader(
        [&](int tell)
        {
            bool told = false;
            wxFile file;
            wxString why;
            const bool opened = FileToRead::Open(FilePath(place.File()), file, &why,
                                                 [&]
                                                 {
                                                     if (!told)
                                                         TellingChild::Tell(tell, "waiting");
                                                     told = true;
                                                 });
            if (!opened)
                return TellingChild::Tell(tell, "failed: " + why.ToStdString(wxConvUTF8));
            TellingChild::Tell(tell,
                               ReadAll(file) == saved ? "read the new file" : "read another file");
        });
    EXPECT_EQ(reader.Next(), "waiting");
    save.Go();
    EXPECT_EQ(save.Next(), "saved");
    EXPECT_EQ(reader.Next(), "read the new file");
}

// "... could not be opened: Permission denied." said what had happened, and nothing of what the
// user could do about it. Each reason is followed by that.
TEST(FileToReadTest, TheMessageForAFileThatCannotBeOpenedSaysWhatToDo)
{
    const FilePath path("/a/b.puz");
    EXPECT_EQ(FileToRead::CannotOpenMessage(path, "Permission denied"),
              "The file \"/a/b.puz\" could not be opened: Permission denied. Ask the owner of the "
              "file to let you read it, or choose another file.");
    struct Case
    {
        wxString reason;
        const char* whatToDo;
    };
    const char* const permission =
        "Ask the owner of the file to let you read it, or choose another file.";
    const char* const gone =
        "Check that it was not moved, renamed or deleted, or choose another file.";
    const Case cases[] = {
        {wxSysErrorMsgStr(EACCES), permission},
        {wxSysErrorMsgStr(EPERM), permission},
        {wxSysErrorMsgStr(ENOENT), gone},
        {wxSysErrorMsgStr(ENOTDIR), gone},
        {wxSysErrorMsgStr(EISDIR), "Choose a regular file instead."},
        {SaveError::NotRegularReason, "Choose a regular file instead."},
        {wxSysErrorMsgStr(EIO), "Try again, or choose another file."},
        // It says itself to try again later.
        {SaveError::BusyElsewhere(), nullptr},
    };
    for (const Case& c : cases)
    {
        const wxString happened = "The file \"/a/b.puz\" could not be opened: " + c.reason + ".";
        EXPECT_EQ(FileToRead::CannotOpenMessage(path, c.reason),
                  c.whatToDo ? happened + " " + c.whatToDo : happened);
    }
}

} // namespace
} // namespace vellomy
