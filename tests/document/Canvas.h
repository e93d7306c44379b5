#pragma once
// A white memory bitmap to draw on and probe, for the drawing tests.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace vellomy::test
{

/// Draw into `dc`, then Pixels() for the result.
class Canvas
{
public:
    Canvas(int width, int height) : m_bitmap(width, height, 24), m_dc(m_bitmap)
    {
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
    }

    wxMemoryDC& dc() { return m_dc; }

    /// What was drawn so far (the bitmap is deselected: draw nothing after this).
    wxImage Pixels()
    {
        m_dc.SelectObject(wxNullBitmap);
        return m_bitmap.ConvertToImage();
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

inline bool IsColour(const wxImage& image, int x, int y, unsigned char r, unsigned char g,
                     unsigned char b)
{
    return image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b;
}

inline bool IsWhite(const wxImage& image, int x, int y)
{
    return IsColour(image, x, y, 255, 255, 255);
}

inline bool IsRed(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
}

inline bool IsBlue(const wxImage& image, int x, int y)
{
    return image.GetBlue(x, y) > 200 && image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60;
}

} // namespace vellomy::test
