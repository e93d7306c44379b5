/*
 * Tests the export of one page object as a PNG, JPEG or BMP picture, from choosing the format by
 * file name to the bytes on disk. A plain red object stands for the page content, so both the
 * rendered image and the files can be checked by size and colour. The tests enter at different
 * depths: rendering, saving, saving with a message on failure, saving under a name chosen in a
 * dialog, and the whole command. Message boxes and file dialogs are answered from a queue filled
 * beforehand, and files go into a folder made for each test.
 */
#include "view/PictureExport.h"
#include "document/Question.h"
#include "support/ModalAnswerer.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <filesystem>
#include <fstream>
#include <string>

using vellomy::ExpectedFile;
using vellomy::FilePath;
using vellomy::FileStamp;
using vellomy::PictureExport;
using vellomy::Question;
using vellomy::SaveChoice;
using vellomy::test::ModalAnswerer;

namespace
{

// A page object that fills its own zoomed rectangle in red, and remembers how it was drawn.
class RedBox : public Question
{
public:
    RedBox(int width, int height) { SetSize(width, height); }

    // Records the position and zoom it was given, so a test can check how the exporter calls it as
    // well as what appears in the picture.
    void Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY) override
    {
        drawnAt = wxPoint(x + pageX, y + pageY);
        drawnZoom = zoom;
        dc.SetBrush(*wxRED_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(x + pageX, y + pageY, static_cast<int>(GetWidth() * zoom),
                         static_cast<int>(GetHeight() * zoom));
    }

    wxPoint drawnAt{-1, -1};
    double drawnZoom = 0.0;
};

std::string FirstBytes(const wxString& path, size_t count)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    // Cut to what was really read: a file shorter than count gives a shorter string, and one that
    // cannot be opened gives an empty string, so the comparison fails cleanly.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

/// PictureExport::Save at `path`, over what stands there as a user agreed to replace it.
bool SaveOver(Question& question, const wxString& path, wxString& error)
{
    // The file's present state is passed as the expected one, so whatever stands there counts as
    // known and may be replaced. The kind of conflict is dropped; callers look at the result and
    // the error text.
    const FilePath file = FilePath::FromText(path);
    FileStamp::Change conflict = FileStamp::Change::None;
    return PictureExport::Save(question, file, ExpectedFile::Shown(file), error, conflict);
}

/// The name `path` chosen in the dialog, whose question agreed to what stands there.
SaveChoice Chosen(const wxString& path)
{
    return SaveChoice::Asked(FilePath::FromText(path));
}

class PictureExportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id keep tests that run at the same time apart. Clearing the folder
        // first removes what an interrupted run with the same id may have left.
        dir = std::filesystem::temp_directory_path() /
              (std::string("vellomy-picture-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    wxString PathOf(const std::string& name) const
    {
        return wxString::FromUTF8((dir / name).string());
    }

    std::filesystem::path dir;
    // Every size in these tests follows from this: 60 by 40 plus a margin of 10 makes a picture of
    // 70 by 50.
    RedBox box{60, 40};
};

TEST(PictureFormatTest, ChosenByExtensionWithoutRegardToCase)
{
    struct Case
    {
        const char* path;
        wxBitmapType type;
    };
    // Only the last extension of the file name counts. "puzzle.png.gif" is therefore refused, and
    // the dot in the folder "/p.png" does not lend its extension to "puzzle".
    const Case cases[] = {
        {"/p/puzzle.png", wxBITMAP_TYPE_PNG},         {"/p/puzzle.PNG", wxBITMAP_TYPE_PNG},
        {"/p/puzzle.jpg", wxBITMAP_TYPE_JPEG},        {"/p/puzzle.jpeg", wxBITMAP_TYPE_JPEG},
        {"/p/puzzle.JPG", wxBITMAP_TYPE_JPEG},        {"/p/puzzle.JPEG", wxBITMAP_TYPE_JPEG},
        {"/p/puzzle.Jpeg", wxBITMAP_TYPE_JPEG},       {"/p/puzzle.bmp", wxBITMAP_TYPE_BMP},
        {"/p/puzzle.BMP", wxBITMAP_TYPE_BMP},         {"/p/puzzle.gif", wxBITMAP_TYPE_INVALID},
        {"/p/puzzle.txt", wxBITMAP_TYPE_INVALID},     {"/p/puzzle", wxBITMAP_TYPE_INVALID},
        {"/p/puzzle.png.gif", wxBITMAP_TYPE_INVALID}, {"/p.png/puzzle", wxBITMAP_TYPE_INVALID},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureExport::FormatForPath(FilePath::FromText(c.path)), c.type) << c.path;
}

TEST(PictureFormatTest, NameTypedWithoutExtensionGetsTheChosenTypes)
{
    // The number is the position of the type in the dialog's list: 0 is png, 1 is jpg, 2 is bmp. A
    // name that has an extension keeps it, even .gif, which cannot be written, and its case stays
    // as typed. An index outside the list, such as 7, adds nothing.
    EXPECT_EQ(PictureExport::WithTypeExtension(FilePath::FromText("/p/puzzle"), 0).InWords(),
              "/p/puzzle.png");
    EXPECT_EQ(PictureExport::WithTypeExtension(FilePath::FromText("/p/puzzle"), 1).InWords(),
              "/p/puzzle.jpg");
    EXPECT_EQ(PictureExport::WithTypeExtension(FilePath::FromText("/p/puzzle"), 2).InWords(),
              "/p/puzzle.bmp");
    EXPECT_EQ(PictureExport::WithTypeExtension(FilePath::FromText("/p/puzzle.gif"), 0).InWords(),
              "/p/puzzle.gif");
    EXPECT_EQ(PictureExport::WithTypeExtension(FilePath::FromText("/p/puzzle.JPG"), 0).InWords(),
              "/p/puzzle.JPG");
    EXPECT_EQ(PictureExport::WithTypeExtension(FilePath::FromText("/p/puzzle"), 7).InWords(),
              "/p/puzzle");
}

TEST_F(PictureExportTest, RendersTheObjectAloneWithTenWhitePixelsRightAndBelow)
{
    const wxImage image = PictureExport::Render(box);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), wxSize(70, 50));
    EXPECT_EQ(box.drawnAt, wxPoint(0, 0));
    EXPECT_EQ(box.drawnZoom, 1.0);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 70; ++x)
        {
            // The right and lower edges are exclusive: pixel (59, 39) is the last red one, and
            // (60, 39) and (59, 40) are already white.
            const bool inside = x < 60 && y < 40;
            const wxColour pixel(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
            // ASSERT stops at the first wrong pixel; otherwise a shifted picture could report up
            // to 3500 failures.
            ASSERT_EQ(pixel, inside ? *wxRED : *wxWHITE) << x << "," << y;
        }
}

