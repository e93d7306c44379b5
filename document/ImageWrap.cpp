#include "document/ImageWrap.h"

#include "document/PageUnderlay.h"
#include "document/PixelImage.h"
#include "document/Utility.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(Image, Question);

Image::Image()
    : m_sourceImage(std::make_unique<PixelImage>()), m_scaledImage(std::make_unique<PixelImage>())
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
        m_scaledImage->assign(*m_sourceImage);
    }
    catch (const cimg_library::CImgException&)
    {
        m_sourceImage->assign();
        m_scaledImage->assign();
    }
    catch (const std::bad_alloc&)
    {
        m_sourceImage->assign();
        m_scaledImage->assign();
    }
    m_sourceWidth = m_sourceImage->width();
    m_sourceHeight = m_sourceImage->height();
    m_drawImage = ConvertCImgToImage(*m_scaledImage);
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

PixelImage Image::TurnImage(const PixelImage& scaled, double angle, unsigned char mask)
{
    // Linear interpolation; outside the picture every channel, alpha included, is 0.
    PixelImage turned = scaled.get_rotate(static_cast<float>(-angle), 1, 0);
    if (mask == 255 && turned.spectrum() == 4 && !turned.is_empty())
    {
        // The source is opaque, so an edge pixel's alpha is how much of it the picture covers;
        // its colour was blended towards black by the same amount. Take that back, so that the
        // edges do not darken.
        const size_t n = static_cast<size_t>(turned.width()) * turned.height();
        unsigned char* red = turned.data();
        unsigned char* opacity = red + 3 * n;
        for (size_t i = 0; i < n; ++i)
        {
            const unsigned a = opacity[i];
            if (a == 0 || a == 255)
                continue;
            for (int c = 0; c < 3; ++c)
            {
                unsigned char& value = red[c * n + i];
                value = static_cast<unsigned char>(std::min(255u, (value * 255u + a / 2) / a));
            }
        }
    }
    return turned;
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
    // The shown bitmap and its source share the draw image's pixels: all three must go.
    m_drawImage = wxImage();
    m_shownFrom = wxImage();
    m_shown = wxBitmap();
}

bool Image::Turn(double angle)
{
    const wxSize source(m_sourceImage->width(), m_sourceImage->height());
    const wxSize scaled(m_scaledImage->width(), m_scaledImage->height());
    if (PixelBudget::Cost(source, scaled, angle) > Allowance())
        return false;
    m_rotationAngle = angle;
    ReleaseDrawImage();
    try
    {
        if (angle > 0 && angle < 360)
        {
            wxImage turned = ConvertCImgToImage(TurnImage(*m_scaledImage, angle, m_rotationMask));
            if (turned.IsOk())
            {
                if (!turned.HasAlpha())
                    turned.InitAlpha();
                // The background around the turned picture carries the mask value in red.
                const size_t n = static_cast<size_t>(turned.GetWidth()) * turned.GetHeight();
                const unsigned char* rgb = turned.GetData();
                unsigned char* alpha = turned.GetAlpha();
                for (size_t i = 0; i < n; ++i)
                    if (rgb[3 * i] == m_rotationMask)
                        alpha[i] = 0;
            }
            m_drawImage = turned;
        }
        else
            m_drawImage = ConvertCImgToImage(*m_scaledImage);
        return m_scaledImage->is_empty() || m_drawImage.IsOk();
    }
    catch (const cimg_library::CImgException&)
    {
    }
    catch (const std::bad_alloc&)
    {
    }
    m_drawImage = wxImage();
    return false;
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
    if (PixelBudget::Cost(source, wxSize(width, height), m_rotationAngle) > Allowance())
        return false;
    ReleaseDrawImage(); // it is made again below; meanwhile its memory serves the resizing
    try
    {
        // Always from the source: resizing away and back gives the same pixels again.
        PixelImage scaled;
        if (width > 0 && height > 0)
            scaled = m_sourceImage->get_resize(width, height, 1, 4, 3);
        scaled.move_to(*m_scaledImage);
    }
    catch (const cimg_library::CImgException&)
    {
        Turn(m_rotationAngle);
        return false;
    }
    catch (const std::bad_alloc&)
    {
        Turn(m_rotationAngle);
        return false;
    }
    const bool turned = Turn(m_rotationAngle);
    m_scaledWidth = m_width = width;
    m_scaledHeight = m_height = height;
    return turned;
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

/// The part of the context that can show anything, in logical units.
wxRect VisibleArea(const wxDC& dc)
{
    wxRect area;
    dc.GetClippingBox(area); // without clipping, the whole device in logical units
    if (area.IsEmpty())
    {
        const wxSize device = dc.GetSize();
        area = wxRect(dc.DeviceToLogical(0, 0), dc.DeviceToLogical(device.x, device.y));
    }
    return area;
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

const wxBitmap& Image::ShownBitmap(const wxRect& part, const wxSize& size) const
{
    // Every paint draws the picture again: the bitmap is made only when something changed.
    if (m_shown.IsOk() && m_shownFrom.IsSameAs(m_drawImage) && m_shownPart == part &&
        m_shown.GetSize() == size)
        return m_shown;
    m_shown = wxBitmap();
    const bool whole = part == wxRect(wxPoint(0, 0), m_drawImage.GetSize());
    const wxImage piece = whole ? m_drawImage : m_drawImage.GetSubImage(part);
    const wxImage shown =
        piece.GetSize() == size ? piece : piece.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL);
    if (shown.IsOk())
        m_shown = wxBitmap(shown);
    m_shownFrom = m_drawImage;
    m_shownPart = part;
    return m_shown;
}

void Image::DrawAt(wxDC& dc, double zoom, int x, int y, const wxSize& zoomSize) const
{
    if (!m_drawImage.IsOk())
        return;
    const int width = Utility::Round(m_drawImage.GetWidth() * zoom);
    const int height = Utility::Round(m_drawImage.GetHeight() * zoom);
    if (width <= 0 || height <= 0)
        return;
    const wxPoint offset = GetAngleOffset(m_rotationAngle, zoomSize.x, zoomSize.y);
    const wxRect drawn(x - offset.x, y - offset.y, width, height);
    const bool small = width <= MaxBitmapSide && height <= MaxBitmapSide &&
                       static_cast<long long>(width) * height <= MaxWholeBitmapPixels;
    if (small)
    {
        const wxBitmap& bitmap =
            ShownBitmap(wxRect(wxPoint(0, 0), m_drawImage.GetSize()), drawn.GetSize());
        if (bitmap.IsOk())
            dc.DrawBitmap(bitmap, drawn.GetPosition(), true);
        return;
    }
    // Too large to make whole: only the visible part, taken from the draw image and scaled
    // on its own, lands where it would within the whole.
    const wxRect visible = drawn.Intersect(VisibleArea(dc));
    if (visible.IsEmpty())
        return;
    const auto [left, right] = SourceSpan(visible.x - drawn.x, visible.GetRight() + 1 - drawn.x,
                                          m_drawImage.GetWidth(), width);
    const auto [top, bottom] = SourceSpan(visible.y - drawn.y, visible.GetBottom() + 1 - drawn.y,
                                          m_drawImage.GetHeight(), height);
    const wxPoint from(DrawnAt(left, m_drawImage.GetWidth(), width),
                       DrawnAt(top, m_drawImage.GetHeight(), height));
    const wxPoint to(DrawnAt(right, m_drawImage.GetWidth(), width),
                     DrawnAt(bottom, m_drawImage.GetHeight(), height));
    if (to.x <= from.x || to.y <= from.y)
        return;
    const wxBitmap& bitmap = ShownBitmap(wxRect(left, top, right - left, bottom - top),
                                         wxSize(to.x - from.x, to.y - from.y));
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, drawn.x + from.x, drawn.y + from.y, true);
}

