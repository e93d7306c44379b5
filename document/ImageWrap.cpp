#include "document/ImageWrap.h"

#include "document/PageUnderlay.h"
#include "document/PixelImage.h"
#include "document/Utility.h"
#include "document/VisibleArea.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(Image, Question);

Image::Image() : m_sourceImage(std::make_unique<PixelImage>())
{
    m_isSelectable = true;
    m_canRegenerate = false;
    m_canRotate = true;
    m_questionType = QuestionType::Image;
    m_pageOn = 1;
}

Image::Image(const wxImage& picture) : Image()
{
    m_rotationMask = picture.IsOk() && picture.HasAlpha() ? 0 : 255;
    try
    {
        ConvertImageToCImg(picture, true, m_rotationMask).move_to(*m_sourceImage);
    }
    catch (const cimg_library::CImgException&)
    {
        m_sourceImage->assign();
    }
    catch (const std::bad_alloc&)
    {
        m_sourceImage->assign();
    }
    m_sourceWidth = m_sourceImage->width();
    m_sourceHeight = m_sourceImage->height();
    m_scaledWidth = m_width = m_zoomWidth = m_sourceWidth;
    m_scaledHeight = m_height = m_zoomHeight = m_sourceHeight;
}

Image::~Image() = default;

PixelImage Image::ConvertImageToCImg(const wxImage& picture, bool nudge, unsigned char mask)
{
    // An image that did not load never reaches the library.
    if (!picture.IsOk() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return PixelImage();
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    PixelImage result(width, height, 1, 4);
    const size_t n = static_cast<size_t>(width) * height;
    const unsigned char* rgb = picture.GetData();
    const unsigned char* alpha = picture.HasAlpha() ? picture.GetAlpha() : nullptr;
    unsigned char* red = result.data();
    unsigned char* green = red + n;
    unsigned char* blue = green + n;
    unsigned char* opacity = blue + n;
    const bool moveRed = nudge && (mask == 0 || mask == 255);
    for (size_t i = 0; i < n; ++i)
    {
        red[i] = rgb[3 * i];
        green[i] = rgb[3 * i + 1];
        blue[i] = rgb[3 * i + 2];
        opacity[i] = alpha ? alpha[i] : 255;
        // Only background may carry the mask value in red once the picture is turned.
        if (moveRed && red[i] == mask)
            red[i] = mask == 0 ? 1 : 254;
    }
    return result;
}

wxImage Image::ConvertCImgToImage(const PixelImage& image)
{
    if (image.is_empty() || image.spectrum() < 4 || image.depth() != 1)
        return wxImage();
    const int width = image.width();
    const int height = image.height();
    wxImage result(width, height, false);
    if (!result.IsOk())
        return wxImage();
    const size_t n = static_cast<size_t>(width) * height;
    const unsigned char* red = image.data();
    const unsigned char* green = red + n;
    const unsigned char* blue = green + n;
    const unsigned char* opacity = blue + n;
    unsigned char* rgb = result.GetData();
    for (size_t i = 0; i < n; ++i)
    {
        rgb[3 * i] = red[i];
        rgb[3 * i + 1] = green[i];
        rgb[3 * i + 2] = blue[i];
    }
    // A fully opaque picture gets no alpha channel.
    if (std::any_of(opacity, opacity + n, [](unsigned char a) { return a < 255; }))
    {
        result.SetAlpha();
        unsigned char* alpha = result.GetAlpha();
        if (!alpha)
            return wxImage();
        std::copy(opacity, opacity + n, alpha);
    }
    return result;
}

wxPoint Image::GetAngleOffset(double angle, int width, int height)
{
    constexpr double Pi = 3.14159265;
    auto cosine = [](double degrees) { return std::cos(degrees * Pi / 180); };
    auto sine = [](double degrees) { return std::sin(degrees * Pi / 180); };
    auto R = [](double value) { return Utility::Round(value); };
    const double w = width;
    const double h = height;
    // Each product is rounded on its own before the sums.
    if (angle <= 90)
        return wxPoint(1, R(w * cosine(90 - angle)) + 1);
    if (angle <= 180)
        return wxPoint(R(w * sine(angle - 90)) + 1,
                       R(w * cosine(angle - 90)) + R(h * cosine(180 - angle)) + 1);
    if (angle <= 270)
        return wxPoint(R(h * sine(angle - 180)) + R(w * cosine(angle - 180)) + 1,
                       R(h * cosine(angle - 180)) + 1);
    return wxPoint(R(h * sine(360 - angle)) + 1, 1);
}

long long Image::Allowance() const
{
    return m_ledger ? m_ledger->AllowanceFor(this) : PixelBudget::DocumentPixels;
}

long long Image::GetPixelCost() const
{
    return PixelBudget::Cost(wxSize(m_sourceWidth, m_sourceHeight),
                             wxSize(m_scaledWidth, m_scaledHeight), m_rotationAngle);
}

void Image::ReleaseDrawImage()
{
    // The shown bitmap and its image share the made pixels: all go.
    m_made = wxImage();
    m_madePart = wxRect();
    m_shown = wxBitmap();
    m_shownPart = wxRect();
    m_scaledImage.reset();
}

TurnedPicture Image::Pixels() const
{
    return TurnedPicture(*m_sourceImage, wxSize(m_scaledWidth, m_scaledHeight), m_turnedBy,
                         m_rotationMask);
}

wxSize Image::GetDrawSize() const
{
    return Pixels().GetSize();
}

void Image::MakeDrawPart(const wxRect& part) const
{
    m_made = wxImage();
    m_madePart = wxRect();
    try
    {
        const TurnedPicture pixels = Pixels();
        m_made = part == wxRect(pixels.GetSize()) ? pixels.MakeWhole() : pixels.MakePart(part);
        if (m_made.IsOk())
            m_madePart = part;
    }
    catch (const cimg_library::CImgException&)
    {
    }
    catch (const std::bad_alloc&)
    {
    }
}

const wxImage& Image::GetDrawImage() const
{
    const wxRect whole(GetDrawSize());
    if (m_madePart != whole)
        MakeDrawPart(whole);
    return m_made;
}

const PixelImage& Image::GetScaledImage() const
{
    if (!m_scaledImage)
    {
        m_scaledImage = std::make_unique<PixelImage>();
        try
        {
            Pixels().MakeScaled().move_to(*m_scaledImage);
        }
        catch (const cimg_library::CImgException&)
        {
        }
        catch (const std::bad_alloc&)
        {
        }
    }
    return *m_scaledImage;
}

bool Image::Holds(long long cost) const
{
    // What holds no more than the picture holds now is made at any budget.
    return cost <= GetPixelCost() || cost <= Allowance();
}

bool Image::Turn(double angle)
{
    const wxSize source(m_sourceImage->width(), m_sourceImage->height());
    if (!Holds(PixelBudget::Cost(source, wxSize(m_scaledWidth, m_scaledHeight), angle)))
        return false;
    m_rotationAngle = m_turnedBy = angle;
    ReleaseDrawImage();
    return true;
}

void Image::SetImageRotation(double angle)
{
    Turn(angle);
}

bool Image::Resize(const wxSize& size)
{
    const int width = std::max(0, size.x);
    const int height = std::max(0, size.y);
    // What the reader would refuse is never made.
    if (width > MaxCoordinate || height > MaxCoordinate)
        return false;
    const wxSize source(m_sourceImage->width(), m_sourceImage->height());
    if (!Holds(PixelBudget::Cost(source, wxSize(width, height), m_rotationAngle)))
        return false;
    // Always from the source, turned by the angle: resizing away and back gives the same pixels
    // again.
    ReleaseDrawImage();
    m_turnedBy = m_rotationAngle;
    m_scaledWidth = m_width = width;
    m_scaledHeight = m_height = height;
    return true;
}

void Image::Rescale(const wxSize& size)
{
    Resize(size);
}

void Image::Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY)
{
    DrawAt(dc, zoom, x + pageX, y + pageY, wxSize(m_zoomWidth, m_zoomHeight));
}

