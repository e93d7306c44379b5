/*
 * Offers the installed faces in a drop-down and draws each name in its own face. The constructor
 * sorts a copy of the system's names into m_fontNames and fills the box from it, so item n of the
 * box is m_fontNames[n]. Drawing relies on that, so the two must keep the same order and length.
 */
#include "view/FontComboCtrl.h"

#include <wx/dc.h>
#include <wx/fontenum.h>

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_CLASS(FontComboCtrl, wxOwnerDrawnComboBox);

namespace
{

wxArrayString ToArray(const std::vector<wxString>& names)
{
    wxArrayString array;
    array.reserve(names.size());
    for (const wxString& name : names)
        array.push_back(name);
    return array;
}

} // namespace

const std::vector<wxString>& FontComboCtrl::GetAvailableFontNames()
{
    // Read once: fonts installed later appear in the next run.
    static const std::vector<wxString> names = []
    {
        const wxArrayString faces = wxFontEnumerator::GetFacenames();
        return std::vector<wxString>(faces.begin(), faces.end());
    }();
    return names;
}

std::vector<wxString> FontComboCtrl::SortedByCharacterCode(std::vector<wxString> names)
{
    // Cmp minds case: "Zapf" comes before "arial", as Z is 90 and a is 97.
    std::sort(names.begin(), names.end(),
              [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
    return names;
}

FontComboCtrl::FontComboCtrl(wxWindow* parent, int id, const wxSize& size)
    : m_fontNames(SortedByCharacterCode(GetAvailableFontNames()))
{
    Create(parent, id, "Times New Roman", wxDefaultPosition, size, ToArray(m_fontNames),
           wxCB_READONLY, wxDefaultValidator, "comboBox");
    Refresh();
}

void FontComboCtrl::SetValue(const wxString& value)
{
    // The search minds case too, so "arial" does not select "Arial".
    const int item = FindString(value, true);
    if (item != wxNOT_FOUND)
    {
        SetSelection(item);
        return;
    }
    // Deselecting also blanks the shown text, so it has to come before SetText.
    SetSelection(wxNOT_FOUND);
    SetText(value); // the toolkit's read-only box would keep its old value
}

wxFont FontComboCtrl::FaceFont(const wxString& face)
{
    return wxFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).FaceName(face));
}

wxFont FontComboCtrl::GetChosenFont() const
{
    return FaceFont(GetValue());
}

void FontComboCtrl::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int) const
{
    // An index without a name, such as wxNOT_FOUND (-1), draws nothing.
    if (item < 0 || static_cast<size_t>(item) >= m_fontNames.size())
        return;
    wxFont font = FaceFont(m_fontNames[item]);
    // Changes this local font only; GetChosenFont stays at 12 points.
    font.SetPointSize(14);
    dc.SetFont(font);
    dc.DrawText(m_fontNames[item], rect.x + 2, rect.y + 2);
}

wxCoord FontComboCtrl::OnMeasureItem(size_t) const
{
    return 30;
}

wxCoord FontComboCtrl::OnMeasureItemWidth(size_t) const
{
    return 200;
}

} // namespace vellomy
