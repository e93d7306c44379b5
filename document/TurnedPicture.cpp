#include "document/TurnedPicture.h"

#include "document/ImageWrap.h"
#include "document/PixelImage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace vellomy
{

namespace
{

namespace cimg = cimg_library::cimg;

/// One axis of the image library's linear resizing (get_resize with interpolation 3): a line of
/// `from` values becomes `to` values. The library enlarges by linear interpolation, shrinks by
/// averaging, and repeats a single value; each output here is made the way the library makes
/// it, with the same arithmetic, so any run of outputs can be made alone.
class ResizedAxis
{
public:
    ResizedAxis(unsigned from, unsigned to) : m_from(from), m_to(to)
    {
        if (from == to)
            m_kind = Kind::Same;
        else if (from == 1)
            m_kind = Kind::Repeat;
        else if (from > to)
            MakeShares();
        else
            MakeSteps();
    }

    /// The inputs [first, last) that the outputs [begin, end) are made of.
    std::pair<unsigned, unsigned> Needs(unsigned begin, unsigned end) const
    {
        switch (m_kind)
        {
        case Kind::Same:
            return {begin, end};
        case Kind::Repeat:
            return {0, 1};
        case Kind::Average:
            if (m_firstShare[begin] == m_firstShare[end])
                return {0, 1}; // outputs the library never reaches: none is read
            return {m_shares[m_firstShare[begin]].source,
                    m_shares[m_firstShare[end] - 1].source + 1};
        case Kind::Linear:
            break;
        }
        return {m_index[begin], std::min(m_from, m_index[end - 1] + 2)};
    }

    /// Makes the outputs [begin, end) at `out`, one every `outStep`, from the inputs at `in`,
    /// one every `inStep`, where `in` stands at input `first`.
    void Make(const unsigned char* in, std::ptrdiff_t inStep, unsigned first, unsigned char* out,
              std::ptrdiff_t outStep, unsigned begin, unsigned end) const
    {
        auto input = [&](unsigned index) { return in[(std::ptrdiff_t(index) - first) * inStep]; };
        for (unsigned t = begin; t < end; ++t, out += outStep)
        {
            switch (m_kind)
            {
            case Kind::Same:
                *out = input(t);
                break;
            case Kind::Repeat:
                *out = input(0);
                break;
            case Kind::Average:
            {
                float sum = 0;
                for (size_t k = m_firstShare[t]; k < m_firstShare[t + 1]; ++k)
                    sum += static_cast<float>(input(m_shares[k].source)) * m_shares[k].weight;
                if (t < m_averaged)
                    sum /= m_from;
                *out = static_cast<unsigned char>(sum);
                break;
            }
            case Kind::Linear:
            {
                const double alpha = m_alpha[t];
                const unsigned char one = input(m_index[t]);
                const unsigned char two = m_index[t] < m_from - 1 ? input(m_index[t] + 1) : one;
                *out = static_cast<unsigned char>((1 - alpha) * one + alpha * two);
                break;
            }
            }
        }
    }

private:
    enum class Kind
    {
        Same,
        Repeat,
        Average,
        Linear
    };
    struct Share
    {
        unsigned source;
        unsigned weight;
    };

    /// Shrinking: each output is the mean of the inputs it covers, each weighted by how much of
    /// it the output covers, summed in single precision in the library's order.
    void MakeShares()
    {
        m_kind = Kind::Average;
        m_firstShare.push_back(0);
        // The library counts in unsigned int, wrapping as it does.
        for (unsigned a = m_from * m_to, b = m_from, c = m_to, s = 0; a;)
        {
            const unsigned d = std::min(b, c);
            a -= d;
            b -= d;
            c -= d;
            m_shares.push_back(Share{s, d});
            if (!b)
            {
                m_firstShare.push_back(m_shares.size());
                ++m_averaged;
                b = m_from;
            }
            if (!c)
            {
                ++s;
                c = m_to;
            }
        }
        // Past a wrapped count the library leaves the output it was at a sum, and those it never
        // reached 0.
        while (m_firstShare.size() < size_t(m_to) + 1)
            m_firstShare.push_back(m_shares.size());
    }

    /// Enlarging: output x lies at a position that grows by (from - 1) / (to - 1) an output,
    /// between two inputs.
    void MakeSteps()
    {
        m_kind = Kind::Linear;
        const double step = (m_from - 1.) / (m_to - 1);
        double position = 0;
        for (unsigned x = 0; x < m_to; ++x)
        {
            m_index.push_back(static_cast<unsigned>(position));
            m_alpha.push_back(position - static_cast<unsigned>(position));
            position = std::min(static_cast<int>(m_from) - 1., position + step);
        }
    }

    Kind m_kind = Kind::Same;
    unsigned m_from;
    unsigned m_to;
    std::vector<unsigned> m_index;
    std::vector<double> m_alpha;
    std::vector<Share> m_shares;
    std::vector<size_t> m_firstShare; // output t's shares are [m_firstShare[t], m_firstShare[t+1])
    unsigned m_averaged = 0;          // the outputs whose sums were divided
};

/// The turn as the image library's get_rotate does it, the angle already taken modulo 360.
struct Turn
{
    explicit Turn(float angle) : angle(angle)
    {
        const float radians = static_cast<float>(angle * cimg::PI / 180.);
        cosine = static_cast<float>(std::cos(radians));
        sine = static_cast<float>(std::sin(radians));
    }

    /// Quarter turns move pixels without interpolation.
    bool IsQuarter() const { return cimg::mod(angle, 90.f) == 0; }
    int Quarters() const { return static_cast<int>(angle) / 90; }

    /// The turned picture's size for a picture of `width` x `height` (both above 0).
    wxSize SizeOf(unsigned width, unsigned height) const
    {
        if (IsQuarter())
            return Quarters() % 2 == 1 ? wxSize(height, width) : wxSize(width, height);
        const float ux = cimg::abs((width - 1) * cosine), uy = cimg::abs((width - 1) * sine),
                    vx = cimg::abs((height - 1) * sine), vy = cimg::abs((height - 1) * cosine);
        return wxSize(static_cast<int>(cimg::round(1 + ux + vx)),
                      static_cast<int>(cimg::round(1 + uy + vy)));
    }

    float angle;
    float cosine = 1;
    float sine = 0;
};

/// The angle the picture is turned by on screen, for the library: clockwise is positive there.
float LibraryAngle(double angle)
{
    return cimg::mod(static_cast<float>(-angle), 360.f);
}

/// Where each pixel of a turned picture lies in the scaled picture it is turned from, around the
/// centres of both, with the library's arithmetic in single precision.
class TurnedPlaces
{
public:
    /// For `scaled` turned by `turn` (not a quarter turn) into `turned`.
    TurnedPlaces(const Turn& turn, const wxSize& scaled, const wxSize& turned)
        : m_ca(turn.cosine), m_sa(turn.sine), m_w2(0.5f * (scaled.x - 1)),
          m_h2(0.5f * (scaled.y - 1)), m_rw2(0.5f * (turned.x - 1)), m_rh2(0.5f * (turned.y - 1))
    {
    }

    /// The place of turned pixel (x, y).
    std::pair<float, float> At(int x, int y) const
    {
        const float xc = x - m_rw2, yc = y - m_rh2;
        return std::make_pair(m_w2 + xc * m_ca + yc * m_sa, m_h2 - xc * m_sa + yc * m_ca);
    }

    /// The pixel at or before a place, as the library rounds it.
    static int Below(float value) { return static_cast<int>(value) - (value >= 0 ? 0 : 1); }

private:
    float m_ca;
    float m_sa;
    float m_w2;
    float m_h2;
    float m_rw2;
    float m_rh2;
};

/// One pixel of the library's linear interpolation (linear_atXY) from its four neighbours, in
/// its order of single-precision operations.
unsigned char Blend(float cc, float nc, float cn, float nn, float dx, float dy)
{
    return static_cast<unsigned char>(cc + (nc - cc + (cc + nn - cn - nc) * dy) * dx +
                                      (cn - cc) * dy);
}

/// The toolkit image of a turned picture, made pixel by pixel from its four channels: the edges'
/// colours restored and the background made transparent.
class FinishedImage
{
public:
    /// `mask` is the red value that only the background carries.
    FinishedImage(const wxSize& size, unsigned char mask)
        : m_image(size.x, size.y, false), m_mask(mask)
    {
        if (!m_image.IsOk())
            return;
        m_image.SetAlpha();
        m_rgb = m_image.GetData();
        m_alpha = m_image.GetAlpha();
    }

    /// Not IsOk() when memory failed.
    bool IsOk() const { return m_rgb && m_alpha; }

    /// Pixel `i` (row by row) from its red, green, blue and alpha.
    void Put(size_t i, const unsigned char (&channels)[4])
    {
        const unsigned a = channels[3];
        unsigned char* rgb = m_rgb + 3 * i;
        for (int c = 0; c < 3; ++c)
        {
            unsigned value = channels[c];
            // An opaque source's edge pixel was blended towards black by as much as it is
            // transparent: its colour is taken back, so that the edges do not darken.
            if (m_mask == 255 && a != 0 && a != 255)
                value = std::min(255u, (value * 255u + a / 2) / a);
            rgb[c] = static_cast<unsigned char>(value);
        }
        // The background around the turned picture carries the mask value in red.
        m_alpha[i] = rgb[0] == m_mask ? 0 : static_cast<unsigned char>(a);
    }

    wxImage Take() { return IsOk() ? std::move(m_image) : wxImage(); }

private:
    wxImage m_image;
    unsigned char m_mask;
    unsigned char* m_rgb = nullptr;
    unsigned char* m_alpha = nullptr;
};

/// `scaled` turned by `turn` (not a quarter turn) and finished, with the pixels of the library's
/// get_rotate (linear, every channel 0 outside): the same places and arithmetic, but each place
/// and its neighbours found once for the four channels, and no turned copy of four channels made
/// on the way.
wxImage TurnedBy(const PixelImage& scaled, const Turn& turn, unsigned char mask)
{
    const int width = scaled.width();
    const int height = scaled.height();
    const wxSize size = turn.SizeOf(width, height);
    FinishedImage finished(size, mask);
    if (!finished.IsOk())
        return wxImage();
    const size_t plane = static_cast<size_t>(width) * height;
    const TurnedPlaces places(turn, wxSize(width, height), size);
    size_t i = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x, ++i)
        {
            const auto [fx, fy] = places.At(x, y);
            const int ix = TurnedPlaces::Below(fx);
            const int iy = TurnedPlaces::Below(fy);
            const float dx = fx - ix, dy = fy - iy;
            const bool left = ix >= 0 && ix < width, right = ix + 1 >= 0 && ix + 1 < width;
            const bool top = iy >= 0 && iy < height, bottom = iy + 1 >= 0 && iy + 1 < height;
            if (!(left || right) || !(top || bottom))
            {
                finished.Put(i, {0, 0, 0, 0}); // beside the picture, where the library blends 0s
                continue;
            }
            const std::ptrdiff_t at = std::ptrdiff_t(iy) * width + ix;
            unsigned char channels[4];
            for (size_t c = 0; c < 4; ++c)
            {
                const unsigned char* in = scaled.data() + c * plane;
                if (left && right && top && bottom)
                    channels[c] =
                        Blend(in[at], in[at + 1], in[at + width], in[at + width + 1], dx, dy);
                else
                    channels[c] = Blend(left && top ? in[at] : 0, right && top ? in[at + 1] : 0,
                                        left && bottom ? in[at + width] : 0,
                                        right && bottom ? in[at + width + 1] : 0, dx, dy);
            }
            finished.Put(i, channels);
        }
    return finished.Take();
}

} // namespace

