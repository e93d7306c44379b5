// A decoder's work is bounded by its thread's processor time, whatever the bytes: the decoder
// reads them through a stream that stops giving them once the bound is spent, and each decoder
// then ends with at most the work of making a whole picture of its size from what it read. The
// pictures that kept each decoder busy for seconds to minutes are given to it here unchecked.
#include "picturebytes/BoundedDecode.h"
#include "picturebytes/ProcessorTimeBound.h"

#include "support/CostlyPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

namespace vellomy
{
namespace
{

using std::chrono::nanoseconds;

/// The processor time of this thread that decoding the bytes took, and whether it made a picture.
struct Decoded
{
    bool made = false;
    nanoseconds took{0};
};

Decoded Decode(const std::string& bytes, wxBitmapType type, nanoseconds most,
               const std::atomic<bool>& stop)
{
    wxImageHandler* decoder = wxImage::FindHandler(type);
    if (!decoder)
        return {};
    wxImage picture;
    const nanoseconds start = ProcessorTimeBound::ThreadTime();
    const bool made = BoundedDecode::Run(bytes, *decoder, most, stop, picture);
    return {made, ProcessorTimeBound::ThreadTime() - start};
}

wxImage Grey(const wxSize& size)
{
    wxImage grey(size);
    grey.SetRGB(wxRect(size), 128, 128, 128);
    return grey;
}

class BoundedDecodeTest : public testing::Test
{
protected:
    /// The control: the least processor time a whole picture of the largest size a text box
    /// takes (4096 x 4096, of one colour) costs the slowest of the three decoders, in this run.
    static void SetUpTestSuite()
    {
        const wxImage grey = Grey(wxSize(4096, 4096));
        const std::atomic<bool> go{false};
        for (const wxBitmapType type : {wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_BMP})
        {
            const std::string bytes = test::EncodedPicture(grey, type);
            nanoseconds least = nanoseconds::max();
            for (int round = 0; round < 2; ++round)
            {
                const Decoded whole = Decode(bytes, type, std::chrono::seconds(60), go);
                EXPECT_TRUE(whole.made) << type;
                least = std::min(least, whole.took);
            }
            wholePicture = std::max(wholePicture, least);
        }
    }

    static nanoseconds wholePicture;
};

nanoseconds BoundedDecodeTest::wholePicture{0};

TEST_F(BoundedDecodeTest, EveryDecoderStopsOnceItsThreadSpentItsBound)
{
    const nanoseconds whole = wholePicture;
    const nanoseconds bound = std::chrono::milliseconds(200);
    const struct
    {
        const char* what;
        std::string bytes;
        wxBitmapType type;
        /// Whether the work lies between reads, where the stream stops it; otherwise all of it
        /// comes after the last byte, no more than making a whole picture.
        bool stoppedBeforeItsEnd;
    } cases[] = {
        // Unbounded: 1.3 s, 1.3 s, 3.4 s, more than 6 s, 0.9 s, 3 to 9 s, 30 s.
        {"a 1 x 1 PNG of 20 zTXt chunks", test::PngOfCompressedText(20), wxBITMAP_TYPE_PNG, true},
        {"a 1 x 1 PNG of 20 compressed iTXt chunks", test::PngOfCompressedText(20, true),
         wxBITMAP_TYPE_PNG, true},
        {"a JPEG of 4096 x 4096 of all 883 scans", test::JpegOfEveryScan(4096, 4096),
         wxBITMAP_TYPE_JPEG, true},
        {"a JPEG of 4096 x 4096 of a scan repeated for 200 KB",
         test::JpegOfRepeatedScans(4096, 4096, 200000), wxBITMAP_TYPE_JPEG, true},
        {"an arithmetic-coded JPEG of 96 bytes and no data",
         test::ArithmeticJpegWithoutData(4096, 4096, 1), wxBITMAP_TYPE_JPEG, false},
        // A quick machine decodes all 100 scans within the bound; 1000 it does not.
        {"an arithmetic-coded JPEG of 100 scans and no data",
         test::ArithmeticJpegWithoutData(4096, 4096, 100), wxBITMAP_TYPE_JPEG, false},
        {"an arithmetic-coded JPEG of 1000 scans and no data",
         test::ArithmeticJpegWithoutData(4096, 4096, 1000), wxBITMAP_TYPE_JPEG, true},
        // A whole picture, given a tenth of the bound: the BMP reader takes its bytes by pixels.
        {"a BMP of 4096 x 4096", test::EncodedPicture(Grey(wxSize(4096, 4096)), wxBITMAP_TYPE_BMP),
         wxBITMAP_TYPE_BMP, true},
    };
    const std::atomic<bool> go{false};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const nanoseconds most = c.type == wxBITMAP_TYPE_BMP ? bound / 10 : bound;
        const Decoded bounded = Decode(c.bytes, c.type, most, go);
        if (c.stoppedBeforeItsEnd)
        {
            EXPECT_FALSE(bounded.made) << "the picture of a stopped stream is dropped";
        }
        EXPECT_LE(bounded.took, most + 2 * whole)
            << bounded.took.count() / 1000000 << " ms; a whole picture " << whole.count() / 1000000
            << " ms";
    }
}

// Let go of by whoever waited for it, a decode stops at its next piece of bytes.
TEST_F(BoundedDecodeTest, ADecodeAskedToStopStopsAtItsNextPiece)
{
    const nanoseconds whole = wholePicture;
    const std::atomic<bool> stop{true};
    const Decoded stopped = Decode(test::JpegOfEveryScan(4096, 4096), wxBITMAP_TYPE_JPEG,
                                   std::chrono::seconds(60), stop);
    EXPECT_FALSE(stopped.made);
    EXPECT_LE(stopped.took, 2 * whole);
}

} // namespace
} // namespace vellomy
