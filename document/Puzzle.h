#pragma once
// The abstract base of the puzzles: their size at build time and rescaling on undo.
#include "document/Question.h"

namespace vellomy
{

/// A puzzle: an object that was built at one size and scales itself from it.
class Puzzle : public Question
{
public:
    Puzzle();
    ~Puzzle() override;

    /// Puts snapshot `index` back, then rescales from the build-time size.
    void Restore(int index) override;
    bool IsPuzzle() const override;

    /// Scales the puzzle from its build-time size by the two factors.
    virtual void Rescale(double xScale, double yScale) = 0;
    /// Gives the puzzle a size in whole page units and scales it from its build-time size to
    /// exactly that size. The file keeps whole units and a puzzle read back scales from them, so
    /// a puzzle sized this way draws the same before it is saved and after it is opened again.
    void ScaleTo(int width, int height);

    /// Whether the puzzle is drawn with a shadow; kinds without one answer false.
    virtual bool GetIsShadow() const { return false; }
    /// Turns the shadow on or off; kinds without one ignore it.
    virtual void SetIsShadow(bool) {}

    int GetBuildWidth() const { return m_buildWidth; }
    int GetBuildHeight() const { return m_buildHeight; }

protected:
    /// Width and height when the puzzle was built (stored by the puzzle as "origwidth",
    /// "origheight").
    int m_buildWidth = 0;
    int m_buildHeight = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(Puzzle);
};

} // namespace vellomy
