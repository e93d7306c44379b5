#pragma once
#include <wx/odcombo.h>

#include <vector>

namespace vellomy
{

/// A read-only drop-down of the installed font faces, each name drawn in its own face.
class FontComboCtrl : public wxOwnerDrawnComboBox
{
public:
    FontComboCtrl(wxWindow* parent, int id, const wxSize& size);

    /// Shows the face and selects its item. A face that is not installed here (named by a
    /// document or a puzzle made elsewhere) is shown as well, with no item selected, rather than
    /// leaving the previous face in the box.
    void SetValue(const wxString& value) override;

    /// The chosen face (the box's value, used as it is) as a 12-point roman font.
    wxFont GetChosenFont() const;

    /// The face names of the system, as the system reports them, read once per run.
    static const std::vector<wxString>& GetAvailableFontNames();

    /// The face names sorted by their character codes (capitals before small letters).
    static std::vector<wxString> SortedByCharacterCode(std::vector<wxString> names);

    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    wxCoord OnMeasureItemWidth(size_t item) const override;

private:
    /// The face at 12 points, roman family, normal style and weight, not underlined.
    static wxFont FaceFont(const wxString& face);

    std::vector<wxString> m_fontNames;

    wxDECLARE_CLASS(FontComboCtrl);
};

} // namespace vellomy
