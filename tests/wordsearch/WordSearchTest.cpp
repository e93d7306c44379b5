/*
 * Tests the word-search question as a whole: how it hides a list in its grid, what size and
 * picture follow, and how it is stored in a document. The seed is set before construction, because
 * building a puzzle already shuffles, places, fills and crops. ReadingAt and Readings look for
 * words as a solver would, and the results are compared with the cells that HiddenWordCells and
 * RecordCells take from the placement records. SaveObject and ReadObject carry a puzzle to text
 * and back. Inked and RedPixels judge the painted image, where red stands for the answer outlines.
 */
#include "wordsearch/WordSearch.h"
#include "Rendering.h"
#include "document/Document.h"
#include "document/DocumentReader.h"
#include "document/QuestionFactory.h"
#include "document/QuestionPreview.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "support/TestData.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace vellomy
{
namespace
{

using test::Occurrences;
using test::Render;
using test::SameImage;

// Both ends of each range belong to the band, so it has last - first + 1 columns. The size checks
// count 25 pixels for each: columns 3 to 20 give 18 * 25 = 450.
std::vector<bool> ColumnBand(int first, int last, int firstRow = 0, int lastRow = 29)
{
    std::vector<bool> mask(900, false);
    for (int y = firstRow; y <= lastRow; ++y)
        for (int x = first; x <= last; ++x)
            mask[y * 30 + x] = true;
    return mask;
}

WordList Fruit()
{
    WordList words;
    for (const char* w : {"apple", "Banana", "cherry", "date", "elderberry", "fig", "grape", "kiwi",
                          "lemon", "mango", "nectarine", "olive", "papaya", "quince", "raisin"})
        words[w] = wxString("clue for ") + w;
    return words;
}

std::string SaveGrid(const WordSearchGrid& grid)
{
    TagWriter out;
    grid.Save(out);
    return out.GetBytes();
}

std::string SaveObject(WordSearch& puzzle)
{
    TagWriter out;
    EXPECT_TRUE(puzzle.Save(out));
    return out.GetBytes();
}

// Reads an object block as the document reader does after the block's <type>.
bool ReadObject(WordSearch& puzzle, const std::string& tags)
{
    // Read goes on until the tag that closes the question, so it is added here; a text that ends
    // earlier is refused, as the test with the cut block shows.
    TagReader in(tags + "</q>\n");
    return puzzle.Read(in);
}

// The smallest rectangle holding every pixel that is not white.
wxRect Inked(const wxImage& image)
{
    // Levels from 250 up count as white, so faint smoothing does not widen the box. An image
    // without ink gives an empty rectangle, which callers test for.
    wxRect box;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 250 || image.GetGreen(x, y) < 250 || image.GetBlue(x, y) < 250)
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
}

// Counts strong red only. Black letters fail on the red channel and white paper on the other two,
// so what remains comes from the answer outlines.
int RedPixels(const wxImage& image)
{
    int red = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            red +=
                image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
    return red;
}

TEST(WordSearch, BuildingHidesTheListAndKeepsItsDefaults)
{
    std::srand(8);
    WordList words = Fruit();
    std::vector<bool> mask(900, true);
    WordSearch puzzle(words, 30, 30, true, false, mask);
    EXPECT_EQ(puzzle.GetQuestionType(), QuestionType::WordSearch);
    EXPECT_EQ(puzzle.GetX(), 40);
    EXPECT_EQ(puzzle.GetY(), 120);
    EXPECT_EQ(puzzle.GetLetterColour(), wxColour(0, 0, 0));
    EXPECT_EQ(puzzle.GetLetterFontStyle(), "Arial");
    // Built with true and false, yet both backward settings read true: the first option governs
    // the two of them. SetOptions follows the same rule further down.
    EXPECT_TRUE(puzzle.GetBackwardUpDown());
    EXPECT_TRUE(puzzle.GetBackwardDiagonal());
    EXPECT_EQ(puzzle.GetWords(), words);
    ASSERT_NE(puzzle.GetGrid(), nullptr);
    EXPECT_EQ(puzzle.GetGrid()->GetPlacements().size(), words.size());
    EXPECT_TRUE(puzzle.GetUnplacedWords().empty());
    EXPECT_EQ(puzzle.GetWidth(), 750);
    EXPECT_EQ(puzzle.GetBuildWidth(), 750);
    EXPECT_EQ(puzzle.GetHeight(), 750);
    EXPECT_DOUBLE_EQ(puzzle.GetXScale(), 1.0);
}

// The puzzle must equal, byte for byte, what a bare grid gives when the steps are done by hand.
// The number and order of random draws are therefore fixed: one extra draw in the constructor
// would shift the sequence for all that follows.
TEST(WordSearch, GenerationShufflesOnceAPositionBeforeThePlacement)
{
    struct Case
    {
        std::vector<const char*> words;
    };
    const Case cases[] = {{{}}, {{"lonely"}}, {{"alpha", "beta", "gamma", "delta"}}};
    std::vector<bool> mask = ColumnBand(2, 25, 3, 27);
    for (const Case& c : cases)
    {
        WordList words;
        for (const char* w : c.words)
            words[w] = "";
        std::srand(77);
        WordSearch puzzle(words, 30, 30, false, false, mask);

        // The same steps by hand from the same seed.
        std::srand(77);
        std::vector<wxString> order;
        for (const auto& entry : words)
            order.push_back(entry.first);
        // The shuffle starts at the second position and draws once for each, from 0 to i. Four
        // words take three draws, while an empty list and a single word take none, so the
        // placement then begins with the first number of the seed.
        for (size_t i = 1; i < order.size(); ++i)
            std::swap(order[i], order[std::rand() % (i + 1)]);
        WordSearchGrid grid(30, 30, false, false, mask);
        for (const wxString& w : order)
            grid.PlaceWord(w);
        grid.FillHoles();
        grid.MoveToOrigin();
        EXPECT_EQ(SaveGrid(*puzzle.GetGrid()), SaveGrid(grid)) << c.words.size() << " words";
    }
}

// Indexed by direction in the same order as the flag arrays in HiddenWordCells and RecordCells;
// all of them have to change together.
constexpr int StepX[8] = {1, 0, 1, -1, 0, -1, -1, 1};
constexpr int StepY[8] = {0, 1, 1, 0, -1, -1, 1, -1};

/// The cells of `word` read from (x, y) in direction `d`, or nothing when it does not read there.
std::set<std::pair<int, int>> ReadingAt(const WordSearchGrid& grid, const wxString& word, int x,
                                        int y, int d)
{
    // A set drops the order of the letters, so the same cells read from either end compare equal.
    // An empty result means no match, and an empty word gives the same.
    std::set<std::pair<int, int>> cells;
    for (size_t k = 0; k < word.length(); ++k)
    {
        const int cx = x + static_cast<int>(k) * StepX[d];
        const int cy = y + static_cast<int>(k) * StepY[d];
        // The far edges are caught by comparing with width and height; for coordinates below zero
        // the null check is the only guard. The letter is looked at last, after both.
        const WordSearchCell* cell = grid.GetCell(cx, cy);
        if (cx >= grid.GetWidth() || cy >= grid.GetHeight() || !cell ||
            cell->GetLetter() != word[k])
            return {};
        cells.insert({cx, cy});
    }
    return cells;
}

/// Every place where `word` reads, as a solver finds it: in any of the eight directions; a word
/// that reads the same backwards counts once for its cells.
std::set<std::set<std::pair<int, int>>> Readings(const WordSearchGrid& grid, const wxString& word)
{
    std::set<std::set<std::pair<int, int>>> found;
    for (int x = 0; x < grid.GetWidth(); ++x)
        for (int y = 0; y < grid.GetHeight(); ++y)
            for (int d = 0; d < 8; ++d)
            {
                // EWE read across from (4, 2) and back from (6, 2) yields the same three cells
                // twice, and the outer set keeps one of them.
                std::set<std::pair<int, int>> cells = ReadingAt(grid, word, x, y, d);
                if (!cells.empty())
                    found.insert(std::move(cells));
            }
    return found;
}

/// The cells that hidden words wrote, not the random fill.
std::set<std::pair<int, int>> HiddenWordCells(const WordSearchGrid& grid)
{
    std::set<std::pair<int, int>> cells;
    for (const auto& [p, word] : grid.GetPlacements())
    {
        const bool flags[8] = {p.across, p.down,         p.diagonal,          p.back,
                               p.up,     p.diagonalBack, p.diagonalRightBack, p.diagonalRight};
        for (int d = 0; d < 8; ++d)
            if (flags[d])
            {
                // Going through ReadingAt also checks the letters: if the grid does not spell the
                // word at its record, the set comes back empty and the test fails, while the
                // remaining words are still collected.
                const std::set<std::pair<int, int>> own = ReadingAt(grid, word, p.x, p.y, d);
                EXPECT_EQ(own.size(), word.length())
                    << word << " does not read where it was hidden";
                cells.insert(own.begin(), own.end());
            }
    }
    return cells;
}

/// The cells a placement record names for its word.
std::set<std::pair<int, int>> RecordCells(const WSPlacement& p, const wxString& word)
{
    // Works from the record alone and never looks at a letter: OWL going up from (5, 3) gives (5,
    // 3), (5, 2) and (5, 1), whatever the grid holds there.
    const bool flags[8] = {p.across, p.down,         p.diagonal,          p.back,
                           p.up,     p.diagonalBack, p.diagonalRightBack, p.diagonalRight};
    std::set<std::pair<int, int>> cells;
    for (int d = 0; d < 8; ++d)
        if (flags[d])
            for (int k = 0; k < static_cast<int>(word.length()); ++k)
                cells.insert({p.x + k * StepX[d], p.y + k * StepY[d]});
    return cells;
}

// Random fill letters spelt hidden words again, so that a solver found words where the answers
// show none. Two hidden words may still spell a third between them; no fill letter may take part
// in a reading.
TEST(WordSearch, NoFillLetterSpellsAHiddenWord)
{
    WordList words;
    for (const char* w : {"dog", "cat", "egg", "ant", "bee", "owl", "fox", "pig", "hen", "cow",
                          "yak", "emu", "elk", "ram", "ewe", "gnu"})
        words[w] = "";
    std::vector<bool> square(900, true);
    // Counted so that a search that finds nothing cannot pass. Two option settings, 60 seeds and
    // 16 words, each read at least once, make 1920.
    int readings = 0;
    for (bool reversed : {false, true})
        for (unsigned seed = 1; seed <= 60; ++seed)
        {
            std::srand(seed);
            WordSearch puzzle(words, 30, 30, reversed, reversed, square);
            const WordSearchGrid& grid = *puzzle.GetGrid();
            const std::set<std::pair<int, int>> hidden = HiddenWordCells(grid);
            for (const auto& entry : words)
            {
                const wxString word = entry.first.Upper();
                for (const auto& cells : Readings(grid, word))
                {
                    ++readings;
                    // Each cell has to belong to some hidden word, not all of them to the same
                    // one. A copy spelt wholly by crossing words is therefore accepted here; the
                    // next test is the stricter one.
                    for (const auto& cell : cells)
                        EXPECT_EQ(hidden.count(cell), 1u)
                            << word << " reads through the fill letter at " << cell.first << ","
                            << cell.second << " with seed " << seed
                            << (reversed ? " and both options" : "");
                }
            }
        }
    EXPECT_GE(readings, 2 * 60 * 16);
}

// A disc of the given radius around the middle of the square.
std::vector<bool> Disc(int radius)
{
    // Radius 6 around (15, 15) reaches columns and rows 9 to 21; the border counts as inside.
    std::vector<bool> mask(900, false);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            mask[y * 30 + x] = (x - 15) * (x - 15) + (y - 15) * (y - 15) <= radius * radius;
    return mask;
}

// Placement let one word's letters, crossed with others', spell another hidden word a second time
// (DOG down a column out of BIRD, FOX and DOG's own G): the answers outlined one copy and a solver
// found two. With lists where no word lies inside another, each word reads exactly once, where
// its record says, in whatever of the eight directions a solver looks.
TEST(WordSearch, EveryWordReadsOnceWhereItWasHidden)
{
    const std::vector<const char*> animals = {"cat",   "dog",   "bird",  "fish", "horse",
                                              "mouse", "snake", "tiger", "lion", "bear",
                                              "wolf",  "fox",   "owl",   "eel"};
    const std::vector<const char*> short3 = {"ant", "bee", "cow", "emu", "gnu", "hen",
                                             "yak", "ram", "pig", "elk", "ape", "bat"};
    struct Case
    {
        const char* name;
        std::vector<const char*> words;
        std::vector<bool> shape;
        bool backwards;
    };
    // The tight shapes push words together, and crossings are where a second copy can form. The
    // full square leaves room to spare.
    const Case cases[] = {
        // Seed 16 once spelt DOG down the block's first column out of BIRD, FOX and DOG's G.
        {"animals in 10 columns by 12 rows", animals, ColumnBand(5, 14, 0, 11), true},
        {"animals in 12 columns by 10 rows, forward only", animals, ColumnBand(0, 11, 0, 9), false},
        {"animals on a disc", animals, Disc(6), true},
        {"three letters in an 8 x 8 block", short3, ColumnBand(4, 11, 4, 11), true},
        {"fruit in the square",
         {"apple", "banana", "cherry", "date", "fig", "grape", "kiwi", "lemon", "mango", "olive",
          "pear", "plum"},
         std::vector<bool>(900, true),
         true},
    };
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 60; ++seed)
        {
            WordList words;
            for (const char* w : c.words)
                words[w] = "";
            std::vector<bool> shape = c.shape;
            std::srand(seed);
            WordSearch puzzle(words, 30, 30, c.backwards, c.backwards, shape);
            const WordSearchGrid& grid = *puzzle.GetGrid();
            // Keyed by the upper-case word, as the placements hold it, so the listed word is
            // converted before each lookup. One entry is enough, since a word is hidden at most
            // once.
            std::map<wxString, std::set<std::pair<int, int>>> hidden;
            for (const auto& [p, word] : grid.GetPlacements())
                hidden[word] = RecordCells(p, word);
            for (const auto& entry : words)
            {
                const wxString word = entry.first.Upper();
                if (hidden.count(word) == 0)
                    continue; // found no room: reported, and read nowhere by chance
                const auto readings = Readings(grid, word);
                // Both checks are needed: a single reading could lie somewhere other than the
                // record, and a reading at the record could have a second copy beside it.
                EXPECT_EQ(readings.size(), 1u) << word << " reads " << readings.size()
                                               << " times: " << c.name << ", seed " << seed;
                EXPECT_EQ(readings.count(hidden[word]), 1u)
                    << word << " does not read where it was hidden: " << c.name << ", seed "
                    << seed;
            }
        }
}

