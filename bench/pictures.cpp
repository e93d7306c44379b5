// Picture bytes are checked whole before a decoder reads them (PictureBytes). The check at the
// largest picture a text box takes (32 MB): a PNG of chunks of no data, the most a walk takes;
// the image data of a JPEG, walked byte by byte. Counter: bytes_per_second. A check that gives
// the wrong answer fails the run.
//
// A text box of pictures whose chunk claims 1.9 GB (each took the decoder more than a second)
// opened in the main window until its page is painted, beside the same box of small whole
// pictures, which are decoded: 20 of them, as a worksheet of 3 KB, and 150,000, near the most a
// document's budget takes. Counters: `ms_per_picture`, and `ms_per_whole_picture` beside it, in
// processor time. A run in which the box of broken pictures takes more than ten times the
// processor time of the whole ones fails: out of all proportion, as when each went to the
// decoder.
#include "app/MainFrame.h"
#include "app/Product.h"
#include "bench/AnswerEveryDialog.h"
#include "richtext/PictureBytes.h"
#include "tests/support/HostileRichText.h"
#include "tests/support/PicturesThatClaimMore.h"
#include "tests/support/TempDir.h"
#include "view/Viewer.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/log.h>

#include <algorithm>
#include <ctime>
#include <string>

namespace vellomy
{
namespace
{

constexpr size_t LargestPicture = 32 << 20;

/// A PNG of 1 x 1 pixels whose image data is followed by chunks of no data, 12 bytes each, up to
/// `size` bytes, and the end chunk.
std::string PngOfEmptyChunks(size_t size)
{
    const std::string png = test::EncodedPicture(wxImage(1, 1), wxBITMAP_TYPE_PNG);
    const std::string end = png.substr(png.size() - 12);
    std::string bytes = png.substr(0, png.size() - 12);
    const std::string empty = test::BigEndian32(0) + "zzZz" + test::BigEndian32(0);
    while (bytes.size() + empty.size() + end.size() <= size)
        bytes += empty;
    return bytes + end;
}

/// A JPEG of 16 x 16 pixels whose image data runs on to `size` bytes, a stuffed 0xFF now and
/// then, to its end marker.
std::string JpegOfLongImageData(size_t size)
{
    const std::string jpeg = test::EncodedPicture(wxImage(16, 16), wxBITMAP_TYPE_JPEG);
    std::string bytes = jpeg.substr(0, jpeg.size() - 2);
    while (bytes.size() + 2 < size)
        bytes += bytes.size() % 4096 == 0 ? std::string("\xff\x00", 2) : std::string("\x5a");
    return bytes + "\xff\xd9";
}

void Check(benchmark::State& state, const std::string& bytes)
{
    bool whole = true;
    for (auto _ : state)
    {
        const std::optional<wxSize> size = PictureBytes(bytes).WholeSize();
        whole = whole && size.has_value();
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    if (!whole)
        state.SkipWithError("a whole picture was refused");
}

void BM_CheckPngOfEmptyChunks(benchmark::State& state)
{
    Check(state, PngOfEmptyChunks(LargestPicture));
}
BENCHMARK(BM_CheckPngOfEmptyChunks)->Unit(benchmark::kMillisecond);

void BM_CheckJpegOfLongImageData(benchmark::State& state)
{
    Check(state, JpegOfLongImageData(LargestPicture));
}
BENCHMARK(BM_CheckJpegOfLongImageData)->Unit(benchmark::kMillisecond);

/// A text box of `count` pictures of `bytes`, with a line of text before them.
std::string BoxOfPictures(const std::string& bytes, int count)
{
    const std::string hex = test::Hex(bytes);
    std::string xml = "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph>"
                      "<text>Pictures</text>";
    for (int i = 0; i < count; ++i)
        xml += "<image><data>" + hex + "</data></image>";
    return test::OneTextBoxDocument(xml + "</paragraph></paragraphlayout></richtext>\n");
}

/// Opens the document until its page is painted and closes it; the processor time that took the
/// program, in milliseconds, or -1 when it was refused.
long OpenAndPaint(MainFrame& frame, const wxString& path)
{
    const std::clock_t start = std::clock();
    if (!frame.OpenFile(FilePath::FromText(path)))
        return -1;
    frame.GetView()->Refresh();
    frame.GetView()->Update();
    const long took = static_cast<long>((std::clock() - start) * 1000 / CLOCKS_PER_SEC);
    frame.CloseCurrentFile();
    return took;
}

void BM_OpenBoxOfPicturesThatClaimGigabytes(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const test::TempDir folder;
    const wxString broken =
        folder.Put("broken.puz", BoxOfPictures(test::PngClaimingGigabytes(), count));
    const std::string small = test::EncodedPicture(wxImage(2, 2), wxBITMAP_TYPE_PNG);
    const wxString whole = folder.Put("whole.puz", BoxOfPictures(small, count));
    const wxString first = folder.Put("first.puz", BoxOfPictures(small, 1));
    AnswerEveryDialog answers;
    answers.Register();
    wxLogNull quiet;
    auto* frame = new MainFrame(Product::Title(), wxPoint(5, 5), wxSize(1024, 758));
    frame->Show();
    OpenAndPaint(*frame, first); // the fonts and the decoder loaded, as for either
    long brokenMs = 0;
    long wholeMs = 0;
    for (auto _ : state)
    {
        brokenMs = OpenAndPaint(*frame, broken);
        state.PauseTiming();
        wholeMs = OpenAndPaint(*frame, whole);
        state.ResumeTiming();
        if (brokenMs < 0 || wholeMs < 0)
            break;
    }
    frame->Destroy();
    wxTheApp->ProcessIdle();
    answers.Unregister();
    state.counters["ms_per_picture"] = static_cast<double>(brokenMs) / count;
    state.counters["ms_per_whole_picture"] = static_cast<double>(wholeMs) / count;
    if (brokenMs < 0 || wholeMs < 0)
        state.SkipWithError("a document was refused");
    else if (brokenMs > 10 * std::max(wholeMs, 1L))
    {
        const std::string why = "the broken pictures took " + std::to_string(brokenMs) +
                                " ms, the whole ones " + std::to_string(wholeMs);
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(BM_OpenBoxOfPicturesThatClaimGigabytes)
    ->Arg(20)
    ->Arg(150000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
