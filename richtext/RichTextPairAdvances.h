#pragma once
// Widths of long text from the advances of its characters' pairs: a long paragraph repeats the
// same few hundred pairs of letters, and shaping it a piece at a time is what takes the time.
#include <wx/dynarray.h>
#include <wx/string.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class wxDC;

namespace vellomy
{

class DeferredFontSelection;

/// The widths of text in one font on one kind of context, added up from what each pair of
/// characters measures (Pango units, rounded per position as the context's own measuring
/// rounds them). Kerning between two characters depends on the two alone, so a text whose pairs
/// are all such measures as it does shaped whole. Texts of other characters (clusters,
/// ligatures, marks, scripts shaped in context) are left to their words (RichTextWordAdvances)
/// or the context, and so are ideographs beside other characters (these take the ideographs'
/// font there).
class RichTextPairAdvances
{
public:
    /// Writes to `widths` the width from `text[from]` to the end of each character up to `to`
    /// (one past), plus `offset`, as GetPartialTextExtents of that part gives them; false,
    /// with `widths` left unfinished, where a character's pairs do not tell its advance. The
    /// context holds the font or has it held back by `deferred`.
    bool Measure(wxDC& dc, DeferredFontSelection* deferred, const wxString& text, size_t from,
                 size_t to, int offset, int* widths);

private:
    /// The advance of `first` followed by `second` (0: alone), in Pango units; NotSimple where
    /// the pair shapes otherwise than as two characters side by side.
    int Advance(wxDC& dc, DeferredFontSelection* deferred, wxUniChar first, wxUniChar second);
    int MeasurePair(wxDC& dc, DeferredFontSelection* deferred, wxUniChar first,
                    wxUniChar second) const;

    static constexpr int NotMeasured = INT32_MIN;
    static constexpr int NotSimple = INT32_MIN + 1;
    /// The characters looked up in a table: the first 256, and 0 for "alone".
    static constexpr unsigned TableSide = 256;

    std::vector<int> m_table; // first * (TableSide + 1) + second, second TableSide for alone
    std::unordered_map<std::uint64_t, int> m_others;
};

} // namespace vellomy
