#pragma once
#include "document/Puzzle.h"
#include "document/WordList.h"
#include "puzzles/CWPlacement.h"
#include "puzzles/CrosswordGenerator.h"
#include "puzzles/CrosswordGrid.h"
#include "puzzles/CrosswordReporter.h"

#include <wx/colour.h>

#include <memory>

namespace vellomy
{

class QuestionFactory;

/// A crossword on the page, built from a word list; with numbers off, a framework puzzle.
class CrosswordPuzzle : public Puzzle
{
public:
    /// The empty puzzle that the document reader fills.
    CrosswordPuzzle();
    /// Builds the puzzle from the list at once; IsSuccessful tells whether it worked. The
    /// reporter shows the building (none: building shows nothing).
    CrosswordPuzzle(const WordList& list, bool showNumbers,
                    std::unique_ptr<CrosswordReporter> reporter = nullptr);
    ~CrosswordPuzzle() override;

    /// Lets the document reader make crosswords (kind 2, framework puzzles included).
    static void Register(QuestionFactory& factory);

    void Print(wxDC& dc, int x, int y, const PageUnderlay& underlay) override;
    void Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY) override;
    bool Save(TagWriter& out) override;
    bool Read(TagReader& in) override;
    /// Builds a new grid from the same words; when that fails the present grid stays.
    void Regenerate() override;
    void Rescale(double xScale, double yScale) override;
    /// The shadows of the last row and column, at the puzzle's scale.
    int GetReach() const override;

    bool IsSuccessful() const { return m_successful; }
    /// The words that stand in the puzzle, with their clues.
    WordList& GetWordsAndClues() { return m_generator.GetWordsAndClues(); }
    /// Numbers the grid and answers its numbered placements; entries numbered 0 repeat an
    /// earlier numbering. Empty without a grid.
    const CWPlacementMap& GetNumberClueAssociation();
    /// Adds the words with their clues; a word already present keeps its first clue.
    void SetWordList(const WordList& list) { m_generator.SetWordList(list); }
    /// Builds a grid; false (keeping any present grid) when building failed.
    bool GenerateCrossword();

    bool GetShowNumbers() const { return m_showNumbers; }
    void SetShowNumbers(bool on) { m_showNumbers = on; }
    bool GetIsShadow() const override;
    void SetIsShadow(bool shadow) override;
    wxColour GetFillColour() const { return m_fillColour; }
    void SetFillColour(const wxColour& colour);
    int GetHintPercentage() const { return m_hintPercentage; }
    /// Stores the share of letters shown as hints; every letter cell rolls its hint anew.
    void SetHintPercentage(int percentage);
    double GetXScale() const { return m_xScale; }
    double GetYScale() const { return m_yScale; }
    const CrosswordGrid* GetGrid() const { return m_grid.get(); }
    const CrosswordGenerator& GetGenerator() const { return m_generator; }
    void SetReporter(std::unique_ptr<CrosswordReporter> reporter);

private:
    /// The page-object settings both constructors share.
    void SetUpObject();
    void DrawGrid(wxDC& dc, double zoom, int x, int y);

    CrosswordGenerator m_generator; ///< the words, the words left out and the attempts
    int m_hintPercentage = 0;
    wxColour m_fillColour = CrosswordGrid::DefaultFillColour();
    bool m_showNumbers = true;
    bool m_successful = true;
    double m_xScale = 1.0;
    double m_yScale = 1.0;
    std::unique_ptr<CrosswordGrid> m_grid;
    std::unique_ptr<CrosswordReporter> m_reporter;

    wxDECLARE_CLASS(CrosswordPuzzle);
};

} // namespace vellomy
