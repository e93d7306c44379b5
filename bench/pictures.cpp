// Picture bytes are checked whole before a decoder reads them (PictureBytes). The check at the
// largest picture a text box takes (32 MB): a PNG of chunks of no data, the most a walk takes;
// the image data of a JPEG, walked byte by byte. Counter: bytes_per_second. A check that gives
// the wrong answer fails the run.
//
// A text box of pictures whose chunk claims 1.9 GB (each took the decoder more than a second)
// opened in the main window until its page is painted and its pictures have come, beside the
// same box of small whole pictures, which are decoded: 20 of them, as a worksheet of 3 KB, and
// 150,000, near the most a document's budget takes. Counters: `ms_per_picture`, and
// `ms_per_whole_picture` beside it, in processor time. A run in which the box of broken pictures
// takes more than ten times the processor time of the whole ones fails: out of all proportion,
// as when each went to the decoder.
//
// The pictures that kept the window busy for seconds to minutes though they hold what they claim
// (tests/support/CostlyPictures.h), one row each: a worksheet of four of them in a text box (one
// of the largest, as a document holds no more)
// opened until its page shows (`open_ms`) and until every picture has come or shows as one that
// cannot be read (`settle_ms`), and Insert Image of one until the window is the user's again
// (`insert_ms`), each step against the same step on small whole pictures just before it
// (bench/StepJudgment.h). Budgets: the page within 2 s, the pictures settled and the window back
// within 1 s of the control's.
#include "app/CommandIds.h"
#include "app/FileDialogs.h"
#include "app/MainFrame.h"
#include "app/Product.h"
#include "bench/AnswerEveryDialog.h"
#include "bench/StepClock.h"
#include "bench/StepJudgment.h"
#include "document/Document.h"
#include "picturebytes/PictureBytes.h"
#include "picturebytes/PictureDecoding.h"
#include "tests/support/CostlyPictures.h"
#include "tests/support/Desktop.h"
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

/// Opens the document until its page is painted with every picture that came and closes it; the
/// processor time that took the program, in milliseconds, or -1 when it was refused.
long OpenAndPaint(MainFrame& frame, const wxString& path)
{
    const std::clock_t start = std::clock();
    if (!frame.OpenFile(FilePath::FromText(path)))
        return -1;
    frame.GetView()->Refresh();
    frame.GetView()->Update();
    // The pictures come off the window's thread; they have come once their paint is done.
    PictureDecoding::Shared().Settle();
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

/// A picture that kept the window busy, as its generator makes it.
struct SlowPicture
{
    const char* name;
    std::string (*make)();
    const char* extension;
};

const SlowPicture SlowPictures[] = {
    {"png_of_20_ztxt_chunks", [] { return test::PngOfCompressedText(20); }, "png"},
    {"jpeg_of_883_scans", [] { return test::JpegOfEveryScan(4096, 4096); }, "jpg"},
    {"jpeg_of_a_scan_repeated_for_1_mb",
     [] { return test::JpegOfRepeatedScans(4096, 4096, 1 << 20); }, "jpg"},
    {"arithmetic_jpeg_of_96_bytes", [] { return test::ArithmeticJpegWithoutData(4096, 4096, 1); },
     "jpg"},
    {"arithmetic_jpeg_of_100_scans",
     [] { return test::ArithmeticJpegWithoutData(4096, 4096, 100); }, "jpg"},
};

constexpr long OpenBudgetMilliseconds = 2000;
// Over the same step on small pictures.
constexpr long SettleBeyondTheControl = 1000;

/// A document of one text box holding the pictures, then a word.
std::string BoxOfThese(const std::vector<std::string>& pictures)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph>";
    for (const std::string& picture : pictures)
        xml += "<image><data>" + test::Hex(picture) + "</data></image>";
    return test::OneTextBoxDocument(xml + "<text>Pictures</text></paragraph></paragraphlayout>"
                                          "</richtext>\n");
}

/// The main window for a row, every dialog answered, gone with the row.
class RowWindow
{
public:
    RowWindow() : m_frame(new MainFrame(Product::Title(), wxPoint(5, 5), wxSize(1024, 758)))
    {
        m_answers.Register();
        m_frame->Show();
        test::WaitFor([this] { return m_frame->GetView()->IsShownOnScreen(); });
    }
    ~RowWindow()
    {
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        m_answers.Unregister();
    }
    RowWindow(const RowWindow&) = delete;
    RowWindow& operator=(const RowWindow&) = delete;

    MainFrame& Frame() { return *m_frame; }

private:
    AnswerEveryDialog m_answers;
    wxLogNull m_quiet;
    MainFrame* m_frame;
};

