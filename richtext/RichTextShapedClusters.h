#pragma once
// The clusters a text is shaped into, as the context's own measuring walks them.
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class wxDC;
class wxFont;
typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;

namespace vellomy
{

/// Lets a Pango layout go.
struct PangoLayoutRelease
{
    void operator()(PangoLayout* layout) const;
};
using OwnedPangoLayout = std::unique_ptr<PangoLayout, PangoLayoutRelease>;

/// Lets a Pango context go.
struct PangoContextRelease
{
    void operator()(PangoContext* context) const;
};
using OwnedPangoContext = std::unique_ptr<PangoContext, PangoContextRelease>;

/// A Pango context that itemizes and shapes as the device context's own layouts do (its cairo
/// context's transformation and font options, its font), kept in `kept` from one call to the
/// next; null where the device context draws through no cairo context or holds no font.
PangoContext* PangoContextAsTheLayouts(wxDC& dc, OwnedPangoContext& kept);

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

    /// No script given: the context finds each item's.
    static constexpr int NoScript = -1;

    /// The advances of the clusters of `text`, from the left, in Pango units, where the text
    /// runs right to left or not; false where ShapeClusters would be.
    bool Shape(wxDC& dc, const wxString& text, bool rightToLeft, std::vector<int>& advances);

    /// Shape of a part cut from a longer text at a change of script, shaped as that script
    /// (a PangoScript) with the language the context picks its fonts by: digits and punctuation
    /// take their script, and so their fonts, from the letters around them.
    bool ShapeInScript(wxDC& dc, const wxString& text, bool rightToLeft, int script,
                       std::vector<int>& advances);

    /// Shapes the words written one after another as one text, which costs far less than shaping
    /// them one by one: writes each word's advances as Shape gives them, word after word, to
    /// `advances` and how many to `counts`. Each word ends in a blank and the next starts with
    /// a letter, as words do in a line, so none joins or shapes with its neighbours; false where
    /// Shape would be, or where a cluster spans two words after all. Given a `script` (a
    /// PangoScript), each word comes out as ShapeInScript gives it.
    bool ShapeWords(wxDC& dc, const std::vector<std::wstring_view>& words, bool rightToLeft,
                    std::vector<int>& advances, std::vector<std::uint32_t>& counts,
                    int script = NoScript);

    /// How many texts it has shaped.
    size_t Shaped() const { return m_shaped; }

private:
    struct Pango;
    /// The clusters of the UTF-8 text shaped as one line, from the left: the byte each starts at
    /// and its advance; false where the context shapes through no Pango layout.
    /// `script` is a PangoScript, or NoScript.
    bool ShapeUtf8(wxDC& dc, const std::string& utf8, bool rightToLeft,
                   std::vector<ShapedCluster>& clusters, int script = NoScript);

    std::unique_ptr<Pango> m_pango;
    size_t m_shaped = 0;
    std::string m_utf8;
    std::vector<ShapedCluster> m_clusters;
    std::vector<int> m_starts;
    std::vector<std::vector<int>> m_ofWord;
};

} // namespace vellomy
