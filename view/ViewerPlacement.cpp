// The page view's placements: a finished move, resize, line edit or rotation becomes the object's
// new geometry in page units, with one checkpoint.
#include "document/DocumentBase.h"
#include "document/Puzzle.h"
#include "document/TextObject.h"
#include "view/MainFrameServices.h"
#include "view/ViewGeometry.h"
#include "view/Viewer.h"

#include <algorithm>

namespace vellomy
{

namespace
{

// Converts a length in canvas pixels to page units, rounded: 30 pixels at zoom 2 give 15 units,
// and 0 pixels give 1.
int Units(double pixels, double zoom)
{
    // No drag leaves an object without width or height.
    return std::max(1, ViewGeometry::Round(pixels / zoom));
}

// Each side is clamped separately, so an outline collapsed in one direction keeps its other
// length: (0, 40) becomes (1, 40).
wxSize AtLeastOnePixel(const wxSize& size)
{
    return wxSize(std::max(1, size.x), std::max(1, size.y));
}

wxRect PageRect(const Question& object)
{
    return wxRect(object.GetX(), object.GetY(), object.GetWidth(), object.GetHeight());
}
} // namespace

// Outline slots 0, 2, 4 and 6 hold the corners in order round the box, so the sides meeting at
// corner 4 give width and height in canvas pixels, even when the outline is turned. Corners
// (10,10), (10,60), (110,60), (110,10) give 100 by 50.
wxSize Viewer::OutlineSides() const
{
    return wxSize(ViewGeometry::Distance(m_outline[4], m_outline[2]),
                  ViewGeometry::Distance(m_outline[4], m_outline[6]));
}

// Slot 8 is derived from the four corners and goes stale when they change, so this must run before
// CentredPosition reads it.
void Viewer::CentreOutline()
{
    m_outline[8] =
        ViewGeometry::FrameCentre(m_outline[0], m_outline[2], m_outline[4], m_outline[6]);
}

// Takes a size in canvas pixels, not page units. An object's stored position is that of its
// unturned box, so the corner is worked out from the centre, which turning leaves in place.
wxPoint Viewer::CentredPosition(const wxSize& pixels) const
{
    return PagePosition(ViewGeometry::UnturnedCorner(m_outline[8], pixels));
}

// The in-place result wins when there is one; otherwise the lengths measured from the outline
// stand. The rectangle passed must be the object's geometry from before the resize.
wxSize Viewer::ResizedLengths(const wxRect& before, double degrees, const wxSize& units) const
{
    const std::optional<wxRect> inPlace =
        ViewGeometry::ResizedInPlace(before, m_handleCode, units, degrees);
    return inPlace ? inPlace->GetSize() : units;
}

// Call this after the object has its new size, which is read back from it here, but with the
// rectangle saved before. The pixel size matters only when no in-place result exists.
wxPoint Viewer::ResizedPosition(const wxRect& before, const Question& object,
                                const wxSize& pixels) const
{
    // Placed about the outline's centre, an upright object's unmoved corners would shift by
    // what the zoom rounds away.
    const std::optional<wxRect> inPlace = ViewGeometry::ResizedInPlace(
        before, m_handleCode, object.GetSize(), object.GetRotationAngle());
    return inPlace ? inPlace->GetPosition() : CentredPosition(pixels);
}

// The new geometry must be set before this call, because the checkpoint records it. The selection
// is cleared first, so callers work on their own pointer to the object from here on.
void Viewer::FinishEdit()
{
    ClearSelection(true);
    Checkpoint();
}

// Ends both a move and a rotation. A negative angle keeps the present rotation, as a mouse release
// asks with -1; zero is a real angle and turns the object upright.
void Viewer::PlaceDownObject(double angle)
{
    if (!GetSelectedCellOnPage())
        return;
    Question* object = m_selected;
    CentreOutline();
    const wxPoint at =
        CentredPosition(ViewGeometry::ZoomedSize(object->GetWidth(), object->GetHeight(), m_zoom));
    object->SetCustomPlacement(true);
    object->SetX(at.x);
    if (angle >= 0)
        object->SetRotationAngle(angle);
    object->SetPageOn(m_activePage);
    object->SetY(at.y);
    FinishEdit();
    m_drag.movingObject = false;
}

// Works as PlaceDownObject does, but the angle goes through TurnPicture and the custom placement
// flag is left as it was.
void Viewer::PlaceDownImage(double angle)
{
    if (!GetSelectedCellOnPage())
        return;
    Question* object = m_selected;
    CentreOutline();
    const wxPoint at =
        CentredPosition(ViewGeometry::ZoomedSize(object->GetWidth(), object->GetHeight(), m_zoom));
    object->SetX(at.x);
    object->SetY(at.y);
    object->SetPageOn(m_activePage);
    if (angle >= 0)
        TurnPicture(*object, angle);
    FinishEdit();
    m_drag.movingPicture = false;
}

void Viewer::ResizeObject()
{
    if (!m_document || !GetSelectedCellOnPage())
        return;
    Question* object = m_selected;
    const wxSize sides = AtLeastOnePixel(OutlineSides());
    CentreOutline();
    // Saved before SetSize, since the in-place calculation needs the old edges.
    const wxRect before = PageRect(*object);
    const wxSize lengths = ResizedLengths(before, object->GetRotationAngle(),
                                          wxSize(Units(sides.x, m_zoom), Units(sides.y, m_zoom)));
    object->SetSize(lengths.x, lengths.y);
    TextObject* text = AsText(object);
    if (text)
        text->SetEditState(false);
    object->SetCustomPlacement(true);
    const wxPoint at = ResizedPosition(before, *object, sides);
    object->SetX(at.x);
    object->SetY(at.y);
    FinishEdit();
    if (text)
        text->FitText(); // after the checkpoint, whose snapshot holds the new size
    m_drag.resizingObject = false;
}

void Viewer::ResizeImage()
{
    if (!m_document || !GetSelectedCellOnPage())
        return;
    Question* object = m_selected;
    const wxSize sides = AtLeastOnePixel(OutlineSides());
    CentreOutline();
    const wxRect before = PageRect(*object);
    // The picture is rescaled before its position is worked out, because ResizedPosition reads the
    // size the object has by then.
    RescalePicture(*object, ResizedLengths(before, object->GetRotationAngle(),
                                           wxSize(Units(sides.x, m_zoom), Units(sides.y, m_zoom))));
    const wxPoint at = ResizedPosition(before, *object, sides);
    object->SetX(at.x);
    object->SetY(at.y);
    FinishEdit();
    m_drag.resizingPicture = false;
}

void Viewer::ResizePuzzle()
{
    if (!m_document || !GetSelectedCellOnPage())
        return;
    auto* puzzle = dynamic_cast<Puzzle*>(m_selected);
    if (!puzzle)
        return;
    const wxSize sides = AtLeastOnePixel(OutlineSides());
    const int w = sides.x;
    const int h = sides.y;
    CentreOutline();
    const wxRect before = PageRect(*puzzle);
    // Whole page units: the puzzle draws at the size its file keeps.
    const wxSize lengths = ResizedLengths(before, puzzle->GetRotationAngle(),
                                          wxSize(std::max(1, ViewGeometry::Trunc(w / m_zoom)),
                                                 std::max(1, ViewGeometry::Trunc(h / m_zoom))));
    puzzle->ScaleTo(lengths.x, lengths.y);
    const wxPoint at = ResizedPosition(before, *puzzle, sides);
    puzzle->SetX(at.x);
    puzzle->SetY(at.y);
    FinishEdit();
    m_drag.resizingPuzzle = false;
}

// Any angle but -1 only previews; -1 ends the preview and applies the last angle shown. Calls with
// 30, 45 and then -1 leave the object at 45 with one placement.
void Viewer::SetObjectRotation(double angle)
{
    LayOutActivePage();
    QuestionCell* cell = GetSelectedCellOnPage();
    if (!cell)
        return;
    if (angle != -1)
    {
        m_previewAngle = angle;
        CompleteRefresh();
        return;
    }
    Question* object = m_selected;
    const double current = object->GetRotationAngle();
    const QuestionType type = object->GetQuestionType();
    const bool picture = type == QuestionType::Image;
    const bool turnable = type == QuestionType::Label || type == QuestionType::Shape;
    // Other types, such as lines and puzzles, are never turned here, and an unchanged angle makes
    // no checkpoint.
    if ((picture || turnable) && current != m_previewAngle)
    {
        // This may lay the page out anew, so the cell found earlier is not used again and is
        // looked up afresh below.
        TextCheckpoint();
        // The placement turns the object about the centre of its present corners.
        if (QuestionCell* present = GetSelectedCellOnPage())
            CopyOutline(*present);
        if (picture)
            PlaceDownImage(m_previewAngle);
        else
            PlaceDownObject(m_previewAngle);
    }
    else
    {
        // Ended like every placing, though nothing changed: a box whose editing the dialog
        // ended must not stay selected, where Delete would remove it whole.
        ClearSelection(true);
    }
    m_rotationPreview = false;
    m_previewAngle = 0;
    CompleteRefresh();
}

} // namespace vellomy
