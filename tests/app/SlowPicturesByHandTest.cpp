// The pictures that kept the window busy for seconds to minutes, met on the real main window by
// every way a picture comes in: a worksheet of them in a text box shows and settles, and Insert
// Image and a paste give the window back, at the cost of the same bytes refused at their first
// byte; each is kept and saved as it was read. A picture still on its way keeps nothing waiting:
// the page shows a placeholder where it comes, Save, Undo and Insert Image go on, and nothing is
// lost meanwhile.
#include "FileAnswers.h"
#include "InternetTestSupport.h"
#include "MainFrameFixture.h"
#include "support/Clipboard.h"
#include "support/CostlyPictures.h"
#include "support/DecoderWatch.h"
#include "support/FileBytes.h"
#include "support/HandDriver.h"
#include "support/HeldDecoder.h"
#include "support/HostileRichText.h"

#include "document/ImageWrap.h"
#include "picturebytes/PictureBytes.h"
#include "picturebytes/PictureDecoding.h"
#include "richtext/wxRichTextImage.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace vellomy
{
namespace
{

/// A picture of the issue, kept under tests/data/fuzz/picture.
struct Slow
{
    const char* kept;
    const char* extension;
};

const Slow SlowPictures[] = {
    {"slow-png-20-ztxt-chunks-of-8-kb-in-1x1.png.gz", "png"},
    {"slow-png-20-compressed-itxt-chunks-of-8-kb-in-1x1.png.gz", "png"},
    {"slow-jpeg-883-progressive-scans-of-4096x4096.jpg.gz", "jpg"},
    {"slow-jpeg-scan-repeated-for-1-mb-of-4096x4096.jpg.gz", "jpg"},
    {"slow-jpeg-arithmetic-4096x4096-without-data-in-96-bytes.jpg", "jpg"},
    {"slow-jpeg-arithmetic-4096x4096-100-scans-without-data.jpg", "jpg"},
    {"slow-jpeg-arithmetic-4096x4096-1000-scans-without-data.jpg.gz", "jpg"},
};

std::string Kept(const Slow& slow)
{
    return test::UnzippedFileBytes(test::TestDataDir() + "/fuzz/picture/" + slow.kept);
}

/// The same bytes with their first byte changed: refused before anything reads them, for what
/// holding and moving the bytes costs.
std::string Spoiled(std::string bytes)
{
    bytes[0] = 'X';
    return bytes;
}

/// A red PNG of 40 x 30 pixels.
std::string RedPng()
{
    wxImage red(40, 30);
    red.SetRGB(wxRect(red.GetSize()), 255, 0, 0);
    return test::EncodedPicture(red, wxBITMAP_TYPE_PNG);
}

/// A worksheet of one text box holding the pictures one after another, then a word.
std::string Worksheet(const std::vector<std::string>& pictures)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph>";
    for (const std::string& picture : pictures)
        xml += "<image imagetype=\"15\"><data>" + test::Hex(picture) + "</data></image>";
    return test::OneTextBoxDocument(xml + "<text>Pictures</text></paragraph></paragraphlayout>"
                                          "</richtext>\n");
}

/// How many times `part` stands in `bytes`.
size_t Count(const std::string& bytes, const std::string& part)
{
    size_t count = 0;
    for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1))
        ++count;
    return count;
}

/// The processor time the program has spent, in milliseconds, its decoding threads' too.
long ProcessorMs()
{
    return static_cast<long>(std::clock() * 1000 / CLOCKS_PER_SEC);
}

/// The pictures of a text box's text.
std::vector<const wxRichTextImage*> Pictures(CustomRichTextCtrl& control)
{
    std::vector<const wxRichTextImage*> pictures;
    for (long at = 0; at < control.GetLastPosition(); ++at)
        if (const auto* picture = dynamic_cast<const wxRichTextImage*>(
                control.GetBuffer().GetLeafObjectAtPosition(at)))
            pictures.push_back(picture);
    return pictures;
}