// A word inside another (SUN in VENUS read backwards) reads there whatever placement does: it is
// kept, every word is still placed, and the words inside no other still read once.
TEST(WordSearch, AWordInsideAnotherIsKeptAndTheOthersReadOnce)
{
    WordList words;
    for (const char* w : {"sun", "Venus", "mars", "earth", "moon", "comet"})
        words[w] = "";
    for (unsigned seed = 1; seed <= 20; ++seed)
    {
        std::vector<bool> shape = Disc(6);
        std::srand(seed);
        WordSearch puzzle(words, 30, 30, true, true, shape);
        ASSERT_TRUE(puzzle.GetUnplacedWords().empty()) << "seed " << seed;
        const WordSearchGrid& grid = *puzzle.GetGrid();
        std::map<wxString, std::set<std::pair<int, int>>> hidden;
        for (const auto& [p, word] : grid.GetPlacements())
            hidden[word] = RecordCells(p, word);
        using Cells = std::set<std::pair<int, int>>;
        // Comparing with a set of exactly one reading asks at once for the right place and for no
        // second copy. SUN is left out, because VENUS read from its end begins with it.
        for (const char* w : {"VENUS", "MARS", "EARTH", "MOON", "COMET"})
            EXPECT_EQ(Readings(grid, w), std::set<Cells>{hidden[w]}) << w << ", seed " << seed;
        const auto sun = Readings(grid, "SUN");
        EXPECT_EQ(sun.count(hidden["SUN"]), 1u) << "seed " << seed;
        std::set<std::pair<int, int>> insideVenus;
        // std::includes needs both ranges sorted, which iterating a std::set guarantees. It asks
        // whether all three cells of a SUN lie among the five of VENUS.
        for (const auto& cells : sun)
            if (std::includes(hidden["VENUS"].begin(), hidden["VENUS"].end(), cells.begin(),
                              cells.end()))
                insideVenus = cells;
        EXPECT_FALSE(insideVenus.empty()) << "seed " << seed;
    }
}

