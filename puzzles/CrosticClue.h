#pragma once
#include "textbox/Label.h"

#include <wx/image.h>

#include <memory>

namespace vellomy
{

class CrosticWord;
class QuestionFactory;

/// The text box of one word of a quotation puzzle: the word's clue, then a picture of the word's
/// numbered boxes for the answer. Otherwise an ordinary text box, without the rotate command.
class CrosticClue : public Label
{
public:
    /// Size of the control the main window makes for a clue box (page units).
    static const wxSize ControlSize;

    /// An empty clue box on the control, for the document reader.
    explicit CrosticClue(CustomRichTextCtrl* control);
    /// A clue box filled from the word row: its clue, and below it the row's picture. The box
    /// keeps no reference to the row.
    CrosticClue(CustomRichTextCtrl* control, CrosticWord* row);

    /// A clue box for the row on a new 300 x 1 control under `view`; null without a view.
    static std::unique_ptr<CrosticClue> Make(wxWindow* view, CrosticWord& row);
    /// Lets the document reader make clue boxes (kind 9) on controls under `view`.
    static void Register(QuestionFactory& factory, wxWindow* view);

    /// The text box menu without " Rotate...".
    std::unique_ptr<wxMenu> CreateMenu() override;

    /// The row drawn on white at zoom 1, without answers: (width + 1) x (height + 1) pixels of
    /// the row's size.
    static wxImage RowPicture(CrosticWord& row);

    const wxString& GetClueText() const { return m_clue; }

private:
    wxString m_clue; ///< the row's clue; not stored

    wxDECLARE_CLASS(CrosticClue);
};

} // namespace vellomy