/// How many pixels of the picture inside `area` have the colour.
int PixelsOf(const wxImage& image, const wxRect& area, const wxColour& colour)
{
    int count = 0;
    const wxRect inside = area.Intersect(wxRect(image.GetSize()));
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
        for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x)
            if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                image.GetBlue(x, y) == colour.Blue())
                ++count;
    return count;
}

const wxColour PlaceholderGrey(225, 230, 240);

class SlowPicturesByHandTest : public test::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        test::ShowAndWait(*frame);
    }

    /// Opens the worksheet and waits until the page view has painted it and every picture of
    /// it has come or cannot be read; the processor time that took the program, in
    /// milliseconds. Closes it again.
    long OpenAndSettle(const wxString& path)
    {
        int paints = 0;
        auto count = [&paints](wxPaintEvent& event)
        {
            ++paints;
            event.Skip();
        };
        View().Bind(wxEVT_PAINT, count);
        const long start = ProcessorMs();
        EXPECT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        EXPECT_TRUE(test::WaitFor([&paints] { return paints > 0; }));
        EXPECT_TRUE(test::WaitFor([] { return PictureDecoding::Shared().Idle(); }, 60000));
        View().Update(); // the paint of the pictures that came
        const long took = ProcessorMs() - start;
        View().Unbind(wxEVT_PAINT, count);
        frame->CloseCurrentFile();
        return took;
    }

    /// The least processor time of three opens of each worksheet, in turns, the machine's
    /// pauses aside: of `slow`, then of `control`.
    std::pair<long, long> LeastOpens(const wxString& slow, const wxString& control)
    {
        long slowMs = LONG_MAX;
        long controlMs = LONG_MAX;
        for (int round = 0; round < 3; ++round)
        {
            controlMs = std::min(controlMs, OpenAndSettle(control));
            slowMs = std::min(slowMs, OpenAndSettle(slow));
        }
        return {slowMs, controlMs};
    }

    /// Insert Image of the file, its message answered; the processor time until the window
    /// was done with it, in milliseconds, and the messages it showed.
    std::pair<long, std::vector<wxString>> InsertPicture(const wxString& path)
    {
        test::FileAnswers files;
        test::ModalAnswerer answers;
        files.ThenChoose(path);
        answers.ThenReturn(wxID_OK);
        const long start = ProcessorMs();
        Command(cmd::InsertImage);
        return {ProcessorMs() - start, answers.Seen()};
    }

    /// Ctrl+Shift+V of the bytes offered as a picture into the box; the processor time that
    /// took, in milliseconds.
    long PasteInto(test::HandDriver& hand, const std::string& bytes)
    {
        auto* picture = new wxCustomDataObject(wxDataFormat(wxDF_BITMAP));
        picture->SetData(bytes.size(), bytes.data());
        test::OfferToClipboard(picture);
        const long start = ProcessorMs();
        hand.Key('V', wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_TRUE(test::WaitFor([] { return PictureDecoding::Shared().Idle(); }, 60000));
        return ProcessorMs() - start;
    }

    /// Writes the bytes to the file of that name in the test's folder; its path.
    wxString Put(const wxString& name, const std::string& bytes)
    {
        const wxString path = folder.File(name);
        test::WriteFile(path, bytes);
        return path;
    }

    test::TempFolder folder;
};

