#pragma once
// Printing through the system's print dialog: the pages chosen there are the pages printed.
#include <wx/cmndata.h>
#include <wx/print.h>

namespace vellomy
{

/// Prints a printout whose pages are numbered from 1, so that every page range chosen in the
/// print dialog prints exactly its pages, a range typed backwards included; a class without
/// instances.
class RangePrinter
{
public:
    RangePrinter() = delete;

    /// Prints `printout` with the settings of `data` over `parent`, showing the print dialog
    /// first when `prompt` is true. Tells the user when the dialog was answered and pages it
    /// asked for were not printed. Answers whether a page was printed.
    static bool Print(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout, bool prompt);
};

} // namespace vellomy
