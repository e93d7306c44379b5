#pragma once
// Widths of text from what its words measure: shaping joins the letters of a word (Arabic,
// Hebrew, Devanagari...) but not across a blank, and a long text repeats its words.
#include "richtext/RichTextKeptText.h"
#include "richtext/RichTextShapedClusters.h"
#include "richtext/RichTextWordIndex.h"

#include <wx/string.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

class wxDC;

namespace vellomy
{

class DeferredFontSelection;

/// The widths of text in one font on one kind of context, put together from the clusters of
/// each of its words (a word with the blanks after it) shaped alone. A text whose words all run
/// one way (left to right, or right to left with no digits and no letters of the other way)
/// lays its words side by side in their order or in the opposite one, so the context walks the
/// clusters of its words in turn. Texts that mix the two ways, or hold digits among letters
/// written right to left, are left to the context; so are texts of letters of more than one
/// script, or with a word of none (punctuation alone, digits), whose characters take their font
/// and shaping from the words around them.
class RichTextWordAdvances
{
public:
    /// Writes to `widths` what GetPartialTextExtents gives for `text[from, to)`, plus `offset`;
    /// false, with `widths` left unfinished, where its words do not tell it. The context holds
    /// the font or has it held back by `deferred`.
    bool Measure(wxDC& dc, DeferredFontSelection* deferred, const wxString& text, size_t from,
                 size_t to, int offset, int* widths);

    /// How many texts it has had shaped: words shaped one by one, or many at a time.
    size_t ShapedTexts() const { return m_shaper.Shaped(); }

private:
    /// Which way a word's characters are laid out, judged by their bidirectional types.
    enum class Flow : std::uint8_t
    {
        LeftToRight,
        RightToLeft,
        Mixed
    };
    struct Word
    {
        std::wstring_view text;         // kept in m_kept
        std::uint32_t firstAdvance = 0; // in m_advances
        std::uint32_t advances = 0;     // of its clusters, left to right, in Pango units
        Flow flow = Flow::Mixed;
        int script = 0; // the one script of its letters, or NoScript
    };
    static constexpr int NoScript = -1;

    static Flow FlowOf(std::wstring_view text);
    static int ScriptOf(std::wstring_view text);
    /// The words of text[from, to); false where a word is too long to be kept.
    static bool Split(const wchar_t* text, size_t from, size_t to,
                      std::vector<std::wstring_view>& words);
    /// The word, shaped when it is not known yet; nullptr where the context shapes through no
    /// Pango layout.
    const Word* Known(wxDC& dc, DeferredFontSelection* deferred, std::wstring_view text);
    /// Finds the words of the piece, shaping those not known yet, as many as can be together;
    /// false where the context shapes through no Pango layout.
    bool Learn(wxDC& dc, DeferredFontSelection* deferred);
    /// Shapes together the words not known yet in the text from `from` on, as far as
    /// LearnedAhead, unless they were shaped for an earlier piece of it.
    void LearnAhead(wxDC& dc, DeferredFontSelection* deferred, const wxString& text, size_t from);
    /// The word as found when its stretch was shaped ahead, from the `next` word split there on;
    /// nullptr where it was not found then.
    const Word* FoundAhead(std::wstring_view text, size_t& next) const;
    /// The word where it is known; else nullptr, and the word joins those to be shaped together
    /// where it can.
    const Word* Gather(std::wstring_view text);
    /// Whether the word, not known yet, can be shaped with others of `flow` and `script`: it
    /// starts with a letter and ends in a blank, as words in a line.
    static bool ShapesWithOthers(std::wstring_view text, Flow flow, int script);
    /// Shapes the words gathered to be shaped together and keeps them; keeps none where a
    /// cluster spans two of them.
    void ShapeTogether(wxDC& dc, DeferredFontSelection* deferred);
    /// The word where it is kept; else nullptr.
    const Word* Find(std::wstring_view text) const;
    /// Keeps a word and its clusters' advances.
    const Word& Keep(std::wstring_view text, Flow flow, const int* advances, size_t count);
    void ForgetAllIfFull();

    // The words' texts, in blocks that never move, so that the keys can view them.
    RichTextKeptText m_kept;
    std::vector<int> m_advances;
    std::deque<Word> m_words; // where they never move, for the pieces' words to point at
    RichTextWordIndex m_index;
    size_t m_characters = 0;
    std::vector<std::wstring_view> m_inPiece;
    std::vector<const Word*> m_inPieceWords;
    std::vector<std::wstring_view> m_together;
    Flow m_togetherFlow = Flow::Mixed;
    int m_togetherScript = NoScript;
    // The stretch of a text whose words were shaped ahead of its pieces.
    const wchar_t* m_aheadText = nullptr;
    size_t m_aheadFrom = 0;
    size_t m_aheadTo = 0;
    std::vector<std::wstring_view> m_ahead;
    std::vector<const Word*> m_aheadWords;
    ClusterShaper m_shaper;
    std::vector<int> m_shaped;
    std::vector<std::uint32_t> m_shapedCounts;
};

} // namespace vellomy