TEST_F(PictureExportTest, WritesTheFormatOfTheExtension)
{
    struct Case
    {
        const char* name;
        std::string magic;
    };
    // The opening bytes that identify each format. They show that the content follows the
    // extension, in either case, and not just the file's name.
    const Case cases[] = {
        {"a.png", "\x89PNG"},   {"b.PNG", "\x89PNG"},  {"c.jpg", "\xFF\xD8"},
        {"d.jpeg", "\xFF\xD8"}, {"e.JPG", "\xFF\xD8"}, {"f.JPEG", "\xFF\xD8"},
        {"g.bmp", "BM"},        {"h.BMP", "BM"},
    };
    for (const Case& c : cases)
    {
        const wxString path = PathOf(c.name);
        wxString error;
        ASSERT_TRUE(SaveOver(box, path, error)) << c.name << ": " << error;
        EXPECT_EQ(FirstBytes(path, c.magic.size()), c.magic) << c.name;
        // Loading the file again shows that a whole picture was written, not just a correct
        // beginning.
        wxImage back;
        ASSERT_TRUE(back.LoadFile(path)) << c.name;
        EXPECT_EQ(back.GetSize(), wxSize(70, 50)) << c.name;
    }
}

TEST_F(PictureExportTest, SavingThroughASymbolicLinkWritesThePictureItLeadsTo)
{
    std::filesystem::create_directories(dir / "pictures");
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before the save starts.
    std::ofstream(dir / "pictures" / "puzzle.png") << "old";
    // The link's target is relative and is resolved from the link's own folder, not from the
    // current directory.
    std::filesystem::create_symlink("pictures/puzzle.png", dir / "puzzle.png");
    wxString error;
    ASSERT_TRUE(SaveOver(box, PathOf("puzzle.png"), error)) << error;
    // Replacing the file by renaming a new one over the link's name would turn the link into a
    // plain file and leave the old picture unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "puzzle.png"));
    wxImage back;
    ASSERT_TRUE(back.LoadFile(PathOf("pictures/puzzle.png")));
    EXPECT_EQ(back.GetSize(), wxSize(70, 50));
    // One entry means that the picture was replaced in place and no helper file stayed beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "pictures"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(PictureExportTest, RefusesOtherExtensionsAndSaysSo)
{
    // "c" is refused as well: Save takes the name as it stands, and an extension is added on the
    // SaveChosen path. The refusal must come before a file is created.
    for (const char* name : {"a.gif", "b.txt", "c"})
    {
        wxString error;
        EXPECT_FALSE(SaveOver(box, PathOf(name), error)) << name;
        EXPECT_TRUE(error.Contains(".png")) << name;
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    }
}

TEST_F(PictureExportTest, AFailedWriteIsReportedNotSwallowed)
{
    // The folder is not created by the test, so the write has to fail.
    const wxString path = PathOf("missing-folder/puzzle.png");
    ModalAnswerer answers;
    // One answer for the one message expected; its text must name the path and tell the user what
    // to do.
    answers.ThenReturn(wxID_OK);
    EXPECT_FALSE(PictureExport::SaveAndReport(box, Chosen(path), nullptr));
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0],
              "The picture could not be written to \"" + path +
                  "\": the folder no longer exists. Save it again in another folder.");
}

