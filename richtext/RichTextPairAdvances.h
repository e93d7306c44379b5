#pragma once
// Widths of long text from the advances of its characters' pairs: a long paragraph repeats the
// same few hundred pairs of letters, and shaping it a piece at a time is what takes the time.
#include "richtext/RichTextCharacterFonts.h"
#include "richtext/RichTextShapedClusters.h"

#include <wx/dynarray.h>
#include <wx/string.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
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
/// or the context.
///
/// Pango draws each character in the first font of the set that holds it (ideographs and their
/// punctuation in a font of their own among Latin words), a blank in its neighbour's
/// (RichTextCharacterFonts), and kerns only characters of one font and one run of a script. A
/// pair measured alone is drawn in the fonts it takes in the text; a blank is measured in the
/// font it takes there. Where the pair kerns, and the run of script it stands in is not the
/// pair's own (punctuation or a digit before a letter, after letters of another script), the
/// text before it in the piece tells whether it kerns.
class RichTextPairAdvances
{
public:
    /// Writes to `widths` the width from `text[from]` to the end of each character up to `to`
    /// (one past), plus `offset`, as GetPartialTextExtents of that part gives them; false,
    /// with `widths` left unfinished, where a character's pairs do not tell its advance. The
    /// context holds the font or has it held back by `deferred`.
    bool Measure(wxDC& dc, DeferredFontSelection* deferred, const wxString& text, size_t from,
                 size_t to, int offset, int* widths);

    /// How many characters were measured other than by a look-up in its tables: the first of
    /// their pairs met, and those the text before them decides.
    size_t AdvancesWorkedOut() const { return m_workedOut; }

private:
    /// The advance of text[at] in text[from, to) where it is known already and the table holds
    /// it, else at most ItemDependent: what most of a text is measured by.
    int KnownAdvance(const wchar_t* text, size_t from, size_t to, size_t at) const;
    /// The advance of text[at] in text[from, to), in Pango units; NotSimple where its pairs do
    /// not tell it.
    int AdvanceAt(wxDC& dc, DeferredFontSelection* deferred, const wchar_t* text, size_t from,
                  size_t to, size_t at);
    /// The number of the font the blank text[at] takes among the characters of text[from, to),
    /// AllBlanks where there are none but blanks, Unknown where its neighbours do not tell.
    int BlankFont(wxDC& dc, DeferredFontSelection* deferred, const wchar_t* text, size_t from,
                  size_t to, size_t at);
    /// The advance of `first` followed by `second` (0: alone), in Pango units; NotSimple where
    /// the pair shapes otherwise than as two characters side by side, ItemDependent where it
    /// kerns only within one run of a script.
    int Advance(wxDC& dc, DeferredFontSelection* deferred, wchar_t first, wchar_t second);
    /// The same for a blank in the font numbered `font`.
    int BlankAdvance(wxDC& dc, DeferredFontSelection* deferred, int font, wchar_t blank,
                     wchar_t second);
    int MeasurePair(wxDC& dc, DeferredFontSelection* deferred, wchar_t first, wchar_t second);
    int MeasureBlank(wxDC& dc, DeferredFontSelection* deferred, int font, wchar_t blank,
                     wchar_t second);
    /// Of a pair that kerns, `kerned`, or `alone` where it falls apart into two runs of scripts:
    /// ItemDependent, with both kept, where the text before it tells which.
    int KernedWithin(std::uint64_t key, wchar_t first, wchar_t second, int kerned, int alone);
    /// Which of the two a pair marked ItemDependent at text[at] advances by, in text[from, to);
    /// NotSimple where the text does not tell.
    int WithinItems(wxDC& dc, DeferredFontSelection* deferred, std::uint64_t key,
                    const wchar_t* text, size_t from, size_t to, size_t at);

    /// The place of the character in the tables' rows and columns, NoSlot where it has none:
    /// the first 256 characters stand for themselves, and others take the next free place the
    /// first time one is measured (GiveSlot), so that text in any small alphabet is looked up
    /// as Latin text is, not hashed pair by pair.
    unsigned SlotOf(wchar_t c) const
    {
        const auto v = static_cast<std::uint32_t>(c);
        if (v < TableSide)
            return v;
        return v < m_slots.size() && m_slots[v] != 0 ? m_slots[v] : NoSlot;
    }
    unsigned GiveSlot(wchar_t c);
    /// Makes room in the tables for every place past the first 256.
    void Widen();

    static std::uint64_t Key(wchar_t first, wchar_t second);
    static std::uint64_t BlankKey(int font, wchar_t blank, wchar_t second);

    static constexpr int NotMeasured = INT32_MIN;
    static constexpr int NotSimple = INT32_MIN + 1;
    static constexpr int ItemDependent = INT32_MIN + 2;
    static constexpr int AllBlanks = -2;
    /// The characters that stand for themselves in the tables: the first 256, and 0 for "alone".
    static constexpr unsigned TableSide = 256;
    /// The most places in the tables, those of characters past the first 256 included.
    static constexpr unsigned MostSlots = 512;
    static constexpr unsigned NoSlot = UINT32_MAX;
    /// The fonts whose blanks are looked up in a table.
    static constexpr int TableFonts = 4;

    std::vector<int> m_table;  // SlotOf(first) * m_side + SlotOf(second)
    std::vector<int> m_alone;  // of the basic plane's characters past the table, alone
    std::vector<int> m_blanks; // font * m_side + SlotOf(second), for the blank U+0020
    // The places of the basic plane's characters past the first 256 (0: none yet).
    std::vector<std::uint16_t> m_slots;
    unsigned m_side = TableSide;     // the tables' row length
    unsigned m_nextSlot = TableSide; // the next place to give
    size_t m_workedOut = 0;
    std::unordered_map<std::uint64_t, int> m_others;
    // Of the pairs marked ItemDependent: kerned, and alone.
    std::unordered_map<std::uint64_t, std::pair<int, int>> m_kerned;
    RichTextCharacterFonts m_fonts;
    ClusterShaper m_shaper;
    std::vector<int> m_shaped;
};

} // namespace vellomy
