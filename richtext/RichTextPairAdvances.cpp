#include "richtext/RichTextPairAdvances.h"

#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextShapedClusters.h"

#include <glib.h>
#include <pango/pango.h>

#include <algorithm>
#include <vector>

namespace vellomy
{

namespace
{

// Ideographs: each as wide wherever it stands, kerned with none (no font kerns tens of thousands
// of characters), so that beside one a character advances as it does alone.
bool IsIdeograph(wchar_t v)
{
    return (v >= 0x3400 && v <= 0x4DBF) || (v >= 0x4E00 && v <= 0x9FFF) ||
           (v >= 0xF900 && v <= 0xFAFF);
}

// Greek and Cyrillic letters, each made whole (no mark that joins the letter before).
bool IsGreekOrCyrillicLetter(wchar_t v)
{
    return (v >= 0x386 && v <= 0x3FF && v != 0x387) || (v >= 0x400 && v <= 0x482) ||
           (v >= 0x48A && v <= 0x52F);
}

// The kana, the punctuation written among ideographs and the full- and half-width forms.
bool IsKanaOrIdeographicPunctuation(wchar_t v)
{
    return (v >= 0x3000 && v <= 0x30FF) || (v >= 0x31F0 && v <= 0x31FF) ||
           (v >= 0xFF01 && v <= 0xFF9F) || (v >= 0xFFE0 && v <= 0xFFE6);
}

// Characters that Pango shapes one by one, kerned with their neighbours at most: Latin, Greek and
// Cyrillic letters with their accents made whole, digits, blanks, the punctuation of such text,
// ideographs, kana and their punctuation. Controls, invisible characters, marks that join the
// character before and other scripts are not.
bool IsSimple(wchar_t v)
{
    if (v < 0x20 || (v >= 0x7F && v < 0xA0) || v == 0xAD)
        return false;
    if (v < 0x300 || IsGreekOrCyrillicLetter(v) || IsIdeograph(v))
        return true;
    if (IsKanaOrIdeographicPunctuation(v))
        return !g_unichar_ismark(static_cast<gunichar>(v));
    return (v >= 0x2010 && v <= 0x2027) || (v >= 0x2030 && v <= 0x205E) ||
           (v >= 0x20A0 && v <= 0x20CF);
}

// The script of a letter, or COMMON for what takes the script of the letters around it.
GUnicodeScript ScriptOf(wchar_t c)
{
    const GUnicodeScript script = g_unichar_get_script(static_cast<gunichar>(c));
    return script == G_UNICODE_SCRIPT_INHERITED || script == G_UNICODE_SCRIPT_UNKNOWN
               ? G_UNICODE_SCRIPT_COMMON
               : script;
}

// A mark that may close what another opened, and so take the script of the text it opened in.
bool MayClose(wchar_t c)
{
    const GUnicodeType type = g_unichar_type(static_cast<gunichar>(c));
    return type == G_UNICODE_CLOSE_PUNCTUATION || type == G_UNICODE_INITIAL_PUNCTUATION ||
           type == G_UNICODE_FINAL_PUNCTUATION;
}

// Whether the letters of text[from, at] are all of one script.
bool OneScript(const wchar_t* text, size_t from, size_t at)
{
    GUnicodeScript found = G_UNICODE_SCRIPT_COMMON;
    for (size_t i = from; i <= at; ++i)
    {
        const GUnicodeScript script = ScriptOf(text[i]);
        if (script == G_UNICODE_SCRIPT_COMMON || script == found)
            continue;
        if (found != G_UNICODE_SCRIPT_COMMON)
            return false;
        found = script;
    }
    return true;
}

// The script of the run text[at] stands in, as Pango itemizes text[from, ...): that of the last
// letter up to it, COMMON before any; false where a closing mark after that letter may take the
// script of the mark it closes, one of several in the text. What a mark closes is not looked for.
bool RunScriptAt(const wchar_t* text, size_t from, size_t at, GUnicodeScript& run)
{
    run = G_UNICODE_SCRIPT_COMMON;
    bool closing = false;
    for (size_t i = at + 1; i > from && run == G_UNICODE_SCRIPT_COMMON; --i)
    {
        run = ScriptOf(text[i - 1]);
        closing = closing || (run == G_UNICODE_SCRIPT_COMMON && MayClose(text[i - 1]));
    }
    return !closing || OneScript(text, from, at);
}

// The advance of text's character `which` shaped in the context's font, in Pango units;
// NotSimple where its characters are not shaped one by one, side by side.
int ClusterAdvance(wxDC& dc, const wxString& text, size_t which, int notSimple)
{
    std::vector<ShapedCluster> clusters;
    if (!ShapeClusters(dc, text, clusters) || clusters.size() != text.length())
        return notSimple;
    int byte = 0;
    for (size_t i = 0; i < clusters.size(); ++i)
    {
        if (clusters[i].byte != byte)
            return notSimple;
        byte += static_cast<int>(wxString(text[i]).utf8_str().length());
    }
    return clusters[which].advance;
}

} // namespace

bool RichTextPairAdvances::Measure(wxDC& dc, DeferredFontSelection* deferred, const wxString& text,
                                   size_t from, size_t to, int offset, int* widths)
{
    const wchar_t* chars = text.wc_str();
    long units = 0;
    for (size_t i = from; i < to; ++i)
    {
        int advance = KnownAdvance(chars, from, to, i);
        if (advance <= ItemDependent)
        {
            advance = AdvanceAt(dc, deferred, chars, from, to, i);
            ++m_workedOut;
        }
        if (advance == NotSimple)
            return false;
        units += advance;
        widths[i - from] = offset + PANGO_PIXELS(units);
    }
    return true;
}

int RichTextPairAdvances::KnownAdvance(const wchar_t* text, size_t from, size_t to, size_t at) const
{
    const auto first = static_cast<std::uint32_t>(text[at]);
    const auto second = at + 1 < to ? static_cast<std::uint32_t>(text[at + 1]) : 0u;
    // Most of a Latin text: two of the first 256 characters, neither an ideograph nor a blank.
    if (first < TableSide && second < TableSide && first != L' ' && first != 0xA0 &&
        !m_table.empty())
        return m_table[first * m_side + second];
    // Beside an ideograph, what is no blank advances as it does alone.
    if (IsIdeograph(text[at]))
        return first < m_alone.size() ? m_alone[first] : NotMeasured;
    if (second != 0 && IsIdeograph(text[at + 1]) && first < m_alone.size() &&
        !RichTextCharacterFonts::IsBlank(text[at]))
        return m_alone[first];
    const unsigned a = SlotOf(text[at]);
    const unsigned b = second == 0 ? 0 : SlotOf(text[at + 1]);
    if (a >= m_side || b >= m_side || m_table.empty())
        return NotMeasured;
    if (first != L' ' && first != 0xA0)
        return m_table[a * m_side + b];
    // A blank between two characters of one font in the table.
    if (first != L' ' || at == from || second == L' ' || second == 0xA0 || second == 0 ||
        m_blanks.empty())
        return NotMeasured;
    const int font = m_fonts.KnownFontOf(text[at - 1]);
    if (font < 0 || font >= TableFonts || font != m_fonts.KnownFontOf(text[at + 1]))
        return NotMeasured;
    return m_blanks[static_cast<size_t>(font) * m_side + b];
}

unsigned RichTextPairAdvances::GiveSlot(wchar_t c)
{
    const unsigned slot = SlotOf(c);
    const auto v = static_cast<std::uint32_t>(c);
    // Ideographs stand alone, and there are thousands of them in a text.
    if (slot != NoSlot || v >= 0x10000 || IsIdeograph(c) || m_nextSlot >= MostSlots)
        return slot;
    if (m_side < MostSlots)
        Widen();
    if (m_slots.empty())
        m_slots.assign(0x10000, 0);
    m_slots[v] = static_cast<std::uint16_t>(m_nextSlot);
    return m_nextSlot++;
}

void RichTextPairAdvances::Widen()
{
    // Each row kept moves to its place in the wider table.
    const auto widened = [this](std::vector<int>& table, unsigned rows, unsigned rowsNow)
    {
        if (table.empty())
            return;
        std::vector<int> wide(static_cast<size_t>(rows) * MostSlots, NotMeasured);
        for (size_t row = 0; row < rowsNow; ++row)
            std::copy_n(table.begin() + static_cast<long>(row * m_side), m_side,
                        wide.begin() + static_cast<long>(row * MostSlots));
        table.swap(wide);
    };
    widened(m_table, MostSlots, m_side);
    widened(m_blanks, TableFonts, TableFonts);
    m_side = MostSlots;
}

int RichTextPairAdvances::AdvanceAt(wxDC& dc, DeferredFontSelection* deferred, const wchar_t* text,
                                    size_t from, size_t to, size_t at)
{
    const wchar_t first = text[at];
    const wchar_t second = at + 1 < to ? text[at + 1] : 0;
    if (!RichTextCharacterFonts::IsBlank(first))
    {
        const int advance = Advance(dc, deferred, first, second);
        return advance == ItemDependent
                   ? WithinItems(dc, deferred, Key(first, second), text, from, to, at)
                   : advance;
    }
    const int font = BlankFont(dc, deferred, text, from, to, at);
    if (font == AllBlanks)
        return Advance(dc, deferred, first, second);
    if (font == RichTextCharacterFonts::Unknown)
        return NotSimple;
    const int advance = BlankAdvance(dc, deferred, font, first, second);
    return advance == ItemDependent
               ? WithinItems(dc, deferred, BlankKey(font, first, second), text, from, to, at)
               : advance;
}

int RichTextPairAdvances::BlankFont(wxDC& dc, DeferredFontSelection* deferred, const wchar_t* text,
                                    size_t from, size_t to, size_t at)
{
    using Fonts = RichTextCharacterFonts;
    size_t before = at;
    while (before > from && Fonts::IsBlank(text[before - 1]))
        --before;
    size_t after = at + 1;
    while (after < to && Fonts::IsBlank(text[after]))
        ++after;
    if (before == from && after == to)
        return AllBlanks;
    // Only characters measured here lend a blank their font (and stand for it when it is).
    if ((before > from && !IsSimple(text[before - 1])) || (after < to && !IsSimple(text[after])))
        return Fonts::Unknown;
    RichTextFontCache::Settle(dc, deferred);
    // Blanks at the start take the font of the character after them, at the end the one before.
    const int next = after < to ? m_fonts.FontOf(dc, text[after]) : Fonts::Unknown;
    if (before == from)
        return next;
    const int previous = m_fonts.FontOf(dc, text[before - 1]);
    if (after == to || next == previous || previous == Fonts::Unknown)
        return previous;
    // Between two fonts, blanks go with the character after them where the set puts its font
    // first, and that character starts no run of another script.
    GUnicodeScript run = G_UNICODE_SCRIPT_COMMON;
    if (!RunScriptAt(text, from, before - 1, run) ||
        (MayClose(text[after]) && !OneScript(text, from, before - 1)))
        return Fonts::Unknown;
    const GUnicodeScript script = ScriptOf(text[after]);
    if (script != G_UNICODE_SCRIPT_COMMON && run != G_UNICODE_SCRIPT_COMMON && script != run)
        return previous;
    if (m_fonts.IsFirst(next))
        return next;
    return m_fonts.IsFirst(previous) ? previous : Fonts::Unknown;
}

std::uint64_t RichTextPairAdvances::Key(wchar_t first, wchar_t second)
{
    return (static_cast<std::uint64_t>(first) << 32) | static_cast<std::uint32_t>(second);
}

std::uint64_t RichTextPairAdvances::BlankKey(int font, wchar_t blank, wchar_t second)
{
    return (static_cast<std::uint64_t>(font + 1) << 54) | Key(blank, second);
}

int RichTextPairAdvances::Advance(wxDC& dc, DeferredFontSelection* deferred, wchar_t first,
                                  wchar_t second)
{
    if (IsIdeograph(first) || IsIdeograph(second))
        second = 0;
    const unsigned a = GiveSlot(first);
    const unsigned b = second == 0 ? 0 : GiveSlot(second);
    if (a != NoSlot && b != NoSlot)
    {
        if (m_table.empty())
            m_table.assign(static_cast<size_t>(m_side) * m_side, NotMeasured);
        const size_t index = static_cast<size_t>(a) * m_side + b;
        if (m_table[index] == NotMeasured)
        {
            const int measured = MeasurePair(dc, deferred, first, second);
            m_table[index] = measured;
        }
        return m_table[index];
    }
    // Ideographs stand alone, and there are thousands of them in a text.
    if (b == 0 && a < 0x10000)
    {
        if (m_alone.empty())
            m_alone.assign(0x10000, NotMeasured);
        if (m_alone[a] == NotMeasured)
        {
            const int measured = MeasurePair(dc, deferred, first, second);
            m_alone[a] = measured;
        }
        return m_alone[a];
    }
    const std::uint64_t key = Key(first, second);
    const auto found = m_others.find(key);
    if (found != m_others.end())
        return found->second;
    const int measured = MeasurePair(dc, deferred, first, second);
    return m_others.emplace(key, measured).first->second;
}

int RichTextPairAdvances::BlankAdvance(wxDC& dc, DeferredFontSelection* deferred, int font,
                                       wchar_t blank, wchar_t second)
{
    const unsigned b = second == 0 ? 0 : GiveSlot(second);
    if (blank == L' ' && font < TableFonts && b != NoSlot)
    {
        if (m_blanks.empty())
            m_blanks.assign(static_cast<size_t>(TableFonts) * m_side, NotMeasured);
        const size_t index = static_cast<size_t>(font) * m_side + b;
        if (m_blanks[index] == NotMeasured)
        {
            const int measured = MeasureBlank(dc, deferred, font, blank, second);
            m_blanks[index] = measured;
        }
        return m_blanks[index];
    }
    const std::uint64_t key = BlankKey(font, blank, second);
    const auto found = m_others.find(key);
    if (found != m_others.end())
        return found->second;
    const int measured = MeasureBlank(dc, deferred, font, blank, second);
    return m_others.emplace(key, measured).first->second;
}

int RichTextPairAdvances::MeasurePair(wxDC& dc, DeferredFontSelection* deferred, wchar_t first,
                                      wchar_t second)
{
    if (!IsSimple(first) || (second != 0 && !IsSimple(second)))
        return NotSimple;
    RichTextFontCache::Settle(dc, deferred);
    if (second == 0)
    {
        // Shaped without a layout around it: a text has thousands of distinct ideographs.
        std::vector<int>& advances = m_shaped;
        if (!m_shaper.Shape(dc, wxString(first), false, advances) || advances.size() != 1)
            return NotSimple;
        return advances[0];
    }
    // Measured alone, each character takes the font it takes in the text.
    const int kerned = ClusterAdvance(dc, wxString(first) + wxString(second), 0, NotSimple);
    if (kerned == NotSimple)
        return NotSimple;
    const int alone = Advance(dc, deferred, first, 0);
    return KernedWithin(Key(first, second), first, second, kerned, alone);
}

int RichTextPairAdvances::MeasureBlank(wxDC& dc, DeferredFontSelection* deferred, int font,
                                       wchar_t blank, wchar_t second)
{
    if (!IsSimple(blank) || (second != 0 && !IsSimple(second)))
        return NotSimple;
    RichTextFontCache::Settle(dc, deferred);
    // After a character of its font, a blank takes that font, and so do the blanks after it.
    const wxString after(m_fonts.SampleOf(font));
    if (RichTextCharacterFonts::IsBlank(second))
        return ClusterAdvance(dc, after + blank + second, 1, NotSimple);
    const int alone = ClusterAdvance(dc, after + blank, 1, NotSimple);
    if (second == 0 || IsIdeograph(second) || alone == NotSimple ||
        m_fonts.FontOf(dc, second) != font)
        return alone;
    // At the start a blank takes the font of the character after it, here its own.
    const int kerned = ClusterAdvance(dc, wxString(blank) + wxString(second), 0, NotSimple);
    if (kerned == NotSimple)
        return NotSimple;
    return KernedWithin(BlankKey(font, blank, second), blank, second, kerned, alone);
}

int RichTextPairAdvances::KernedWithin(std::uint64_t key, wchar_t first, wchar_t second, int kerned,
                                       int alone)
{
    if (kerned == alone || alone == NotSimple)
        return alone == NotSimple ? NotSimple : kerned;
    // Punctuation, digits and blanks take the script of the run they stand in, which may not be
    // that of the letter after them; a closing mark takes that of the mark it closes; a blank
    // may go with the font after it.
    const bool strongSecond = ScriptOf(second) != G_UNICODE_SCRIPT_COMMON;
    if (!((ScriptOf(first) == G_UNICODE_SCRIPT_COMMON && strongSecond) || MayClose(second) ||
          RichTextCharacterFonts::IsBlank(second)))
        return kerned;
    m_kerned[key] = {kerned, alone};
    return ItemDependent;
}

int RichTextPairAdvances::WithinItems(wxDC& dc, DeferredFontSelection* deferred, std::uint64_t key,
                                      const wchar_t* text, size_t from, size_t to, size_t at)
{
    const auto [kerned, alone] = m_kerned.at(key);
    const wchar_t second = text[at + 1];
    if (RichTextCharacterFonts::IsBlank(second))
    {
        const int font = BlankFont(dc, deferred, text, from, to, at + 1);
        if (font == RichTextCharacterFonts::Unknown)
            return NotSimple;
        return RichTextCharacterFonts::IsBlank(text[at]) || font == m_fonts.FontOf(dc, text[at])
                   ? kerned
                   : alone;
    }
    GUnicodeScript run = G_UNICODE_SCRIPT_COMMON;
    if (!RunScriptAt(text, from, at, run) || (MayClose(second) && !OneScript(text, from, at)))
        return NotSimple;
    const GUnicodeScript next = ScriptOf(second);
    if (next == G_UNICODE_SCRIPT_COMMON || run == G_UNICODE_SCRIPT_COMMON || run == next)
        return kerned;
    return alone;
}

} // namespace vellomy
