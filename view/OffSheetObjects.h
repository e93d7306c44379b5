#pragma once
// Which objects lying outside the sheet go along when the view shows another page.
#include <wx/gdicmn.h>

#include <map>

namespace vellomy
{

class DocumentBase;
class Question;

/// The objects that the user left outside the sheet go along to the page shown next. Those
/// that already lay outside when the document was shown, or that a turn of the sheet left
/// outside, rest on their page until they are moved: turning the sheet alone sends nothing to
/// another page, and a file keeps no record of the turn.
class OffSheetObjects
{
public:
    /// Whether a box (x, y, width, height) lies outside a sheet of `sheet` as paging counts it:
    /// wholly left of it, or beginning right of or below it (a box wholly above stays).
    static bool Outside(const wxRect& box, const wxSize& sheet);

    /// Takes note of the document shown (null: none) and of its sheet. When either is not the
    /// one last noted, the objects lying outside the sheet now rest where they lie.
    void NoteSheet(const DocumentBase* document);

    /// Whether an object lying outside the sheet goes along: it does unless it rests where it
    /// lay when the sheet was last noted.
    bool GoesAlong(const Question& question) const;

private:
    const DocumentBase* m_document = nullptr;
    wxSize m_sheet;
    /// The resting objects and their boxes in page units; the addresses are only compared.
    std::map<const Question*, wxRect> m_resting;
};

} // namespace vellomy
