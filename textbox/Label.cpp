// The text box as a page object: construction, drawing into the page or editing in place,
// printing, sizing and its context menu. Storage is in LabelStorage.cpp, text and format
// operations in LabelText.cpp.
#include "textbox/Label.h"

#include "document/QuestionCell.h"
#include "document/Utility.h"
#include "document/VisibleArea.h"
#include "picturebytes/PictureHandlers.h"
#include "richtext/RichTextBasicStyle.h"
#include "richtext/RichTextFlags.h"
#include "richtext/wxRichTextXMLHandler.h"
#include "view/ViewCommandIds.h"

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/region.h>
#include <wx/scrolwin.h>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(Label, TextObject);

namespace
{

// Faces whose characters are pictures: text typed after them goes back to the box's font.
bool IsSymbolFace(const wxString& face)
{
    return face == wxT("Symbol") || face == wxT("Wingdings") || face == wxT("Wingdings 2") ||
           face == wxT("Wingdings 3");
}

// The page view's scrolled position of a canvas point, and back (no view: unchanged).
wxPoint Scrolled(const wxWindow* parent, const wxPoint& point)
{
    if (auto* view = dynamic_cast<const wxScrollHelper*>(parent))
        return view->CalcScrolledPosition(point);
    return point;
}

wxPoint Unscrolled(const wxWindow* parent, const wxPoint& point)
{
    if (auto* view = dynamic_cast<const wxScrollHelper*>(parent))
        return view->CalcUnscrolledPosition(point);
    return point;
}

// Keeps the part of a convex polygon where a * x + b * y <= c.
std::vector<wxRealPoint> CutByHalfPlane(const std::vector<wxRealPoint>& polygon, double a, double b,
                                        double c)
{
    std::vector<wxRealPoint> kept;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const wxRealPoint& from = polygon[i];
        const wxRealPoint& to = polygon[(i + 1) % polygon.size()];
        const double fromBeyond = a * from.x + b * from.y - c;
        const double toBeyond = a * to.x + b * to.y - c;
        if (fromBeyond <= 0)
            kept.push_back(from);
        if ((fromBeyond < 0 && toBeyond > 0) || (fromBeyond > 0 && toBeyond < 0))
        {
            const double share = fromBeyond / (fromBeyond - toBeyond);
            kept.emplace_back(from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share);
        }
    }
    return kept;
}

bool IsUprightRectangle(const std::vector<wxPoint>& corners)
{
    if (corners.size() != 4)
        return false;
    for (size_t i = 0; i < 4; ++i)
    {
        const wxPoint& from = corners[i];
        const wxPoint& to = corners[(i + 1) % 4];
        if (from.x != to.x && from.y != to.y)
            return false;
    }
    return true;
}

// The region of a box's outline that the device shows. A region made from a polygon costs
// time and memory with the area the polygon spans, on every drawing, and a box may be far
// larger than the window: the outline is cut to the device first, and an upright one is
// a rectangle outright.
wxRegion ClipRegion(const std::vector<wxPoint>& outline, const wxSize& device)
{
    // A point beyond the device on each side, so that rounding at the cut stays out of sight.
    const wxRect area(wxPoint(-1, -1), device + wxSize(2, 2));
    const std::vector<wxPoint> visible = Label::VisibleOutline(outline, area);
    if (visible.size() < 3)
        return wxRegion(wxRect(-2, -2, 1, 1)); // none of the box shows
    if (IsUprightRectangle(visible))
    {
        wxRect bounds(visible[0], visible[0]);
        for (const wxPoint& corner : visible)
            bounds.Union(wxRect(corner, corner));
        // The corners bound the filled area: its right and bottom edges are outside it.
        return wxRegion(wxRect(bounds.GetTopLeft(), bounds.GetSize() - wxSize(1, 1)));
    }
    return wxRegion(visible.size(), visible.data(), wxODDEVEN_RULE);
}

// The least upright rectangle that holds the corners (their right and bottom edges in it).
wxRect Bounds(const std::vector<wxPoint>& corners)
{
    wxRect bounds(corners.front(), corners.front());
    for (const wxPoint& corner : corners)
        bounds.Union(wxRect(corner, corner));
    return bounds;
}

} // namespace

