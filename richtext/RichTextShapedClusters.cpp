/*
 * Breaks text into Pango's clusters and reports how wide each one is, in Pango units. One path
 * builds a whole layout for the text and walks it. The other itemizes, reorders and shapes the
 * text directly, on a context and glyph buffer kept from call to call. The string and word
 * variants of that second path turn their input into UTF-8, pass through the one shaping routine,
 * then drop the byte offsets or use them to hand clusters back to their words. Results come in
 * visual order, left to right, and a device context without cairo or a valid font yields false.
 */
#include "richtext/RichTextShapedClusters.h"

#include "richtext/RichTextDcTools.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/fontutil.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace vellomy
{

void PangoLayoutRelease::operator()(PangoLayout* layout) const
{
    g_object_unref(layout);
}

void PangoContextRelease::operator()(PangoContext* context) const
{
    g_object_unref(context);
}

// The result is owned by `kept`, so the caller must not release it. An existing context is updated
// on each call because the cairo target's scale or font options may have changed since the last
// one; on failure `kept` stays as it was.
PangoContext* PangoContextAsTheLayouts(wxDC& dc, OwnedPangoContext& kept)
{
    cairo_t* cairo = CairoBehind(dc);
    const wxFont font = dc.GetFont();
    if (!cairo || !font.IsOk())
        return nullptr;
    if (!kept)
        kept.reset(pango_cairo_create_context(cairo));
    else
        pango_cairo_update_context(cairo, kept.get());
    pango_context_set_font_description(kept.get(), font.GetNativeFontInfo()->description);
    return kept.get();
}

// The font must be valid, since its native description is read unchecked; callers test IsOk()
// first. No width is set, so lines break only where the text itself breaks.
OwnedPangoLayout LayoutOn(cairo_t* cairo, const wxFont& font, const wxScopedCharBuffer& utf8)
{
    OwnedPangoLayout layout(pango_cairo_create_layout(cairo));
    pango_layout_set_font_description(layout.get(), font.GetNativeFontInfo()->description);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.length()));
    return layout;
}

bool ShapeClusters(wxDC& dc, const wxString& text, std::vector<ShapedCluster>& clusters)
{
    clusters.clear();
    cairo_t* cairo = CairoBehind(dc);
    const wxFont font = dc.GetFont();
    if (!cairo || !font.IsOk())
        return false;
    // The temporary UTF-8 buffer may go at the end of this statement, because the layout keeps its
    // own copy of the text.
    const OwnedPangoLayout layout = LayoutOn(cairo, font, text.utf8_str());
    const std::unique_ptr<PangoLayoutIter, decltype(&pango_layout_iter_free)> iter(
        pango_layout_get_iter(layout.get()), pango_layout_iter_free);
    // An iterator over an empty layout still stands on one position, so the loop below would
    // report a cluster that no character has.
    if (text.empty())
        return true;
    do
    {
        PangoRectangle cluster;
        pango_layout_iter_get_cluster_extents(iter.get(), nullptr, &cluster);
        clusters.push_back({pango_layout_iter_get_index(iter.get()), cluster.width});
    } while (pango_layout_iter_next_cluster(iter.get()));
    return true;
}

struct ClusterShaper::Pango
{
    OwnedPangoContext context;
    std::unique_ptr<PangoAttrList, decltype(&pango_attr_list_unref)> attributes{
        pango_attr_list_new(), pango_attr_list_unref};
    std::unique_ptr<PangoGlyphString, decltype(&pango_glyph_string_free)> glyphs{
        pango_glyph_string_new(), pango_glyph_string_free};

    // The language the context picks fonts for in a stretch of the script.
    PangoLanguage* LanguageFor(PangoScript script) const
    {
        PangoLanguage* language = pango_context_get_language(context.get());
        if (language && pango_language_includes_script(language, script))
            return language;
        PangoLanguage* sample = pango_script_get_sample_language(script);
        // Some scripts have no sample language; the tag "xx" stands in, so the language attribute
        // is not made from null.
        return sample ? sample : pango_language_from_string("xx");
    }
};

ClusterShaper::ClusterShaper() : m_pango(std::make_unique<Pango>()) {}

// Defined here because destroying m_pango needs the complete Pango type.
ClusterShaper::~ClusterShaper() = default;