// Four of each in a text box, as the worksheets that kept the window busy 22 to 37 s (one of the
// largest, as a document holds no more of them): each is
// refused before a decoder sees it, shows as a picture that cannot be read, and is saved as it
// was read.
TEST_F(SlowPicturesByHandTest, AWorksheetOfThemShowsAndSettlesAsTheSameBytesRefusedAtOnce)
{
    test::DecoderWatch decoders;
    test::ModalAnswerer noMessage;
    for (const Slow& slow : SlowPictures)
    {
        SCOPED_TRACE(slow.kept);
        const std::string bytes = Kept(slow);
        // Four of the small ones; of the largest a document holds one.
        const std::optional<wxSize> size = PictureBytes(bytes).AnnouncedSize();
        ASSERT_TRUE(size);
        const size_t count = size->x * size->y > 1000 * 1000 ? 1 : 4;
        const wxString path = Put("slow.puz", Worksheet(std::vector<std::string>(count, bytes)));
        const wxString control =
            Put("control.puz", Worksheet(std::vector<std::string>(count, Spoiled(bytes))));
        const auto [slowMs, controlMs] = LeastOpens(path, control);
        EXPECT_LE(slowMs, 4 * std::max(controlMs, 10L)) << controlMs << " ms for the control";
        EXPECT_FALSE(decoders.Saw(bytes));

        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        ASSERT_EQ(Boxes().size(), 1u);
        const std::vector<const wxRichTextImage*> pictures = Pictures(Control(0));
        ASSERT_EQ(pictures.size(), count);
        for (const wxRichTextImage* picture : pictures)
        {
            picture->WaitForPicture();
            EXPECT_TRUE(picture->IsUnreadable());
        }
        const wxString saved = folder.File("saved.puz");
        SaveAs(saved);
        frame->CloseCurrentFile();
        EXPECT_EQ(Count(test::FileBytes(saved), test::Hex(bytes)), count);
    }
    EXPECT_EQ(noMessage.Seen(), std::vector<wxString>{});
}

// The window was busy for seconds after the 63 KB JPEG was inserted; each is now refused with
// the usual message as soon as the same bytes refused at their first byte, and adds nothing.
TEST_F(SlowPicturesByHandTest, InsertImageOfThemGivesTheWindowBackAsTheSameBytesRefusedAtOnce)
{
    NewEmptyDocument();
    test::DecoderWatch decoders;
    for (const Slow& slow : SlowPictures)
    {
        SCOPED_TRACE(slow.kept);
        const std::string bytes = Kept(slow);
        const wxString path = Put(wxString("slow.") + slow.extension, bytes);
        const wxString control = Put(wxString("control.") + slow.extension, Spoiled(bytes));
        long slowMs = LONG_MAX;
        long controlMs = LONG_MAX;
        for (int round = 0; round < 3; ++round)
        {
            const auto [controlTook, controlSaid] = InsertPicture(control);
            const auto [slowTook, slowSaid] = InsertPicture(path);
            EXPECT_EQ(slowSaid, controlSaid);
            EXPECT_EQ(slowSaid, std::vector<wxString>{"Image file not supported"});
            controlMs = std::min(controlMs, controlTook);
            slowMs = std::min(slowMs, slowTook);
        }
        EXPECT_LE(slowMs, 4 * std::max(controlMs, 10L)) << controlMs << " ms for the control";
        EXPECT_EQ(Doc().GetNumCells(), 0);
        EXPECT_FALSE(decoders.Saw(bytes));
    }
    // The same hand places a whole picture.
    const wxString red = Put("red.png", RedPng());
    EXPECT_EQ(InsertPicture(red).second, std::vector<wxString>{});
    EXPECT_EQ(Doc().GetNumCells(), 1);
}

TEST_F(SlowPicturesByHandTest, APasteOfThemAddsNothingAsTheSameBytesRefusedAtOnce)
{
    NewEmptyDocument();
    test::HandDriver hand(View());
    Command(cmd::InsertTextBox);
    hand.Drag(Client(60, 60), Client(500, 300));
    ASSERT_EQ(Boxes().size(), 1u);
    hand.Click(Client(200, 150));
    test::DecoderWatch decoders;
    for (const Slow& slow : SlowPictures)
    {
        SCOPED_TRACE(slow.kept);
        const std::string bytes = Kept(slow);
        long slowMs = LONG_MAX;
        long controlMs = LONG_MAX;
        for (int round = 0; round < 3; ++round)
        {
            controlMs = std::min(controlMs, PasteInto(hand, Spoiled(bytes)));
            slowMs = std::min(slowMs, PasteInto(hand, bytes));
        }
        EXPECT_LE(slowMs, 4 * std::max(controlMs, 10L)) << controlMs << " ms for the control";
        EXPECT_TRUE(Pictures(Control(0)).empty());
        EXPECT_FALSE(decoders.Saw(bytes));
    }
    PasteInto(hand, RedPng());
    EXPECT_EQ(Pictures(Control(0)).size(), 1u);
    EXPECT_TRUE(decoders.Saw(RedPng()));
}

