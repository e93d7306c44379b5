#pragma once
// The page view's arithmetic: placing the page, turned drag frames, the resize construction,
// rotation previews and the conversions between canvas pixels and page units. No windows.
#include <wx/gdicmn.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace vellomy
{

/// Pure geometry of the page view; tests call it with plain numbers.
class ViewGeometry
{
public:
    ViewGeometry() = delete;

    /// The four corners of a turned frame: top-left, bottom-left, bottom-right, top-right of the
    /// object's own frame, turned with it.
    using Frame = std::array<wxPoint, 4>;

    /// Rounded half up (floor, plus one when the fraction is at least 0.5).
    static int Round(double value);
    /// Truncated toward zero.
    static int Trunc(double value) { return static_cast<int>(value); }

    /// A size in page units (the page's, an object's) on the canvas at a zoom (truncated).
    static wxSize ZoomedSize(int width, int height, double zoom);
    /// Where the page's top-left corner goes in a client area of `client` pixels: centred with a
    /// 5-pixel left and 20-pixel top minimum, the vertical centre 10 pixels lower.
    static wxPoint PagePlacement(const wxSize& client, const wxSize& zoomedPage);

    /// A canvas point in page units: rounded((point - origin) / zoom) per coordinate.
    static wxPoint ToPageUnits(const wxPoint& point, const wxPoint& origin, double zoom);

    /// The frame of a w x h box (canvas pixels) turned by `degrees` from its top-left corner c0.
    static Frame TurnedFrame(const wxPoint& c0, int w, int h, double degrees);
    /// The rounded mean of four corners.
    static wxPoint FrameCentre(const wxPoint& p0, const wxPoint& p2, const wxPoint& p4,
                               const wxPoint& p6);
    /// Rounded Euclidean distance.
    static int Distance(const wxPoint& a, const wxPoint& b);
    /// The top-left corner of the unturned box of `size` centred on `centre`.
    static wxPoint UnturnedCorner(const wxPoint& centre, const wxSize& size);
    /// The page position (unturned top-left corner, page units) of an object dragged to `frame`:
    /// a box of the frame's size about the frame's centre.
    static wxPoint FramePosition(const Frame& frame, const wxPoint& origin, double zoom);

    /// The dotted box of the rotation preview: corners of the w x h cell at (x, y) turned by
    /// `degrees` about its centre, in the order top-left, bottom-left, bottom-right, top-right
    /// (at angle 0).
    static Frame RotationBox(int x, int y, int w, int h, double degrees);

    /// The end points, relative to the top-left corner of their bounding box in page units, of a
    /// line drawn on the canvas from `start` to `end`; point 1 belongs to `start`.
    static std::pair<wxPoint, wxPoint> LineEnds(const wxPoint& start, const wxPoint& end,
                                                double zoom);

    /// One side of a new text box or shape in page units from its dragged length in canvas
    /// pixels: a length under 10 page units becomes 100 pixels.
    static int NewObjectLength(int pixels, double zoom);

    /// A straight line of the resize construction: a slope and a y-intercept, or vertical at x.
    struct SideLine
    {
        bool vertical = false;
        double slope = 0.0;
        int yIntercept = 0;
        int x = 0; ///< the x of a vertical line

        /// The line through `first` and `second`; empty when the two points coincide.
        static std::optional<SideLine> Through(const wxPoint& first, const wxPoint& second);
        /// The line parallel to this one through `point`.
        SideLine ParallelThrough(const wxPoint& point) const;
    };

    /// Where `first` meets `second`; empty for parallel lines. The x is truncated and the y is
    /// taken on the flatter of the two lines (the other one's x when one is vertical).
    static std::optional<wxPoint> Meet(const SideLine& first, const SideLine& second);

    /// The place and size, in page units, of an object at `before` whose handle `code` was
    /// dragged to make it `lengths` long: upright or upside down, the sides the handle does not
    /// move stay where they were, and a side's handle keeps the other length. Empty for other
    /// angles, where the object is placed about the centre of its outline.
    static std::optional<wxRect> ResizedInPlace(const wxRect& before, int code,
                                                const wxSize& lengths, double degrees);

    /// Moves the outline points (0 to 7 in resize-point order) for a resize at handle `code` of
    /// an object turned by `degrees`, with the mouse at `mouse`. `cell` holds the cell's current
    /// resize points (at least 8), which define the sides for turned objects.
    static void ResizeOutline(std::array<wxPoint, 9>& outline, const std::vector<wxPoint>& cell,
                              int code, double degrees, const wxPoint& mouse);
};

} // namespace vellomy
