/*
 * Carries page settings from a document to the dialog and back. Read takes them out, Ask shows
 * them in centimetres and converts the answer to page units, and Apply writes them. Ask touches no
 * document, so a cancelled dialog changes nothing. Each axis must use the same resolution in both
 * directions, or an unchanged margin would come back different.
 */
#include "app/PageSetup.h"

#include "app/PageMarginDialog.h"
#include "document/DocumentBase.h"

#include <cmath>

namespace vellomy
{
namespace
{

constexpr double kCmPerInch = 2.54;
// Far below any step the dialog makes (0.1 cm is about 4 units), far above the error that the
// round trip through centimetres leaves.
constexpr double kRoundingSlack = 1e-6;

} // namespace

// The cast prevents integer division: 30 units at 96 pixels per inch give 0.79375 cm, not 0.
double PageSetup::ToCentimetres(int units, int pixelsPerInch)
{
    return static_cast<double>(units) / pixelsPerInch * kCmPerInch;
}

int PageSetup::ToPageUnits(double cm, int pixelsPerInch)
{
    const double units = cm / kCmPerInch * pixelsPerInch;
    // The slack points away from zero for either sign. 29.9999999 becomes 30, while one step up
    // from 30 units at 96 pixels per inch, 0.89375 cm, is about 33.78 and becomes 33.
    return static_cast<int>(std::trunc(units + (units >= 0 ? kRoundingSlack : -kRoundingSlack)));
}

std::optional<PageSettings> PageSetup::Ask(wxWindow* parent, const PageSettings& current,
                                           const wxSize& pixelsPerInch, int maxMargin)
{
    PageMarginDialog dialog(parent);
    dialog.SetMarginLimits(ToCentimetres(maxMargin, pixelsPerInch.x),
                           ToCentimetres(maxMargin, pixelsPerInch.y));
    dialog.SetMargin(ToCentimetres(current.marginX, pixelsPerInch.x),
                     ToCentimetres(current.marginY, pixelsPerInch.y));
    dialog.SetPageOrientation(current.orientation);
    dialog.SetPageNumbering(current.pageNumbering);
    // Any result other than wxID_OK counts as cancelled.
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;

    PageSettings chosen;
    chosen.marginX = ToPageUnits(dialog.GetXMargin(), pixelsPerInch.x);
    chosen.marginY = ToPageUnits(dialog.GetYMargin(), pixelsPerInch.y);
    chosen.orientation = dialog.GetPageOrientation();
    chosen.pageNumbering = dialog.GetPageNumbering();
    return chosen;
}

PageSettings PageSetup::Read(const DocumentBase& document)
{
    PageSettings settings;
    settings.marginX = document.GetMargin().first;
    settings.marginY = document.GetMargin().second;
    settings.orientation = document.GetPrintOrientation();
    settings.pageNumbering = document.GetPageNumbering();
    return settings;
}

void PageSetup::Apply(DocumentBase& document, const PageSettings& settings)
{
    document.SetMargin(settings.marginX, settings.marginY);
    document.SetPrintOrientation(settings.orientation);
    document.SetPageNumbering(settings.pageNumbering);
}

} // namespace vellomy
