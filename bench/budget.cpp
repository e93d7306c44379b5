// What long accented text costs against a document's budget and to open. Accented letters with
// a Windows-1252 byte are stored as a symbol element each, with the run's whole style, so their
// stored form is tens of times their text; letters beyond it are stored as character references.
// Counters: xml_mb, the stored form; memory_units, what the text holds in memory (the units of
// the budget); count_ms, the time to count them; reader_units, what reading it back charged;
// charge_ratio, the two divided; reads_back, 1 when the stored form reads back within the
// budget; file_mb, the document's file; heap_mb, what opening holds on the heap at its end;
// peak_heap_mb, the most it held on the way.
#include "document/Document.h"
#include "document/DocumentReader.h"
#include "document/PixelBudget.h"
#include "document/QuestionFactory.h"
#include "richtext/RichTextBasicStyle.h"
#include "richtext/RichTextCost.h"
#include "richtext/RichTextXmlReader.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextXMLHandler.h"
#include "tests/support/EditableBuffer.h"
#include "textbox/CustomRichTextCtrl.h"
#include "textbox/Label.h"
#include "textbox/TextBoxKinds.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace vellomy
{
namespace
{

// The sizes of the figures, divided by VELLOMY_BENCH_SHARE when it is set (the test run).
size_t Scaled(size_t size)
{
    const char* share = std::getenv("VELLOMY_BENCH_SHARE");
    const long divisor = share ? std::strtol(share, nullptr, 10) : 1;
    return divisor > 1 ? size / static_cast<size_t>(divisor) : size;
}

double Megabytes(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The most the heap holds while `work` runs, sampled every millisecond.
template <class Work> double PeakHeapDuring(Work work)
{
    std::atomic<bool> done{false};
    std::atomic<double> peak{HeapInUse()};
    std::thread sampler(
        [&]
        {
            while (!done)
            {
                peak = std::max(peak.load(), HeapInUse());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    work();
    done = true;
    sampler.join();
    return std::max(peak.load(), HeapInUse());
}

// The style text boxes give typed text.
wxTextAttrEx BoxStyle()
{
    wxTextAttrEx attr;
    attr.SetFont(RichTextFont(12, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode,
                              RichTextFont::NormalCode, false, wxT("Liberation Serif")),
                 RT_ATTR_FONT);
    attr.SetTextColour(*wxBLACK);
    attr.SetTextEffects(0);
    attr.SetTextEffectFlags(0);
    return attr;
}

// `characters` characters of the sentence again and again.
wxString Repeated(const wxString& sentence, size_t characters)
{
    wxString text;
    text.reserve(characters + sentence.length());
    while (text.length() < characters)
        text += sentence;
    text.Truncate(characters);
    return text;
}

void FillBox(wxRichTextBuffer& buffer, const wxString& text)
{
    buffer.SetBasicStyle(RichTextControlBasicStyle());
    buffer.Clear();
    wxTextAttrEx style = BoxStyle();
    buffer.AppendChild(new wxRichTextParagraph(text, &buffer, nullptr, &style));
    buffer.UpdateRanges();
}

// A box of 1,000,000 accented letters: saved, then read back within the whole budget.
void BM_MillionAccentedLettersReadBack(benchmark::State& state)
{
    wxRichTextBuffer source;
    FillBox(source, Repeated(wxString::FromUTF8("\xC3\xA9\xC3\xBC\xC3\xB6\xC3\x9F\xE2\x80\x9C"
                                                "\xE2\x80\x9D\xE2\x80\x93\xE2\x82\xAC"),
                             Scaled(1000000)));
    // Counted again after every edit of the box: what a key costs beyond its own work.
    const auto countStart = std::chrono::steady_clock::now();
    const long long memory = RichTextCost::Of(source);
    const double countMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - countStart)
            .count();
    const std::string bytes = wxRichTextXMLHandler().SaveToBytes(source);
    bool read = false;
    long long charged = 0;
    for (auto _ : state)
    {
        RichTextXmlReader reader(PixelBudget::DocumentPixels);
        read = reader.Read(bytes);
        charged = reader.GetCost();
    }
    state.counters["xml_mb"] = Megabytes(static_cast<double>(bytes.size()));
    state.counters["memory_units"] = static_cast<double>(memory);
    state.counters["reader_units"] = static_cast<double>(charged);
    state.counters["charge_ratio"] = static_cast<double>(charged) / static_cast<double>(memory);
    state.counters["reads_back"] = read ? 1 : 0;
    state.counters["count_ms"] = countMs;
}
BENCHMARK(BM_MillionAccentedLettersReadBack)->Unit(benchmark::kMillisecond)->Iterations(1);

// Prose with an accented letter in every eight, as German has them (Windows-1252: symbols).
wxString GermanProse(size_t characters)
{
    return Repeated(wxString::FromUTF8("Die Sch\xC3\xBCler \xC3\xBC"
                                       "ben t\xC3\xA4glich f\xC3\xBCr gr\xC3\xB6\xC3\x9F"
                                       "ere Pr\xC3\xBC"
                                       "fungen an der Stra\xC3\x9F"
                                       "e. "),
                    characters);
}

// Prose whose accented letters have no Windows-1252 byte (character references).
wxString PolishProse(size_t characters)
{
    return Repeated(wxString::FromUTF8("G\xC4\x99\xC5\x9B i \xC5\x82"
                                       "ab\xC4\x99"
                                       "d\xC5\xBA p\xC5\x82yn\xC4\x85 \xC5\xBCwawo, a "
                                       "\xC5\xBArebi\xC4\x99 \xC4\x87wiczy skoki. "),
                    characters);
}

// A document of one text box holding the text, written to a file as Save writes it.
wxString SavedDocument(wxWindow* parent, const wxString& text)
{
    Document document("accented", 1);
    document.AddPage();
    auto box = std::make_unique<Label>(new CustomRichTextCtrl(parent, wxSize(700, 900), 106));
    wxRichTextBuffer& buffer = test::EditableBuffer(*box->GetRichTextCtrl());
    FillBox(buffer, text);
    box->SetPosition(40, 40);
    document.Add(std::move(box));
    const wxString path = wxFileName::CreateTempFileName("vellomy-bench");
    if (!document.Save(FilePath::FromText(path)))
        return wxString();
    return path;
}

// Opening a document of one box of 5 MB of accented text (UTF-8) as the main window does:
// the reader, the first undo checkpoint and the box's layout (drawing not included).
void OpenFiveMegabytes(benchmark::State& state, const wxString& text)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    const wxString path = SavedDocument(frame, text);
    QuestionFactory factory;
    RegisterTextBoxKinds(factory, frame);
    bool read = false;
    double heap = 0;
    double peak = 0;
    for (auto _ : state)
    {
        const double before = HeapInUse();
        auto document = std::make_unique<Document>("accented", 1);
        peak = PeakHeapDuring(
                   [&]
                   {
                       read = DocumentReader(factory).Read(FilePath::FromText(path), *document);
                       document->Log();
                       for (Question* question : document->GetQuestions())
                           if (auto* box = dynamic_cast<Label*>(question))
                               box->GetRichTextCtrl()->LayoutContent(false);
                   }) -
               before;
        heap = HeapInUse() - before;
    }
    state.counters["file_mb"] =
        Megabytes(static_cast<double>(wxFileName(path).GetSize().ToDouble()));
    state.counters["reads_back"] = read ? 1 : 0;
    state.counters["heap_mb"] = Megabytes(heap);
    state.counters["peak_heap_mb"] = Megabytes(peak);
    wxRemoveFile(path);
    frame->Destroy();
}

constexpr size_t FiveMegabytesOfGerman = 4400000;
constexpr size_t FiveMegabytesOfPolish = 4100000;

void BM_OpenFiveMegabytesOfGerman(benchmark::State& state)
{
    OpenFiveMegabytes(state, GermanProse(Scaled(FiveMegabytesOfGerman)));
}
BENCHMARK(BM_OpenFiveMegabytesOfGerman)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenFiveMegabytesOfPolish(benchmark::State& state)
{
    OpenFiveMegabytes(state, PolishProse(Scaled(FiveMegabytesOfPolish)));
}
BENCHMARK(BM_OpenFiveMegabytesOfPolish)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace vellomy
