// The page view's mouse: press and hit test, hover test, drag start, the motion steps of every
// drag and the release that finishes it.
#include "document/DocumentBase.h"
#include "document/TextObject.h"
#include "view/MainFrameServices.h"
#include "view/MessageBox.h"
#include "view/ViewGeometry.h"
#include "view/Viewer.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <cstdlib>

namespace vellomy
{

namespace
{
bool Upright(double degrees)
{
    return degrees == 0 || degrees == 360;
}
} // namespace

wxPoint Viewer::CanvasPoint(const wxMouseEvent& event) const
{
    return CalcUnscrolledPosition(event.GetPosition());
}

wxPoint Viewer::PageOrigin() const
{
    const Page* page = ActivePage();
    return page ? wxPoint(page->GetX(), page->GetY()) : wxPoint(0, 0);
}

wxPoint Viewer::PagePosition(const wxPoint& canvas) const
{
    return ViewGeometry::ToPageUnits(canvas, PageOrigin(), m_zoom);
}

void Viewer::CopyOutline(const QuestionCell& cell)
{
    const std::vector<wxPoint> points = cell.GetResizePoints();
    for (size_t i = 0; i < points.size() && i < m_outline.size(); ++i)
        m_outline[i] = points[i];
}

void Viewer::ShowObjectInfo(const QuestionCell& cell)
{
    m_frame.SetObjectInfo(wxPoint(ViewGeometry::Round(cell.GetX() / m_zoom),
                                  ViewGeometry::Round(cell.GetY() / m_zoom)),
                          cell.GetQuestion()->GetSize());
}

void Viewer::SelectionChanged()
{
    if (const QuestionCell* cell = GetSelectedCellOnPage())
        ShowObjectInfo(*cell);
    else
        m_frame.ClearObjectInfo();
}

void Viewer::Checkpoint()
{
    m_frame.UpdateViewAndCreateBackup();
    PruneGroup();
}

void Viewer::TextCheckpoint()
{
    // Typing not yet recorded becomes an undo step of its own before the mouse edit. The
    // selection is held as objects, so it survives the new layout as it is.
    if (m_document && m_document->LogTextObjects())
        Checkpoint();
}

void Viewer::OnLeftClick(wxMouseEvent& event)
{
    // The view itself takes the keys (it hands the focus to none of its children), so that the
    // arrows and Delete reach it.
    SetFocus();
    if (!m_document)
    {
        m_textTool = false;
        CompleteRefresh();
        return;
    }
    LayOutActivePage();
    m_mouse = CanvasPoint(event);
    m_pressPoint = m_mouse;
    m_drag.movingObject = m_drag.resizingObject = false;
    m_drag.movingPicture = m_drag.resizingPicture = false;
    m_drag.movingPuzzle = m_drag.resizingPuzzle = false;
    m_drag.resizingLine = m_drag.movingLine = false;
    m_drag.rubberBand = false;
    m_drag.movingGroup = false;
    // What lies under the pointer at the press decides between a resize and a move: a hand moves
    // the pointer off a 15-pixel handle before the first motion report arrives.
    HoverAtMouse();

    for (Question* question : m_document->GetQuestions())
        if (TextObject* text = AsText(question))
            text->SetEditState(false);

    if (m_lineTool)
    {
        m_drag.newLine = true;
        m_outline[0] = m_mouse;
    }
    if (m_textTool)
    {
        m_drag.newTextBox = true;
        m_outline[0] = m_outline[2] = m_outline[4] = m_outline[6] = m_mouse;
    }
    bool pressOnly = false;
    if (m_shapeTool)
    {
        m_drag.newShape = true;
        m_outline[0] = m_outline[2] = m_outline[4] = m_outline[6] = m_mouse;
        pressOnly = true;
    }
    // A press on a handle or a line-end grip keeps the selection and the outline for the resize.
    if (m_hoverKind == 1 || m_textTool || m_drag.newLine || m_drag.newShape)
        pressOnly = true;

    if (!pressOnly)
    {
        SelectAtPress();
        // The body of the object just selected, or nothing: its handles were not shown before
        // the press, so a drag from here moves it even where a handle now shows.
        HoverAtMouse(false);
    }
    m_textTool = false;
    CompleteRefresh();
}

void Viewer::SelectAtPress()
{
    ClearSelection(false);
    QuestionCell* cell = GetSelectedCell(m_mouse);
    if (!cell)
    {
        m_drag.rubberBand = true;
        m_groupSelected = false;
        UnselectSelected();
        m_outline.fill(m_mouse);
        return;
    }
    Question* hit = cell->GetQuestion();
    m_selected = hit;
    if (std::find(m_group.begin(), m_group.end(), hit) == m_group.end())
    {
        m_groupSelected = false;
        UnselectSelected();
    }
    m_motionCount = 0;
    CopyOutline(*cell);
    ShowObjectInfo(*cell);
    TextObject* text = AsText(hit);
    if (text && cell->GetRegion(8).Contains(m_mouse) && m_zoom == 1.0 &&
        Upright(hit->GetRotationAngle()))
    {
        if (!m_groupSelected)
            text->SetEditState(true);
        const wxPoint origin = PageOrigin();
        text->SetRichTextCtrlBackground(origin.x, origin.y);
    }
}

void Viewer::OnLeftDoubleClick(wxMouseEvent&)
{
    // The second press of a double click selects and arms nothing.
}

QuestionCell* Viewer::GetSelectedCell(const wxPoint& point)
{
    Page* page = ActivePage();
    if (!page)
        return nullptr;
    QuestionCell* found = nullptr;
    for (int i = page->GetNumCells(); i >= 1; --i)
    {
        QuestionCell* cell = page->GetCell(i);
        if (!cell)
            continue;
        if (!found && cell->IsInsideCell(point))
        {
            cell->SetIsSelected(true);
            found = cell;
        }
        else if (!m_groupSelected)
            cell->SetIsSelected(false);
    }
    return found;
}

void Viewer::UnselectSelected()
{
    for (Question* member : m_group)
        SetObjectSelected(member, false);
    m_group.clear();
}

std::pair<int, int> Viewer::IsMouseHovering(const wxPoint& point, bool handlesShown)
{
    Page* page = ActivePage();
    if (m_document && page)
    {
        for (int i = 1; i <= page->GetNumCells(); ++i)
        {
            QuestionCell* cell = page->GetCell(i);
            if (!cell || !cell->IsSelected())
                continue;
            Question* question = cell->GetQuestion();
            const int type = static_cast<int>(question->GetQuestionType());
            if (question->GetQuestionType() == QuestionType::Line)
            {
                const int kind = HoverOverLine(point, *cell, handlesShown);
                if (kind > 0)
                    return {type, kind};
                continue;
            }
            for (int h = 0; h < 8; ++h)
            {
                const HandleRegion handle = cell->GetRegion(h);
                if (handlesShown && handle.Contains(point) && !m_groupSelected)
                {
                    SetCursor(wxCursor(handle.cursor));
                    m_handleCode = handle.code;
                    return {type, 1};
                }
            }
            if (cell->IsInsideCell(point))
            {
                SetCursor(wxCursor(wxCURSOR_SIZING));
                return {type, 2};
            }
        }
    }
    SetCursor(wxCursor(wxCURSOR_ARROW));
    return {-1, -1};
}

void Viewer::MouseMotion(wxMouseEvent& event)
{
    m_mouse = CanvasPoint(event);
    ++m_motionCount;
    if (!m_document)
        return;
    LayOutActivePage();
    if (m_textTool || m_drag.newTextBox || m_lineTool || m_shapeTool)
        SetCursor(wxCursor(wxCURSOR_CROSS));

    PreviewStep();
    if (DragStep(event.LeftIsDown()))
        return;
    if (m_drag.newTextBox || m_drag.newLine || m_drag.newShape || m_lineTool || m_textTool ||
        m_shapeTool)
        return;
    StartDrag(event);
    // A drag that starts at this report follows the pointer from this report on, so that a
    // release right after it still puts the object where the pointer is.
    DragStep(event.LeftIsDown());
}

void Viewer::PreviewStep()
{
    if ((m_drag.newTextBox || m_drag.newLine || m_drag.newShape || m_drag.rubberBand ||
         m_drag.resizingLine) &&
        m_motionCount > 2)
    {
        m_outline[2].y = m_mouse.y;
        m_outline[4] = m_mouse;
        m_outline[6].x = m_mouse.x;
        CompleteRefresh();
    }
}

void Viewer::FollowToRelease(const wxMouseEvent& release)
{
    // The toolkit may fold the last motion reports into the release: where the button came up
    // is where a running drag ends.
    if (!m_document || CanvasPoint(release) == m_mouse)
        return;
    LayOutActivePage();
    m_mouse = CanvasPoint(release);
    PreviewStep();
    DragStep(true);
}

bool Viewer::DragStep(bool leftDown)
{
    PruneGroup();
    if (!leftDown)
        return false;
    if (m_drag.movingGroup && !m_group.empty())
    {
        MoveGroup();
        CompleteRefresh();
        return true;
    }
    const bool selected = GetSelectedCellOnPage() != nullptr;
    if ((m_drag.movingPicture || m_drag.movingPuzzle || m_drag.movingObject || m_drag.movingLine) &&
        selected)
    {
        MoveSingle();
        CompleteRefresh();
        return true;
    }
    if ((m_drag.resizingPicture || m_drag.resizingPuzzle || m_drag.resizingObject) && selected)
    {
        ResizeStep();
        CompleteRefresh();
        return true;
    }
    return false;
}

void Viewer::HoverAtMouse(bool handlesShown)
{
    const std::pair<int, int> hover = IsMouseHovering(m_mouse, handlesShown);
    m_hoverType = hover.first;
    m_hoverKind = hover.second;
}

void Viewer::StartDrag(const wxMouseEvent& event)
{
    if (!event.LeftIsDown())
    {
        // Between drags the hover test shows with the cursor what a press here would do.
        HoverAtMouse();
        return;
    }
    // With the button held, what lay under the pointer at the press decides (OnLeftClick).
    const bool single = GetSelectedCellOnPage() && !m_groupSelected;

    if (m_hoverKind == 2)
    {
        if (single)
            StartMove();
        else if (m_groupSelected && !m_group.empty())
        {
            TextCheckpoint();
            m_cursorDistances.clear();
            for (Question* member : m_group)
                if (QuestionCell* cell = CellOf(member))
                    m_cursorDistances[member] = m_pressPoint - cell->GetLeftCorner();
            m_drag.movingGroup = true;
        }
    }
    else if (m_hoverKind == 1 && single)
        StartResize();
}

void Viewer::StartMove()
{
    TextCheckpoint();
    Question* object = m_selected;
    // Measured from the press, not from the report that passed the threshold: the object keeps
    // its place under the pointer as it was grabbed.
    m_dragOffset = m_pressPoint - m_outline[0];
    switch (static_cast<QuestionType>(m_hoverType))
    {
    case QuestionType::Image:
        if (m_motionCount > 2)
        {
            m_drag.movingPicture = true;
            m_motionCount = 0;
        }
        break;
    case QuestionType::Line:
        m_drag.movingLine = true;
        break;
    case QuestionType::Label:
    case QuestionType::Shape:
    case QuestionType::CrosticClue:
        if (TextObject* text = AsText(object))
        {
            m_drag.movingObject = true;
            text->SetEditState(false);
        }
        else if (m_motionCount > 2)
        {
            m_drag.movingObject = true;
            m_motionCount = 0;
        }
        break;
    default:
        if (object->IsPuzzle() && m_motionCount > 3)
        {
            m_drag.movingPuzzle = true;
            m_motionCount = 0;
        }
        break;
    }
}

void Viewer::StartResize()
{
    TextCheckpoint();
    Question* object = m_selected;
    switch (static_cast<QuestionType>(m_hoverType))
    {
    case QuestionType::Label:
    case QuestionType::Shape:
    case QuestionType::CrosticClue:
        m_drag.resizingObject = true;
        if (TextObject* text = AsText(object))
            text->SetEditState(false);
        break;
    case QuestionType::Image:
        m_drag.resizingPicture = true;
        break;
    case QuestionType::Line:
        m_drag.resizingLine = true;
        break;
    default:
        if (object->IsPuzzle())
            m_drag.resizingPuzzle = true;
        break;
    }
}

void Viewer::MoveGroup()
{
    const wxPoint origin = PageOrigin();
    for (Question* member : m_group)
    {
        QuestionCell* cell = CellOf(member);
        const auto distance = m_cursorDistances.find(member);
        if (!cell || distance == m_cursorDistances.end())
            continue;
        const ViewGeometry::Frame frame =
            ViewGeometry::TurnedFrame(m_mouse - distance->second, cell->GetWidth(),
                                      cell->GetHeight(), member->GetRotationAngle());
        const wxPoint at = ViewGeometry::FramePosition(frame, origin, m_zoom);
        member->SetX(at.x);
        member->SetY(at.y);
        member->SetPageOn(m_activePage);
    }
}

void Viewer::MoveSingle()
{
    QuestionCell* cell = GetSelectedCellOnPage();
    Question* object = m_selected;
    m_outline[0] = m_mouse - m_dragOffset;
    const ViewGeometry::Frame frame = ViewGeometry::TurnedFrame(
        m_outline[0], cell->GetWidth(), cell->GetHeight(), object->GetRotationAngle());
    m_outline[2] = frame[1];
    m_outline[4] = frame[2];
    m_outline[6] = frame[3];
    m_frame.SetObjectInfo(PagePosition(m_outline[0]), object->GetSize());
    if (object->GetQuestionType() == QuestionType::Line)
        return; // a line moves at the release; its dotted copy shows where
    m_outline[8] = ViewGeometry::FrameCentre(frame[0], frame[1], frame[2], frame[3]);
    const wxPoint at = ViewGeometry::FramePosition(frame, PageOrigin(), m_zoom);
    object->SetX(at.x);
    object->SetY(at.y);
    object->SetPageOn(m_activePage);
}

void Viewer::ResizeStep()
{
    QuestionCell* cell = GetSelectedCellOnPage();
    SetCursor(wxCursor(wxCURSOR_HAND));
    ViewGeometry::ResizeOutline(m_outline, cell->GetResizePoints(), m_handleCode,
                                m_selected->GetRotationAngle(), m_mouse);
    const wxSize sides = OutlineSides();
    m_frame.SetObjectInfo(
        PagePosition(m_outline[0]),
        wxSize(ViewGeometry::Round(sides.x / m_zoom), ViewGeometry::Round(sides.y / m_zoom)));
}

void Viewer::OnLeftUp(wxMouseEvent& event)
{
    FollowToRelease(event);
    LayOutActivePage();
    const bool cell = GetSelectedCellOnPage() != nullptr;
    PruneGroup();
    if (m_drag.movingObject && cell)
        PlaceDownObject(-1.0);
    else if (m_drag.resizingObject && cell)
        ResizeObject();
    else if (m_drag.movingPicture && cell)
        PlaceDownImage(-1.0);
    else if (m_drag.resizingPicture && cell)
        ResizeImage();
    else if (m_drag.movingPuzzle && cell)
        PlaceDownObject(-1.0);
    else if (m_drag.resizingPuzzle && cell)
        ResizePuzzle();
    else if (m_drag.movingLine && cell)
        PlaceDownLine();
    else if (m_drag.resizingLine && cell)
        ResizeLine();
    else if (m_drag.movingGroup && !m_group.empty())
    {
        m_groupSelected = false;
        UnselectSelected();
        // Nothing is shown selected after a group move, so nothing stays selected for the keys.
        ClearSelection(false);
        Checkpoint();
    }
    else if (m_drag.newLine && m_document)
        ReleaseNewLine();
    else if (m_drag.newTextBox && m_document)
        ReleaseNewBox(false);
    else if (m_drag.newShape && m_document)
        ReleaseNewBox(true);
    else if (m_drag.rubberBand && m_document)
        ReleaseRubberBand();
    else if (m_groupSelected && m_document)
    {
        // A click on a member that moved nothing: the group ends and the member clicked is the
        // one selection left, as shown.
        m_groupSelected = false;
        UnselectSelected();
        SetObjectSelected(GetSelectedObject(), true);
    }
    ResetDragFlags();
    CompleteRefresh();
}

void Viewer::ResetDragFlags()
{
    m_motionCount = 0;
    const bool newTextBox = m_drag.newTextBox;
    m_drag = DragFlags();
    m_drag.newTextBox = newTextBox; // ended only by creating its box
    m_lineTool = false;
    m_shapeTool = false;
    // What lay under the mouse during the drag is no guide to the next press: the drag's end
    // usually deselected it. The next motion's hover test tells again.
    m_hoverType = -1;
    m_hoverKind = -1;
}

Question* Viewer::AddNewObject(std::unique_ptr<Question> object)
{
    if (const std::optional<DocumentBase::Refusal> why = m_document->WhyNotTake({object.get()}))
    {
        MessageBox::Show(why->message, why->caption, wxOK, this);
        return nullptr;
    }
    return m_document->Add(std::move(object));
}

void Viewer::ReleaseNewBox(bool shape)
{
    TextCheckpoint();
    if (!shape)
    {
        m_textTool = false;
        m_drag.newTextBox = false;
    }
    const wxSize sides = OutlineSides();
    const wxSize size(ViewGeometry::NewObjectLength(sides.x, m_zoom),
                      ViewGeometry::NewObjectLength(sides.y, m_zoom));

    std::unique_ptr<Question> object;
    if (shape)
        object = NewShape(size);
    else if (m_hooks.createTextBox)
    {
        std::unique_ptr<TextObject> box = m_hooks.createTextBox(this, size);
        if (box)
        {
            box->SetColour(m_frame.GetTextColour());
            object = std::move(box);
        }
    }
    if (!object)
        return;

    const wxPoint at = PagePosition(wxPoint(std::min(m_outline[0].x, m_outline[4].x),
                                            std::min(m_outline[0].y, m_outline[2].y)));
    object->SetPosition(at.x, at.y);
    object->SetCustomPlacement(true);
    object->SetPageOn(m_activePage);
    if (AddNewObject(std::move(object)))
        Checkpoint();
}

void Viewer::ReleaseRubberBand()
{
    m_groupSelected = false;
    m_drag.rubberBand = false;
    m_group.clear();

    std::vector<Question*> caught;
    if (Page* page = ActivePage())
    {
        const wxRect band(std::min(m_outline[0].x, m_mouse.x) - page->GetX(),
                          std::min(m_outline[0].y, m_mouse.y) - page->GetY(),
                          std::abs(m_outline[4].x - m_outline[0].x),
                          std::abs(m_outline[4].y - m_outline[0].y));
        for (int i = 1; i <= page->GetNumCells(); ++i)
        {
            QuestionCell* cell = page->GetCell(i);
            if (!cell)
                continue;
            const bool inside = cell->IsInsideRect(band);
            cell->SetIsSelected(inside);
            if (inside)
                caught.push_back(cell->GetQuestion());
        }
    }
    if (caught.size() == 1)
    {
        // One object caught: selected as if it had been clicked.
        m_selected = caught.front();
        m_motionCount = 0;
        if (QuestionCell* cell = CellOf(m_selected))
        {
            CopyOutline(*cell);
            ShowObjectInfo(*cell);
        }
    }
    else if (caught.size() > 1)
    {
        m_group = caught;
        m_groupSelected = true;
    }
}

wxMenu* Viewer::PrepareContextMenu(wxMouseEvent& event)
{
    if (!m_document)
        return nullptr;
    m_textTool = m_lineTool = m_shapeTool = false;
    const bool newTextBox = m_drag.newTextBox;
    const bool rubberBand = m_drag.rubberBand;
    m_drag = DragFlags();
    m_drag.newTextBox = newTextBox;
    m_drag.rubberBand = rubberBand;
    // The group ends with "group selected": its members are not kept as a group any longer.
    m_groupSelected = false;
    UnselectSelected();
    ClearSelection(false);

    OnLeftClick(event);
    if (m_drag.rubberBand)
    {
        // The press has already painted the band's first point; paint again without it, since
        // no menu opens over that point to have it painted away.
        m_drag.rubberBand = false;
        CompleteRefresh();
    }

    Question* object = GetSelectedObject();
    return object ? m_menus.Prepare(*object) : nullptr;
}

void Viewer::OnRightClick(wxMouseEvent& event)
{
    if (wxMenu* menu = PrepareContextMenu(event))
        PopupMenu(menu);
}

} // namespace vellomy
