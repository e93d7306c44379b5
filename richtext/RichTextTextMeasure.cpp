#include "richtext/RichTextTextMeasure.h"

#include "richtext/RichTextDcTools.h"
#include "richtext/RichTextFontCache.h"

#include <wx/dc.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace vellomy
{

namespace
{

// Results of one font.
struct FontResults
{
    RichTextFont font;
    int charHeight = -1;
    std::unordered_map<wxString, RichTextTextMeasure::Extent, wxStringHash, wxStringEqual> extents;
    std::unordered_map<wxString, wxArrayInt, wxStringHash, wxStringEqual> partials;
};

// What makes two contexts measure alike.
struct ContextKind
{
    const wxClassInfo* kind = nullptr;
    wxSize ppi;
    double scaleX = 0;
    double scaleY = 0;
    double logicalX = 0;
    double logicalY = 0;
    double contentScale = 0;

    static ContextKind Of(const wxDC& dc)
    {
        ContextKind key;
        key.kind = dc.GetImpl() ? dc.GetImpl()->GetClassInfo() : nullptr;
        key.ppi = DevicePPI(dc);
        dc.GetUserScale(&key.scaleX, &key.scaleY);
        dc.GetLogicalScale(&key.logicalX, &key.logicalY);
        key.contentScale = dc.GetContentScaleFactor();
        return key;
    }
    bool operator==(const ContextKind& other) const
    {
        return kind == other.kind && ppi == other.ppi && scaleX == other.scaleX &&
               scaleY == other.scaleY && logicalX == other.logicalX && logicalY == other.logicalY &&
               contentScale == other.contentScale;
    }
};

// A handful of fonts per text box; many texts per font. Bounded so that editing for hours
// does not keep every word ever typed.
constexpr size_t MaxFonts = 64;
constexpr size_t MaxTextsPerFont = 20000;
// Layout measures on one kind of context and the page is drawn on another: both are kept.
constexpr size_t MaxContextKinds = 4;

struct Memo
{
    ContextKind context;
    std::vector<std::unique_ptr<FontResults>> fonts;
};

std::vector<Memo>& TheMemos()
{
    static std::vector<Memo> memos;
    return memos;
}

Memo& MemoFor(const ContextKind& context)
{
    std::vector<Memo>& memos = TheMemos();
    for (Memo& memo : memos)
        if (memo.context == context)
            return memo;
    if (memos.size() >= MaxContextKinds)
        memos.erase(memos.begin());
    memos.push_back(Memo{context, {}});
    return memos.back();
}

// The results of the font on contexts like dc; the font is put into dc (noted only while its
// selection is deferred: the answers known need no font in the context).
FontResults& ResultsFor(wxDC& dc, const RichTextFont& font)
{
    RichTextFontCache::Select(dc, font);
    Memo& memo = MemoFor(ContextKind::Of(dc));
    for (const auto& results : memo.fonts)
        if (results->font == font)
        {
            if (results->extents.size() + results->partials.size() > MaxTextsPerFont)
            {
                results->extents.clear();
                results->partials.clear();
            }
            return *results;
        }
    if (memo.fonts.size() >= MaxFonts)
        memo.fonts.clear();
    memo.fonts.push_back(std::make_unique<FontResults>());
    memo.fonts.back()->font = font;
    return *memo.fonts.back();
}

// The remembered result for the text, or the one `measure` gives with the font put into dc.
template <class Results, class Measure>
const typename Results::mapped_type& Remembered(wxDC& dc, Results& results, const wxString& text,
                                                Measure measure)
{
    const auto found = results.find(text);
    if (found != results.end())
        return found->second;
    RichTextFontCache::Settle(dc);
    return results.emplace(text, measure()).first->second;
}

} // namespace

int RichTextTextMeasure::CharHeight(wxDC& dc, const RichTextFont& font)
{
    FontResults& results = ResultsFor(dc, font);
    if (results.charHeight < 0)
    {
        RichTextFontCache::Settle(dc);
        results.charHeight = dc.GetCharHeight();
    }
    return results.charHeight;
}

RichTextTextMeasure::Extent RichTextTextMeasure::TextExtent(wxDC& dc, const RichTextFont& font,
                                                            const wxString& text)
{
    return Remembered(dc, ResultsFor(dc, font).extents, text,
                      [&]
                      {
                          Extent extent;
                          dc.GetTextExtent(text, &extent.width, &extent.height, &extent.descent);
                          return extent;
                      });
}

const wxArrayInt& RichTextTextMeasure::PartialExtents(wxDC& dc, const RichTextFont& font,
                                                      const wxString& text)
{
    return Remembered(dc, ResultsFor(dc, font).partials, text,
                      [&]
                      {
                          wxArrayInt widths;
                          dc.GetPartialTextExtents(text, widths);
                          return widths;
                      });
}

void RichTextTextMeasure::Clear()
{
    TheMemos().clear();
}

} // namespace vellomy
