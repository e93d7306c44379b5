#pragma once
// Widths of text that runs both ways (Arabic or Hebrew with digits, numbers and Latin words):
// the context resolves each character's direction, cuts the text where the direction or the
// script changes, shapes each part and lays the parts out in the order the eye reads them.
// Those parts repeat their words as much as text of one direction does.
#include "richtext/RichTextKeptText.h"
#include "richtext/RichTextShapedClusters.h"
#include "richtext/RichTextWordIndex.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class wxDC;

namespace vellomy
{

class DeferredFontSelection;

/// The widths of text in one font on one kind of context that runs both ways (letters written
/// right to left or Arabic digits, and letters written left to right or digits), put together
/// as the context lays it out: the characters' levels
/// resolved by the bidirectional algorithm for the text as a paragraph, the text cut into runs
/// of one level and one script, each run cut into words (a word and the blanks after it), each
/// distinct word shaped once in its run's direction and script, and the runs laid in visual
/// order. Texts with explicit embeddings, tabs or line ends, or where a cut without a blank
/// falls between characters that may join, are left to the context.
class RichTextLevelRuns
{
public:
    RichTextLevelRuns();
    ~RichTextLevelRuns();
    RichTextLevelRuns(const RichTextLevelRuns&) = delete;
    RichTextLevelRuns& operator=(const RichTextLevelRuns&) = delete;

    /// Writes to `widths` what GetPartialTextExtents gives for `text[from, to)`, plus `offset`;
    /// false, with `widths` left unfinished, where the runs do not tell it. The context holds
    /// the font or has it held back by `deferred`.
    bool Measure(wxDC& dc, DeferredFontSelection* deferred, const wxString& text, size_t from,
                 size_t to, int offset, int* widths);

    /// How many texts it has had shaped: parts one by one, or words many at a time.
    size_t ShapedTexts() const { return m_shaper.Shaped(); }

private:
    /// A stretch of the text shaped on its own: characters [start, end) of the text measured,
    /// at one level, in one script.
    struct Part
    {
        size_t start = 0;
        size_t end = 0;
        int level = 0;
        int script = 0;
        std::uint32_t firstAdvance = 0; // in m_advances
        std::uint32_t advances = 0;
    };
    /// A part's text as shaped, and its clusters' advances, left to right, in Pango units.
    struct Shaped
    {
        std::wstring_view key; // the text, its direction and its script; kept in m_kept
        std::uint32_t firstAdvance = 0;
        std::uint32_t advances = 0;
    };

    /// Each character's level, as the bidirectional algorithm resolves it for the text as a
    /// paragraph whose direction its first letter gives; false where the text runs one way, or
    /// holds explicit embeddings, tabs or line ends.
    bool ResolveLevels(const wchar_t* text, size_t length);
    /// Each character's script as the context itemizes it: punctuation, blanks and digits take
    /// the script around them, a closing bracket that of its opening one.
    void ResolveScripts(const wchar_t* text, size_t length);
    /// Resolves the levels and scripts of `text` (length characters) and cuts it into parts;
    /// false where it is not for this measuring.
    bool Cut(const wchar_t* text, size_t length);
    /// Each part's clusters of the piece text[from...], shaped when its part is not known yet;
    /// false where the context shapes through no Pango layout.
    bool ShapeParts(wxDC& dc, DeferredFontSelection* deferred, const wxString& text, size_t from);
    /// Shapes together the words written right to left not known yet in the text from `from`
    /// on, as far as LearnedAhead, unless they were shaped for an earlier piece of it: most
    /// parts of such text are these words, and shaping a word costs mostly what shaping
    /// anything costs.
    void LearnAhead(wxDC& dc, DeferredFontSelection* deferred, const wxString& text, size_t from);
    /// The script of a word that the runs cut out whole as a part written right to left: it
    /// starts with a letter written so, ends in a blank, holds no letter written left to right
    /// and no digit, and its letters are of one script; NoScript for any other.
    static int RightToLeftWordScript(std::wstring_view word);
    /// Writes to m_key what a part is kept by: its text, its direction and its script.
    void MakeKey(const wchar_t* text, size_t length, bool rightToLeft, int script);
    /// The part kept by the key of that hash; nullptr where none is.
    const Shaped* Find(std::wstring_view key, std::uint64_t hash) const;
    /// Keeps the part's `count` advances by the key of that hash; answers what it keeps.
    const Shaped& Keep(std::wstring_view key, std::uint64_t hash, const int* advances,
                       size_t count);
    /// The parts in the order the context lays them out, from the left.
    void ReorderParts();
    void ForgetAllIfFull();

    ClusterShaper m_shaper;
    // The parts' keys, in blocks that never move, so that the kept parts can view them.
    RichTextKeptText m_kept;
    std::vector<Shaped> m_known;
    RichTextWordIndex m_index;
    std::vector<int> m_advances;
    size_t m_characters = 0;
    std::wstring m_key;
    std::string m_utf8;
    std::vector<Part> m_parts;
    std::vector<std::uint32_t> m_types;
    std::vector<std::uint32_t> m_brackets;
    std::vector<signed char> m_levels;
    std::vector<int> m_scripts;
    std::vector<int> m_shaped;
    std::vector<std::uint32_t> m_shapedCounts;
    // The stretch of a text whose words were shaped ahead of its pieces.
    const wchar_t* m_aheadText = nullptr;
    size_t m_aheadFrom = 0;
    size_t m_aheadTo = 0;
    std::vector<std::wstring_view> m_together;
};

} // namespace vellomy
