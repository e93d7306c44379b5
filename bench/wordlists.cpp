// The word-list page of the crossword wizard with lists as large as the reader takes (8 MiB), until
// the user sees the answer. Opening a list as Open Word List does: the list is read, the grid
// filled and painted, and the message about the list shown; the lists are those that once cost
// minutes: one clue of 8 MiB; sixty words and a word of 4 MB; the same 4 MB word twice; 2,000,000
// short lines; a quoted value over 1,000,001 lines; a quote that never closes before 1,000,000
// lines; 500,000 records of two lines each. Then, on the list of one 8 MiB clue: Save Word List
// until the file is written (`dialog_ms`: until its file dialog is asked for), Next until its
// message names the row, Check Spelling until its first question, and an edit of the clue (the
// user chooses to cut it) until it is kept.
//
// Each is measured three times in a round and the least of each clock counts: other work on a
// busy machine only adds to a run, and a busy spell can cover a whole round, so a round whose
// least wait passed the budget (1 s, and 0.1 s for the page's repaint after a list came) is
// followed by another, up to three. Just before, the same page opens a list of one word and clue
// three times, timed the same way: the control. A benchmark fails when it measured nothing (the
// list was refused, no message came when one was due, the grid was never painted, the file was
// not written whole or no question came), when memory peaks above 1.5 GB, or when what a step
// cost the program passed its budget, or the control's what it costs today (bench/
// StepJudgment.h). Counters: `least_ms`, the least cost of the answer; `repaint_ms`, of the
// page's repaints after a list came; the control's beside them; `over_budget`; and `peak_mb`,
// the most memory held beyond what was held before.
#include "bench/StepClock.h"
#include "bench/StepJudgment.h"
#include "puzzles/CrosswordWizard.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/TextLines.h"
#include "puzzles/WordListCellEditor.h"
#include "puzzles/WordListFileDialogs.h"
#include "puzzles/WordListTable.h"
#include "tests/support/Desktop.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TempDir.h"
#include "textbox/SpellCheckDialog.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vellomy
{
namespace
{

using bench::StepClock;
using bench::Took;

constexpr long MostMilliseconds = 1000;
constexpr long MostRepaintMilliseconds = 100;
constexpr long long MostBytes = 1500LL << 20;
constexpr int Runs = 3;
constexpr int Rounds = 3;

/// Shows every message box as the user sees it and closes it once it is on the screen, as a user
/// who presses OK at once; other dialogs (a progress window) show as usual. The question before
/// a long clue is cut is answered Cut and Edit, as the user who edits it does.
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
        if (dialog->GetTitle() == "Long Clue")
            return wxID_YES;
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

/// Notes when the first Spell Checker question comes and ends the check there, as a user who
/// closes it.
class FirstQuestion : public wxModalDialogHook
{
public:
    explicit FirstQuestion(const StepClock& clock) : m_clock(clock) { Register(); }
    ~FirstQuestion() override { Unregister(); }
    FirstQuestion(const FirstQuestion&) = delete;
    FirstQuestion& operator=(const FirstQuestion&) = delete;

    /// What it took until the question came; nothing when none came.
    const std::optional<Took>& Came() const { return m_came; }

private:
    int Enter(wxDialog* dialog) override
    {
        if (!dynamic_cast<SpellCheckDialog*>(dialog))
            return wxID_NONE;
        if (!m_came)
            m_came = m_clock.Elapsed();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

    const StepClock& m_clock;
    std::optional<Took> m_came;
};

/// Repaints `window` with everything on it and waits until `painted` (a window inside it) has
/// painted; answers what it took, or nothing when nothing was painted.
std::optional<Took> Repaint(wxWindow& window, wxWindow& painted)
{
    int paints = 0;
    auto count = [&paints](wxPaintEvent& event)
    {
        ++paints;
        event.Skip();
    };
    painted.Bind(wxEVT_PAINT, count);
    const StepClock clock;
    window.Refresh();
    window.Update();
    const bool done = test::WaitFor([&paints] { return paints > 0; }, 10 * MostMilliseconds, 1);
    const Took took = clock.Elapsed();
    painted.Unbind(wxEVT_PAINT, count);
    return done ? std::optional<Took>(took) : std::nullopt;
}

/// The least of the times measured, or why a run measured nothing.
class Measured
{
public:
    void Add(const Took& took)
    {
        m_least = m_least ? Took{std::min(m_least->waited, took.waited),
                                 std::min(m_least->worked, took.worked),
                                 std::min(m_least->idle, took.idle)}
                          : took;
    }
    void Fail(std::string why)
    {
        if (m_failure.empty())
            m_failure = std::move(why);
    }
    /// The least wait, in milliseconds; -1 when none was measured.
    long LeastWaited() const { return m_least ? m_least->waited : -1; }
    /// Whether another round is to be measured: none was, or the last missed `most` and a round
    /// is left.
    bool Again(int rounds, long most = MostMilliseconds) const
    {
        return rounds == 0 || (rounds < Rounds && m_failure.empty() && LeastWaited() > most);
    }

    /// What did not happen: the first run that failed, or none measured (`what` names it); ""
    /// when it was measured.
    std::string Missed(const std::string& what) const
    {
        if (!m_failure.empty() || m_least)
            return m_failure;
        return what + ": nothing was measured";
    }

    /// The least times as `step`, held to the budget `most`, or to `today`'s figure where given.
    bench::StepTime Time(const std::string& step, long most = MostMilliseconds,
                         long today = 0) const
    {
        return bench::StepTime(step, m_least.value_or(Took{}), most, today);
    }

private:
    std::optional<Took> m_least;
    std::string m_failure;
};

/// The crossword wizard shown on its word-list page.
class WordListPage
{
public:
    WordListPage() : m_wizard(new CrosswordWizard(nullptr, "Crossword Puzzle"))
    {
        m_wizard->ShowPage(&Page());
        m_wizard->Show();
        test::WaitFor([this] { return Cells().IsShownOnScreen(); });
    }
    ~WordListPage()
    {
        WordListFileDialogs::SetAnswer(nullptr);
        m_wizard->Destroy();
        wxTheApp->ProcessIdle();
    }
    WordListPage(const WordListPage&) = delete;
    WordListPage& operator=(const WordListPage&) = delete;

    CrosswordWizard& Wizard() { return *m_wizard; }
    EditWordListDialog& Page() { return *m_wizard->GetWordListPage(); }
    wxGrid& Grid() { return *Page().GetGrid(); }
    wxWindow& Cells() { return *Grid().GetGridWindow(); }
    bool FirstRowHoldsAWord() { return !Grid().GetTable()->IsEmptyCell(0, 0); }

    /// Presses the page's button `id`, or the wizard's when `wizard`.
    void Press(int id, bool wizard = false)
    {
        wxWindow* button = wizard ? m_wizard->FindWindow(id) : Page().FindWindow(id);
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(button);
        button->ProcessWindowEvent(press);
    }

    /// Opens the list at `path` with Open Word List.
    void Open(const wxString& path)
    {
        WordListFileDialogs::SetAnswer([path](wxFileDialog&) { return FilePath::FromText(path); });
        Press(EditWordListDialog::OpenId);
        WordListFileDialogs::SetAnswer(nullptr);
    }

private:
    CrosswordWizard* m_wizard;
};

/// The opening of lists on one page: until the user has the answer, then the page's repaints.
struct Opening
{
    Measured answer;
    Measured repaint;
    long long peak = 0; ///< the most memory held beyond what was held before, in bytes
};

/// Opens the list at `path` on an empty page as Open Word List does, `messages` message boxes
/// expected (any number when below 0), and times it until the user has the answer; then times
/// three repaints of the page.
void OpenOnce(WordListPage& page, const wxString& path, int messages, Opening& opening)
{
    page.Page().SetRows({});
    Repaint(page.Page(), page.Cells());
    const test::PeakMemory memory;
    const StepClock clock;
    MessageCloser closer;
    page.Open(path);
    const bool painted = Repaint(page.Page(), page.Cells()).has_value();
    const Took took = clock.Elapsed();
    opening.peak = std::max(opening.peak, memory.Growth());
    if (messages >= 0 && closer.Closed() != messages)
        opening.answer.Fail("the list gave " + std::to_string(closer.Closed()) + " messages, not " +
                            std::to_string(messages));
    else if (!painted || !page.FirstRowHoldsAWord())
        opening.answer.Fail("the list did not reach the grid");
    else
        opening.answer.Add(took);
    for (int i = 0; i < 3; ++i)
        if (const std::optional<Took> again = Repaint(page.Page(), page.Cells()))
            opening.repaint.Add(*again);
}

/// The control: a list of one word and its clue opened on the page, `Runs` times.
Opening OpenTheControl(WordListPage& page)
{
    const test::TempDir folder;
    const wxString path = folder.Put("control.csv", "word,clue\r\n");
    Opening control;
    for (int run = 0; run < Runs; ++run)
        OpenOnce(page, path, -1, control);
    return control;
}

// What the control's answer and its repaint cost today on the reference machine, in
// milliseconds: held to these, the control fails on a slowdown of every list alike.
constexpr long ControlAnswerToday = 40;
constexpr long ControlRepaintToday = 5;

bench::StepTime ControlAnswer(const Opening& control)
{
    return control.answer.Time("control_least_ms", MostMilliseconds, ControlAnswerToday);
}

bench::StepTime ControlRepaint(const Opening& control)
{
    return control.repaint.Time("control_repaint_ms", MostRepaintMilliseconds, ControlRepaintToday);
}

/// What did not happen in the row, its control first, or what held too much memory; "" when all
/// did as it should.
std::string Missed(const Opening& control, const std::vector<std::string>& row, long long peak)
{
    if (std::string missed = control.answer.Missed("the control"); !missed.empty())
        return missed;
    for (const std::string& missed : row)
        if (!missed.empty())
            return missed;
    if (peak > MostBytes)
        return "the list took " + std::to_string(peak >> 20) + " MB of memory, more than " +
               std::to_string(MostBytes >> 20);
    return std::string();
}

/// Opens the list of `bytes` on the word-list page as Open Word List does, `messages` message
/// boxes expected, and times it until the user has the answer.
void OpenList(benchmark::State& state, const std::string& bytes, int messages)
{
    if (bytes.size() > TextLines::MaxFileBytes)
    {
        state.SkipWithError("the list is larger than a word list may be");
        return;
    }
    const test::TempDir folder;
    const wxString path = folder.Put("list.csv", bytes);
    WordListPage page;
    const Opening control = OpenTheControl(page);
    Opening opening;
    for (auto _ : state)
        for (int round = 0;
             opening.answer.Again(round) || opening.repaint.Again(round, MostRepaintMilliseconds);
             ++round)
            for (int run = 0; run < Runs; ++run)
                OpenOnce(page, path, messages, opening);
    const std::string missed = Missed(
        control,
        {opening.answer.Missed("the answer"), opening.repaint.Missed("a repaint of the page")},
        opening.peak);
    bench::Report(state, missed,
                  {opening.answer.Time("least_ms"),
                   opening.repaint.Time("repaint_ms", MostRepaintMilliseconds),
                   ControlAnswer(control), ControlRepaint(control)});
    state.counters["peak_mb"] = static_cast<double>(opening.peak >> 20);
}

const std::string FourMillionLetters(4000000, 'W');

/// "word," and a clue of "lorem ipsum " repeated: a file of the largest list there is, 8 MiB,
/// which saves within what the reader takes.
std::string ListOfOneClueOf8MiB()
{
    std::string bytes = "word,";
    bytes.reserve(TextLines::ListBytes);
    while (bytes.size() < TextLines::ListBytes)
        bytes += "lorem ipsum ";
    bytes.resize(TextLines::ListBytes);
    return bytes;
}

void BM_OneClueOf8MiB(benchmark::State& state)
{
    OpenList(state, ListOfOneClueOf8MiB(), 1); // the clue is too long for a puzzle
}
BENCHMARK(BM_OneClueOf8MiB)->Unit(benchmark::kMillisecond);

void BM_SixtyWordsAndOneOf4MB(benchmark::State& state)
{
    std::string bytes;
    for (int i = 0; i < 60; ++i)
        bytes += "WORD" + std::to_string(100 + i) + ",clue\r\n";
    OpenList(state, bytes + FourMillionLetters + ",clue\r\n", 1);
}
BENCHMARK(BM_SixtyWordsAndOneOf4MB)->Unit(benchmark::kMillisecond);

void BM_A4MBWordTwice(benchmark::State& state)
{
    OpenList(state, FourMillionLetters + ",one\r\n" + FourMillionLetters + ",two\r\n", 1);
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
    OpenList(state, bytes, 1);
}
BENCHMARK(BM_TwoMillionShortLines)->Unit(benchmark::kMillisecond);

void BM_AQuotedValueOverAMillionLines(benchmark::State& state)
{
    std::string bytes = "\"W\",\"a\n";
    bytes.reserve(7100000);
    for (int i = 0; i < 999999; ++i)
        bytes += "clue56\n";
    OpenList(state, bytes + "end\"\n", 1);
}
BENCHMARK(BM_AQuotedValueOverAMillionLines)->Unit(benchmark::kMillisecond);

void BM_AnUnclosedQuoteBeforeAMillionLines(benchmark::State& state)
{
    std::string bytes = "\"W\",\"never closed\n";
    bytes.reserve(7000000);
    for (int i = 0; i < 1000000; ++i)
        bytes += "w" + std::to_string(i % 1000) + ",c\n";
    OpenList(state, bytes, 1);
}
BENCHMARK(BM_AnUnclosedQuoteBeforeAMillionLines)->Unit(benchmark::kMillisecond);

void BM_HalfAMillionTwoLineRecords(benchmark::State& state)
{
    std::string bytes;
    bytes.reserve(7000000);
    for (int i = 0; i < 500000; ++i)
        bytes += "\"w" + std::to_string(i % 10000) + "\",\"a\nb\"\n";
    OpenList(state, bytes, 1);
}
BENCHMARK(BM_HalfAMillionTwoLineRecords)->Unit(benchmark::kMillisecond);

/// What a user does on the page once the list of one 8 MiB clue is open: what it took is added
/// to `measured`, or why it did not happen.
using ActOnTheList = std::function<void(WordListPage&, Measured& measured)>;

/// Opens the list of one 8 MiB clue and measures `act` on it; the clue is put back as it was
/// after each run.
void OnTheClueOf8MiB(benchmark::State& state, const char* what, const ActOnTheList& act)
{
    const test::TempDir folder;
    const std::string bytes = ListOfOneClueOf8MiB();
    const wxString path = folder.Put("list.csv", bytes);
    const wxString clue(bytes.substr(5));
    WordListPage page;
    const Opening control = OpenTheControl(page);
    {
        MessageCloser closer;
        page.Open(path);
    }
    Measured measured;
    long long peak = 0;
    for (auto _ : state)
        for (int round = 0; measured.Again(round); ++round)
            for (int run = 0; run < Runs; ++run)
            {
                if (static_cast<WordListTable*>(page.Grid().GetTable())->Value(0, 1) != clue)
                    page.Page().SetRows({{"word", clue}});
                const test::PeakMemory memory;
                act(page, measured);
                peak = std::max(peak, memory.Growth());
            }
    bench::Report(state, Missed(control, {measured.Missed(what)}, peak),
                  {measured.Time("least_ms"), ControlAnswer(control)});
    state.counters["peak_mb"] = static_cast<double>(peak >> 20);
}

void BM_SaveWordListOfAClueOf8MiB(benchmark::State& state)
{
    Measured dialog;
    OnTheClueOf8MiB(state, "Save Word List",
                    [&dialog](WordListPage& page, Measured& measured)
                    {
                        const test::TempDir folder;
                        const wxString path = folder.Path() + "/saved.csv";
                        const StepClock clock;
                        std::optional<Took> asked;
                        WordListFileDialogs::SetAnswer(
                            [&](wxFileDialog&)
                            {
                                asked = clock.Elapsed();
                                return FilePath::FromText(path);
                            });
                        MessageCloser closer;
                        page.Press(EditWordListDialog::SaveId);
                        const Took took = clock.Elapsed();
                        WordListFileDialogs::SetAnswer(nullptr);
                        // "word" and the clue, each between quotes, a comma and CR LF.
                        const wxULongLong whole = ListOfOneClueOf8MiB().size() + 6;
                        if (!asked)
                            measured.Fail("no file dialog was asked for");
                        else if (wxFileName::GetSize(path) != whole)
                            measured.Fail("the list was not saved whole");
                        else
                        {
                            measured.Add(took);
                            dialog.Add(*asked);
                        }
                    });
    state.counters["dialog_ms"] = static_cast<double>(dialog.LeastWaited());
}
BENCHMARK(BM_SaveWordListOfAClueOf8MiB)->Unit(benchmark::kMillisecond);

void BM_NextOnAClueOf8MiB(benchmark::State& state)
{
    OnTheClueOf8MiB(state, "Next",
                    [](WordListPage& page, Measured& measured)
                    {
                        const StepClock clock;
                        MessageCloser closer;
                        page.Press(wxID_FORWARD, true);
                        const Took took = clock.Elapsed();
                        if (closer.Closed() != 1)
                            measured.Fail("Next gave no message");
                        else if (page.Wizard().GetCurrentPage() != &page.Page())
                            measured.Fail("Next left the page");
                        else
                            measured.Add(took);
                    });
}
BENCHMARK(BM_NextOnAClueOf8MiB)->Unit(benchmark::kMillisecond);

void BM_CheckSpellingOfAClueOf8MiB(benchmark::State& state)
{
    OnTheClueOf8MiB(state, "the first question of Check Spelling",
                    [](WordListPage& page, Measured& measured)
                    {
                        const StepClock clock;
                        const FirstQuestion question(clock);
                        MessageCloser closer;
                        page.Press(EditWordListDialog::SpellingId);
                        if (!question.Came())
                            measured.Fail("Check Spelling asked nothing (no speller?)");
                        else
                            measured.Add(*question.Came());
                    });
}
BENCHMARK(BM_CheckSpellingOfAClueOf8MiB)->Unit(benchmark::kMillisecond);

void BM_AnEditOfAClueOf8MiBKept(benchmark::State& state)
{
    OnTheClueOf8MiB(
        state, "an edit of the clue",
        [](WordListPage& page, Measured& measured)
        {
            wxGrid& grid = page.Grid();
            const StepClock clock;
            MessageCloser closer;
            grid.SetGridCursor(0, 1);
            grid.EnableCellEditControl();
            if (!test::WaitFor([&grid] { return grid.IsCellEditControlShown(); },
                               10 * MostMilliseconds, 1))
            {
                measured.Fail("the clue's editor did not open");
                return;
            }
            wxGridCellEditor* editor = grid.GetCellEditor(0, 1);
            auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
            editor->DecRef();
            if (text)
            {
                // The cut clue fills the editor: its last character makes room.
                const long end = text->GetLastPosition();
                text->Remove(end - 1, end);
                text->SetInsertionPointEnd();
                text->WriteText("Z");
            }
            grid.DisableCellEditControl();
            const Took took = clock.Elapsed();
            const wxString& kept = static_cast<WordListTable*>(grid.GetTable())->Value(0, 1);
            if (kept.length() != WordListCellEditor::MostCharacters || !kept.EndsWith("Z"))
                measured.Fail("the edit was not kept as the user chose");
            else
                measured.Add(took);
        });
}
BENCHMARK(BM_AnEditOfAClueOf8MiBKept)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