TEST(WordSearch, WordsInsideOthersAreNamedOnceAsListed)
{
    struct Case
    {
        std::vector<const char*> words;
        std::vector<std::pair<wxString, wxString>> inside;
    };
    // Case is ignored and both directions count: dog backwards is god, and that pair is named
    // once, under the word listed first. The same word in another case is not inside itself, and
    // owl is not in wolf, which backwards reads flow. Pairs follow the list's order, where
    // capitals come before small letters, so ANTS leads.
    const Case cases[] = {
        {{"sun", "Venus", "moon"}, {{"sun", "Venus"}}},
        {{"ant", "pants", "ANTS"}, {{"ANTS", "pants"}, {"ant", "ANTS"}, {"ant", "pants"}}},
        {{"dog", "god"}, {{"dog", "god"}}},
        {{"Apple", "apple", "pear"}, {}},
        {{"cat", "dog", "owl", "wolf"}, {}},
    };
    for (const Case& c : cases)
    {
        WordList words;
        for (const char* w : c.words)
            words[w] = "";
        std::vector<std::pair<wxString, wxString>> found;
        for (const WordSearch::WordInside& inside : WordSearch::WordsInsideOthers(words))
            found.emplace_back(inside.word, inside.outer);
        EXPECT_EQ(found, c.inside) << c.words.front();
    }
    EXPECT_EQ(WordSearch::WordsInsideOthersMessage({{"sun", "Venus"}, {"ant", "pants"}}),
              "The word search maker found the following words inside other words of your list, "
              "so they can be found more than once in the puzzle:\n\nsun in Venus\nant in "
              "pants\n\nChanging or removing these words will allow each word to be found only "
              "once.");
}

