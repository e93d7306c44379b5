#pragma once
// Printing through the system's print dialog: the pages chosen there are the pages printed.
#include <wx/cmndata.h>
#include <wx/print.h>

namespace vellomy
{

/// Prints a printout whose pages are numbered from 1, so that the pages chosen in the print
/// dialog print exactly, each once and in order, a range typed backwards included, and what the
/// Pages field holds that names no page prints nothing; a class without instances.
class RangePrinter
{
public:
    RangePrinter() = delete;

    /// Prints `printout` with the settings of `data` over `parent`, showing the print dialog
    /// first when `prompt` is true. Tells the user when the dialog was answered and what it
    /// asked for was not printed: entries of the Pages field that name no page, and pages the
    /// document does not have. Answers whether a page was printed.
    static bool Print(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout, bool prompt);
};

} // namespace vellomy
