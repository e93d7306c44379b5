// Undo checkpoints on a page of 20 shapes and one text box: 200 nudges of a shape, each a
// checkpoint as the main window takes it, then 200 undos and 200 redos. The text box holds either
// 20,000 characters in 20 paragraphs or a one-line title, so the two runs show what the long text
// costs each step. After every step the text boxes are laid out as the next paint would do it.
// Counters: nudge_ms, undo_ms and redo_ms per step; history_bytes_per_nudge, what the history
// grows by per nudge on a fresh page; record_bytes_per_nudge, the least one checkpoint of the
// page holds (every object's geometry record and the document's entries); text_xml_bytes, the
// size of the text box's contents as stored.
#include "document/Document.h"
#include "document/Shape.h"
#include "textbox/CustomRichTextCtrl.h"
#include "textbox/Label.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <wx/frame.h>

#include <chrono>
#include <memory>
#include <vector>

namespace vellomy
{
namespace
{

constexpr int Steps = 200;
constexpr int ShapeCount = 20;

// Bytes the program holds on its heap: what the history grew by between two readings.
double HeapInUse()
{
    return static_cast<double>(mallinfo2().uordblks);
}

wxString LongText()
{
    const wxString words = wxT("The quick brown fox jumps over the lazy dog. Pack my box with "
                               "five dozen liquor jugs, then tally them up. ");
    wxString paragraph;
    while (paragraph.length() < 999)
        paragraph += words;
    paragraph.Truncate(999);
    wxString text;
    for (int i = 0; i < 20; ++i)
        text += paragraph + wxT("\n");
    return text;
}

// One page as the user builds it: the text box first, then the shapes above it.
class UndoPage
{
public:
    explicit UndoPage(bool longText)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "bench");
        m_document.AddPage();
        auto box = std::make_unique<Label>(new CustomRichTextCtrl(m_frame, wxSize(700, 900), 106));
        box->SetText(longText ? LongText() : wxString(wxT("Puzzle sheet")));
        box->SetPosition(40, 40);
        m_box = box.get();
        m_document.Add(std::move(box));
        for (int i = 0; i < ShapeCount; ++i)
        {
            auto shape = std::make_unique<Shape>(Shapes::Rectangle, 40, 30);
            shape->SetPosition(60 + (i % 5) * 120, 100 + (i / 5) * 150);
            m_shapes.push_back(m_document.Add(std::move(shape)));
        }
        Checkpoint();
        LayOutText();
    }
    ~UndoPage() { m_frame->Destroy(); }
    UndoPage(const UndoPage&) = delete;
    UndoPage& operator=(const UndoPage&) = delete;

    // A nudge of a shape as the page view makes it: typing not yet recorded first, then the
    // move and the main window's checkpoint.
    void Nudge(int step)
    {
        if (m_document.LogTextObjects())
            Checkpoint();
        Question* shape = m_shapes[static_cast<size_t>(step) % m_shapes.size()];
        shape->SetX(shape->GetX() + 2);
        Checkpoint();
        LayOutText();
    }
    void Undo()
    {
        if (m_document.LogTextObjects())
            Checkpoint();
        m_document.SetAllLabelsEditState(false);
        m_document.Restore(m_document.GetHistoryIndex() - 1, true);
        LayOutText();
    }
    void Redo()
    {
        m_document.SetAllLabelsEditState(false);
        m_document.Restore(m_document.GetHistoryIndex() + 1, false);
        LayOutText();
    }
    // Back to the one first snapshot, so that every round starts alike.
    void Reset()
    {
        m_document.Restore(0, true);
        Checkpoint();
        LayOutText();
    }
    long TextLength() const { return static_cast<long>(m_box->GetText().length()); }
    size_t TextXmlBytes() const
    {
        std::string xml;
        m_box->GetRichTextCtrl()->SaveXml(xml);
        return xml.size();
    }

private:
    void Checkpoint()
    {
        m_document.Log();
        m_document.SetLayout();
    }
    // What the next paint does first: a text whose layout is out of date is laid out again.
    void LayOutText() { m_box->GetRichTextCtrl()->LayoutContent(false); }

    wxFrame* m_frame;
    Document m_document{"bench", 1};
    Label* m_box = nullptr;
    std::vector<Question*> m_shapes;
};

// The least a checkpoint of the page holds: a geometry record of every object, the box's with
// the pointer to its contents, and the document's entry of every object and of the page.
double RecordBytesPerCheckpoint()
{
    return static_cast<double>(
        ShapeCount * sizeof(QuestionState) + sizeof(TextState) + sizeof(DocumentState) +
        (ShapeCount + 1) * sizeof(std::pair<Question*, int>) + sizeof(Page*));
}

// What the history grows by per nudge on a fresh page, its lists growing as they do in use.
double HistoryBytesPerNudge(bool longText)
{
    UndoPage page(longText);
    const double before = HeapInUse();
    for (int i = 0; i < Steps; ++i)
        page.Nudge(i);
    return (HeapInUse() - before) / Steps;
}

void BM_NudgeUndoRedo(benchmark::State& state)
{
    const bool longText = state.range(0) != 0;
    const double historyBytes = HistoryBytesPerNudge(longText);
    UndoPage page(longText);
    double nudgeSeconds = 0;
    double undoSeconds = 0;
    double redoSeconds = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < Steps; ++i)
            page.Nudge(i);
        const auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < Steps; ++i)
            page.Undo();
        const auto t2 = std::chrono::steady_clock::now();
        for (int i = 0; i < Steps; ++i)
            page.Redo();
        const auto t3 = std::chrono::steady_clock::now();
        nudgeSeconds += std::chrono::duration<double>(t1 - t0).count();
        undoSeconds += std::chrono::duration<double>(t2 - t1).count();
        redoSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.PauseTiming();
        page.Reset();
        state.ResumeTiming();
    }
    const double steps = static_cast<double>(state.iterations()) * Steps;
    state.counters["characters"] = static_cast<double>(page.TextLength());
    state.counters["text_xml_bytes"] = static_cast<double>(page.TextXmlBytes());
    state.counters["nudge_ms"] = 1000 * nudgeSeconds / steps;
    state.counters["undo_ms"] = 1000 * undoSeconds / steps;
    state.counters["redo_ms"] = 1000 * redoSeconds / steps;
    state.counters["history_bytes_per_nudge"] = historyBytes;
    state.counters["record_bytes_per_nudge"] = RecordBytesPerCheckpoint();
}
BENCHMARK(BM_NudgeUndoRedo)->ArgName("long_text")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
