#include "richtext/RichTextPairAdvances.h"

#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextShapedClusters.h"

#include <pango/pango.h>

#include <vector>

namespace vellomy
{

namespace
{

// Ideographs: each as wide wherever it stands among others, kerned with none, so that one
// followed by another advances as it does alone.
bool IsIdeograph(wxUniChar::value_type v)
{
    return (v >= 0x3400 && v <= 0x4DBF) || (v >= 0x4E00 && v <= 0x9FFF) ||
           (v >= 0xF900 && v <= 0xFAFF);
}

// Greek and Cyrillic letters, each made whole (no mark that joins the letter before).
bool IsGreekOrCyrillicLetter(wxUniChar::value_type v)
{
    return (v >= 0x386 && v <= 0x3FF && v != 0x387) || (v >= 0x400 && v <= 0x482) ||
           (v >= 0x48A && v <= 0x52F);
}

// Characters that Pango shapes one by one, kerned with their neighbours at most: Latin, Greek and
// Cyrillic letters with their accents made whole, digits, blanks, the punctuation of such text
// and ideographs. Controls, invisible characters, marks that join the letter before and other
// scripts are not.
bool IsSimple(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    if (v < 0x20 || (v >= 0x7F && v < 0xA0) || v == 0xAD)
        return false;
    if (v < 0x300 || IsGreekOrCyrillicLetter(v) || IsIdeograph(v))
        return true;
    return (v >= 0x2010 && v <= 0x2027) || (v >= 0x2030 && v <= 0x205E) ||
           (v >= 0x20A0 && v <= 0x20CF);
}

} // namespace

bool RichTextPairAdvances::Measure(wxDC& dc, DeferredFontSelection* deferred, const wxString& text,
                                   size_t from, size_t to, int offset, int* widths)
{
    const wchar_t* chars = text.wc_str();
    long units = 0;
    for (size_t i = from; i < to; ++i)
    {
        const int advance = Advance(dc, deferred, chars[i], i + 1 < to ? chars[i + 1] : 0);
        if (advance == NotSimple)
            return false;
        units += advance;
        widths[i - from] = offset + PANGO_PIXELS(units);
    }
    return true;
}

int RichTextPairAdvances::Advance(wxDC& dc, DeferredFontSelection* deferred, wxUniChar first,
                                  wxUniChar second)
{
    const wxUniChar::value_type a = first.GetValue();
    // Beside an ideograph, punctuation and blanks take the ideographs' font, which a pair of
    // characters does not tell.
    const bool firstIdeograph = IsIdeograph(a);
    if (second.GetValue() != 0 && firstIdeograph != IsIdeograph(second.GetValue()))
        return NotSimple;
    const wxUniChar::value_type b = firstIdeograph ? 0 : second.GetValue();
    if (firstIdeograph)
        second = 0;
    if (a < TableSide && b < TableSide)
    {
        if (m_table.empty())
            m_table.assign(TableSide * TableSide, NotMeasured);
        int& known = m_table[a * TableSide + b];
        if (known == NotMeasured)
            known = MeasurePair(dc, deferred, first, second);
        return known;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | b;
    const auto found = m_others.find(key);
    if (found != m_others.end())
        return found->second;
    return m_others.emplace(key, MeasurePair(dc, deferred, first, second)).first->second;
}

int RichTextPairAdvances::MeasurePair(wxDC& dc, DeferredFontSelection* deferred, wxUniChar first,
                                      wxUniChar second) const
{
    const bool alone = second.GetValue() == 0;
    if (!IsSimple(first) || (!alone && !IsSimple(second)))
        return NotSimple;
    RichTextFontCache::Settle(dc, deferred);
    wxString pair(first);
    if (!alone)
        pair += second;
    // The first character's cluster, and the second's starting where the first's bytes end:
    // anything else (one cluster of both, more than two) is no pair of characters side by side.
    std::vector<ShapedCluster> clusters;
    if (!ShapeClusters(dc, pair, clusters) || clusters.empty() || clusters[0].byte != 0)
        return NotSimple;
    if (alone)
        return clusters.size() == 1 ? clusters[0].advance : NotSimple;
    const int secondByte = static_cast<int>(wxString(first).utf8_str().length());
    return clusters.size() == 2 && clusters[1].byte == secondByte ? clusters[0].advance : NotSimple;
}

} // namespace vellomy