namespace
{

/// Most pixels a shown bitmap is made with in one piece; a larger picture is shown by the part
/// that is visible. The graphics layer cannot draw a bitmap with a side over 32767 at all.
constexpr long long MaxWholeBitmapPixels = 16LL * 1024 * 1024;
constexpr int MaxBitmapSide = 16384;
/// Most pixels of a draw image made whole to show it: a part of a larger one, resized and turned
/// from the source, is made only where it shows.
constexpr long long MaxMadeWholePixels = 4LL * 1024 * 1024;

long long PixelsOf(const wxSize& size)
{
    return static_cast<long long>(size.x) * size.y;
}

/// The draw image pixels [first, last) behind the drawn pixels [from, to) of an image of
/// `imageSide` pixels drawn `drawnSide` long.
std::pair<int, int> SourceSpan(int from, int to, int imageSide, int drawnSide)
{
    const double ratio = static_cast<double>(imageSide) / drawnSide;
    const int first = std::clamp(static_cast<int>(std::floor(from * ratio)), 0, imageSide - 1);
    const int last = std::clamp(static_cast<int>(std::ceil(to * ratio)), first + 1, imageSide);
    return std::make_pair(first, last);
}

/// Where pixel `index` of an image of `imageSide` pixels lands when drawn `drawnSide` long.
int DrawnAt(int index, int imageSide, int drawnSide)
{
    return Utility::Round(static_cast<double>(index) * drawnSide / imageSide);
}

} // namespace

