#pragma once
// How a picture being printed gets the page content beneath it. Only the page view can draw a
// page the way it looks on screen, and the document library must not depend on the view, so the
// main window installs the view's drawing here.
#include <wx/dc.h>

#include <functional>

namespace vellomy
{

/// The hook through which Image::Print draws the plain objects beneath a picture.
class PageUnderlay
{
public:
    /// Draws page `page` of the shown document in print mode with the page's top-left corner at
    /// (0, 0) of `dc`: the shadow and white sheet at zoom 1.0, then every object that is neither
    /// a text box nor a puzzle and whose stacking order is at most `maxOrder`, then the page
    /// number. Answers false, drawing nothing, when the view shows no page.
    using DrawFunction = std::function<bool(wxDC& dc, int page, int maxOrder)>;

    PageUnderlay() = delete;

    /// Installs the view's drawing (the main window does so once it has made the view).
    static void Set(DrawFunction draw);
    /// Removes it (the main window does so before the view goes).
    static void Clear();
    static bool IsSet();
    /// Runs the installed drawing; false when none is installed or it drew nothing.
    static bool Draw(wxDC& dc, int page, int maxOrder);

private:
    static DrawFunction& Installed();
};

} // namespace vellomy