/// The open of the worksheet until its page shows, and until its pictures have come; false when
/// it was refused or a step did not end. Closes it again.
bool TimeOpen(MainFrame& frame, const wxString& path, bench::Took& shown, bench::Took& settled)
{
    Viewer& view = *frame.GetView();
    int paints = 0;
    auto count = [&paints](wxPaintEvent& event)
    {
        ++paints;
        event.Skip();
    };
    view.Bind(wxEVT_PAINT, count);
    const bench::StepClock clock;
    bool done = frame.OpenFile(FilePath::FromText(path)) &&
                test::WaitFor([&paints] { return paints > 0; }, 60000);
    shown = clock.Elapsed();
    done = done && test::WaitFor([] { return PictureDecoding::Shared().Idle(); }, 60000);
    view.Update();
    settled = clock.Elapsed();
    view.Unbind(wxEVT_PAINT, count);
    frame.CloseCurrentFile();
    return done;
}

void BM_OpenWorksheetOfSlowPictures(benchmark::State& state)
{
    const SlowPicture& slow = SlowPictures[state.range(0)];
    state.SetLabel(slow.name);
    const test::TempDir folder;
    const wxString control =
        folder.Put("control.puz", BoxOfThese(std::vector<std::string>(
                                      4, test::EncodedPicture(wxImage(2, 2), wxBITMAP_TYPE_PNG))));
    const std::string bytes = slow.make();
    // Four of the small ones; of the largest a document holds one.
    const std::optional<wxSize> size = PictureBytes(bytes).AnnouncedSize();
    const size_t count = size && size->x * size->y > 1000 * 1000 ? 1 : 4;
    const wxString path =
        folder.Put("slow.puz", BoxOfThese(std::vector<std::string>(count, bytes)));
    RowWindow window;
    bench::Took controlShown;
    bench::Took controlSettled;
    std::string missed;
    if (!TimeOpen(window.Frame(), control, controlShown, controlSettled))
        missed = "the control did not open and settle";
    bench::Took shown;
    bench::Took settled;
    for (auto _ : state)
        if (!TimeOpen(window.Frame(), path, shown, settled))
            missed = "the worksheet did not open and settle";
    bench::Report(
        state, missed,
        {{"open_ms", shown.waited, shown.worked, controlShown.worked, OpenBudgetMilliseconds},
         {"settle_ms", settled.waited, settled.worked, controlSettled.worked,
          controlSettled.waited + SettleBeyondTheControl}});
}
BENCHMARK(BM_OpenWorksheetOfSlowPictures)
    ->DenseRange(0, std::size(SlowPictures) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

/// Insert Image of the file until the window is the user's again, its picture placed or its
/// message answered; false when it did not end.
bool TimeInsert(MainFrame& frame, const wxString& path, bench::Took& back)
{
    FileDialogs::SetAnswer([&path](wxFileDialog&) { return FilePath::FromText(path); });
    wxCommandEvent insert(wxEVT_MENU, cmd::InsertImage);
    insert.SetEventObject(&frame);
    const bench::StepClock clock;
    frame.ProcessWindowEvent(insert);
    const bool done = test::WaitFor([&frame] { return !frame.HasComingPictures(); }, 60000);
    back = clock.Elapsed();
    FileDialogs::SetAnswer(nullptr);
    return done;
}

void BM_InsertImageOfSlowPicture(benchmark::State& state)
{
    const SlowPicture& slow = SlowPictures[state.range(0)];
    state.SetLabel(slow.name);
    const test::TempDir folder;
    const wxString control =
        folder.Put("control.png", test::EncodedPicture(wxImage(40, 30), wxBITMAP_TYPE_PNG));
    const wxString path = folder.Put(wxString("slow.") + slow.extension, slow.make());
    const wxString worksheet = folder.Put("worksheet.puz", BoxOfThese({}));
    RowWindow window;
    MainFrame& frame = window.Frame();
    std::string missed;
    bench::Took controlBack;
    bench::Took back;
    if (!frame.OpenFile(FilePath::FromText(worksheet)) ||
        !TimeInsert(frame, control, controlBack) || frame.GetDocument()->GetNumCells() != 2)
        missed = "the control picture was not placed";
    for (auto _ : state)
        if (missed.empty() &&
            (!TimeInsert(frame, path, back) || frame.GetDocument()->GetNumCells() != 2))
            missed = "Insert Image did not end, or placed the picture";
    bench::Report(state, missed,
                  {{"insert_ms", back.waited, back.worked, controlBack.worked,
                    controlBack.waited + SettleBeyondTheControl}});
}
BENCHMARK(BM_InsertImageOfSlowPicture)
    ->DenseRange(0, std::size(SlowPictures) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace vellomy
