// Pictures in rich text: their blocks of encoded bytes, measuring and drawing at the shared
// zoom, insertion with undo, and the refusal of picture data the program cannot trust.
#include "RichTextTestSupport.h"

#include "richtext/wxRichTextImage.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "support/TestData.h"
#include <algorithm>
#include <fstream>
#include <sstream>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// Reads in binary mode, so that no line-end translation changes the encoded bytes. A file that
// cannot be opened raises no error here: the stream inserts nothing and the result is an empty
// vector, so a missing fixture shows up later, as a failed check in the test that uses it.
std::vector<unsigned char> FixtureBytes(const std::string& name)
{
    std::ifstream in(vellomy::test::TestDataDir() + "/richtext/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    return std::vector<unsigned char>(text.begin(), text.end());
}

wxImage Filled(int width, int height, const wxColour& colour)
{
    // The rectangle starts at (0, 0) and has the image's own size, so every pixel gets the colour
    // and tests may sample any of them.
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return image;
}

// Pairs bytes with a type without comparing the two. Tests rely on this to build blocks whose
// stored type contradicts their content, such as PNG bytes under another type.
wxRichTextImageBlock Block(const std::vector<unsigned char>& bytes, int type)
{
    wxRichTextImageBlock block;
    block.SetBytes(bytes);
    block.SetImageType(type);
    return block;
}

/// The picture a text box shows of the block, waited for; false when it shows none.
bool Loads(const wxRichTextImageBlock& block, wxImage& image)
{
    // Decoding may still be running after construction, hence the wait before the image is
    // examined. On failure the caller's image is left as it was, so after a false result it may
    // still hold the picture of an earlier call.
    const wxRichTextImage picture(block);
    picture.WaitForPicture();
    if (!picture.GetImage().IsOk())
        return false;
    image = picture.GetImage();
    return true;
}

class ImageTest : public testing::Test
{
};

TEST_F(ImageTest, DrawnRectangleScalesSidesAndCornerHalfUp)
{
    // The fourth case combines both rules: the rectangle's bottom edge is 7 + 6 = 13, so a picture
    // 2 high has its top at 11. At zoom 0.5 that is 5.5, which becomes 6, and x = 5 becomes 2.5
    // and then 3.
    const struct
    {
        wxRect rect;
        wxSize image;
        double zoom;
        wxRect drawn;
    } cases[] = {
        // At zoom 1 the picture stands on the rectangle's bottom edge.
        {wxRect(10, 20, 30, 40), wxSize(10, 10), 1.0, wxRect(10, 50, 10, 10)},
        // 7.5 rounds up: a 10 x 10 picture is drawn 8 x 8, x = 10 becomes 8.
        {wxRect(10, 0, 10, 10), wxSize(10, 10), 0.75, wxRect(8, 0, 8, 8)},
        // 1.5 rounds up: 3 pixels wide become 2.
        {wxRect(0, 0, 3, 3), wxSize(3, 3), 0.5, wxRect(0, 0, 2, 2)},
        {wxRect(5, 7, 4, 6), wxSize(4, 2), 0.5, wxRect(3, 6, 2, 1)},
        // A side that rounds to 0 draws nothing.
        {wxRect(0, 0, 1, 1), wxSize(1, 1), 0.25, wxRect()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxRichTextImage::GetDrawnRect(c.rect, c.image, c.zoom), c.drawn)
            << "zoom " << c.zoom;
}

// Draws a red square on white and finds where it landed by scanning the pixels, so the real
// drawing is held to the same numbers as the rectangle calculation: sides of 10 at 0.75 are 7.5,
// drawn as 8.
TEST_F(ImageTest, DrawingAtZoomScalesThePicture)
{
    wxBitmap target(40, 40);
    wxMemoryDC dc(target);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();

    wxRichTextImage picture(Filled(10, 10, *wxRED));
    // The picture must hold the position that Draw is asked for, so both are given the range
    // (0,0).
    picture.SetRange(wxRichTextRange(0, 0));
    ASSERT_TRUE(picture.Draw(dc, RichTextDrawingContext{0.75}, wxRichTextRange(0, 0), RT_RANGE_NONE,
                             wxRect(10, 0, 10, 10), 0, 0));
    // The bitmap has to leave the device context before its pixels are read; wxWidgets does not
    // promise its content while it is still selected.
    dc.SelectObject(wxNullBitmap);

    const wxImage drawn = target.ConvertToImage();
    // These starting values lie outside the 40 x 40 target on the wrong side. The first red pixel
    // replaces all four, and if there is none the rectangle comes out with a negative size and the
    // comparison fails.
    int minX = 100, minY = 100, maxX = -1, maxY = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (drawn.GetRed(x, y) > 200 && drawn.GetGreen(x, y) < 50)
            {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    EXPECT_EQ(wxRect(minX, minY, maxX - minX + 1, maxY - minY + 1), wxRect(8, 0, 8, 8));
    // The bitmap kept by the picture has the drawn size, not the 10 x 10 of the source image.
    EXPECT_EQ(picture.GetBitmap().GetSize(), wxSize(8, 8));
}

// Inverting draws nothing on this platform; a selected picture must still look selected.
TEST_F(ImageTest, SelectedPictureIsVisiblyMarked)
{
    // Draws a white picture on a white ground, so a pixel that is not white can come from nothing
    // but the selection mark.
    auto draw = [](const wxRichTextRange& selection)
    {
        wxBitmap target(20, 20);
        wxMemoryDC dc(target);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxRichTextImage picture(Filled(10, 10, *wxWHITE));
        picture.SetRange(wxRichTextRange(3, 3));
        picture.Draw(dc, RichTextDrawingContext(), wxRichTextRange(3, 3), selection,
                     wxRect(5, 5, 10, 10), 0, 0);
        dc.SelectObject(wxNullBitmap);
        return target.ConvertToImage();
    };
    const wxImage plain = draw(RT_RANGE_NONE);
    // The selection (2,3) is wider than the picture's own range (3,3): it is enough that the
    // selection covers the picture's position.
    const wxImage selected = draw(wxRichTextRange(2, 3));
    // The point (10,10) lies well inside the picture, which covers 5 to 14 on both axes.
    EXPECT_EQ(plain.GetRed(10, 10), 255);
    EXPECT_NE(
        wxColour(selected.GetRed(10, 10), selected.GetGreen(10, 10), selected.GetBlue(10, 10)),
        *wxWHITE);
    // Outside the picture nothing changes.
    EXPECT_EQ(wxColour(selected.GetRed(1, 1), selected.GetGreen(1, 1), selected.GetBlue(1, 1)),
              *wxWHITE);
}

TEST_F(ImageTest, LayoutAndMeasuringUseTheFullPictureSize)
{
    wxBitmap target(10, 10);
    wxMemoryDC dc(target);
    wxRichTextImage picture(Filled(40, 30, *wxBLUE));
    picture.SetRange(wxRichTextRange(5, 5));
    // The rectangle offered is 100 x 100, yet the cached size is the picture's own 40 x 30. The
    // rectangle supplies just the position.
    ASSERT_TRUE(picture.Layout(dc, RichTextDrawingContext(), wxRect(7, 9, 100, 100), 0));
    EXPECT_EQ(picture.GetCachedSize(), wxSize(40, 30));
    EXPECT_EQ(picture.GetPosition(), wxPoint(7, 9));

    wxSize size;
    int descent = 0;
    // Position 4 is outside the picture's range (5,5), so the whole request is refused, even
    // though position 5 would match.
    EXPECT_FALSE(picture.GetRangeSize(wxRichTextRange(4, 5), size, descent, dc, 0));
    wxArrayInt extents;
    ASSERT_TRUE(
        picture.GetRangeSize(wxRichTextRange(5, 5), size, descent, dc, 0, wxPoint(0, 0), &extents));
    // The second call with the same array shows that extents accumulate: the first entry is 40,
    // and the next is the last entry plus the width, 40 + 40 = 80. The size is set anew each time
    // and stays 40 x 30.
    picture.GetRangeSize(wxRichTextRange(5, 5), size, descent, dc, 0, wxPoint(0, 0), &extents);
    EXPECT_EQ(size, wxSize(40, 30));
    ASSERT_EQ(extents.GetCount(), 2u);
    EXPECT_EQ(extents[0], 40);
    EXPECT_EQ(extents[1], 80);
}

TEST_F(ImageTest, PictureWithoutDataMeasuresAndDrawsNothing)
{
    // The XML reader's kind of picture object, also made by class name.
    std::unique_ptr<wxObject> byName(wxCreateDynamicObject("wxRichTextImage"));
    // wxCreateDynamicObject returns null for a class name that is not registered. The cast
    // therefore checks both that the name is known and that it makes the right class.
    ASSERT_NE(dynamic_cast<wxRichTextImage*>(byName.get()), nullptr);

    wxBitmap target(10, 10);
    wxMemoryDC dc(target);
    wxRichTextImage picture;
    // An unusual size is set first to show that Layout, although it returns true, leaves the
    // cached size alone when there is no picture.
    picture.SetCachedSize(wxSize(3, 4));
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_TRUE(picture.Layout(dc, RichTextDrawingContext(), wxRect(1, 2, 5, 5), 0));
    EXPECT_EQ(picture.GetCachedSize(), wxSize(3, 4));
    wxSize size;
    int descent = 0;
    // With neither image nor bytes there is no size to report, so measuring fails, and so does
    // drawing below. A picture with unreadable bytes behaves differently and succeeds at both.
    EXPECT_FALSE(picture.GetRangeSize(wxRichTextRange(0, 0), size, descent, dc, 0));
    EXPECT_FALSE(picture.Draw(dc, RichTextDrawingContext(), wxRichTextRange(0, 0), RT_RANGE_NONE,
                              wxRect(0, 0, 5, 5), 0, 0));
}

TEST_F(ImageTest, BlockIsMadeAsPngOnceAndKeptByCopies)
{
    // The picture starts from a decoded image with no bytes. MakeBlock encodes it and stores both
    // the bytes and the type in the picture's block.
    wxRichTextImage picture(Filled(3, 2, *wxGREEN));
    ASSERT_TRUE(picture.MakeBlock());
    const wxRichTextImageBlock& block = picture.GetImageBlock();
    EXPECT_EQ(block.GetImageType(), wxRichTextImageBlock::TypePng);
    // GetImageType returns the stored label, whereas DetectType examines the bytes. Checking both
    // shows that label and content agree.
    EXPECT_EQ(wxRichTextImageBlock::DetectType(block.GetData(), block.GetDataSize()),
              wxBITMAP_TYPE_PNG);

    wxImage decoded;
    ASSERT_TRUE(Loads(block, decoded));
    EXPECT_EQ(decoded.GetSize(), wxSize(3, 2));
    EXPECT_EQ(decoded.GetGreen(1, 1), 255);

    // A copy owns its own bytes: destroying the first leaves it whole.
    std::unique_ptr<wxRichTextObject> copy;
    {
        wxRichTextImage original(Filled(3, 2, *wxGREEN));
        original.MakeBlock();
        // The clone is made after MakeBlock, so it has bytes to take over. The original is
        // destroyed at the end of this scope, before the clone is looked at.
        copy.reset(original.Clone());
    }
    auto* cloned = dynamic_cast<wxRichTextImage*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    // The two originals were separate but equal images, so this comparison also relies on the
    // encoder giving the same bytes for the same pixels.
    EXPECT_EQ(cloned->GetImageBlock().GetBytes(), block.GetBytes());
    EXPECT_TRUE(cloned->GetImage().IsOk());
}

TEST_F(ImageTest, BlockTypeDecidesTheEncoding)
{
    const struct
    {
        int type;
        int made;
        wxBitmapType bytes;
    } cases[] = {
        {wxRichTextImageBlock::TypeNone, wxRichTextImageBlock::TypePng, wxBITMAP_TYPE_PNG},
        {wxRichTextImageBlock::TypeAny, wxRichTextImageBlock::TypePng, wxBITMAP_TYPE_PNG},
        {wxRichTextImageBlock::TypeJpeg, wxRichTextImageBlock::TypeJpeg, wxBITMAP_TYPE_JPEG},
    };
    for (const auto& c : cases)
    {
        wxRichTextImage picture(Filled(8, 8, *wxBLUE));
        // The type has to be set before MakeBlock, which reads it to choose the encoder. None and
        // Any leave the choice open and end as PNG, and the block's type is updated to say so;
        // JPEG is kept.
        picture.GetImageBlock().SetImageType(c.type);
        ASSERT_TRUE(picture.MakeBlock());
        const wxRichTextImageBlock& block = picture.GetImageBlock();
        EXPECT_EQ(block.GetImageType(), c.made);
        EXPECT_EQ(wxRichTextImageBlock::DetectType(block.GetData(), block.GetDataSize()), c.bytes);
    }
}

TEST_F(ImageTest, HexTextRoundTrips)
{
    // Two upper-case digits are written per byte, with a leading zero where needed: 0 gives 00,
    // 171 gives AB and 255 gives FF. Three bytes therefore make six characters, in the string and
    // in the stream.
    wxRichTextImageBlock block = Block({0, 171, 255}, wxRichTextImageBlock::TypePng);
    std::string hex;
    block.AppendHex(hex);
    EXPECT_EQ(hex, "00ABFF");
    wxMemoryOutputStream out;
    EXPECT_TRUE(block.WriteHex(out));
    EXPECT_EQ(out.GetLength(), 6);

    wxRichTextImageBlock read;
    // Lower-case digits are read as well. The type is taken from the argument without a look at
    // the bytes, which are no JPEG data here.
    ASSERT_TRUE(read.ReadHex("00abff", 6, wxRichTextImageBlock::TypeJpeg));
    EXPECT_EQ(read.GetBytes(), (std::vector<unsigned char>{0, 171, 255}));
    EXPECT_EQ(read.GetImageType(), wxRichTextImageBlock::TypeJpeg);
    // An odd last character is not read.
    ASSERT_TRUE(read.ReadHex("00ABF", 5, wxRichTextImageBlock::TypePng));
    // Five characters hold two whole pairs, 00 and AB; the single F is dropped. The result
    // replaces the bytes read before and is not added to them.
    EXPECT_EQ(read.GetBytes(), (std::vector<unsigned char>{0, 171}));
    wxMemoryInputStream in("7f80", 4);
    ASSERT_TRUE(read.ReadHex(in, 4, wxRichTextImageBlock::TypePng));
    EXPECT_EQ(read.GetBytes(), (std::vector<unsigned char>{127, 128}));
}

TEST_F(ImageTest, ExtensionComesFromTheToolkitsHandler)
{
    // The single byte 1 is no PNG file, so the extension follows from the block's type alone. A
    // block without a type has an empty extension.
    EXPECT_EQ(Block({1}, wxRichTextImageBlock::TypePng).GetExtension(), "png");
    EXPECT_EQ(Block({1}, wxRichTextImageBlock::TypeNone).GetExtension(), "");
}

// Stored and pasted picture data must not choose the decoder or the memory it takes.
TEST_F(ImageTest, OnlyPngAndJpegWithinTheBoundsAreDecoded)
{
    const std::vector<unsigned char> png = FixtureBytes("two-by-two.png");
    wxImage image;
    EXPECT_TRUE(Loads(Block(png, wxRichTextImageBlock::TypePng), image));
    EXPECT_EQ(image.GetSize(), wxSize(2, 2));
    // The bytes decide, not the stored type.
    EXPECT_TRUE(Loads(Block(png, 1), image));

    // A BMP file is not decoded even when the block names BMP.
    wxMemoryOutputStream bmpOut;
    ASSERT_TRUE(Filled(2, 2, *wxRED).SaveFile(bmpOut, wxBITMAP_TYPE_BMP));
    // CopyTo fills memory that already exists, so the vector is given the stream's full length
    // first.
    std::vector<unsigned char> bmp(static_cast<size_t>(bmpOut.GetLength()));
    bmpOut.CopyTo(bmp.data(), bmp.size());
    EXPECT_FALSE(Loads(Block(bmp, wxBITMAP_TYPE_BMP), image));

    // A header announcing a huge picture is refused before decoding.
    std::vector<unsigned char> huge = png;
    // A PNG header stores the width at bytes 16 to 19 and the height at 20 to 23, highest byte
    // first. Setting the upper two of each turns a width of 2 into 0x7F7F0002, about 2.1 thousand
    // million. The top bit stays clear, so the value still fits a positive 32-bit int.
    for (int i : {16, 17, 20, 21})
        huge[static_cast<size_t>(i)] = 0x7F;
    int width = 0;
    int height = 0;
    // ReadSize succeeds here because it reports what the header says and does not judge it. The
    // bound of MaxSide takes effect when the picture is loaded.
    ASSERT_TRUE(wxRichTextImageBlock::ReadSize(huge.data(), huge.size(), width, height));
    EXPECT_GT(width, wxRichTextImageBlock::MaxSide);
    EXPECT_FALSE(Loads(Block(huge, wxRichTextImageBlock::TypePng), image));

    // Broken PNG data is refused quietly.
    std::vector<unsigned char> broken = png;
    // Forty bytes keep the PNG signature and the complete header, 33 bytes together, but cut off
    // the image data. The size can still be read, while decoding fails.
    broken.resize(40);
    EXPECT_FALSE(Loads(Block(broken, wxRichTextImageBlock::TypePng), image));
    EXPECT_FALSE(Loads(Block({}, wxRichTextImageBlock::TypePng), image));

    // The JPEG header is read for its size too.
    wxMemoryOutputStream jpegOut;
    ASSERT_TRUE(Filled(12, 7, *wxRED).SaveFile(jpegOut, wxBITMAP_TYPE_JPEG));
    std::vector<unsigned char> jpeg(static_cast<size_t>(jpegOut.GetLength()));
    jpegOut.CopyTo(jpeg.data(), jpeg.size());
    ASSERT_TRUE(wxRichTextImageBlock::ReadSize(jpeg.data(), jpeg.size(), width, height));
    EXPECT_EQ(wxSize(width, height), wxSize(12, 7));
    EXPECT_TRUE(Loads(Block(jpeg, wxRichTextImageBlock::TypeJpeg), image));
}

// The size check must read the frame header that the decoder reads. It took 0xFF 0x00 for a
// marker with a length, so a few bytes could send it into another segment's data, onto a frame
// header that the decoder never reads.
TEST_F(ImageTest, TheJpegSizeIsReadFromTheFrameTheDecoderReads)
{
    // The hidden segment below has the length 0x0015, which is 21: two bytes for the length itself
    // and 19 of data. A correct reader steps over all of them; one that lands inside finds a frame
    // header with 0x0063, or 99, for both sides.
    wxMemoryOutputStream out;
    ASSERT_TRUE(Filled(12, 7, *wxRED).SaveFile(out, wxBITMAP_TYPE_JPEG));
    std::vector<unsigned char> jpeg(static_cast<size_t>(out.GetLength()));
    out.CopyTo(jpeg.data(), jpeg.size());

    // An application segment whose data is a frame header for 99 x 99.
    const std::vector<unsigned char> hiddenFrame = {0xFF, 0xE1, 0x00, 0x15, 0xFF, 0xC0, 0x00, 0x11,
                                                    0x08, 0x00, 0x63, 0x00, 0x63, 0x03, 0x01, 0x22,
                                                    0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01};
    // Joins two byte sequences. The first is taken by value, so the caller's vector does not
    // change and calls can be nested.
    auto then = [](std::vector<unsigned char> first, const std::vector<unsigned char>& second)
    {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    // In the first case, a reader that takes 0xFF 0x00 for a marker sees the length 6. That covers
    // the two length bytes and FF E1 00 15, so its next marker would be the hidden FF C0. The last
    // three cases must give no size at all.
    const struct
    {
        const char* what;
        std::vector<unsigned char> afterStart; // put after the start-of-image marker
        bool sized;
    } cases[] = {
        {"stuffing, then what reads as a length up to the hidden frame",
         then({0xFF, 0x00, 0x00, 0x06}, hiddenFrame), true},
        {"fill bytes before a marker", then({0xFF, 0xFF}, hiddenFrame), true},
        {"bytes that are no marker after a comment",
         then({0xFF, 0xFE, 0x00, 0x02, 0x12, 0x34}, hiddenFrame), true},
        {"image data before any frame header", {0xFF, 0xDA, 0x00, 0x02}, false},
        {"a marker the decoder does not know", {0xFF, 0xC8, 0x00, 0x02}, false},
        {"a second start of image", {0xFF, 0xD8}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The first two bytes are the start-of-image marker, which has to stay in front. The test
        // bytes go between it and the rest of the real file.
        std::vector<unsigned char> bytes(jpeg.begin(), jpeg.begin() + 2);
        bytes = then(then(bytes, c.afterStart), {jpeg.begin() + 2, jpeg.end()});
        int width = 0;
        int height = 0;
        const bool sized =
            wxRichTextImageBlock::ReadSize(bytes.data(), bytes.size(), width, height);
        EXPECT_EQ(sized, c.sized);
        // Without a size there is nothing to compare, and width and height carry no meaning.
        if (!c.sized)
            continue;
        EXPECT_EQ(wxSize(width, height), wxSize(12, 7));
        // Silences messages from the decoder about the stray bytes until the end of this pass of
        // the loop.
        wxLogNull quiet;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxImage decoded;
        ASSERT_TRUE(decoded.LoadFile(in, wxBITMAP_TYPE_JPEG));
        // The decoder's own result is the measure: the size checked beforehand must be the size
        // that decoding really produces.
        EXPECT_EQ(decoded.GetSize(), wxSize(width, height));
    }
}

// Its bytes stay as they are; it is not decoded again at every drawing.
TEST_F(ImageTest, APictureThatCannotBeReadTakesItsRoomAndShowsAsSuch)
{
    wxBitmap target(10, 10);
    wxMemoryDC dc(target);
    std::vector<unsigned char> broken = FixtureBytes("two-by-two.png");
    broken.resize(40);
    wxRichTextImage picture(Block(broken, wxRichTextImageBlock::TypePng));
    picture.SetRange(wxRichTextRange(0, 0));
    // The wait returns true even though decoding failed, so its result must not be taken as proof
    // of a picture. IsUnreadable tells the two outcomes apart.
    EXPECT_TRUE(picture.WaitForPicture());
    EXPECT_TRUE(picture.IsUnreadable());
    EXPECT_FALSE(picture.IsEmpty());
    wxSize size;
    int descent = 0;
    // The header survives the cut to 40 bytes, so measuring succeeds and the layout keeps room for
    // the picture.
    ASSERT_TRUE(picture.GetRangeSize(wxRichTextRange(0, 0), size, descent, dc, 0));
    EXPECT_EQ(size, wxSize(2, 2)) << "the size its header announces";
    EXPECT_TRUE(picture.Draw(dc, RichTextDrawingContext(), wxRichTextRange(0, 0), RT_RANGE_NONE,
                             wxRect(0, 0, 5, 5), 0, 0));
    EXPECT_EQ(picture.GetImageBlock().GetBytes(), broken);

    // Good bytes slipped in afterwards show that layout, measuring and drawing do not decode
    // again; an explicit LoadFromBlock does.
    picture.GetImageBlock().SetBytes(FixtureBytes("two-by-two.png"));
    picture.Layout(dc, RichTextDrawingContext(), wxRect(0, 0, 5, 5), 0);
    picture.Draw(dc, RichTextDrawingContext(), wxRichTextRange(0, 0), RT_RANGE_NONE,
                 wxRect(0, 0, 5, 5), 0, 0);
    EXPECT_TRUE(picture.WaitForPicture());
    EXPECT_TRUE(picture.IsUnreadable());
    EXPECT_TRUE(picture.LoadFromBlock());
    EXPECT_TRUE(picture.WaitForPicture());
    EXPECT_FALSE(picture.IsUnreadable());
    EXPECT_EQ(picture.GetImage().GetSize(), wxSize(2, 2));
}

TEST_F(ImageTest, APictureTakesItsSizeAtOnceAndComesWhenDecoded)
{
    wxBitmap target(10, 10);
    wxMemoryDC dc(target);
    wxRichTextImage picture;
    picture.GetImageBlock().SetImageType(wxRichTextImageBlock::TypePng);
    picture.GetImageBlock().SetBytes(FixtureBytes("two-by-two.png"));
    picture.SetRange(wxRichTextRange(0, 0));
    // Filling the block through its setters does not decode it, so there is no image yet.
    // Measuring must work in this state, using the size in the header.
    EXPECT_FALSE(picture.GetImage().IsOk());
    wxSize size;
    int descent = 0;
    ASSERT_TRUE(picture.GetRangeSize(wxRichTextRange(0, 0), size, descent, dc, 0));
    EXPECT_EQ(size, wxSize(2, 2));
    EXPECT_FALSE(picture.IsEmpty());
    // After this wait the decoded image has the same size that was measured before, so the text
    // need not move when the picture arrives.
    EXPECT_TRUE(picture.WaitForPicture());
    EXPECT_EQ(picture.GetImage().GetSize(), wxSize(2, 2));
}

TEST_F(ImageTest, AddImageAppendsAParagraphHoldingThePicture)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"ab"});
    // The default style mixes a character attribute, the weight, with a paragraph attribute, the
    // alignment, to show how the two are divided.
    wxTextAttrEx typing = Weight(RichTextFont::BoldCode);
    typing.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    buffer.SetDefaultStyle(typing);
    const wxRichTextRange range = buffer.AddImage(Filled(4, 4, *wxRED));
    // "ab" takes positions 0 and 1 and its paragraph end position 2. The picture counts as one
    // position, 3, and the new paragraph's end is 4.
    EXPECT_EQ(range, wxRichTextRange(3, 4));
    EXPECT_EQ(Shape(buffer), "ab/#");
    EXPECT_TRUE(buffer.GetDirty());
    // The paragraph takes the paragraph part of the default style, the picture its
    // character part.
    EXPECT_EQ(Para(buffer, 1)->GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_FALSE(Para(buffer, 1)->GetAttributes().HasWeight());
    EXPECT_TRUE(RunAt(buffer, 1, 0)->GetAttributes().HasWeight());
}

TEST_F(ImageTest, InsertedPictureJoinsTheParagraphAndUndoRemovesIt)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"abcd"});
    const wxRichTextImageBlock block = Block(FixtureBytes("two-by-two.png"), 15);
    ASSERT_TRUE(buffer.InsertImageWithUndo(2, block, nullptr));
    EXPECT_EQ(Shape(buffer), "ab|#|cd");
    // The run "abcd" is split at 2. The picture takes that position, "cd" moves from (2,3) to
    // (3,4) and the paragraph end from 4 to 5.
    EXPECT_EQ(Ranges(buffer), "(0,5)[(0,1)(2,2)(3,4)]");
    auto* picture = dynamic_cast<wxRichTextImage*>(RunAt(buffer, 0, 1));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->IsEmpty()); // it takes the size its header announces
    EXPECT_EQ(buffer.GetCommandProcessor()->GetCurrentCommand()->GetName(), "Insert Image");

    buffer.GetCommandProcessor()->Undo();
    EXPECT_EQ(buffer.GetText(), "abcd");
    // After undo the text must be whole and the picture gone. Whether "ab" and "cd" are one run
    // again is deliberately not checked.
    EXPECT_EQ(Shape(buffer).find('#'), std::string::npos);
    buffer.GetCommandProcessor()->Redo();
    EXPECT_EQ(Shape(buffer), "ab|#|cd");
}

} // namespace