// The corners of an outline around a diagonal word stand out past the letters. In the wizard's
// preview those of the top row and the first column ran past the panel's edge.
TEST(WordSearch, ThePreviewShowsEveryOutlineInsideThePanel)
{
    WordList words;
    for (const char* w : {"cat", "dog", "owl", "eel", "fox", "yak", "emu", "ant", "bee", "cow"})
        words[w] = "";
    // The frame is freed through Destroy at the end, which takes the preview inside it along;
    // neither is deleted directly.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "wizard", wxPoint(0, 0), wxSize(700, 500));
    auto* preview = new QuestionPreview(frame, wxSize(600, 400));
    int diagonalsAtTheEdge = 0;
    // A small square shown at full size, and a wide band shown at about half.
    for (const std::vector<bool>& band : {ColumnBand(0, 7, 0, 7), ColumnBand(0, 29, 0, 7)})
        for (unsigned seed = 1; seed <= 15; ++seed)
        {
            std::vector<bool> shape = band;
            std::srand(seed);
            WordSearch puzzle(words, 30, 30, true, true, shape);
            // One panel serves all thirty puzzles. The puzzle of the round before is taken off
            // first, and the scale is set from the new puzzle's size before that puzzle is added.
            preview->RemovePreviewQuestions();
            preview->SetScale(QuestionPreview::FitScale(puzzle.GetWidth(), puzzle.GetHeight()));
            preview->AddPreviewQuestion(&puzzle, true);
            const wxSize size = preview->GetClientSize();
            const wxImage painted =
                Render([&](wxDC& dc) { preview->PaintContents(dc); }, std::max(size.x, size.y));
            // An outline cut by the panel's edge leaves its sides' ends on the edge.
            auto reddish = [&painted](int x, int y) {
                // Looser than RedPixels, so that the pale red of a smoothed edge counts too: (255,
                // 190, 190) passes because 190 + 60 is below 255, while white and grey fail.
                return painted.GetRed(x, y) > 200 &&
                       painted.GetGreen(x, y) + 60 < painted.GetRed(x, y);
            };
            int cut = 0;
            // Only the top row of pixels and the leftmost column are searched; a red pixel there
            // means that an outline touches the panel's edge.
            for (int x = 0; x < size.x; ++x)
                cut += reddish(x, 0);
            for (int y = 0; y < size.y; ++y)
                cut += reddish(0, y);
            EXPECT_EQ(cut, 0) << "seed " << seed << ", " << puzzle.GetWidth() << " wide";

            const WordSearchGrid& grid = *puzzle.GetGrid();
            for (const auto& [p, word] : grid.GetPlacements())
            {
                const auto cells = RecordCells(p, word);
                const bool diagonal =
                    p.diagonal || p.diagonalBack || p.diagonalRight || p.diagonalRightBack;
                // A diagonal word counts once when any of its cells lies in the first used row or
                // column, hence the break. The total below proves that such words did occur, as
                // the check for cut outlines would also pass without them.
                for (const auto& cell : cells)
                    if (diagonal &&
                        (cell.first == grid.GetOffsetX() || cell.second == grid.GetOffsetY()))
                    {
                        ++diagonalsAtTheEdge;
                        break;
                    }
            }
        }
    EXPECT_GT(diagonalsAtTheEdge, 10) << "too few outlines at the edge to show the fault";
    preview->RemovePreviewQuestions();
    frame->Destroy();
}

// Sixty words without a place made a message taller than a laptop's screen: it names ten, one a
// line, and counts the rest.
TEST(WordSearch, TheMessageNamesTenWordsWithoutAPlaceAndCountsTheRest)
{
    const wxString head = "The word search maker was unable to place the following words:\n\n";
    const wxString tail =
        "\nIncreasing the size of your word search design will allow these words to be added.";
    std::vector<wxString> words;
    wxString named;
    for (int i = 0; i < 60; ++i)
    {
        words.push_back(wxString::Format("WORD%d", i));
        if (i < 10)
            named << words.back() << "\n";
    }
    // Ten is the last length without a counting line and eleven the first with one; sixty words
    // leave 50 to be counted.
    const std::vector<wxString> ten(words.begin(), words.begin() + 10);
    EXPECT_EQ(WordSearch::UnplacedWordsMessage(ten), head + named + tail);
    const std::vector<wxString> eleven(words.begin(), words.begin() + 11);
    EXPECT_EQ(WordSearch::UnplacedWordsMessage(eleven), head + named + "... and 1 more.\n" + tail);
    EXPECT_EQ(WordSearch::UnplacedWordsMessage(words), head + named + "... and 50 more.\n" + tail);
}

