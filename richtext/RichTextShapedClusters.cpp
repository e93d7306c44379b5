#include "richtext/RichTextShapedClusters.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <pango/pangocairo.h>

#include <memory>

namespace vellomy
{

namespace
{

cairo_t* CairoOf(wxDC& dc)
{
    wxGraphicsContext* context = dc.GetGraphicsContext();
    return context && context->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()
               ? static_cast<cairo_t*>(context->GetNativeContext())
               : nullptr;
}

} // namespace

bool ShapeClusters(wxDC& dc, const wxString& text, std::vector<ShapedCluster>& clusters)
{
    clusters.clear();
    cairo_t* cairo = CairoOf(dc);
    const wxFont font = dc.GetFont();
    if (!cairo || !font.IsOk())
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(
        pango_cairo_create_layout(cairo), g_object_unref);
    pango_layout_set_font_description(layout.get(), font.GetNativeFontInfo()->description);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.length()));
    const std::unique_ptr<PangoLayoutIter, decltype(&pango_layout_iter_free)> iter(
        pango_layout_get_iter(layout.get()), pango_layout_iter_free);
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

} // namespace vellomy
