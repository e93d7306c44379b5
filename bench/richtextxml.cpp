// The stored rich-text XML of a 2,000-character text box: a clue list of 40 lines, each a
// bold number and a clue in the style text boxes give their text; and a text box of 1 MB.
#include "richtext/RichTextBasicStyle.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <benchmark/benchmark.h>

namespace vellomy
{
namespace
{

wxTextAttrEx BoxStyle(int weight)
{
    wxTextAttrEx attr;
    attr.SetFont(RichTextFont(12, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode, weight,
                              false, wxT("Times New Roman")),
                 RT_ATTR_FONT);
    attr.SetTextEffects(0);
    attr.SetTextEffectFlags(0);
    return attr;
}

void FillClueList(wxRichTextBuffer& buffer)
{
    buffer.SetBasicStyle(RichTextControlBasicStyle());
    buffer.Clear();
    wxTextAttrEx bold = BoxStyle(RichTextFont::BoldCode);
    wxTextAttrEx normal = BoxStyle(RichTextFont::NormalCode);
    for (int line = 1; line <= 40; ++line)
    {
        auto* para =
            new wxRichTextParagraph(wxString::Format("%2d. ", line), &buffer, nullptr, &bold);
        para->AppendChild(new wxRichTextPlainText(
            wxString::FromUTF8("A \"quoted\" clue for the caf\xC3\xA9 & its short word"), para,
            &normal));
        buffer.AppendChild(para);
    }
    buffer.UpdateRanges();
}

void BM_WriteXml(benchmark::State& state)
{
    wxRichTextBuffer buffer;
    FillClueList(buffer);
    wxRichTextXMLHandler handler;
    for (auto _ : state)
        benchmark::DoNotOptimize(handler.SaveToBytes(buffer));
    state.counters["characters"] = static_cast<double>(buffer.GetRange().GetEnd());
}
BENCHMARK(BM_WriteXml)->Unit(benchmark::kMicrosecond);

void BM_ReadXml(benchmark::State& state)
{
    wxRichTextBuffer source;
    FillClueList(source);
    wxRichTextXMLHandler handler;
    const std::string bytes = handler.SaveToBytes(source);
    wxRichTextBuffer buffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(handler.LoadFromBytes(buffer, bytes));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadXml)->Unit(benchmark::kMicrosecond);

// A text box of 1 MB in one paragraph, the sentence again and again, read back from its XML.
void ReadOneMegabyteOf(benchmark::State& state, const wxString& sentence)
{
    wxRichTextBuffer source;
    source.SetBasicStyle(RichTextControlBasicStyle());
    source.Clear();
    wxTextAttrEx normal = BoxStyle(RichTextFont::NormalCode);
    wxString text;
    while (text.length() < 1000000)
        text += sentence;
    source.AppendChild(new wxRichTextParagraph(text, &source, nullptr, &normal));
    source.UpdateRanges();
    wxRichTextXMLHandler handler;
    const std::string bytes = handler.SaveToBytes(source);
    wxRichTextBuffer buffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(handler.LoadFromBytes(buffer, bytes));
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["characters"] = static_cast<double>(buffer.GetText().length());
}

// A text box of 1 MB of text, as a document, an undo snapshot or the clipboard hands it over:
// one paragraph (pasted text without line breaks) whose "&", "<" and ">" are stored as entity
// references that cut the text into many pieces. The target: under 200 ms.
void BM_ReadOneMegabyteBox(benchmark::State& state)
{
    ReadOneMegabyteOf(state, wxT("Fish & chips for <5, not >3. "));
}
BENCHMARK(BM_ReadOneMegabyteBox)->Unit(benchmark::kMillisecond);

// The same 1 MB of text with accented letters: each is stored as a symbol element of its own
// with the run's style, so the document is some twenty times larger.
void BM_ReadOneMegabyteAccentedBox(benchmark::State& state)
{
    ReadOneMegabyteOf(state, wxString::FromUTF8("Le caf\xC3\xA9 est tr\xC3\xA8s bon. "));
}
BENCHMARK(BM_ReadOneMegabyteAccentedBox)->Unit(benchmark::kMillisecond);

// The target: a write and a read together under 2 ms.
void BM_XmlRoundTrip(benchmark::State& state)
{
    wxRichTextBuffer source;
    FillClueList(source);
    wxRichTextXMLHandler handler;
    wxRichTextBuffer buffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(handler.LoadFromBytes(buffer, handler.SaveToBytes(source)));
}
BENCHMARK(BM_XmlRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vellomy