TEST(WordSearch, WordsWithoutRoomAreReportedAndKept)
{
    // Both long entries have 34 letters and cannot fit a block of 10 by 10, while tiny can. One
    // message has to name the two together.
    WordList words = {{"tiny", "small"},
                      {"abcdefghijklmnopqrstuvwxyzabcdefgh", "too long"},
                      {"Zyxwvutsrqponmlkjihgfedcbazyxwvuts", "also too long"}};
    std::vector<bool> mask = ColumnBand(0, 9, 0, 9);
    std::vector<wxString> messages;
    std::srand(3);
    WordSearch puzzle(words, 30, 30, true, true, mask,
                      [&messages](const wxString& text) { messages.push_back(text); });
    ASSERT_EQ(puzzle.GetUnplacedWords().size(), 2u);
    ASSERT_EQ(messages.size(), 1u);
    const auto& unplaced = puzzle.GetUnplacedWords();
    // The expected text takes the words from the puzzle's own list, because the shuffle can decide
    // which of the two comes first.
    EXPECT_EQ(messages[0], "The word search maker was unable to place the following words:\n\n" +
                               unplaced[0] + "\n" + unplaced[1] +
                               "\n\nIncreasing the size of your word search design will allow "
                               "these words to be added.");
    EXPECT_NE(messages[0].Find("Zyxwvuts"), wxNOT_FOUND); // spelled as listed, not in capitals
    EXPECT_EQ(puzzle.GetWords().size(), 3u);

    messages.clear();
    WordList fits = {{"tiny", ""}};
    WordSearch quiet(fits, 30, 30, true, true, mask,
                     [&messages](const wxString& text) { messages.push_back(text); });
    EXPECT_TRUE(messages.empty());
    // The callback given to the constructor is kept, so placing the words again reports again. The
    // messages were cleared before and the puzzle that fits added none, which leaves one.
    puzzle.Regenerate();
    EXPECT_EQ(messages.size(), 1u);
}

TEST(WordSearch, SizeHoldsTheCroppedLettersAndIsNeverZero)
{
    struct Case
    {
        std::vector<bool> mask;
        int width;
        int height;
    };
    // The word lists are empty, so the random fill alone decides the size. A single column still
    // measures 25 pixels, and an empty shape, which holds no letters at all, gets the size of one
    // cell instead of zero.
    const Case cases[] = {
        {ColumnBand(3, 20), 25 * 18, 25 * 30},
        {ColumnBand(7, 7), 25, 25 * 30},
        {ColumnBand(0, 29, 12, 12), 25 * 30, 25},
        {ColumnBand(4, 4, 4, 4), 25, 25},
        {std::vector<bool>(), 25, 25},
    };
    for (const Case& c : cases)
    {
        std::srand(5);
        WordList words;
        std::vector<bool> mask = c.mask;
        WordSearch puzzle(words, 30, 30, false, false, mask);
        EXPECT_EQ(puzzle.GetWidth(), c.width);
        EXPECT_EQ(puzzle.GetBuildWidth(), c.width);
        EXPECT_EQ(puzzle.GetHeight(), c.height);
        EXPECT_EQ(puzzle.GetBuildHeight(), c.height);
    }
}

TEST(WordSearch, DrawnLettersStayInsideTheBox)
{
    for (double scale : {1.0, 0.5})
    {
        std::srand(6);
        WordList words = Fruit();
        std::vector<bool> mask = ColumnBand(3, 20, 2, 25);
        WordSearch puzzle(words, 30, 30, true, true, mask);
        puzzle.Rescale(scale, scale);
        // The grid is 18 columns by 24 rows, a box of 450 x 600 pixels at full scale and 225 x 300
        // at half. The three empty columns and two empty rows before it must not push the letters
        // out.
        const wxImage image = Render([&](wxDC& dc) { puzzle.Draw(dc, 1.0, 0, 0, 30, 40); });
        const wxRect inked = Inked(image);
        ASSERT_FALSE(inked.IsEmpty());
        EXPECT_TRUE(wxRect(30, 40, puzzle.GetWidth(), puzzle.GetHeight()).Contains(inked))
            << "scale " << scale << ": ink " << inked.x << "," << inked.y << " " << inked.width
            << "x" << inked.height << " box " << puzzle.GetWidth() << "x" << puzzle.GetHeight();
        // The letters fill the box: the last column and row are used.
        EXPECT_GT(inked.GetRight(), 30 + puzzle.GetWidth() - 25 * scale);
        EXPECT_GT(inked.GetBottom(), 40 + puzzle.GetHeight() - 25 * scale);
    }
}

TEST(WordSearch, DrawScalesTheGridAndTruncatesItsOrigin)
{
    std::srand(9);
    WordList words = Fruit();
    std::vector<bool> mask = ColumnBand(0, 15, 0, 15);
    WordSearch puzzle(words, 30, 30, false, false, mask);
    // Origin and offset are added and then divided by the scale, because the device context
    // multiplies it in again: 60 + 40 = 100 becomes 133.33, cut to 133.
    const wxImage drawn = Render([&](wxDC& dc) { puzzle.Draw(dc, 0.75, 60, 10, 40, 5); });
    const wxImage expected = Render(
        [&](wxDC& dc)
        {
            dc.SetUserScale(0.75, 0.75);
            puzzle.GetGrid()->Draw(dc, 0.75, 133, 20); // 100 / 0.75 and 15 / 0.75, truncated
        });
    EXPECT_TRUE(SameImage(drawn, expected));
    EXPECT_EQ(RedPixels(drawn), 0);

    puzzle.SetShowAnswer(true);
    // With answers shown, the outlines are drawn along with the letters; before that the same
    // puzzle had no red pixel at all.
    const wxImage answers = Render([&](wxDC& dc) { puzzle.Print(dc, 100, 15, PageUnderlay()); });
    EXPECT_GT(RedPixels(answers), 100);

    WordSearch empty;
    EXPECT_TRUE(SameImage(Render([&](wxDC& dc) { empty.Draw(dc, 1.0, 0, 0, 0, 0); }),
                          Render([](wxDC&) {})));
}

