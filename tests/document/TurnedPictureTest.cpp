// A picture's pixels made whole and made part by part (where the image library makes each pixel)
// are the same, to the last bit: enlarged, shrunk, repeated or kept along each side, unturned,
// turned by quarter turns or by any angle, opaque or translucent, in any part, also one beside the
// picture.
#include "document/TurnedPicture.h"
#include "document/ImageWrap.h"
#include "document/PixelImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vellomy
{
namespace
{

/// A picture of noise, so that every pixel read from the wrong place shows; with `translucent`
/// its alpha varies too.
PixelImage Noise(int width, int height, bool translucent)
{
    std::srand(static_cast<unsigned>(width * 7919 + height));
    PixelImage picture(width, height, 1, 4);
    cimg_forXYC(picture, x, y, c) picture(x, y, 0, c) =
        static_cast<unsigned char>(c == 3 && !translucent ? 255 : std::rand() % 256);
    return picture;
}

/// Every byte of an image: its colours, then its alpha (255 where it has none).
std::string Bytes(const wxImage& image)
{
    if (!image.IsOk())
        return "(none)";
    const size_t n = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    std::string bytes(reinterpret_cast<const char*>(image.GetData()), 3 * n);
    for (size_t i = 0; i < n; ++i)
        bytes += static_cast<char>(image.HasAlpha() ? image.GetAlpha()[i] : 255);
    return bytes;
}

std::string Bytes(const PixelImage& image)
{
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

/// Parts of a picture of `size`: whole, a middle part, the corners, one pixel, a row, a column.
std::vector<wxRect> PartsOf(const wxSize& size)
{
    const int w = size.x;
    const int h = size.y;
    std::vector<wxRect> parts = {wxRect(size), wxRect(0, 0, 1, 1), wxRect(w - 1, h - 1, 1, 1),
                                 wxRect(0, h / 2, w, 1), wxRect(w / 2, 0, 1, h)};
    if (w > 4 && h > 4)
        parts.insert(parts.end(), {wxRect(w / 4, h / 3, w / 2, h / 3), wxRect(0, 0, w / 3, h / 4),
                                   wxRect(w - w / 3, h - h / 4, w / 3, h / 4)});
    return parts;
}

TEST(TurnedPictureTest, EveryPartHasThePixelsOfTheWhole)
{
    struct Case
    {
        wxSize source;
        wxSize scaled;
    };
    const Case sizes[] = {
        {wxSize(23, 17), wxSize(61, 40)}, // enlarged
        {wxSize(61, 40), wxSize(23, 17)}, // shrunk
        {wxSize(61, 17), wxSize(23, 40)}, // shrunk across, enlarged down
        {wxSize(1, 9), wxSize(30, 25)},   // one column repeated
        {wxSize(9, 1), wxSize(25, 30)},   // one row repeated
        {wxSize(30, 20), wxSize(30, 20)}, // kept
        {wxSize(30, 20), wxSize(30, 47)}, // kept across
        {wxSize(7, 5), wxSize(100, 3)},   // thin
    };
    const double angles[] = {0, 1, 30, 45, 90, 135, 180, 200, 270, 333, 359.5};
    for (const bool translucent : {false, true})
        for (const Case& c : sizes)
        {
            const PixelImage source = Noise(c.source.x, c.source.y, translucent);
            const unsigned char mask = translucent ? 0 : 255;
            for (const double angle : angles)
            {
                const TurnedPicture picture(source, c.scaled, angle, mask);
                const std::string what =
                    wxString::Format("%s %dx%d at %dx%d turned %g",
                                     translucent ? "translucent" : "opaque", c.source.x, c.source.y,
                                     c.scaled.x, c.scaled.y, angle)
                        .ToStdString();
                const PixelImage scaled = picture.MakeScaled();
                ASSERT_EQ(wxSize(scaled.width(), scaled.height()), c.scaled) << what;
                for (const wxRect& part : PartsOf(c.scaled))
                    EXPECT_EQ(
                        Bytes(picture.MakeScaledPart(part)),
                        Bytes(scaled.get_crop(part.x, part.y, part.GetRight(), part.GetBottom())))
                        << what << ", scaled part " << part.x << "," << part.y << " " << part.width
                        << "x" << part.height;
                const wxImage whole = picture.MakeWhole();
                ASSERT_EQ(whole.GetSize(), picture.GetSize()) << what;
                for (const wxRect& part : PartsOf(whole.GetSize()))
                    EXPECT_EQ(Bytes(picture.MakePart(part)), Bytes(whole.GetSubImage(part)))
                        << what << ", part " << part.x << "," << part.y << " " << part.width << "x"
                        << part.height;
            }
        }
}

// The size is known without making the picture: the library's turned size, which the drawing
// places by.
TEST(TurnedPictureTest, TheSizeIsTheLibrarysTurnedSize)
{
    const PixelImage source = Noise(12, 9, false);
    const PixelImage scaled = source.get_resize(37, 20, 1, 4, 3);
    for (const double angle : {0.0, 0.5, 17.0, 45.0, 90.0, 91.0, 180.0, 270.0, 300.0, 359.9})
    {
        const TurnedPicture picture(source, wxSize(37, 20), angle, 255);
        const PixelImage turned =
            angle > 0 ? scaled.get_rotate(static_cast<float>(-angle), 1, 0) : scaled;
        EXPECT_EQ(picture.GetSize(), wxSize(turned.width(), turned.height())) << angle;
    }
    EXPECT_EQ(TurnedPicture(source, wxSize(0, 20), 30, 255).GetSize(), wxSize(0, 0));
    EXPECT_FALSE(TurnedPicture(source, wxSize(30, 0), 30, 255).MakeWhole().IsOk());
}

} // namespace
} // namespace vellomy
