// Pictures from the network: told by their contents, sized by their headers before decoding.
#include "app/DownloadedPicture.h"
#include "InternetTestSupport.h"

namespace vellomy
{
namespace
{

/// A wait for a decode that always goes on.
bool GoOn()
{
    return true;
}

using test::PictureBytes;

// The head of a GIF picture: a format the program does not take.
const std::string kGif("GIF89a\x04\x00\x04\x00\x80\x00\x00", 13);

TEST(DownloadedPictureTest, FormatsAreToldByTheirContents)
{
    struct Case
    {
        std::string bytes;
        wxBitmapType type;
    };
    const Case cases[] = {
        {PictureBytes(wxBITMAP_TYPE_PNG, wxSize(3, 2)), wxBITMAP_TYPE_PNG},
        {PictureBytes(wxBITMAP_TYPE_JPEG, wxSize(3, 2)), wxBITMAP_TYPE_JPEG},
        {PictureBytes(wxBITMAP_TYPE_BMP, wxSize(3, 2)), wxBITMAP_TYPE_BMP},
        {kGif, wxBITMAP_TYPE_INVALID},
        {"<html><body>Not Found</body></html>", wxBITMAP_TYPE_INVALID},
        {"", wxBITMAP_TYPE_INVALID},
        {"\x89PN", wxBITMAP_TYPE_INVALID},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadedPicture::DetectType(c.bytes), c.type) << c.bytes.substr(0, 8);
}

TEST(DownloadedPictureTest, HeadersGiveTheSizeOfEachFormat)
{
    for (wxBitmapType type : {wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_BMP})
    {
        const std::string bytes = PictureBytes(type, wxSize(37, 11));
        EXPECT_EQ(DownloadedPicture::ReadSize(bytes, type), std::optional<wxSize>(wxSize(37, 11)))
            << type;
        // cut short inside the header
        EXPECT_FALSE(DownloadedPicture::ReadSize(bytes.substr(0, 20), type)) << type;
        wxImage image;
        ASSERT_TRUE(DownloadedPicture::Decode(bytes, wxBITMAP_TYPE_INVALID, 1000, image, GoOn));
        EXPECT_EQ(image.GetSize(), wxSize(37, 11));
        EXPECT_EQ(image.GetRed(5, 5) > 150, true);
    }
}

// The JPEG header is read as the decoder reads its markers: the stuffed bytes 0xFF 0x00 once
// sent the reader on to a frame header hidden in a segment's data, which the decoder skips.
TEST(DownloadedPictureTest, AJpegIsSizedByTheFrameTheDecoderReads)
{
    std::string jpeg = PictureBytes(wxBITMAP_TYPE_JPEG, wxSize(37, 11));
    const unsigned char hidden[] = {0xFF, 0x00, 0x00, 0x06, 0xFF, 0xE1, 0x00, 0x15, 0xFF,
                                    0xC0, 0x00, 0x11, 0x08, 0x00, 0x63, 0x00, 0x63, 0x03,
                                    0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01};
    jpeg.insert(2, reinterpret_cast<const char*>(hidden), sizeof(hidden));
    EXPECT_EQ(DownloadedPicture::ReadSize(jpeg, wxBITMAP_TYPE_JPEG),
              std::optional<wxSize>(wxSize(37, 11)));
    wxImage image;
    EXPECT_TRUE(DownloadedPicture::Decode(jpeg, wxBITMAP_TYPE_INVALID, 1000, image, GoOn));
}

TEST(DownloadedPictureTest, PicturesThatAskForTooMuchOrAreNotWhatIsWantedAreRefused)
{
    const std::string png = PictureBytes(wxBITMAP_TYPE_PNG, wxSize(40, 30));
    wxImage image;
    // 1200 pixels against a bound of 1199
    EXPECT_FALSE(DownloadedPicture::Decode(png, wxBITMAP_TYPE_INVALID, 1199, image, GoOn));
    EXPECT_TRUE(DownloadedPicture::Decode(png, wxBITMAP_TYPE_INVALID, 1200, image, GoOn));
    EXPECT_FALSE(DownloadedPicture::Decode(png, wxBITMAP_TYPE_JPEG, 1200, image, GoOn));
    EXPECT_TRUE(DownloadedPicture::Decode(png, wxBITMAP_TYPE_PNG, 1200, image, GoOn));

    // a small file whose header announces a huge picture is refused before decoding
    std::string huge = png;
    huge.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8)); // 100000 x 100000
    EXPECT_EQ(DownloadedPicture::ReadSize(huge, wxBITMAP_TYPE_PNG),
              std::optional<wxSize>(wxSize(100000, 100000)));
    EXPECT_FALSE(DownloadedPicture::Decode(huge, wxBITMAP_TYPE_INVALID,
                                           DownloadedPicture::MaxPicturePixels, image, GoOn));

    // the picture's body is broken: the header is fine, the decoder fails quietly
    std::string broken = PictureBytes(wxBITMAP_TYPE_PNG, wxSize(40, 30));
    broken.resize(40);
    EXPECT_FALSE(DownloadedPicture::Decode(broken, wxBITMAP_TYPE_INVALID, 1200, image, GoOn));

    // a picture in a format the program does not take, and no picture at all
    wxImage before = image;
    EXPECT_FALSE(DownloadedPicture::Decode(kGif, wxBITMAP_TYPE_INVALID, 1200, image, GoOn));
    EXPECT_FALSE(DownloadedPicture::Decode("BM", wxBITMAP_TYPE_INVALID, 1200, image, GoOn));
    EXPECT_EQ(image.GetSize(), before.GetSize());
}

TEST(DownloadedPictureTest, JpegFrameHeadersAreFoundBehindOtherSegments)
{
    // start of image, an application segment of 6 bytes, fill bytes, a baseline frame header
    const std::string jpeg =
        std::string("\xff\xd8", 2) + std::string("\xff\xe0\x00\x06JFIF", 8) +
        std::string("\xff\xff\xc0\x00\x0b\x08\x01\x2c\x02\x58\x01\x01\x11\x00", 14);
    EXPECT_EQ(DownloadedPicture::ReadSize(jpeg, wxBITMAP_TYPE_JPEG),
              std::optional<wxSize>(wxSize(600, 300)));
    // a segment length that runs past the end, and image data before any frame header
    EXPECT_FALSE(DownloadedPicture::ReadSize(std::string("\xff\xd8\xff\xe0\x7f\xff", 6),
                                             wxBITMAP_TYPE_JPEG));
    EXPECT_FALSE(DownloadedPicture::ReadSize(std::string("\xff\xd8\xff\xda\x00\x02", 6),
                                             wxBITMAP_TYPE_JPEG));
}

} // namespace
} // namespace vellomy
