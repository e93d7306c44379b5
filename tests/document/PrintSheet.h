#pragma once
// A document printed onto white paper in memory, for the printing tests.
#include "Canvas.h"

#include "document/DocumentPrintout.h"

namespace vellomy::test
{

/// Prints pages of the document (printout.OnPrintPage) onto paper of the given size in pixels,
/// at 96 pixels per inch.
struct PrintSheet
{
    Canvas canvas;
    DocumentPrintout printout;

    PrintSheet(Document& document, int paperWidth, int paperHeight,
               PageUnderlay underlay = PageUnderlay())
        : canvas(paperWidth, paperHeight), printout(&document, "sheet", std::move(underlay))
    {
        printout.SetDC(&canvas.dc());
        printout.SetPageSizePixels(paperWidth, paperHeight);
        printout.SetPaperRectPixels(wxRect(0, 0, paperWidth, paperHeight));
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(96, 96);
    }
};

} // namespace vellomy::test
