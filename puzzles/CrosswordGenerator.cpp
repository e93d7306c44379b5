/*
 * Turns a word list into a crossword grid by repeated random tries. SetWordList has to come first:
 * it fills both the working words to lay out and the words and clues of the finished puzzle.
 * Generate writes a single word directly; otherwise it drops words that share no letter with
 * another, lets RunAttempts search for a grid, then reports the left-out words and erases them
 * from the words and clues.
 */
#include "puzzles/CrosswordGenerator.h"

#include "puzzles/CrosswordReporter.h"

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace vellomy
{

const wxString CrosswordGenerator::NoLettersToCross = "Word contains no letters to cross with.";
const wxString CrosswordGenerator::CouldNotPlace =
    "Algorithm could not place word given current word list.";

namespace
{
// The first word of every attempt starts here, with room for 30 letters to its right.
constexpr int StartColumn = 25;
constexpr int StartRow = 25;
} // namespace

void CrosswordGenerator::SetWordList(const WordList& list)
{
    for (const auto& [word, clue] : list)
    {
        m_workingWords.emplace(word, clue);
        m_wordsAndClues.emplace(word, clue);
    }
}

LetterCounts CrosswordGenerator::CountLetters(const CrosswordWordMap& words)
{
    LetterCounts counts;
    for (const auto& entry : words)
        counts.Add(entry.first);
    return counts;
}

// Letters are compared exactly, case included. Among cat, dog and tap, cat passes at the t of tap,
// while dog meets none of its letters and fails.
bool CrosswordGenerator::CheckIfWordPossible(const wxString& word) const
{
    const std::set<wxUniChar::value_type> letters(word.begin(), word.end());
    for (const auto& entry : m_workingWords)
    {
        if (entry.first == word)
            continue;
        for (const wxUniChar letter : entry.first)
            if (letters.count(letter.GetValue()) != 0)
                return true;
    }
    return false;
}

void CrosswordGenerator::LeaveOutWordsWithoutCrossings()
{
    // Copied first, because erasing from the map while walking it would invalidate the current
    // iterator. The order of removal does not matter, since a removed word shares no letter with
    // those that stay.
    std::vector<wxString> words;
    for (const auto& entry : m_workingWords)
        words.push_back(entry.first);
    for (const wxString& word : words)
        if (!CheckIfWordPossible(word))
        {
            m_impossibleWords.emplace(word, NoLettersToCross);
            m_workingWords.erase(word);
        }
}

void CrosswordGenerator::ReportLeftOutWords(CrosswordReporter& reporter)
{
    if (m_impossibleWords.empty())
        return;
    reporter.ShowUnplacedWords(m_impossibleWords);
    for (const auto& entry : m_impossibleWords)
        m_wordsAndClues.erase(entry.first);
}

CrosswordGenerator::Result CrosswordGenerator::Finish(std::unique_ptr<CrosswordGrid> grid,
                                                      bool showNumbers)
{
    // Numbers go in before the grid is moved, and the size is taken before the pointer is handed
    // over and left null.
    if (showNumbers)
        grid->FillNumbers();
    Result result;
    result.cells = grid->MoveToOrigin();
    result.grid = std::move(grid);
    return result;
}

CrosswordGenerator::Result CrosswordGenerator::Generate(int hintPercentage, bool showNumbers,
                                                        CrosswordReporter& reporter)
{
    // Made before anything else, as the grid that a lone word is written into; with hints on it
    // draws its hint lots first, which the rest of the random sequence follows.
    auto grid = std::make_unique<CrosswordGrid>(CrosswordGrid::MaxWidth, CrosswordGrid::MaxHeight,
                                                hintPercentage);
    const int wordCount = static_cast<int>(m_workingWords.size());
    // Counts the words before those without crossings are dropped: four words allow 900 attempts
    // even if one is then left out.
    m_maximumAttempts = 100 * wordCount + 500;
    m_attemptsMade = 0;

    if (wordCount == 1)
    {
        // CheckIfWordPossible would refuse a lone word for want of another to cross, so it is
        // written straight at the origin.
        const wxString& word = m_workingWords.begin()->first;
        grid->FillAcross(word, 0, 0);
        grid->InsertNumbering(0, 0, false, word);
        if (showNumbers)
            grid->FillNumbers();
        Result result;
        result.cells = wxSize(grid->FindWidth(), grid->FindHeight());
        result.grid = std::move(grid);
        return result;
    }

    LeaveOutWordsWithoutCrossings();
    if (m_workingWords.empty())
    {
        // No word crosses another: the puzzle is the first word alone.
        if (m_wordsAndClues.empty())
            return Result();
        const wxString word = m_wordsAndClues.begin()->first;
        // Has to precede the report, which would otherwise erase this word from the words and
        // clues too.
        m_impossibleWords.erase(word);
        ReportLeftOutWords(reporter);
        const int x = std::rand() % 3;
        const int y = std::rand() % 3;
        grid->FillAcross(word, x, y);
        grid->InsertNumbering(x, y, false, word);
        return Finish(std::move(grid), showNumbers);
    }

    grid = RunAttempts(hintPercentage, reporter);
    if (!grid)
    {
        reporter.EndAttempts();
        return Result();
    }
    grid->FillHoles();
    // The progress display ends before the left-out words are shown, so the two are not up
    // together.
    reporter.EndAttempts();
    for (const wxString& word : grid->GetUnplacedWords())
        m_impossibleWords.emplace(word, CouldNotPlace);
    ReportLeftOutWords(reporter);
    return Finish(std::move(grid), showNumbers);
}

std::unique_ptr<CrosswordGrid> CrosswordGenerator::RunAttempts(int hintPercentage,
                                                               CrosswordReporter& reporter)
{
    reporter.BeginAttempts(m_maximumAttempts);
    const LetterCounts counts = CountLetters(m_workingWords);
    std::vector<wxString> order;
    for (const auto& entry : m_workingWords)
        order.push_back(entry.first);
    const int wordCount = static_cast<int>(order.size());
    const bool plain = m_search == CrosswordGrid::Search::EveryCell;

    reporter.Pulse();
    std::unique_ptr<CrosswordGrid> best;
    int bestScore = 0;
    std::unique_ptr<CrosswordGrid> attempt;
    // Runs at least 10 attempts, then stops once a grid is kept. With a limit of 800, a first
    // success at attempt 4 still runs on to 10, one at 37 stops there, and none at all ends at 800
    // with null.
    do
    {
        // One grid serves every attempt: emptying it touches a few cells, a new one makes 6,000.
        if (attempt && !plain)
            attempt->Reset();
        else
            attempt = std::make_unique<CrosswordGrid>(CrosswordGrid::MaxWidth,
                                                      CrosswordGrid::MaxHeight, hintPercentage);
        attempt->FillAcross(order[0], StartColumn, StartRow);
        attempt->InsertNumbering(StartColumn, StartRow, false, order[0]);
        int score = 0;
        bool failed = false;
        for (int i = 1; i < wordCount; ++i)
        {
            const int value = attempt->FillOptimal(order[i], counts, m_search);
            if (value < 0)
            {
                failed = true;
                score = 0;
                // A failed attempt is never kept, so its remaining words need not be laid.
                if (!plain)
                    break;
            }
            else
                score += value;
        }
        // A tie keeps the earlier attempt, and a total of 0 is not kept. The grid is copied
        // because the next round empties or replaces attempt.
        if (!failed && score > bestScore)
        {
            best = std::make_unique<CrosswordGrid>(attempt.get());
            bestScore = score;
        }
        ++m_attemptsMade;
        reporter.Pulse();
        // Reorders the words for the next attempt. The random index may be 0, so the opening word
        // can change too: with three words, i = 1 picks from 0 to 1 and i = 2 from 0 to 2.
        for (int i = 1; i < wordCount; ++i)
            std::swap(order[i], order[std::rand() % (i + 1)]);
    } while (m_attemptsMade < MinimumAttempts || (!best && m_attemptsMade < m_maximumAttempts));
    return best;
}

} // namespace vellomy
