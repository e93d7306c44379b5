// Laying out and drawing text boxes: one of 2,000 characters at zoom 0.75 turned by 30 degrees,
// as the page view draws a text box that is not being edited; a long one of 20,000 characters
// drawn upright at zoom 1; and one paragraph of many differently styled runs.
#include "richtext/RichTextTextMeasure.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"

#include <benchmark/benchmark.h>
#include <wx/arrstr.h>
#include <wx/dcmemory.h>

namespace vellomy
{
namespace
{

void SetTimesBasicStyle(wxRichTextBuffer& buffer)
{
    wxTextAttrEx basic;
    basic.SetFont(RichTextFont(12, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode,
                               RichTextFont::NormalCode, false, wxT("Times New Roman")));
    basic.SetTextColour(*wxBLACK);
    basic.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
    buffer.SetBasicStyle(basic);
}

// Paragraphs of 100 characters, every fifth one with a bold run.
void Fill(wxRichTextBuffer& buffer, int paragraphs)
{
    SetTimesBasicStyle(buffer);
    const wxString words = wxT("The quick brown fox jumps over the lazy dog. Pack my box with "
                               "five dozen liquor jugs, then tally them up. ");
    for (int i = 0; i < paragraphs; ++i)
        buffer.AddParagraph(words.Left(100));
    wxRichTextAttr bold;
    bold.SetFontWeight(RichTextFont::BoldCode);
    for (long p = 0; p < paragraphs; p += 5)
        buffer.SetStyle(wxRichTextRange(p * 101 + 4, p * 101 + 18), bold, RT_SETSTYLE_NONE);
}

// One paragraph of `runs` words of a pangram, each styled unlike its neighbours: a colour of
// seven, bold on every other word.
void FillStyledRuns(wxRichTextBuffer& buffer, int runs)
{
    SetTimesBasicStyle(buffer);
    const wxArrayString words = wxSplit(wxT("The quick brown fox jumps over the lazy dog. Pack my "
                                            "box with five dozen liquor jugs, then tally them up."),
                                        ' ');
    buffer.AddParagraph(wxString());
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(buffer.GetChild(0));
    for (int i = 0; i < runs; ++i)
    {
        const wxString word = words[static_cast<size_t>(i) % words.size()] + wxT(" ");
        wxTextAttrEx style;
        style.SetTextColour(wxColour(static_cast<unsigned char>(30 * (i % 7)), 0, 0));
        if (i % 2)
            style.SetFont(RichTextFont(12, RichTextFont::DefaultFamilyCode,
                                       RichTextFont::NormalCode, RichTextFont::BoldCode),
                          RT_ATTR_FONT_WEIGHT);
        paragraph->AppendChild(new wxRichTextPlainText(word, paragraph, &style));
    }
    // The paragraph's own empty run goes.
    paragraph->RemoveChild(paragraph->GetChild(0), true);
    buffer.UpdateRanges();
}

struct Box
{
    Box(int paragraphs, double boxZoom, double degrees, wxSize size)
        : width(size.x), bitmap(size.x + 200, size.y, 24)
    {
        Fill(buffer, paragraphs);
        dc.SelectObject(bitmap);
        context.zoom = boxZoom;
        context.angle = degrees;
    }

    void Layout()
    {
        buffer.Invalidate(RT_RANGE_ALL);
        buffer.Layout(dc, context, wxRect(0, 0, width, bitmap.GetHeight()),
                      RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT);
    }
    void Draw(const wxPoint& origin)
    {
        dc.SetDeviceOrigin(origin.x, origin.y);
        buffer.Draw(dc, context, buffer.GetRange(), wxRichTextRange(-2, -2),
                    wxRect(0, 0, width, bitmap.GetHeight()), 0, 0);
        dc.SetDeviceOrigin(0, 0);
    }

    int width;
    RichTextDrawingContext context;
    wxRichTextBuffer buffer;
    wxBitmap bitmap;
    wxMemoryDC dc;
};

// Twenty paragraphs, 2,000 characters, in a box 300 wide, zoom 0.75, turned by 30 degrees.
void BM_LayoutTurnedZoomedBox(benchmark::State& state)
{
    Box box(20, 0.75, 30, wxSize(300, 900));
    for (auto _ : state)
    {
        box.Layout();
        benchmark::DoNotOptimize(box.buffer.GetCachedSize());
    }
}
BENCHMARK(BM_LayoutTurnedZoomedBox)->Unit(benchmark::kMillisecond);

void BM_DrawTurnedZoomedBox(benchmark::State& state)
{
    Box box(20, 0.75, 30, wxSize(300, 900));
    box.Layout();
    for (auto _ : state)
        box.Draw(wxPoint(100, 400));
}
BENCHMARK(BM_DrawTurnedZoomedBox)->Unit(benchmark::kMillisecond);

// Two hundred paragraphs, 20,000 characters, one line each, upright at zoom 1.
void BM_DrawLongBoxAtZoom1(benchmark::State& state)
{
    Box box(200, 1.0, 0, wxSize(800, 4000));
    box.Layout();
    for (auto _ : state)
        box.Draw(wxPoint(0, 0));
}
BENCHMARK(BM_DrawLongBoxAtZoom1)->Unit(benchmark::kMillisecond);

// Lays out one paragraph of state.range(0) styled runs again and again; `firstTime` forgets
// the measured texts each time, as the first layout after the program started.
void LayoutStyledRuns(benchmark::State& state, bool firstTime)
{
    wxRichTextBuffer buffer;
    FillStyledRuns(buffer, static_cast<int>(state.range(0)));
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
    {
        if (firstTime)
            RichTextTextMeasure::Clear();
        buffer.Invalidate(RT_RANGE_ALL);
        buffer.Layout(dc, RichTextDrawingContext(), wxRect(0, 0, 600, 1000),
                      RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT);
        benchmark::DoNotOptimize(buffer.GetCachedSize());
    }
}

void BM_LayoutStyledRuns(benchmark::State& state)
{
    LayoutStyledRuns(state, false);
}
BENCHMARK(BM_LayoutStyledRuns)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same, each time as the first layout after the program started: no text measured yet.
void BM_LayoutStyledRunsFirstTime(benchmark::State& state)
{
    LayoutStyledRuns(state, true);
}
BENCHMARK(BM_LayoutStyledRunsFirstTime)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
