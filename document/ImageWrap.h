#pragma once
// The picture page object. It keeps the picture as created (the source), resized to the object's
// size (the scaled image) and turned by the object's angle (the draw image): sizing always starts
// again from the source, turning from the scaled image, so repeated changes lose nothing.
#include "document/ImageStorage.h"
#include "document/PixelBudget.h"
#include "document/Question.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <memory>

namespace cimg_library
{
template <typename T> struct CImg;
}

namespace vellomy
{

/// Four-channel 8-bit pixels; the full type comes with document/PixelImage.h.
using PixelImage = cimg_library::CImg<unsigned char>;

/// A picture on a page, at any size and rotation, with transparent parts.
class Image : public Question
{
public:
    /// The reader's picture: no pixels yet.
    Image();
    /// A picture from a loaded image; its size in pixels becomes the object's size in page
    /// units. An image that is not IsOk() gives an empty picture (0 x 0): callers check first.
    explicit Image(const wxImage& picture);
    ~Image() override;

    /// Prints an opaque bitmap of the page at and behind the picture, the picture included.
    /// The page comes from `underlay` (the page view's drawing); without one, or when it draws
    /// nothing, the picture prints on white.
    void Print(wxDC& dc, int x, int y, const PageUnderlay& underlay) override;
    void Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY) override;
    bool Save(TagWriter& out) override;
    /// Reads the picture's tags; false when a size is not a number or out of bounds, a pixel
    /// block is cut short or comes before its sizes, the pixels cannot be converted, or the
    /// picture would hold more pixels than its ledger allows (checked before they are made).
    bool Read(TagReader& in) override;
    void Restore(int index) override;

    /// Resizes to `size` page units, starting again from the source image, and turns the result
    /// by the rotation angle. Nothing changes when a side is over MaxCoordinate, the picture would
    /// hold more pixels than its ledger allows, or memory fails.
    virtual void Rescale(const wxSize& size);

    /// Stores the angle and rebuilds the draw image. SetRotationAngle does not turn the picture.
    /// Nothing changes when the turned picture would hold more pixels than the ledger allows.
    void SetImageRotation(double angle);

    /// Where the picture learns how many pixels it may hold: its document, or the reader while it
    /// reads. Without one it may hold a whole document's budget. The ledger must outlive the
    /// picture, or be replaced first.
    void SetLedger(const PixelLedger* ledger) { m_ledger = ledger; }
    /// The pixels the picture's images hold now (PixelBudget::Cost of its sizes and angle).
    long long GetPixelCost() const;

    /// The offset from the turned picture's bounding box corner to its turned top-left corner,
    /// plus one in each direction, for an unturned size of width x height.
    static wxPoint GetAngleOffset(double angle, int width, int height);
    /// Four channels from a toolkit image (alpha 255 without an alpha channel). With `nudge`, a
    /// red value equal to `mask` (0 or 255) becomes 1 or 254, so that only background carries it.
    static PixelImage ConvertImageToCImg(const wxImage& picture, bool nudge, unsigned char mask);
    /// A toolkit image from four channels; it has an alpha channel only when some alpha < 255.
    static wxImage ConvertCImgToImage(const PixelImage& image);
    /// `scaled` turned counter-clockwise on screen by `angle` degrees, sized to the bounding box;
    /// outside pixels are 0 in every channel.
    static PixelImage TurnImage(const PixelImage& scaled, double angle, unsigned char mask);

    const wxImage& GetDrawImage() const { return m_drawImage; }
    const PixelImage& GetSourceImage() const { return *m_sourceImage; }
    const PixelImage& GetScaledImage() const { return *m_scaledImage; }
    int GetScaledWidth() const { return m_scaledWidth; }
    int GetScaledHeight() const { return m_scaledHeight; }
    int GetSourceWidth() const { return m_sourceWidth; }
    int GetSourceHeight() const { return m_sourceHeight; }
    unsigned char GetRotationMask() const { return m_rotationMask; }

private:
    /// Draws the draw image at `zoom` with the turned top-left corner at (x, y); `zoomSize` is
    /// the unturned size at that zoom. Only the part inside the context's visible area is made
    /// into a bitmap, so no bitmap outgrows what the graphics layer can draw.
    void DrawAt(wxDC& dc, double zoom, int x, int y, const wxSize& zoomSize) const;
    /// The bitmap of `part` (draw image pixels) scaled to `size`, made again only when the draw
    /// image, the part or the size changed since the last time.
    const wxBitmap& ShownBitmap(const wxRect& part, const wxSize& size) const;
    /// What the ledger allows this picture to hold.
    long long Allowance() const;
    /// Rescale that reports whether it was carried out.
    bool Resize(const wxSize& size);
    /// SetImageRotation that reports whether the draw image could be made.
    bool Turn(double angle);
    /// Drops the draw image and what was made from it, before a new one is made.
    void ReleaseDrawImage();
    /// The sizes as the file holds them.
    ImageStorage::Sizes GetStoredSizes() const;

    wxImage m_drawImage;
    // The draw image as last shown: the bitmap, the image and the part of it it was made from.
    mutable wxBitmap m_shown;
    mutable wxImage m_shownFrom;
    mutable wxRect m_shownPart;
    std::unique_ptr<PixelImage> m_sourceImage;
    std::unique_ptr<PixelImage> m_scaledImage;
    int m_scaledHeight = 0;
    int m_scaledWidth = 0;
    int m_sourceHeight = 0;
    int m_sourceWidth = 0;
    unsigned char m_rotationMask = 255;
    const PixelLedger* m_ledger = nullptr;

    wxDECLARE_ABSTRACT_CLASS(Image);
};

} // namespace vellomy
