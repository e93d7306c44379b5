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
//
// The first open of a worksheet in a start of the program, beside a folder of kept copies that
// holds a copy of 1 GiB that is not whole, of a cut of the worksheet, or 10,000 records of other
// worksheets: its page should show within 2 seconds, what the folder holds read while the window
// goes on. The control is the same open beside an empty folder. Counter: `open_ms`.
#include "app/MainFrame.h"
#include "app/Product.h"
#include "bench/AnswerEveryDialog.h"
#include "bench/StepClock.h"
#include "bench/StepJudgment.h"
#include "document/Document.h"
#include "document/ImageWrap.h"
#include "filesafety/ContentSum.h"
#include "filesafety/FileIdentity.h"
#include "filesafety/KeptCopyRecord.h"
#include "richtext/RichTextTextMeasure.h"
#include "tests/support/CopyNotWhole.h"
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
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

/// Plants in the folder of kept copies `kept` a copy of 1 GiB that is not whole, beside a record
/// that calls the worksheet at `path`, which holds `bytes`, a cut of its save.
bool PlantCopyOfAGigabyte(const wxString& kept, const wxString& path, const std::string& bytes)
{
    constexpr long long Gib = 1LL << 30;
    if (!wxFileName::Mkdir(kept + "/Ab12Cd", 0700, wxPATH_MKDIR_FULL))
        return false;
    const std::string record = test::CopyNotWholeOfACut(
        path.utf8_string(), bytes, (kept + "/Ab12Cd/sheet.puz").utf8_string(), Gib);
    wxFFile file(kept + "/Ab12Cd.for", "wb");
    return !record.empty() && file.Write(record.data(), record.size());
}

/// Plants in the folder of kept copies `kept` 10,000 records of other worksheets, each beside its
/// copy, as saves of an earlier version of the program left them.
bool PlantRecordsOfOtherWorksheets(const wxString& kept, const wxString&, const std::string&)
{
    if (!wxFileName::Mkdir(kept, 0700, wxPATH_MKDIR_FULL))
        return false;
    const std::string other = "other";
    ContentSum sum;
    sum.Add(other.data(), other.size());
    KeptCopyRecord record;
    record.before = sum;
    record.after = sum;
    for (int n = 0; n < 10000; ++n)
    {
        const wxString entry = kept + wxString::Format("/R%05d", n);
        if (!wxFileName::Mkdir(entry, 0700))
            return false;
        wxFFile(entry + "/other.puz", "wb").Write(other.data(), other.size());
        record.path = FilePath("/home/ann/other " + std::to_string(n) + ".puz");
        record.file = FileIdentity(1, static_cast<ino_t>(1000000 + n), std::nullopt);
        const std::string bytes = record.Encode();
        if (!wxFFile(entry + ".for", "wb").Write(bytes.data(), bytes.size()))
            return false;
    }
    return true;
}

using PlantKept =
    std::function<bool(const wxString& kept, const wxString& path, const std::string& bytes)>;

/// The first open of a worksheet in a new window, its page painted, beside a data folder whose
/// kept copies `plant` puts there, made anew for each.
bench::Took FirstOpen(const wxString& round, const PlantKept& plant, bool& opened)
{
    const std::string bytes = test::OneTextBoxDocument(test::WordsRichText(10));
    const wxString path = round + "/sheet.puz";
    const wxString data = round + "/data";
    if (!wxFileName::Mkdir(data, 0700, wxPATH_MKDIR_FULL) ||
        !wxFFile(path, "wb").Write(bytes.data(), bytes.size()) ||
        (plant && !plant(data + "/vellomy/kept", path, bytes)))
    {
        opened = false;
        return {};
    }
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string oldData = old ? old : "";
    ::setenv("XDG_DATA_HOME", data.fn_str(), 1);
    auto* frame = new MainFrame(Product::Title(), wxPoint(5, 5), wxSize(1024, 758));
    frame->Show();
    const bench::StepClock clock;
    opened = OpenPaintAndClose(*frame, path) && opened;
    const bench::Took took = clock.Elapsed();
    // What the open left is read meanwhile; a window that goes stops that.
    frame->Destroy();
    wxTheApp->ProcessIdle();
    if (old)
        ::setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    return took;
}

void FirstOpenBesideKeptCopies(benchmark::State& state, const PlantKept& plant)
{
    constexpr long MostMilliseconds = 2000;
    const test::TempDir folder;
    AnswerEveryDialog answers;
    answers.Register();
    bool opened = true;
    const bench::Took control = FirstOpen(folder.Path() + "/control", nullptr, opened);
    bench::Took first;
    int round = 0;
    for (auto _ : state)
    {
        const bench::Took took =
            FirstOpen(folder.Path() + wxString::Format("/round%d", round++), plant, opened);
        first = {std::max(first.waited, took.waited), std::max(first.worked, took.worked),
                 std::max(first.idle, took.idle)};
    }
    answers.Unregister();
    // What the first open costs today beside the folder and beside none, well within the budget:
    // a look that reads much of what it should leave shows there first.
    constexpr long FirstOpenToday = 150;
    constexpr long ControlToday = 100;
    bench::Report(state, opened ? "" : "the worksheet was not opened",
                  {{"open_ms", first, MostMilliseconds, FirstOpenToday},
                   {"control_open_ms", control, MostMilliseconds, ControlToday}});
}

void BM_FirstOpenBesideACopyOfAGigabyteNotWhole(benchmark::State& state)
{
    FirstOpenBesideKeptCopies(state, &PlantCopyOfAGigabyte);
}
BENCHMARK(BM_FirstOpenBesideACopyOfAGigabyteNotWhole)->Unit(benchmark::kMillisecond);

void BM_FirstOpenBeside10000RecordsOfOtherWorksheets(benchmark::State& state)
{
    FirstOpenBesideKeptCopies(state, &PlantRecordsOfOtherWorksheets);
}
BENCHMARK(BM_FirstOpenBeside10000RecordsOfOtherWorksheets)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
