#pragma once
// The picture page object. It keeps the picture as created (the source); resized to the object's
// size (the scaled image) and turned by the object's angle (the draw image), it is made from the
// source again after every change, so repeated changes lose nothing. The draw image is made when
// something shows it, and of a large picture only the part that shows (TurnedPicture): opening
// or turning a picture far larger than the screen costs what the screen shows of it.
#include "document/ImageStorage.h"
#include "document/PixelBudget.h"
#include "document/Question.h"
#include "document/TurnedPicture.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <memory>

namespace vellomy
{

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
    /// The rectangle its opaque bitmap prints into.
    wxRect GetPrintCover(int x, int y) const override;
    void Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY) override;
    bool Save(TagWriter& out) override;
    /// Reads the picture's tags; false when a size is not a number or out of bounds, a pixel
    /// block is cut short or comes before its sizes, the pixels cannot be converted, or the
    /// picture would hold more pixels than its ledger allows (checked before they are made).
    bool Read(TagReader& in) override;
    bool Skip(TagReader& in) override;
    void Restore(int index) override;

    /// Resizes to `size` page units, starting again from the source image, turned by the
    /// rotation angle. Nothing changes when a side is over MaxCoordinate or the picture would hold
    /// more pixels than its ledger allows and than it holds now.
    virtual void Rescale(const wxSize& size);

    /// Stores the angle and turns the picture by it. SetRotationAngle does not turn the picture.
    /// Nothing changes when the turned picture would hold more pixels than the ledger allows and
    /// than it holds now.
    void SetImageRotation(double angle);

    /// Where the picture learns how many pixels it may hold: its document, or the reader while it
    /// reads. Without one it may hold a whole document's budget. The ledger must outlive the
    /// picture, or be replaced first.
    void SetLedger(const PixelLedger* ledger) { m_ledger = ledger; }
    /// The pixels the picture's images may hold (PixelBudget::Cost of its sizes and angle),
    /// whether they are made yet or not.
    long long GetPixelCost() const;

    /// The offset from the turned picture's bounding box corner to its turned top-left corner,
    /// plus one in each direction, for an unturned size of width x height.
    static wxPoint GetAngleOffset(double angle, int width, int height);
    /// Four channels from a toolkit image (alpha 255 without an alpha channel). With `nudge`, a
    /// red value equal to `mask` (0 or 255) becomes 1 or 254, so that only background carries it.
    static PixelImage ConvertImageToCImg(const wxImage& picture, bool nudge, unsigned char mask);
    /// A toolkit image from four channels; it has an alpha channel only when some alpha < 255.
    static wxImage ConvertCImgToImage(const PixelImage& image);

    /// The whole draw image, made when asked for: the scaled image turned counter-clockwise on
    /// screen by the angle, with a transparent background around it.
    const wxImage& GetDrawImage() const;
    /// The size of the draw image, known without making it.
    wxSize GetDrawSize() const;
    const PixelImage& GetSourceImage() const { return *m_sourceImage; }
    /// The whole scaled image, made when asked for.
    const PixelImage& GetScaledImage() const;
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
    /// The bitmap of `part` (draw image pixels) scaled to `size`, made again only when the
    /// picture, the part or the size changed since the last time.
    const wxBitmap& ShownBitmap(const wxRect& part, const wxSize& size) const;
    /// The pixels of `part` of the draw image, made unless a part made before holds them.
    wxImage DrawPart(const wxRect& part) const;
    /// Makes `part` of the draw image (the whole by the image library), the made part from then
    /// on; none when memory fails.
    void MakeDrawPart(const wxRect& part) const;
    /// The picture's pixels for its sizes and angle now.
    TurnedPicture Pixels() const;
    /// What the ledger allows this picture to hold.
    long long Allowance() const;
    /// Whether the picture may take sizes or an angle that hold `cost`: within its allowance, or
    /// no more than it holds now.
    bool Holds(long long cost) const;
    /// Rescale that reports whether it was carried out.
    bool Resize(const wxSize& size);
    /// SetImageRotation that reports whether it was carried out.
    bool Turn(double angle);
    /// Drops the pixels made for the sizes and angle before a change.
    void ReleaseDrawImage();
    /// The sizes as the file holds them.
    ImageStorage::Sizes GetStoredSizes() const;

    // What was made of the draw image: a part of it (m_madePart), or the whole.
    mutable wxImage m_made;
    mutable wxRect m_madePart;
    // The draw image as last shown: the bitmap and the part of the draw image it shows.
    mutable wxBitmap m_shown;
    mutable wxRect m_shownPart;
    std::unique_ptr<PixelImage> m_sourceImage;
    mutable std::unique_ptr<PixelImage> m_scaledImage; // made when asked for
    int m_scaledHeight = 0;
    int m_scaledWidth = 0;
    int m_sourceHeight = 0;
    int m_sourceWidth = 0;
    unsigned char m_rotationMask = 255;
    // The angle the pixels are turned by: SetImageRotation's and Rescale's, which is not changed
    // by SetRotationAngle alone.
    double m_turnedBy = 0;
    const PixelLedger* m_ledger = nullptr;

    wxDECLARE_ABSTRACT_CLASS(Image);
};

} // namespace vellomy
