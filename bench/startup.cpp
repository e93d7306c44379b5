// The program started with a worksheet on its command line, as a user opens a file, timed from
// the start until its window shows the page painted, and then a step of the mouse wheel over the
// page until the window shows it scrolled: one text box holding as many characters as a box
// takes (words that seldom repeat, stored in one element as earlier versions wrote a pasted
// text), and a crossword and a magic square whose clues fill what a list holds. Each row starts
// a small worksheet the same way first, its control. Counters: the milliseconds of each, the
// budget (the page within 2 s of the control's, a step within half a second) as a figure. A row
// fails only where the window never showed the page, the wheel scrolled nothing, or the start
// took out of all proportion to the control's (more than five times it and three seconds more).
#include "app/Product.h"
#include "support/XScreen.h"
#include "tests/support/HostileRichText.h"
#include "tests/support/LargestWorksheets.h"
#include "tests/support/Prose.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Last: the X headers define names that the toolkit's headers use otherwise.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace vellomy
{
namespace
{

constexpr long GiveUpMilliseconds = 120000;
constexpr long BudgetOverControlMilliseconds = 2000;
constexpr long BudgetStepMilliseconds = 500;
constexpr long MostTimesControl = 5;
constexpr long MostOverProportionMilliseconds = 3000;

// The program started on the display with the worksheet; ended when the row is done.
class Started
{
public:
    explicit Started(const std::string& path)
    {
        m_pid = fork();
        if (m_pid == 0)
        {
            execl(VELLOMY_PROGRAM, VELLOMY_PROGRAM, path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Started()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool Runs() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

private:
    pid_t m_pid = -1;
};

// Dark pixels of the window's page view: the window less its bars at the top, left and foot.
int InkOnThePage(test::XScreen& screen, test::XScreen::Id window)
{
    const wxRect client = screen.Client(window);
    const wxRect view(client.x + 60, client.y + 120, client.width - 80, client.height - 170);
    const wxImage picture = screen.Picture(view);
    if (!picture.IsOk())
        return 0;
    int ink = 0;
    const unsigned char* pixel = picture.GetData();
    for (int i = 0; i < picture.GetWidth() * picture.GetHeight(); ++i, pixel += 3)
        ink += pixel[0] < 60 && pixel[1] < 60 && pixel[2] < 60;
    return ink;
}

bool WaitFor(const std::function<bool()>& done)
{
    const wxStopWatch clock;
    while (!done())
    {
        if (clock.Time() > GiveUpMilliseconds)
            return false;
        wxMilliSleep(5);
    }
    return true;
}

// What a user meets: the time from the start to the page shown, then of a wheel step.
struct Meeting
{
    std::string missed; // what did not happen; "" when all did
    long startMs = 0;
    long wheelMs = 0;
};

Meeting Meet(const std::string& path)
{
    Meeting met;
    test::XScreen screen;
    Display* display = XOpenDisplay(nullptr);
    if (!screen.IsOpen() || !display)
    {
        met.missed = "no X display";
        return met;
    }
    const std::string title =
        std::string(Product::Title().utf8_str()) + " - [" + path.substr(path.rfind('/') + 1) + "]";
    const wxStopWatch clock;
    Started program(path);
    test::XScreen::Id window = 0;
    // The page is shown once its text or grid stands in the view.
    if (!WaitFor(
            [&]
            {
                return !program.Runs() ||
                       ((window = screen.Find(title)) != 0 && InkOnThePage(screen, window) > 200);
            }) ||
        !program.Runs())
        met.missed = "the window never showed the page";
    met.startMs = clock.Time();
    if (met.missed.empty())
    {
        const wxRect client = screen.Client(window);
        const wxRect view(client.x + 60, client.y + 120, client.width - 80, client.height - 170);
        const wxImage before = screen.Picture(view);
        const wxStopWatch wheel;
        XTestFakeMotionEvent(display, -1, view.x + view.width / 2, view.y + view.height / 2, 0);
        XTestFakeButtonEvent(display, 5, True, 0);
        XTestFakeButtonEvent(display, 5, False, 0);
        XFlush(display);
        const auto changed = [&]
        {
            const wxImage now = screen.Picture(view);
            return now.IsOk() && before.IsOk() &&
                   !std::equal(now.GetData(), now.GetData() + 3 * view.width * view.height,
                               before.GetData());
        };
        if (!WaitFor(changed))
            met.missed = "the wheel step scrolled nothing";
        met.wheelMs = wheel.Time();
    }
    XCloseDisplay(display);
    return met;
}

// A small worksheet: one text box of a few lines at the top of the page.
std::string SmallWorksheet()
{
    return test::OneTextBoxDocument(
        "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text fontsize=\"12\">" +
        test::VariedWords(2000) + "</text></paragraph></paragraphlayout></richtext>\n");
}

// One text box holding as many characters as a box takes, in one paragraph and one element, as
// tall as a file holds.
std::string LongestTextBox()
{
    const size_t characters = static_cast<size_t>(
        (PixelBudget::DocumentPixels - 2 * RichTextCost::Object) / RichTextCost::Characters(1));
    std::string bytes = test::OneTextBoxDocument(
        "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text fontsize=\"12\">" +
        test::VariedWords(characters) + "</text></paragraph></paragraphlayout></richtext>\n");
    return test::WithValue(bytes, "ch", std::to_string(Question::MaxCoordinate));
}

using Maker = std::function<std::string(const test::TempDir& folder)>;

Maker Written(const std::function<std::string()>& bytes)
{
    return [bytes](const test::TempDir& folder)
    { return std::string(folder.Put("worksheet.puz", bytes()).utf8_str()); };
}

using Puzzle = std::unique_ptr<Document> (*)(wxWindow&, const test::WorksheetSize&);

// A puzzle of the list the reader takes at its bound, placed by the main window's placement.
Maker Placed(Puzzle make)
{
    return [make](const test::TempDir& folder)
    {
        wxFrame view(nullptr, wxID_ANY, "placement");
        const wxString path = folder.Path() + "/worksheet.puz";
        const std::unique_ptr<Document> document =
            make(view, test::WorksheetSize{0, test::ReaderList(), 1});
        return document && document->Save(FilePath::FromText(path)) ? std::string(path.utf8_str())
                                                                    : std::string();
    };
}

void Row(benchmark::State& state, const Maker& make)
{
    const test::TempDir folder;
    const std::string small = std::string(folder.Put("small.puz", SmallWorksheet()).utf8_str());
    const std::string path = make(folder);
    if (path.empty())
    {
        state.SkipWithError("the worksheet could not be made");
        return;
    }
    Meeting control;
    Meeting met;
    for (auto _ : state)
    {
        control = Meet(small);
        met = Meet(path);
    }
    state.counters["start_ms"] = static_cast<double>(met.startMs);
    state.counters["control_start_ms"] = static_cast<double>(control.startMs);
    state.counters["over_control_ms"] = static_cast<double>(met.startMs - control.startMs);
    state.counters["budget_over_control_ms"] = static_cast<double>(BudgetOverControlMilliseconds);
    state.counters["wheel_ms"] = static_cast<double>(met.wheelMs);
    state.counters["budget_step_ms"] = static_cast<double>(BudgetStepMilliseconds);
    std::string failure =
        !control.missed.empty() ? "the small worksheet: " + control.missed : met.missed;
    const long most = MostTimesControl * control.startMs + MostOverProportionMilliseconds;
    if (failure.empty() && met.startMs > most)
        failure = "the start took " + std::to_string(met.startMs) + " ms, the small worksheet's " +
                  std::to_string(control.startMs) + " ms";
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
}

void BM_StartWithLongestTextBox(benchmark::State& state)
{
    Row(state, Written(LongestTextBox));
}
BENCHMARK(BM_StartWithLongestTextBox)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartWithCrosswordOfLongestClues(benchmark::State& state)
{
    Row(state, Placed(test::CrosswordWorksheet));
}
BENCHMARK(BM_StartWithCrosswordOfLongestClues)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartWithMagicSquareOfLongestClues(benchmark::State& state)
{
    Row(state, Placed(test::MagicSquareWorksheet));
}
BENCHMARK(BM_StartWithMagicSquareOfLongestClues)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
