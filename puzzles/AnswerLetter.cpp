#include "puzzles/AnswerLetter.h"

#include "document/CairoOf.h"
#include "document/PaperGlyphs.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace vellomy
{

namespace
{

/// How a device context maps page units to its pixels, unrounded, as it draws: a point lies
/// `scale` pixels a unit away from the pixel of the logical origin; and how it draws glyphs.
struct DeviceMapping
{
    wxPoint logicalOrigin;
    wxPoint originPixel;
    double xScale = 1;
    double yScale = 1;
    /// Whether our pictures repeat its pixels. A printer draws the glyphs' exact outlines on
    /// pixels of its own; the preview of a printed page draws them so too, on its own smaller
    /// ones.
    bool sharesPixels = true;
    /// Whether our pictures repeat its scale too: one far below or above the screen's is
    /// measured at the nearest they take.
    bool repeated = true;
    CairoFontOptions fontOptions;

    /// Paper is measured this finely, in glyphs drawn as on paper.
    static constexpr double PaperScale = 8;

    /// The device's pixels or, for a device that draws glyphs as paper shows them, paper's.
    static DeviceMapping Of(wxDC& dc)
    {
        if (!PaperGlyphs::On(dc))
            return PixelsOf(dc);
        DeviceMapping paper;
        paper.sharesPixels = false;
        paper.xScale = paper.yScale = PaperScale;
        return paper;
    }

    /// The pixels of a device context that draws through cairo.
    static DeviceMapping PixelsOf(wxDC& dc)
    {
        DeviceMapping mapping;
        mapping.fontOptions = FontOptionsOf(CairoOf(dc));
        mapping.logicalOrigin = dc.GetLogicalOrigin();
        mapping.originPixel = wxPoint(dc.LogicalToDeviceX(mapping.logicalOrigin.x),
                                      dc.LogicalToDeviceY(mapping.logicalOrigin.y));
        double userX = 1;
        double userY = 1;
        double logicalX = 1;
        double logicalY = 1;
        dc.GetUserScale(&userX, &userY);
        dc.GetLogicalScale(&logicalX, &logicalY);
        // Within the bounds of a small picture.
        const auto bounded = [](double scale)
        { return std::clamp(std::isfinite(scale) ? std::abs(scale) : 1.0, 0.25, 8.0); };
        mapping.xScale = bounded(userX * logicalX);
        mapping.yScale = bounded(userY * logicalY);
        mapping.repeated = mapping.xScale == userX * logicalX && mapping.yScale == userY * logicalY;
        return mapping;
    }

    double X(int x) const { return originPixel.x + (x - logicalOrigin.x) * xScale; }
    double Y(int y) const { return originPixel.y + (y - logicalOrigin.y) * yScale; }

    /// How far, in pixels, a letter keeps from the number and the lines: a pixel at least and a
    /// page unit on a device finer than the screen; a unit and a quarter on paper, whose glyphs
    /// our picture matches only to a fraction of a unit.
    int Clearance() const
    {
        const double scale = std::max(xScale, yScale);
        return sharesPixels ? std::max(1, static_cast<int>(std::lround(scale)))
                            : static_cast<int>(std::lround(scale * 5 / 4));
    }
};

/// Which pixels of a picture carry ink, row by row.
struct InkMask
{
    wxSize size;
    std::vector<bool> ink;

    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < size.x && y < size.y && ink[y * size.x + x];
    }

    /// The ink of both masks (of one size).
    InkMask With(const InkMask& other) const
    {
        InkMask both = *this;
        for (size_t i = 0; i < both.ink.size() && i < other.ink.size(); ++i)
            both.ink[i] = both.ink[i] || other.ink[i];
        return both;
    }

    /// The rectangle around the ink, filled.
    InkMask Boxed() const
    {
        wxRect around;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                if (At(x, y))
                    around.Union(wxRect(x, y, 1, 1));
        InkMask boxed{size, std::vector<bool>(ink.size(), false)};
        for (int y = around.GetTop(); y <= around.GetBottom(); ++y)
            for (int x = around.GetLeft(); x <= around.GetRight(); ++x)
                boxed.ink[y * size.x + x] = true;
        return boxed;
    }

    /// The mask grown by `pixels` in every direction: along the rows, then along the columns.
    InkMask Grown(int pixels) const
    {
        const InkMask across = Spread(pixels, 1, size.x, size.y);
        return across.Spread(pixels, size.x, size.y, size.x);
    }

private:
    /// The mask with each of its `lines` (of `length` pixels, `step` apart) inked wherever ink
    /// lies within `pixels` along it; a running count of the ink in reach keeps it one pass.
    InkMask Spread(int pixels, int step, int length, int lines) const
    {
        InkMask spread{size, std::vector<bool>(ink.size(), false)};
        const int lineStep = step == 1 ? size.x : 1;
        for (int line = 0; line < lines; ++line)
        {
            const auto at = [&](int i) { return static_cast<size_t>(line * lineStep + i * step); };
            int inReach = 0;
            for (int i = 0; i < std::min(pixels, length); ++i)
                inReach += ink[at(i)];
            for (int i = 0; i < length; ++i)
            {
                if (i + pixels < length)
                    inReach += ink[at(i + pixels)];
                if (i - pixels - 1 >= 0)
                    inReach -= ink[at(i - pixels - 1)];
                spread.ink[at(i)] = inReach > 0;
            }
        }
        return spread;
    }
};

/// A small picture of an area of the page drawn as a device context draws it: at its scale and
/// on pixels of the same fractions, moved by whole pixels so that the area lies `margin` pixels
/// in.
class AreaPicture
{
public:
    AreaPicture(const DeviceMapping& mapping, const wxRect& area, int margin) : m_mapping(mapping)
    {
        const wxPoint first(static_cast<int>(std::floor(mapping.X(area.GetLeft()))),
                            static_cast<int>(std::floor(mapping.Y(area.GetTop()))));
        const wxPoint last(static_cast<int>(std::ceil(mapping.X(area.GetRight()))),
                           static_cast<int>(std::ceil(mapping.Y(area.GetBottom()))));
        m_shift = first - wxPoint(margin, margin);
        m_size = wxSize(last.x - m_shift.x + margin + 1, last.y - m_shift.y + margin + 1);
        m_area = wxRect(first - m_shift, last - m_shift);
    }

    /// The pixels of the area.
    const wxRect& GetArea() const { return m_area; }

    /// The pixels that `draw` inks in black on white; a glyph's faintest edge does not count.
    InkMask Ink(const std::function<void(wxDC&)>& draw) const
    {
        wxBitmap bitmap(m_size);
        Drawn(bitmap, draw);
        const wxImage image = bitmap.ConvertToImage();
        InkMask mask{m_size, std::vector<bool>(m_size.x * m_size.y, false)};
        const unsigned char* rgb = image.GetData();
        for (size_t i = 0; i < mask.ink.size(); ++i)
            mask.ink[i] = rgb[3 * i] < 224;
        return mask;
    }

    /// The size of `text` in page units, measured as the device draws it.
    wxSize Extent(const wxString& text, const wxFont& font) const
    {
        wxBitmap bitmap(1, 1);
        wxSize extent;
        Drawn(bitmap,
              [&](wxDC& picture)
              {
                  picture.SetFont(font);
                  extent = picture.GetTextExtent(text);
              });
        return extent;
    }

private:
    /// Lets `draw` draw on `bitmap` as the device draws the area.
    void Drawn(wxBitmap& bitmap, const std::function<void(wxDC&)>& draw) const
    {
        wxMemoryDC picture(bitmap);
        std::optional<PaperGlyphs> paper;
        if (!m_mapping.sharesPixels)
            paper.emplace(picture);
        else if (cairo_t* cairo = CairoOf(picture); cairo && m_mapping.fontOptions)
            cairo_set_font_options(cairo, m_mapping.fontOptions.get());
        picture.SetBackground(*wxWHITE_BRUSH);
        picture.Clear();
        picture.SetUserScale(m_mapping.xScale, m_mapping.yScale);
        picture.SetLogicalOrigin(m_mapping.logicalOrigin.x, m_mapping.logicalOrigin.y);
        picture.SetDeviceOrigin(m_mapping.originPixel.x - m_shift.x,
                                m_mapping.originPixel.y - m_shift.y);
        picture.SetTextForeground(*wxBLACK);
        picture.SetPen(*wxBLACK_PEN);
        draw(picture);
    }

    DeviceMapping m_mapping;
    wxPoint m_shift;
    wxSize m_size;
    wxRect m_area;
};

/// The moves, in whole pixels along one axis, that may carry glyphs drawn with their corner at
/// `from` to where they stand when drawn at `to`: the move itself when it is whole, else both
/// whole moves beside it. Glyphs stand on whole pixels or, between them, smear over both: which,
/// the font's hinting and where it puts the baseline decide.
std::pair<int, int> Moves(double from, double to)
{
    const double move = to - from;
    return {static_cast<int>(std::floor(move + 1e-9)), static_cast<int>(std::ceil(move - 1e-9))};
}

/// One size of the letter and where its glyphs stand when its text is drawn at any place.
class SizedLetter
{
public:
    /// `reach`: the box, in page units, that the places tried for the text keep within reach of.
    SizedLetter(const DeviceMapping& mapping, const AreaPicture& box, const wxRect& reach,
                const wxString& letter, const wxFont& font, const wxPoint& usual,
                const wxSize& extent)
        : m_mapping(mapping), m_box(box), m_reach(reach), m_letter(letter), m_font(font),
          m_usual(usual), m_extent(extent)
    {
        const InkMask drawn = DrawnAt(usual);
        for (int y = 0; y < drawn.size.y; ++y)
            for (int x = 0; x < drawn.size.x; ++x)
                if (drawn.At(x, y))
                    m_dots.emplace_back(x, y);
    }

    const wxFont& GetFont() const { return m_font; }
    const wxPoint& GetUsual() const { return m_usual; }
    bool IsEmpty() const { return m_dots.empty(); }

    /// How many of the glyphs' pixels lie on `blocked` or off its picture when the text is
    /// drawn at `at`, wherever the rounding may put them; stops counting at `enough`.
    int Covered(const InkMask& blocked, const wxPoint& at,
                int enough = std::numeric_limits<int>::max()) const
    {
        const auto [left, right] = Moves(m_mapping.X(m_usual.x), m_mapping.X(at.x));
        const auto [up, down] = Moves(m_mapping.Y(m_usual.y), m_mapping.Y(at.y));
        int covered = 0;
        for (const wxPoint& dot : m_dots)
        {
            bool blocks = false;
            for (int dx = left; dx <= right && !blocks; ++dx)
                for (int dy = up; dy <= down && !blocks; ++dy)
                    blocks = Blocks(blocked, dot + wxPoint(dx, dy));
            if (blocks && ++covered >= enough)
                break;
        }
        return covered;
    }

    /// Whether the glyphs may be clear at `at`: clear where the rounding puts them one way.
    bool MayBeClear(const InkMask& blocked, const wxPoint& at) const
    {
        const auto [left, right] = Moves(m_mapping.X(m_usual.x), m_mapping.X(at.x));
        const auto [up, down] = Moves(m_mapping.Y(m_usual.y), m_mapping.Y(at.y));
        for (int dx = left; dx <= right; ++dx)
            for (int dy = up; dy <= down; ++dy)
                if (std::none_of(m_dots.begin(), m_dots.end(),
                                 [&](const wxPoint& dot)
                                 { return Blocks(blocked, dot + wxPoint(dx, dy)); }))
                    return true;
        return false;
    }

    /// Whether the glyphs are clear of `blocked` when the text is drawn at `at`: drawn there.
    bool IsClearDrawn(const InkMask& blocked, const wxPoint& at) const
    {
        const InkMask drawn = DrawnAt(at);
        for (int y = 0; y < drawn.size.y; ++y)
            for (int x = 0; x < drawn.size.x; ++x)
                if (drawn.At(x, y) && blocked.At(x, y))
                    return false;
        return true;
    }

    /// The corners that keep the text within reach of the box, nearest to the usual place
    /// first; found on first use, as every size and keeping tried walks the same ones.
    const std::vector<wxPoint>& PlacesNearest() const
    {
        if (m_places.empty())
            m_places = FindPlacesNearest();
        return m_places;
    }

private:
    std::vector<wxPoint> FindPlacesNearest() const
    {
        std::vector<wxPoint> places;
        for (int y = m_reach.GetTop() - m_extent.y; y <= m_reach.GetBottom(); ++y)
            for (int x = m_reach.GetLeft() - m_extent.x; x <= m_reach.GetRight(); ++x)
                places.emplace_back(x, y);
        const auto distance = [this](const wxPoint& at)
        {
            const long dx = at.x - m_usual.x;
            const long dy = at.y - m_usual.y;
            return dx * dx + dy * dy;
        };
        std::stable_sort(places.begin(), places.end(),
                         [&](const wxPoint& a, const wxPoint& b)
                         { return distance(a) < distance(b); });
        return places;
    }

    // The pixels of the text drawn at `at` in the box's picture.
    InkMask DrawnAt(const wxPoint& at) const
    {
        return m_box.Ink(
            [&](wxDC& picture)
            {
                picture.SetFont(m_font);
                picture.DrawText(m_letter, at);
            });
    }

    static bool Blocks(const InkMask& blocked, const wxPoint& at)
    {
        return at.x < 0 || at.y < 0 || at.x >= blocked.size.x || at.y >= blocked.size.y ||
               blocked.At(at.x, at.y);
    }

    DeviceMapping m_mapping;
    const AreaPicture& m_box;
    wxRect m_reach;
    wxString m_letter;
    wxFont m_font;
    wxPoint m_usual;
    wxSize m_extent;
    /// The glyphs' pixels, drawn at the usual place, on the box's picture.
    std::vector<wxPoint> m_dots;
    mutable std::vector<wxPoint> m_places;
};

/// How far a letter keeps from what is drawn in its box.
enum class Keeping
{
    /// A clearance away from the number and from the lines.
    ClearOfAll,
    /// A clearance away from the number; it may touch a line, never lie on one.
    ClearOfTheNumber,
    /// A clearance away from the number; it may lie on a line, never reach past one.
    WithinTheLines,
};

/// The room in one box for its letter, measured on the pixels of one device.
class LetterRoom
{
public:
    LetterRoom(const DeviceMapping& mapping, const wxRect& box, const wxString& number,
               const wxFont& numberFont, const wxPoint& numberAt)
        : m_mapping(mapping), m_picture(m_mapping, box, m_mapping.Clearance() + 2), m_box(box)
    {
        const InkMask lines = m_picture.Ink(
            [&](wxDC& picture)
            {
                picture.DrawLine(box.GetLeft(), box.GetTop(), box.GetRight(), box.GetTop());
                picture.DrawLine(box.GetLeft(), box.GetTop(), box.GetLeft(), box.GetBottom());
                picture.DrawLine(box.GetRight(), box.GetTop(), box.GetRight(), box.GetBottom());
                picture.DrawLine(box.GetLeft(), box.GetBottom(), box.GetRight(), box.GetBottom());
            });
        // Beyond the lines is no room either.
        InkMask beyond{lines.size, std::vector<bool>(lines.ink.size(), false)};
        for (int y = 0; y < beyond.size.y; ++y)
            for (int x = 0; x < beyond.size.x; ++x)
                beyond.ink[y * beyond.size.x + x] = !m_picture.GetArea().Contains(x, y);
        InkMask digits = m_picture.Ink(
            [&](wxDC& picture)
            {
                picture.SetFont(numberFont);
                picture.DrawText(number, numberAt);
            });
        // A printer's digits match ours only to a fraction of a unit: a letter tucked into the
        // hollow of a 4 or a 7 would touch them there.
        if (!m_mapping.sharesPixels)
            digits = digits.Boxed();
        const int clearance = m_mapping.Clearance();
        const InkMask clearOfDigits = digits.Grown(clearance);
        m_covered = beyond.With(lines).With(digits);
        m_blocked[0] = m_covered.Grown(clearance);
        m_blocked[1] = beyond.With(lines).With(clearOfDigits);
        m_blocked[2] = beyond.With(clearOfDigits);
    }

    /// The letter in `font`.
    SizedLetter Letter(const wxString& letter, const wxFont& font, const wxPoint& usual) const
    {
        return SizedLetter(m_mapping, m_picture, m_box, letter, font, usual,
                           m_picture.Extent(letter, font));
    }

    bool IsClear(Keeping keeping, const SizedLetter& letter, const wxPoint& at) const
    {
        return letter.Covered(Blocked(keeping), at, 1) == 0;
    }

    /// The clear place nearest to the letter's usual one; none when there is no such place. A
    /// place where only the rounding of the glyphs decides is drawn to see, a few times at most.
    std::optional<wxPoint> NearestClearPlace(Keeping keeping, const SizedLetter& letter) const
    {
        const InkMask& blocked = Blocked(keeping);
        int drawings = 0;
        for (const wxPoint& at : letter.PlacesNearest())
        {
            if (letter.Covered(blocked, at, 1) == 0)
                return at;
            if (drawings < MostDrawings && letter.MayBeClear(blocked, at))
            {
                ++drawings;
                if (letter.IsClearDrawn(blocked, at))
                    return at;
            }
        }
        return std::nullopt;
    }

    /// The place where the letter covers the least of the number, the lines and the room beyond.
    wxPoint LeastCovering(const SizedLetter& letter) const
    {
        wxPoint best = letter.GetUsual();
        int least = std::numeric_limits<int>::max();
        for (const wxPoint& at : letter.PlacesNearest())
            if (const int covered = letter.Covered(m_covered, at, least); covered < least)
            {
                least = covered;
                best = at;
            }
        return best;
    }

private:
    /// Places drawn to see whether they are clear, for one size and one keeping.
    static constexpr int MostDrawings = 8;

    const InkMask& Blocked(Keeping keeping) const { return m_blocked[static_cast<int>(keeping)]; }

    DeviceMapping m_mapping;
    AreaPicture m_picture;
    wxRect m_box;
    InkMask m_covered;
    /// What each way of keeping clear leaves no room on.
    InkMask m_blocked[3];
};

/// Where the letter goes in the room: its usual place and size when it is clear there; else the
/// nearest clear place, made smaller only when there is none, down to the smallest size, keeping
/// clear of less only when there is none at that size either.
AnswerLetter::Placement Placed(const LetterRoom& room, const wxString& letter,
                               const wxFont& letterFont, const wxPoint& letterAt)
{
    const int usualPoints = letterFont.GetPointSize();
    const int smallestPoints =
        std::max(1, static_cast<int>(std::ceil(usualPoints * AnswerLetter::SmallestPart - 1e-9)));
    // Each size is measured once, when it is first asked for; a deque keeps them in place.
    std::deque<SizedLetter> sizes;
    const auto sized = [&](int points) -> const SizedLetter&
    {
        while (static_cast<int>(sizes.size()) <= usualPoints - points)
        {
            wxFont font = letterFont;
            font.SetPointSize(usualPoints - static_cast<int>(sizes.size()));
            sizes.push_back(room.Letter(letter, font, letterAt));
        }
        return sizes[usualPoints - points];
    };
    const SizedLetter& usual = sized(usualPoints);
    if (usual.IsEmpty() || room.IsClear(Keeping::ClearOfAll, usual, letterAt))
        return {letterFont, letterAt};
    // Touching a line is better than a letter too small to read, and lying on one better than
    // running into the number.
    for (const Keeping keeping :
         {Keeping::ClearOfAll, Keeping::ClearOfTheNumber, Keeping::WithinTheLines})
        for (int points = usualPoints; points >= smallestPoints; --points)
            if (const std::optional<wxPoint> at = room.NearestClearPlace(keeping, sized(points)))
                return {sized(points).GetFont(), *at};
    // The number leaves no room: the letter goes where it covers the least.
    const SizedLetter& smallest = sized(smallestPoints);
    return {smallest.GetFont(), room.LeastCovering(smallest)};
}

/// The letter as placed, moved to the clear place nearest to it in the room; left where it is
/// when there is none.
AnswerLetter::Placement Moved(const LetterRoom& room, const wxString& letter,
                              const AnswerLetter::Placement& placed)
{
    const SizedLetter sized = room.Letter(letter, placed.font, placed.at);
    if (sized.IsEmpty())
        return placed;
    for (const Keeping keeping :
         {Keeping::ClearOfAll, Keeping::ClearOfTheNumber, Keeping::WithinTheLines})
        if (const std::optional<wxPoint> at = room.NearestClearPlace(keeping, sized))
            return {placed.font, *at};
    return placed;
}

} // namespace

AnswerLetter::Placement AnswerLetter::Place(wxDC& dc, const wxRect& box, const wxString& number,
                                            const wxFont& numberFont, const wxPoint& numberAt,
                                            const wxString& letter, const wxFont& letterFont,
                                            const wxPoint& letterAt)
{
    if (number.empty())
        return {letterFont, letterAt};
    const DeviceMapping device = DeviceMapping::Of(dc);
    const Placement placed =
        Placed(LetterRoom(device, box, number, numberFont, numberAt), letter, letterFont, letterAt);
    if (device.sharesPixels || !CairoOf(dc))
        return placed;
    // The preview of a printed page: the letter as printed, moved to the nearest place where the
    // preview's coarser pixels keep it clear of the number and the lines.
    const DeviceMapping pixels = DeviceMapping::PixelsOf(dc);
    return pixels.repeated
               ? Moved(LetterRoom(pixels, box, number, numberFont, numberAt), letter, placed)
               : placed;
}

} // namespace vellomy