TEST(WordSearch, RescaleSetSizeAndOptions)
{
    std::srand(10);
    WordList words = Fruit();
    std::vector<bool> mask = ColumnBand(3, 21);
    WordSearch puzzle(words, 30, 30, true, true, mask);
    ASSERT_EQ(puzzle.GetBuildWidth(), 475);
    puzzle.Rescale(0.5, 0.5);
    EXPECT_EQ(puzzle.GetWidth(), 238); // 237.5 rounded up
    EXPECT_EQ(puzzle.GetHeight(), 375);
    EXPECT_DOUBLE_EQ(puzzle.GetXScale(), 0.5);

    // SetSize counts in cells, so 10 and 4 become 250 and 100 pixels. It leaves the build size and
    // the scale alone, unlike Rescale, which works the size out from the build size: 475 * 0.5.
    puzzle.SetSize(10, 4);
    EXPECT_EQ(puzzle.GetWidth(), 250);
    EXPECT_EQ(puzzle.GetHeight(), 100);
    EXPECT_EQ(puzzle.GetBuildWidth(), 475);
    EXPECT_DOUBLE_EQ(puzzle.GetYScale(), 0.5);

    // The second argument has no effect: false and true turn both settings off, true and false
    // turn both on, in the puzzle as well as in its grid.
    puzzle.SetOptions(false, true);
    EXPECT_FALSE(puzzle.GetBackwardUpDown());
    EXPECT_FALSE(puzzle.GetBackwardDiagonal());
    EXPECT_FALSE(puzzle.GetGrid()->GetFirstOption());
    EXPECT_FALSE(puzzle.GetGrid()->GetSecondOption());
    puzzle.SetOptions(true, false);
    EXPECT_TRUE(puzzle.GetBackwardUpDown());
    EXPECT_TRUE(puzzle.GetBackwardDiagonal());
    EXPECT_TRUE(puzzle.GetGrid()->GetSecondOption());
}

TEST(WordSearch, ColourAndFaceReachTheGrid)
{
    // Without a grid the puzzle itself keeps colour and face, so both can be set and read back
    // before there is anything to draw.
    WordSearch empty;
    empty.SetLetterColour(wxColour(0, 128, 0));
    empty.SetLetterFontStyle("Liberation Serif");
    EXPECT_EQ(empty.GetLetterColour(), wxColour(0, 128, 0));
    EXPECT_EQ(empty.GetLetterFontStyle(), "Liberation Serif");
    EXPECT_EQ(empty.GetGrid(), nullptr);

    std::srand(1);
    WordList words = Fruit();
    std::vector<bool> mask(900, true);
    WordSearch puzzle(words, 30, 30, true, true, mask);
    puzzle.SetLetterColour(wxColour(1, 2, 3));
    puzzle.SetLetterFontStyle("Liberation Serif");
    EXPECT_EQ(puzzle.GetGrid()->GetCell(0, 0)->GetLetterColourString(), "rgb(1, 2, 3)");
    EXPECT_EQ(puzzle.GetGrid()->GetLetterFont().GetFaceName(), "Liberation Serif");
}

TEST(WordSearch, StoredTagsRoundTrip)
{
    std::srand(21);
    WordList words = Fruit();
    std::vector<bool> mask = ColumnBand(2, 22, 1, 26);
    WordSearch puzzle(words, 30, 30, true, true, mask);
    puzzle.SetLetterColour(wxColour(1, 2, 3));
    puzzle.Rescale(0.8, 0.6);
    puzzle.SetX(70);
    const std::string tags = SaveObject(puzzle);
    // Compared byte for byte, including closing tags that differ from their opening ones and the
    // line break inside the one for pageon. The build size is stored unscaled: 26 rows * 25 = 650
    // and 21 columns * 25 = 525, though the puzzle was rescaled before.
    const std::string own = "<numberwords>15</numberwords>\n"
                            "<backwarddiagonal>1</backwardiagonal>\n"
                            "<backwardupdown>1</backwardupdown>\n"
                            "<origheight>650</origheight>\n"
                            "<origwidth>525</origwidth>\n"
                            "<lettercolour>rgb(1, 2, 3)</lettercolour>\n"
                            "<letterfontstyle>Arial</letterfontstyle>\n"
                            "<wordsearchgrid>\n<gw>30</gw>\n";
    EXPECT_NE(tags.find("</pageon\n>" + own), std::string::npos);
    EXPECT_EQ(Occurrences(tags, "<wc>\n"), 900u);
    EXPECT_EQ(Occurrences(tags, "</wxpy>\n"), 15u);
    EXPECT_EQ(tags.substr(tags.size() - 18), "</wordsearchgrid>\n");

    WordSearch back;
    ASSERT_TRUE(ReadObject(back, tags));
    EXPECT_EQ(back.GetX(), 70);
    EXPECT_EQ(back.GetWidth(), puzzle.GetWidth());
    EXPECT_EQ(back.GetHeight(), puzzle.GetHeight());
    EXPECT_EQ(back.GetBuildWidth(), 525);
    EXPECT_EQ(back.GetBuildHeight(), 650);
    // The scale is worked out on reading as size over build size. Whole pixels can make it wrong
    // by up to 1 / 525, about 0.0019, which the tolerance covers.
    EXPECT_NEAR(back.GetXScale(), 0.8, 0.002);
    EXPECT_NEAR(back.GetYScale(), 0.6, 0.002);
    EXPECT_EQ(back.GetLetterColour(), wxColour(1, 2, 3));
    EXPECT_TRUE(back.GetBackwardDiagonal());
    EXPECT_EQ(back.GetGrid()->GetLetterFont().GetFaceName(), "Arial");
    EXPECT_EQ(back.GetGrid()->GetLetterFont().GetFractionalPointSize(), 12.0);
    // The words are recovered from the placement records, so they return in capitals and without
    // clues.
    ASSERT_EQ(back.GetWords().size(), 15u);
    for (const auto& [word, clue] : back.GetWords())
    {
        EXPECT_EQ(word, word.Upper());
        EXPECT_TRUE(clue.empty());
    }
    puzzle.SetShowAnswer(true);
    back.SetShowAnswer(true);
    // Drawn with the same font, the two agree pixel for pixel.
    puzzle.SetLetterFontStyle("Arial");
    EXPECT_TRUE(SameImage(Render([&](wxDC& dc) { puzzle.Draw(dc, 1.0, 10, 10, 0, 0); }),
                          Render([&](wxDC& dc) { back.Draw(dc, 1.0, 10, 10, 0, 0); })));
    // The position found in the first text is used in the second as well, so the tags before it
    // must also keep their length.
    EXPECT_EQ(SaveObject(back).substr(tags.find("<numberwords>"), 30),
              tags.substr(tags.find("<numberwords>"), 30));
}