wxImage Image::DrawPart(const wxRect& part) const
{
    if (!m_made.IsOk() || !m_madePart.Contains(part))
    {
        // The whole when it is small, else only the part asked for.
        const wxRect whole(GetDrawSize());
        MakeDrawPart(PixelsOf(whole.GetSize()) <= MaxMadeWholePixels ? whole : part);
        if (!m_made.IsOk())
            return wxImage();
    }
    if (part == m_madePart)
        return m_made;
    return m_made.GetSubImage(
        wxRect(part.GetPosition() - m_madePart.GetPosition(), part.GetSize()));
}

const wxBitmap& Image::ShownBitmap(const wxRect& part, const wxSize& size) const
{
    // Every paint draws the picture again: the bitmap is made only when something changed.
    if (m_shown.IsOk() && m_shownPart == part && m_shown.GetSize() == size)
        return m_shown;
    m_shown = wxBitmap();
    const wxImage piece = DrawPart(part);
    if (!piece.IsOk())
        return m_shown;
    const wxImage shown =
        piece.GetSize() == size ? piece : piece.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL);
    if (shown.IsOk())
        m_shown = wxBitmap(shown);
    m_shownPart = part;
    return m_shown;
}

void Image::DrawAt(wxDC& dc, double zoom, int x, int y, const wxSize& zoomSize) const
{
    const wxSize image = GetDrawSize();
    const int width = Utility::Round(image.x * zoom);
    const int height = Utility::Round(image.y * zoom);
    if (width <= 0 || height <= 0)
        return;
    const wxPoint offset = GetAngleOffset(m_rotationAngle, zoomSize.x, zoomSize.y);
    const wxRect drawn(x - offset.x, y - offset.y, width, height);
    const bool wholeMade = m_made.IsOk() && m_madePart == wxRect(image);
    const bool small = width <= MaxBitmapSide && height <= MaxBitmapSide &&
                       PixelsOf(drawn.GetSize()) <= MaxWholeBitmapPixels &&
                       (wholeMade || PixelsOf(image) <= MaxMadeWholePixels);
    if (small)
    {
        const wxBitmap& bitmap = ShownBitmap(wxRect(image), drawn.GetSize());
        if (bitmap.IsOk())
            dc.DrawBitmap(bitmap, drawn.GetPosition(), true);
        return;
    }
    // Too large to show whole: only the visible part, made and scaled on its own, lands where
    // it would within the whole.
    const wxRect visible = drawn.Intersect(VisibleArea::Of(dc));
    if (visible.IsEmpty())
        return;
    const auto [left, right] =
        SourceSpan(visible.x - drawn.x, visible.GetRight() + 1 - drawn.x, image.x, width);
    const auto [top, bottom] =
        SourceSpan(visible.y - drawn.y, visible.GetBottom() + 1 - drawn.y, image.y, height);
    const wxPoint from(DrawnAt(left, image.x, width), DrawnAt(top, image.y, height));
    const wxPoint to(DrawnAt(right, image.x, width), DrawnAt(bottom, image.y, height));
    if (to.x <= from.x || to.y <= from.y)
        return;
    const wxBitmap& bitmap = ShownBitmap(wxRect(left, top, right - left, bottom - top),
                                         wxSize(to.x - from.x, to.y - from.y));
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, drawn.x + from.x, drawn.y + from.y, true);
}

wxRect Image::GetPrintCover(int x, int y) const
{
    const wxSize image = GetDrawSize();
    if (image.x <= 0 || image.y <= 0)
        return wxRect();
    const wxPoint offset = GetAngleOffset(m_rotationAngle, m_width, m_height);
    return wxRect(x - offset.x, y - offset.y, image.x, image.y);
}

