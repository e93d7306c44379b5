#include "richtext/RichTextTextMeasure.h"

#include "richtext/RichTextDcTools.h"
#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextLevelRuns.h"
#include "richtext/RichTextPairAdvances.h"
#include "richtext/RichTextThaiText.h"
#include "richtext/RichTextWordAdvances.h"

#include <wx/dc.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vellomy
{

namespace
{

// A long text measured piece by piece, kept with its pieces and extents: the next long text
// measured is most often this one a key later, and differs from it in one piece.
struct MeasuredLongText
{
    wxString text;
    std::vector<size_t> ends; // RichTextTextMeasure::PieceEnds(text)
    wxArrayInt extents;
};

// Results of one font.
struct FontResults
{
    RichTextFont font;
    int charHeight = -1;
    std::unordered_map<wxString, RichTextTextMeasure::Extent, wxStringHash, wxStringEqual> extents;
    std::unordered_map<wxString, wxArrayInt, wxStringHash, wxStringEqual> partials;
    // The characters of the texts remembered in `extents` and `partials`.
    size_t characters = 0;
    // The long texts measured last, the latest first.
    std::vector<std::unique_ptr<MeasuredLongText>> longTexts;
    // What the pieces of long texts are mostly measured from: pairs of characters, words
    // where shaping joins the characters of a word, the runs of one direction of text that
    // runs both ways, or the clusters of Thai.
    RichTextPairAdvances pairs;
    RichTextWordAdvances words;
    RichTextLevelRuns runs;
    RichTextThaiText thai;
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
// does not keep every word ever typed, nor every state of a long paragraph.
constexpr size_t MaxFonts = 64;
constexpr size_t MaxTextsPerFont = 20000;
constexpr size_t MaxCharactersPerFont = 1 << 20;
// A few long paragraphs in one font are edited in turn.
constexpr size_t MaxLongTextsPerFont = 4;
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

// The context measured on, and the deferral that may hold back the fonts put into it.
struct Target
{
    wxDC& dc;
    DeferredFontSelection* deferred;

    // Puts the font held back into the context, before the context measures.
    void Settle() const { RichTextFontCache::Settle(dc, deferred); }
};

// The results of the font on contexts like the target's; the font is put into the context
// (noted only while its selection is deferred: the answers known need no font in it).
FontResults& ResultsFor(const Target& on, const RichTextFont& font)
{
    RichTextFontCache::Select(on.dc, font, on.deferred);
    Memo& memo = MemoFor(ContextKind::Of(on.dc));
    for (const auto& results : memo.fonts)
        if (results->font == font)
        {
            if (results->extents.size() + results->partials.size() > MaxTextsPerFont ||
                results->characters > MaxCharactersPerFont)
            {
                results->extents.clear();
                results->partials.clear();
                results->characters = 0;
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
// pixels comes back wrong (a long paragraph laid out as one line). A text is measured whole only
// while it is far narrower than that (characters are never wider than twice the font's height),
// and a longer one in pieces no wider.
constexpr int MostPieceWidth = 1000000;

// The most characters measured in one piece, for a font of that character height.
size_t MostCharacters(int charHeight)
{
    return std::max<size_t>(64, MostPieceWidth / (2 * std::max(1, charHeight)));
}

// The character height of the results' font, put into the target's context.
int CharHeightOf(const Target& on, FontResults& results)
{
    if (results.charHeight < 0)
    {
        on.Settle();
        results.charHeight = on.dc.GetCharHeight();
    }
    return results.charHeight;
}

// The remembered result for the text, or the one `measure` gives with the font put into the
// target's context.
template <class Results, class Measure>
const typename Results::mapped_type& Remembered(const Target& on, Results& results,
                                                size_t& characters, const wxString& text,
                                                Measure measure)
{
    const auto found = results.find(text);
    if (found != results.end())
        return found->second;
    on.Settle();
    characters += text.length();
    return results.emplace(text, measure()).first->second;
}

const wxArrayInt& RememberedPartials(const Target& on, FontResults& results, const wxString& text)
{
    return Remembered(on, results.partials, results.characters, text,
                      [&]
                      {
                          wxArrayInt widths;
                          on.dc.GetPartialTextExtents(text, widths);
                          return widths;
                      });
}

// Writes to `widths` what the context measures for text[from, to), plus `offset`, where its
// words, in runs of each direction or in one, tell it, or it holds Thai; false where none does.
// Text that runs both ways is taken by its runs first, so that its words are not shaped twice;
// Thai before its words, whose stretches without a blank are too long to be kept.
bool MeasureByWords(const Target& on, FontResults& results, const wxString& text, size_t from,
                    size_t to, int offset, int* widths)
{
    return results.runs.Measure(on.dc, on.deferred, text, from, to, offset, widths) ||
           results.thai.Measure(on.dc, on.deferred, text, from, to, offset, widths) ||
           results.words.Measure(on.dc, on.deferred, text, from, to, offset, widths);
}

// Writes to `widths` what the context measures for text[from, to), plus `offset`, where the
// pairs of its characters or its words tell it; false where they do not.
bool MeasureByParts(const Target& on, FontResults& results, const wxString& text, size_t from,
                    size_t to, int offset, int* widths)
{
    return results.pairs.Measure(on.dc, on.deferred, text, from, to, offset, widths) ||
           MeasureByWords(on, results, text, from, to, offset, widths);
}

// Writes to `widths` what PartialExtents gives for the text, plus `last`, where the pairs of its
// characters or its words tell it; false where they do not. A short text, which the context
// measures whole, is measured by its words whole: they lie reversed across all of a text written
// right to left, not piece by piece.
bool MeasureAllByParts(const Target& on, FontResults& results, const wxString& text, size_t most,
                       int last, int* widths)
{
    const bool whole = text.length() <= std::min(RichTextTextMeasure::LongText, most);
    size_t from = 0;
    for (const size_t to :
         RichTextTextMeasure::PieceEnds(text, std::min(RichTextTextMeasure::MaxPiece, most)))
    {
        const int offset = from == 0 ? last : widths[from - 1];
        if (!results.pairs.Measure(on.dc, on.deferred, text, from, to, offset, widths + from))
        {
            if (whole)
                return MeasureByWords(on, results, text, 0, text.length(), last, widths);
            if (!MeasureByWords(on, results, text, from, to, offset, widths + from))
                return false;
        }
        from = to;
    }
    return true;
}

// Writes the widths of the piece text[start, end) into `widths` from `filled` on (it has room
// for them), following the width before them; answers how many it wrote. A piece whose pairs of
// characters or words tell its widths is put together from those, any other measured as a text
// of its own.
size_t MeasurePiece(const Target& on, FontResults& results, const wxString& text, size_t start,
                    size_t end, wxArrayInt& widths, size_t filled)
{
    const int offset = filled == 0 ? 0 : widths[filled - 1];
    if (MeasureByParts(on, results, text, start, end, offset, &widths[filled]))
        return end - start;
    const wxArrayInt& measured = RememberedPartials(on, results, text.substr(start, end - start));
    size_t written = 0;
    for (; written < measured.GetCount() && filled + written < widths.GetCount(); ++written)
        widths[filled + written] = measured[written] + offset;
    return written;
}

size_t PieceStart(const std::vector<size_t>& ends, size_t piece)
{
    return piece == 0 ? 0 : ends[piece - 1];
}

// Whether `position` is where a piece starts.
bool StartsPiece(const std::vector<size_t>& ends, size_t position)
{
    return position == 0 || std::binary_search(ends.begin(), ends.end(), position);
}

// The extents of a long text, piece by piece: the pieces it shares with `base` at its start
// and at its end are taken from there (the latter moved by what the pieces between changed),
// and only those between are measured. The same as measuring every piece, since a piece's
// extents depend on its own text alone and the pieces of a shared start or end are the same.
void MeasureLongText(const Target& on, FontResults& results, const wxString& text, size_t longest,
                     const MeasuredLongText* base, MeasuredLongText& measured)
{
    measured.text = text;
    measured.ends = RichTextTextMeasure::PieceEnds(text, longest);
    const std::vector<size_t>& ends = measured.ends;

    size_t first = 0;          // the first piece to measure
    size_t last = ends.size(); // one past the last piece to measure
    size_t baseTail = 0;       // where the shared end starts in the base
    if (base)
    {
        const size_t shortest = std::min(text.length(), base->text.length());
        size_t prefix = 0;
        while (prefix < shortest && text[prefix] == base->text[prefix])
            ++prefix;
        size_t suffix = 0;
        while (suffix < shortest - prefix &&
               text[text.length() - 1 - suffix] == base->text[base->text.length() - 1 - suffix])
            ++suffix;
        while (first < ends.size() && ends[first] <= prefix)
            ++first;
        const size_t tailStart = text.length() - suffix;
        for (size_t piece = first; piece < ends.size(); ++piece)
        {
            const size_t start = PieceStart(ends, piece);
            if (start < tailStart || start == 0)
                continue;
            const size_t inBase = start + base->text.length() - text.length();
            if (StartsPiece(base->ends, inBase))
            {
                last = piece;
                baseTail = inBase;
                break;
            }
        }
    }

    // Sized once and filled in place: a long paragraph has many thousands.
    wxArrayInt& extents = measured.extents;
    extents.Empty();
    extents.SetCount(text.length());
    size_t filled = PieceStart(ends, first);
    for (size_t i = 0; i < filled; ++i)
        extents[i] = base->extents[i];
    for (size_t piece = first; piece < last; ++piece)
        filled +=
            MeasurePiece(on, results, text, PieceStart(ends, piece), ends[piece], extents, filled);
    if (base && last < ends.size())
    {
        const int shift = (filled == 0 ? 0 : extents[filled - 1]) -
                          (baseTail == 0 ? 0 : base->extents[baseTail - 1]);
        for (size_t i = baseTail; i < base->extents.GetCount() && filled < text.length(); ++i)
            extents[filled++] = base->extents[i] + shift;
    }
    if (filled < extents.GetCount())
        extents.RemoveAt(filled, extents.GetCount() - filled);
}

// The extents of a text measured in pieces at most `longest` characters long.
const wxArrayInt& LongExtents(const Target& on, FontResults& results, const wxString& text,
                              size_t longest)
{
    std::vector<std::unique_ptr<MeasuredLongText>>& kept = results.longTexts;
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i]->text == text)
        {
            std::rotate(kept.begin(), kept.begin() + static_cast<long>(i),
                        kept.begin() + static_cast<long>(i) + 1);
            return kept.front()->extents;
        }
    // The oldest one's room serves the new one once there are enough.
    std::unique_ptr<MeasuredLongText> measured;
    if (kept.size() >= MaxLongTextsPerFont)
    {
        measured = std::move(kept.back());
        kept.pop_back();
    }
    else
    {
        measured = std::make_unique<MeasuredLongText>();
    }
    // A base whose extents do not match its text (a character measured as none) serves nothing.
    const MeasuredLongText* base = kept.empty() ? nullptr : kept.front().get();
    if (base && base->extents.GetCount() != base->text.length())
        base = nullptr;
    MeasureLongText(on, results, text, longest, base, *measured);
    kept.insert(kept.begin(), std::move(measured));
    return kept.front()->extents;
}

} // namespace

int RichTextTextMeasure::CharHeight(wxDC& dc, const RichTextFont& font,
                                    DeferredFontSelection* deferred)
{
    const Target on{dc, deferred};
    return CharHeightOf(on, ResultsFor(on, font));
}

RichTextTextMeasure::Extent RichTextTextMeasure::TextExtent(wxDC& dc, const RichTextFont& font,
                                                            const wxString& text,
                                                            DeferredFontSelection* deferred)
{
    const Target on{dc, deferred};
    FontResults& results = ResultsFor(on, font);
    return Remembered(on, results.extents, results.characters, text,
                      [&]
                      {
                          Extent whole;
                          const size_t most = MostCharacters(CharHeightOf(on, results));
                          if (text.length() <= std::min(LongText, most))
                          {
                              dc.GetTextExtent(text, &whole.width, &whole.height, &whole.descent);
                              return whole;
                          }
                          size_t from = 0;
                          for (const size_t to : PieceEnds(text, std::min(MaxPiece, most)))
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
                                                      const wxString& text,
                                                      DeferredFontSelection* deferred)
{
    const Target on{dc, deferred};
    FontResults& results = ResultsFor(on, font);
    const size_t most = MostCharacters(CharHeightOf(on, results));
    if (text.length() > std::min(LongText, most))
        return LongExtents(on, results, text, std::min(MaxPiece, most));
    return RememberedPartials(on, results, text);
}

void RichTextTextMeasure::AppendExtents(wxDC& dc, const RichTextFont& font, const wxString& text,
                                        wxArrayInt& extents, DeferredFontSelection* deferred)
{
    const size_t before = extents.GetCount();
    const int last = before == 0 ? 0 : extents.Last();
    const Target on{dc, deferred};
    FontResults& results = ResultsFor(on, font);
    const size_t most = MostCharacters(CharHeightOf(on, results));
    // Any text that measures by its pairs of characters or its words, short ones too: a text of
    // many short paragraphs has as many distinct texts, and asking the context for each is what
    // takes the time.
    if (!text.empty())
    {
        extents.SetCount(before + text.length());
        if (MeasureAllByParts(on, results, text, most, last, &extents[before]))
            return;
        extents.SetCount(before);
    }
    const wxArrayInt& widths = PartialExtents(dc, font, text, deferred);
    extents.SetCount(before + widths.GetCount());
    for (size_t i = 0; i < widths.GetCount(); ++i)
        extents[before + i] = widths[i] + last;
}

void RichTextTextMeasure::StartExtents(wxDC& dc, const RichTextFont& font, const wxString& start,
                                       size_t length, size_t wanted, wxArrayInt& widths,
                                       DeferredFontSelection* deferred)
{
    const Target on{dc, deferred};
    FontResults& results = ResultsFor(on, font);
    const size_t most = MostCharacters(CharHeightOf(on, results));
    widths.Empty();
    // A text measured in one piece is measured whole (`start` is all of it).
    if (length <= std::min(LongText, most) || start.length() >= length)
    {
        widths = PartialExtents(dc, font, start, deferred);
        return;
    }
    // The pieces of the whole text up to the first that reaches `wanted`: the cuts within the
    // start are the whole text's, but for the one where the start ends.
    const std::vector<size_t> ends = PieceEnds(start, std::min(MaxPiece, most), wanted);
    widths.SetCount(ends.back());
    size_t from = 0;
    size_t filled = 0;
    for (const size_t to : ends)
    {
        if (to == start.length())
            break;
        filled += MeasurePiece(on, results, start, from, to, widths, filled);
        from = to;
    }
    widths.SetCount(filled);
}

bool RichTextTextMeasure::RestExtents(wxDC& dc, const RichTextFont& font, const wxString& rest,
                                      size_t length, size_t left, size_t wanted, wxArrayInt& widths,
                                      DeferredFontSelection* deferred)
{
    const Target on{dc, deferred};
    FontResults& results = ResultsFor(on, font);
    const size_t most = MostCharacters(CharHeightOf(on, results));
    // Emptied keeping its memory: a layout measures on many times into the same widths.
    widths.SetCount(0);
    if (length <= std::min(LongText, most) || rest.empty())
        return false;
    // The cuts from a piece's start on are the whole text's, but for the one where a part of
    // the text ends.
    const bool toTheEnd = rest.length() >= left;
    const std::vector<size_t> ends = PieceEnds(rest, std::min(MaxPiece, most), wanted);
    widths.SetCount(ends.back());
    size_t from = 0;
    for (const size_t to : ends)
    {
        if (to == rest.length() && !toTheEnd)
            break;
        if (MeasurePiece(on, results, rest, from, to, widths, from) != to - from)
            return false;
        from = to;
    }
    widths.SetCount(from);
    return from > 0;
}

void RichTextTextMeasure::Clear()
{
    TheMemos().clear();
}

std::vector<size_t> RichTextTextMeasure::PieceEnds(const wxString& text, size_t longest,
                                                   size_t upTo)
{
    std::vector<size_t> ends;
    size_t start = 0;
    unsigned word = 0;
    // Read straight from the text's characters: a long paragraph is cut every time it is
    // measured on.
    const wchar_t* const chars = text.wc_str();
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i)
    {
        const bool blank = chars[i] == L' ';
        if (!blank)
            word = word * 31 + static_cast<unsigned>(chars[i]);
        // A blank after a word chosen by its letters ends a piece; so does the longest length.
        // Nothing before a piece's start counts for the pieces after it.
        const bool chosen = blank && word != 0 && ((word >> 4) & 7) == 0;
        if (chosen || i + 1 - start == longest)
        {
            ends.push_back(i + 1);
            if (i + 1 >= upTo)
                return ends;
            start = i + 1;
            word = 0;
        }
        if (blank)
            word = 0;
    }
    if (start < text.length() || ends.empty())
        ends.push_back(text.length());
    return ends;
}

} // namespace vellomy