bool ClusterShaper::ShapeUtf8(wxDC& dc, const std::string& utf8, bool rightToLeft,
                              std::vector<ShapedCluster>& clusters, int script)
{
    clusters.clear();
    PangoContext* context = PangoContextAsTheLayouts(dc, m_pango->context);
    if (!context)
        return false;
    const int length = static_cast<int>(utf8.size());
    ++m_shaped;
    const std::unique_ptr<PangoAttrList, decltype(&pango_attr_list_unref)> inScript(
        script == NoScript ? nullptr : pango_attr_list_new(), pango_attr_list_unref);
    // A new attribute covers the whole text, and the list takes ownership of it. It steers the
    // choice of fonts during itemizing, which is why it must be in place before that.
    if (inScript)
        pango_attr_list_insert(inScript.get(), pango_attr_language_new(m_pango->LanguageFor(
                                                   static_cast<PangoScript>(script))));
    GList* items = pango_itemize_with_base_dir(
        context, rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR, utf8.data(), 0, length,
        inScript ? inScript.get() : m_pango->attributes.get(), nullptr);
    // The reordered list has cells of its own but shares the items with the first list, so at the
    // end its cells alone are freed and the items go once, with `items`.
    GList* visual = pango_reorder_items(items);
    const PangoShapeFlags flags = pango_context_get_round_glyph_positions(context)
                                      ? PANGO_SHAPE_ROUND_POSITIONS
                                      : PANGO_SHAPE_NONE;
    PangoGlyphString* glyphs = m_pango->glyphs.get();
    for (GList* at = visual; at; at = at->next)
    {
        auto* item = static_cast<PangoItem*>(at->data);
        // The language attribute does not set the script the shaper sees, so it is overwritten
        // here. Items already split by script stay split.
        if (script != NoScript)
            item->analysis.script = static_cast<guint8>(script);
        // The whole text goes along as context, so letters at an item's edge can take the forms
        // their neighbours call for.
        pango_shape_with_flags(utf8.data() + item->offset, item->length, utf8.data(), length,
                               &item->analysis, glyphs, flags);
        for (int glyph = 0; glyph < glyphs->num_glyphs; ++glyph)
        {
            // Glyph clusters count bytes from the item's start, hence the added offset: in an item
            // at byte 3, glyphs with clusters 0, 0, 2 and widths 500, 0, 600 give {3, 500} and {5,
            // 600}. The test is for a change, not a rise, because clusters descend in
            // right-to-left items.
            if (glyph == 0 || glyphs->log_clusters[glyph] != glyphs->log_clusters[glyph - 1])
                clusters.push_back({item->offset + glyphs->log_clusters[glyph], 0});
            clusters.back().advance += glyphs->glyphs[glyph].geometry.width;
        }
    }
    g_list_free(visual);
    g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
    return true;
}

bool ClusterShaper::Shape(wxDC& dc, const wxString& text, bool rightToLeft,
                          std::vector<int>& advances)
{
    advances.clear();
    const wxScopedCharBuffer utf8 = text.utf8_str();
    m_utf8.assign(utf8.data(), utf8.length());
    if (!ShapeUtf8(dc, m_utf8, rightToLeft, m_clusters))
        return false;
    for (const ShapedCluster& cluster : m_clusters)
        advances.push_back(cluster.advance);
    return true;
}

bool ClusterShaper::ShapeInScript(wxDC& dc, const wxString& text, bool rightToLeft, int script,
                                  std::vector<int>& advances)
{
    advances.clear();
    const wxScopedCharBuffer utf8 = text.utf8_str();
    m_utf8.assign(utf8.data(), utf8.length());
    if (!ShapeUtf8(dc, m_utf8, rightToLeft, m_clusters, script))
        return false;
    for (const ShapedCluster& cluster : m_clusters)
        advances.push_back(cluster.advance);
    return true;
}

// The words are joined with nothing between them and shaped in one go. `advances` lists them in
// the order given, with `counts` telling how many belong to each; both stay empty on failure.
bool ClusterShaper::ShapeWords(wxDC& dc, const std::vector<std::wstring_view>& words,
                               bool rightToLeft, std::vector<int>& advances,
                               std::vector<std::uint32_t>& counts, int script)
{
    advances.clear();
    counts.clear();
    m_utf8.clear();
    m_starts.clear();
    for (const std::wstring_view word : words)
    {
        m_starts.push_back(static_cast<int>(m_utf8.size()));
        for (const wchar_t c : word)
        {
            char bytes[6];
            m_utf8.append(bytes, g_unichar_to_utf8(static_cast<gunichar>(c), bytes));
        }
    }
    if (!ShapeUtf8(dc, m_utf8, rightToLeft, m_clusters, script))
        return false;
    // Only grows, so the inner vectors keep their storage; entries past the current words are not
    // read.
    if (m_ofWord.size() < words.size())
        m_ofWord.resize(words.size());
    for (size_t word = 0; word < words.size(); ++word)
        m_ofWord[word].clear();
    // Clusters come from the left; each word's come one after another, from its own left.
    std::vector<bool> started(words.size(), false);
    for (const ShapedCluster& cluster : m_clusters)
    {
        // The last word starting at or before the byte: with starts 0, 3, 7, byte 5 falls in word
        // 1, and so does byte 3.
        const auto word =
            static_cast<size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), cluster.byte) -
                                m_starts.begin() - 1);
        started[word] = started[word] || cluster.byte == m_starts[word];
        m_ofWord[word].push_back(cluster.advance);
    }
    // A word without a cluster at its first byte has been joined to the one before, as by a
    // ligature or a mark, so the widths cannot be divided. An empty word fails here too.
    if (std::find(started.begin(), started.end(), false) != started.end())
        return false;
    for (size_t word = 0; word < words.size(); ++word)
    {
        advances.insert(advances.end(), m_ofWord[word].begin(), m_ofWord[word].end());
        counts.push_back(static_cast<std::uint32_t>(m_ofWord[word].size()));
    }
    return true;
}

} // namespace vellomy
