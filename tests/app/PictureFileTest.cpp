/*
 * Checks how a picture on disk becomes bytes for a document, from the extension to the message
 * shown when it is too large. Reading takes a path and an allowance, returns a result, and hands
 * back the file's bytes and the picture's size through its arguments. The tests that read files
 * share a fixture giving each its own temporary folder, while the extension and message tests
 * touch no disk. The allowance counts three units for each pixel, which ties the limits in the
 * reading test to the pixel counts in the messages.
 */
#include "app/PictureFile.h"
#include "InternetTestSupport.h"
#include "app/DownloadedPicture.h"
#include "document/PixelBudget.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace vellomy
{
namespace
{

TEST(PictureFileTest, ExtensionsAreComparedWithTheAcceptedFormsExactly)
{
    struct Case
    {
        const char* extension;
        wxBitmapType type;
    };
    // Only the all-lowercase and all-uppercase spellings match, so "Jpg" and "Png" are refused
    // although "jpg" and "PNG" are accepted.
    const Case cases[] = {
        {"bmp", wxBITMAP_TYPE_BMP},     {"BMP", wxBITMAP_TYPE_BMP},
        {"png", wxBITMAP_TYPE_PNG},     {"PNG", wxBITMAP_TYPE_PNG},
        {"jpg", wxBITMAP_TYPE_JPEG},    {"JPG", wxBITMAP_TYPE_JPEG},
        {"jpeg", wxBITMAP_TYPE_JPEG},   {"JPEG", wxBITMAP_TYPE_JPEG},
        {"Jpg", wxBITMAP_TYPE_INVALID}, {"Png", wxBITMAP_TYPE_INVALID},
        {"gif", wxBITMAP_TYPE_INVALID}, {"", wxBITMAP_TYPE_INVALID},
        {"jpe", wxBITMAP_TYPE_INVALID},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureFile::TypeForExtension(c.extension), c.type) << c.extension;
}

class PictureFileRead : public testing::Test
{
protected:
    void SetUp() override
    {
        // Creating the temporary name also creates a file under it, which has to be removed before
        // a folder can take the same name.
        m_folder = wxFileName::CreateTempFileName("vellomy-pictures");
        wxRemoveFile(m_folder);
        ASSERT_TRUE(wxFileName::Mkdir(m_folder));
    }
    void TearDown() override { wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE); }

    wxString Path(const wxString& name) const { return m_folder + "/" + name; }

    wxString m_folder;
};

TEST_F(PictureFileRead, ReadsPicturesOfEachFormatThatDecodeAtTheirSize)
{
    // Unequal sides would reveal a swapped width and height. Only the size is compared afterwards,
    // since JPEG does not keep colours exactly.
    wxImage picture(7, 5);
    picture.SetRGB(wxRect(0, 0, 7, 5), 10, 200, 30);
    ASSERT_TRUE(picture.SaveFile(Path("a.png"), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(picture.SaveFile(Path("b.BMP"), wxBITMAP_TYPE_BMP));
    ASSERT_TRUE(picture.SaveFile(Path("c.jpeg"), wxBITMAP_TYPE_JPEG));
    for (const char* name : {"a.png", "b.BMP", "c.jpeg"})
    {
        std::string bytes;
        wxSize size;
        EXPECT_EQ(PictureFile::Read(FilePath::FromText(Path(name)), PixelBudget::DocumentPixels,
                                    bytes, &size),
                  PictureFile::Result::Loaded)
            << name;
        EXPECT_EQ(size, wxSize(7, 5)) << name;
        wxImage loaded;
        // The bytes are decoded with no format named, so they have to be recognisable by their
        // contents alone.
        EXPECT_TRUE(DownloadedPicture::Decode(bytes, wxBITMAP_TYPE_INVALID,
                                              DownloadedPicture::MaxPicturePixels, loaded,
                                              [] { return true; }))
            << name;
        EXPECT_EQ(loaded.GetSize(), wxSize(7, 5)) << name;
    }
}

TEST_F(PictureFileRead, RefusesUnknownExtensionsAndContentsOfNoPicture)
{
    wxImage picture(4, 4);
    ASSERT_TRUE(picture.SaveFile(Path("real.png"), wxBITMAP_TYPE_PNG));
    // The copy holds a valid PNG, so its refusal can come only from the mixed-case extension.
    ASSERT_TRUE(wxCopyFile(Path("real.png"), Path("real.Png")));
    {
        // The inner scope closes the file, so the text is on disk before it is read.
        wxFFile text(Path("notes.png"), "w");
        text.Write("this is not a picture");
    }
    {
        wxFFile empty(Path("empty.jpg"), "w");
    }
    // a PNG under a JPEG name does not decode as JPEG
    ASSERT_TRUE(wxCopyFile(Path("real.png"), Path("wrong.jpg")));

    struct Case
    {
        const char* name;
        PictureFile::Result result;
    };
    // A missing file gives CannotOpen even with the unsupported extension "gif", so a file that
    // cannot be opened is reported ahead of its extension.
    const Case cases[] = {
        {"real.Png", PictureFile::Result::NotSupported},
        {"notes.png", PictureFile::Result::CannotDecode},
        {"empty.jpg", PictureFile::Result::CannotDecode},
        {"wrong.jpg", PictureFile::Result::CannotDecode},
        {"missing.bmp", PictureFile::Result::CannotOpen},
        {"missing.gif", PictureFile::Result::CannotOpen},
    };
    for (const Case& c : cases)
    {
        // Starting from a non-empty string shows that a failed read leaves the caller's bytes as
        // they were, neither cleared nor partly filled.
        std::string untouched = "untouched";
        EXPECT_EQ(PictureFile::Read(FilePath::FromText(Path(c.name)), PixelBudget::DocumentPixels,
                                    untouched),
                  c.result)
            << c.name;
        EXPECT_EQ(untouched, "untouched") << c.name;
    }
}

// A small PNG whose header announces `size`.
std::string PngAnnouncing(const wxSize& size)
{
    std::string png = test::PictureBytes(wxBITMAP_TYPE_PNG, wxSize(4, 4));
    // A PNG header stores width at byte 16 and height at byte 20, each as four bytes with the
    // highest first. For 8200, which is 0x2008, the loop writes 00, 00, 20, 08. The pixel data
    // still belongs to the 4 x 4 picture, so the announced size can come only from the header.
    for (int i = 0; i < 4; ++i)
    {
        png[16 + i] = static_cast<char>((size.x >> (24 - 8 * i)) & 0xff);
        png[20 + i] = static_cast<char>((size.y >> (24 - 8 * i)) & 0xff);
    }
    return png;
}

TEST_F(PictureFileRead, PicturesADocumentCannotHoldAreRefusedFromTheirHeader)
{
    struct Case
    {
        std::string bytes;
        long long allowance;
        PictureFile::Result result;
        wxSize size;
    };
    // 40 x 30 is 1200 pixels and needs an allowance of 3600: 3599 is refused and exactly 3600 is
    // accepted.
    const std::string small = test::PictureBytes(wxBITMAP_TYPE_PNG, wxSize(40, 30));
    const long long budget = PixelBudget::DocumentPixels;
    const Case cases[] = {
        // saved, it could not be opened again; decoded, it would take gigabytes
        {PngAnnouncing(wxSize(8200, 8200)), budget, PictureFile::Result::TooLarge, {8200, 8200}},
        {PngAnnouncing(wxSize(16000, 16000)),
         budget,
         PictureFile::Result::TooLarge,
         {16000, 16000}},
        // a side longer than a document file holds
        {PngAnnouncing(wxSize(100001, 1)), budget, PictureFile::Result::TooLarge, {100001, 1}},
        // what is left of a document's budget
        {small, 3 * 1200 - 1, PictureFile::Result::TooLarge, {40, 30}},
        {small, 3 * 1200, PictureFile::Result::Loaded, {40, 30}},
    };
    for (const Case& c : cases)
    {
        test::WriteFile(Path("p.png"), c.bytes);
        std::string bytes;
        wxSize size;
        EXPECT_EQ(PictureFile::Read(FilePath::FromText(Path("p.png")), c.allowance, bytes, &size),
                  c.result)
            << c.size.x << " x " << c.size.y;
        // The size is filled in for refused pictures too, so that the caller can name it in the
        // message.
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(bytes, c.result == PictureFile::Result::Loaded ? c.bytes : std::string());
    }
}

TEST(PictureFileTest, TheTooLargeMessageSaysWhatTheDocumentHasRoomFor)
{
    EXPECT_EQ(PictureFile::TooLargeMessage(wxSize(8200, 8200), PixelBudget::DocumentPixels),
              "The picture is too large to insert: it has 67.2 million pixels (8200 x 8200), and "
              "this document has room for a picture of at most 33.6 million pixels.");
    // The allowance of 3000 is divided by three to give room for 1000 pixels. Counts this small
    // are written in full, not in millions.
    EXPECT_EQ(PictureFile::TooLargeMessage(wxSize(300, 200), 3000),
              "The picture is too large to insert: it has 60000 pixels (300 x 200), and this "
              "document has room for a picture of at most 1000 pixels.");
    // At 240000 pixels this picture is within the budget, so the message names the limit on a side
    // instead.
    EXPECT_EQ(PictureFile::TooLargeMessage(wxSize(120000, 2), PixelBudget::DocumentPixels),
              "The picture is too large to insert: it is 120000 x 2 pixels, and a picture may be "
              "at most 100000 pixels wide and high.");
    // With no known size there are no numbers to give, so only the first statement remains.
    EXPECT_EQ(PictureFile::TooLargeMessage(wxSize(0, 0), 0), "The picture is too large to insert.");
}

} // namespace
} // namespace vellomy
