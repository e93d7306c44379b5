#include "app/PrintPreview.h"

namespace vellomy
{

wxIMPLEMENT_CLASS(PrintPreview, wxPrintPreview);

PrintPreview::PrintPreview(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintData* data)
    : wxPrintPreview(printout, printoutForPrinting, data)
{
    if (data)
        GetPrintDialogData().SetPrintData(*data);
}

PrintPreview::~PrintPreview() = default;

bool PrintPreview::Print(bool interactive)
{
    wxPrintout* printout = GetPrintoutForPrinting();
    if (!printout)
        return false;
    wxPrinter printer(&GetPrintDialogData());
    return printer.Print(GetCanvas(), printout, interactive);
}

} // namespace vellomy
