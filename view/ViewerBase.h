#pragma once
// The scrolled canvas under the page view: the shown document, the zoom, the selection and the
// editing state of the mouse.
#include "document/Shapes.h"
#include "view/OffSheetObjects.h"

#include <wx/scrolwin.h>

#include <array>
#include <vector>

namespace vellomy
{

class DocumentBase;
class Page;
class Question;
class QuestionCell;
class TextObject;

/// A scrolled window that holds the shown document, the zoom, the selection and the drag state.
/// The selection is held as objects; their cells are looked up on the current layout whenever
/// they are needed, because every layout rebuilds every cell.
///
/// It is a scrolled plain window, not a scrolled panel: a panel with focusable children (the text
/// boxes' controls) gives up the keyboard focus itself and passes it on to a child, so after a
/// press on the page the keys would go to a hidden control or on to the toolbar.
class ViewerBase : public wxScrolled<wxWindow>
{
public:
    /// The drag states of the mouse (all off between drags).
    struct DragFlags
    {
        bool newTextBox = false;
        bool rubberBand = false;
        bool newLine = false;
        bool resizingLine = false;
        bool movingLine = false;
        bool newShape = false;
        bool resizingPicture = false;
        bool resizingPuzzle = false;
        bool resizingObject = false;
        bool movingPicture = false;
        bool movingPuzzle = false;
        bool movingObject = false;
        bool movingGroup = false;
    };

    /// Outline points 0 to 7 in resize-point order, then the centre (8).
    using Outline = std::array<wxPoint, 9>;

    explicit ViewerBase(wxWindow* parent);
    ~ViewerBase() override;

    virtual void Draw(wxDC& dc);

    /// Shows `document` (null for none): sets the canvas size, turns the tools off, ends new
    /// line and shape drags, drops the group, repaints at once. What the user sees selected and
    /// what the keys act on agree afterwards: a single object marked selected on the shown page
    /// is the selection, and no other object is marked.
    void SetDocument(DocumentBase* document);
    DocumentBase* GetDocument() const { return m_document; }
    /// Stores the zoom and drops the single selection; the caller repaints.
    void SetZoom(double zoom);
    double GetZoom() const { return m_zoom; }
    /// Repaints at once.
    void CompleteRefresh();

    /// The selected object while it is in the document; null otherwise.
    Question* GetSelectedObject() const;
    /// The selected object's cell on the active page, laid out; null when there is none.
    QuestionCell* GetSelectedCellOnPage() const;
    /// The objects caught together by a rubber band.
    const std::vector<Question*>& GetGroup() const { return m_group; }
    bool IsGroupSelected() const { return m_groupSelected; }
    const DragFlags& GetDragFlags() const { return m_drag; }
    const Outline& GetOutline() const { return m_outline; }
    wxPoint GetMousePoint() const { return m_mouse; }
    int GetMotionCount() const { return m_motionCount; }
    bool IsTextToolOn() const { return m_textTool; }
    bool IsLineToolOn() const { return m_lineTool; }
    bool IsShapeToolOn() const { return m_shapeTool; }
    Shapes GetShapeKind() const { return m_shapeKind; }
    bool IsRotationPreviewOn() const { return m_rotationPreview; }
    double GetPreviewAngle() const { return m_previewAngle; }

protected:
    /// The object as a text box, or null.
    static TextObject* AsText(Question* question);
    /// The document's page with the active page number, or null.
    Page* ActivePage() const;
    /// Whether the object is in the shown document (pointer comparison only: an object that
    /// left the document may already be gone).
    bool InDocument(const Question* question) const;
    /// Puts the active page where the paint puts it and lays its cells out at the zoom, so that
    /// hit tests never meet a cell that has no geometry yet.
    void LayOutActivePage();
    /// The object's cell on the active page, laid out; null when it has none there.
    QuestionCell* CellOf(const Question* question) const;
    /// Selects or deselects an object and its cell, if it has one.
    void SetObjectSelected(Question* question, bool selected) const;
    /// Drops the single selection, deselecting its object first when `deselect`.
    void ClearSelection(bool deselect);
    /// Called whenever the single selection was dropped or taken from a new document.
    virtual void SelectionChanged() {}
    /// Keeps only the members still in the document.
    void PruneGroup();
    /// Makes the one object of the shown document marked selected on the shown page the
    /// selection, and unmarks every other marked object.
    void KeepShownSelection();

    Question* m_selected = nullptr;
    std::vector<Question*> m_group;
    DocumentBase* m_document = nullptr;
    double m_zoom = 1.0;
    bool m_textTool = false;
    bool m_rotationPreview = false;
    bool m_lineTool = false;
    bool m_shapeTool = false;
    DragFlags m_drag;
    int m_activePage = 1;
    wxPoint m_mouse;
    double m_previewAngle = 0.0;
    Shapes m_shapeKind = Shapes::Ellipse;
    Outline m_outline;
    bool m_groupSelected = false;
    int m_hoverType = -1;
    int m_hoverKind = -1;
    int m_handleCode = 105;
    int m_motionCount = 0;
    wxPoint m_dragOffset;
    /// Canvas position of the last press: a drag measures from it, so that what is dragged ends
    /// where the pointer put it.
    wxPoint m_pressPoint;
    /// Which objects outside the sheet go along when another page is shown.
    OffSheetObjects m_offSheet;

private:
    wxDECLARE_ABSTRACT_CLASS(ViewerBase);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
