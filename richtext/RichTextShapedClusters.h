#pragma once
// The clusters a text is shaped into, as the context's own measuring walks them.
#include <wx/string.h>

#include <memory>
#include <vector>

class wxDC;
class wxFont;
typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace vellomy
{

/// Lets a Pango layout go.
struct PangoLayoutRelease
{
    void operator()(PangoLayout* layout) const;
};
using OwnedPangoLayout = std::unique_ptr<PangoLayout, PangoLayoutRelease>;

/// A layout of the UTF-8 text in the font on the cairo context, as the context's own lays it out.
OwnedPangoLayout LayoutOn(cairo_t* cairo, const wxFont& font, const wxScopedCharBuffer& utf8);

/// A cluster of a shaped text: where its characters start in the text's UTF-8 bytes and how far
/// it advances, in Pango units.
struct ShapedCluster
{
    int byte = 0;
    int advance = 0;
};

/// The clusters of `text` shaped in the context's font as one line, from the left of the page
/// to the right, as the context walks them when it measures the text; false where the context
/// draws through no Pango layout or holds no font (it is put into the context beforehand).
bool ShapeClusters(wxDC& dc, const wxString& text, std::vector<ShapedCluster>& clusters);

/// Shapes short texts as ShapeClusters does, with no layout around them: a text that runs one
/// way is itemized and shaped as the layout itemizes and shapes it, and no more (no lines, no
/// breaks), which is most of what a layout costs for a word. Keeps what it shapes with.
class ClusterShaper
{
public:
    ClusterShaper();
    ~ClusterShaper();
    ClusterShaper(const ClusterShaper&) = delete;
    ClusterShaper& operator=(const ClusterShaper&) = delete;

    /// The advances of the clusters of `text`, from the left, in Pango units, where the text
    /// runs right to left or not; false where ShapeClusters would be.
    bool Shape(wxDC& dc, const wxString& text, bool rightToLeft, std::vector<int>& advances);

private:
    struct Pango;
    std::unique_ptr<Pango> m_pango;
};

} // namespace vellomy
