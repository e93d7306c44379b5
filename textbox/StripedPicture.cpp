/*
 * Cuts a bitmap into strips from top to bottom, draws those that an area meets and can join them
 * again. A strip's index times StripHeight is its top row, which Draw and ToImage both rely on.
 */
#include "textbox/StripedPicture.h"

#include <wx/dc.h>

#include <algorithm>

namespace vellomy
{

void StripedPicture::Take(const wxBitmap& picture)
{
    Clear();
    if (!picture.IsOk() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return;
    m_size = picture.GetSize();
    // The last strip takes the rows that remain: a height of 150 gives strips of 64, 64 and 22.
    for (int top = 0; top < m_size.y; top += StripHeight)
        m_strips.push_back(
            picture.GetSubBitmap(wxRect(0, top, m_size.x, std::min(StripHeight, m_size.y - top))));
}

void StripedPicture::Clear()
{
    m_strips.clear();
    m_size = wxSize();
}

void StripedPicture::Draw(wxDC& dc, const wxRect& area) const
{
    // Cutting the area to the picture also keeps the rows from being negative before they become
    // unsigned indexes.
    const wxRect part = area.Intersect(wxRect(m_size));
    if (part.IsEmpty())
        return;
    wxDCClipper clip(dc, part);
    // GetBottom is the last row inside the area, so rows 64 to 127 need strip 1 alone.
    const size_t last = static_cast<size_t>(part.GetBottom() / StripHeight);
    for (size_t strip = static_cast<size_t>(part.GetTop() / StripHeight);
         strip <= last && strip < m_strips.size(); ++strip)
        dc.DrawBitmap(m_strips[strip], 0, static_cast<int>(strip) * StripHeight, true);
}

wxImage StripedPicture::ToImage() const
{
    if (!IsOk())
        return wxImage();
    wxImage whole(m_size);
    for (size_t strip = 0; strip < m_strips.size(); ++strip)
        whole.Paste(m_strips[strip].ConvertToImage(), 0, static_cast<int>(strip) * StripHeight);
    return whole;
}

} // namespace vellomy
