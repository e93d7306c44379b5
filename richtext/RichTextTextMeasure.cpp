#include "richtext/RichTextTextMeasure.h"

#include "richtext/RichTextDcTools.h"
#include "richtext/RichTextFontCache.h"

#include <wx/dc.h>

#include <algorithm>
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

// The toolkit measures in 1/1024 pixel held in 32 bits, so a text wider than two million
// pixels comes back wrong (a long paragraph laid out as one line). A longer text is measured in
// pieces far narrower than that, each cut after a blank where one is near, and their widths
// added: characters are never wider than twice the font's height.
constexpr int MostPieceWidth = 1000000;

// Where the pieces of the text end, for a font of that character height.
std::vector<size_t> PieceEnds(const wxString& text, int charHeight)
{
    const size_t most = std::max<size_t>(64, MostPieceWidth / (2 * std::max(1, charHeight)));
    std::vector<size_t> ends;
    for (size_t from = 0; from < text.length();)
    {
        size_t to = std::min(text.length(), from + most);
        if (to < text.length())
        {
            const size_t blank = text.find_last_of(wxT(' '), to - 1);
            if (blank != wxString::npos && blank >= from + most / 2)
                to = blank + 1;
        }
        ends.push_back(to);
        from = to;
    }
    return ends;
}

// The character height of the results' font, put into dc.
int CharHeightOf(wxDC& dc, FontResults& results)
{
    if (results.charHeight < 0)
    {
        RichTextFontCache::Settle(dc);
        results.charHeight = dc.GetCharHeight();
    }
    return results.charHeight;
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
    return CharHeightOf(dc, ResultsFor(dc, font));
}

RichTextTextMeasure::Extent RichTextTextMeasure::TextExtent(wxDC& dc, const RichTextFont& font,
                                                            const wxString& text)
{
    FontResults& results = ResultsFor(dc, font);
    return Remembered(dc, results.extents, text,
                      [&]
                      {
                          Extent whole;
                          const std::vector<size_t> ends =
                              PieceEnds(text, CharHeightOf(dc, results));
                          if (ends.size() <= 1)
                          {
                              dc.GetTextExtent(text, &whole.width, &whole.height, &whole.descent);
                              return whole;
                          }
                          size_t from = 0;
                          for (const size_t to : ends)
                          {
                              Extent piece;
                              dc.GetTextExtent(text.Mid(from, to - from), &piece.width,
                                               &piece.height, &piece.descent);
                              whole.width += piece.width;
                              whole.height = std::max(whole.height, piece.height);
                              whole.descent = std::max(whole.descent, piece.descent);
                              from = to;
                          }
                          return whole;
                      });
}

const wxArrayInt& RichTextTextMeasure::PartialExtents(wxDC& dc, const RichTextFont& font,
                                                      const wxString& text)
{
    FontResults& results = ResultsFor(dc, font);
    return Remembered(dc, results.partials, text,
                      [&]
                      {
                          wxArrayInt widths;
                          const std::vector<size_t> ends =
                              PieceEnds(text, CharHeightOf(dc, results));
                          if (ends.size() <= 1)
                          {
                              dc.GetPartialTextExtents(text, widths);
                              return widths;
                          }
                          widths.reserve(text.length());
                          size_t from = 0;
                          for (const size_t to : ends)
                          {
                              wxArrayInt piece;
                              dc.GetPartialTextExtents(text.Mid(from, to - from), piece);
                              const int before = widths.IsEmpty() ? 0 : widths.Last();
                              for (const int width : piece)
                                  widths.Add(before + width);
                              from = to;
                          }
                          return widths;
                      });
}

void RichTextTextMeasure::Clear()
{
    TheMemos().clear();
}

} // namespace vellomy