// The same word in two cases was hidden twice, and the saved count of words was not what the file
// held once read again: it is one word, the first of the list's order, hidden once.
TEST(WordSearch, TheSameWordInTwoCasesIsHiddenAndReadBackOnce)
{
    std::srand(4);
    // In the list's order a capital comes before a small letter, so Cat is first, and its spelling
    // and clue are the ones that stay.
    WordList words = {{"cat", "a pet"}, {"Cat", "the same"}};
    std::vector<bool> mask(900, true);
    WordSearch puzzle(words, 30, 30, false, false, mask);
    EXPECT_EQ(puzzle.GetWords(), (WordList{{"Cat", "the same"}}));
    const std::string tags = SaveObject(puzzle);
    EXPECT_EQ(Occurrences(tags, "<pword>CAT</pword>"), 1u);
    EXPECT_NE(tags.find("<numberwords>1</numberwords>"), std::string::npos);
    WordSearch back;
    ASSERT_TRUE(ReadObject(back, tags));
    EXPECT_EQ(back.GetWords(), (WordList{{"CAT", ""}}));
    EXPECT_NE(SaveObject(back).find("<numberwords>1</numberwords>"), std::string::npos);
}

// A word-search word with a character that marks tags in a document ("<", "&", ">") was written
// as it is, and its word and letters did not read back.
TEST(WordSearch, WordsWithTheCharactersOfTagsReadBackAsHidden)
{
    std::srand(5);
    WordList words = {{"A<B", ""}, {"C&D>E", ""}};
    std::vector<bool> mask(900, true);
    WordSearch puzzle(words, 30, 30, false, false, mask);
    ASSERT_EQ(puzzle.GetWords().size(), 2u);
    const std::string tags = SaveObject(puzzle);
    WordSearch back;
    ASSERT_TRUE(ReadObject(back, tags));
    EXPECT_EQ(back.GetWords(), (WordList{{"A<B", ""}, {"C&D>E", ""}}));
    // Saving again must give the same bytes, which would fail if a character were escaped twice or
    // lost on the way.
    EXPECT_EQ(SaveObject(back), tags);
}

// An object block as older files stored it for a puzzle of one column: build width 0.
const std::string SingleColumn = "<ch>81</ch>\n<cw>0</cw>\n<xpos>30</xpos>\n<ypos>30</ypos>\n"
                                 "<pageon>1</pageon\n><numberwords>1</numberwords>\n"
                                 "<backwarddiagonal>0</backwardiagonal>\n"
                                 "<backwardupdown>0</backwardupdown>\n"
                                 "<origheight>81</origheight>\n<origwidth>0</origwidth>\n"
                                 "<lettercolour>black</lettercolour>\n"
                                 "<letterfontstyle>Arial</letterfontstyle>\n"
                                 "<wordsearchgrid>\n<gw>30</gw>\n<gh>30</gh>\n<offx>4</offx>\n"
                                 "<offy>0</offy>\n<wsp>\n<wpx>4</wpx>\n<wpy>0</wxpy>\n"
                                 "<pdown>1</pdown>\n<pword>OWL</pword>\n</wsp>\n"
                                 "<wc>\n<ch>O</ch>\n<xpos>0</xpos>\n<ypos>0</ypos>\n</wc>\n"
                                 "<wc>\n<ch>W</ch>\n<xpos>0</xpos>\n<ypos>1</ypos>\n</wc>\n"
                                 "<wc>\n<ch>L</ch>\n<xpos>0</xpos>\n<ypos>2</ypos>\n</wc>\n"
                                 "<wc>\n<ch>Q</ch>\n<xpos>0</xpos>\n<ypos>3</ypos>\n</wc>\n"
                                 "</wordsearchgrid>\n";

TEST(WordSearch, ABuildSizeOfZeroTakesTheSizeOfTheLetters)
{
    WordSearch puzzle;
    // The build width of 0 is replaced by one column of 25 pixels, while the stored height of 81
    // stays, although four letters would need 100. The width itself is stored as 0 too and takes
    // the same 25, so the scale is 1 and not 0 divided by 0.
    ASSERT_TRUE(ReadObject(puzzle, SingleColumn));
    EXPECT_EQ(puzzle.GetBuildWidth(), 25);
    EXPECT_EQ(puzzle.GetWidth(), 25);
    EXPECT_EQ(puzzle.GetBuildHeight(), 81);
    EXPECT_EQ(puzzle.GetHeight(), 81);
    EXPECT_DOUBLE_EQ(puzzle.GetXScale(), 1.0);
    EXPECT_DOUBLE_EQ(puzzle.GetYScale(), 1.0);
    // The record's column 4 less the offset 4 is column 0, where the letters are stored, so the
    // outline falls inside the image.
    puzzle.SetShowAnswer(true);
    const wxImage image = Render([&](wxDC& dc) { puzzle.Draw(dc, 1.0, 0, 0, 0, 0); }, 200);
    EXPECT_FALSE(Inked(image).IsEmpty());
    EXPECT_GT(RedPixels(image), 50);
}