Label::Label(CustomRichTextCtrl* control)
{
    EnsurePictureHandler(wxBITMAP_TYPE_PNG);
    m_control = control;
    // One XML handler serves every box; the first one named "XML" is the one used.
    if (!wxRichTextBuffer::FindHandler(wxT("XML")))
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler);

    m_font = RichTextDefaultFont();
    m_questionType = QuestionType::Label;
    m_isSelectable = true;
    m_canRegenerate = false;
    m_customPlacement = true;
    m_canRotate = true;
    m_rotationAngle = 0.0;
    m_editState = false;
    if (!control)
        return;
    control->SetLedger(&m_allowance);
    control->Show(false);
    const wxSize size = control->GetClientSize();
    m_width = size.x;
    m_height = size.y;
    control->SetMenu(CreateMenu());
    control->SetTextRotation(0.0);
    control->SetIsSelected(false);
    control->SetEditState(false);
    SetNewTextStyle();
}

Label::~Label()
{
    // The view may have destroyed its child windows already; then there is nothing to delete.
    if (CustomRichTextCtrl* control = Control())
    {
        control->SetLedger(nullptr);
        control->Destroy();
    }
}

CustomRichTextCtrl* Label::GetRichTextCtrl()
{
    return Control();
}

void Label::SetNewTextStyle()
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    wxTextAttrEx style;
    style.SetFont(RichTextFont::FromWxFont(m_font), RT_ATTR_FONT);
    style.SetTextEffects(0);
    style.SetTextEffectFlags(0);
    control->SetDefaultStyle(style);
}

std::unique_ptr<wxMenu> Label::CreateMenu()
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(CustomRichTextCtrl::IdCut, " Cut     ");
    menu->Append(CustomRichTextCtrl::IdCopy, " Copy       ");
    menu->Append(CustomRichTextCtrl::IdPaste, " Paste     ");
    menu->AppendSeparator();
    menu->Append(IdCheckSpelling, " Check Spelling...");
    auto* order = new wxMenu;
    order->Append(IdTextSendToBack, "Send to Back");
    order->Append(IdTextBringToFront, "Bring to Front");
    menu->AppendSubMenu(order, " Order     ");
    menu->Append(IdRotate, " Rotate...");
    menu->AppendSeparator();
    menu->Append(IdTextRemove, " Remove Text Box        ");
    return menu;
}

void Label::SizeControl()
{
    if (CustomRichTextCtrl* control = Control())
        control->SetSize(CustomRichTextCtrl::BoundedSize(wxSize(m_width, m_height)));
}

void Label::FitText()
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    SizeControl();
    control->FitText();
}

void Label::SetRichTextPosition(int x, int y)
{
    if (CustomRichTextCtrl* control = Control())
        control->Move(x, y);
}

void Label::SetRichTextCtrlBackground(int, int)
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    SizeControl();
    control->DrawBackground();
}

void Label::HideRichTextCtrl(bool hide)
{
    if (CustomRichTextCtrl* control = Control())
        control->Show(!hide);
}

void Label::SetEditState(bool on)
{
    m_editState = on;
    if (CustomRichTextCtrl* control = Control())
    {
        control->SetIsSelected(false);
        control->SetEditState(on);
    }
}

int Label::CalculateHeight()
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return m_height;
    // The text may stand taller than a document file holds; the box stops there.
    return std::min(std::max(m_height, control->GetBufferSize().y), MaxCoordinate);
}

bool Label::NeedsResizing()
{
    CustomRichTextCtrl* control = Control();
    if (!control || m_height >= control->GetBufferSize().y)
        return false;
    m_height = CalculateHeight();
    return true;
}

std::vector<wxPoint> Label::ClipOutline(int x, int y, const wxSize& size, double degrees)
{
    // The same corners as the page cell's outline of the box, moved so that corner 0 is (x, y).
    std::vector<wxPoint> corners =
        QuestionCell::ComputeVerticies(wxPoint(0, 0), size, QuestionCell::ToRadians(degrees));
    const wxPoint first = corners[0];
    for (wxPoint& corner : corners)
        corner = wxPoint(x, y) + corner - first;
    return corners;
}

