// Worksheets of one puzzle of each kind, as large as the wizard makes it, in the main window:
// opening the file, the first paint of its page and one step of the mouse wheel over the page, sent
// through the X server as a hand turns it. A quotation puzzle of 65,535 letters took seconds to
// open and every wheel step over ten of them a minute. Each of the three must end within a second,
// and each must have happened: a worksheet refused, a paint that never came or a wheel step that
// scrolled nothing fails the run. Counters: `open_ms`, `paint_ms` and `wheel_ms`, the longest of
// each over the iterations.
#include "app/MainFrame.h"
#include "app/Product.h"
#include "bench/AnswerEveryDialog.h"
#include "tests/support/Desktop.h"
#include "tests/support/LargestWordSearch.h"
#include "tests/support/TempDir.h"
#include "view/Viewer.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

// Last: the X headers define names that the toolkit's headers use otherwise.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace vellomy
{
namespace
{

constexpr long MostMilliseconds = 1000;
// How long a step waits for what it must bring about before it counts as never done.
constexpr long GiveUpMilliseconds = 30000;

bool WaitFor(const std::function<bool()>& done)
{
    return test::WaitFor(done, GiveUpMilliseconds, 1);
}

// A hand on the mouse wheel: steps go through the X server (buttons 4 and 5), as a wheel's do.
class Wheel
{
public:
    Wheel() : m_display(XOpenDisplay(nullptr)) {}
    ~Wheel()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Wheel(const Wheel&) = delete;
    Wheel& operator=(const Wheel&) = delete;

    /// One step down with the pointer at `screen`; false without the X server's test extension.
    bool StepDown(const wxPoint& screen)
    {
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        if (!m_display || !XTestQueryExtension(m_display, &event, &error, &major, &minor))
            return false;
        XTestFakeMotionEvent(m_display, -1, screen.x, screen.y, 0);
        XTestFakeButtonEvent(m_display, 5, 1, 0);
        XTestFakeButtonEvent(m_display, 5, 0, 0);
        XFlush(m_display);
        return true;
    }

private:
    Display* m_display;
};

struct Times
{
    long open = 0;
    long paint = 0;
    long wheel = 0;
};

// Opens the worksheet, waits for its first paint and turns the wheel one step over the page,
// each step timed; closes it. An empty string when all happened, else what did not.
std::string OpenPaintAndScroll(MainFrame& frame, const wxString& path, const int& paints,
                               Wheel& wheel, Times& times)
{
    Viewer& view = *frame.GetView();
    wxStopWatch clock;
    if (!frame.OpenFile(FilePath::FromText(path)))
        return "the worksheet was refused";
    times.open = std::max(times.open, clock.Time());

    // The paint that the open asked for, or one asked for now.
    const int paintsOpened = paints;
    clock.Start();
    view.Refresh();
    view.Update();
    const bool painted = WaitFor([&] { return paints > paintsOpened; });
    times.paint = std::max(times.paint, clock.Time());

    const wxPoint before = view.GetViewStart();
    const int paintsBefore = paints;
    clock.Start();
    const bool sent = wheel.StepDown(view.GetScreenRect().GetPosition() + wxPoint(200, 200));
    const bool scrolled =
        sent && WaitFor([&] { return view.GetViewStart() != before && paints > paintsBefore; });
    times.wheel = std::max(times.wheel, clock.Time());
    frame.CloseCurrentFile();
    if (!painted)
        return "the page was never painted";
    if (!sent)
        return "the X server takes no wheel steps";
    if (!scrolled)
        return "the wheel step scrolled nothing";
    return std::string();
}

std::string TooSlow(const char* what, long milliseconds)
{
    if (milliseconds <= MostMilliseconds)
        return std::string();
    return std::string(what) + " took " + std::to_string(milliseconds) + " ms, more than " +
           std::to_string(MostMilliseconds);
}

void OpenWorksheet(benchmark::State& state, const std::string& bytes)
{
    const test::TempDir folder;
    const wxString path = folder.Put("worksheet.puz", bytes);
    AnswerEveryDialog answers;
    answers.Register();
    wxLogNull quiet;
    auto* frame = new MainFrame(Product::Title(), wxPoint(5, 5), wxSize(1024, 758));
    frame->Show();
    WaitFor([frame] { return frame->GetView()->IsShownOnScreen(); });
    auto paints = std::make_shared<int>(0);
    frame->GetView()->Bind(wxEVT_PAINT,
                           [paints](wxPaintEvent& event)
                           {
                               ++*paints;
                               event.Skip();
                           });
    Wheel wheel;
    Times times;
    std::string failure;
    for (auto _ : state)
        if (failure.empty())
            failure = OpenPaintAndScroll(*frame, path, *paints, wheel, times);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    answers.Unregister();
    state.counters["open_ms"] = static_cast<double>(times.open);
    state.counters["paint_ms"] = static_cast<double>(times.paint);
    state.counters["wheel_ms"] = static_cast<double>(times.wheel);
    for (const std::string& why :
         {failure, TooSlow("opening", times.open), TooSlow("the first paint", times.paint),
          TooSlow("the wheel step", times.wheel)})
        if (!why.empty())
        {
            state.SkipWithError(why.c_str());
            return;
        }
}

// A document holds one puzzle: each kind at its largest, where the wizard puts it.

// A quotation puzzle of 1,000 characters.
void BM_LargestQuotation(benchmark::State& state)
{
    const std::unique_ptr<CrosticPuzzle> puzzle = test::LargestQuotation();
    OpenWorksheet(state, test::WorksheetOf(1, *puzzle));
}
BENCHMARK(BM_LargestQuotation)->Unit(benchmark::kMillisecond);

// A crossword of the largest grid holding as many cells as the reader takes, at the size the
// wizard gives a grid that wide (fitted to the page's width): thrice the boxes of a quotation
// puzzle, every one of them in view.
void BM_LargestCrossword(benchmark::State& state)
{
    const double scale = 756.0 / (CrosswordGrid::MaxWidth * CrosswordCell::Size);
    const std::pair<int, std::string> block(static_cast<int>(QuestionType::CrosswordPuzzle),
                                            test::LargestCrosswordBytes(scale));
    OpenWorksheet(state, test::WorksheetBytes({block}));
}
BENCHMARK(BM_LargestCrossword)->Unit(benchmark::kMillisecond);

// A word search of the built grid, holding as many words as a list does.
void BM_LargestWordSearch(benchmark::State& state)
{
    const std::unique_ptr<WordSearch> puzzle = test::LargestWordSearch();
    OpenWorksheet(state, test::WorksheetOf(1, *puzzle));
}
BENCHMARK(BM_LargestWordSearch)->Unit(benchmark::kMillisecond);

// A magic square of the largest order, its words the longest.
void BM_LargestMagicSquare(benchmark::State& state)
{
    const std::unique_ptr<MagicSquare> square = test::LargestMagicSquare();
    OpenWorksheet(state, test::WorksheetOf(1, *square));
}
BENCHMARK(BM_LargestMagicSquare)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