TEST(WordSearch, DamagedValuesRefuseTheObject)
{
    struct Case
    {
        const char* from;
        const char* to;
    };
    // A build width of -5 is refused although 0 is accepted, and an empty flag is not taken as 0.
    const Case cases[] = {
        {"<numberwords>1<", "<numberwords>one<"},
        {"<origwidth>0<", "<origwidth>-5<"},
        {"<origheight>81<", "<origheight>x<"},
        {"<backwardupdown>0<", "<backwardupdown><"},
        // A failure inside the grid block: the cells after it must not reach the common tags.
        {"<gw>30<", "<gw>abc<"},
        {"<gh>30<", "<gh>51<"},
        {"<xpos>0</xpos>\n<ypos>3<", "<xpos>31</xpos>\n<ypos>3<"},
        {"<wpx>4<", "<wpx>77<"},
        {"</wordsearchgrid>\n", ""},
    };
    for (const Case& c : cases)
    {
        std::string tags = SingleColumn;
        const size_t at = tags.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        tags.replace(at, std::strlen(c.from), c.to);
        WordSearch puzzle;
        EXPECT_FALSE(ReadObject(puzzle, tags)) << c.to;
        // The object and its grid cells share the tag names xpos and ypos. If reading went on
        // after the grid failed, a cell's position would overwrite the 30 that the object's own
        // tag had set.
        EXPECT_EQ(puzzle.GetX(), 30) << c.to;
    }
    WordSearch cut;
    TagReader in(SingleColumn.substr(0, 300)); // ends inside the block, before "/q"
    EXPECT_FALSE(cut.Read(in));
}

TEST(WordSearch, ABlockWithoutAGridDrawsNothing)
{
    WordSearch puzzle;
    // A grid is not required: the object is accepted and its other values hold, with the scale
    // worked out as 300 over 600.
    ASSERT_TRUE(ReadObject(puzzle, "<cw>300</cw>\n<origwidth>600</origwidth>\n<lettercolour>"
                                   "blue</lettercolour>\n"));
    EXPECT_EQ(puzzle.GetGrid(), nullptr);
    EXPECT_TRUE(puzzle.GetWords().empty());
    EXPECT_DOUBLE_EQ(puzzle.GetXScale(), 0.5);
    EXPECT_EQ(puzzle.GetWidth(), 300);
    EXPECT_EQ(puzzle.GetLetterColour(), wxColour(0, 0, 255));
}

TEST(WordSearch, TheReaderMakesWordSearchesForKindThree)
{
    QuestionFactory factory;
    // The factory knows no word search until Register adds it under 3, so a document reader needs
    // that call before it meets one.
    EXPECT_FALSE(factory.Knows(3));
    WordSearch::Register(factory);
    const std::unique_ptr<Question> made = factory.Make(3);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<WordSearch*>(made.get()), nullptr);
    EXPECT_EQ(made->GetQuestionType(), QuestionType::WordSearch);
    EXPECT_EQ(made->GetWidth(), 750);
    EXPECT_EQ(made->GetHeight(), 500);
    EXPECT_EQ(made->GetX(), 40);
}

TEST(WordSearch, ADocumentWithAWordSearchReadsBack)
{
    std::srand(31);
    WordList words = Fruit();
    std::vector<bool> mask = ColumnBand(1, 18, 2, 20);
    Document document;
    document.AddPage();
    // The document takes ownership, and the raw pointer it returns is good only while the document
    // keeps the question.
    auto* puzzle = static_cast<WordSearch*>(
        document.Add(std::make_unique<WordSearch>(words, 30, 30, true, true, mask)));
    ASSERT_NE(puzzle, nullptr);
    puzzle->SetLetterFontStyle("Liberation Sans");
    puzzle->SetLetterColour(wxColour(0, 0, 255));
    TagWriter out;
    ASSERT_TRUE(document.WriteTo(out));

    QuestionFactory factory;
    WordSearch::Register(factory);
    DocumentReader reader(factory);
    Document back;
    TagReader in(out.GetBytes());
    ASSERT_TRUE(reader.Read(in, back)) << reader.GetError();
    ASSERT_EQ(back.GetNumCells(), 1);
    auto* read = dynamic_cast<WordSearch*>(back.GetQuestion(1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetLetterFontStyle(), "Liberation Sans");
    // Asked of the grid as well as of the puzzle, since a face kept only in the puzzle would not
    // reach the drawn letters.
    EXPECT_EQ(read->GetGrid()->GetLetterFont().GetFaceName(), "Liberation Sans");
    puzzle->SetShowAnswer(true);
    read->SetShowAnswer(true);
    EXPECT_TRUE(SameImage(Render([&](wxDC& dc) { puzzle->Draw(dc, 0.75, 20, 20, 5, 5); }),
                          Render([&](wxDC& dc) { read->Draw(dc, 0.75, 20, 20, 5, 5); })));
}

TEST(WordSearch, AnOlderFileWithASingleColumnPuzzleLoads)
{
    QuestionFactory factory;
    WordSearch::Register(factory);
    DocumentReader reader(factory);
    Document document;
    ASSERT_TRUE(reader.Read(
        FilePath::FromText(vellomy::test::TestDataDir() + "/wordsearch/single-column.puz"),
        document))
        << reader.GetError();
    ASSERT_EQ(document.GetNumCells(), 1);
    auto* puzzle = dynamic_cast<WordSearch*>(document.GetQuestion(1));
    ASSERT_NE(puzzle, nullptr);
    // The stored file takes the whole path through DocumentReader and the factory, and the puzzle
    // still ends up one column wide at scale 1.
    EXPECT_EQ(puzzle->GetBuildWidth(), 25);
    EXPECT_EQ(puzzle->GetWidth(), 25);
    EXPECT_DOUBLE_EQ(puzzle->GetXScale(), 1.0);
    EXPECT_EQ(puzzle->GetWords(), (WordList{{"OWL", ""}}));
    EXPECT_FALSE(
        Inked(Render([&](wxDC& dc) { puzzle->Draw(dc, 1.0, 0, 0, 0, 0); }, 200)).IsEmpty());
}

} // namespace
} // namespace vellomy
