/*
 * Lays out a page with a text above a picture chosen by puzzle kind. The constructor asks
 * PictureName for a resource name and loads a bitmap through Pictures only when there is one. The
 * label keeps its own height, and the picture's area takes the rest of the page.
 */
#include "puzzles/FrontPageWizard.h"

#include "puzzles/PuzzleKind.h"
#include "resources/Pictures.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace vellomy
{

wxIMPLEMENT_CLASS(FrontPageWizard, wxWizardPageSimple);

FrontPageWizard::FrontPageWizard(wxWizard* parent, const wxString& text, int kind)
    : wxWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSize(600, 400);
    // Stays an invalid bitmap for a kind without a picture; the static bitmap below is created all
    // the same, so the layout does not change.
    wxBitmap picture;
    const wxString name = PictureName(kind);
    if (!name.empty())
        picture = Pictures::GetBitmap(name);
    auto* label = new wxStaticText(this, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText");
    sizer->Add(label, 0, wxEXPAND | wxALL, 5);
    auto* bitmap = new wxStaticBitmap(this, wxID_STATIC, picture, wxDefaultPosition, wxDefaultSize,
                                      0, "staticBitmap");
    sizer->Add(bitmap, 1, wxEXPAND | wxALL, 5);
    SetSizer(sizer);
}

wxString FrontPageWizard::PictureName(int kind)
{
    switch (kind)
    {
    case KindCrossword:
        return "crossword_xpm";
    case KindWordSearch:
        return "wordsearch_xpm";
    case KindQuotation:
        return "quotationicon_xpm";
    case KindMagicSquare:
        return "magicsquareicon_xpm";
    case KindFramework:
        return "frameworkicon_xpm";
    default:
        return wxString();
    }
}

// clang-format off
wxBEGIN_EVENT_TABLE(FrontPageWizard, wxWizardPageSimple)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
