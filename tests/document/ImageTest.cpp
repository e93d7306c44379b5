/*
 * Exercises Image from construction to paper: a wxImage becomes a four-channel source copy, a
 * scaled image is derived from that source, and a draw image is the scaled one turned by the
 * angle. Tests change size or angle and then compare whole buffers, or single pixels of a canvas
 * drawn through a QuestionCell. A ledger, once set, bounds the pixels of the three images
 * together, so whether a change is accepted depends on the state before it. The saved form holds
 * the source pixels with both sizes and the angle, and reading it back has to rebuild the same
 * scaled and draw images.
 */
#include "Canvas.h"
#include "document/ImageWrap.h"
#include "document/PageUnderlay.h"
#include "document/PixelImage.h"
#include "document/QuestionCell.h"
#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace vellomy
{
namespace
{

using test::Canvas;

// A picture of one colour, with an alpha channel of `alpha` when it is below 256.
wxImage Solid(int w, int h, unsigned char r, unsigned char g, unsigned char b, int alpha = 256)
{
    // A new wxImage has no alpha channel, so the default of 256, which no alpha byte can hold,
    // stands for a picture without one. Passing 255 is a different case: the channel exists
    // although every pixel is opaque.
    wxImage picture(w, h);
    picture.SetRGB(wxRect(0, 0, w, h), r, g, b);
    if (alpha < 256)
    {
        picture.InitAlpha();
        // The alpha plane is one byte per pixel, so a single memset sets them all. The cast widens
        // the product before it is formed, so it is not computed in int.
        std::memset(picture.GetAlpha(), alpha, static_cast<size_t>(w) * h);
    }
    return picture;
}

// A picture whose every pixel differs, so resizing shows in the bytes.
wxImage Gradient(int w, int h, bool withAlpha)
{
    // The factors give neighbouring pixels different colours, for example red 0, 7, 14 along a
    // row. Alpha runs from 128 to 255 and so is never fully transparent.
    wxImage picture(w, h);
    if (withAlpha)
        picture.InitAlpha();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            picture.SetRGB(x, y, (x * 7) % 256, (y * 11) % 256, (x * y) % 256);
            if (withAlpha)
                picture.SetAlpha(x, y, static_cast<unsigned char>(128 + (x + y) % 128));
        }
    return picture;
}

// The buffer holds whole channel planes one after another, alpha included, so this string can be
// compared with that of another PixelImage but not with that of a wxImage.
std::string Bytes(const PixelImage& image)
{
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// Interleaved red, green and blue come first, then the alpha plane if there is one. Two pictures
// of equal colours therefore still differ when only one has alpha. Width and height are not part
// of the string, so tests check the size separately.
std::string Bytes(const wxImage& image)
{
    const size_t n = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    std::string bytes(reinterpret_cast<const char*>(image.GetData()), n * 3);
    if (image.HasAlpha())
        bytes.append(reinterpret_cast<const char*>(image.GetAlpha()), n);
    return bytes;
}

// What Save writes has no closing tag of the question, which is why callers add "</q>" before they
// read it back. A failed save is reported but does not stop the calling test.
std::string Saved(Image& picture)
{
    TagWriter out;
    EXPECT_TRUE(picture.Save(out));
    return out.GetBytes();
}

// Returns false when the bytes are refused. The reader lives only for this call, so the picture is
// judged by what it holds after the read.
bool ReadPicture(Image& picture, const std::string& bytes)
{
    TagReader in(bytes);
    return picture.Read(in);
}

// A default picture has the mask 255 and no draw image, while one built from pixels has all three
// images at the same size straight away.
TEST(ImageTest, ConstructorsSetTheFlagsAndSizes)
{
    Image empty;
    EXPECT_EQ(empty.GetQuestionType(), QuestionType::Image);
    EXPECT_TRUE(empty.GetIsSelectable());
    EXPECT_FALSE(empty.CanRegenerate());
    EXPECT_TRUE(empty.CanRotate());
    EXPECT_EQ(empty.GetRotationMask(), 255);
    EXPECT_FALSE(empty.GetDrawImage().IsOk());

    Image picture(Solid(30, 20, 1, 2, 3));
    EXPECT_EQ(picture.GetSize(), wxSize(30, 20));
    EXPECT_EQ(picture.GetSourceWidth(), 30);
    EXPECT_EQ(picture.GetSourceHeight(), 20);
    EXPECT_EQ(picture.GetScaledWidth(), 30);
    EXPECT_EQ(picture.GetScaledHeight(), 20);
    // The source has four channels even when the wxImage had no alpha, yet the draw image made
    // from it drops the fourth again because nothing in it is translucent.
    EXPECT_EQ(picture.GetSourceImage().spectrum(), 4);
    EXPECT_EQ(picture.GetDrawImage().GetSize(), wxSize(30, 20));
    EXPECT_FALSE(picture.GetDrawImage().HasAlpha());
    // The mask is 0 for a picture that came with an alpha channel and 255 for one that did not.
    EXPECT_EQ(Image(Solid(2, 2, 0, 0, 0, 100)).GetRotationMask(), 0);
}

TEST(ImageTest, APictureThatDidNotLoadNeverReachesThePixels)
{
    // An invalid wxImage is what a failed load leaves behind. Every call below has to cope with a
    // source that has no pixels, and the canvas must still be white at the end.
    Image picture{wxImage()};
    EXPECT_EQ(picture.GetSize(), wxSize(0, 0));
    EXPECT_TRUE(picture.GetSourceImage().is_empty());
    EXPECT_FALSE(picture.GetDrawImage().IsOk());
    Canvas canvas(50, 50);
    picture.Draw(canvas.dc(), 0.5, 10, 10, 0, 0);
    picture.Print(canvas.dc(), 10, 10, PageUnderlay());
    picture.SetImageRotation(45);
    picture.Rescale(wxSize(0, 0));

    // The empty state also has to survive a save and a read: no size and no pixels is valid,
    // whereas a size without pixels is refused in BrokenPictureBlocksRefuseTheRead.
    Image copy;
    ASSERT_TRUE(ReadPicture(copy, Saved(picture) + "</q>"));
    EXPECT_TRUE(copy.GetSourceImage().is_empty());
    EXPECT_TRUE(test::IsWhite(canvas.Pixels(), 10, 10));
}

TEST(ImageTest, TheMaskValueIsNudgedOutOfTheRedChannel)
{
    wxImage opaque(2, 1);
    opaque.SetRGB(0, 0, 255, 255, 7);
    opaque.SetRGB(1, 0, 0, 9, 255);
    // With the mask 255, a red of 255 moves down to 254 and a red of 0 stays. Only red needs to
    // avoid the mask value, so green and blue keep 255.
    const PixelImage moved = Image::ConvertImageToCImg(opaque, true, 255);
    EXPECT_EQ(moved(0, 0, 0, 0), 254);
    EXPECT_EQ(moved(0, 0, 0, 1), 255); // other channels are never changed
    EXPECT_EQ(moved(0, 0, 0, 2), 7);
    EXPECT_EQ(moved(0, 0, 0, 3), 255);
    EXPECT_EQ(moved(1, 0, 0, 0), 0);
    EXPECT_EQ(moved(1, 0, 0, 2), 255);

    wxImage translucent = opaque.Copy();
    translucent.InitAlpha();
    translucent.SetAlpha(1, 0, 40);
    // With the mask 0 the nudge goes the other way: red 0 becomes 1 and red 255 stays. Alpha 40
    // comes through unchanged.
    const PixelImage withAlpha = Image::ConvertImageToCImg(translucent, true, 0);
    EXPECT_EQ(withAlpha(0, 0, 0, 0), 255);
    EXPECT_EQ(withAlpha(1, 0, 0, 0), 1);
    EXPECT_EQ(withAlpha(1, 0, 0, 3), 40);

    // Passing false turns the nudge off, so the red of 255 survives although it equals the mask.
    EXPECT_EQ(Image::ConvertImageToCImg(opaque, false, 255)(0, 0, 0, 0), 255);
    // Channel c of pixel (x, y) is element x + width * (y + height * c).
    EXPECT_EQ(moved.data()[1 + 2 * (0 + 1 * 2)], 255);
}

TEST(ImageTest, OnlyATranslucentPictureGetsAnAlphaChannel)
{
    // The arguments are width, height, depth, channels and the fill value, so this starts as
    // opaque white.
    PixelImage pixels(2, 2, 1, 4, 255);
    EXPECT_FALSE(Image::ConvertCImgToImage(pixels).HasAlpha());
    // One pixel at 254 is enough to give the whole result an alpha channel, and the other pixels
    // then carry 255 in it.
    pixels(1, 1, 0, 3) = 254;
    const wxImage translucent = Image::ConvertCImgToImage(pixels);
    ASSERT_TRUE(translucent.HasAlpha());
    EXPECT_EQ(translucent.GetAlpha(1, 1), 254);
    EXPECT_EQ(translucent.GetAlpha(0, 0), 255);
    EXPECT_FALSE(Image::ConvertCImgToImage(PixelImage()).IsOk());
}

// The expected offset is where the picture's own top-left corner lands inside the turned box, plus
// one each way. At 135 degrees x is 100 x 0.707 + 1 = 71.7, rounded to 72, and y is 150 x 0.707 +
// 1 = 107.07, rounded to 107. At 30 degrees the corner lies on the left edge, 100 x 0.5 = 50 down,
// which gives (1, 51).
TEST(ImageTest, AngleOffsetsOfA100By50Picture)
{
    struct Case
    {
        double angle;
        wxPoint offset;
    };
    const Case cases[] = {{0, {1, 1}},      {90, {1, 101}},   {180, {101, 51}},
                          {270, {51, 1}},   {360, {1, 1}},    {30, {1, 51}},
                          {135, {72, 107}}, {225, {107, 36}}, {315, {36, 1}}};
    for (const Case& c : cases)
        EXPECT_EQ(Image::GetAngleOffset(c.angle, 100, 50), c.offset) << c.angle;
}

TEST(ImageTest, QuarterTurnsGiveTheTurnedBoundingBox)
{
    Image picture(Gradient(100, 50, false));
    picture.SetImageRotation(90);
    EXPECT_EQ(picture.GetDrawImage().GetSize(), wxSize(50, 100));
    // Counter-clockwise: the top-right pixel comes to the top-left.
    const wxImage& turned = picture.GetDrawImage();
    // The top-right pixel of the source is at x = 99, y = 0, so its red is 693 mod 256 = 181. A
    // clockwise turn would bring the bottom-left pixel here instead, whose red is 0.
    EXPECT_EQ(turned.GetRed(0, 0), (99 * 7) % 256);
    picture.SetImageRotation(180);
    EXPECT_EQ(picture.GetDrawImage().GetSize(), wxSize(100, 50));
    picture.SetImageRotation(270);
    EXPECT_EQ(picture.GetDrawImage().GetSize(), wxSize(50, 100));
    // A full turn and a negative angle count as not turned, just as 0 does. The draw image must
    // then equal the converted scaled image byte for byte, whatever turn came before it.
    for (const double unturned : {0.0, 360.0, -5.0})
    {
        picture.SetImageRotation(unturned);
        EXPECT_EQ(Bytes(picture.GetDrawImage()),
                  Bytes(Image::ConvertCImgToImage(picture.GetScaledImage())))
            << unturned;
        EXPECT_FALSE(picture.GetDrawImage().HasAlpha());
    }
}

// The corners of the turned box that the picture does not reach must become transparent, while
// pixels of the picture itself must not be mistaken for them, even if their colour is close to the
// mask.
TEST(ImageTest, TurningLeavesTransparentCornersAndKeepsThePicture)
{
    struct Case
    {
        wxImage picture;
        unsigned char r, g, b;
    };
    // Without alpha (mask 255) and with it (mask 0); white and black are the colours that the
    // masks would take if they were not nudged.
    const Case cases[] = {
        {Solid(100, 50, 200, 100, 50), 200, 100, 50},
        {Solid(100, 50, 255, 255, 255), 254, 255, 255},
        {Solid(100, 50, 0, 0, 0, 255), 1, 0, 0},
        {Solid(100, 50, 0, 0, 0, 200), 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        Image picture(c.picture);
        picture.SetImageRotation(45);
        const wxImage& turned = picture.GetDrawImage();
        ASSERT_TRUE(turned.HasAlpha());
        const int w = turned.GetWidth();
        const int h = turned.GetHeight();
        // Both sides of the box come to (100 + 50) x 0.707 = 106.07 at 45 degrees, and the
        // tolerance leaves room for how that is rounded to whole pixels.
        EXPECT_NEAR(w, 107, 1);
        EXPECT_NEAR(h, 107, 1);
        for (const wxPoint& corner :
             {wxPoint(0, 0), wxPoint(w - 1, 0), wxPoint(0, h - 1), wxPoint(w - 1, h - 1)})
            EXPECT_EQ(turned.GetAlpha(corner.x, corner.y), 0) << corner.x << "," << corner.y;
        // The middle keeps the alpha it had, 200 in the last case, and is 255 for a picture
        // without an alpha channel.
        EXPECT_EQ(turned.GetAlpha(w / 2, h / 2),
                  c.picture.HasAlpha() ? c.picture.GetAlpha(0, 0) : 255);
        EXPECT_TRUE(test::IsColour(turned, w / 2, h / 2, c.r, c.g, c.b));
    }
}

// Edge pixels are partly covered, so their alpha may fall but their colour must not drift towards
// the mask or black, which would show as a fringe around the turned picture.
TEST(ImageTest, EdgesOfAnOpaquePictureKeepTheirColourWhenTurned)
{
    Image picture(Solid(100, 50, 200, 100, 50));
    picture.SetImageRotation(30);
    const wxImage& turned = picture.GetDrawImage();
    int edges = 0;
    for (int y = 0; y < turned.GetHeight(); ++y)
        for (int x = 0; x < turned.GetWidth(); ++x)
        {
            // Below half cover the truncated channels leave too little to judge by.
            const int a = turned.GetAlpha(x, y);
            // Fully opaque pixels are skipped as well, since they are not edges and would only
            // hide how few edges were checked.
            if (a < 128 || a == 255)
                continue;
            ++edges;
            EXPECT_NEAR(turned.GetRed(x, y), 200, 4) << x << "," << y << " alpha " << a;
            EXPECT_NEAR(turned.GetGreen(x, y), 100, 4) << x << "," << y;
        }
    // Without this the test would also pass if no partly covered pixel existed and the loop had
    // checked nothing.
    EXPECT_GT(edges, 50);
}

// Had the second resize started from the 13 x 77 image, the lost columns could not come back and
// the bytes would differ. The angle stays at 30 throughout, so the draw image has to return to its
// old bytes too.
TEST(ImageTest, ResizingAlwaysStartsAgainFromTheSource)
{
    Image picture(Gradient(40, 30, true));
    picture.SetImageRotation(30);
    const std::string scaled = Bytes(picture.GetScaledImage());
    const std::string drawn = Bytes(picture.GetDrawImage());
    picture.Rescale(wxSize(13, 77));
    EXPECT_EQ(picture.GetSize(), wxSize(13, 77));
    EXPECT_EQ(picture.GetScaledWidth(), 13);
    EXPECT_EQ(picture.GetScaledImage().height(), 77);
    EXPECT_NE(Bytes(picture.GetScaledImage()), scaled);
    picture.Rescale(wxSize(40, 30));
    EXPECT_EQ(Bytes(picture.GetScaledImage()), scaled);
    EXPECT_EQ(Bytes(picture.GetDrawImage()), drawn);

    Image direct(Gradient(40, 30, true));
    direct.Rescale(wxSize(90, 45));
    // Going through 5 x 5 would ruin the picture if sizes were chained. The scaled image must
    // match that of a picture resized once, even though this one is turned and the other is not.
    picture.Rescale(wxSize(5, 5));
    picture.Rescale(wxSize(90, 45));
    EXPECT_EQ(Bytes(picture.GetScaledImage()), Bytes(direct.GetScaledImage()));
}

// The first size keeps each side at 100000 but has far too many pixels in all, and the other two
// put one side just over 100000. No ledger is set here, so these limits hold without one.
TEST(ImageTest, TooLargeAResizeChangesNothing)
{
    Image picture(Gradient(4, 3, false));
    for (const wxSize& size : {wxSize(100000, 100000), wxSize(100001, 1), wxSize(1, 100001)})
    {
        picture.Rescale(size);
        EXPECT_EQ(picture.GetSize(), wxSize(4, 3));
        EXPECT_EQ(picture.GetScaledImage().width(), 4);
    }
}

// A ledger that allows a fixed number of pixels.
struct FixedLedger : PixelLedger
{
    // Both questions get the same answer and Holds is ignored, so the allowance moves only when a
    // test assigns it. Pictures are given a plain pointer to the ledger, and each test declares
    // the ledger first so that it outlives the picture.
    long long allowance = 0;
    explicit FixedLedger(long long pixels) : allowance(pixels) {}
    long long AllowanceFor(const Question*) const override { return allowance; }
    long long HeldAllowanceFor(const Question*) const override { return allowance; }
    void Holds(const Question*, long long) override {}
};

// The size counted is what the budget is charged, so it may never be smaller than the picture
// really made. The upper bound of two pixels keeps the count from refusing pictures that would
// fit.
TEST(ImageTest, TheDrawSizeCountedIsAtLeastTheTurnedPicture)
{
    const wxSize sizes[] = {wxSize(100, 50), wxSize(1, 1), wxSize(37, 301), wxSize(250, 3)};
    for (const wxSize& size : sizes)
        for (double angle : {0.0, 1.0, 30.0, 45.0, 89.5, 90.0, 135.0, 180.0, 271.0, 359.0, 360.0})
        {
            Image picture(Gradient(size.x, size.y, false));
            picture.SetImageRotation(angle);
            const wxSize counted = PixelBudget::DrawSize(size, angle);
            const wxSize made = picture.GetDrawImage().GetSize();
            EXPECT_GE(counted.x, made.x) << size.x << " x " << size.y << " at " << angle;
            EXPECT_GE(counted.y, made.y) << size.x << " x " << size.y << " at " << angle;
            EXPECT_LE(counted.x, made.x + 2) << size.x << " x " << size.y << " at " << angle;
            EXPECT_LE(counted.y, made.y + 2) << size.x << " x " << size.y << " at " << angle;
        }
    EXPECT_EQ(PixelBudget::DrawSize(wxSize(100, 50), -30), wxSize(100, 50)); // not turned
    // The cost is the sum of the source (2 x 3), the scaled image (4 x 5) and the draw image,
    // which has the scaled size when the angle is 0.
    EXPECT_EQ(PixelBudget::Cost(wxSize(2, 3), wxSize(4, 5), 0), 6 + 20 + 20);
}

TEST(ImageTest, APictureHoldsNoMoreThanItsLedgerAllows)
{
    FixedLedger ledger(10000);
    Image picture(Gradient(40, 30, false));
    picture.SetLedger(&ledger);
    // Before any change, source, scaled and draw image are each 40 x 30, so the cost is 3600.
    EXPECT_EQ(picture.GetPixelCost(), 3 * 1200);

    // 11200 pixels exceed the 10000 allowed, so neither the size nor the scaled image may change.
    // The next size comes to 6000 and is accepted.
    picture.Rescale(wxSize(100, 50)); // 1200 + 5000 + 5000
    EXPECT_EQ(picture.GetSize(), wxSize(40, 30));
    EXPECT_EQ(picture.GetScaledImage().width(), 40);
    picture.Rescale(wxSize(60, 40)); // 1200 + 2400 + 2400
    EXPECT_EQ(picture.GetSize(), wxSize(60, 40));
    // The box is 100 x 0.707 = 70.7 on each side, counted as 72, so the total is 8784 and still
    // fits.
    picture.SetImageRotation(45); // 1200 + 2400 + 72 x 72
    EXPECT_DOUBLE_EQ(picture.GetRotationAngle(), 45);
    EXPECT_EQ(picture.GetPixelCost(), 1200 + 2400 + 72 * 72);

    // Below what it holds, what holds no more than that is still made: a picture of a worksheet
    // beyond the budget could neither shrink nor turn back.
    ledger.allowance = 7000;
    // The total is 3600 + 4818 = 8418. That is above the 7000 allowed but below the 8784 held, so
    // the turn goes through and the picture now holds 8418.
    picture.SetImageRotation(30); // 1200 + 2400 + 73 x 66: more than allowed, less than held
    EXPECT_DOUBLE_EQ(picture.GetRotationAngle(), 30);
    const wxImage turned = picture.GetDrawImage();
    // Turning back to 45 degrees would need 8784 again. That is more than both the allowance and
    // the 8418 now held, so the angle and the draw image stay as they are.
    picture.SetImageRotation(45); // more than it holds now
    EXPECT_DOUBLE_EQ(picture.GetRotationAngle(), 30);
    EXPECT_TRUE(picture.GetDrawImage().IsSameAs(turned));
    // Even with nothing allowed, the picture may still shrink what it holds: unturned it needs
    // 6000, and at 50 x 30 it needs 1200 + 1500 + 1500 = 4200. One more column would make 4260, so
    // 51 x 30 is refused.
    ledger.allowance = 0;
    picture.SetImageRotation(0);
    EXPECT_EQ(picture.GetDrawImage().GetSize(), wxSize(60, 40));
    picture.Rescale(wxSize(50, 30));
    EXPECT_EQ(picture.GetSize(), wxSize(50, 30));
    picture.Rescale(wxSize(51, 30));
    EXPECT_EQ(picture.GetSize(), wxSize(50, 30));
}

TEST(ImageTest, UndoPutsSizeAndAngleBackTogether)
{
    // Large and unturned fits, small and turned fits, large and turned does not.
    FixedLedger ledger(12000);
    Image picture(Gradient(40, 30, false));
    picture.SetLedger(&ledger);
    // This state costs 1200 + 4800 + 4800 = 10800. Turned by 45 degrees at the same size it would
    // need about 16000, which is over the allowance of 12000.
    picture.Rescale(wxSize(80, 60));
    picture.Log();
    picture.Rescale(wxSize(40, 30));
    picture.SetImageRotation(45);
    picture.Log();
    // Size and angle have to be judged as one change. Resizing first would pass through large and
    // turned, which the ledger refuses, and the picture would be left at the wrong size.
    picture.Restore(0);
    EXPECT_EQ(picture.GetSize(), wxSize(80, 60));
    EXPECT_DOUBLE_EQ(picture.GetRotationAngle(), 0);
    EXPECT_EQ(picture.GetDrawImage().GetSize(), wxSize(80, 60));
    // The way back has the opposite trap: turning first, while the picture is still 80 x 60, would
    // be refused.
    picture.Restore(1);
    EXPECT_EQ(picture.GetSize(), wxSize(40, 30));
    EXPECT_DOUBLE_EQ(picture.GetRotationAngle(), 45);
}

// The bytes of a picture of `source` pixels (all grey) shown at `scaled`, turned by `angle`.
std::string PictureBytes(const wxSize& source, const wxSize& scaled, int angle)
{
    // Three bytes per pixel, taken from the source size and not the shown size, so a few bytes of
    // input can ask for a huge picture.
    const std::string pixels(static_cast<size_t>(source.x) * source.y * 3, '\x80');
    return "<rot>" + std::to_string(angle) + "</rot><imageheight>" + std::to_string(scaled.y) +
           "</imageheight><imagewidth>" + std::to_string(scaled.x) + "</imagewidth><origheight>" +
           std::to_string(source.y) + "</origheight><origwidth>" + std::to_string(source.x) +
           "</origwidth><imagedata>\n" + pixels + "\n</imagedata>\n</q>";
}

// The refusal has to come from the numbers alone, before the scaled or draw image is allocated.
// The last two cases are short by one pixel and by four: 20 x 20 needs 400 against 399, and 4 +
// 10000 + 10000 needs 20004 against 20000.
TEST(ImageTest, AFileAskingForMorePixelsThanAllowedIsRefusedBeforeTheyAreMade)
{
    struct Case
    {
        wxSize source;
        wxSize scaled;
        int angle;
        long long allowance;
    };
    const long long budget = PixelBudget::DocumentPixels;
    const Case cases[] = {
        // tiny pictures shown huge: the scaled and draw images outgrow the budget
        {wxSize(1, 1), wxSize(8192, 8192), 0, budget},
        {wxSize(1, 1), wxSize(5800, 5800), 45, budget},
        // a thin picture whose turned box is larger than its scaled image by far
        {wxSize(1, 1), wxSize(100000, 1), 45, budget},
        // the source alone, and what is left of a document's budget
        {wxSize(20, 20), wxSize(1, 1), 0, 399},
        {wxSize(2, 2), wxSize(100, 100), 0, 20000},
    };
    for (const Case& c : cases)
    {
        FixedLedger ledger(c.allowance);
        Image picture;
        picture.SetLedger(&ledger);
        EXPECT_FALSE(ReadPicture(picture, PictureBytes(c.source, c.scaled, c.angle)))
            << c.scaled.x << " x " << c.scaled.y << " at " << c.angle;
        // A refused read leaves neither of the derived images behind.
        EXPECT_TRUE(picture.GetScaledImage().is_empty());
        EXPECT_FALSE(picture.GetDrawImage().IsOk());
    }
    // The same picture as in the last case, now with exactly what it costs: the allowance is
    // inclusive.
    FixedLedger ledger(20004);
    Image fits;
    fits.SetLedger(&ledger);
    ASSERT_TRUE(ReadPicture(fits, PictureBytes(wxSize(2, 2), wxSize(100, 100), 0)));
    EXPECT_EQ(fits.GetDrawImage().GetSize(), wxSize(100, 100));
    EXPECT_EQ(fits.GetPixelCost(), 20004);
}

TEST(ImageTest, OnlySetImageRotationTurnsThePicture)
{
    Image picture(Gradient(100, 50, false));
    picture.SetImageRotation(90);
    // Copies of a wxImage share their data, and IsSameAs compares that sharing, not the pixels.
    // Holding this copy therefore shows whether the draw image was rebuilt, even if a rebuilt one
    // would look the same.
    const wxImage before = picture.GetDrawImage();
    // This sets the stored angle without remaking the draw image, which stays 50 x 100 as it was
    // turned before.
    picture.SetRotationAngle(0);
    picture.SetX(7);
    EXPECT_TRUE(picture.GetDrawImage().IsSameAs(before));
    EXPECT_EQ(picture.GetDrawImage().GetSize(), wxSize(50, 100));
}

// Rebuilding the images is needed only if size or angle differ between the snapshot and now. A
// step that only moved the picture must leave the draw image untouched.
TEST(ImageTest, RestoreResizesAndTurnsOnlyWhenTheSnapshotDiffers)
{
    Image picture(Gradient(40, 30, false));
    picture.SetPosition(10, 10);
    const std::string original = Bytes(picture.GetDrawImage());
    picture.Log();
    picture.SetPosition(50, 60);
    picture.Log();
    const wxImage before = picture.GetDrawImage();
    picture.Restore(0);
    EXPECT_EQ(picture.GetX(), 10);
    EXPECT_EQ(picture.GetY(), 10);
    EXPECT_TRUE(picture.GetDrawImage().IsSameAs(before)); // position only: not rebuilt

    picture.Rescale(wxSize(80, 60));
    picture.SetImageRotation(90);
    // The picture stood at snapshot 0, so this one takes the place of the later snapshot and
    // becomes number 1. That is why Restore(1) below gives the 60 x 80 box and not the moved
    // picture.
    picture.Log();
    EXPECT_EQ(picture.GetDrawImage().GetSize(), wxSize(60, 80));
    picture.Restore(0);
    EXPECT_EQ(picture.GetSize(), wxSize(40, 30));
    EXPECT_DOUBLE_EQ(picture.GetRotationAngle(), 0);
    EXPECT_EQ(Bytes(picture.GetDrawImage()), original);
    picture.Restore(1);
    EXPECT_EQ(picture.GetDrawImage().GetSize(), wxSize(60, 80));
    // An index beyond the last snapshot is ignored and the position in the history stays at 1.
    picture.Restore(5);
    EXPECT_EQ(picture.GetHistoryIndex(), 1);
}

TEST(ImageTest, WritesThePixelsAndAnAlphaBlockOnlyWhenNeeded)
{
    wxImage pixels(2, 1);
    pixels.SetRGB(0, 0, 10, 20, 30);
    pixels.SetRGB(1, 0, 40, 50, 60);
    Image opaque(pixels);
    opaque.Rescale(wxSize(4, 3));
    const std::string bytes = Saved(opaque);
    // Skips the part before the picture's own tags. The closing tag searched for has a newline
    // before its bracket and is ten characters long, hence the 10.
    const std::string own = bytes.substr(bytes.find("</pageon\n>") + 10);
    // The shown size is 4 x 3, but the block holds the six bytes of the 2 x 1 source, 0x0a being
    // 10 and 0x3c being 60. The expected text is built from a literal, which would end at a zero
    // byte, so no channel here is 0.
    EXPECT_EQ(own, std::string("<imageheight>3</imageheight>\n<imagewidth>4</imagewidth>\n"
                               "<origheight>1</origheight>\n<origwidth>2</origwidth>\n"
                               "<imagedata>\n\x0a\x14\x1e\x28\x32\x3c\n</imagedata>\n"));

    pixels.InitAlpha();
    pixels.SetAlpha(1, 0, 60);
    Image translucent(pixels);
    const std::string withAlpha = Saved(translucent);
    EXPECT_NE(withAlpha.find(std::string("<imagedata>\n\x0a\x14\x1e\x28\x32\x3c\n</imagedata>\n"
                                         "<alphadata>\n\xff\x3c\n<\x07lphadata>\n")),
              std::string::npos);
    // The alpha block is the last thing written, and its closing tag contains the byte 7. These
    // exact bytes are part of the format, as the reading tests use the same tag.
    const std::string closing = "\n<\x07lphadata>\n";
    EXPECT_EQ(withAlpha.substr(withAlpha.size() - closing.size()), closing);
}

TEST(ImageTest, ReadsBackWhatItWrote)
{
    Image original(Gradient(40, 30, true));
    original.SetPosition(100, 200);
    original.Rescale(wxSize(20, 15));
    original.SetImageRotation(30);

    Image copy;
    // Only the source pixels are stored, so equal scaled and draw images show that reading derives
    // them again from size and angle with the same result.
    ASSERT_TRUE(ReadPicture(copy, Saved(original) + "</q>"));
    EXPECT_EQ(copy.GetX(), 100);
    EXPECT_EQ(copy.GetSize(), wxSize(20, 15));
    EXPECT_EQ(copy.GetSourceWidth(), 40);
    EXPECT_EQ(copy.GetSourceHeight(), 30);
    EXPECT_EQ(copy.GetRotationMask(), 0);
    EXPECT_DOUBLE_EQ(copy.GetRotationAngle(), 30);
    EXPECT_EQ(Bytes(copy.GetSourceImage()), Bytes(original.GetSourceImage()));
    EXPECT_EQ(Bytes(copy.GetScaledImage()), Bytes(original.GetScaledImage()));
    EXPECT_EQ(Bytes(copy.GetDrawImage()), Bytes(original.GetDrawImage()));
}

// The alpha block is left out when every pixel is opaque, so the copy cannot tell that a channel
// once existed and takes the mask 255 where the original had 0.
TEST(ImageTest, AnOpaquePictureWithAnAlphaChannelReadsBackWithoutIt)
{
    Image original(Solid(3, 3, 0, 50, 0, 255));
    EXPECT_EQ(original.GetRotationMask(), 0);
    const std::string bytes = Saved(original);
    EXPECT_EQ(bytes.find("<alphadata>"), std::string::npos);
    Image copy;
    ASSERT_TRUE(ReadPicture(copy, bytes + "</q>"));
    EXPECT_EQ(copy.GetRotationMask(), 255);
    EXPECT_EQ(copy.GetSourceImage()(0, 0, 0, 0), 1); // nudged while it had alpha
}

TEST(ImageTest, BrokenPictureBlocksRefuseTheRead)
{
    // A valid size to put in front of the cases, so that each one is refused for its own defect
    // and not for a missing size.
    const std::string oneByOne = "<origwidth>1</origwidth><origheight>1</origheight>";
    const std::string cases[] = {
        "<imageheight>x</imageheight></q>",
        "<origwidth>-1</origwidth></q>",
        "<imagewidth>100001</imagewidth></q>",
        // pixel data cut short by the end of the input
        oneByOne + "<imagedata>\nab",
        "<origwidth>2</origwidth><origheight>2</origheight><imagedata>\nabcdef",
        // more pixels than a picture may have, or than the input holds
        "<origwidth>100000</origwidth><origheight>100000</origheight><imagedata>\nabc</q>",
        "<origwidth>5000</origwidth><origheight>5000</origheight><imagedata>\nabc</q>",
        // alpha without pixel data before it, or cut short
        oneByOne + "<alphadata>\nA\n<\x07lphadata>\n</q>",
        oneByOne + "<imagedata>\nabc\n</imagedata>\n<alphadata>\n",
        // a size but no pixels, and pixels of another size than the one named last
        oneByOne + "</q>",
        oneByOne + "<imagedata>\nabc\n</imagedata>\n<origwidth>2</origwidth></q>",
        // a scaled size beyond the limit
        oneByOne + "<imagedata>\nabc\n</imagedata>\n<imagewidth>100000</imagewidth>"
                   "<imageheight>100000</imageheight></q>",
        // no </q>
        oneByOne + "<imagedata>\nabc\n</imagedata>\n",
    };
    for (const std::string& bytes : cases)
    {
        Image picture;
        EXPECT_FALSE(ReadPicture(picture, bytes)) << bytes;
    }

    Image good;
    // The three pixel bytes are a, < and c. The length of the block follows from the source size,
    // so a < among the pixels must not be taken for the start of a tag.
    ASSERT_TRUE(ReadPicture(good, oneByOne + "<imagewidth>2</imagewidth><imageheight>2"
                                             "</imageheight><imagedata>\na<c\n</imagedata>\n</q>"));
    EXPECT_EQ(good.GetSourceImage()(0, 0, 0, 1), '<');
    EXPECT_EQ(good.GetDrawImage().GetSize(), wxSize(2, 2));
}

TEST(ImageTest, DrawsScaledOnePixelUpAndLeftOfItsCorner)
{
    Image picture(Solid(100, 50, 255, 0, 0));
    picture.SetPosition(40, 60);
    QuestionCell cell(&picture, 1);
    Canvas canvas(200, 200);
    cell.Draw(canvas.dc(), 0, 0, 0.5, false);
    // The picture covers 50 x 25 pixels from corner - 1, so its last column is corner.x + 48 and
    // its last row corner.y + 23. The checks look at both sides of these edges.
    const wxPoint corner = cell.GetLeftCorner(); // drawn 50 x 25 from one pixel up and left
    EXPECT_EQ(picture.GetZoomWidth(), 50);
    const wxImage image = canvas.Pixels();
    EXPECT_TRUE(test::IsRed(image, corner.x - 1, corner.y - 1));
    EXPECT_TRUE(test::IsRed(image, corner.x + 48, corner.y + 23));
    EXPECT_TRUE(test::IsWhite(image, corner.x - 2, corner.y + 10));
    EXPECT_TRUE(test::IsWhite(image, corner.x + 49, corner.y + 10));
    EXPECT_TRUE(test::IsWhite(image, corner.x + 10, corner.y + 24));
}

TEST(ImageTest, DrawsTurnedWithTransparentCorners)
{
    Image picture(Solid(100, 50, 255, 0, 0));
    picture.SetPosition(40, 60);
    picture.SetImageRotation(45);
    QuestionCell cell(&picture, 1);
    Canvas canvas(250, 250);
    // A coloured ground tells transparent corners from corners filled with white, which a blank
    // canvas could not.
    canvas.dc().SetBrush(*wxBLUE_BRUSH);
    canvas.dc().DrawRectangle(0, 0, 250, 250);
    cell.Draw(canvas.dc(), 0, 0, 1.0, false);
    const wxImage image = canvas.Pixels();
    const wxPoint centre = cell.GetResizePoints()[8]; // (90, 85)
    EXPECT_TRUE(test::IsRed(image, centre.x, centre.y));
    // The corners of the turned picture's box show what lies beneath.
    EXPECT_TRUE(test::IsBlue(image, centre.x - 50, centre.y - 50));
    // The turned box reaches about 53 pixels from the centre, so 50 each way is inside it. The
    // long side runs from lower left to upper right, so these two points miss the picture.
    EXPECT_TRUE(test::IsBlue(image, centre.x + 50, centre.y + 50));
}

// What the picture looks like drawn alone through a cell at `zoom`.
std::string DrawnAt(Image& picture, double zoom)
{
    // The cell and canvas are new for every call, so the picture is the only thing that can carry
    // anything over from one draw to the next.
    QuestionCell cell(&picture, 1);
    Canvas canvas(260, 260);
    cell.Draw(canvas.dc(), 0, 0, zoom, true);
    return Bytes(canvas.Pixels());
}

TEST(ImageTest, EveryDrawShowsThePictureAsItIsNow)
{
    // One picture drawn again after each change must look like a new picture in that state.
    // (Compared as booleans: the pixel dumps would be unreadable.)
    auto make = [](const wxSize& size, double angle)
    {
        auto picture = std::make_unique<Image>(Gradient(80, 60, true));
        picture->SetPosition(20, 20);
        picture->Rescale(size);
        picture->SetImageRotation(angle);
        return picture;
    };
    // The same object is kept through all changes, and each result is compared with that of a
    // fresh picture, so anything left over from an earlier zoom, angle or size would show.
    const auto picture = make(wxSize(80, 60), 0);
    const std::string whole = DrawnAt(*picture, 1.0);
    EXPECT_TRUE(DrawnAt(*picture, 1.0) == whole);
    EXPECT_TRUE(DrawnAt(*picture, 0.5) != whole);
    EXPECT_TRUE(DrawnAt(*picture, 0.5) == DrawnAt(*make(wxSize(80, 60), 0), 0.5));
    picture->SetImageRotation(180); // the same size, other pixels
    EXPECT_TRUE(DrawnAt(*picture, 0.5) == DrawnAt(*make(wxSize(80, 60), 180), 0.5));
    picture->SetImageRotation(30);
    EXPECT_TRUE(DrawnAt(*picture, 0.5) == DrawnAt(*make(wxSize(80, 60), 30), 0.5));
    picture->Rescale(wxSize(120, 40));
    EXPECT_TRUE(DrawnAt(*picture, 0.5) == DrawnAt(*make(wxSize(120, 40), 30), 0.5));
    EXPECT_TRUE(DrawnAt(*picture, 1.0) == DrawnAt(*make(wxSize(120, 40), 30), 1.0));
}

TEST(ImageTest, APictureWiderThanTheGraphicsLayerCanDrawShowsItsVisiblePart)
{
    // 33000 pixels wide: red on the left half, blue on the right.
    wxImage wide(33000, 100);
    wide.SetRGB(wxRect(0, 0, 16500, 100), 255, 0, 0);
    wide.SetRGB(wxRect(16500, 0, 16500, 100), 0, 0, 255);
    Image picture(wide);
    // Moves the picture far to the left so that the seam between red and blue falls on the canvas:
    // 16500 - 16400 is 100 at full size, and half of that at zoom 0.5.
    picture.SetPosition(-16400, 50);
    picture.SetImageRotation(0);
    QuestionCell cell(&picture, 1);
    for (double zoom : {1.0, 0.5})
    {
        Canvas canvas(300, 300);
        cell.Draw(canvas.dc(), 0, 0, zoom, false);
        // What is drawn afterwards still shows: the drawing did not break the context.
        canvas.dc().SetBrush(*wxGREEN_BRUSH);
        canvas.dc().SetPen(*wxGREEN_PEN);
        canvas.dc().DrawRectangle(250, 250, 20, 20);
        const wxImage image = canvas.Pixels();
        SCOPED_TRACE(zoom);
        const wxPoint corner = cell.GetLeftCorner();
        const int middle = corner.x - 1 + static_cast<int>(16500 * zoom); // where red meets blue
        const int y = corner.y + 10;
        // Skips the red check when its column would lie left of the canvas, where there is no
        // pixel to read.
        if (middle - 5 >= 0)
        {
            EXPECT_TRUE(test::IsRed(image, middle - 5, y));
        }
        EXPECT_TRUE(test::IsBlue(image, middle + 5, y));
        EXPECT_TRUE(test::IsBlue(image, 299, y));
        // Five rows below the lower edge, to show that the height was scaled too and nothing
        // spilled over.
        EXPECT_TRUE(test::IsWhite(image, 150, corner.y + static_cast<int>(100 * zoom) + 5));
        EXPECT_TRUE(test::IsColour(image, 260, 260, 0, 255, 0));
    }
}

// A picture far larger than what shows of it: what shows is made alone, from the source, and
// looks as the whole made at once would there.
TEST(ImageTest, AHugeTurnedPictureIsMadeOnlyWhereItShows)
{
    auto make = []
    {
        auto picture = std::make_unique<Image>(Gradient(200, 150, false));
        picture->SetPosition(-900, -700); // its middle on the canvas, the rest beyond
        picture->Rescale(wxSize(1800, 1800));
        picture->SetImageRotation(45); // 2545 x 2545 turned
        return picture;
    };
    auto drawn = [](Image& picture)
    {
        QuestionCell cell(&picture, 1);
        Canvas canvas(300, 200);
        cell.Draw(canvas.dc(), 0, 0, 1.0, false);
        return Bytes(canvas.Pixels());
    };
    std::string shownInParts;
    {
        // Starts measuring before the picture is created, so resizing and turning count as well as
        // drawing. The draw image must not be asked for in this block, because the whole would
        // then be made.
        const test::PeakMemory memory;
        const auto picture = make();
        shownInParts = drawn(*picture);
        // made whole, the picture would take about 100 MB to make
        EXPECT_LT(memory.Growth(), 20LL << 20);
    }
    const auto whole = make();
    // Asking for the draw image before drawing has all of it made. The draw that follows must give
    // the same canvas, byte for byte, as the one that made only the visible part.
    ASSERT_EQ(whole->GetDrawImage().GetSize(), wxSize(2545, 2545)); // by the image library
    const std::string shownWhole = drawn(*whole);
    EXPECT_TRUE(shownInParts == shownWhole);
    // Two blank canvases would also be equal, so this makes sure that at least one byte is not
    // white.
    EXPECT_NE(shownWhole.find_first_not_of('\xff'), std::string::npos) << "nothing was drawn";
}

// A picture at (60, 70) turned by 45 degrees, printed through its cell on a blue canvas.
struct PrintedPicture
{
    // The cell holds the address of the picture, so the picture has to be declared before it, and
    // a copy of this struct would have a cell that still points at the first picture. The centre
    // is (60 + 50, 70 + 25).
    Image picture{Solid(100, 50, 255, 0, 0)};
    QuestionCell cell{&picture, 1};
    Canvas canvas{300, 300};
    wxPoint centre{110, 95};

    PrintedPicture()
    {
        picture.SetPosition(60, 70);
        picture.SetImageRotation(45);
        // Page 2 differs from the 1 given to the cell, and together with the order 7 it is what an
        // underlay should be asked for.
        picture.SetPageOn(2);
        picture.SetOrder(7);
        canvas.dc().SetBrush(*wxBLUE_BRUSH);
        canvas.dc().DrawRectangle(0, 0, 300, 300);
    }
    // Returns the whole canvas, so a test can see both what was printed and the blue ground left
    // around it.
    wxImage Print(const PageUnderlay& underlay)
    {
        cell.Print(canvas.dc(), underlay);
        return canvas.Pixels();
    }
};

TEST(ImageTest, PrintsOnWhiteWithoutAnUnderlay)
{
    PrintedPicture printed;
    const wxImage image = printed.Print(PageUnderlay());
    const wxPoint c = printed.centre;
    EXPECT_TRUE(test::IsRed(image, c.x, c.y));
    // The turned box is opaque: white paper at its corners, not what was beneath.
    EXPECT_TRUE(test::IsWhite(image, c.x - 50, c.y - 50));
    EXPECT_TRUE(test::IsWhite(image, c.x + 48, c.y + 48));
    // The turned box reaches about 53 pixels from the centre, so 60 each way lies outside it and
    // must keep the blue ground.
    EXPECT_TRUE(test::IsBlue(image, c.x - 60, c.y - 60)); // outside the box
}

TEST(ImageTest, PrintsItsUnderlayBeneathItself)
{
    PrintedPicture printed;
    int page = 0;
    int order = 0;
    // The callback notes what it was asked for and draws the picture itself too, as it is among
    // the objects up to that order. It captures local variables by reference, so it may only be
    // used while they live.
    const PageUnderlay underlay(
        [&](wxDC& dc, int pageOn, int maxOrder)
        {
            page = pageOn;
            order = maxOrder;
            // As the view does in print mode: the sheet, then the plain objects up to the order.
            dc.SetBrush(*wxGREEN_BRUSH);
            dc.SetPen(*wxGREEN_PEN);
            dc.DrawRectangle(0, 0, 816, 1056);
            QuestionCell cell(&printed.picture, pageOn);
            cell.Draw(dc, 0, 0, 1.0, true);
            return true;
        });
    const wxImage image = printed.Print(underlay);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(order, 7);
    const wxPoint c = printed.centre;
    EXPECT_TRUE(test::IsRed(image, c.x, c.y));
    EXPECT_TRUE(test::IsColour(image, c.x - 50, c.y - 50, 0, 255, 0));
    // The callback paints a sheet larger than the canvas, so blue here shows that its drawing is
    // confined to the box of the picture.
    EXPECT_TRUE(test::IsBlue(image, c.x - 60, c.y - 60));
}

// What objects printed after the picture cover stays white: neither the picture nor its
// underlay is drawn there, and the rest prints as it did.
TEST(ImageTest, LeavesWhiteWhatLaterPrintsCover)
{
    PrintedPicture printed;
    const wxPoint c = printed.centre;
    // Covers x from c.x - 10 to c.x + 49 and y from c.y - 40 to c.y - 11. That takes in part of
    // the picture and part of the top-right corner of its box, but not the centre.
    const wxRect covered(c.x - 10, c.y - 40, 60, 30);
    const PageUnderlay green(
        [&](wxDC& dc, int, int)
        {
            dc.SetBrush(*wxGREEN_BRUSH);
            dc.SetPen(*wxGREEN_PEN);
            dc.DrawRectangle(0, 0, 816, 1056);
            QuestionCell cell(&printed.picture, 2);
            cell.Draw(dc, 0, 0, 1.0, true);
            return true;
        });
    // Under gives the underlay the region that later prints will cover. The checks then take one
    // point of each kind: picture and underlay inside the region, and picture, underlay and
    // untouched ground outside it.
    const wxImage image = printed.Print(green.Under(wxRegion(covered)));
    EXPECT_TRUE(test::IsWhite(image, c.x, c.y - 25));      // the picture, covered
    EXPECT_TRUE(test::IsWhite(image, c.x + 45, c.y - 35)); // a corner's underlay, covered
    EXPECT_TRUE(test::IsRed(image, c.x, c.y));
    EXPECT_TRUE(test::IsRed(image, c.x, c.y - 9)); // next to what is covered
    EXPECT_TRUE(test::IsColour(image, c.x - 50, c.y - 50, 0, 255, 0));
    EXPECT_TRUE(test::IsBlue(image, c.x - 60, c.y - 60));
}

} // namespace
} // namespace vellomy
