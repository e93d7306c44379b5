#pragma once
// The page view: paints the active page, turns mouse and keys into edits, offers the context
// menus and their format commands.
#include "document/PageUnderlay.h"
#include "document/QuestionType.h"
#include "document/Shapes.h"
#include "view/ContextMenus.h"
#include "view/ViewerBase.h"

#include <wx/event.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace vellomy
{

class MainFrameServices;
class Puzzle;
class TextObject;

/// What the page view gets from libraries it cannot depend on; the main window fills them. An
/// empty hook makes its command do nothing.
struct ViewerHooks
{
    /// A new text box on a new editing control under `view`, `size` in page units.
    std::function<std::unique_ptr<TextObject>(wxWindow* view, const wxSize& size)> createTextBox;
    /// Spell-checks one text box; true when the check ran to its end.
    std::function<bool(TextObject& box)> checkSpelling;
    /// Runs the options dialog of a puzzle's kind over `parent`; true when the user confirmed it
    /// (the puzzle then holds the new options).
    std::function<bool(wxWindow* parent, Puzzle& puzzle)> editPuzzleOptions;
};

/// The application's one page view.
class Viewer : public ViewerBase
{
public:
    Viewer(wxWindow* parent, MainFrameServices& frame);
    ~Viewer() override;

    void SetHooks(ViewerHooks hooks) { m_hooks = std::move(hooks); }

    // Pages and painting.

    Page* GetActivePage() const { return ActivePage(); }
    int GetActivePageNumber() const { return m_activePage; }
    /// Shows page `number`, taking along the objects that the user left outside the old page's
    /// sheet (OffSheetObjects), as one step of Undo.
    void SetActivePage(int number);
    /// Draws page `page` with its top-left corner at (x, y); `size` is its size in the target's
    /// pixels. Print mode draws at zoom 1.0 without the margin frame, text boxes and puzzles.
    void DrawPage(wxDC& dc, int page, int x, int y, const wxSize& size, bool printMode,
                  int maxOrder);
    /// Places and draws the active page with the outline previews.
    void Draw(wxDC& dc, int, int);
    using ViewerBase::Draw;
    void PaintBackground(wxDC& dc);
    void DrawImageOutline(wxDC& dc);
    void DrawRotationBox(wxDC& dc);

    // Tools and glue.

    void EnablePlacingText(bool on);
    void EnableLineDraw(bool on);
    void EnableShapeDraw(bool on, Shapes kind);
    void ProcessFontControls(const wxString& state);
    /// Tells the main window that the text a toolbar choice was made for is left.
    void EndFormatPauses();
    /// Draws page `page` in print mode at (0, 0) up to stacking order `maxOrder`, for a picture
    /// being printed; false when there is no such page. The page keeps its place on the canvas.
    bool DrawUnderlay(wxDC& dc, int page, int maxOrder);
    /// DrawUnderlay for a printout to hand to the pictures it prints; once the view is gone it
    /// draws nothing, and the pictures print on white.
    PageUnderlay PrintUnderlay();

    // Mouse (press, hover, drag, release).

    void OnLeftClick(wxMouseEvent& event);
    void OnRightClick(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void MouseMotion(wxMouseEvent& event);
    /// The right press without the pop-up: ends drags and tools, presses, and answers the
    /// prepared menu of the object hit (null when no menu opens).
    wxMenu* PrepareContextMenu(wxMouseEvent& event);
    // The hit and hover tests use the page as last laid out: every mouse handler lays it out
    // once as the event comes in.

    /// The hit test: selects and answers the topmost cell under the canvas point.
    QuestionCell* GetSelectedCell(const wxPoint& point);
    /// Deselects the group's members and empties the group.
    void UnselectSelected();
    /// The hover test: sets the cursor and answers (object type, hover kind). Without
    /// `handlesShown` only bodies are found: handles the user never saw do not act.
    std::pair<int, int> IsMouseHovering(const wxPoint& point, bool handlesShown = true);

    // Placement of finished drags and rotations.

    void PlaceDownObject(double angle);
    void PlaceDownImage(double angle);
    void ResizeObject();
    void ResizeImage();
    void ResizePuzzle();
    void PlaceDownLine();
    void ResizeLine();
    /// A preview angle in degrees, or -1 to apply the preview angle, after which nothing is
    /// selected, whether the angle changed or not.
    void SetObjectRotation(double angle);

    // Keys, removal and stacking order.

    void HandleKeyDown(wxKeyEvent& event);
    /// Nudges one object by 2 page units for an arrow key; false for any other key.
    bool MoveObject(int keyCode, Question* object);
    void DeleteGroup(wxCommandEvent& event);
    void OnSendBack(wxCommandEvent& event);
    void OnBringForward(wxCommandEvent& event);

    // Format commands of the context menus.

    void OnFormatObject(wxCommandEvent& event);
    void OnPuzzleShadow(wxCommandEvent& event);
    void OnRotateObject(wxCommandEvent& event);
    void OnSolvePuzzle(wxCommandEvent& event);
    void ChangeLineThickness(wxCommandEvent& event);
    void OnCrosswordOptions(wxCommandEvent& event);
    void OnWordSearchOptions(wxCommandEvent& event);
    void GrabColor(wxCommandEvent& event);
    void OnSaveCWAsPicture(wxCommandEvent& event);
    void OnCheckSpelling(wxCommandEvent& event);

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnTextEvent(wxCommandEvent& event);

    ContextMenus& GetContextMenus() { return m_menus; }

    /// Whether the Delete key may remove the selected object: only while the view itself, not a
    /// text box's control inside it, has the keyboard focus.
    bool DeleteKeyApplies() const;

private:
    /// Moves the objects of the page shown until now that go along (SetActivePage) to page
    /// `number`, on top of the stacking order, and deselects every object of that page.
    void TakeAlongObjectsLeftOutside(Page& old, int number);
    /// The mouse event's position in canvas pixels.
    wxPoint CanvasPoint(const wxMouseEvent& event) const;
    /// A checkpoint for typing not yet recorded, before a mouse edit or a re-stacking.
    void TextCheckpoint();
    /// Takes a checkpoint through the main window.
    void Checkpoint();
    /// The property commands' mark: document unsaved and Save enabled.
    void MarkChanged();
    /// Turns one drawing tool on or off (on ends text editing everywhere); false without a
    /// document, when nothing changes.
    bool SwitchTool(bool& tool, bool on);
    /// The selected object when it is a puzzle of `kind` on the active page; null otherwise.
    Puzzle* SelectedPuzzle(QuestionType kind) const;
    /// Runs the puzzle options hook for the selected puzzle of `kind`; marks the change when the
    /// user confirmed.
    void EditPuzzleOptions(QuestionType kind);
    /// Copies the cell's nine resize points into the outline.
    void CopyOutline(const QuestionCell& cell);
    /// Shows the object's size in the status bar, as when it is selected.
    void ShowObjectInfo(const QuestionCell& cell);
    /// The status bar shows the selected object's size, or none without one.
    void SelectionChanged() override;
    /// The dotted copy of the selected line at outline point 0, while it is moved.
    void DrawMovingLine(wxDC& dc, const QuestionCell& cell);
    /// The hover test over a selected line: 1 over an end grip when grips are shown (outline
    /// point 0 becomes the end that stays), 2 over the line, 0 elsewhere.
    int HoverOverLine(const wxPoint& point, const QuestionCell& cell, bool gripsShown);
    /// A new shape of the shape tool's kind, size in page units.
    std::unique_ptr<Question> NewShape(const wxSize& size) const;
    /// Turns a picture to `degrees` (rebuilding its turned image).
    static void TurnPicture(Question& picture, double degrees);
    /// Resizes a picture from its source image to `size` page units.
    static void RescalePicture(Question& picture, const wxSize& size);
    /// The press's hit test: selects the object under the mouse (starting a rubber band where
    /// there is none) and arms its text box for typing.
    void SelectAtPress();
    /// The hover test at the mouse point, kept as the hover object type and kind.
    void HoverAtMouse(bool handlesShown = true);
    /// Drag start, when no drag step ran at this motion.
    void StartDrag(const wxMouseEvent& event);
    /// The step of the running group move, single move or resize while the left button is
    /// down; false when none runs.
    bool DragStep(bool leftDown);
    /// The outline of a new object, a rubber band or a dragged line end follows the mouse point
    /// (from the preview threshold on).
    void PreviewStep();
    /// A release away from the last motion report: the running drag takes that place first.
    void FollowToRelease(const wxMouseEvent& release);
    /// Arms the move of the selected object hovered over (after its kind's motion threshold).
    void StartMove();
    /// Arms the resize of the selected object by the handle hovered over.
    void StartResize();
    void MoveGroup();
    void MoveSingle();
    void ResizeStep();
    void ReleaseNewLine();
    void ReleaseNewBox(bool shape);
    void ReleaseRubberBand();
    /// The finishing step of every placement and re-stacking: deselects, clears the selection,
    /// checkpoint.
    void FinishEdit();
    /// Adds a new object made by the mouse; tells the user when the document is full.
    Question* AddNewObject(std::unique_ptr<Question> object);
    /// A canvas point in page units on the active page.
    wxPoint PagePosition(const wxPoint& canvas) const;
    /// The outline's side lengths in canvas pixels: points 2 and 6 from point 4.
    wxSize OutlineSides() const;
    /// Stores the outline's centre as point 8.
    void CentreOutline();
    /// The page position of the unturned box of `pixels` about outline point 8.
    wxPoint CentredPosition(const wxSize& pixels) const;
    /// The lengths a resize by the dragged handle gives an object that stood at `before`,
    /// turned by `degrees`, from the outline's lengths in page units (`units`).
    wxSize ResizedLengths(const wxRect& before, double degrees, const wxSize& units) const;
    /// Where a resized object goes, now of its new size: the sides the handle did not move stay
    /// where they were at `before`, or, turned, it is centred where the outline (`pixels`) is.
    wxPoint ResizedPosition(const wxRect& before, const Question& object,
                            const wxSize& pixels) const;
    wxPoint PageOrigin() const;
    void ResetDragFlags();

    MainFrameServices& m_frame;
    /// Mouse point minus each group member's turned top-left corner when the group move began.
    std::map<const Question*, wxPoint> m_cursorDistances;
    ViewerHooks m_hooks;
    ContextMenus m_menus;

    wxDECLARE_ABSTRACT_CLASS(Viewer);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
