#include "puzzles/AnswerLetter.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vellomy
{

namespace
{

/// How many device pixels a logical unit of `dc` takes, within the bounds of a small picture.
double DeviceScale(wxDC& dc)
{
    constexpr wxCoord span = 1000;
    const double scale = static_cast<double>(dc.LogicalToDeviceYRel(span)) / span;
    return std::clamp(std::isfinite(scale) ? scale : 1.0, 0.25, 8.0);
}

/// Where the glyphs of `text`, drawn with its top-left corner at (0, 0), leave ink, in logical
/// units; empty when they leave none. Drawn at the scale of `dc`, where they are hinted as they
/// will be, and rounded outwards.
wxRect GlyphInk(wxDC& dc, const wxFont& font, const wxString& text)
{
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(text);
    const double scale = DeviceScale(dc);
    // Room for glyphs that reach past their advance (italic, a J's hook).
    const int margin = 4;
    wxBitmap bitmap(static_cast<int>(std::ceil(extent.x * scale)) + 2 * margin,
                    static_cast<int>(std::ceil(extent.y * scale)) + 2 * margin);
    {
        wxMemoryDC picture(bitmap);
        picture.SetBackground(*wxWHITE_BRUSH);
        picture.Clear();
        picture.SetUserScale(scale, scale);
        picture.SetFont(font);
        picture.SetTextForeground(*wxBLACK);
        picture.DrawText(text, wxRound(margin / scale), wxRound(margin / scale));
    }
    const wxImage image = bitmap.ConvertToImage();
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            // A glyph's faintest edge is not ink that anyone sees.
            if (image.GetRed(x, y) < 224)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return wxRect();
    const double origin = wxRound(margin / scale) * scale;
    const auto units = [scale, origin](int pixel) { return (pixel - origin) / scale; };
    const int first = static_cast<int>(std::floor(units(left)));
    const int firstRow = static_cast<int>(std::floor(units(top)));
    return wxRect(wxPoint(first, firstRow),
                  wxPoint(static_cast<int>(std::ceil(units(right + 1))) - 1,
                          static_cast<int>(std::ceil(units(bottom + 1))) - 1));
}

wxRect Moved(const wxRect& rect, const wxPoint& by)
{
    return wxRect(rect.GetPosition() + by, rect.GetSize());
}

/// The corner of a text whose glyphs (`ink`, from the corner) lie inside `inside` clear of
/// `keepOff`, nearest to `usual`; none when there is no such place.
std::optional<wxPoint> NearestClearPlace(const wxRect& inside, const wxRect& keepOff,
                                         const wxRect& ink, const wxPoint& usual)
{
    std::optional<wxPoint> nearest;
    long nearestDistance = 0;
    for (int y = inside.GetTop() - ink.GetTop(); y + ink.GetBottom() <= inside.GetBottom(); ++y)
        for (int x = inside.GetLeft() - ink.GetLeft(); x + ink.GetRight() <= inside.GetRight(); ++x)
        {
            if (Moved(ink, wxPoint(x, y)).Intersects(keepOff))
                continue;
            const long dx = x - usual.x;
            const long dy = y - usual.y;
            const long distance = dx * dx + dy * dy;
            if (!nearest || distance < nearestDistance)
            {
                nearest = wxPoint(x, y);
                nearestDistance = distance;
            }
        }
    return nearest;
}

} // namespace

AnswerLetter::Placement AnswerLetter::Place(wxDC& dc, const wxRect& box, const wxString& number,
                                            const wxFont& numberFont, const wxPoint& numberAt,
                                            const wxString& letter, const wxFont& letterFont,
                                            const wxPoint& letterAt)
{
    const wxRect numberInk = GlyphInk(dc, numberFont, number);
    if (numberInk.IsEmpty())
        return {letterFont, letterAt};
    // A device pixel apart at least, so that the two never touch on the screen.
    const int gap = std::max(1, static_cast<int>(std::ceil(1 / DeviceScale(dc))));
    const wxRect keepOff = Moved(numberInk, numberAt).Inflate(gap);
    const wxRect inside = wxRect(box).Deflate(1); // within the box's lines

    const int usualPoints = letterFont.GetPointSize();
    const int smallestPoints =
        std::max(1, static_cast<int>(std::ceil(usualPoints * SmallestPart - 1e-9)));
    wxFont font = letterFont;
    wxRect ink;
    for (int points = usualPoints; points >= smallestPoints; --points)
    {
        font.SetPointSize(points);
        ink = GlyphInk(dc, font, letter);
        if (ink.IsEmpty())
            return {letterFont, letterAt};
        if (points == usualPoints && !Moved(ink, letterAt).Intersects(keepOff))
            return {letterFont, letterAt};
        if (const std::optional<wxPoint> at = NearestClearPlace(inside, keepOff, ink, letterAt))
            return {font, *at};
    }
    // The number leaves no room: the letter goes as far from it as the box allows.
    return {font,
            wxPoint(inside.GetRight() - ink.GetRight(), inside.GetBottom() - ink.GetBottom())};
}

} // namespace vellomy
