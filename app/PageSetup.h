#pragma once
#include <wx/gdicmn.h>
#include <wx/window.h>

#include <optional>

namespace vellomy
{

class DocumentBase;

/// The page settings that Page Setup shows and changes.
struct PageSettings
{
    int marginX = 30; ///< page units
    int marginY = 30;
    int orientation = 1; ///< 1 portrait, 2 landscape
    bool pageNumbering = false;

    bool operator==(const PageSettings& other) const
    {
        return marginX == other.marginX && marginY == other.marginY &&
               orientation == other.orientation && pageNumbering == other.pageNumbering;
    }
};

/// Page Setup: margins between page units and centimetres, and the dialog run.
class PageSetup
{
public:
    /// Page units to centimetres at a screen resolution in pixels per inch.
    static double ToCentimetres(int units, int pixelsPerInch);

    /// Centimetres to page units, truncated toward zero. A value that lies a rounding error
    /// below a whole unit counts as that unit, so a margin the user did not change comes back
    /// as it was.
    static int ToPageUnits(double cm, int pixelsPerInch);

    /// Shows the Page Setup dialog over the parent for the current settings at a screen
    /// resolution (pixels per inch on each axis), its margins going no wider than `maxMargin`
    /// page units. Returns the new settings on OK, nothing when the user cancelled.
    static std::optional<PageSettings> Ask(wxWindow* parent, const PageSettings& current,
                                           const wxSize& pixelsPerInch, int maxMargin);

    /// A document's current page settings.
    static PageSettings Read(const DocumentBase& document);

    /// Gives the document the settings, all at once: margins, orientation (a change swaps the
    /// page size), page numbering.
    static void Apply(DocumentBase& document, const PageSettings& settings);
};

} // namespace vellomy
