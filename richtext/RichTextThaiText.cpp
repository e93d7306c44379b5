#include "richtext/RichTextThaiText.h"

#include "richtext/RichTextFontCache.h"

#include <fribidi.h>
#include <glib.h>
#include <pango/pango.h>

#include <algorithm>

namespace vellomy
{

namespace
{

// Pieces of many texts in one font, kept within bounds: editing for hours keeps no more.
constexpr size_t MaxKept = 1 << 16;
constexpr size_t MaxCharacters = 1 << 20;

// A mark above or below a Thai letter, or the vowel sign am, which the shaper joins to the
// letter before it (its circle goes above that letter).
bool IsThaiMark(wchar_t c)
{
    return c == 0x0E31 || c == 0x0E33 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E);
}

// A letter, mark, digit or sign of the Thai block.
bool IsInThaiBlock(wchar_t c)
{
    return c >= 0x0E01 && c <= 0x0E5B;
}

// A Thai letter, digit or sign that starts a cluster.
bool StartsThaiCluster(wchar_t c)
{
    return g_unichar_get_script(static_cast<gunichar>(c)) == G_UNICODE_SCRIPT_THAI &&
           !IsThaiMark(c);
}

// The clusters that try whether a font shapes Thai clusters alone: every letter, digit and sign
// that starts one, and letters with marks above and below them and with the vowel sign am.
std::vector<std::wstring> TrialClusters()
{
    std::vector<std::wstring> clusters;
    for (wchar_t c = 0x0E01; c <= 0x0E5B; ++c)
        if (StartsThaiCluster(c) && g_unichar_isdefined(c))
            clusters.emplace_back(1, c);
    for (const wchar_t* withMarks : {L"\u0E01\u0E33", L"\u0E1B\u0E31\u0E49", L"\u0E10\u0E38",
                                     L"\u0E0D\u0E39", L"\u0E1F\u0E49\u0E33", L"\u0E01\u0E47"})
        clusters.emplace_back(withMarks);
    return clusters;
}

} // namespace

bool RichTextThaiText::Takes(const wchar_t* text, size_t from, size_t to)
{
    // Most pieces hold no Thai: they are told by a look at each character's code alone.
    if (std::none_of(text + from, text + to, IsInThaiBlock))
        return false;
    for (size_t i = from; i < to; ++i)
    {
        const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(text[i]));
        // Strong types by name: the library's letter macros test the wrong bits.
        if (type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL || type == FRIBIDI_TYPE_AN ||
            FRIBIDI_IS_EXPLICIT(type) || FRIBIDI_IS_ISOLATE(type) || FRIBIDI_IS_SEPARATOR(type))
            return false;
    }
    return true;
}

bool RichTextThaiText::ClustersStandAlone(wxDC& dc)
{
    if (m_clusters != Clusters::NotJudged)
        return m_clusters == Clusters::StandAlone;
    // Every cluster before every other, shaped as one text and each alone: a font that kerns
    // two of them, or joins them into one, shapes them otherwise side by side.
    const std::vector<std::wstring> clusters = TrialClusters();
    std::vector<std::vector<int>> alone(clusters.size());
    for (size_t i = 0; i < clusters.size(); ++i)
        if (!m_shaper.Shape(dc, clusters[i], false, alone[i]))
            return false;
    std::wstring together;
    std::vector<int> apart;
    for (size_t i = 0; i < clusters.size(); ++i)
        for (size_t j = 0; j < clusters.size(); ++j)
        {
            together += clusters[i] + clusters[j];
            apart.insert(apart.end(), alone[i].begin(), alone[i].end());
            apart.insert(apart.end(), alone[j].begin(), alone[j].end());
        }
    std::vector<int> whole;
    if (!m_shaper.Shape(dc, together, false, whole))
        return false;
    m_clusters = whole == apart ? Clusters::StandAlone : Clusters::Interact;
    return m_clusters == Clusters::StandAlone;
}

bool RichTextThaiText::AddShaped(wxDC& dc, const wchar_t* text, size_t from, size_t to)
{
    m_key.assign(text + from, to - from);
    auto found = m_shapedAlone.find(m_key);
    if (found == m_shapedAlone.end())
    {
        if (!m_shaper.Shape(dc, wxString(m_key), false, m_shaped))
            return false;
        Kept kept;
        kept.firstAdvance = static_cast<std::uint32_t>(m_kept.size());
        kept.advances = static_cast<std::uint32_t>(m_shaped.size());
        m_kept.insert(m_kept.end(), m_shaped.begin(), m_shaped.end());
        m_characters += m_key.size();
        found = m_shapedAlone.emplace(m_key, kept).first;
    }
    const int* advances = m_kept.data() + found->second.firstAdvance;
    m_advances.insert(m_advances.end(), advances, advances + found->second.advances);
    return true;
}

bool RichTextThaiText::AddStretches(wxDC& dc, const wchar_t* text, size_t from, size_t to)
{
    // The piece's units: Thai clusters, and other characters one by one (with any marks after
    // them).
    m_units.clear();
    m_unitIsThai.clear();
    for (size_t i = from; i < to; ++i)
    {
        if (IsThaiMark(text[i]) && !m_units.empty())
            continue;
        m_units.push_back(i);
        m_unitIsThai.push_back(StartsThaiCluster(text[i]));
    }
    m_units.push_back(to);
    // A Thai cluster between Thai clusters shapes as it does alone; the other characters are
    // shaped with the clusters at their ends, which their script and font may come from.
    const size_t count = m_unitIsThai.size();
    const auto free = [&](size_t unit)
    {
        return m_unitIsThai[unit] && (unit == 0 || m_unitIsThai[unit - 1]) &&
               (unit + 1 == count || m_unitIsThai[unit + 1]);
    };
    for (size_t unit = 0; unit < count;)
    {
        size_t end = unit + 1;
        if (!free(unit))
            while (end < count && !free(end))
                ++end;
        if (!AddShaped(dc, text, m_units[unit], m_units[end]))
            return false;
        unit = end;
    }
    return true;
}

void RichTextThaiText::ForgetAllIfFull()
{
    if (m_shapedAlone.size() <= MaxKept && m_characters <= MaxCharacters)
        return;
    m_shapedAlone.clear();
    m_kept.clear();
    m_characters = 0;
}

bool RichTextThaiText::Measure(wxDC& dc, DeferredFontSelection* deferred, const wxString& text,
                               size_t from, size_t to, int offset, int* widths)
{
    const wchar_t* chars = text.wc_str();
    if (!Takes(chars, from, to))
        return false;
    RichTextFontCache::Settle(dc, deferred);
    ForgetAllIfFull();
    m_advances.clear();
    if (ClustersStandAlone(dc))
    {
        if (!AddStretches(dc, chars, from, to))
            return false;
    }
    else if (!m_shaper.Shape(dc, text.substr(from, to - from), false, m_advances))
        return false;
    // The context walks the clusters from the left and gives each position in turn the width up
    // to the end of its cluster; the positions past the last cluster get the whole width.
    long units = 0;
    size_t filled = 0;
    for (size_t i = 0; i < m_advances.size() && filled < to - from; ++i)
    {
        units += m_advances[i];
        widths[filled++] = offset + PANGO_PIXELS(units);
    }
    for (; filled < to - from; ++filled)
        widths[filled] = offset + PANGO_PIXELS(units);
    return true;
}

} // namespace vellomy
