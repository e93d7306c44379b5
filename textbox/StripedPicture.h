#pragma once
// A tall picture kept in strips, so that painting a few of its rows costs those rows only.
#include <wx/bitmap.h>
#include <wx/image.h>

#include <vector>

class wxDC;

namespace vellomy
{

/// A picture cut into strips of StripHeight rows. Drawing a part of it draws the strips that
/// part meets: the toolkit makes every bitmap it draws into a drawing surface first, which for
/// the picture behind a text box as tall as a page would cost every key the whole picture.
class StripedPicture
{
public:
    static constexpr int StripHeight = 64;

    /// Takes the picture; an invalid one leaves nothing.
    void Take(const wxBitmap& picture);
    void Clear();
    bool IsOk() const { return !m_strips.empty(); }
    wxSize GetSize() const { return m_size; }
    /// Draws the part of the picture within `area` (picture coordinates) at its own place.
    void Draw(wxDC& dc, const wxRect& area) const;
    /// The whole picture (empty without one).
    wxImage ToImage() const;

private:
    std::vector<wxBitmap> m_strips;
    wxSize m_size;
};

} // namespace vellomy