void Image::Print(wxDC& dc, int x, int y, const PageUnderlay& underlay)
{
    const wxRect drawn = GetPrintCover(x, y);
    if (drawn.IsEmpty())
        return;
    // Only what lands on the paper, or on what the printing asks for, is made: a picture may
    // reach far beyond the page.
    const wxRect printed = drawn.Intersect(VisibleArea::Of(dc));
    if (printed.IsEmpty())
        return;
    wxBitmap bitmap(printed.GetSize());
    if (!bitmap.IsOk())
        return;
    {
        wxMemoryDC memory(bitmap);
        // White paper first: the page view may draw nothing (no page shown).
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        // What later prints cover stays white: drawing it is wasted, and a printer's file keeps
        // white for almost nothing.
        wxRegion drawn(printed);
        drawn.Subtract(underlay.Hidden());
        if (drawn.IsEmpty())
            return;
        // Page point (printed.x, printed.y) lands on the bitmap's corner.
        memory.SetDeviceOrigin(-printed.x, -printed.y);
        drawn.Offset(-printed.x, -printed.y);
        memory.SetDeviceClippingRegion(drawn);
        if (!underlay.Draw(memory, m_pageOn, m_order))
            DrawAt(memory, 1.0, x, y, GetSize());
        memory.SetDeviceOrigin(0, 0);
        memory.DestroyClippingRegion();
        memory.SelectObject(wxNullBitmap);
    }
    dc.DrawBitmap(bitmap, printed.GetPosition(), true);
}

bool Image::Save(TagWriter& out)
{
    SaveBase(out);
    const wxImage stored = ConvertCImgToImage(*m_sourceImage);
    // A picture whose pixels cannot be written must not be saved as if it had none.
    if (!m_sourceImage->is_empty() && !stored.IsOk())
        return false;
    ImageStorage::Write(out, GetStoredSizes(), stored);
    return out.IsOk();
}

ImageStorage::Sizes Image::GetStoredSizes() const
{
    return ImageStorage::Sizes{m_scaledWidth, m_scaledHeight, m_sourceWidth, m_sourceHeight};
}

bool Image::Skip(TagReader& in)
{
    ImageStorage stored(GetStoredSizes(), Allowance());
    return SkipTags(in, [&](const std::string& tag) { return stored.SkipTag(in, tag); });
}

bool Image::Read(TagReader& in)
{
    ImageStorage stored(GetStoredSizes(), Allowance());
    std::string tag;
    while (Utility::NextTag(in, tag))
    {
        if (tag == "/q")
            break;
        if (!ReadBase(in, tag))
            return false;
        if (!stored.ReadTag(in, tag))
            return false;
    }
    if (tag != "/q")
        return false; // the input ended before </q>
    // The sizes read become the picture's once it is accepted: a refused picture makes nothing.
    const ImageStorage::Sizes& sizes = stored.GetSizes();
    const wxSize scaled(sizes.scaledWidth, sizes.scaledHeight);
    if (stored.HasReadAlpha())
        m_rotationMask = 0;

    // A picture that names a size must have brought its pixels, of that size.
    const bool hasSize = sizes.sourceWidth > 0 && sizes.sourceHeight > 0;
    if (hasSize && !stored.HasSourceSize())
        return false;
    wxImage pixels = stored.TakePixels();
    // All that the picture will hold is counted before any of it is made.
    const wxSize source = pixels.IsOk() ? pixels.GetSize() : wxSize(0, 0);
    if (PixelBudget::Cost(source, scaled, m_rotationAngle) > Allowance())
        return false;
    try
    {
        ConvertImageToCImg(pixels, true, m_rotationMask).move_to(*m_sourceImage);
        pixels = wxImage();
    }
    catch (const cimg_library::CImgException&)
    {
        return false;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    m_sourceHeight = m_sourceImage->height();
    m_sourceWidth = m_sourceImage->width();
    // Resizing turns the picture by the angle read.
    return Resize(scaled);
}

void Image::Restore(int index)
{
    const QuestionState* snapshot = SelectSnapshot(index);
    if (!snapshot)
        return;
    const QuestionState& state = *snapshot;
    SetX(state.x);
    SetY(state.y);
    // Size and angle together: the snapshot's pair fitted the budget, a mix of old and new may not.
    if (state.width != m_scaledWidth || state.height != m_scaledHeight)
    {
        m_rotationAngle = state.rotationAngle;
        Rescale(wxSize(state.width, state.height));
    }
    else if (state.rotationAngle != m_rotationAngle)
        SetImageRotation(state.rotationAngle);
    SetPageOn(state.pageOn);
    SetOrder(state.order);
}

} // namespace vellomy
