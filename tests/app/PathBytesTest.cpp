// Names as the system spells them: a file whose name is no text in the locale (a byte of Latin-1
// in a UTF-8 world), or in a folder whose name is none, is opened, saved and shown under exactly
// its own name, chosen through GTK's own file dialog as a person picks it there.
#include "FileByHandFixture.h"
#include "app/FileDialogs.h"
#include "document/Shape.h"
#include "filesafety/KeptCopy.h"
#include "filesafety/KeptCopyLook.h"
#include "puzzles/TextLines.h"
#include "support/ByteFolder.h"
#include "support/MessageBoxHand.h"
#include "support/SaveInAnotherProcess.h"
#include "view/PictureExport.h"
#include "wordsearch/WordSearchDesignFile.h"

#include "app/DocumentLoader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <linux/capability.h>
#include <set>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vellomy
{
namespace
{

/// What the file at `path` (the system's bytes) holds.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using test::ByteFolder;

/// A name, the title it is shown under, and what it tries.
struct NameCase
{
    const char* what;
    std::string name;  // in the test's folder, the system's bytes
    std::string shown; // the last part as the title shows it, UTF-8
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.what;
}

const NameCase nameCases[] = {
    {"no UTF-8", "caf\xe9.puz", "caf\\xe9.puz"},
    {"UTF-8 beyond ASCII",
     "\xc3\x9c"
     "bung f\xc3\xbcr 3.puz",
     "\xc3\x9c"
     "bung f\xc3\xbcr 3.puz"},
    {"255 bytes", std::string(251, 'n') + ".puz", std::string(251, 'n') + ".puz"},
    {"a line break", "two\nlines.puz", "two\nlines.puz"},
    {"a folder that is no UTF-8", "d\xe9j\xe0/week.puz", "week.puz"},
};

class PathBytesByHandTest : public test::FileByHandFixture
{
protected:
    ByteFolder folder;
};

class PathBytesOpenTest : public PathBytesByHandTest, public testing::WithParamInterface<NameCase>
{
};

// A file named "caf\xe9.puz" under a UTF-8 locale was "No such file or directory" on open, and a
// save would have gone to another name.
TEST_P(PathBytesOpenTest, AFileChosenInTheOpenDialogIsSavedUnderExactlyItsName)
{
    const NameCase& c = GetParam();
    const std::string path = folder.Copy(c.name, Fixture());
    const std::string original = Bytes(path);
    const std::set<std::string> before = ByteFolder::NamesIn(FilePath(path).Folder().Bytes());

    OpenThroughTheDialog(path);
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(frame->GetFilePath().Bytes(), path);
    EXPECT_EQ(frame->GetTitle(), TitleFor(c.shown));
    const int moved = NudgeRectangle();
    EXPECT_EQ(frame->GetTitle(), TitleFor(c.shown, false));
    PressSave();
    EXPECT_EQ(frame->GetTitle(), TitleFor(c.shown));
    EXPECT_NE(Bytes(path), original);
    EXPECT_EQ(ByteFolder::NamesIn(FilePath(path).Folder().Bytes()), before)
        << "another file appeared";

    Command(cmd::Close);
    ASSERT_EQ(frame->GetDocument(), nullptr);
    OpenThroughTheDialog(path);
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Rectangle().GetX(), moved) << "the file opened again";
}

INSTANTIATE_TEST_SUITE_P(Names, PathBytesOpenTest, testing::ValuesIn(nameCases),
                         [](const testing::TestParamInfo<NameCase>& info)
                         {
                             std::string name;
                             for (const char ch : std::string(info.param.what))
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

// Save As into a folder whose name is no text adds ".puz" to the bytes the dialog gave; Save As
// over a name that is no text, picked in the list, asks about it under its own name.
TEST_F(PathBytesByHandTest, SaveAsAddsTheExtensionToTheBytesTheDialogGives)
{
    const std::string first = folder.Copy("caf\xe9.puz", Fixture());
    // A person can type only text into the name field; the folder they went to keeps its bytes.
    ASSERT_TRUE(frame->OpenFile(FilePath(first)));
    test::WaitUntilPlaced(*frame);
    const int moved = NudgeRectangle();
    const std::string other = folder.Path() + "/d\xff";
    ASSERT_TRUE(std::filesystem::create_directory(other));
    {
        test::FileChooserHand chooser(other, "copy");
        Command(cmd::SaveAs);
        EXPECT_TRUE(chooser.Pressed());
    }
    EXPECT_EQ(ByteFolder::NamesIn(other), std::set<std::string>{"copy.puz"});
    EXPECT_EQ(frame->GetFilePath().Bytes(), other + "/copy.puz");
    EXPECT_EQ(frame->GetTitle(), TitleFor("copy.puz"));

    Command(cmd::Close);
    ASSERT_TRUE(frame->OpenFile(FilePath(other + "/copy.puz")));
    EXPECT_EQ(Rectangle().GetX(), moved);
}

// The name Save As adds ".puz" to names a file that is there: the question names it as the user
// knows it. (GTK's list shows only documents, so the bytes come as the dialog's answer.)
TEST_F(PathBytesByHandTest, TheQuestionBeforeReplacingUnderTheAddedExtensionNamesTheBytes)
{
    const std::string typed = folder.Copy("old\xe9", Fixture());
    const std::string added = folder.Copy("old\xe9.puz", Fixture());
    test::FileAnswers files;
    test::ModalAnswerer answers;
    files.ThenChoose(FilePath(typed)).ThenChoose(FilePath(typed));
    answers.ThenReturn(wxID_NO).ThenReturn(wxID_YES);
    // No: back to the dialog; Yes: the added name.
    EXPECT_EQ(FileDialogs::PromptForSaveAs(nullptr).Path().Bytes(), added);
    EXPECT_EQ(answers.Seen(),
              (std::vector<wxString>{"A file named \"old\\xe9.puz\" already exists. Do you want to "
                                     "replace it?",
                                     "A file named \"old\\xe9.puz\" already exists. Do you want to "
                                     "replace it?"}));
}

// The messages name the file as the user knows it, every byte that is no character as "\xNN".
TEST_F(PathBytesByHandTest, MessagesNameTheFileWithEachByteThatIsNoCharacter)
{
    const std::string path = folder.Copy("caf\xe9.puz", Fixture());
    const wxString inWords = wxString::FromUTF8(folder.Path()) + "/caf\\xe9.puz";
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_TRUE(frame->OpenFile(FilePath(path)));
    test::WaitUntilPlaced(*frame);
    NudgeRectangle();
    {
        test::MessageBoxHand ok;
        PressSave();
        EXPECT_EQ(ok.Answered(), 1u);
        EXPECT_EQ(ok.Seen(),
                  std::vector<wxString>{"The document could not be saved as \"" + inWords +
                                        "\": it is write-protected. Use File > Save As "
                                        "to save it somewhere else."});
    }
    // Writable again, by another hand: the window asks before it writes over that.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    {
        test::MessageBoxHand no; // the question's default
        PressSave();
        EXPECT_EQ(no.Answered(), 1u);
        EXPECT_EQ(no.Seen(),
                  std::vector<wxString>{"The file \"" + inWords +
                                        "\" was changed outside this window after it was opened "
                                        "or saved here. Save over it?\n\nNo keeps it as it is; "
                                        "File > Save As can then save this document somewhere "
                                        "else."});
    }
    EXPECT_EQ(frame->GetTitle(), TitleFor("caf\\xe9.puz", false));
}

/// Makes this process bound by the modes of files and folders as any user is.
bool WithoutPrivileges()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(SYS_capset, &header, none) == 0;
}

// A save cut short over a file whose name is no text leaves a copy, offered back under the
// file's name at the next open.
TEST_F(PathBytesByHandTest, TheKeptCopyOfferNamesTheFileWithItsBytes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a folder that allows no new files binds only a user without privileges";
    // A folder that allows the saver no new files: the save writes over the file itself.
    const std::string path = folder.Copy("class/caf\xe9.puz", Fixture());
    const std::string old = Bytes(path);
    ASSERT_EQ(::chmod(FilePath(path).Folder().c_str(), 0555), 0);
    {
        // Killed once the first piece of the new contents went over the file.
        test::SaveInAnotherProcess save(FilePath(path), test::AsItStands, std::string(300000, 'n'),
                                        WithoutPrivileges, {{DiskStep::WriteOver, 2}});
        ASSERT_EQ(save.KillAtHold(), "opened half held");
    }
    ASSERT_NE(Bytes(path), old);
    const std::optional<KeptCopy> left =
        KeptCopyLook::AtOpen(FilePath(path), DocumentLoader::WorksheetCheck(frame->GetFactory()))
            .offered;
    ASSERT_TRUE(left.has_value());
    const wxString copy = left->Path();
    {
        test::MessageBoxHand putBack; // the question's default
        EXPECT_TRUE(frame->OpenFile(FilePath(path)));
        ASSERT_EQ(putBack.Seen().size(), 1u);
        EXPECT_TRUE(putBack.Seen()[0].StartsWith("A save of \"" +
                                                 wxString::FromUTF8(folder.Path()) +
                                                 "/class/caf\\xe9.puz\" was cut "
                                                 "short"))
            << putBack.Seen()[0];
        EXPECT_TRUE(putBack.Seen()[0].Contains("\"" + copy + "\"")) << putBack.Seen()[0];
    }
    EXPECT_EQ(Bytes(path), old);
    EXPECT_EQ(frame->GetTitle(), TitleFor("caf\\xe9.puz"));
    ::chmod(FilePath(path).Folder().c_str(), 0755);
}

// A picture whose name is no text, picked in the picture dialog, is placed on the page.
TEST_F(PathBytesByHandTest, APictureChosenByItsBytesIsPlaced)
{
    NewEmptyDocument();
    const std::string picture = folder.Copy("bild\xe9/\xfc.png", std::string(test::TestDataDir()) +
                                                                     "/richtext/two-by-two.png");
    const size_t objects = Doc().GetQuestions().size();
    {
        test::FileChooserHand chooser(picture);
        Command(cmd::InsertImage);
        EXPECT_TRUE(chooser.Pressed());
    }
    EXPECT_EQ(Doc().GetQuestions().size(), objects + 1);
    EXPECT_EQ(frame->GetPictureFolder().Bytes(), folder.Path() + "/bild\xe9");
}

// Word lists, word search shapes and puzzles saved as pictures are written and read under the
// bytes of their names too, and a file that is not there is named as the user knows it.
TEST_F(PathBytesByHandTest, WordListsShapesAndPicturesKeepTheBytesOfTheirNames)
{
    ASSERT_TRUE(frame->OpenFile(FilePath(folder.Copy("sheet.puz", Fixture()))));
    const std::string inFolder = folder.Path() + "/d\xe9";
    ASSERT_TRUE(std::filesystem::create_directory(inFolder));
    wxString why;
    FileStamp::Change conflict = FileStamp::Change::None;
    const ExpectedFile none(std::nullopt); // new files, where nothing stood
    ASSERT_TRUE(
        TextLines::Save(FilePath(inFolder + "/w\xf6rter.csv"), none, "CAT,a pet\n", why, conflict))
        << why;
    TextLines::Decoded lines;
    ASSERT_TRUE(TextLines::Load(FilePath(inFolder + "/w\xf6rter.csv"), lines, why)) << why;
    EXPECT_EQ(lines.Lines(), std::vector<wxString>{"CAT,a pet"});
    EXPECT_FALSE(TextLines::Load(FilePath(inFolder + "/gone\xe9.csv"), lines, why));
    EXPECT_TRUE(why.Contains("/d\\xe9/gone\\xe9.csv")) << why;

    std::vector<bool> shape(WordSearchDesignFile::Boxes, false);
    shape[7] = true;
    ASSERT_TRUE(WordSearchDesignFile::Save(FilePath(inFolder + "/herz\xe9.wsdesign"), none, shape,
                                           why, conflict));
    std::vector<bool> read(WordSearchDesignFile::Boxes, false);
    ASSERT_TRUE(WordSearchDesignFile::Load(FilePath(inFolder + "/herz\xe9.wsdesign"), read));
    EXPECT_EQ(read, shape);

    ASSERT_TRUE(
        PictureExport::Save(Rectangle(), FilePath(inFolder + "/bild\xe9.png"), none, why, conflict))
        << why;
    EXPECT_EQ(ByteFolder::NamesIn(inFolder),
              (std::set<std::string>{"w\xf6rter.csv", "herz\xe9.wsdesign", "bild\xe9.png"}));
    EXPECT_FALSE(PictureExport::Save(Rectangle(), FilePath(inFolder + "/bild\xe9.gif"), none, why,
                                     conflict));
    EXPECT_TRUE(why.Contains("\"bild\\xe9.gif\"")) << why;
}

} // namespace
} // namespace vellomy
