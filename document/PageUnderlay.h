#pragma once
// How a picture being printed gets the page content beneath it, and learns what the objects
// printed after it cover. Only the page view can draw a page the way it looks on screen, and the
// document library must not depend on the view, so whoever prints hands the view's drawing to
// the printout, which hands it down to each picture.
#include <wx/dc.h>
#include <wx/region.h>

#include <functional>
#include <utility>

namespace vellomy
{

/// The drawing of the plain objects beneath a picture being printed (Image::Print), and what
/// covers it.
class PageUnderlay
{
public:
    /// Draws page `page` of the shown document in print mode with the page's top-left corner at
    /// (0, 0) of `dc`: the shadow and white sheet at zoom 1.0, then every object that is neither
    /// a text box nor a puzzle and whose stacking order is at most `maxOrder`, then the page
    /// number. Answers false, drawing nothing, when there is no such page to draw.
    using DrawFunction = std::function<bool(wxDC& dc, int page, int maxOrder)>;

    /// None: pictures print on white.
    PageUnderlay() = default;
    explicit PageUnderlay(DrawFunction draw) : m_draw(std::move(draw)) {}

    /// Runs the drawing; false when there is none or it drew nothing.
    bool Draw(wxDC& dc, int page, int maxOrder) const
    {
        return m_draw && m_draw(dc, page, maxOrder);
    }

    /// The same drawing for a picture of which objects printed after it cover `hidden` (page
    /// units) whole, each far enough inside its own edge that nothing of the picture there can
    /// show on any paper or preview.
    PageUnderlay Under(wxRegion hidden) const
    {
        PageUnderlay under(*this);
        under.m_hidden = std::move(hidden);
        return under;
    }
    /// What objects printed later cover of the picture being printed; none unless Under gave it.
    const wxRegion& Hidden() const { return m_hidden; }

private:
    DrawFunction m_draw;
    wxRegion m_hidden;
};

} // namespace vellomy
