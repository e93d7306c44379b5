#include "puzzles/CrosticClue.h"

#include "document/DocumentBase.h"
#include "document/QuestionFactory.h"
#include "puzzles/CrosticWord.h"
#include "puzzles/WordClueTag.h"
#include "view/ViewCommandIds.h"

#include <wx/dcmemory.h>
#include <wx/weakref.h>

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_CLASS(CrosticClue, Label);

static_assert(DocumentBase::MaxQuotationClues == WordClueTag::MaxEntries,
              "a document reads a clue box for every word a quotation puzzle's list holds");

namespace
{
// The argument that every text box's control is made with.
constexpr int ControlStyle = 106;
// Space below the picture.
constexpr int PictureGap = 5;
} // namespace

const wxSize CrosticClue::ControlSize(300, 1);

CrosticClue::CrosticClue(CustomRichTextCtrl* control) : Label(control)
{
    m_questionType = QuestionType::CrosticClue;
    if (control)
        control->SetMenu(CreateMenu());
}

CrosticClue::CrosticClue(CustomRichTextCtrl* control, CrosticWord* row) : CrosticClue(control)
{
    if (!row || !control)
        return;
    m_clue = row->GetClue();
    const wxSize size = row->CalculateSize();
    Insert(m_clue, false, false, false);
    control->AddImage(RowPicture(*row));
    control->LayoutContent(false);
    // The program's own content is no change of the user's.
    SetDirty(false);
    // The clue may already fill the tallest box a file holds; the picture does not pass it.
    m_height = std::min(m_height + size.y + PictureGap, MaxCoordinate);
    FitText();
}

std::unique_ptr<CrosticClue> CrosticClue::Make(wxWindow* view, CrosticWord& row)
{
    if (!view)
        return nullptr;
    return std::make_unique<CrosticClue>(new CustomRichTextCtrl(view, ControlSize, ControlStyle),
                                         &row);
}

void CrosticClue::Register(QuestionFactory& factory, wxWindow* view)
{
    wxWeakRef<wxWindow> parent(view);
    factory.Register(QuestionType::CrosticClue,
                     [parent]() -> std::unique_ptr<Question>
                     {
                         if (!parent)
                             return nullptr;
                         return std::make_unique<CrosticClue>(
                             new CustomRichTextCtrl(parent.get(), wxSize(100, 30), ControlStyle));
                     });
}

std::unique_ptr<wxMenu> CrosticClue::CreateMenu()
{
    std::unique_ptr<wxMenu> menu = Label::CreateMenu();
    // A clue box is not turned from its menu.
    menu->Destroy(IdRotate);
    return menu;
}

wxImage CrosticClue::RowPicture(CrosticWord& row)
{
    const wxSize size = row.CalculateSize();
    wxBitmap bitmap(size.x + 1, size.y + 1);
    wxMemoryDC dc(bitmap);
    dc.SetUserScale(1.0, 1.0);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    row.Draw(dc, 1.0, 0, 0);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

} // namespace vellomy