// A JPEG in a text box drew nothing until something in the program had registered the reader.
TEST_F(SlowPicturesByHandTest, AJpegInATextBoxDrawsWhateverWasRegisteredBefore)
{
    PictureDecoding::Shared().Settle();
    if (wxImageHandler* reader = wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
    {
        wxImage red(40, 30);
        red.SetRGB(wxRect(red.GetSize()), 255, 0, 0);
        const std::string jpeg = test::EncodedPicture(red, wxBITMAP_TYPE_JPEG);
        wxImage::RemoveHandler(reader->GetName());
        const wxString path = Put("jpeg.puz", Worksheet({jpeg}));
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        const std::vector<const wxRichTextImage*> pictures = Pictures(Control(0));
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_TRUE(pictures[0]->WaitForPicture());
        EXPECT_EQ(pictures[0]->GetImage().GetSize(), wxSize(40, 30));
        const wxImage shown = ViewPicture();
        int reddish = 0;
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x)
                if (shown.GetRed(x, y) > 200 && shown.GetGreen(x, y) < 60)
                    ++reddish;
        EXPECT_GE(reddish, 30 * 20);
    }
}

// Held on its decoding thread, a picture keeps nothing waiting: the page shows its placeholder,
// the text is typed and undone, the worksheet saved, and the bytes saved are the bytes read.
TEST_F(SlowPicturesByHandTest, APictureOnItsWayKeepsNothingWaitingAndLosesNothing)
{
    const std::string red = RedPng();
    const std::string unreadable = test::PngClaimingGigabytes();
    const wxString path = Put("coming.puz", Worksheet({red, unreadable}));
    test::HeldDecoder<wxPNGHandler> held;
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    test::WaitUntilPlaced(*frame);
    ASSERT_TRUE(test::WaitFor([&held] { return held.Reached() == 1; }));
    // The box of the worksheet, where the picture stands.
    const wxRect box(At(50, 50), At(450, 350));
    EXPECT_GT(PixelsOf(ViewPicture(), box, PlaceholderGrey), 38 * 28 / 2);
    EXPECT_EQ(PixelsOf(ViewPicture(), box, *wxRED), 0);

    test::HandDriver hand(View());
    hand.Click(Client(300, 250));
    hand.Type("x");
    ASSERT_TRUE(BoxText(0).Contains("x"));
    hand.Click(Client(600, 150)); // beside the box
    Command(cmd::Undo);
    EXPECT_FALSE(BoxText(0).Contains("x"));
    const wxString saved = folder.File("saved.puz");
    SaveAs(saved);
    const std::string bytes = test::FileBytes(saved);
    EXPECT_EQ(Count(bytes, test::Hex(red)), 1u);
    EXPECT_EQ(Count(bytes, test::Hex(unreadable)), 1u);

    // Insert Image goes on too, its picture placed when it comes.
    const wxString file = Put("red.png", red);
    test::FileAnswers files;
    files.ThenChoose(file);
    SendCommand(cmd::InsertImage);
    EXPECT_TRUE(frame->HasComingPictures());
    EXPECT_EQ(Doc().GetNumCells(), 1);

    held.Release();
    ASSERT_TRUE(test::WaitFor([&] { return !frame->HasComingPictures(); }));
    ASSERT_TRUE(test::WaitFor([] { return PictureDecoding::Shared().Idle(); }));
    EXPECT_EQ(Doc().GetNumCells(), 2);
    EXPECT_EQ(PixelsOf(ViewPicture(), box, PlaceholderGrey), 0);
    EXPECT_GT(PixelsOf(ViewPicture(), box, *wxRED), 38 * 28 / 2);
    frame->CloseCurrentFile();
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(saved)));
    EXPECT_EQ(Pictures(Control(0)).size(), 2u);
}

} // namespace
} // namespace vellomy