void Image::Print(wxDC& dc, int x, int y, const PageUnderlay& underlay)
{
    if (!m_drawImage.IsOk())
        return;
    const wxPoint offset = GetAngleOffset(m_rotationAngle, m_width, m_height);
    const wxRect drawn(x - offset.x, y - offset.y, m_drawImage.GetWidth(), m_drawImage.GetHeight());
    // Only what lands on the paper is made: a picture may reach far beyond the page.
    const wxRect printed = drawn.Intersect(VisibleArea(dc));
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
        // Page point (printed.x, printed.y) lands on the bitmap's corner.
        memory.SetDeviceOrigin(-printed.x, -printed.y);
        if (!underlay.Draw(memory, m_pageOn, m_order))
            DrawAt(memory, 1.0, x, y, GetSize());
        memory.SetDeviceOrigin(0, 0);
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

bool Image::Read(TagReader& in)
{
    ImageStorage stored(GetStoredSizes(), Allowance());
    std::string tag;
    while (Utility::NextTag(in, tag))
    {
        if (tag == "/q")
            break;
        ReadBase(in, tag);
        if (!stored.ReadTag(in, tag))
            return false;
    }
    if (tag != "/q")
        return false; // the input ended before </q>
    const ImageStorage::Sizes& sizes = stored.GetSizes();
    m_scaledWidth = sizes.scaledWidth;
    m_scaledHeight = sizes.scaledHeight;
    m_sourceWidth = sizes.sourceWidth;
    m_sourceHeight = sizes.sourceHeight;
    if (stored.HasReadAlpha())
        m_rotationMask = 0;

    // A picture that names a size must have brought its pixels, of that size.
    const bool hasSize = m_sourceWidth > 0 && m_sourceHeight > 0;
    if (hasSize && !stored.HasSourceSize())
        return false;
    wxImage pixels = stored.TakePixels();
    // All that the picture will hold is counted before any of it is made.
    const wxSize source = pixels.IsOk() ? pixels.GetSize() : wxSize(0, 0);
    if (PixelBudget::Cost(source, wxSize(m_scaledWidth, m_scaledHeight), m_rotationAngle) >
        Allowance())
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
    return Resize(wxSize(m_scaledWidth, m_scaledHeight));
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
