// Laying out and drawing a text box of 2,000 characters at zoom 0.75 turned by 30 degrees, as
// the page view draws a text box that is not being edited.
#include "richtext/RichTextGlobals.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextParagraph.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>

namespace vellomy
{
namespace
{

// Twenty paragraphs of 100 characters, every fifth one with a bold run.
void Fill(wxRichTextBuffer& buffer)
{
    wxTextAttrEx basic;
    basic.SetFont(RichTextFont(12, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode,
                               RichTextFont::NormalCode, false, wxT("Times New Roman")));
    basic.SetTextColour(*wxBLACK);
    basic.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
    buffer.SetBasicStyle(basic);
    const wxString words = wxT("The quick brown fox jumps over the lazy dog. Pack my box with "
                               "five dozen liquor jugs, then tally them up. ");
    for (int i = 0; i < 20; ++i)
        buffer.AddParagraph(words.Left(100));
    wxRichTextAttr bold;
    bold.SetFontWeight(RichTextFont::BoldCode);
    for (long p = 0; p < 20; p += 5)
        buffer.SetStyle(wxRichTextRange(p * 101 + 4, p * 101 + 18), bold, RT_SETSTYLE_NONE);
}

struct Box
{
    Box() : bitmap(600, 900, 24)
    {
        Fill(buffer);
        dc.SelectObject(bitmap);
        buffer.SetZoom(0.75);
        buffer.SetTextRotation(30);
    }
    ~Box()
    {
        zoom = 1.0;
        textrotation = 0.0;
    }

    void Layout()
    {
        buffer.Invalidate(RT_RANGE_ALL);
        buffer.Layout(dc, wxRect(0, 0, 300, 900),
                      RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT);
    }
    void Draw()
    {
        dc.SetDeviceOrigin(100, 400);
        buffer.Draw(dc, buffer.GetRange(), wxRichTextRange(-2, -2), wxRect(0, 0, 300, 900), 0, 0);
        dc.SetDeviceOrigin(0, 0);
    }

    wxRichTextBuffer buffer;
    wxBitmap bitmap;
    wxMemoryDC dc;
};

void BM_LayoutTurnedZoomedBox(benchmark::State& state)
{
    Box box;
    for (auto _ : state)
    {
        box.Layout();
        benchmark::DoNotOptimize(box.buffer.GetCachedSize());
    }
}
BENCHMARK(BM_LayoutTurnedZoomedBox)->Unit(benchmark::kMillisecond);

void BM_DrawTurnedZoomedBox(benchmark::State& state)
{
    Box box;
    box.Layout();
    for (auto _ : state)
        box.Draw();
}
BENCHMARK(BM_DrawTurnedZoomedBox)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
