// Opening a document in the main window until its page is painted, then closing it: an empty
// document, and documents of one text box holding an 8 MB comment, an 8 MB font face (both
// refused), 1 MB of text in one run, or a picture whose header announces 1 x 1 before 30 MB of
// data. Each should cost little more than the empty one. A document that opens when it should
// be refused, or is refused when it should open, fails the run: its time would measure the wrong
// path. Counter: for the picture `peak_per_payload`, the most memory the program held beyond what
// it held before the open, in payloads.
//
// A document of one large picture turned (3000 x 3000 pixels shown at 5000 x 5000, turned 45
// degrees, within the budget) should open with its page painted within 5 seconds, the window
// handling events (the loading window's progress) at least every 2 seconds meanwhile. What the
// open and the longest stall cost the program is judged against these budgets, and a control's,
// a small picture turned alike opened just before, against what they cost today (bench/
// StepJudgment.h). Counters: `open_ms`, and `longest_stall_ms`, the longest the window went
// without handling events while the document opened and its page was painted, each as it cost
// the program, and the control's beside them.
#include "app/MainFrame.h"
#include "app/Product.h"
#include "bench/AnswerEveryDialog.h"
#include "bench/StepClock.h"
#include "bench/StepJudgment.h"
#include "document/Document.h"
#include "document/ImageWrap.h"
#include "richtext/RichTextTextMeasure.h"
#include "tests/support/HostileRichText.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TempDir.h"
#include "view/Viewer.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace vellomy
{
namespace
{

// Opens the document, paints the page, closes the document; answers whether it opened.
bool OpenPaintAndClose(MainFrame& frame, const wxString& path)
{
    const bool opened = frame.OpenFile(FilePath::FromText(path));
    frame.GetView()->Refresh();
    frame.GetView()->Update();
    if (opened)
        frame.CloseCurrentFile();
    return opened;
}

enum class Expect
{
    Opens,
    IsRefused
};

void Open(benchmark::State& state, const std::string& boxXml, Expect expect, size_t payload = 0)
{
    const test::TempDir folder;
    const wxString path = folder.Put("box.puz", test::OneTextBoxDocument(boxXml));
    AnswerEveryDialog answers;
    answers.Register();
    wxLogNull quiet; // why a document was refused

    auto* frame = new MainFrame(Product::Title(), wxPoint(5, 5), wxSize(1024, 758));
    frame->Show();
    bool asExpected = true;
    double peak = 0;
    for (auto _ : state)
    {
        // As the first open after start-up: no text measured before.
        RichTextTextMeasure::Clear();
        const test::PeakMemory memory;
        const bool opened = OpenPaintAndClose(*frame, path);
        asExpected = asExpected && opened == (expect == Expect::Opens);
        peak = std::max(peak, static_cast<double>(memory.Growth()));
    }
    frame->Destroy();
    wxTheApp->ProcessIdle();
    answers.Unregister();
    if (!asExpected)
        state.SkipWithError(expect == Expect::Opens ? "the document was refused"
                                                    : "the document opened");
    else if (payload > 0)
        state.counters["peak_per_payload"] = peak / static_cast<double>(payload);
}

void BM_OpenEmptyDocument(benchmark::State& state)
{
    Open(state, test::WordsRichText(10), Expect::Opens);
}
BENCHMARK(BM_OpenEmptyDocument)->Unit(benchmark::kMillisecond);

void BM_OpenBoxWith8MbComment(benchmark::State& state)
{
    Open(state, test::MarkupRichText(test::LongComment(8 << 20)), Expect::IsRefused);
}
BENCHMARK(BM_OpenBoxWith8MbComment)->Unit(benchmark::kMillisecond);

void BM_OpenBoxWith8MbFontFace(benchmark::State& state)
{
    Open(state, test::MarkupRichText(test::LongFontFace(8 << 20)), Expect::IsRefused);
}
BENCHMARK(BM_OpenBoxWith8MbFontFace)->Unit(benchmark::kMillisecond);

void BM_OpenBoxWith1MbOfText(benchmark::State& state)
{
    Open(state, test::WordsRichText(1 << 20), Expect::Opens);
}
BENCHMARK(BM_OpenBoxWith1MbOfText)->Unit(benchmark::kMillisecond);

void BM_OpenBoxWith30MbPicturePayload(benchmark::State& state)
{
    constexpr size_t payload = 30 << 20;
    Open(state, test::PayloadPictureRichText(payload), Expect::Opens, payload);
}
BENCHMARK(BM_OpenBoxWith30MbPicturePayload)->Unit(benchmark::kMillisecond);

/// The longest time between two rounds of events while it lives, with the processor time the
/// program spent in it: a timer that should tick every 10 ms ticks only when the program handles
/// events.
class StallWatch
{
public:
    StallWatch()
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        m_timer.Start(10);
    }
    /// Up to now.
    bench::Took Longest()
    {
        Tick();
        return m_longest;
    }

private:
    void Tick()
    {
        if (const bench::Took gap = m_sinceLast.Elapsed(); gap.waited > m_longest.waited)
            m_longest = gap;
        m_sinceLast.Start();
    }

    wxTimer m_timer;
    bench::StepClock m_sinceLast;
    bench::Took m_longest;
};

/// A document `name` of one picture of `source` pixels, shown at `shown` and turned by `angle`.
wxString PutPictureDocument(const test::TempDir& folder, const wxString& name, const wxSize& source,
                            const wxSize& shown, double angle)
{
    wxImage pixels(source.x, source.y, false);
    std::srand(7);
    unsigned char* data = pixels.GetData();
    for (long i = 0; i < 3L * source.x * source.y; ++i)
        data[i] = static_cast<unsigned char>(std::rand());
    auto picture = std::make_unique<Image>(pixels);
    pixels = wxImage();
    picture->Rescale(shown);
    picture->SetImageRotation(angle);
    picture->SetPosition(60, 120);
    Document document("large picture", 1);
    document.AddPage();
    const wxString path = folder.Path() + "/" + name;
    if (picture->GetWidth() != shown.x || !document.Add(std::move(picture)) ||
        !document.Save(FilePath::FromText(path)))
        return wxEmptyString;
    return path;
}

/// The longest open and stall of opening `path` and painting its page, and whether it always
/// opened.
struct TurnedOpen
{
    bench::Took open;
    bench::Took stall;
    bool opened = true;

    void Add(MainFrame& frame, const wxString& path)
    {
        const bench::StepClock clock;
        StallWatch watch;
        opened = opened && OpenPaintAndClose(frame, path);
        const bench::Took took = clock.Elapsed();
        open = {std::max(open.waited, took.waited), std::max(open.worked, took.worked),
                std::max(open.idle, took.idle)};
        const bench::Took longest = watch.Longest();
        if (longest.waited > stall.waited)
            stall = longest;
    }
};

// What the control's open and longest stall cost today on the reference machine, in
// milliseconds.
constexpr long ControlOpenToday = 40;
constexpr long ControlStallToday = 20;

void BM_OpenLargeTurnedPicture(benchmark::State& state)
{
    constexpr long MostMilliseconds = 5000;
    constexpr long MostStallMilliseconds = 2000;
    const test::TempDir folder;
    const wxString control =
        PutPictureDocument(folder, "control.puz", wxSize(30, 30), wxSize(50, 50), 45);
    const wxString path =
        PutPictureDocument(folder, "picture.puz", wxSize(3000, 3000), wxSize(5000, 5000), 45);
    if (path.empty() || control.empty())
    {
        state.SkipWithError("the document could not be made");
        return;
    }
    AnswerEveryDialog answers;
    answers.Register();
    auto* frame = new MainFrame(Product::Title(), wxPoint(5, 5), wxSize(1024, 758));
    frame->Show();
    TurnedOpen small;
    small.Add(*frame, control);
    TurnedOpen large;
    for (auto _ : state)
        large.Add(*frame, path);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    answers.Unregister();
    bench::Report(
        state, small.opened && large.opened ? "" : "the document was refused",
        {{"open_ms", large.open, MostMilliseconds},
         {"longest_stall_ms", large.stall, MostStallMilliseconds},
         {"control_open_ms", small.open, MostMilliseconds, ControlOpenToday},
         {"control_longest_stall_ms", small.stall, MostStallMilliseconds, ControlStallToday}});
}
BENCHMARK(BM_OpenLargeTurnedPicture)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
