// The largest worksheet of every kind in the main window: each puzzle kind as its wizard makes it
// and as the document reader takes it, with the clue boxes and word bank the wizard places beside
// it, and the largest documents of text boxes, pictures, lines and shapes (tests/support/
// LargestWorksheets.h, whose numbers come from LargestPuzzles.h). Each row opens its worksheet
// and times every step a user takes after it: the page shown, a paint, a step of the mouse wheel
// over the page (sent through the X server as a hand turns it), a zoom out and in, the next page
// (where there is one), the print preview with its first page drawn, and a print of the first two
// pages to a file through the print dialog.
//
// Just before, the row takes the same steps on a control, two pages with one small text box, in
// the same window. A step that did not happen (a worksheet refused, a paint that never came, a
// wheel step that scrolled nothing, a print that wrote no file), on the row or its control, fails
// the row, as does a row that measured nothing. Each step is judged by what it cost the program
// (bench/StepJudgment.h): the row's against its budget, the window shown within 2 s of the open
// and each step ended within 0.5 s, or a heavy step well within it against what it costs today;
// the control's against what they cost today, so that a slowdown of every worksheet alike fails
// too. Counters: what each step cost, the most over the
// iterations, and `over_budget`; a failed row names every figure in its message.
#include "app/CommandIds.h"
#include "app/KVStatusBar.h"
#include "app/MainFrame.h"
#include "app/Product.h"
#include "bench/AnswerEveryDialog.h"
#include "bench/StepClock.h"
#include "bench/StepJudgment.h"
#include "document/QuestionType.h"
#include "tests/support/Desktop.h"
#include "tests/support/GtkPrintDialog.h"
#include "tests/support/HostileRichText.h"
#include "tests/support/LargestWorksheets.h"
#include "tests/support/TempDir.h"
#include "tests/support/XScreen.h"
#include "view/Viewer.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/prntbase.h>
#include <wx/timer.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Last: the X headers define names that the toolkit's headers use otherwise.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace vellomy
{
namespace
{

constexpr long OpenBudgetMilliseconds = 2000;
constexpr long StepBudgetMilliseconds = 500;
// How long a step waits for what it must bring about before it counts as never done.
constexpr long GiveUpMilliseconds = 30000;

bool WaitFor(const std::function<bool()>& done)
{
    return test::WaitFor(done, GiveUpMilliseconds, 1);
}

using bench::Took;

// A hand on the mouse wheel: steps go through the X server (buttons 4 and 5), as a wheel's do.
class Wheel
{
public:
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
    test::XScreen m_screen;
    Display* const m_display = m_screen.Connection();
};

// The print preview that is open, or null.
wxPreviewFrame* ShownPreview()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(window);
            preview && !preview->IsBeingDeleted() && preview->IsShown())
            return preview;
    return nullptr;
}

// The window of the preview that shows the page.
wxWindow* CanvasOf(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (dynamic_cast<wxPreviewCanvas*>(child))
            return child;
        if (wxWindow* found = CanvasOf(*child))
            return found;
    }
    return nullptr;
}

// Answers the next print dialog as a user who prints the first two pages (or the one) to a PDF
// file: once the dialog shows, its printer, file and pages are chosen and Print is pressed. The
// print is timed from the press until the file is written.
class PrintToFile
{
public:
    PrintToFile(const wxString& pdf, int pages) : m_pdf(pdf), m_last(std::min(pages, 2))
    {
        wxRemoveFile(m_pdf);
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        m_timer.Start(5);
    }

    // What did not happen, once the print command has returned; "" when the file was written.
    std::string Missed()
    {
        m_took = m_clock.Elapsed();
        if (!m_pressed)
            return "no print dialog showed";
        return wxFileExists(m_pdf) ? "" : "the printed file was never written";
    }
    // From the press of Print until the command returned.
    Took Time() const { return m_took; }

private:
    void Step()
    {
        GtkWidget* dialog = test::ShownPrintDialog();
        if (!dialog || m_pressed)
            return;
        auto* chooser = GTK_PRINT_UNIX_DIALOG(dialog);
        if (!m_chosen)
        {
            test::ChoosePrintToPdf(chooser, m_pdf, m_last);
            m_chosen = true;
            return;
        }
        GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(chooser);
        if (!printer || std::strcmp(gtk_printer_get_name(printer), "Print to File") != 0)
            return;
        m_pressed = true;
        m_clock.Start();
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    }

