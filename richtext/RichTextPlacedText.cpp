#include "richtext/RichTextPlacedText.h"

#include "richtext/RichTextDcTools.h"
#include "richtext/RichTextShapedClusters.h"

#include <wx/font.h>
#include <wx/fontutil.h>

#include <pango/pangocairo.h>

#include <memory>
#include <vector>

namespace vellomy
{

namespace
{

// The character each byte of UTF-8 text starts or belongs to, and one past the last byte.
std::vector<int> CharacterOfByte(const char* utf8, size_t bytes)
{
    std::vector<int> character(bytes + 1);
    int index = -1;
    for (size_t i = 0; i < bytes; ++i)
    {
        // Continuation bytes are 10xxxxxx.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80)
            ++index;
        character[i] = index;
    }
    character[bytes] = index + 1;
    return character;
}

// Gives each cluster of the line's runs the advance that takes the next cluster to where layout
// measured it; false when a run goes right to left.
bool PlaceClusters(PangoLayoutLine* line, const std::vector<int>& characterOfByte,
                   const wxArrayInt& extents, int characters)
{
    // Where character c starts, in Pango units.
    const auto start = [&](int c)
    { return (c <= 0 ? 0 : extents[static_cast<size_t>(c - 1)]) * PANGO_SCALE; };
    for (GSList* item = line->runs; item; item = item->next)
    {
        auto* run = static_cast<PangoGlyphItem*>(item->data);
        if (run->item->analysis.level % 2 != 0)
            return false;
        PangoGlyphString* glyphs = run->glyphs;
        const int offset = run->item->offset;
        const int runEnd = characterOfByte[static_cast<size_t>(offset + run->item->length)];
        int g = 0;
        while (g < glyphs->num_glyphs)
        {
            // The glyphs of one cluster share its first byte.
            const int cluster = glyphs->log_clusters[g];
            int last = g;
            int natural = 0;
            while (last < glyphs->num_glyphs && glyphs->log_clusters[last] == cluster)
                natural += glyphs->glyphs[last++].geometry.width;
            const int first = characterOfByte[static_cast<size_t>(offset + cluster)];
            const int next =
                last < glyphs->num_glyphs
                    ? characterOfByte[static_cast<size_t>(offset + glyphs->log_clusters[last])]
                    : runEnd;
            const int wanted = start(std::min(next, characters)) - start(first);
            glyphs->glyphs[last - 1].geometry.width += wanted - natural;
            g = last;
        }
    }
    return true;
}

} // namespace

bool DrawPlacedText(wxDC& dc, const wxString& text, int x, int y, const wxArrayInt& extents)
{
    cairo_t* cairo = CairoBehind(dc);
    const wxFont font = dc.GetFont();
    if (!cairo || !font.IsOk() || text.empty() || extents.GetCount() < text.length() ||
        dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT)
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const OwnedPangoLayout layout = LayoutOn(cairo, font, utf8);
    font.GTKSetPangoAttrs(layout.get());
    if (pango_layout_get_line_count(layout.get()) != 1)
        return false;
    PangoLayoutLine* line = pango_layout_get_line(layout.get(), 0);
    if (!PlaceClusters(line, CharacterOfByte(utf8.data(), utf8.length()), extents,
                       static_cast<int>(text.length())))
        return false;

    const wxColour colour = dc.GetTextForeground();
    cairo_save(cairo);
    cairo_set_source_rgba(cairo, colour.Red() / 255.0, colour.Green() / 255.0,
                          colour.Blue() / 255.0, colour.Alpha() / 255.0);
    // The line is drawn from its baseline, where text drawn whole would stand.
    cairo_move_to(cairo, x,
                  y + static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE);
    pango_cairo_show_layout_line(cairo, line);
    cairo_restore(cairo);
    return true;
}

} // namespace vellomy
