#pragma once
// Drawing into a white bitmap and comparing what came out, for the word-search drawing tests.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <functional>

namespace vellomy::test
{

/// What `paint` draws on a white `size` x `size` bitmap (room for a whole puzzle by default).
inline wxImage Render(const std::function<void(wxDC&)>& paint, int size = 900)
{
    wxBitmap bitmap(size, size, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    paint(dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

/// Whether two images have the same size and the same pixels.
inline bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

} // namespace vellomy::test
