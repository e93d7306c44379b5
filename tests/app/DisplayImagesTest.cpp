// The thumbnail panel of the image search: its grid, its downloads and its selection.
#include "app/DisplayImages.h"
#include "InternetTestSupport.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/weakref.h>

namespace vellomy
{
namespace
{

using test::PictureBytes;

// The grid has a margin of 5 and a step of 110 across and 100 down. At width 760 six cells fit,
// the sixth ending at 655, and a seventh would start at 665 and end past 760, so index 6 wraps to
// (5, 105). At width 150 index 2 stands two rows down, at 5 + 2 * 100 = 205.
TEST(DisplayImagesGridTest, CellsFillRowsThatFollowTheWidth)
{
    const wxPoint expected[] = {{5, 5},   {115, 5}, {225, 5}, {335, 5},
                                {445, 5}, {555, 5}, {5, 105}, {115, 105}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(DisplayImages::CellPosition(i, 760), expected[i]) << i;
    // narrow panels hold one thumbnail a row
    EXPECT_EQ(DisplayImages::CellPosition(2, 150), wxPoint(5, 205));
}

// HitTest answers a number counted from 1, while CellPosition takes an index counted from 0, and a
// miss is -1. Right and bottom edges belong to the cell: the first covers x from 5 to 105 and y
// from 5 to 95, so 106 and 96 already lie in the gaps.
TEST(DisplayImagesGridTest, ClicksHitCellsWithTheirEdgesButNotTheGaps)
{
    struct Case
    {
        wxPoint at;
        int hit;
    };
    const Case cases[] = {
        {{5, 5}, 1},    {{105, 95}, 1}, {{106, 50}, -1},  {{110, 50}, -1},
        {{115, 50}, 2}, {{600, 60}, 6}, {{656, 60}, -1},  {{50, 96}, -1},
        {{50, 105}, 7}, {{4, 50}, -1},  {{120, 110}, -1}, // the eighth cell has no thumbnail
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayImages::HitTest(c.at, 7, 760), c.hit) << c.at.x << "," << c.at.y;
    // With no thumbnails even a point inside the first cell's area misses.
    EXPECT_EQ(DisplayImages::HitTest(wxPoint(10, 10), 0, 760), -1);
}

// The extension comes back in lower case. It is the last four characters whatever they are, so a
// query gives "?w=2", except that ".jpeg" keeps its five; a shorter text comes back whole.
TEST(DisplayImagesGridTest, PictureEndingsNameTheThumbnailFormat)
{
    struct Case
    {
        const char* url;
        const char* extension;
        wxBitmapType type;
    };
    const Case cases[] = {
        {"http://p/a.JPG", ".jpg", wxBITMAP_TYPE_JPEG},
        {"http://p/a.jpeg", ".jpeg", wxBITMAP_TYPE_JPEG},
        {"http://p/a.JpEg", ".jpeg", wxBITMAP_TYPE_JPEG},
        {"http://p/a.pNg", ".png", wxBITMAP_TYPE_PNG},
        {"http://p/a.bmp", ".bmp", wxBITMAP_TYPE_BMP},
        {"http://p/a.gif", ".gif", wxBITMAP_TYPE_INVALID},
        {"http://p/a.jpg?w=2", "?w=2", wxBITMAP_TYPE_INVALID},
        {"png", "png", wxBITMAP_TYPE_INVALID},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DisplayImages::PictureExtension(c.url), c.extension) << c.url;
        // The type is looked up from the expected extension, not the computed one, so an error in
        // PictureExtension does not show up here as well.
        EXPECT_EQ(DisplayImages::TypeForExtension(c.extension), c.type) << c.url;
    }
}

// Each test gets a fresh frame and panel and a server holding three small pictures. The frame owns
// the panel, so destroying the window is enough.
class DisplayImagesTest : public test::InternetFixture
{
protected:
    void SetUp() override
    {
        InternetFixture::SetUp();
        window = new wxFrame(nullptr, wxID_ANY, "thumbnails", wxPoint(0, 0), wxSize(900, 700));
        panel = new DisplayImages(window); // the frame's only child fills it
        window->Show();
        // The difference between the panel's outer and client size is added, so that the client
        // area itself comes out 760 wide. The fixed click positions below rely on the six columns
        // this gives.
        window->SetClientSize(panel->GetSize() - panel->GetClientSize() + wxSize(760, 500));
        wxTheApp->ProcessIdle();
        server.Serve("/t/wide.png", PictureBytes(wxBITMAP_TYPE_PNG, wxSize(300, 20)));
        server.Serve("/t/tall.jpg", PictureBytes(wxBITMAP_TYPE_JPEG, wxSize(8, 400)));
        server.Serve("/t/small.bmp", PictureBytes(wxBITMAP_TYPE_BMP, wxSize(3, 3)));
    }
    void TearDown() override
    {
        window->Destroy();
        // Destroy() on a frame only schedules its deletion; the idle pass carries it out, before
        // the base fixture is torn down.
        wxTheApp->ProcessIdle();
        InternetFixture::TearDown();
    }

