// Pictures whose bytes do not hold what they claim, met on the real main window: a worksheet of
// twenty of them in one text box opens as soon as one of twenty small pictures, and keeps them
// when saved; pasted into a text box, such a picture adds nothing. None of them reaches a
// decoder, which read each for seconds.
#include "MainFrameFixture.h"
#include "support/Clipboard.h"
#include "support/DecoderWatch.h"
#include "support/FileBytes.h"
#include "support/HandDriver.h"
#include "support/PicturesThatClaimMore.h"

#include "richtext/wxRichTextImage.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <memory>
#include <string>

namespace vellomy
{
namespace
{

/// The PNG of 2 x 2 pixels that the control worksheet holds twenty times; the other holds the
/// 44 bytes of test::PngClaimingGigabytes as often.
std::string SmallPicture()
{
    return test::FileBytes(wxString(test::TestDataDir()) + "/richtext/two-by-two.png");
}

/// How many times `part` stands in `bytes`.
size_t Count(const std::string& bytes, const std::string& part)
{
    size_t count = 0;
    for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1))
        ++count;
    return count;
}

/// The pictures of a text box's text.
size_t Pictures(CustomRichTextCtrl& control)
{
    size_t pictures = 0;
    for (long at = 0; at < control.GetLastPosition(); ++at)
        if (dynamic_cast<const wxRichTextImage*>(control.GetBuffer().GetLeafObjectAtPosition(at)))
            ++pictures;
    return pictures;
}

class BrokenPicturesByHandTest : public test::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        test::ShowAndWait(*frame);
    }

    /// Opens the worksheet and waits until the page view has painted it; the processor time that
    /// took the program, in milliseconds, which other programs on the machine do not lengthen.
    /// Closes it again.
    long OpenAndPaint(const wxString& path)
    {
        int paints = 0;
        auto count = [&paints](wxPaintEvent& event)
        {
            ++paints;
            event.Skip();
        };
        View().Bind(wxEVT_PAINT, count);
        const std::clock_t start = std::clock();
        EXPECT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        EXPECT_TRUE(test::WaitFor([&paints] { return paints > 0; }));
        const long took = static_cast<long>((std::clock() - start) * 1000 / CLOCKS_PER_SEC);
        View().Unbind(wxEVT_PAINT, count);
        frame->CloseCurrentFile();
        return took;
    }

    test::DecoderWatch decoders;
    test::TempFolder folder;
};

// Twenty such pictures in one text box, a worksheet of 3 KB, froze the window for half a minute.
TEST_F(BrokenPicturesByHandTest, AWorksheetOfTwentyOpensAsSoonAsOneOfTwentySmallPictures)
{
    const wxString broken = test::AppData("twenty-pictures-that-claim-gigabytes.puz");
    const wxString control = test::AppData("twenty-small-pictures.puz");
    long brokenMs = LONG_MAX;
    long controlMs = LONG_MAX;
    for (int round = 0; round < 3; ++round) // the quickest of each, the machine's pauses aside
    {
        controlMs = std::min(controlMs, OpenAndPaint(control));
        brokenMs = std::min(brokenMs, OpenAndPaint(broken));
    }
    EXPECT_LE(brokenMs, 4 * std::max(controlMs, 1L)) << controlMs << " ms for the small ones";
    EXPECT_TRUE(decoders.Saw(SmallPicture())) << "the watch sees what reaches a decoder";
    EXPECT_FALSE(decoders.Saw(test::PngClaimingGigabytes()));

    // Shown as nothing, and kept: a save writes each of them back as it was read.
    test::ModalAnswerer noMessage;
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(broken)));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Pictures(Control(0)), 20u);
    const wxString saved = folder.File("saved.puz");
    SaveAs(saved);
    EXPECT_EQ(Count(test::FileBytes(saved), test::Hex(test::PngClaimingGigabytes())), 20u);
    frame->CloseCurrentFile();
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(saved)));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Pictures(Control(0)), 20u);
    EXPECT_EQ(noMessage.Seen(), std::vector<wxString>{});
    EXPECT_FALSE(decoders.Saw(test::PngClaimingGigabytes()));
}

// A picture that another program offers on the clipboard, pasted into a text box with
// Ctrl+Shift+V: the toolkit's own bitmap of it was decoded before anything could look at it.
TEST_F(BrokenPicturesByHandTest, APastedPictureThatClaimsGigabytesAddsNothing)
{
    NewEmptyDocument();
    test::HandDriver hand(View());
    Command(cmd::InsertTextBox);
    hand.Drag(Client(60, 60), Client(500, 300));
    ASSERT_EQ(Boxes().size(), 1u);
    auto offer = [](const std::string& bytes)
    {
        auto* picture = new wxCustomDataObject(wxDataFormat(wxDF_BITMAP));
        picture->SetData(bytes.size(), bytes.data());
        test::OfferToClipboard(picture);
    };

    offer(test::PngClaimingGigabytes());
    hand.Click(Client(200, 150));
    const unsigned long long revision = Control(0).GetBuffer().GetRevision();
    hand.Key('V', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(Pictures(Control(0)), 0u);
    EXPECT_EQ(Control(0).GetBuffer().GetRevision(), revision);
    EXPECT_FALSE(decoders.Saw(test::PngClaimingGigabytes()));

    // The same hand pastes a whole picture.
    offer(SmallPicture());
    hand.Key('V', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(Pictures(Control(0)), 1u);
    EXPECT_TRUE(decoders.Saw(SmallPicture()));
}

} // namespace
} // namespace vellomy