TurnedPicture::TurnedPicture(const PixelImage& source, const wxSize& scaled, double angle,
                             unsigned char mask)
    : m_source(source), m_scaled(std::max(0, scaled.x), std::max(0, scaled.y)), m_angle(angle),
      m_mask(mask)
{
}

bool TurnedPicture::IsTurned() const
{
    return m_angle > 0 && m_angle < 360;
}

wxSize TurnedPicture::GetSize() const
{
    if (m_scaled.x == 0 || m_scaled.y == 0)
        return wxSize(0, 0);
    if (!IsTurned())
        return m_scaled;
    return Turn(LibraryAngle(m_angle)).SizeOf(m_scaled.x, m_scaled.y);
}

PixelImage TurnedPicture::MakeScaled() const
{
    if (m_scaled.x == 0 || m_scaled.y == 0)
        return PixelImage();
    return m_source.get_resize(m_scaled.x, m_scaled.y, 1, 4, 3);
}

PixelImage TurnedPicture::MakeScaledPart(const wxRect& part) const
{
    PixelImage made(part.width, part.height, 1, 4, 0);
    if (m_source.is_empty() || part.IsEmpty())
        return made; // the library makes an empty source black and transparent
    const ResizedAxis across(m_source.width(), m_scaled.x);
    const ResizedAxis down(m_source.height(), m_scaled.y);
    const unsigned left = part.x;
    const unsigned right = part.GetRight() + 1;
    const unsigned top = part.y;
    const unsigned bottom = part.GetBottom() + 1;
    // Across first, then down, each rounded to a byte, as the library goes.
    const auto [firstRow, lastRow] = down.Needs(top, bottom);
    const unsigned firstColumn = across.Needs(left, right).first;
    PixelImage rows(part.width, lastRow - firstRow, 1, 4);
    for (int c = 0; c < 4; ++c)
        for (unsigned row = firstRow; row < lastRow; ++row)
            across.Make(m_source.data(firstColumn, row, 0, c), 1, firstColumn,
                        rows.data(0, row - firstRow, 0, c), 1, left, right);
    for (int c = 0; c < 4; ++c)
        for (int column = 0; column < part.width; ++column)
            down.Make(rows.data(column, 0, 0, c), rows.width(), firstRow,
                      made.data(column, 0, 0, c), made.width(), top, bottom);
    return made;
}