    wxString m_pdf;
    int m_last;
    bool m_chosen = false;
    bool m_pressed = false;
    Took m_took;
    bench::StepClock m_clock;
    wxTimer m_timer;
};

// Counts the paints of a window while it lives.
class PaintCount
{
public:
    explicit PaintCount(wxWindow& window) : m_count(std::make_shared<int>(0))
    {
        auto count = m_count;
        window.Bind(wxEVT_PAINT,
                    [count](wxPaintEvent& event)
                    {
                        ++*count;
                        event.Skip();
                    });
    }
    int Now() const { return *m_count; }

private:
    std::shared_ptr<int> m_count;
};

// The steps of one worksheet in the main window, each timed; `Failure` says what did not happen.
class WorksheetSteps
{
public:
    WorksheetSteps(MainFrame& frame, const wxString& folder)
        : m_frame(frame), m_view(*frame.GetView()), m_paints(m_view), m_folder(folder)
    {
    }

    // The longest time of each step so far.
    const std::map<std::string, Took>& Times() const { return m_times; }
    const std::string& Failure() const { return m_failure; }

    // Opens the worksheet at `path`, takes every step and closes it.
    void Run(const wxString& path)
    {
        if (Open(path))
        {
            Paint();
            WheelStep();
            Zoom();
            NextPage();
            Preview();
            Print();
        }
        m_frame.CloseCurrentFile();
    }

private:
    // Times `step`, which answers what did not happen ("" when all did).
    void Time(const std::string& name, const std::function<std::string()>& step)
    {
        const bench::StepClock clock;
        const std::string missed = step();
        Record(name, clock.Elapsed(), missed);
    }

    void Record(const std::string& name, const Took& took, const std::string& missed)
    {
        Took& longest = m_times[name];
        longest = {std::max(longest.waited, took.waited), std::max(longest.worked, took.worked),
                   std::max(longest.idle, took.idle)};
        if (m_failure.empty() && !missed.empty())
            m_failure = name + ": " + missed;
    }

    bool PaintedSince(int paints)
    {
        return WaitFor([&] { return m_paints.Now() > paints; });
    }

    bool Open(const wxString& path)
    {
        bool opened = false;
        Time("open_ms",
             [&]
             {
                 opened = m_frame.OpenFile(FilePath::FromText(path));
                 if (!opened)
                     return "the worksheet was refused";
                 // Counted from the return: the paints while the file is read show the window
                 // before the worksheet is in it, and the page is shown by the first paint after.
                 return PaintedSince(m_paints.Now()) ? "" : "the page was never shown";
             });
        return opened;
    }

    void Paint()
    {
        Time("paint_ms",
             [&]
             {
                 const int paints = m_paints.Now();
                 m_view.Refresh();
                 m_view.Update();
                 return PaintedSince(paints) ? "" : "the page was never painted";
             });
    }