    wxString Thumb(const std::string& name) const { return server.Url("/t/" + name); }

    void ClickAt(const wxPoint& at) { test::PressLeftAt(panel, at); }

    wxFrame* window = nullptr;
    DisplayImages* panel = nullptr;
};

// The first address is the thumbnail to fetch, the second the full picture, whose ending names the
// format to decode. The results are checked right after the calls, with no event loop run in
// between.
TEST_F(DisplayImagesTest, ThumbnailsOfAnySizeAreShownAtOneSize)
{
    panel->SetSearching(true);
    panel->AddImage(Thumb("wide.png"), "http://p/wide.PNG");
    EXPECT_FALSE(panel->IsSearching()); // the first thumbnail replaces "Searching..."
    panel->AddImage(Thumb("tall.jpg"), "http://p/tall.jpeg");
    panel->AddImage(Thumb("small.bmp"), "http://p/small.bmp");
    ASSERT_EQ(panel->GetImageCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel->GetThumbnail(i).GetSize(), wxSize(100, 90)) << i;
    EXPECT_EQ(server.Targets(),
              (std::vector<std::string>{"/t/wide.png", "/t/tall.jpg", "/t/small.bmp"}));
}

TEST_F(DisplayImagesTest, ThumbnailsThatCannotBeUsedAreSkippedAndNumbersGoOn)
{
    server.Serve("/t/page.html", "<html>not a picture</html>");
    panel->AddImage(Thumb("wide.png"), "http://p/1.png");
    panel->AddImage(Thumb("missing.png"), "http://p/2.png");   // 404
    panel->AddImage(Thumb("page.html"), "http://p/3.jpg");     // not a picture
    panel->AddImage(Thumb("wide.png"), "http://p/4.jpg");      // a PNG where a JPEG is named
    panel->AddImage(Thumb("wide.png"), "http://p/5.gif");      // not fetched at all
    panel->AddImage("file:///etc/hostname", "http://p/6.png"); // not fetched at all
    panel->AddImage(Thumb("small.bmp"), "http://p/7.BMP");
    EXPECT_EQ(panel->GetImageCount(), 2);
    // The five requests are numbers 1, 2, 3, 4 and 7: a failed or undecodable thumbnail still
    // costs one.
    EXPECT_EQ(server.Targets().size(), 5u);

    // Index 1 is the second cell, and the offset (50, 45) leads to its middle. The skipped
    // pictures leave no empty cells, so the seventh picture is selection 2.
    ClickAt(DisplayImages::CellPosition(1, panel->GetClientSize().x) + wxPoint(50, 45));
    EXPECT_EQ(panel->GetSelection(), 2);
    EXPECT_EQ(panel->GetSelectedImage(), "http://p/7.BMP");
}

TEST_F(DisplayImagesTest, AClickSelectsACellAndAClickBesideDropsTheSelection)
{
    for (int i = 0; i < 8; ++i)
        panel->AddImage(Thumb("small.bmp"), wxString::Format("http://p/%d.bmp", i + 1));
    ASSERT_EQ(panel->GetClientSize().x, 760);

    ClickAt(wxPoint(105, 95)); // the first cell's bottom-right corner
    EXPECT_EQ(panel->GetSelection(), 1);
    EXPECT_EQ(panel->GetSelectionCorner(), wxPoint(5, 5));
    ClickAt(wxPoint(15, 110)); // the seventh, in the second row
    EXPECT_EQ(panel->GetSelection(), 7);
    EXPECT_EQ(panel->GetSelectionCorner(), wxPoint(5, 105));
    EXPECT_EQ(panel->GetSelectedImage(), "http://p/7.bmp");
    ClickAt(wxPoint(110, 50)); // the gap between the first two cells
    EXPECT_EQ(panel->GetSelection(), -1);
    EXPECT_EQ(panel->GetSelectionCorner(), wxPoint(-1, -1));
    EXPECT_EQ(panel->GetSelectedImage(), "");

    // The gap click left nothing selected, so a cell is selected again to show that clearing drops
    // the selection too.
    ClickAt(wxPoint(20, 20));
    panel->ClearImages();
    EXPECT_EQ(panel->GetImageCount(), 0);
    EXPECT_EQ(panel->GetSelection(), -1);
    EXPECT_EQ(panel->GetSelectedImage(), "");
}

TEST_F(DisplayImagesTest, ThePanelDrawsItsThumbnailsAndTheSelectionFrame)
{
    server.Serve("/t/blue.png", PictureBytes(wxBITMAP_TYPE_PNG, wxSize(10, 10), *wxBLUE));
    panel->AddImage(Thumb("blue.png"), "http://p/1.png");
    panel->AddImage(Thumb("blue.png"), "http://p/2.png");
    panel->AddImage(Thumb("blue.png"), "http://p/3.png");
    ClickAt(wxPoint(150, 50));

    const wxSize client = panel->GetClientSize();
    wxBitmap shot(client);
    {
        wxMemoryDC memory(shot);
        // Black appears in none of the expected colours, so the white gap checked below must have
        // been painted by DrawContents.
        memory.SetBackground(*wxBLACK_BRUSH);
        memory.Clear();
        panel->DrawContents(memory);
    }
    const wxImage image = shot.ConvertToImage();
    const auto colourAt = [&image](int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))
            .GetAsString(wxC2S_HTML_SYNTAX);
    };
    EXPECT_EQ(colourAt(50, 50), "#0000FF");  // the first thumbnail
    EXPECT_EQ(colourAt(115, 50), "#82EB50"); // the frame of the second
    EXPECT_EQ(colourAt(165, 50), "#0000FF"); // inside the frame
    EXPECT_EQ(colourAt(108, 50), "#FFFFFF"); // the gap
    EXPECT_EQ(colourAt(270, 50), "#0000FF"); // the third
}

TEST_F(DisplayImagesTest, AMalformedBitmapThumbnailIsSkippedWithoutReachingTheToolkit)
{
    // 26 bytes whose header the toolkit's reader trusted, up to its assertion dialog
    server.Serve("/t/malformed.bmp",
                 std::string("BM\xff\x00\x00\x00\x02\x00\x32\x00\x00\xb2\xb2\xb2\x0c\x00\x00\x00"
                             "\x00\x8f\x49\x00\x10\x46\x10\x00",
                             26));
    // The length is given with the bytes because they contain zeros, at which a plain string
    // conversion would stop. Both thumbnails are requested, so the malformed one is dropped after
    // its download, and the next is still added.
    panel->AddImage(Thumb("malformed.bmp"), "http://p/1.bmp");
    panel->AddImage(Thumb("small.bmp"), "http://p/2.bmp");
    EXPECT_EQ(panel->GetImageCount(), 1);
    EXPECT_EQ(server.Targets().size(), 2u);
}

} // namespace
} // namespace vellomy
