/*
 * Builds, scales, draws, saves and reads a crossword on a page. The words go into the generator,
 * whose grid replaces the present one only when building succeeds; drawing, shadow and numbering
 * then work on that grid, which is null after a failed first build. The size on the page is the
 * build size times one scale for each direction, and Rescale applies both. Save writes the hint
 * share before the grid block, because Read hands the share to the new grid when it meets that
 * block.
 */
#include "puzzles/CrosswordPuzzle.h"

#include "document/QuestionFactory.h"
#include "document/ScopedUserScale.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"
#include "puzzles/WordClueTag.h"

#include <wx/dc.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vellomy
{

wxIMPLEMENT_CLASS(CrosswordPuzzle, Puzzle);

namespace
{
// Side of the page size and of the build size until a built grid or the document gives others.
constexpr int StartSize = 400;
} // namespace

// Starts with a grid of the largest size, so m_grid is set even when the document holds no grid
// block.
CrosswordPuzzle::CrosswordPuzzle()
    : m_grid(std::make_unique<CrosswordGrid>(CrosswordGrid::MaxWidth, CrosswordGrid::MaxHeight, 0)),
      m_reporter(std::make_unique<CrosswordReporter>())
{
    SetUpObject();
}

// The reporter and the words must be in place before the building, which uses both. m_grid stays
// null when the building fails.
CrosswordPuzzle::CrosswordPuzzle(const WordList& list, bool showNumbers,
                                 std::unique_ptr<CrosswordReporter> reporter)
    : m_showNumbers(showNumbers)
{
    SetUpObject();
    SetReporter(std::move(reporter));
    SetWordList(list);
    m_successful = GenerateCrossword();
}

void CrosswordPuzzle::SetUpObject()
{
    m_questionType = QuestionType::CrosswordPuzzle;
    m_width = m_height = StartSize;
    m_buildWidth = m_buildHeight = StartSize;
    m_isSelectable = true;
    m_customPlacement = true;
}

CrosswordPuzzle::~CrosswordPuzzle() = default;

void CrosswordPuzzle::Register(QuestionFactory& factory)
{
    factory.Register<CrosswordPuzzle>(QuestionType::CrosswordPuzzle);
}

// Keeps m_reporter from being null, since GenerateCrossword dereferences it without a check.
void CrosswordPuzzle::SetReporter(std::unique_ptr<CrosswordReporter> reporter)
{
    m_reporter = reporter ? std::move(reporter) : std::make_unique<CrosswordReporter>();
}

bool CrosswordPuzzle::GenerateCrossword()
{
    CrosswordGenerator::Result result =
        m_generator.Generate(m_hintPercentage, m_showNumbers, *m_reporter);
    // Neither the grid nor the sizes have been touched yet, so leaving here keeps them as they
    // were.
    if (!result.grid)
        return false;
    m_grid = std::move(result.grid);
    m_width = Utility::Round(result.cells.x * CrosswordCell::Size * m_xScale);
    m_height = Utility::Round(result.cells.y * CrosswordCell::Size * m_yScale);
    m_buildWidth = m_width;
    m_buildHeight = m_height;
    return true;
}

void CrosswordPuzzle::Regenerate()
{
    GenerateCrossword();
}

// The empty map is static so that the returned reference outlives the call.
const CWPlacementMap& CrosswordPuzzle::GetNumberClueAssociation()
{
    static const CWPlacementMap none;
    return m_grid ? m_grid->FillNumbers() : none;
}

// Works from the build size, not the present one, so repeated scaling piles up no rounding errors:
// a build width of 400 gives 600 at 1.5 and 400 again at 1.0.
void CrosswordPuzzle::Rescale(double xScale, double yScale)
{
    m_xScale = xScale;
    m_yScale = yScale;
    // Rounded, not cut: a size that was not changed comes back exactly.
    m_height = Utility::Round(yScale * m_buildHeight);
    m_width = Utility::Round(xScale * m_buildWidth);
}

bool CrosswordPuzzle::GetIsShadow() const
{
    return m_grid && m_grid->GetIsShadow();
}

// The setting lives in the grid alone, so without a grid the call has no effect.
void CrosswordPuzzle::SetIsShadow(bool shadow)
{
    if (m_grid)
        m_grid->SetIsShadow(shadow);
}

void CrosswordPuzzle::SetFillColour(const wxColour& colour)
{
    m_fillColour = colour;
    if (m_grid)
        m_grid->SetFillColour(colour);
}

// The stored share also goes to the generator at the next build and into the document.
void CrosswordPuzzle::SetHintPercentage(int percentage)
{
    m_hintPercentage = percentage;
    if (m_grid)
        m_grid->SetHintPercentage(percentage);
}

// The larger scale serves both directions, and rounding up keeps part of a unit from being cut
// off.
int CrosswordPuzzle::GetReach() const
{
    return static_cast<int>(std::ceil(CrosswordCell::ShadowOffset * std::max(m_xScale, m_yScale)));
}

void CrosswordPuzzle::DrawGrid(wxDC& dc, double zoom, int x, int y)
{
    const double xFactor = zoom * m_xScale;
    const double yFactor = zoom * m_yScale;
    // The factors are checked before they are used as divisors below.
    if (!m_grid || !ScopedUserScale::CanDraw(xFactor, yFactor))
        return;
    ScopedUserScale scale(dc, xFactor, yFactor);
    // A device that reports no resolution gets a margin of 10, counted in scaled units.
    const int margin = dc.GetPPI().x == 0 ? 10 : 0;
    // The scale multiplies positions too, so they are divided by it first: at zoom 2 and scale
    // 1.5, x = 300 becomes 100 and lands on 300 again.
    m_grid->Draw(dc, zoom, static_cast<int>(x / xFactor) + margin,
                 static_cast<int>(y / yFactor) + margin, m_showAnswer);
}

void CrosswordPuzzle::Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY)
{
    DrawGrid(dc, zoom, x + pageX, y + pageY);
}

