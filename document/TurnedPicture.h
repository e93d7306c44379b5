#pragma once
// A picture's pixels as the page shows them: the source resized to the picture's size on the page
// (linear interpolation), then turned by its angle (linear interpolation, every channel 0 outside
// the source), the background around a turned picture transparent. The whole is made at once,
// with the image library's pixels; any part of it is also made on its own, from only the source
// pixels it needs, with exactly the pixels the whole has there. A picture far larger than the
// screen then costs what shows of it, not what it would take to make whole.
#include <wx/gdicmn.h>
#include <wx/image.h>

namespace cimg_library
{
template <typename T> struct CImg;
}

namespace vellomy
{

/// Four-channel 8-bit pixels; the full type comes with document/PixelImage.h.
using PixelImage = cimg_library::CImg<unsigned char>;

/// The pixels of a picture of given source, size and angle; it keeps a reference to the source,
/// which must outlive it.
class TurnedPicture
{
public:
    /// `mask` is the red value that only the background carries (0 or 255, Image).
    TurnedPicture(const PixelImage& source, const wxSize& scaled, double angle, unsigned char mask);

    /// Whether the picture is turned: 0 < angle < 360.
    bool IsTurned() const;
    /// The size of the whole: the scaled size, or the turned picture's bounding box.
    wxSize GetSize() const;

    /// The source resized to the scaled size, whole, by the image library.
    PixelImage MakeScaled() const;
    /// The pixels of `part` of MakeScaled() (within the scaled size), made on their own.
    PixelImage MakeScaledPart(const wxRect& part) const;

    /// The whole, made at once: turned, it always has an alpha channel (the background 0);
    /// unturned, only when some pixel is not opaque. Not IsOk() for an empty picture.
    wxImage MakeWhole() const;
    /// The pixels of `part` of MakeWhole() (within GetSize()), made on their own; unturned, it
    /// has an alpha channel only when some pixel of the part is not opaque.
    wxImage MakePart(const wxRect& part) const;

private:
    /// The turned picture's four channels as a toolkit image, the edges' colours restored and
    /// the background made transparent.
    wxImage FinishTurned(const PixelImage& turned) const;

    const PixelImage& m_source;
    wxSize m_scaled;
    double m_angle;
    unsigned char m_mask;
};

} // namespace vellomy