std::vector<wxPoint> Label::VisibleOutline(const std::vector<wxPoint>& outline, const wxRect& area)
{
    // The outline is convex, and stays so as each side of the area cuts it.
    std::vector<wxRealPoint> shape(outline.begin(), outline.end());
    shape = CutByHalfPlane(shape, -1, 0, -area.GetLeft());
    shape = CutByHalfPlane(shape, 1, 0, area.GetRight() + 1);
    shape = CutByHalfPlane(shape, 0, -1, -area.GetTop());
    shape = CutByHalfPlane(shape, 0, 1, area.GetBottom() + 1);
    std::vector<wxPoint> corners;
    for (const wxRealPoint& corner : shape)
    {
        const wxPoint rounded(Utility::Round(corner.x), Utility::Round(corner.y));
        if (corners.empty() || corners.back() != rounded)
            corners.push_back(rounded);
    }
    while (corners.size() > 1 && corners.front() == corners.back())
        corners.pop_back();
    return corners;
}

bool Label::PlaceControl(double zoom, int x, int y, int pageX, int pageY)
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return false;
    SizeControl();
    control->Move(Scrolled(control->GetParent(), wxPoint(x + pageX, y + pageY)));
    control->SetZoom(zoom);
    control->SetTextRotation(m_rotationAngle);

    if (m_editState && zoom == 1.0 && IsUpright(m_rotationAngle) && m_isSelected)
    {
        if (!control->IsShown())
            control->BeginEditingAtPointer();
        wxTextAttrEx style;
        if (control->GetStyle(control->GetCaretPosition(), style) && style.GetFont().IsOk() &&
            IsSymbolFace(style.GetFont().GetFaceName()))
        {
            // Begun once: while it is the style of new text, later draws need not begin it again.
            const RichTextFont own = RichTextFont::FromWxFont(m_font);
            if (!(control->GetDefaultStyle().HasFont() &&
                  control->GetDefaultStyle().GetFont() == own))
                control->BeginFont(own);
        }
        return true;
    }

    control->SelectNone();
    control->Show(false);
    return false;
}

void Label::Place(double zoom, int x, int y, int pageX, int pageY)
{
    PlaceControl(zoom, x, y, pageX, pageY);
}

void Label::Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY)
{
    CustomRichTextCtrl* control = Control();
    if (!control || PlaceControl(zoom, x, y, pageX, pageY))
        return;
    const wxPoint at(x + pageX, y + pageY);
    const wxWindow* view = control->GetParent();
    const wxPoint client = Scrolled(view, at);

    const wxPoint origin = dc.GetDeviceOrigin();
    const wxPoint unscrolled = Unscrolled(view, origin);
    // The buffer's (0, 0) falls on the logical point `at` of the context as it was given.
    dc.SetDeviceOrigin(client.x + unscrolled.x, client.y + unscrolled.y);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);

    const wxSize zoomed(Utility::Round(m_width * zoom), Utility::Round(m_height * zoom));
    std::vector<wxPoint> outline = ClipOutline(at.x, at.y, zoomed, m_rotationAngle);
    for (wxPoint& corner : outline)
        corner += origin;
    // Only the lines that reach into what the context draws (what a paint asks for, or the
    // view) within the box's outline: a box may hold many more lines than the view shows.
    wxRect area;
    dc.GetClippingBox(area);
    area.Intersect(IsUpright(m_rotationAngle) ? wxRect(zoomed)
                                              : Bounds(ClipOutline(0, 0, zoomed, m_rotationAngle)));
    dc.SetDeviceClippingRegion(ClipRegion(outline, dc.GetSize()));
    control->Draw(dc, false, area);
    dc.DestroyClippingRegion();
    dc.SetDeviceOrigin(origin.x, origin.y);
}

void Label::Print(wxDC& dc, int x, int y, const PageUnderlay&)
{
    CustomRichTextCtrl* control = Control();
    if (!control)
        return;
    control->SelectNone();
    control->SetZoom(1.0);
    // The paper shows the pictures, not the placeholders of pictures on their way.
    control->GetBuffer().WaitForPictures();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const wxPoint origin = dc.GetDeviceOrigin();
    dc.SetDeviceOrigin(origin.x + dc.LogicalToDeviceXRel(x), origin.y + dc.LogicalToDeviceYRel(y));
    control->SetTextRotation(m_rotationAngle);
    // Only the lines on the paper: a box may hold many more lines than its page shows. Upright
    // the box's own area ends them; turned text is printed wherever it reaches.
    wxRect area = VisibleArea::Of(dc);
    if (IsUpright(m_rotationAngle))
        area.Intersect(wxRect(control->GetClientSize()));
    control->Draw(dc, false, area);
    dc.SetDeviceOrigin(origin.x, origin.y);
}

} // namespace vellomy
