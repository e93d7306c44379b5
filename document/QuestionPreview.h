#pragma once
// A white scrolled panel that shows page objects outside any document, scaled down, through cells
// of its own (the puzzle wizards' preview).
#include "document/QuestionCell.h"

#include <wx/scrolwin.h>

#include <memory>
#include <vector>

namespace vellomy
{

class Question;

/// Shows objects at (5, 5) in page units, drawn at a user scale. It owns its cells, never the
/// objects, which must stay alive while they are shown.
class QuestionPreview : public wxScrolledWindow
{
public:
    /// A panel `size` asks for; the window itself is 25 pixels narrower.
    QuestionPreview(wxWindow* parent, const wxSize& size);
    ~QuestionPreview() override;

    QuestionPreview(const QuestionPreview&) = delete;
    QuestionPreview& operator=(const QuestionPreview&) = delete;

    /// The scale at which an object of the given size (page units) fits the wizard's preview:
    /// 1.0 up to 400 on its larger side, else 400 divided by that side.
    static double FitScale(int width, int height);

    /// Takes effect at the next paint.
    void SetScale(double scale) { m_scale = scale; }
    double GetScale() const { return m_scale; }
    /// Shows one more object: moves it to (5, 5), further by what it draws above and left of its
    /// box, and, when `showAnswer`, turns its answers on.
    void AddPreviewQuestion(Question* question, bool showAnswer);
    /// Forgets every object shown; the objects are untouched.
    void RemovePreviewQuestions();
    int GetNumPreviewQuestions() const { return static_cast<int>(m_cells.size()); }

    void OnPaint(wxPaintEvent& event);
    /// Fills the visible area with the background colour.
    void PaintBackground(wxDC& dc);
    /// The background and every object, in virtual coordinates (what a paint shows).
    void PaintContents(wxDC& dc);
    /// Nothing: the paint covers the whole window.
    void OnEraseBackground(wxEraseEvent& event);

private:
    std::vector<std::unique_ptr<QuestionCell>> m_cells;
    wxSize m_panelSize;
    double m_scale = 0.8;

    wxDECLARE_ABSTRACT_CLASS(QuestionPreview);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
