// Opening a word list on the crossword wizard's word-list page, as Open Word List does, until the
// user sees the answer: the list is read, the grid filled and painted, and the message about the
// list shown. The lists are as large as the reader takes (8 MiB) in the shapes that once cost
// minutes: one clue of 8 MiB; sixty words and a word of 4 MB; the same 4 MB word twice; 2,000,000
// short lines; a quoted value over 1,000,001 lines; a quote that never closes before 1,000,000
// lines; 500,000 records of two lines each.
//
// A list whose answer takes more than 5 s fails the run, as does a page that then takes more than
// 0.1 s to repaint (the least of three repaints) or a peak of memory above 1.5 GB. A run in which
// the list was refused, no message came when one was due or the grid was never painted fails
// too: it measured nothing. Counters: `repaint_ms`, the page's repaint after the list came, and
// `peak_mb`, the most memory held beyond what was held before the list was opened.
#include "puzzles/CrosswordWizard.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/TextLines.h"
#include "puzzles/WordListFileDialogs.h"
#include "tests/support/Desktop.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <string>

namespace vellomy
{
namespace
{

constexpr long MostMilliseconds = 5000;
constexpr long MostRepaintMilliseconds = 100;
constexpr long long MostBytes = 1500LL << 20;

/// Shows every message box as the user sees it and closes it once it is on the screen, as a user
/// who presses OK at once; other dialogs (a progress window) show as usual.
class MessageCloser : public wxModalDialogHook
{
public:
    MessageCloser()
    {
        Register();
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CloseWhenShown(); });
        m_timer.Start(5);
    }
    ~MessageCloser() override { Unregister(); }
    MessageCloser(const MessageCloser&) = delete;
    MessageCloser& operator=(const MessageCloser&) = delete;

    /// How many message boxes were shown and closed.
    int Closed() const { return m_closed; }

private:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxMessageDialogBase*>(dialog))
            m_box = dialog;
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == m_box)
            m_box = nullptr;
    }

    // GTK runs its message boxes itself: once the box is mapped, its text is laid out and drawn.
    void CloseWhenShown()
    {
        using Mapped = int (*)(void*);
        using Respond = void (*)(void*, int);
        static const auto mapped =
            reinterpret_cast<Mapped>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
        static const auto respond =
            reinterpret_cast<Respond>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
        if (!m_box || !m_box->GetHandle() || !mapped || !respond || !mapped(m_box->GetHandle()))
            return;
        respond(m_box->GetHandle(), -5); // OK
        m_box = nullptr;
        ++m_closed;
    }

    wxDialog* m_box = nullptr;
    int m_closed = 0;
    wxTimer m_timer;
};

/// Repaints `window` with everything on it and waits until `painted` (a window inside it) has
/// painted; answers the milliseconds it took, or -1 when nothing was painted.
long Repaint(wxWindow& window, wxWindow& painted)
{
    int paints = 0;
    auto count = [&paints](wxPaintEvent& event)
    {
        ++paints;
        event.Skip();
    };
    painted.Bind(wxEVT_PAINT, count);
    const wxStopWatch clock;
    window.Refresh();
    window.Update();
    const bool done = test::WaitFor([&paints] { return paints > 0; }, 2 * MostMilliseconds, 1);
    const long took = clock.Time();
    painted.Unbind(wxEVT_PAINT, count);
    return done ? took : -1;
}

void Fail(benchmark::State& state, const std::string& why)
{
    state.SkipWithError(why.c_str());
}