    void WheelStep()
    {
        Time("wheel_ms",
             [&]
             {
                 const wxPoint before = m_view.GetViewStart();
                 const int paints = m_paints.Now();
                 if (!m_wheel.StepDown(m_view.GetScreenRect().GetPosition() + wxPoint(200, 200)))
                     return "the X server takes no wheel steps";
                 return WaitFor(
                            [&]
                            { return m_view.GetViewStart() != before && m_paints.Now() > paints; })
                            ? ""
                            : "the wheel step scrolled nothing";
             });
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&m_frame);
        m_frame.ProcessWindowEvent(event);
    }

    void Zoom()
    {
        for (const int id : {cmd::ZoomOut, cmd::ZoomIn})
            Time("zoom_ms",
                 [&]
                 {
                     const double zoom = m_frame.GetZoom();
                     const int paints = m_paints.Now();
                     Command(id);
                     return m_frame.GetZoom() != zoom && PaintedSince(paints)
                                ? ""
                                : "the zoom did not change the page";
                 });
    }

    void NextPage()
    {
        Document& document = *m_frame.GetDocument();
        if (document.GetNumPages() < 2)
            return; // a worksheet of one page has no next page
        Time("next_page_ms",
             [&]
             {
                 const int page = m_view.GetActivePageNumber();
                 const int paints = m_paints.Now();
                 wxCommandEvent press(wxEVT_BUTTON, KVStatusBar::NextPageId);
                 wxWindow* button = m_frame.GetPageStatusBar()->GetNextButton();
                 press.SetEventObject(button);
                 button->ProcessWindowEvent(press);
                 return m_view.GetActivePageNumber() == page + 1 && PaintedSince(paints)
                            ? ""
                            : "the next page was not shown";
             });
    }

    void Preview()
    {
        Time("preview_ms",
             [&]
             {
                 Command(cmd::PrintPreview);
                 wxPreviewFrame* preview = ShownPreview();
                 wxWindow* canvas = preview ? CanvasOf(*preview) : nullptr;
                 if (!canvas)
                     return "no preview opened";
                 PaintCount paints(*canvas);
                 canvas->Refresh();
                 return PaintedSince(paints) ? "" : "the preview showed no page";
             });
        if (wxPreviewFrame* preview = ShownPreview())
        {
            preview->Close(true);
            WaitFor([] { return ShownPreview() == nullptr; });
        }
    }

    static bool PaintedSince(const PaintCount& paints)
    {
        return WaitFor([&] { return paints.Now() > 0; });
    }

    void Print()
    {
        PrintToFile answer(m_folder + "/printed.pdf", m_frame.GetDocument()->GetNumPages());
        Command(cmd::Print);
        const std::string missed = answer.Missed();
        Record("print_ms", answer.Time(), missed);
    }

    MainFrame& m_frame;
    Viewer& m_view;
    PaintCount m_paints;
    wxString m_folder;
    Wheel m_wheel;
    std::map<std::string, Took> m_times;
    std::string m_failure;
};

// The control: two pages, one small text box on the first.
std::string ControlBytes()
{
    const std::string box =
        "<cw>200</cw>\n<ch>60</ch>\n<xpos>30</xpos>\n<ypos>30</ypos>\n<buffer>" +
        test::WordsRichText(40) + "\x1E</buffer>\n";
    return test::WithValue(test::WorksheetBytes({{static_cast<int>(QuestionType::Label), box}}),
                           "npages", "2");
}

// What steps cost today on the reference machine, in milliseconds, by the step's name.
using Today = std::map<std::string, long>;

// What the control's steps cost today: held to these, the control fails on a slowdown of every
// worksheet alike.
const Today ControlToday = {{"open_ms", 50},  {"paint_ms", 5},      {"wheel_ms", 10},
                            {"zoom_ms", 15},  {"next_page_ms", 10}, {"preview_ms", 40},
                            {"print_ms", 100}};

// The heavy steps of rows that cost well within their budgets today: held to these, a slowdown
// shows before it passes the budget. The open of 250 pictures, decoded on several threads, takes
// more processor time than its budget, though not of the user's time. Their print cost 210 to
// 370 ms on two busy cores, as it works through much memory: held to 200 (600 with the noise
// allowed), the print passes there, and a print of pictures five times as dear (710 ms) fails.
const Today PicturesToday = {{"open_ms", 2500}, {"print_ms", 200}, {"zoom_ms", 450}};
const Today TextBoxesToday = {{"open_ms", 1500}, {"print_ms", 300}};
const Today ReadCrosswordToday = {{"open_ms", 1000}};
const Today ReadFrameworkToday = {{"open_ms", 400}};
const Today ReadQuotationToday = {{"open_ms", 1300}, {"print_ms", 250}};
const Today ReadMagicSquareToday = {{"open_ms", 1300}};

long Of(const Today& today, const std::string& step)
{
    const auto found = today.find(step);
    return found == today.end() ? 0 : found->second;
}

// The steps of the row, each held to its budget or to `today`'s figure where it gives one, and
// the control's, each held to its figure of today.
std::vector<bench::StepTime> Judged(const std::map<std::string, Took>& row,
                                    const std::map<std::string, Took>& control, const Today& today)
{
    const auto budget = [](const std::string& step)
    { return step == "open_ms" ? OpenBudgetMilliseconds : StepBudgetMilliseconds; };
    std::vector<bench::StepTime> times;
    for (const auto& [step, took] : row)
        times.emplace_back(step, took, budget(step), Of(today, step));
    for (const auto& [step, took] : control)
        times.emplace_back("control_" + step, took, budget(step), Of(ControlToday, step));
    return times;
}

