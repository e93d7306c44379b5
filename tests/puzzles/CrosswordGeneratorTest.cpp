/*
 * Builds crosswords from word lists and checks the finished grid, the words kept or left out, and
 * the calls made to the reporter. The generator draws from the global std::rand sequence, so a
 * test that needs a repeatable build calls std::srand first. RecordingReporter notes progress
 * calls and unplaced words; tests with no interest in them pass a plain CrosswordReporter. Small
 * lists are compared with exact letters, larger seeded ones go through ExpectSoundCrossword, which
 * checks rules instead of a fixed picture. The two searches are also run side by side and must
 * agree even in the random numbers they use up.
 */
#include "CrosswordTestSupport.h"

#include "puzzles/CrosswordGenerator.h"
#include "puzzles/CrosswordReporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <set>

namespace vellomy
{
namespace
{

using Search = CrosswordGrid::Search;
using Reasons = std::map<wxString, wxString>;

// Counts the calls and keeps what is handed over with them. The vector shown gets one entry per
// ShowUnplacedWords call, so a test can tell no call from a call without reasons.
class RecordingReporter : public CrosswordReporter
{
public:
    void BeginAttempts(int maximum) override
    {
        ++begun;
        // The parameter hides the field of the same name, so this-> is needed to store it.
        this->maximum = maximum;
    }
    void Pulse() override { ++pulses; }
    void EndAttempts() override { ++ended; }
    void ShowUnplacedWords(const Reasons& reasons) override { shown.push_back(reasons); }

