/*
 * Keeps a line as two end points relative to the object's position and derives its width and
 * height from them. SetPoints is the normalising path: it straightens a nearly upright or level
 * line, bounds the points and then refreshes the extent. Read collects its tags and ends in
 * SetPoints, while Restore puts logged points back as they were. Draw and Print share one route,
 * through GetZoomedEnds, so paper and canvas differ only in zoom and offset.
 */
#include "document/Line.h"

#include "document/Utility.h"

#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(Line, Question);

Line::Line()
{
    m_questionType = QuestionType::Line;
    m_colour = wxColour(0, 0, 0);
    // The points already hold their in-class values (0, 0) and (10, 10) here, so the extent
    // becomes 10 by 10.
    UpdateExtent();
}

Line::Line(const wxPoint& p1, const wxPoint& p2) : m_point1(p1), m_point2(p2)
{
    m_questionType = QuestionType::Line;
    m_colour = wxColour(0, 0, 0);
    UpdateExtent();
}

Line::~Line() = default;

void Line::UpdateExtent()
{
    // The points may lie in either order, so the absolute difference keeps the extent from going
    // negative.
    m_width = std::abs(m_point1.x - m_point2.x);
    m_height = std::abs(m_point1.y - m_point2.y);
}

int Line::GetLength(const wxPoint& p1, const wxPoint& p2)
{
    // In floating point: coordinates from the view can be far apart and their squares overflow int.
    const double dx = static_cast<double>(p1.x) - p2.x;
    const double dy = static_cast<double>(p1.y) - p2.y;
    return Utility::Round(std::sqrt(dx * dx + dy * dy));
}

wxPoint Line::Anchor(const wxPoint& p1, const wxPoint& p2) const
{
    // On each axis p1's coordinate is tried before p2's. With old points (0, 0) and (10, 10), the
    // new pair (10, 10) and (11, 60) gives the anchor (10, 10).
    auto pick = [](int a, int b, int old1, int old2)
    {
        if (a == old1 || a == old2)
            return a;
        if (b == old1 || b == old2)
            return b;
        return 0;
    };
    return wxPoint(pick(p1.x, p2.x, m_point1.x, m_point2.x),
                   pick(p1.y, p2.y, m_point1.y, m_point2.y));
}

void Line::StraightenVertically(const wxPoint& p1, const wxPoint& p2)
{
    // Taken before m_point1 changes, because Anchor compares with the old points.
    const wxPoint anchor = Anchor(p1, p2);
    m_point1 = anchor;
    // The slanted length is kept, not just its vertical part: (10, 10) to (11, 60) measures 50.01,
    // so the line becomes (10, 10) to (10, 60).
    m_point2 = wxPoint(anchor.x, anchor.y + GetLength(p1, p2));
}

void Line::StraightenHorizontally(const wxPoint& p1, const wxPoint& p2)
{
    const wxPoint anchor = Anchor(p1, p2);
    m_point1 = anchor;
    m_point2 = wxPoint(anchor.x + GetLength(p1, p2), anchor.y);
}

void Line::SetPoints(const wxPoint& p1, const wxPoint& p2)
{
    // The vertical test comes first, so a line short both ways becomes vertical.
    if (std::abs(p1.x - p2.x) <= 2)
        StraightenVertically(p1, p2);
    else if (std::abs(p1.y - p2.y) <= 2)
        StraightenHorizontally(p1, p2);
    else
    {
        m_point1 = p1;
        m_point2 = p2;
    }
    // Within what a file holds: points and extent up to MaxCoordinate, however a point was made
    // (a line straightened near the bound ends further out than either of its points).
    m_point1 = wxPoint(Bounded(m_point1.x), Bounded(m_point1.y));
    // Limits the second point by the first as well as by the bound. With the first coordinate at
    // MaxCoordinate, the second may lie from 0 to MaxCoordinate. The first point must be bounded
    // beforehand: beyond twice MaxCoordinate the lower limit would pass the upper one, which
    // std::clamp does not allow.
    auto reach = [](int from, int to)
    {
        return std::clamp(to, std::max(-MaxCoordinate, from - MaxCoordinate),
                          std::min(MaxCoordinate, from + MaxCoordinate));
    };
    m_point2 = wxPoint(reach(m_point1.x, m_point2.x), reach(m_point1.y, m_point2.y));
    // Comes last, so that the extent matches the straightened and bounded points.
    UpdateExtent();
}