wxImage TurnedPicture::FinishTurned(const PixelImage& turned) const
{
    if (turned.is_empty() || turned.spectrum() < 4)
        return wxImage();
    FinishedImage finished(wxSize(turned.width(), turned.height()), m_mask);
    if (!finished.IsOk())
        return wxImage();
    const size_t n = static_cast<size_t>(turned.width()) * turned.height();
    const unsigned char* red = turned.data();
    for (size_t i = 0; i < n; ++i)
        finished.Put(i, {red[i], red[n + i], red[2 * n + i], red[3 * n + i]});
    return finished.Take();
}

wxImage TurnedPicture::MakeWhole() const
{
    if (m_scaled.x == 0 || m_scaled.y == 0 || m_source.is_empty())
        return wxImage();
    // A picture at its own size is its source: no copy of it is made.
    const bool resized = m_scaled != wxSize(m_source.width(), m_source.height());
    const PixelImage copy = resized ? MakeScaled() : PixelImage();
    const PixelImage& scaled = resized ? copy : m_source;
    if (!IsTurned())
        return Image::ConvertCImgToImage(scaled);
    const Turn turn(LibraryAngle(m_angle));
    if (turn.IsQuarter())
        return FinishTurned(scaled.get_rotate(turn.angle, 1, 0)); // moves pixels, no blending
    return TurnedBy(scaled, turn, m_mask);
}

