#pragma once

#include "richtext/RichTextFont.h"

#include <wx/dynarray.h>
#include <wx/string.h>

#include <vector>

class wxDC;

namespace vellomy
{

class DeferredFontSelection;

/// Text measured in a font on a device context, each distinct text once: a paragraph of many
/// runs repeats its words, and asking the toolkit is what takes the time. Every call also puts
/// the font into the context (RichTextFontCache::Select, held back by `deferred` when it defers
/// the context's fonts), as measuring it there would, so the context ends up as it did.
/// Results are kept while contexts measure alike (same kind, resolution and scale).
class RichTextTextMeasure
{
public:
    struct Extent
    {
        int width = 0;
        int height = 0;
        int descent = 0;
    };

    /// The context's character height in the font.
    static int CharHeight(wxDC& dc, const RichTextFont& font,
                          DeferredFontSelection* deferred = nullptr);
    /// The size and descent of the text in the font (GetTextExtent); a long text is measured
    /// piece by piece, as in PartialExtents.
    static Extent TextExtent(wxDC& dc, const RichTextFont& font, const wxString& text,
                             DeferredFontSelection* deferred = nullptr);
    /// The width from the text's start to the end of each of its characters. A text longer than
    /// LongText, or wider than the toolkit counts right in the font, is measured piece by piece
    /// (PieceEnds, pieces narrow enough for the font), and the pieces it shares with the long
    /// text measured before it are not measured again.
    static const wxArrayInt& PartialExtents(wxDC& dc, const RichTextFont& font,
                                            const wxString& text,
                                            DeferredFontSelection* deferred = nullptr);
    /// Appends what PartialExtents gives for the text to `extents`, each plus the last width
    /// already there. A text whose pieces all measure by their pairs of characters or by their
    /// words, long or short, is measured straight into `extents` and not remembered: measuring
    /// it again costs less than keeping it.
    static void AppendExtents(wxDC& dc, const RichTextFont& font, const wxString& text,
                              wxArrayInt& extents, DeferredFontSelection* deferred = nullptr);
    /// The widths PartialExtents gives for a text `length` characters long, measured only as far
    /// as its first `wanted` characters ask: `start` is the text's start, all of it or at least
    /// `wanted` + MaxPiece characters of it. At least `wanted` widths (all of them when the text
    /// is shorter), each the same as measuring the whole text gives.
    static void StartExtents(wxDC& dc, const RichTextFont& font, const wxString& start,
                             size_t length, size_t wanted, wxArrayInt& widths,
                             DeferredFontSelection* deferred = nullptr);
    /// The widths of a text `length` characters long from one of its pieces' starts on, `left`
    /// characters before its end, each from there, the same as measuring the whole text gives:
    /// `rest` is the text from there, all of it or at least `wanted` + MaxPiece characters.
    /// Whole pieces, as far as `wanted` characters ask or to the text's end; false where the
    /// whole text is not measured piece by piece, or a piece measures as fewer widths than it
    /// has characters.
    static bool RestExtents(wxDC& dc, const RichTextFont& font, const wxString& rest, size_t length,
                            size_t left, size_t wanted, wxArrayInt& widths,
                            DeferredFontSelection* deferred = nullptr);
    /// Forgets every result (before the toolkit shuts down).
    static void Clear();

    /// A text longer than this is measured piece by piece (PieceEnds): a key changes one piece
    /// of a long paragraph, and the others are known already.
    static constexpr size_t LongText = 512;
    /// The longest piece.
    static constexpr size_t MaxPiece = 256;
    /// Where a long text is cut for measuring: the end (one past) of each piece, the last being
    /// the text's length. A piece ends after a blank that the word before it alone chooses
    /// (about one word in eight), or at `longest` characters; the cuts after a piece's start
    /// depend on the text from there on only. So a change inside one piece leaves the pieces
    /// before and after it as they were. The cuts end with the first at or past `upTo`.
    static std::vector<size_t> PieceEnds(const wxString& text, size_t longest = MaxPiece,
                                         size_t upTo = wxString::npos);
};

} // namespace vellomy
