#include "document/Puzzle.h"

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(Puzzle, Question);

Puzzle::Puzzle()
{
    m_questionType = QuestionType::Puzzle;
}

Puzzle::~Puzzle() = default;

bool Puzzle::IsPuzzle() const
{
    return true;
}

void Puzzle::Restore(int index)
{
    const QuestionState* snapshot = SelectSnapshot(index);
    if (!snapshot)
        return;
    const QuestionState& state = *snapshot;
    SetX(state.x);
    SetY(state.y);
    SetRotationAngle(state.rotationAngle);
    SetPageOn(state.pageOn);
    SetOrder(state.order);
    ScaleTo(state.width, state.height);
}

void Puzzle::ScaleTo(int width, int height)
{
    // A puzzle without a build size (never built) keeps its scale rather than dividing by zero.
    const double xScale = m_buildWidth != 0 ? static_cast<double>(width) / m_buildWidth : 1.0;
    const double yScale = m_buildHeight != 0 ? static_cast<double>(height) / m_buildHeight : 1.0;
    Rescale(xScale, yScale);
    // Set after the kind's own scaling, which may round a product of the factors differently.
    m_width = width;
    m_height = height;
}

} // namespace vellomy
