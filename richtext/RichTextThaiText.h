#pragma once
// Widths of pieces of Thai text. Thai is written without blanks between its words, and the
// context's layout finds the breaks between them in a dictionary each time it measures, which is
// most of what measuring Thai costs; the widths do not depend on those breaks.
#include "richtext/RichTextShapedClusters.h"

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class wxDC;

namespace vellomy
{

class DeferredFontSelection;

/// The widths of a piece of text holding Thai letters, in one font on one kind of context, as
/// the context's layout itemizes and shapes the piece (fonts picked per character, digits and
/// punctuation in the script around them, Latin words in their own font), without its line
/// breaking. Where the font shapes each Thai cluster (a letter with the marks above and below
/// it) as it shapes it alone, whatever Thai cluster stands beside it, the piece is put together
/// from its clusters and from the stretches of other characters with the clusters at their
/// ends, each distinct one shaped once and kept; in other fonts the piece is shaped whole. Pieces
/// that may run right to left, or hold tabs or line ends, which the layout places by rules of its
/// own, are left to the others.
class RichTextThaiText
{
public:
    /// Writes to `widths` what GetPartialTextExtents gives for `text[from, to)`, plus `offset`;
    /// false, with `widths` untouched, where the piece holds no Thai letter or is not for this
    /// measuring. The context holds the font or has it held back by `deferred`.
    bool Measure(wxDC& dc, DeferredFontSelection* deferred, const wxString& text, size_t from,
                 size_t to, int offset, int* widths);

    /// Whether the characters [from, to) hold a Thai character and all run left to right as one
    /// line: no letter or digit that runs right to left, no embedding, tab or line end.
    static bool Takes(const wchar_t* text, size_t from, size_t to);

    /// How many texts it has had shaped.
    size_t ShapedTexts() const { return m_shaper.Shaped(); }

private:
    struct Kept
    {
        std::uint32_t firstAdvance = 0; // in m_kept
        std::uint32_t advances = 0;
    };
    enum class Clusters : std::uint8_t
    {
        NotJudged,
        StandAlone,
        Interact
    };

    /// Whether the font shapes every Thai cluster as it shapes it alone, judged once from every
    /// pair of Thai letters, digits and signs side by side.
    bool ClustersStandAlone(wxDC& dc);
    /// Appends to m_advances the advances of the clusters of the piece, put together from its
    /// stretches, each shaped once; false where the context shapes through no Pango layout.
    bool AddStretches(wxDC& dc, const wchar_t* text, size_t from, size_t to);
    /// Appends the advances of text[from, to) shaped alone, kept from the first time.
    bool AddShaped(wxDC& dc, const wchar_t* text, size_t from, size_t to);
    void ForgetAllIfFull();

    ClusterShaper m_shaper;
    Clusters m_clusters = Clusters::NotJudged;
    std::unordered_map<std::wstring, Kept> m_shapedAlone;
    std::vector<int> m_kept;
    size_t m_characters = 0;
    std::wstring m_key;
    std::vector<int> m_shaped;
    std::vector<int> m_advances;
    std::vector<size_t> m_units;
    std::vector<bool> m_unitIsThai;
};

} // namespace vellomy
