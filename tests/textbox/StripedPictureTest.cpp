// The picture behind a text box being edited, kept in strips: a part of it draws as that part of
// the whole picture, and nothing beside it.
#include "textbox/StripedPicture.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cstring>

using namespace vellomy;

namespace
{

// A picture whose every pixel tells where it is.
wxBitmap Positions(const wxSize& size)
{
    wxImage image(size);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x), static_cast<unsigned char>(y % 256),
                         static_cast<unsigned char>(y / 256));
    return wxBitmap(image);
}

TEST(StripedPictureTest, APartDrawsAsThatPartOfTheWholePicture)
{
    const wxSize size(120, 3 * StripedPicture::StripHeight + 20);
    const wxBitmap whole = Positions(size);
    StripedPicture striped;
    striped.Take(whole);
    ASSERT_EQ(striped.GetSize(), size);
    const wxImage expected = whole.ConvertToImage();
    EXPECT_EQ(memcmp(striped.ToImage().GetData(), expected.GetData(), size.x * size.y * 3), 0);

    const wxRect areas[] = {
        wxRect(10, 5, 50, 20),                                  // inside the first strip
        wxRect(0, StripedPicture::StripHeight - 8, 120, 16),    // across two strips
        wxRect(30, 3 * StripedPicture::StripHeight + 2, 40, 40) // the last strip, past the end
    };
    for (const wxRect& area : areas)
    {
        SCOPED_TRACE(area.y);
        wxBitmap target(size.x, size.y + 30);
        {
            wxMemoryDC dc(target);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            striped.Draw(dc, area);
        }
        const wxImage drawn = target.ConvertToImage();
        for (int y = 0; y < drawn.GetHeight(); ++y)
            for (int x = 0; x < drawn.GetWidth(); ++x)
            {
                const bool inside = area.Contains(x, y) && y < size.y;
                const unsigned char* pixel = drawn.GetData() + 3 * (y * drawn.GetWidth() + x);
                const unsigned char* want =
                    inside ? expected.GetData() + 3 * (y * size.x + x) : nullptr;
                const bool same = inside ? memcmp(pixel, want, 3) == 0
                                         : pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
                if (!same)
                    FAIL() << "pixel " << x << "," << y << (inside ? " inside" : " outside");
            }
    }
}

} // namespace
