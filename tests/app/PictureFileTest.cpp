#include "app/PictureFile.h"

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

class PictureFileLoad : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = wxFileName::CreateTempFileName("vellomy-pictures");
        wxRemoveFile(m_folder);
        ASSERT_TRUE(wxFileName::Mkdir(m_folder));
    }
    void TearDown() override { wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE); }

    wxString Path(const wxString& name) const { return m_folder + "/" + name; }

    wxString m_folder;
};

TEST_F(PictureFileLoad, LoadsPicturesOfEachFormatAtTheirSize)
{
    wxImage picture(7, 5);
    picture.SetRGB(wxRect(0, 0, 7, 5), 10, 200, 30);
    ASSERT_TRUE(picture.SaveFile(Path("a.png"), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(picture.SaveFile(Path("b.BMP"), wxBITMAP_TYPE_BMP));
    ASSERT_TRUE(picture.SaveFile(Path("c.jpeg"), wxBITMAP_TYPE_JPEG));
    for (const char* name : {"a.png", "b.BMP", "c.jpeg"})
    {
        wxImage loaded;
        EXPECT_EQ(PictureFile::Load(Path(name), loaded), PictureFile::Result::Loaded) << name;
        EXPECT_EQ(loaded.GetSize(), wxSize(7, 5)) << name;
    }
}

TEST_F(PictureFileLoad, RefusesUnknownExtensionsAndContentsThatDoNotDecode)
{
    wxImage picture(4, 4);
    ASSERT_TRUE(picture.SaveFile(Path("real.png"), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(wxCopyFile(Path("real.png"), Path("real.Png")));
    {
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
        wxImage untouched(2, 3);
        EXPECT_EQ(PictureFile::Load(Path(c.name), untouched), c.result) << c.name;
        EXPECT_EQ(untouched.GetSize(), wxSize(2, 3)) << c.name;
    }
}

} // namespace
} // namespace vellomy
