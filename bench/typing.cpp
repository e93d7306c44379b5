// Typing into a text box of the real main window, as the user types: each key goes through the
// text box's key handler, the buffer's layout, the page view's and the main window's answer to
// typing (the document unsaved, the commands' states), the window's idle-time updates and the
// paint of all that the key asked to repaint (the text box and the page and window behind it),
// before the next key. Letters and Backspaces, and the arrow keys Left and Right, each of which
// shows the format at the caret on the toolbar. Bold on a word and the toolbar's Undo of it take
// the same way. Processor time counts the whole program (the X connection included), not only
// the thread's.
//
// An edit costs what it changes: in the first paragraph of a box of 1,000,000 characters a key,
// Bold and Undo each take at most 1.3 times what they take in the one-line box. Bold and Undo
// are measured in turns in both boxes, several runs each, and their benchmarks fail when the
// big box's least time passes 1.3 times the compared box's (times_compared) in every one of
// three rounds.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/Product.h"
#include "bench/StepClock.h"
#include "document/Document.h"
#include "document/TextObject.h"
#include "richtext/RichTextFont.h"
#include "tests/support/Desktop.h"
#include "tests/support/Prose.h"
#include "tests/support/RepaintCounter.h"
#include "tests/support/TempDir.h"
#include "textbox/CustomRichTextCtrl.h"
#include "view/ViewGeometry.h"
#include "view/Viewer.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vellomy
{
namespace
{

// Where the box stands on the page, in page units.
constexpr int BoxX = 100;
constexpr int BoxY = 100;

// A document of one page holding one text box of `size` with `text` in 12-point serif, a
// paragraph for each of its lines.
std::string DocumentWithOneBox(const wxSize& size, const wxString& text)
{
    const std::string paragraphStart =
        "<paragraph>\n<text textcolor=\"#000000\" fontsize=\"12\" fontstyle=\"90\" "
        "fontweight=\"90\" fontunderlined=\"0\" fontface=\"Liberation Serif\">";
    const std::string paragraphEnd = "</text>\n</paragraph>\n";
    wxString paragraphs = text;
    paragraphs.Replace("\n", paragraphEnd + paragraphStart);
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n"
        "<paragraphlayout textcolor=\"#000000\" fontsize=\"12\" fontstyle=\"90\" "
        "fontweight=\"90\" fontunderlined=\"0\" fontface=\"Liberation Serif\" alignment=\"1\" "
        "parspacingafter=\"0\" parspacingbefore=\"0\" linespacing=\"10\">\n" +
        paragraphStart + paragraphs.utf8_string() + paragraphEnd +
        "</paragraphlayout>\n</richtext>\n";
    return "<kvd>\n<formatversion>1</formatversion>\n<xmargin>30</xmargin>\n<ymargin>30</ymargin>\n"
           "<version>5</version>\n<project>5</project>\n<title></title><nquestions>0</nquestions>\n"
           "<ncells>1</ncells>\n<npages>1</npages>\n<pagenumbering>1</pagenumbering>\n"
           "<orientation>1</orientation>\n<q>\n<type>5</type>\n<ch>" +
           std::to_string(size.y) + "</ch>\n<cw>" + std::to_string(size.x) +
           "</cw>\n<isselect>1</isselect>\n<isregen>0</isregen>\n<qcolor>black</qcolor>\n"
           "<order>1</order>\n<xpos>" +
           std::to_string(BoxX) + "</xpos>\n<ypos>" + std::to_string(BoxY) +
           "</ypos>\n<rot>0</rot>\n<cp>1</cp>\n<pageon>1</pageon\n><buffer>" + xml +
           "\x1E</buffer>\n</q>\n</kvd>\n";
}

// The main window with the document of one box open and the box being edited, the caret after
// position `caret`. Each step waits for what it brings about, and a step that does not happen
// leaves the window without a control and says which it was.
class TypingWindow
{
public:
    TypingWindow(const wxSize& size, const wxString& text, long caret)
        : m_path(m_folder.Put("typing.puz", DocumentWithOneBox(size, text)))
    {
        m_frame = new MainFrame(Product::Title(), wxPoint(0, 0), wxSize(1260, 1000));
        m_frame->Show();
        if (!test::WaitFor([this] { return Shown(*m_frame->GetView()); }))
        {
            m_fault = "the main window did not show";
            return;
        }
        if (!m_frame->OpenFile(FilePath::FromText(m_path)) ||
            m_frame->GetDocument()->GetQuestions().empty())
        {
            m_fault = "the document did not open";
            return;
        }
        Click(BoxX + 10, BoxY + 10);
        auto* box = dynamic_cast<TextObject*>(m_frame->GetDocument()->GetQuestions().front());
        if (!test::WaitFor(
                [box] { return box && box->GetEditState() && Shown(*box->GetRichTextCtrl()); }))
        {
            m_fault = "the box could not be opened for editing";
            return;
        }
        box->GetRichTextCtrl()->SetInsertionPoint(caret + 1);
        box->GetRichTextCtrl()->SetFocus();
        if (!test::WaitFor([box] { return box->GetRichTextCtrl()->HasFocus(); }))
        {
            m_fault = "the box did not take the focus";
            return;
        }
        // A key is measured with the paint it asks for: the window must be on the screen, not
        // only shown, or nothing paints.
        if (!Paints(*box->GetRichTextCtrl()))
        {
            m_fault = "the box did not paint";
            return;
        }
        m_control = box->GetRichTextCtrl();
    }
    ~TypingWindow()
    {
        const wxWeakRef<MainFrame> frame(m_frame);
        m_frame->Destroy();
        test::WaitFor([&frame] { return !frame; });
    }
    TypingWindow(const TypingWindow&) = delete;
    TypingWindow& operator=(const TypingWindow&) = delete;

    // Why the box is not being edited; null when it is.
    const char* Fault() const { return m_fault; }
    // The box's control while it is edited; null when a step of the set-up did not happen.
    CustomRichTextCtrl* Control() const { return m_control; }
    long Length() const { return m_control->GetLastPosition(); }
    wxString SizeShown() const { return m_frame->GetFontSizeBox()->GetValue(); }

    // One key as the toolkit delivers it (pressed, typed, released), then what the window does
    // once the key is handled: its pending and idle-time work and the paint it asked for.
    void Key(int key)
    {
        const bool character = key < WXK_START && key != WXK_BACK;
        for (const wxEventType type : {wxEVT_KEY_DOWN, wxEVT_CHAR, wxEVT_KEY_UP})
        {
            wxKeyEvent event(type);
            event.m_keyCode = key;
            event.m_uniChar = character ? key : 0;
            event.SetEventObject(m_control);
            m_control->GetEventHandler()->ProcessEvent(event);
        }
        Answer();
    }

    // A tool of the main toolbar pressed (a check tool changes its state first, as under the
    // pointer), then what the window does once the press is handled.
    void PressTool(int id)
    {
        wxToolBar& bar = *m_frame->GetMainToolBar();
        if (const wxToolBarToolBase* tool = bar.FindById(id); tool && tool->CanBeToggled())
            bar.ToggleTool(id, !bar.GetToolState(id));
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(&bar);
        bar.ProcessWindowEvent(event);
        Answer();
    }

    // The window and its box take the keyboard back from another window; false when they
    // could not.
    bool TakeKeyboard()
    {
        m_frame->Raise();
        m_control->SetFocus();
        return test::WaitFor([this] { return m_control->HasFocus(); });
    }

    // The box edited again (Undo ends its editing) with `from` to `to` selected; false when it
    // could not be.
    bool SelectInBox(long from, long to)
    {
        if (!m_control->GetEditState())
            Click(BoxX + 10, BoxY + 10);
        if (!m_control->GetEditState())
            return false;
        m_control->SetSelection(from, to);
        Answer();
        return m_control->HasSelection();
    }

private:
    // What the window does after input: its pending and idle-time work and the paint asked for.
    void Answer()
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        m_frame->Update();
    }

    // A press and a release of the left button at a page point, as the page view gets them.
    void Click(int x, int y)
    {
        Viewer& view = *m_frame->GetView();
        const double zoom = view.GetZoom();
        const Document& document = *m_frame->GetDocument();
        const wxPoint origin = ViewGeometry::PagePlacement(
            view.GetClientSize(),
            ViewGeometry::ZoomedSize(document.GetWidth(), document.GetHeight(), zoom));
        const wxPoint at = view.CalcScrolledPosition(
            origin + wxPoint(ViewGeometry::Round(x * zoom), ViewGeometry::Round(y * zoom)));
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        {
            wxMouseEvent event(type);
            event.m_x = at.x;
            event.m_y = at.y;
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            event.SetEventObject(&view);
            view.GetEventHandler()->ProcessEvent(event);
        }
    }

    // Whether the window paints when asked to.
    static bool Paints(wxWindow& window)
    {
        test::RepaintCounter paints(window);
        return test::WaitFor([&paints] { return paints.Paints() > 0; });
    }

    // A window on the screen, with a size of its own.
    static bool Shown(const wxWindow& window)
    {
        return window.IsShownOnScreen() && window.GetClientSize().x > 0 &&
               window.GetClientSize().y > 0;
    }

    test::TempDir m_folder;
    wxString m_path;
    MainFrame* m_frame = nullptr;
    CustomRichTextCtrl* m_control = nullptr;
    const char* m_fault = nullptr;
};

using test::Sentences;

// A key that did not reach the box would measure nothing.
bool KeysReach(benchmark::State& state, TypingWindow& window, int key,
               const std::function<bool()>& reached, int undo)
{
    if (!window.Control())
    {
        state.SkipWithError(window.Fault());
        return false;
    }
    window.Key(key);
    const bool ok = reached();
    window.Key(undo);
    if (!ok)
        state.SkipWithError("the keys do not reach the box");
    return ok;
}

// A letter and a Backspace take turns, so the text stays as it was. Each letter is another one,
// typed a place further on than the last (going round the places before `caret`), so that every
// letter makes a text the box has not held lately, as typing does; the Backspace gives back the
// text of before, as it does when it takes back a typing error.
void TypeLetters(benchmark::State& state, TypingWindow& window, long caret)
{
    const long length = window.Control() ? window.Length() : 0;
    if (!KeysReach(
            state, window, 'x', [&] { return window.Length() == length + 1; }, WXK_BACK))
        return;
    constexpr long Places = 16;
    long typed = 0;
    bool letter = true;
    for (auto _ : state)
    {
        if (letter)
        {
            state.PauseTiming();
            window.Control()->SetInsertionPoint(caret - Places + 1 + typed % Places);
            state.ResumeTiming();
            window.Key('a' + static_cast<int>((typed / Places) % 26));
            ++typed;
        }
        else
        {
            window.Key(WXK_BACK);
        }
        letter = !letter;
    }
    if (!letter)
        window.Key(WXK_BACK);
}

// Whether the text at `position` is bold.
bool BoldAt(CustomRichTextCtrl& control, long position)
{
    wxTextAttrEx style;
    control.GetStyle(position, style);
    return style.GetFont().GetWeight() == RichTextFont::BoldCode;
}

// The word before `caret` selected and the toolbar's Bold pressed on it; false, with the error
// reported, when the word did not turn bold.
bool BoldReaches(benchmark::State& state, TypingWindow& window, long caret)
{
    if (!window.Control())
    {
        state.SkipWithError(window.Fault());
        return false;
    }
    if (!window.SelectInBox(caret - 4, caret))
    {
        state.SkipWithError("the word could not be selected");
        return false;
    }
    window.PressTool(cmd::Bold);
    if (!BoldAt(*window.Control(), caret - 2))
    {
        state.SkipWithError("Bold does not reach the box");
        return false;
    }
    return true;
}

// Left and Right in turns: each shows the format at the caret on the toolbar.
void MoveCaret(benchmark::State& state, TypingWindow& window)
{
    const long caret = window.Control() ? window.Control()->GetCaretPosition() : 0;
    if (!KeysReach(
            state, window, WXK_LEFT,
            [&] { return window.Control()->GetCaretPosition() == caret - 1; }, WXK_RIGHT))
        return;
    bool left = true;
    for (auto _ : state)
    {
        window.Key(left ? WXK_LEFT : WXK_RIGHT);
        left = !left;
    }
    if (!left)
        window.Key(WXK_RIGHT);
}

// A one-line box, the caret at the end of its text.
constexpr int OneLineCaret = 20;
const wxSize OneLineBox(500, 40);
const char* const OneLine = "Hello, a line of text";

// One paragraph of 20,000 characters in a box as tall as a box gets, the caret near the top, so
// that every line after it moves along.
constexpr int LongCaret = 300;
const wxSize LongBox(500, CustomRichTextCtrl::MaxSide);

void BM_KeyInOneLineBox(benchmark::State& state)
{
    TypingWindow window(OneLineBox, OneLine, OneLineCaret);
    TypeLetters(state, window, OneLineCaret);
}
BENCHMARK(BM_KeyInOneLineBox)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_KeyInLongParagraph(benchmark::State& state)
{
    TypingWindow window(LongBox, Sentences(20000), LongCaret);
    TypeLetters(state, window, LongCaret);
}
BENCHMARK(BM_KeyInLongParagraph)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// `count` paragraphs of 200 characters each.
wxString ShortParagraphs(int count)
{
    const wxString paragraph = Sentences(199) + "\n";
    wxString text;
    text.reserve(static_cast<size_t>(count) * paragraph.length());
    for (int i = 0; i < count; ++i)
        text += paragraph;
    return text.Left(text.length() - 1);
}

// A box of 1,000 or 5,000 such paragraphs (200,000 or 1,000,000 characters), the caret where it
// stands in the one-line box: a key costs what it changes, not what the box holds.
void BM_KeyInFirstOfManyParagraphs(benchmark::State& state)
{
    TypingWindow window(LongBox, ShortParagraphs(static_cast<int>(state.range(0))), OneLineCaret);
    TypeLetters(state, window, OneLineCaret);
}
BENCHMARK(BM_KeyInFirstOfManyParagraphs)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Least(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// One measured edit of a window's box, with what it needs done first unmeasured; false, with
// the error reported, when the edit did not happen.
struct MeasuredEdit
{
    std::function<bool(benchmark::State&, TypingWindow&, long caret)> prepare;
    std::function<void(TypingWindow&)> edit;
};

// A box of `text`, `size`, the caret where it stands in the one-line box.
struct BoxToEdit
{
    wxSize size;
    wxString text;
};

// The edit in a box to compare with and in the first paragraph of a box of 1,000,000
// characters, in turns, `Runs` times each after a round not counted: the least time in the big
// box may be at most 1.3 times the least in the other box, in one of up to three rounds. Other
// work on the machine only adds to a run, so the least is the edit's own cost, and turns let
// both boxes meet the same moments; the medians are reported beside it. The one-line box's cost
// is reported too.
void CompareWithBox(benchmark::State& state, const MeasuredEdit& measured, const BoxToEdit& other)
{
    constexpr int Runs = 15;
    constexpr int Rounds = 3;
    constexpr double MostTimesTheOther = 1.3;
    TypingWindow oneLine(OneLineBox, OneLine, OneLineCaret);
    TypingWindow compared(other.size, other.text, OneLineCaret);
    TypingWindow big(LongBox, ShortParagraphs(5000), OneLineCaret);
    std::vector<double> inOneLine;
    std::vector<double> inCompared;
    std::vector<double> inBig;
    const auto run = [&](TypingWindow& window, std::vector<double>& times)
    {
        if (!window.TakeKeyboard())
        {
            state.SkipWithError("the box did not take the keyboard back");
            return false;
        }
        if (!measured.prepare(state, window, OneLineCaret))
            return false;
        const double start = bench::ProcessMilliseconds();
        measured.edit(window);
        times.push_back(bench::ProcessMilliseconds() - start);
        return true;
    };
    // `Runs` runs of each box in turns; the first, not counted, makes what each box's first
    // edit makes once.
    const auto measureInTurns = [&]
    {
        for (int i = 0; i <= Runs; ++i)
        {
            if (i <= 1)
            {
                inOneLine.clear();
                inCompared.clear();
                inBig.clear();
            }
            if (!run(oneLine, inOneLine) || !run(compared, inCompared) || !run(big, inBig))
                return false;
        }
        return true;
    };
    int rounds = 0;
    for (auto _ : state)
    {
        // A busy spell of the machine can cover a whole round; a big box that costs more
        // than it should misses in every round.
        do
        {
            if (!measureInTurns())
                return;
        } while (++rounds < Rounds && Least(inBig) > MostTimesTheOther * Least(inCompared));
        state.SetIterationTime(1e-3 * Median(inBig));
    }
    if (inBig.empty() || Least(inOneLine) <= 0 || Least(inCompared) <= 0)
    {
        state.SkipWithError("nothing was measured");
        return;
    }
    const double ratio = Least(inBig) / Least(inCompared);
    state.counters["one_line_ms"] = Median(inOneLine);
    state.counters["compared_ms"] = Median(inCompared);
    state.counters["big_box_ms"] = Median(inBig);
    state.counters["times_compared"] = ratio;
    state.counters["times_one_line"] = Least(inBig) / Least(inOneLine);
    state.counters["rounds"] = rounds;
    if (ratio > MostTimesTheOther)
    {
        // The message is copied by the library.
        const std::string why = "the edit in the big box costs " + std::to_string(ratio) +
                                " times the one in the box it is compared with, more than 1.3";
        state.SkipWithError(why.c_str());
    }
}

// Bold pressed on the word before the caret, which is then plain again.
void BM_BoldAgainstOneLineBox(benchmark::State& state)
{
    const auto plainWord = [](benchmark::State& s, TypingWindow& window, long caret)
    {
        if (!window.Control() || !window.SelectInBox(caret - 4, caret))
        {
            s.SkipWithError("the word could not be selected");
            return false;
        }
        if (BoldAt(*window.Control(), caret - 2))
            window.PressTool(cmd::Bold);
        if (BoldAt(*window.Control(), caret - 2))
        {
            s.SkipWithError("Bold does not reach the box");
            return false;
        }
        return true;
    };
    CompareWithBox(state, {plainWord, [](TypingWindow& w) { w.PressTool(cmd::Bold); }},
                   {OneLineBox, OneLine});
}
BENCHMARK(BM_BoldAgainstOneLineBox)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The toolbar's Undo of Bold on the word before the caret. Undo ends the editing and the main
// window paints again all it shows, so it is compared with a box that shows the same page of
// text but holds only 10,000 characters: what the big box holds beyond the screen costs nothing.
void BM_UndoAgainstAScreenfulBox(benchmark::State& state)
{
    CompareWithBox(state, {BoldReaches, [](TypingWindow& w) { w.PressTool(cmd::Undo); }},
                   {LongBox, ShortParagraphs(50)});
}
BENCHMARK(BM_UndoAgainstAScreenfulBox)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_ArrowInOneLineBox(benchmark::State& state)
{
    TypingWindow window(OneLineBox, OneLine, OneLineCaret);
    MoveCaret(state, window);
}
BENCHMARK(BM_ArrowInOneLineBox)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ArrowInLongParagraph(benchmark::State& state)
{
    TypingWindow window(LongBox, Sentences(20000), LongCaret);
    MoveCaret(state, window);
}
BENCHMARK(BM_ArrowInLongParagraph)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
} // namespace vellomy