wxImage TurnedPicture::MakePart(const wxRect& part) const
{
    const wxSize size = GetSize();
    if (part.IsEmpty() || !wxRect(size).Contains(part))
        return wxImage();
    if (!IsTurned())
        return Image::ConvertCImgToImage(MakeScaledPart(part));
    const Turn turn(LibraryAngle(m_angle));
    const int width = m_scaled.x;
    const int height = m_scaled.y;
    PixelImage turned(part.width, part.height, 1, 4, 0);
    if (turn.IsQuarter())
    {
        // Where each turned pixel comes from, as the library moves them.
        const int quarters = turn.Quarters();
        auto from = [&](int x, int y)
        {
            switch (quarters)
            {
            case 1:
                return wxPoint(y, height - 1 - x);
            case 2:
                return wxPoint(width - 1 - x, height - 1 - y);
            case 3:
                return wxPoint(width - 1 - y, x);
            default:
                return wxPoint(x, y);
            }
        };
        const wxPoint one = from(part.x, part.y);
        const wxPoint two = from(part.GetRight(), part.GetBottom());
        const wxRect source(wxPoint(std::min(one.x, two.x), std::min(one.y, two.y)),
                            wxPoint(std::max(one.x, two.x), std::max(one.y, two.y)));
        const PixelImage scaled = MakeScaledPart(source);
        for (int c = 0; c < 4; ++c)
            for (int y = 0; y < part.height; ++y)
                for (int x = 0; x < part.width; ++x)
                {
                    const wxPoint at = from(part.x + x, part.y + y) - source.GetPosition();
                    turned(x, y, 0, c) = scaled(at.x, at.y, 0, c);
                }
        return FinishTurned(turned);
    }

    const TurnedPlaces places(turn, m_scaled, size);
    auto below = [](float value) { return TurnedPlaces::Below(value); };
    // The scaled pixels the part reads: every pixel beside a place it reads from.
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = part.y; y <= part.GetBottom(); ++y)
        for (int x = part.x; x <= part.GetRight(); ++x)
        {
            const auto [fx, fy] = places.At(x, y);
            left = std::min(left, below(fx));
            right = std::max(right, below(fx) + 1);
            top = std::min(top, below(fy));
            bottom = std::max(bottom, below(fy) + 1);
        }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width - 1);
    bottom = std::min(bottom, height - 1);
    if (left > right || top > bottom)
        return FinishTurned(turned); // the part lies beside the picture
    const wxRect read(left, top, right - left + 1, bottom - top + 1);
    const PixelImage scaled = MakeScaledPart(read);
    // The read part stands at whole pixels: a place less its corner is exact, and what lies
    // outside it lies outside the picture, where the library reads 0.
    const float readX = static_cast<float>(read.x);
    const float readY = static_cast<float>(read.y);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x)
        {
            const auto [fx, fy] = places.At(part.x + x, part.y + y);
            for (int c = 0; c < 4; ++c)
                turned(x, y, 0, c) = static_cast<unsigned char>(scaled.linear_atXY(
                    fx - readX, fy - readY, 0, c, static_cast<unsigned char>(0)));
        }
    return FinishTurned(turned);
}

} // namespace vellomy