void CrosswordPuzzle::Print(wxDC& dc, int, int, const PageUnderlay&)
{
    // Puzzles do not turn, so the object's own position is where the cell puts it.
    DrawGrid(dc, 1.0, m_x, m_y);
}

bool CrosswordPuzzle::Save(TagWriter& out)
{
    SaveBase(out);
    const WordList& words = GetWordsAndClues();
    out.WriteTag("numberwords", static_cast<int>(words.size()));
    out.WriteTag("givehints", m_hintPercentage);
    out.WriteTag("origheight", m_buildHeight);
    out.WriteTag("origwidth", m_buildWidth);
    out.WriteTag("fillcolour", Utility::ColourToString(m_fillColour));
    out.WriteTag("shownumbers", m_showNumbers ? 1 : 0);
    WordClueTag::Write(out, words);
    if (m_grid)
    {
        out.WriteTag("shadow", m_grid->GetIsShadow() ? 1 : 0);
        out.Write("<crosswordgrid>\n");
        m_grid->Save(out);
        out.Write("</crosswordgrid>\n");
    }
    return out.IsOk();
}

bool CrosswordPuzzle::Read(TagReader& in)
{
    // Held back until the closing tag, because a grid block replaces the grid and its shadow
    // setting with it. Without a shadow tag the shadow is on.
    bool shadow = true;
    std::string name;
    while (Utility::NextTag(in, name))
    {
        if (name == "/q")
        {
            if (!m_grid || m_buildWidth <= 0 || m_buildHeight <= 0)
                return false;
            // The scale is worked out from the saved sizes: a width of 600 over a build width of
            // 400 gives 1.5. Without the casts, integer division would give 1.
            Rescale(static_cast<double>(m_width) / m_buildWidth,
                    static_cast<double>(m_height) / m_buildHeight);
            m_grid->FillHoles();
            m_grid->SetIsShadow(shadow);
            m_grid->SetFillColour(m_fillColour);
            return true;
        }
        if (!ReadBase(in, name))
            return false;
        // The count in numberwords is read but not kept; the words come from the wordclue tags.
        int value = 0;
        if (name == "numberwords" || name == "shadow" || name == "shownumbers" ||
            name == "givehints")
        {
            // A share of the letters, as the options dialog sets it.
            const int most = name == "givehints" ? 100 : INT_MAX;
            if (!Utility::GetTagInt(in, value, name == "givehints" ? 0 : INT_MIN, most))
                return false;
            if (name == "shadow")
                shadow = value != 0;
            else if (name == "shownumbers")
                m_showNumbers = value != 0;
            else if (name == "givehints")
                m_hintPercentage = value;
        }
        else if (name == "origheight" || name == "origwidth")
        {
            // The build-time size divides every later size: it must be a real size.
            if (!Utility::GetTagInt(in, name == "origheight" ? m_buildHeight : m_buildWidth, 1,
                                    MaxCoordinate))
                return false;
        }
        else if (name == "fillcolour")
            Utility::ColourFromString(Utility::GetTagBytes(in, Utility::MaxColourBytes),
                                      m_fillColour);
        else if (name == "wordclue")
        {
            if (!WordClueTag::Read(in, GetWordsAndClues()))
                return false;
        }
        else if (name == "crosswordgrid")
        {
            // A broken grid block refuses the object: the rest of the block is no tag of ours.
            auto grid = std::make_unique<CrosswordGrid>(CrosswordGrid::MaxWidth,
                                                        CrosswordGrid::MaxHeight, m_hintPercentage);
            if (!grid->Read(in))
                return false;
            m_grid = std::move(grid);
        }
    }
    return false; // the input ended inside the object
}

} // namespace vellomy
