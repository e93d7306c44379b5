/*
 * Shows one HTML page and an OK button in a resizable modal dialog. Run is the whole path: it
 * builds the dialog on the stack, puts the text of GetPageText into it through SetHtml, and blocks
 * in ShowModal until OnButtonClick ends the modal loop. The HTML window exists only once Create
 * has called CreateControls, so SetHtml must come after Create; a default-constructed dialog has
 * none yet.
 */
#include "app/AboutVellomy.h"

#include "app/Product.h"
#include "app/WebHost.h"
#include "view/DialogLayout.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace vellomy
{
namespace
{

const char* const kNotice = "Copyright &copy; 2024 The Vellomy Project";
const char* const kSupportAddress = "support@vellomy.invalid";

const char* const kTerms =
    "<p><b>Terms of Use</b></p>"
    "<p>You may use Vellomy at home, at school and at work, and you may copy, print and hand out "
    "the puzzle sheets you make with it, for any purpose, free of charge.</p>"
    "<p>You may give copies of Vellomy to others as long as you pass it on unchanged, with this "
    "notice, and ask nothing for it.</p>"
    "<p>The word lists, quotations and pictures you put into your documents remain yours; make "
    "sure you have the right to use them.</p>"
    "<p>Vellomy is provided as it is, without any warranty. The makers of Vellomy are not liable "
    "for any damage or loss that comes from using it.</p>";

} // namespace

// Creation by class name uses the default constructor, so Create has to follow before the dialog
// can be used.
wxIMPLEMENT_DYNAMIC_CLASS(AboutVellomy, wxDialog);

AboutVellomy::AboutVellomy(wxWindow* parent, int id, const wxString& caption,
                           const wxPoint& position, const wxSize& size, long style)
{
    Create(parent, id, caption, position, size, style);
}

bool AboutVellomy::Create(wxWindow* parent, int id, const wxString& caption,
                          const wxPoint& position, const wxSize& size, long style)
{
    // Keeps command events of the dialog's controls from climbing on to the parent window's
    // handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, position, size, style, "dialog");
    CreateControls();
    Centre(wxBOTH);
    DialogLayout::KeepPlacement(*this);
    return true;
}

void AboutVellomy::CreateControls()
{
    // SetSizer hands the sizer to the dialog, and the controls are its children, so nothing here
    // is deleted by hand.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_html = new wxHtmlWindow(this, HtmlId, wxDefaultPosition, wxSize(200, 150),
                              wxHW_SCROLLBAR_AUTO | wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL,
                              "htmlWindow");
    // Proportion 1 gives the page all the height that resizing adds; the button, with 0, keeps its
    // own.
    sizer->Add(m_html, 1, wxGROW | wxALL, 5);
    auto* ok = new wxButton(this, OkId, _("OK"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    sizer->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    DialogLayout::ReturnPresses(*ok);
    // the button has its own id, so tell the toolkit that Escape means OK
    SetEscapeId(OkId);
}

void AboutVellomy::SetHtml(const wxString& text)
{
    m_html->SetPage(text);
    m_html->Refresh();
}

void AboutVellomy::OnButtonClick(wxCommandEvent&)
{
    // OkId is not wxID_OK, so the dialog is ended here explicitly; Escape takes the same path
    // through SetEscapeId.
    EndModal(wxID_OK);
}

wxString AboutVellomy::GetPageText()
{
    // the address as people write it, without the scheme
    wxString address = WebHost::GetBase();
    wxString rest;
    // StartsWith fills rest only on a match, so a base with neither scheme is shown as it is.
    if (address.StartsWith("http://", &rest) || address.StartsWith("https://", &rest))
        address = rest;

    wxString page = "<html><body><center><h4>" + Product::Title() + "</h4>";
    page << kNotice << "<br><br>" << address << "</center>";
    page << "<p>Created with the help of the wxWidgets, Aspell, and CImg.h libraries. These "
            "libraries are free software. The licenses for each library is located in this "
            "software's installation directory. Please contact "
         << kSupportAddress << " if you would like access to the source code. </p>";
    page << kTerms;
    page << "</body></html>";
    return page;
}

void AboutVellomy::Run(wxWindow* parent)
{
    AboutVellomy dialog(parent, DialogId, _("About Vellomy"), wxDefaultPosition, wxSize(600, 400),
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.SetHtml(GetPageText());
    dialog.ShowModal();
}

// clang-format off
wxBEGIN_EVENT_TABLE(AboutVellomy, wxDialog)
    EVT_BUTTON(AboutVellomy::OkId, AboutVellomy::OnButtonClick)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
