#pragma once
#include "document/WordList.h"
#include "puzzles/CrosswordGrid.h"
#include "puzzles/LetterCounts.h"
#include "puzzles/ltstr.h"

#include <wx/gdicmn.h>

#include <map>
#include <memory>

namespace vellomy
{

class CrosswordReporter;

/// Builds crossword grids from a word list: many randomized attempts, each laying every word at
/// its best-scoring crossing; the attempt with the highest total wins.
class CrosswordGenerator
{
public:
    static constexpr int MinimumAttempts = 10;
    static const wxString NoLettersToCross;
    static const wxString CouldNotPlace;

    /// A finished grid (null when building failed) and its cropped size in cells.
    struct Result
    {
        std::unique_ptr<CrosswordGrid> grid;
        wxSize cells;
    };

    /// Adds every word with its clue; a word already present keeps its first clue.
    void SetWordList(const WordList& list);
    /// The words that stand in the puzzle once it is built, with their clues.
    WordList& GetWordsAndClues() { return m_wordsAndClues; }
    const WordList& GetWordsAndClues() const { return m_wordsAndClues; }
    /// The words that building lays out: only those that can cross another word.
    const CrosswordWordMap& GetWorkingWords() const { return m_workingWords; }
    /// Words ever left out, with the reason; kept for the generator's life.
    const std::map<wxString, wxString>& GetImpossibleWords() const { return m_impossibleWords; }
    int GetMaximumAttempts() const { return m_maximumAttempts; }
    int GetAttemptsMade() const { return m_attemptsMade; }

    /// EveryCell is the plain search: every start cell valued, every word of a failed attempt
    /// laid, a new grid for every attempt. Slower, with the same result; tests compare the two.
    void SetSearch(CrosswordGrid::Search search) { m_search = search; }

    static LetterCounts CountLetters(const CrosswordWordMap& words);
    /// True when some other working word shares a letter with the word.
    bool CheckIfWordPossible(const wxString& word) const;

    /// Builds a grid of 60 × 100 cells; the words left out are reported and erased from the
    /// words and clues.
    Result Generate(int hintPercentage, bool showNumbers, CrosswordReporter& reporter);

private:
    void LeaveOutWordsWithoutCrossings();
    void ReportLeftOutWords(CrosswordReporter& reporter);
    std::unique_ptr<CrosswordGrid> RunAttempts(int hintPercentage, CrosswordReporter& reporter);
    static Result Finish(std::unique_ptr<CrosswordGrid> grid, bool showNumbers);

    CrosswordWordMap m_workingWords;
    WordList m_wordsAndClues;
    std::map<wxString, wxString> m_impossibleWords;
    int m_maximumAttempts = 0;
    int m_attemptsMade = 0;
    CrosswordGrid::Search m_search = CrosswordGrid::Search::NearLetters;
};

} // namespace vellomy
