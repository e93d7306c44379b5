/*
 * Tests the magic square puzzle from generation through drawing to storage. A word list yields a
 * grid of numbers plus two maps that tie each number to a word and its clue; drawing and saving
 * then work from these. Generation is random, so tests seed std::rand first when they need a
 * repeatable square. The drawing tests render into a bitmap and probe single pixels, while the
 * storage tests compare tagged bytes and feed hand-written blocks to Read.
 */
#include "CrosswordTestSupport.h"
#include "PuzzleTestMessenger.h"

#include "document/QuestionFactory.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "puzzles/MagicSquare.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cstdlib>
#include <set>

namespace vellomy
{
namespace
{

// Gives distinct words for counts up to 100, word00 to word99, each with a clue that carries the
// same number, so a mismatched pair shows up.
WordList NumberedWords(int count)
{
    WordList list;
    for (int i = 0; i < count; ++i)
        list.emplace(wxString::Format("word%02d", i), wxString::Format("clue %d", i));
    return list;
}

// The order is the largest n with n * n words available, capped at 7: 15 words give 3, 16 give 4,
// and 100 still give 7, of which 49 are placed.
TEST(MagicSquareTest, OrderFollowsTheNumberOfWords)
{
    const struct
    {
        int words;
        int order;
    } cases[] = {{9, 3},  {15, 3}, {16, 4}, {24, 4}, {25, 5},
                 {36, 6}, {49, 7}, {60, 7}, {64, 7}, {100, 7}};
    for (const auto& c : cases)
    {
        // A fixed seed per case makes a failure repeatable.
        std::srand(c.words);
        const WordList words = NumberedWords(c.words);
        MagicSquare square(words);
        ASSERT_TRUE(square.GenerateMagicSquare()) << c.words;
        const int n = c.order;
        EXPECT_EQ(square.GetOrder(), n) << c.words;
        ASSERT_NE(square.GetGrid(), nullptr);
        EXPECT_EQ(square.GetGrid()->GetOrder(), n);
        EXPECT_EQ(square.GetSize(), wxSize(100 * n, 100 * n));
        EXPECT_EQ(square.GetBuildWidth(), 100 * n);
        EXPECT_EQ(square.GetBuildHeight(), 100 * n);
        EXPECT_EQ(square.GetWordsAndClues(), words) << "unplaced words stay in the list";

        // Keys 1 to n * n in both maps; every word once, with its own clue.
        ASSERT_EQ(square.GetNumberWord().size(), static_cast<size_t>(n * n));
        ASSERT_EQ(square.GetNumberClue().size(), static_cast<size_t>(n * n));
        // A set drops repeats, so reaching n * n entries at the end proves that no word was placed
        // twice.
        std::set<wxString> placed;
        int key = 1;
        for (const auto& [number, word] : square.GetNumberWord())
        {
            // The map iterates in ascending order, so counting along from 1 finds a gap as well as
            // a wrong start.
            EXPECT_EQ(number, key++);
            ASSERT_EQ(words.count(word), 1u);
            EXPECT_EQ(square.GetNumberClue().at(number), words.at(word));
            placed.insert(word);
        }
        EXPECT_EQ(placed.size(), static_cast<size_t>(n * n));
    }
}

TEST(MagicSquareTest, TooFewWords)
{
    MagicSquare square(NumberedWords(8));
    EXPECT_FALSE(square.GenerateMagicSquare());
    EXPECT_EQ(square.GetGrid(), nullptr);
    EXPECT_TRUE(square.GetNumberWord().empty());
    // A failed generation leaves the size at that of a new puzzle, which equals that of order 3.
    EXPECT_EQ(square.GetSize(), wxSize(300, 300));

    test::RecordingMessenger messenger;
    EXPECT_EQ(MagicSquare::Build(NumberedWords(8), messenger), nullptr);
    ASSERT_EQ(messenger.messages.size(), 1u);
    EXPECT_EQ(messenger.messages[0].first,
              "To create a magic square, you word list must contain atleast 9 words.");
    EXPECT_EQ(messenger.messages[0].second, "Error");
    // Nine words are the exact minimum, and success must add no message to the one already
    // recorded.
    EXPECT_NE(MagicSquare::Build(NumberedWords(9), messenger), nullptr);
    EXPECT_EQ(messenger.messages.size(), 1u);
}

TEST(MagicSquareTest, SeedsGiveDifferentSquares)
{
    // Collects the outcomes over 60 seeds to show that both the arrangement of the numbers and the
    // assignment of words to them vary.
    std::set<std::vector<int>> grids;
    std::set<wxString> firstCells;
    for (unsigned seed = 1; seed <= 60; ++seed)
    {
        std::srand(seed);
        MagicSquare square(NumberedWords(9));
        ASSERT_TRUE(square.GenerateMagicSquare());
        grids.insert(square.GetGrid()->GetGrid());
        // Goes through the number in the top left cell to the word drawn there.
        firstCells.insert(square.GetNumberWord().at(square.GetGrid()->GetGrid()[0]));
    }
    EXPECT_EQ(grids.size(), 8u) << "every turn and mirror of the square of order 3";
    EXPECT_EQ(firstCells.size(), 9u) << "every word reaches the first cell";
}

TEST(MagicSquareTest, KindAndFactory)
{
    MagicSquare square;
    EXPECT_EQ(square.GetQuestionType(), QuestionType::MagicSquare);
    EXPECT_EQ(square.GetSize(), wxSize(300, 300));
    EXPECT_FALSE(square.CanRotate());
    QuestionFactory factory;
    MagicSquare::Register(factory);
    EXPECT_NE(dynamic_cast<MagicSquare*>(factory.Make(10).get()), nullptr);
}

TEST(MagicSquareTest, WrapsWordsAfterBlanks)
{
    // Every character 10 wide.
    const auto measure = [](const wxString& text) { return static_cast<int>(text.length()) * 10; };
    using Lines = std::vector<wxString>;
    // Each line is a run of words that fits the limit, and a word wider than the limit stays
    // whole. A break uses up one blank: "AB " is 30 wide against 24, so it splits into "AB" and an
    // empty line. In "A  B" the second blank therefore starts the next line, and " B" is kept
    // although its 20 exceeds 15.
    const struct
    {
        const char* word;
        double limit;
        Lines lines;
    } cases[] = {
        {"AB CD", 24, {"AB", "CD"}},
        {"AB CD", 100, {"AB CD"}},
        {"ABCDEFGHIJ", 24, {"ABCDEFGHIJ"}},
        {"A B C", 15, {"A", "B", "C"}},
        {"AB ", 24, {"AB", ""}},
        {"", 24, {""}},
        {"A  B", 15, {"A", " B"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MagicSquare::WrapWord(c.word, c.limit, measure), c.lines) << c.word;
}

// ---- drawing

std::unique_ptr<MagicSquare> Square3()
{
    // The fixed seed keeps the words and numbers in the cells the same from run to run.
    std::srand(2);
    auto square = std::make_unique<MagicSquare>(NumberedWords(9));
    EXPECT_TRUE(square->GenerateMagicSquare());
    return square;
}

// Draws on a white bitmap. With these offsets the corner of the square lands on pixel (10, 10), so
// the default 320 pixels hold an order 3 square at zoom 1 with its last frame line at 310.
wxImage Drawn(MagicSquare& square, double zoom, int size = 320)
{
    wxBitmap bitmap = test::WhiteBitmap(size, size);
    wxMemoryDC dc(bitmap);
    square.Draw(dc, zoom, 4, 6, 6, 4);
    // The bitmap has to be released from the DC before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// Red answer numbers do not count as dark, because their red channel is high.
bool IsDark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100;
}

bool IsRed(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 180 && image.GetGreen(x, y) < 100;
}

// The dark columns of row y from x = from to x = to.
std::vector<int> DarkColumns(const wxImage& image, int y, int from, int to)
{
    std::vector<int> dark;
    for (int x = from; x <= to; ++x)
        if (IsDark(image, x, y))
            dark.push_back(x);
    return dark;
}

TEST(MagicSquareTest, DrawsCellsBlanksAndWordsAtZoomOne)
{
    auto owned = Square3();
    MagicSquare& square = *owned;
    const wxImage image = Drawn(square, 1.0);
    // The frame: cells of 100 from (10, 10).
    for (const int x : {10, 110, 210, 310})
        EXPECT_TRUE(IsDark(image, x, 60)) << x;
    // The column just before the second frame line is clear, so the line does not spread to the
    // left.
    EXPECT_FALSE(IsDark(image, 109, 60));
    // The blank runs from 35 to 65 across the cell, 90 below its top.
    EXPECT_EQ(DarkColumns(image, 100, 11, 109),
              []
              {
                  // The cell starts at 10, so 35 to 65 becomes columns 45 to 75, both ends
                  // included, in row 10 + 90 = 100. The scan from 11 to 109 leaves out the frame
                  // lines at 10 and 110.
                  std::vector<int> xs;
                  for (int x = 45; x <= 75; ++x)
                      xs.push_back(x);
                  return xs;
              }());
    // The word's first line starts 10 below the cell's top: nothing above, something below.
    bool above = false;
    bool word = false;
    for (int x = 12; x < 108; ++x)
    {
        // The word starts at row 10 + 10 = 20. Beginning at 12 keeps the frame line at row 10 out
        // of the check.
        for (int y = 12; y < 20; ++y)
            above = above || IsDark(image, x, y);
        for (int y = 20; y < 40; ++y)
            word = word || IsDark(image, x, y);
    }
    EXPECT_FALSE(above);
    EXPECT_TRUE(word);

    // Answers: a red number from 47 across and 74 down.
    EXPECT_EQ(test::LeftmostRedPixel(wxBitmap(image), wxRect(11, 11, 98, 98)), -1);
    square.SetShowAnswer(true);
    const wxImage answered = Drawn(square, 1.0);
    const int left = test::LeftmostRedPixel(wxBitmap(answered), wxRect(11, 11, 98, 98));
    // The number is placed at column 10 + 47 = 57 and row 10 + 74 = 84. The ranges allow for the
    // empty margin around a glyph.
    EXPECT_GE(left, 57);
    EXPECT_LE(left, 60);
    int topRed = -1;
    // Finds the first row with a red pixel; the break leaves only the inner loop, and the outer
    // condition then stops the scan.
    for (int y = 11; y < 109 && topRed < 0; ++y)
        for (int x = 11; x < 109; ++x)
            if (IsRed(answered, x, y))
            {
                topRed = y;
                break;
            }
    EXPECT_GE(topRed, 84);
    EXPECT_LE(topRed, 90);
}

TEST(MagicSquareTest, DrawsAtZoomThreeQuartersAndAtItsPresentSize)
{
    auto owned = Square3();
    MagicSquare& square = *owned;
    const wxImage image = Drawn(square, 0.75);
    for (const int x : {10, 85, 160, 235})
        EXPECT_TRUE(IsDark(image, x, 40)) << x;
    EXPECT_FALSE(IsDark(image, 236, 40)) << "three cells of 75";
    // The blank: 23 long from (75 - 23) / 2 = 26, at 0.9 * 75 = 67.5, rounded to 68.
    const std::vector<int> blank = DarkColumns(image, 78, 11, 84);
    // front and back are undefined on an empty vector, so this has to stop the test.
    ASSERT_FALSE(blank.empty());
    // Adding the offset of 10 gives columns 36 and 36 + 23 = 59, in row 10 + 68 = 78.
    EXPECT_EQ(blank.front(), 36);
    EXPECT_EQ(blank.back(), 59);

    // Resized to 450 x 300, whatever Rescale was told, the cells are 150 x 100.
    square.SetSize(450, 300);
    square.Rescale(1.0, 1.0);
    const wxImage wide = Drawn(square, 1.0, 480);
    for (const int x : {10, 160, 310, 460})
        EXPECT_TRUE(IsDark(wide, x, 60)) << x;
    // Row 110 is the line below the first row of cells. A line at 160 would mean that the height
    // followed the width of 150.
    EXPECT_TRUE(IsDark(wide, 60, 110));
    EXPECT_FALSE(IsDark(wide, 60, 160));
}

TEST(MagicSquareTest, WithoutAGridDrawsNothing)
{
    // The words are there, but no grid exists until GenerateMagicSquare has run.
    MagicSquare square(NumberedWords(9));
    const wxImage image = Drawn(square, 1.0);
    EXPECT_TRUE(DarkColumns(image, 60, 0, 319).empty());
}

// ---- storage

std::string Saved(MagicSquare& square)
{
    // The result has no closing tag, so a test that reads it back appends "</q>".
    TagWriter out;
    EXPECT_TRUE(square.Save(out));
    return out.GetBytes();
}

bool ReadInto(MagicSquare& square, const std::string& bytes)
{
    TagReader in(bytes);
    return square.Read(in);
}

TEST(MagicSquareTest, StoredBytes)
{
    auto owned = Square3();
    MagicSquare& square = *owned;
    const std::string bytes = Saved(square);
    // Other data may come before the puzzle's own tags, so the comparison starts at the first of
    // them.
    const size_t own = bytes.find("<origheight>");
    ASSERT_NE(own, std::string::npos);
    // The literal is split after \x19 because the c of "clue" is a hex digit and would otherwise
    // become part of the escape.
    const std::string expected =
        "<origheight>300</origheight>\n<origwidth>300</origwidth>\n<sqorder>3</sqorder>"
        "<wordclue>word00\x19"
        "clue 0</wordclue>\n";
    EXPECT_EQ(bytes.substr(own, expected.size()), expected);
    // The block ends with the words in order of their numbers, followed by the cells row by row.
    // The remaining word and clue pairs in between are not compared.
    std::string expectedTail;
    for (const auto& [number, word] : square.GetNumberWord())
        expectedTail += "<wordnumber>" + std::to_string(number) + "\x19" +
                        std::string(word.utf8_str()) + "</wordnumber>\n";
    for (const int number : square.GetGrid()->GetGrid())
        expectedTail += "<gridnumber>" + std::to_string(number) + "</gridnumber>\n";
    EXPECT_EQ(bytes.substr(bytes.size() - expectedTail.size()), expectedTail);
}

TEST(MagicSquareTest, SavedAndReadBack)
{
    std::srand(9);
    WordList words = NumberedWords(17);
    // This makes 18 words, so order 4 places 16 and leaves two over. The markup characters must
    // survive storage, and the literal "&amp;" must not come back as a plain "&".
    words.emplace("a<b & c", "clue with < and &amp;");
    MagicSquare square(words);
    ASSERT_TRUE(square.GenerateMagicSquare());
    square.SetSize(500, 300);
    square.SetPosition(40, 50);
    square.SetShowAnswer(true);

    MagicSquare back;
    ASSERT_TRUE(ReadInto(back, Saved(square) + "</q>"));
    EXPECT_EQ(back.GetWordsAndClues(), square.GetWordsAndClues());
    EXPECT_EQ(back.GetNumberWord(), square.GetNumberWord());
    EXPECT_EQ(back.GetGrid()->GetGrid(), square.GetGrid()->GetGrid());
    EXPECT_EQ(back.GetOrder(), 4);
    // The build size of 100 per cell is kept apart from the present size, which was changed to 500
    // x 300.
    EXPECT_EQ(back.GetBuildWidth(), 400);
    EXPECT_EQ(back.GetSize(), wxSize(500, 300));
    // The clues by number are not restored; the word list still holds each word's clue.
    EXPECT_TRUE(back.GetNumberClue().empty());
    // Both squares need their answers showing for the pictures to be comparable.
    back.SetShowAnswer(true);
    const wxImage a = Drawn(square, 0.5, 300);
    const wxImage b = Drawn(back, 0.5, 300);
    EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), 300 * 300 * 3)) << "draws the same";
    EXPECT_EQ(Saved(back), Saved(square));
}

TEST(MagicSquareTest, ReadingRules)
{
    MagicSquare square;
    // A word without a separator gets an empty clue, and an unknown tag is skipped. For a repeated
    // word or number the first entry wins, so ALONE keeps its empty clue and 1 stays ONE. The
    // cells need not form a magic square, only be as many as the order asks for.
    ASSERT_TRUE(ReadInto(square,
                         "<sqorder>3</sqorder><wordclue>ALONE</wordclue>"
                         "<wordclue>ALONE\x19second</wordclue><other>x</other>"
                         "<wordnumber>1\x19ONE</wordnumber><wordnumber>1\x19TWO</wordnumber>"
                         "<gridnumber>1</gridnumber><gridnumber>2</gridnumber>"
                         "<gridnumber>3</gridnumber><gridnumber>4</gridnumber>"
                         "<gridnumber>5</gridnumber><gridnumber>6</gridnumber>"
                         "<gridnumber>7</gridnumber><gridnumber>8</gridnumber>"
                         "<gridnumber>9</gridnumber></q>"));
    EXPECT_EQ(square.GetWordsAndClues(), (WordList{{"ALONE", ""}}));
    EXPECT_EQ(square.GetNumberWord(), (std::map<int, wxString>{{1, "ONE"}}));
    EXPECT_EQ(square.GetGrid()->GetGrid(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Cells without a word draw their frame and blank only.
    EXPECT_TRUE(IsDark(Drawn(square, 1.0), 310, 60));
}

TEST(MagicSquareTest, RefusesMalformedBlocks)
{
    // Exactly the cells that order 3 needs, so a case can add its own defect to an otherwise
    // complete grid.
    std::string nine;
    for (int i = 1; i <= 9; ++i)
        nine += "<gridnumber>" + std::to_string(i) + "</gridnumber>";
    // Reading needs an order from 3 to 7, exactly order * order cells, whole numbers where numbers
    // belong, positive build sizes and a complete closing tag. "300x" shows that trailing
    // characters spoil a number.
    const std::string cases[] = {
        nine + "</q>",                                        // no order
        "<sqorder>2</sqorder><gridnumber>1</gridnumber></q>", // no built-in order
        "<sqorder>8</sqorder>" + nine + "</q>",
        "<sqorder>-3</sqorder>" + nine + "</q>",
        "<sqorder>x</sqorder>" + nine + "</q>",
        "<sqorder>3</sqorder><gridnumber>1</gridnumber></q>",             // too few cells
        "<sqorder>3</sqorder>" + nine + "<gridnumber>1</gridnumber></q>", // too many
        "<sqorder>3</sqorder><gridnumber>one</gridnumber>" + nine + "</q>",
        "<sqorder>3</sqorder><wordnumber>x\x19WORD</wordnumber>" + nine + "</q>",
        "<sqorder>3</sqorder><wordnumber>\x19WORD</wordnumber>" + nine + "</q>",
        "<sqorder>3</sqorder><origwidth>0</origwidth>" + nine + "</q>",
        "<sqorder>3</sqorder><origheight>-300</origheight>" + nine + "</q>",
        "<sqorder>3</sqorder><origheight>300x</origheight>" + nine + "</q>",
        "<sqorder>3</sqorder>" + nine,
        "<sqorder>3</sqorder>" + nine + "</",
        "",
    };
    for (const std::string& bytes : cases)
    {
        // A new square for each case keeps anything left from a refused block out of the next one.
        MagicSquare square;
        EXPECT_FALSE(ReadInto(square, bytes)) << bytes;
    }
    // Thousands of cell numbers stop at the first one too many.
    std::string many = "<sqorder>7</sqorder>";
    // Order 7 has room for 49 cells, so this is far more than it can take.
    for (int i = 0; i < 10000; ++i)
        many += "<gridnumber>1</gridnumber>";
    MagicSquare square;
    EXPECT_FALSE(ReadInto(square, many + "</q>"));
}

} // namespace
} // namespace vellomy
