#pragma once
// One sheet of the document: size, margins, orientation, numbering and its cells in drawing order.
#include "document/QuestionCell.h"

#include <wx/dc.h>
#include <wx/object.h>
#include <wx/region.h>

#include <memory>
#include <optional>
#include <vector>

namespace vellomy
{

class PageUnderlay;
class Question;

/// A page: it owns one cell per object lying on it (rebuilt at every layout), not the objects.
class Page : public wxObject
{
public:
    /// The page number's top stands this far above the foot of the page (page units).
    static constexpr int PageNumberRise = 30;

    explicit Page(int number);
    ~Page() override;

    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    /// Appends a cell for `question`, whose cell number becomes the new cell count.
    QuestionCell* AddCell(Question* question);
    /// Takes out the cell whose object has cell number n and renumbers the rest 1, 2, ...;
    /// nothing when n is outside 1 to the cell count.
    void RemoveCell(int n);
    void RemoveAllCells();
    /// Sorts the cells ascending by their objects' stacking order (cell numbers stay).
    void SortCellsByOrder();
    /// The i-th cell (1-based) or null.
    QuestionCell* GetCell(int i) const;
    /// The first cell whose object has cell number n, or null.
    QuestionCell* GetCellByNum(int n) const;
    int GetNumCells() const { return static_cast<int>(m_cells.size()); }

    /// Draws the margin frame (unless plainOnly), the cells and the page number at the page's
    /// canvas position. plainOnly leaves out text boxes and puzzles; cells above maxOrder are
    /// skipped.
    void Draw(wxDC& dc, double zoom, bool plainOnly, int maxOrder);
    /// Prints at zoom 1.0 in page units: plain objects first, then text boxes and puzzles.
    void Print(wxDC& dc, const PageUnderlay& underlay);
    /// For objects printed in order, each covering the rectangle it is given whole (none where
    /// it is empty): the bounding box of what shows of each cover beneath the covers after it
    /// (empty when nothing does), or nothing for an object that shows whole or has no cover.
    static std::vector<std::optional<wxRect>> ShownOnPaper(const std::vector<wxRect>& covers);
    /// Of each of those objects, what those printed after it cover, each as much as it prints
    /// (its cover, or what shows of it, on the `paper`) less a margin along its edges: where no
    /// pixel of it can show, however the paper is drawn.
    static std::vector<wxRegion> HiddenOnPaper(const std::vector<wxRect>& covers,
                                               const std::vector<std::optional<wxRect>>& shown,
                                               const wxRect& paper);
    /// The margin, in page units: wider than the blur of a picture's edge wherever a page is
    /// shown, on paper at any printer's resolution or in the preview.
    static constexpr int HiddenMargin = 8;
    void InsertPageNumber(wxDC& dc, int x, int y, double zoom);
    void DrawMarginBorders(wxDC& dc, double zoom);
    /// The dotted margin frame at a zoom, on the canvas.
    wxRect GetMarginFrame(double zoom) const;
    /// Top-left corner of the page number with the page's corner at (x, y).
    wxPoint GetPageNumberPosition(int x, int y, double zoom) const;

    int GetPageNumber() const { return m_pageNumber; }
    void SetMargin(int x, int y);
    int GetXMargin() const { return m_xMargin; }
    int GetYMargin() const { return m_yMargin; }
    void SetWidth(int width) { m_width = width; }
    void SetHeight(int height) { m_height = height; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    /// 1 portrait, 2 landscape; a change swaps width and height.
    void SetPageOrientation(int orientation);
    int GetPageOrientation() const { return m_orientation; }
    void SetPageNumbering(bool on) { m_pageNumbering = on; }
    bool GetPageNumbering() const { return m_pageNumbering; }
    /// Canvas position of the page's top-left corner, as the view last placed it.
    void SetX(int x) { m_canvasX = x; }
    void SetY(int y) { m_canvasY = y; }
    int GetX() const { return m_canvasX; }
    int GetY() const { return m_canvasY; }

private:
    /// Prints the cell with the context clipped to `area` as well.
    static void PrintWithin(wxDC& dc, QuestionCell& cell, const wxRect& area,
                            const PageUnderlay& underlay);

    int m_pageNumber;
    int m_xMargin = 30;
    int m_yMargin = 30;
    bool m_pageNumbering = false;
    int m_orientation = 1;
    std::vector<std::unique_ptr<QuestionCell>> m_cells;
    int m_canvasX = 0;
    int m_canvasY = 0;
    int m_width = 816;
    int m_height = 1056;

    wxDECLARE_ABSTRACT_CLASS(Page);
};

} // namespace vellomy
