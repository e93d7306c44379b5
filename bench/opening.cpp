// Opening a document in the main window until its page is painted, then closing it: an empty
// document, and documents of one text box holding an 8 MB comment, an 8 MB font face (both
// refused), 1 MB of text in one run, or a picture whose header announces 1 x 1 before 30 MB of
// data. Each should cost little more than the empty one. A document that opens when it should
// be refused, or is refused when it should open, fails the run: its time would measure the wrong
// path. Counter: for the picture `peak_per_payload`, the most memory the program held beyond what
// it held before the open, in payloads.
#include "app/MainFrame.h"
#include "app/Product.h"
#include "richtext/RichTextTextMeasure.h"
#include "tests/support/HostileRichText.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TempDir.h"
#include "view/Viewer.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <string>

namespace vellomy
{
namespace
{

// Every message box is answered at once, as a user who reads it and presses OK.
class AnswerEveryDialog : public wxModalDialogHook
{
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

// Opens the document, paints the page, closes the document; answers whether it opened.
bool OpenPaintAndClose(MainFrame& frame, const wxString& path)
{
    const bool opened = frame.OpenFile(path);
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

} // namespace
} // namespace vellomy