// Makes the worksheet in `folder` under the window's view (where the program makes the boxes of
// a placed puzzle); answers its path, or "" when it could not be made.
using Maker = std::function<wxString(Viewer& view, const test::TempDir& folder)>;

Maker Saved(const std::function<std::unique_ptr<Document>(Viewer&)>& make)
{
    return [make](Viewer& view, const test::TempDir& folder)
    {
        const wxString path = folder.Path() + "/worksheet.puz";
        const std::unique_ptr<Document> document = make(view);
        return document && document->Save(FilePath::FromText(path)) ? path : wxString();
    };
}

Maker Written(const std::function<std::string()>& bytes)
{
    return [bytes](Viewer&, const test::TempDir& folder)
    { return folder.Put("worksheet.puz", bytes()); };
}

void RunWorksheet(benchmark::State& state, const Maker& make, const Today& today = {})
{
    const test::TempDir folder;
    AnswerEveryDialog answers;
    answers.Register();
    wxLogNull quiet;
    auto* frame = new MainFrame(Product::Title(), wxPoint(5, 5), wxSize(1024, 758));
    frame->Show();
    WaitFor([frame] { return frame->GetView()->IsShownOnScreen(); });
    const wxString control = folder.Put("control.puz", ControlBytes());
    const wxString path = make(*frame->GetView(), folder);
    std::string missed;
    std::vector<bench::StepTime> times;
    if (path.empty())
        missed = "the worksheet could not be made";
    else
    {
        WorksheetSteps controlSteps(*frame, folder.Path());
        controlSteps.Run(control);
        WorksheetSteps steps(*frame, folder.Path());
        for (auto _ : state)
            steps.Run(path);
        missed = controlSteps.Failure().empty() ? steps.Failure()
                                                : "the control's " + controlSteps.Failure();
        times = Judged(steps.Times(), controlSteps.Times(), today);
    }
    frame->Destroy();
    wxTheApp->ProcessIdle();
    answers.Unregister();
    bench::Report(state, missed, times);
}

using Puzzle = std::unique_ptr<Document> (*)(wxWindow&, const test::WorksheetSize&);

void WizardRow(benchmark::State& state, Puzzle make)
{
    RunWorksheet(state,
                 Saved([make](Viewer& view) { return make(view, test::AsTheWizardMakesIt()); }));
}

void ReaderRow(benchmark::State& state, Puzzle make, const Today& today)
{
    RunWorksheet(state,
                 Saved([make](Viewer& view) { return make(view, test::AsTheReaderTakesIt()); }),
                 today);
}

BENCHMARK_CAPTURE(WizardRow, Crossword, test::CrosswordWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WizardRow, Framework, test::FrameworkWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WizardRow, Quotation, test::QuotationWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WizardRow, MagicSquare, test::MagicSquareWorksheet)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WizardRow, WordSearch, test::WordSearchWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReaderRow, Crossword, test::CrosswordWorksheet, ReadCrosswordToday)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReaderRow, Framework, test::FrameworkWorksheet, ReadFrameworkToday)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReaderRow, Quotation, test::QuotationWorksheet, ReadQuotationToday)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReaderRow, MagicSquare, test::MagicSquareWorksheet, ReadMagicSquareToday)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReaderRow, WordSearch, test::WordSearchWorksheet, Today())
    ->Unit(benchmark::kMillisecond);

void BM_TextBoxes(benchmark::State& state)
{
    RunWorksheet(state, Written(test::TextBoxesBytes), TextBoxesToday);
}
BENCHMARK(BM_TextBoxes)->Unit(benchmark::kMillisecond);

void BM_Pictures(benchmark::State& state)
{
    RunWorksheet(state, Saved([](Viewer&) { return test::PicturesWorksheet(); }), PicturesToday);
}
BENCHMARK(BM_Pictures)->Unit(benchmark::kMillisecond);

void BM_Lines(benchmark::State& state)
{
    RunWorksheet(state, Saved([](Viewer&) { return test::DrawingsWorksheet(true); }));
}
BENCHMARK(BM_Lines)->Unit(benchmark::kMillisecond);

void BM_Shapes(benchmark::State& state)
{
    RunWorksheet(state, Saved([](Viewer&) { return test::DrawingsWorksheet(false); }));
}
BENCHMARK(BM_Shapes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