/// Opens the list of `bytes` on the word-list page as Open Word List does, `messages` message
/// boxes expected, and times it until the user has the answer.
void Open(benchmark::State& state, const std::string& bytes, int messages)
{
    const test::TempDir folder;
    const wxString path = folder.Put("list.csv", bytes);
    if (bytes.size() > TextLines::MaxFileBytes)
        return Fail(state, "the list is larger than a word list may be");
    auto* wizard = new CrosswordWizard(nullptr, "Crossword Puzzle");
    EditWordListDialog& page = *wizard->GetWordListPage();
    wizard->ShowPage(&page);
    wizard->Show();
    wxWindow& cells = *page.GetGrid()->GetGridWindow();
    test::WaitFor([&cells] { return cells.IsShownOnScreen(); });
    WordListFileDialogs::SetAnswer([path](wxFileDialog&) { return FilePath::FromText(path); });

    long slowest = 0;
    long repaint = 0;
    long long peak = 0;
    std::string failure;
    for (auto _ : state)
    {
        page.SetRows({});
        Repaint(page, cells);
        const test::PeakMemory memory;
        const wxStopWatch clock;
        MessageCloser closer;
        wxCommandEvent open(wxEVT_BUTTON, EditWordListDialog::OpenId);
        page.GetEventHandler()->ProcessEvent(open);
        const bool painted = Repaint(page, cells) >= 0;
        slowest = std::max(slowest, clock.Time());
        peak = std::max(peak, memory.Growth());
        if (closer.Closed() != messages)
            failure = "the list gave " + std::to_string(closer.Closed()) + " messages, not " +
                      std::to_string(messages);
        else if (!painted || page.GetRows().front().word.empty())
            failure = "the list did not reach the grid";
        repaint = MostMilliseconds;
        for (int i = 0; i < 3; ++i)
            repaint = std::min(repaint, Repaint(page, cells));
    }
    WordListFileDialogs::SetAnswer(nullptr);
    wizard->Destroy();
    wxTheApp->ProcessIdle();

    state.counters["repaint_ms"] = static_cast<double>(repaint);
    state.counters["peak_mb"] = static_cast<double>(peak >> 20);
    if (!failure.empty())
        Fail(state, failure);
    else if (slowest > MostMilliseconds)
        Fail(state, "the answer took " + std::to_string(slowest) + " ms, more than " +
                        std::to_string(MostMilliseconds));
    else if (repaint < 0 || repaint > MostRepaintMilliseconds)
        Fail(state, "a repaint of the page took " + std::to_string(repaint) + " ms, more than " +
                        std::to_string(MostRepaintMilliseconds));
    else if (peak > MostBytes)
        Fail(state, "the list took " + std::to_string(peak >> 20) + " MB of memory, more than " +
                        std::to_string(MostBytes >> 20));
}

const std::string FourMillionLetters(4000000, 'W');

void BM_OneClueOf8MiB(benchmark::State& state)
{
    std::string bytes = "word,";
    while (bytes.size() < TextLines::MaxFileBytes)
        bytes += "lorem ipsum ";
    bytes.resize(TextLines::MaxFileBytes);
    Open(state, bytes, 1); // the clue is too long for a puzzle
}
BENCHMARK(BM_OneClueOf8MiB)->Unit(benchmark::kMillisecond);

void BM_SixtyWordsAndOneOf4MB(benchmark::State& state)
{
    std::string bytes;
    for (int i = 0; i < 60; ++i)
        bytes += "WORD" + std::to_string(100 + i) + ",clue\r\n";
    Open(state, bytes + FourMillionLetters + ",clue\r\n", 1);
}
BENCHMARK(BM_SixtyWordsAndOneOf4MB)->Unit(benchmark::kMillisecond);

void BM_A4MBWordTwice(benchmark::State& state)
{
    Open(state, FourMillionLetters + ",one\r\n" + FourMillionLetters + ",two\r\n", 1);
}
BENCHMARK(BM_A4MBWordTwice)->Unit(benchmark::kMillisecond);

void BM_TwoMillionShortLines(benchmark::State& state)
{
    std::string bytes;
    bytes.reserve(8000000);
    for (int i = 0; i < 2000000; ++i)
    {
        const int n = i % (26 * 26 * 26);
        bytes += static_cast<char>('a' + n / 676);
        bytes += static_cast<char>('a' + n / 26 % 26);
        bytes += static_cast<char>('a' + n % 26);
        bytes += '\n';
    }
    Open(state, bytes, 1);
}
BENCHMARK(BM_TwoMillionShortLines)->Unit(benchmark::kMillisecond);

void BM_AQuotedValueOverAMillionLines(benchmark::State& state)
{
    std::string bytes = "\"W\",\"a\n";
    bytes.reserve(7100000);
    for (int i = 0; i < 999999; ++i)
        bytes += "clue56\n";
    Open(state, bytes + "end\"\n", 1);
}
BENCHMARK(BM_AQuotedValueOverAMillionLines)->Unit(benchmark::kMillisecond);

void BM_AnUnclosedQuoteBeforeAMillionLines(benchmark::State& state)
{
    std::string bytes = "\"W\",\"never closed\n";
    bytes.reserve(7000000);
    for (int i = 0; i < 1000000; ++i)
        bytes += "w" + std::to_string(i % 1000) + ",c\n";
    Open(state, bytes, 1);
}
BENCHMARK(BM_AnUnclosedQuoteBeforeAMillionLines)->Unit(benchmark::kMillisecond);

void BM_HalfAMillionTwoLineRecords(benchmark::State& state)
{
    std::string bytes;
    bytes.reserve(7000000);
    for (int i = 0; i < 500000; ++i)
        bytes += "\"w" + std::to_string(i % 10000) + "\",\"a\nb\"\n";
    Open(state, bytes, 1);
}
BENCHMARK(BM_HalfAMillionTwoLineRecords)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