std::pair<wxPoint, wxPoint> Line::GetZoomedEnds(const wxPoint& corner, double zoom) const
{
    // Only the point is scaled; the corner is already in canvas units. At zoom 1.5 and corner
    // (100, 50), the point (10, 4) lands on (115, 56).
    auto end = [&](const wxPoint& p) {
        return wxPoint(corner.x + Utility::Round(p.x * zoom),
                       corner.y + Utility::Round(p.y * zoom));
    };
    return std::make_pair(end(m_point1), end(m_point2));
}

void Line::Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY)
{
    // The pen keeps its width at every zoom.
    dc.SetPen(wxPen(m_colour, m_lineThickness, wxPENSTYLE_SOLID));
    const auto [start, end] = GetZoomedEnds(wxPoint(x + pageX, y + pageY), zoom);
    dc.DrawLine(start, end);
}

void Line::Print(wxDC& dc, int x, int y, const PageUnderlay&)
{
    Draw(dc, 1.0, x, y, 0, 0);
}

bool Line::Save(TagWriter& out)
{
    SaveBase(out);
    out.WriteTag("point1x", m_point1.x);
    out.WriteTag("point1y", m_point1.y);
    out.WriteTag("point2x", m_point2.x);
    out.WriteTag("point2y", m_point2.y);
    out.WriteTag("linethick", m_lineThickness);
    return out.IsOk();
}

bool Line::Read(TagReader& in)
{
    // End points are held aside and straightened only once all are read.
    wxPoint p1(0, 0);
    wxPoint p2(0, 0);
    // A false answer from this makes Read give up; the limits are the ones SetPoints keeps to.
    auto coordinate = [&in](int& field)
    { return Utility::GetTagInt(in, field, -MaxCoordinate, MaxCoordinate); };
    std::string tag;
    while (Utility::NextTag(in, tag))
    {
        // The closing tag is the only way to succeed, and the stored points stay untouched until
        // it arrives.
        if (tag == "/q")
        {
            SetPoints(p1, p2);
            return true;
        }
        // The base sees each tag first, so it has to answer true for the line's own tags too, or
        // they would never reach the tests below.
        if (!ReadBase(in, tag))
            return false;
        // Stays true for a tag that none of the branches takes, so such a tag does not end the
        // reading.
        bool good = true;
        if (tag == "point1x")
            good = coordinate(p1.x);
        else if (tag == "point1y")
            good = coordinate(p1.y);
        else if (tag == "point2x")
            good = coordinate(p2.x);
        else if (tag == "point2y")
            good = coordinate(p2.y);
        else if (tag == "linethick")
            good = Utility::GetTagInt(in, m_lineThickness, 0, MaxThickness);
        if (!good)
            return false;
    }
    return false; // the input ended before </q>
}

void Line::Log()
{
    // Logging after an undo drops the snapshots that were undone. With five snapshots and index 2,
    // three stay, the new one becomes the fourth and the index moves to 3.
    if (m_historyIndex + 1 < static_cast<int>(m_lineHistory.size()))
        m_lineHistory.resize(m_historyIndex + 1);
    m_lineHistory.push_back(LineState{MakeState(), m_point1.x, m_point1.y, m_point2.x, m_point2.y});
    m_historyIndex = static_cast<int>(m_lineHistory.size()) - 1;
}

void Line::Restore(int index)
{
    // An index outside the history changes nothing, not even the current position.
    if (index < 0 || index >= static_cast<int>(m_lineHistory.size()))
        return;
    // Moving the position here decides which snapshots the next Log drops.
    m_historyIndex = index;
    const LineState& record = m_lineHistory[index];
    ApplyState(record.state);
    // Straight from the snapshot: no straightening.
    m_point1 = wxPoint(record.point1x, record.point1y);
    m_point2 = wxPoint(record.point2x, record.point2y);
}

} // namespace vellomy
