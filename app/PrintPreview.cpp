#include "app/PrintPreview.h"

#include "app/RangePrinter.h"
#include "view/DialogLayout.h"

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
    return RangePrinter::Print(GetCanvas(), GetPrintDialogData(), *printout, interactive);
}

void PrintPreview::GiveThePageTheKeyboard(wxPreviewCanvas& page)
{
    // GTK would give it to the first control, the Print button, where the page keys do nothing.
    page.SetFocus();
    // The page takes Return for Print; printing asks for its button, or Tab to it.
    page.Bind(wxEVT_CHAR,
              [](wxKeyEvent& event)
              {
                  const int key = event.GetKeyCode();
                  event.Skip(key != WXK_RETURN && key != WXK_NUMPAD_ENTER);
              });
}

wxPreviewFrame* PrintPreview::ShowInWindow(wxWindow* parent, const wxString& title)
{
    SetZoom(55);
    auto* frame = new wxPreviewFrame(this, parent, title, wxPoint(0, 0), wxSize(950, 730),
                                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Centre(wxBOTH | wxCENTRE_ON_SCREEN);
    // GTK maps the openings after the first late, in the corner of the screen and at their
    // smallest size.
    DialogLayout::KeepPlacementAndSize(*frame);
    frame->InitializeWithModality(wxPreviewFrame_AppModal);
    GiveThePageTheKeyboard(*GetCanvas());
    DialogLayout::TakeKeyboardWhenShown(*frame);
    frame->Show();
    return frame;
}

} // namespace vellomy