    int begun = 0;
    int maximum = 0;
    int pulses = 0;
    int ended = 0;
    std::vector<Reasons> shown;
};

using test::Words;

// Drops the clues, so that lists compare by their words alone.
std::set<wxString> KeysOf(const WordList& list)
{
    std::set<wxString> keys;
    for (const auto& entry : list)
        keys.insert(entry.first);
    return keys;
}

TEST(CrosswordGeneratorTest, OneWordStandsAcrossAtTheCorner)
{
    for (const bool numbers : {true, false})
    {
        CrosswordGenerator generator;
        generator.SetWordList(Words({"CAT"}));
        RecordingReporter reporter;
        const auto result = generator.Generate(0, numbers, reporter);
        ASSERT_TRUE(result.grid);
        // The size is one cell more than the letters in both directions: three letters in one row
        // give 4 by 2.
        EXPECT_EQ(result.cells, wxSize(4, 2));
        EXPECT_EQ(test::GridLetters(*result.grid), "CAT\n");
        EXPECT_EQ(result.grid->GetCell(0, 0)->GetLetter(), 'C');
        EXPECT_EQ(result.grid->GetCell(0, 0)->GetNumber(), numbers ? 1 : 0);
        EXPECT_EQ(reporter.begun, 0) << "no progress for one word";
        EXPECT_TRUE(reporter.shown.empty());
    }
}

// The word kept is the longest or, among equals, the first in character order. Capitals come
// before small letters there, so CAT stays and cat is left out. With nothing to cross it the grid
// is done without any attempts, hence no BeginAttempts call.
TEST(CrosswordGeneratorTest, WordsWithoutCommonLettersLeaveTheFirstWordAlone)
{
    const struct
    {
        WordList list;
        const char* kept;
        const char* leftOut;
    } cases[] = {
        {Words({"CAT", "DOG"}), "CAT", "DOG"},
        {Words({"cat", "CAT"}), "CAT", "cat"}, // letters are compared with their case
    };
    for (const auto& c : cases)
    {
        std::srand(3);
        CrosswordGenerator generator;
        generator.SetWordList(c.list);
        for (int run = 0; run < 2; ++run) // building again gives the same and reports again
        {
            RecordingReporter reporter;
            const auto result = generator.Generate(0, true, reporter);
            ASSERT_TRUE(result.grid);
            EXPECT_EQ(test::GridLetters(*result.grid), std::string(c.kept) + "\n");
            EXPECT_EQ(result.cells, wxSize(4, 2));
            EXPECT_EQ(result.grid->GetNumberedPlacements().begin()->first.number, 1);
            ASSERT_EQ(reporter.shown.size(), 1u);
            EXPECT_EQ(reporter.shown[0],
                      (Reasons{{c.leftOut, "Word contains no letters to cross with."}}));
            // The list the generator hands out shrinks to the words in the grid, yet the next run
            // must still know the left-out word and report it again.
            EXPECT_EQ(KeysOf(generator.GetWordsAndClues()), std::set<wxString>{c.kept});
            EXPECT_EQ(reporter.begun, 0);
        }
    }
}

// The only letter in both words is A. A letter's value falls as its share of all letters grows, so
// these crossings add no score and no attempt succeeds. The generator uses up its attempts and
// returns no grid. The words do share a letter, so neither is reported as impossible to cross.
TEST(CrosswordGeneratorTest, SameLetterEverywhereNeverScores)
{
    for (const Search search : {Search::NearLetters, Search::EveryCell})
    {
        CrosswordGenerator generator;
        generator.SetSearch(search);
        generator.SetWordList(Words({"AA", "AAA"}));
        RecordingReporter reporter;
        const auto result = generator.Generate(0, true, reporter);
        EXPECT_FALSE(result.grid);
        EXPECT_EQ(generator.GetAttemptsMade(), 700);
        EXPECT_EQ(reporter.maximum, 700);
        EXPECT_EQ(reporter.pulses, 701) << "once before the attempts and once after each";
        EXPECT_EQ(reporter.begun, 1);
        EXPECT_EQ(reporter.ended, 1);
        EXPECT_TRUE(reporter.shown.empty());
    }
}

// Leaving out XYZ must not stop the other two: CAT and TOP share the T, so attempts are made and
// ended once in both runs.
TEST(CrosswordGeneratorTest, WordWithoutCrossingsIsLeftOutOfTheOthers)
{
    std::srand(5);
    CrosswordGenerator generator;
    generator.SetWordList(Words({"CAT", "TOP", "XYZ"}));
    for (int run = 0; run < 2; ++run)
    {
        RecordingReporter reporter;
        const auto result = generator.Generate(0, true, reporter);
        ASSERT_TRUE(result.grid);
        EXPECT_EQ(result.grid->GetPlacements().size(), 2u);
        ASSERT_EQ(reporter.shown.size(), 1u);
        EXPECT_EQ(reporter.shown[0], (Reasons{{"XYZ", "Word contains no letters to cross with."}}));
        EXPECT_EQ(KeysOf(generator.GetWordsAndClues()), (std::set<wxString>{"CAT", "TOP"}));
        EXPECT_EQ(reporter.ended, 1);
    }
}

// In the second list later attempts reach the same score as the first. A tie must not replace the
// grid already held, so ACT stays the opening word.
TEST(CrosswordGeneratorTest, FirstAttemptStartsWithTheLongestWordAndKeepsItsScore)
{
    const struct
    {
        WordList list;
        const char* first;
    } cases[] = {
        {Words({"XB", "ABCDE"}), "ABCDE"},
        {Words({"CAT", "ACT"}), "ACT"}, // equally long: character order; every attempt ties
    };
    for (const auto& c : cases)
    {
        std::srand(1);
        CrosswordGenerator generator;
        generator.SetWordList(c.list);
        CrosswordReporter silent;
        const auto result = generator.Generate(0, false, silent);
        ASSERT_TRUE(result.grid);
        // Placements keep the array position where a word was laid, so the opening word is still
        // found at (25, 25) after the cells were moved to the origin.
        const auto& [placement, word] = *result.grid->GetPlacements().find(CWPlacement{25, 25});
        EXPECT_EQ(word, c.first);
        EXPECT_FALSE(placement.down);
    }
}

// Every word reads right, words meet only where they cross, nothing touches, all words hang
// together, numbers grow with distance, enclosed holes are dark.
void ExpectSoundCrossword(const CrosswordGrid& grid, const WordList& wordsAndClues)
{
    // A failed ASSERT leaves this function only; the calling test goes on.
    std::map<std::pair<int, int>, std::pair<int, int>> cover; // cell -> (across, down) words
    std::set<wxString> placed;
    std::vector<std::vector<std::pair<int, int>>> cellsOfWord;
    for (const auto& [p, word] : grid.GetPlacements())
    {
        placed.insert(word);
        const int dx = p.down ? 0 : 1;
        const int dy = p.down ? 1 : 0;
        const int n = static_cast<int>(word.length());
        cellsOfWord.emplace_back();
        for (int i = 0; i < n; ++i)
        {
            // Placement coordinates index the cell array directly. Moving the grid to the origin
            // changes the position a cell reports, not the slot it is stored in.
            const CrosswordCell* cell = grid.GetCell(p.x + i * dx, p.y + i * dy);
            ASSERT_NE(cell, nullptr) << word;
            EXPECT_EQ(cell->GetLetter(), word[i]) << word;
            // A cell seen for the first time starts at (0, 0). Where an across and a down word
            // cross it ends at (1, 1).
            auto& count = cover[{p.x + i * dx, p.y + i * dy}];
            (p.down ? count.second : count.first) += 1;
            cellsOfWord.back().emplace_back(p.x + i * dx, p.y + i * dy);
        }
        // The cells just before the first letter and just after the last must be empty or outside
        // the grid, or the word would read on. For CAT across from (25, 25) they are (24, 25) and
        // (28, 25).
        for (const auto& [x, y] :
             {std::pair(p.x - dx, p.y - dy), std::pair(p.x + n * dx, p.y + n * dy)})
        {
            const CrosswordCell* beyond = grid.GetCell(x, y);
            EXPECT_TRUE(!beyond || !beyond->GetIsFilled()) << word << " runs on";
        }
    }
    EXPECT_EQ(placed, KeysOf(wordsAndClues));

    int lettered = 0;
    for (int x = 0; x < grid.GetWidth(); ++x)
        for (int y = 0; y < grid.GetHeight(); ++y)
        {
            const CrosswordCell* cell = grid.GetCell(x, y);
            // GetCell gives null outside the grid, so the missing neighbours of a border cell
            // count as not filled.
            const auto filled = [&](int cx, int cy)
            {
                const CrosswordCell* c = grid.GetCell(cx, cy);
                return c && c->GetIsFilled();
            };
            if (!cell->GetIsFilled())
            {
                // A hole is dark only with letters on all four sides and away from the border. The
                // comparison works both ways, so a dark cell with an open side fails as well.
                const bool enclosed = x > 0 && y > 0 && x < grid.GetWidth() - 1 &&
                                      y < grid.GetHeight() - 1 && filled(x - 1, y) &&
                                      filled(x + 1, y) && filled(x, y - 1) && filled(x, y + 1);
                EXPECT_EQ(cell->GetIsDark(), enclosed) << x << ',' << y;
                continue;
            }
            ++lettered;
            const auto found = cover.find({x, y});
            ASSERT_NE(found, cover.end()) << "stray letter at " << x << ',' << y;
            const auto [across, down] = found->second;
            EXPECT_LE(across, 1);
            EXPECT_LE(down, 1);
            // A letter of a single word may have neighbours only along that word. At a crossing
            // both lines run on, so nothing is asked there.
            if (across == 1 && down == 0)
            {
                EXPECT_FALSE(filled(x, y - 1) || filled(x, y + 1))
                    << "touches at " << x << ',' << y;
            }
            if (down == 1 && across == 0)
            {
                EXPECT_FALSE(filled(x - 1, y) || filled(x + 1, y))
                    << "touches at " << x << ',' << y;
            }
        }
    // Every lettered cell was found in cover above, so equal counts mean that no covered cell
    // lacks its letter.
    EXPECT_EQ(lettered, static_cast<int>(cover.size()));

    // All words hang together through their crossings.
    std::vector<int> group(cellsOfWord.size());
    // Each word starts as its own group, and root follows the links until a word points to itself.
    // Shared cells link groups, so a connected grid ends with a single root.
    std::iota(group.begin(), group.end(), 0);
    const auto root = [&](int i)
    {
        while (group[i] != i)
            i = group[i];
        return i;
    };
    std::map<std::pair<int, int>, int> firstWordAt;
    for (int w = 0; w < static_cast<int>(cellsOfWord.size()); ++w)
        for (const auto& at : cellsOfWord[w])
        {
            // emplace leaves an existing entry alone and returns it, so the second word to reach a
            // cell finds the first one there and joins its group. For CAT and TOP this happens at
            // the T.
            const auto [it, fresh] = firstWordAt.emplace(at, w);
            if (!fresh)
                group[root(w)] = root(it->second);
        }
    for (int w = 0; w < static_cast<int>(cellsOfWord.size()); ++w)
        EXPECT_EQ(root(w), root(0)) << "word " << w << " stands apart";

    // First numbering: numbers grow with distance and match the numbers in the cells.
    int last = 0;
    double lastDistance = -1;
    for (const auto& [p, word] : grid.GetNumberedPlacements())
    {
        const double distance = std::sqrt(double(p.x) * p.x + double(p.y) * p.y);
        EXPECT_GE(distance, lastDistance);
        EXPECT_EQ(p.number, grid.GetCell(p.x, p.y)->GetNumber()) << word;
        // A number repeats when an across and a down word start in the same cell and otherwise
        // goes up by one: 1, 1, 2 passes, 1, 3 does not.
        EXPECT_TRUE(p.number == last || p.number == last + 1) << word;
        last = p.number;
        lastDistance = distance;
    }
}

// Four seeds for three list sizes make 12 builds. The seed fixes both the word list and the random
// sequence, so the trace message is enough to repeat a failure.
TEST(CrosswordGeneratorTest, SeededCrosswordsAreSound)
{
    for (const int size : {10, 30, 60})
        for (unsigned seed = 1; seed <= 4; ++seed)
        {
            SCOPED_TRACE(testing::Message() << size << " words, seed " << seed);
            std::srand(seed);
            CrosswordGenerator generator;
            generator.SetWordList(test::SeededWordList(seed, size));
            RecordingReporter reporter;
            const auto result = generator.Generate(0, true, reporter);
            ASSERT_TRUE(result.grid);
            ExpectSoundCrossword(*result.grid, generator.GetWordsAndClues());
            // A word is either kept or reported, so no reported word may remain in the generator's
            // list.
            for (const auto& reasons : reporter.shown)
                for (const auto& [word, reason] : reasons)
                    EXPECT_EQ(generator.GetWordsAndClues().count(word), 0u) << word;
            // FindWidth lies two past the last lettered column, which makes the difference one
            // more than the columns used. For CAT in columns 25 to 27 it is 29 - 25 = 4.
            const int cellsAcross = result.grid->FindWidth() - result.grid->FindMinX();
            const int cellsDown = result.grid->FindHeight() - result.grid->FindMinY();
            EXPECT_EQ(result.cells, wxSize(cellsAcross, cellsDown));
        }
}

TEST(CrosswordGeneratorTest, SameSeedSameGrid)
{
    std::string first;
    for (int run = 0; run < 2; ++run)
    {
        // Seeding belongs inside the loop: without it the second run would continue the sequence
        // where the first one stopped.
        std::srand(42);
        CrosswordGenerator generator;
        generator.SetWordList(test::SeededWordList(9, 25));
        CrosswordReporter silent;
        const auto result = generator.Generate(0, true, silent);
        ASSERT_TRUE(result.grid);
        const std::string text = test::DescribeGrid(*result.grid);
        if (run == 0)
            first = text;
        else
            EXPECT_EQ(text, first);
    }
}

// Builds with the search near placed letters and with the plain scan of every cell (laying every
// word of failed attempts too): grids, reports and the random sequence afterwards must agree.
TEST(CrosswordGeneratorTest, FastSearchBuildsWhatThePlainSearchBuilds)
{
    // What one build leaves behind. The field grid stays empty when no crossword came out, so two
    // failed builds compare equal there.
    struct Outcome
    {
        std::string grid;
        wxSize cells;
        Reasons impossible;
        std::set<wxString> words;
        int attempts = 0;
        int nextRandom = 0;
    };
    const auto build = [](const WordList& list, unsigned seed, int hints, Search search)
    {
        std::srand(seed);
        CrosswordGenerator generator;
        generator.SetSearch(search);
        generator.SetWordList(list);
        CrosswordReporter silent;
        const auto result = generator.Generate(hints, true, silent);
        Outcome outcome;
        if (result.grid)
            outcome.grid = test::DescribeGrid(*result.grid);
        outcome.cells = result.cells;
        outcome.impossible = generator.GetImpossibleWords();
        outcome.words = KeysOf(generator.GetWordsAndClues());
        outcome.attempts = generator.GetAttemptsMade();
        // Taken straight after the build, this number shows how far the sequence has moved. A
        // search that draws more or fewer numbers would change later builds even if this grid were
        // the same.
        outcome.nextRandom = std::rand();
        return outcome;
    };
    std::vector<WordList> lists;
    // Nine seeded lists come from here, each with its own seed: 31 + 6 = 37 for the first, 93 + 18
    // = 111 for the last.
    for (unsigned seed = 1; seed <= 3; ++seed)
        for (const int size : {6, 12, 18})
            lists.push_back(test::SeededWordList(seed * 31 + size, size));
    lists.push_back(Words({"XAXB", "YAY", "ZAZB", "QAQ", "WAW"})); // competes for few crossings
    lists.push_back(Words({"ABBA", "BAAB", "AB", "BA", "ABAB"}));
    lists.push_back(WordList{{wxString::FromUTF8("ÉTÉ"), ""},
                             {wxString::FromUTF8("CAFÉ"), ""},
                             {wxString::FromUTF8("ÉCOLE"), ""},
                             {"LOCAL", ""}});
    unsigned seed = 100;
    for (const WordList& list : lists)
        for (const int hints : {0, 30})
        {
            // Raised before use, so the first pair of builds has seed 101. Both builds of a pair
            // share it, which leaves the search as the only difference.
            ++seed;
            const Outcome fast = build(list, seed, hints, Search::NearLetters);
            const Outcome plain = build(list, seed, hints, Search::EveryCell);
            SCOPED_TRACE(testing::Message() << "seed " << seed << " hints " << hints);
            EXPECT_EQ(fast.grid, plain.grid);
            EXPECT_EQ(fast.cells, plain.cells);
            EXPECT_EQ(fast.impossible, plain.impossible);
            EXPECT_EQ(fast.words, plain.words);
            EXPECT_EQ(fast.attempts, plain.attempts);
            EXPECT_EQ(fast.nextRandom, plain.nextRandom);
        }
}

TEST(CrosswordGeneratorTest, LettersBeyondOneByteCross)
{
    // É is two bytes in UTF-8; counted and compared as one letter it is the only shared one.
    std::srand(2);
    CrosswordGenerator generator;
    WordList list;
    list.emplace(wxString::FromUTF8("ÉTÉ"), "summer");
    list.emplace(wxString::FromUTF8("CAFÉ"), "coffee");
    // CAFÉ has four letters and goes first, with its É in column 28. ÉTÉ can then only go down
    // through that cell, starting in row 23 or in row 25.
    generator.SetWordList(list);
    RecordingReporter reporter;
    const auto result = generator.Generate(0, true, reporter);
    ASSERT_TRUE(result.grid);
    EXPECT_TRUE(reporter.shown.empty());
    // Equal values: the start nearest the top wins, so ÉTÉ ends on the É of CAFÉ.
    EXPECT_EQ(test::GridLetters(*result.grid), "...É\n...T\nCAFÉ\n");
}

TEST(CrosswordGeneratorTest, EmptyListBuildsNothing)
{
    CrosswordGenerator generator;
    CrosswordReporter silent;
    EXPECT_FALSE(generator.Generate(0, true, silent).grid);
}

} // namespace
} // namespace vellomy
