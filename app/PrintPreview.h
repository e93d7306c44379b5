#pragma once
#include <wx/print.h>

namespace vellomy
{

/// The print preview: printing from its window uses the document's page settings and prints
/// over the preview's page area.
class PrintPreview : public wxPrintPreview
{
public:
    /// Takes over both printouts; `data` (the document's orientation) is copied.
    PrintPreview(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintData* data);
    ~PrintPreview() override;

    /// Prints the printout made for printing, with the system's print dialog first when
    /// `interactive`; false when there is no such printout or printing failed.
    bool Print(bool interactive) override;

    /// Opens the preview at 55 % in a window of its own, 950 x 730 and centred on the screen, that
    /// takes the preview over and the keyboard, on its page. Every other window stays disabled
    /// while it is open, and it stays above `parent`: a click there would otherwise hide it, and
    /// the program would look frozen.
    wxPreviewFrame* ShowInWindow(wxWindow* parent, const wxString& title);

private:
    /// The page has the keyboard as the window opens, so that its keys work at once, and Return
    /// there prints nothing.
    static void GiveThePageTheKeyboard(wxPreviewCanvas& page);

    wxDECLARE_CLASS(PrintPreview);
};

} // namespace vellomy