TEST_F(PictureExportTest, ASuccessfulSaveShowsNothing)
{
    ModalAnswerer answers; // any dialog would fail the test
    EXPECT_TRUE(PictureExport::SaveAndReport(box, Chosen(PathOf("ok.bmp")), nullptr));
    EXPECT_TRUE(answers.Seen().empty());
}

TEST_F(PictureExportTest, NameTypedWithoutExtensionIsSavedInTheChosenType)
{
    ModalAnswerer answers; // any dialog would fail the test
    // Type 2 is bmp, so "typed" must become "typed.bmp" before the format is derived from the
    // name.
    EXPECT_TRUE(PictureExport::SaveChosen(nullptr, box, Chosen(PathOf("typed")), 2));
    EXPECT_EQ(FirstBytes(PathOf("typed.bmp"), 2), "BM");
}

TEST_F(PictureExportTest, AsksBeforeReplacingTheExtendedName)
{
    // The dialog's question covered "kept", but the extension turns it into "kept.png", a file the
    // user has not been asked about. SaveChosen must therefore ask again itself.
    std::ofstream(dir / "kept.png") << "precious";
    ModalAnswerer answers;
    // Answers are used in order: No for the first save, which must leave the eight bytes of
    // "precious" alone, then Yes for the second, which replaces them with a PNG.
    answers.ThenReturn(wxID_NO).ThenReturn(wxID_YES);
    EXPECT_FALSE(PictureExport::SaveChosen(nullptr, box, Chosen(PathOf("kept")), 0));
    EXPECT_EQ(FirstBytes(PathOf("kept.png"), 8), "precious");
    EXPECT_TRUE(PictureExport::SaveChosen(nullptr, box, Chosen(PathOf("kept")), 0));
    EXPECT_EQ(FirstBytes(PathOf("kept.png"), 4), "\x89PNG");
    // Two saves, two questions: the earlier No is not remembered, and no further message appears.
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_TRUE(answers.Seen()[0].Contains("already exists")) << answers.Seen()[0];
}

TEST_F(PictureExportTest, AFolderAloneIsNoName)
{
    ModalAnswerer answers;
    answers.ThenReturn(wxID_OK);
    // The path ends in a slash, so its file name is empty. Adding the type's extension to it would
    // otherwise produce a file called just ".png"; instead one message appears and nothing is
    // written.
    EXPECT_FALSE(PictureExport::SaveChosen(nullptr, box, Chosen(PathOf("") + "/"), 0));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    EXPECT_EQ(answers.Seen().size(), 1u);
}

TEST_F(PictureExportTest, CancelledCommandWritesNothing)
{
    ModalAnswerer answers;
    // Answers the dialog that Run opens to choose the file. As Run returns no result, the test
    // looks at the folder instead.
    answers.ThenReturn(wxID_CANCEL);
    PictureExport::Run(nullptr, box);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

} // namespace
