/*
 * Checks the quotation puzzle from build to drawing, printing and storage. A test hands
 * CrosticPuzzle a quotation and a word list, calls GenerateCrostic, and compares the letter
 * numbers, the rows of boxes and the sizes with what the text demands. Drawing is judged by the
 * pixels of a bitmap, storage by comparing bytes and by reading them into a second puzzle. Where a
 * test seeds, it does so before building, because the state of std::rand is shared by the whole
 * process.
 */
#include "CrosswordTestSupport.h"
#include "PuzzleTestMessenger.h"

#include "document/Capitals.h"
#include "document/QuestionFactory.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "puzzles/CrosticPuzzle.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cstdlib>
#include <set>

namespace vellomy
{
namespace
{

// The clue is derived from its word, so a clue that ends up with the wrong word shows. A word
// given twice is kept once.
WordList Words(std::initializer_list<const char*> words)
{
    WordList list;
    for (const char* word : words)
        list.emplace(wxString::FromUTF8(word), wxString("clue of ") + word);
    return list;
}

// Only these characters get a number. Lower case does not count, so callers pass the puzzle's own
// capitalised quotation and not the text they built it from.
bool IsCoded(const wxUniChar& c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Everything a successful build promises, checked for one puzzle.
void ExpectComplete(const CrosticPuzzle& puzzle, const WordList& words)
{
    const wxString& quotation = puzzle.GetQuotation();
    std::set<wxUniChar> coded;
    for (const wxUniChar c : quotation)
        if (IsCoded(c))
            coded.insert(c);
    const LetterNumbers& numbers = puzzle.GetNumberLetters();
    // Equal counts, together with the lookup of each numbered letter below, prove the two sets of
    // letters equal: no letter lacks a number and no absent letter has one.
    ASSERT_EQ(numbers.size(), coded.size());
    std::set<int> codes;
    for (const auto& [letter, code] : numbers)
    {
        EXPECT_EQ(coded.count(letter), 1u);
        EXPECT_GE(code, 1);
        // Codes run from 1 to the length of the quotation, blanks included: for GO ON that is 1 to
        // 5, shared out among the three letters G, O and N.
        EXPECT_LE(code, static_cast<int>(quotation.length()));
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), numbers.size()) << "codes differ";
    wxString all;
    for (const auto& entry : words)
        all += Capitals::Of(entry.first);
    for (const wxUniChar c : coded)
        EXPECT_NE(all.Find(c), wxNOT_FOUND);
    EXPECT_TRUE(puzzle.GetUnusedLetters().empty());
    ASSERT_NE(puzzle.GetQuotationRow(), nullptr);
    // The size is compared with that of the unscaled row, so this helper fits a puzzle just built
    // or regenerated, but not one that SetSize has stretched.
    const wxSize size = puzzle.GetQuotationRow()->CalculateSize();
    EXPECT_EQ(puzzle.GetSize(), size);
    EXPECT_EQ(wxSize(puzzle.GetBuildWidth(), puzzle.GetBuildHeight()), size);
    ASSERT_EQ(puzzle.GetClues().size(), words.size());
    auto row = puzzle.GetClues().begin();
    for (const auto& [word, clue] : words)
    {
        EXPECT_EQ((*row)->GetText(), Capitals::Of(word));
        EXPECT_EQ((*row)->GetClue(), clue);
        EXPECT_EQ((*row)->GetWidth(), 300);
        ++row;
    }
}

TEST(CrosticPuzzleTest, BuildsWithEverySeed)
{
    // The words supply 26 letters and 10 digits, hence the 36 numbers below. The quotation has 62
    // characters, so the codes lie between 1 and 62 and must differ under each of the forty seeds.
    const WordList words =
        Words({"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "0123456789"});
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        std::srand(seed);
        CrosticPuzzle puzzle("The quick brown fox jumps over the lazy dog, 0123456789 times!",
                             words);
        ASSERT_TRUE(puzzle.GenerateCrostic()) << seed;
        ExpectComplete(puzzle, words);
        EXPECT_EQ(puzzle.GetNumberLetters().size(), 36u);
    }
}

TEST(CrosticPuzzleTest, GoOn)
{
    std::srand(7);
    CrosticPuzzle puzzle("Go on", Words({"go", "on"}));
    EXPECT_EQ(puzzle.GetQuotation(), "GO ON");
    ASSERT_TRUE(puzzle.GenerateCrostic());
    // Five characters and the dark box that closes the last word make six boxes of 40, so the row
    // is 240 wide and one line high.
    EXPECT_EQ(puzzle.GetSize(), wxSize(240, 40));
    const auto& cells = puzzle.GetQuotationRow()->GetCells();
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[1].GetNumber(), cells[3].GetNumber()) << "both O";
    EXPECT_TRUE(cells[2].GetIsDark());
    EXPECT_TRUE(cells[5].GetIsDark());
    EXPECT_EQ(puzzle.GetClues().front()->GetCells().front().GetNumber(), cells[0].GetNumber());
}

TEST(CrosticPuzzleTest, RegenerateDrawsNewNumbersForTheSameText)
{
    std::srand(3);
    const WordList words = Words({"abcdefghij", "klmnopqrst"});
    CrosticPuzzle puzzle("abcdefghij klmnopqrst", words);
    ASSERT_TRUE(puzzle.GenerateCrostic());
    const LetterNumbers first = puzzle.GetNumberLetters();
    const CrosticWord* firstRow = puzzle.GetQuotationRow();
    puzzle.Rescale(2.0, 0.5);
    bool changed = false;
    // A new draw may by chance equal the old one, so up to five are tried before the numbers are
    // held to be stuck.
    for (int i = 0; i < 5 && !changed; ++i)
    {
        puzzle.Regenerate();
        changed = puzzle.GetNumberLetters() != first;
    }
    EXPECT_TRUE(changed);
    ExpectComplete(puzzle, words);
    EXPECT_NE(puzzle.GetQuotationRow(), firstRow);
    EXPECT_EQ(puzzle.GetXScale(), 2.0) << "scales stay";
}

TEST(CrosticPuzzleTest, UnusedLetters)
{
    // Missing letters are listed in ascending order, digits first. In the Zebra case the word bra
    // covers B, R and A, which leaves 2, 4, E, N, S, U and Z. Punctuation needs no word, so the
    // last case builds from an empty list.
    const struct
    {
        const char* quotation;
        std::initializer_list<const char*> words;
        const char* unused;
    } cases[] = {
        {"Go on", {"go"}, "N"}, {"Zebra 42 runs", {"bra"}, "2,4,E,N,S,U,Z"},
        {"Abc", {"ABC"}, ""},   {"ABC", {"abc"}, ""},
        {"!?.,;", {}, ""},
    };
    for (const auto& c : cases)
    {
        CrosticPuzzle puzzle(c.quotation, Words(c.words));
        const bool built = puzzle.GenerateCrostic();
        std::string unused;
        for (const wxUniChar letter : puzzle.GetUnusedLetters())
            unused += std::string(unused.empty() ? "" : ",") + static_cast<char>(letter);
        EXPECT_EQ(unused, c.unused) << c.quotation;
        EXPECT_EQ(built, unused.empty()) << c.quotation;
    }
}

TEST(CrosticPuzzleTest, FailedBuildKeepsTheQuotationRowAndSize)
{
    CrosticPuzzle puzzle("Go on", Words({"go", "on", "xyz"}));
    ASSERT_TRUE(puzzle.GenerateCrostic());
    const CrosticWord* row = puzzle.GetQuotationRow();
    // Without this word nothing supplies the N, so the next build fails. The quotation row and
    // size of the last good build stay, while the clue rows already follow the shortened list of
    // go and xyz.
    puzzle.GetWordsAndClues().erase("on");
    EXPECT_FALSE(puzzle.GenerateCrostic());
    EXPECT_EQ(puzzle.GetQuotationRow(), row);
    EXPECT_EQ(puzzle.GetSize(), wxSize(240, 40));
    EXPECT_EQ(puzzle.GetClues().size(), 2u) << "rows rebuilt for the list";
}

TEST(CrosticPuzzleTest, PunctuationOnlyIsPrintedInPlace)
{
    CrosticPuzzle puzzle("!?", WordList());
    ASSERT_TRUE(puzzle.GenerateCrostic());
    EXPECT_TRUE(puzzle.GetNumberLetters().empty());
    for (const CrosticCell& cell : puzzle.GetQuotationRow()->GetCells())
        EXPECT_TRUE(cell.GetIsDark() || cell.GetShowLetterPerm());
}

TEST(CrosticPuzzleTest, BuildTellsWhyItFailed)
{
    test::RecordingMessenger messenger;
    EXPECT_NE(CrosticPuzzle::Build("Go on", Words({"go", "on"}), messenger), nullptr);
    EXPECT_TRUE(messenger.messages.empty());

    // The word covers only G. The message names the rest in sorted order, which puts the digit
    // before the letters.
    EXPECT_EQ(CrosticPuzzle::Build("Go on 2", Words({"g"}), messenger), nullptr);
    ASSERT_EQ(messenger.messages.size(), 1u);
    EXPECT_EQ(messenger.messages[0].first,
              "Cannot create a quotation puzzle until your custom words contain the following "
              "characters:\n\n2, N, O\n\nYour hidden quotation contains these characters. Your "
              "words must also use these characters in order to\ncreate a quotation puzzle.");
    EXPECT_EQ(messenger.messages[0].second, "Cannot Create Quotation Puzzle");

    // Blanks alone would make a puzzle of no width.
    messenger.messages.clear();
    CrosticPuzzle blank("   ", Words({"go"}));
    EXPECT_FALSE(blank.GenerateCrostic());
    EXPECT_EQ(blank.GetQuotationRow(), nullptr);
    EXPECT_EQ(CrosticPuzzle::Build(" \t ", Words({"go"}), messenger), nullptr);
    ASSERT_EQ(messenger.messages.size(), 1u);
    EXPECT_EQ(messenger.messages[0].first, "Cannot create a puzzle with out a hidden quotation.");
    EXPECT_EQ(messenger.messages[0].second, "Error.");
}

TEST(CrosticPuzzleTest, EmptyPuzzleAndKind)
{
    CrosticPuzzle puzzle;
    EXPECT_EQ(puzzle.GetQuestionType(), QuestionType::CrosticPuzzle);
    EXPECT_EQ(puzzle.GetSize(), wxSize(600, 200));
    EXPECT_EQ(puzzle.GetBuildWidth(), 600);
    EXPECT_TRUE(puzzle.GetIsSelectable());
    EXPECT_FALSE(puzzle.CanRotate());
    QuestionFactory factory;
    CrosticPuzzle::Register(factory);
    EXPECT_NE(dynamic_cast<CrosticPuzzle*>(factory.Make(8).get()), nullptr);
}

// ---- drawing

wxBitmap Drawn(CrosticPuzzle& puzzle, double zoom, int width = 300, int height = 60)
{
    wxBitmap bitmap = test::WhiteBitmap(width, height);
    wxMemoryDC dc(bitmap);
    // The four offsets pair up to 10 across and 10 down, so the first box starts at (10, 10). The
    // zoom shrinks the boxes but not this corner.
    puzzle.Draw(dc, zoom, 6, 4, 4, 6);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Which of the given columns hold a box edge (a dark pixel) in row y.
std::vector<int> EdgesAt(const wxBitmap& bitmap, int y, std::initializer_list<int> columns)
{
    const wxImage image = bitmap.ConvertToImage();
    std::vector<int> edges;
    // The threshold also takes in borders drawn lighter than black. The grey 128 of a dark box
    // passes it too, so columns inside a dark box would be reported as edges.
    for (const int x : columns)
        if (image.GetRed(x, y) < 220)
            edges.push_back(x);
    return edges;
}

TEST(CrosticPuzzleTest, DrawsAtEveryZoomAndScale)
{
    std::srand(1);
    CrosticPuzzle puzzle("Go on", Words({"go", "on"}));
    EXPECT_EQ(EdgesAt(Drawn(puzzle, 1.0), 20, {10, 30, 50, 70}), std::vector<int>{})
        << "nothing before the build";
    // Columns such as 30 and 70 at zoom 1 are middles of boxes and must not be reported. The rows
    // asked for lie low in the boxes, away from the numbers in their top-left corners.
    ASSERT_TRUE(puzzle.GenerateCrostic());
    // Boxes from (10, 10), 40 pixels at zoom 1, 20 at zoom 0.5, 30 at 0.75.
    EXPECT_EQ(EdgesAt(Drawn(puzzle, 1.0), 40, {10, 30, 50, 70, 90, 130}),
              (std::vector<int>{10, 50, 90, 130}));
    EXPECT_EQ(EdgesAt(Drawn(puzzle, 0.5), 24, {10, 20, 30, 40, 50}),
              (std::vector<int>{10, 30, 50}));
    // At 0.75 the corner, 10 / 0.75 = 13.3 units, is rounded to whole units: 9.75 pixels.
    EXPECT_EQ(EdgesAt(Drawn(puzzle, 0.75), 32, {9, 25, 39, 55, 69}), (std::vector<int>{9, 39, 69}));
    EXPECT_EQ(test::PixelAt(Drawn(puzzle, 1.0), 110, 30), wxColour(128, 128, 128)) << "dark box";

    // Stretched to twice the width, the boxes widen with it.
    puzzle.SetSize(480, 40);
    // The factor is the new width over the build width, 480 / 240 = 2. At zoom 0.5 a box is then
    // 40 * 2 * 0.5 = 40 pixels wide, which puts edges at 10 and 50 and a middle at 30.
    puzzle.Rescale(2.0, 1.0);
    EXPECT_EQ(EdgesAt(Drawn(puzzle, 0.5), 24, {10, 30, 50, 70}), (std::vector<int>{10, 50}));

    // Squeezed to nothing, it draws nothing and does not fail.
    puzzle.Rescale(0.0, 1.0);
    EXPECT_EQ(EdgesAt(Drawn(puzzle, 1.0), 20, {10, 11}), std::vector<int>{});
}

TEST(CrosticPuzzleTest, AnswersShowTheLetters)
{
    std::srand(1);
    CrosticPuzzle puzzle("Go on", Words({"go", "on"}));
    ASSERT_TRUE(puzzle.GenerateCrostic());
    // The inside of the boxes of G and O, without their frames. Letters are drawn in red, so a red
    // pixel in here means that an answer is showing.
    const wxRect boxes(11, 11, 78, 38);
    EXPECT_EQ(test::LeftmostRedPixel(Drawn(puzzle, 1.0), boxes), -1);
    puzzle.SetShowAnswer(true);
    EXPECT_NE(test::LeftmostRedPixel(Drawn(puzzle, 1.0), boxes), -1);
}

TEST(CrosticPuzzleTest, PrintsAtTheGivenCorner)
{
    std::srand(1);
    CrosticPuzzle puzzle("Go on", Words({"go", "on"}));
    ASSERT_TRUE(puzzle.GenerateCrostic());
    wxBitmap printed = test::WhiteBitmap(300, 60);
    {
        wxMemoryDC dc(printed);
        puzzle.Print(dc, 10, 10, PageUnderlay());
    }
    const wxImage a = printed.ConvertToImage();
    const wxImage b = Drawn(puzzle, 1.0).ConvertToImage();
    EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), 300 * 60 * 3));
}

// ---- storage

std::string Saved(CrosticPuzzle& puzzle)
{
    TagWriter out;
    EXPECT_TRUE(puzzle.Save(out));
    return out.GetBytes();
}

// The puzzle's own tags, after the common ones.
std::string OwnTags(CrosticPuzzle& puzzle)
{
    const std::string bytes = Saved(puzzle);
    // Dropping the common tags keeps position and the like out of the comparison. The message tag
    // must be there, or substr throws.
    return bytes.substr(bytes.find("<message>"));
}

bool ReadInto(CrosticPuzzle& puzzle, const std::string& bytes)
{
    TagReader in(bytes);
    return puzzle.Read(in);
}

TEST(CrosticPuzzleTest, StoredBytes)
{
    std::srand(11);
    CrosticPuzzle puzzle("Go on", Words({"go", "on"}));
    ASSERT_TRUE(puzzle.GenerateCrostic());
    const LetterNumbers& n = puzzle.GetNumberLetters();
    // The literals are broken after \x19 because a hexadecimal escape swallows the hex digits that
    // follow it, and the c of clue is one. The number tags come in letter order, G, N, O, not in
    // the order of the quotation.
    const std::string expected =
        "<message>GO ON</message><origheight>40</origheight>\n<origwidth>240</origwidth>\n"
        "<wordclue>go\x19"
        "clue of go</wordclue>\n<wordclue>on\x19"
        "clue of on</wordclue>\n"
        "<numberletter>G\x19" +
        std::to_string(n.at('G')) + "</numberletter><numberletter>N\x19" +
        std::to_string(n.at('N')) + "</numberletter><numberletter>O\x19" +
        std::to_string(n.at('O')) + "</numberletter>";
    EXPECT_EQ(OwnTags(puzzle), expected);
    EXPECT_EQ(Saved(puzzle).rfind("<ch>", 0), 0u) << "common tags first";
}

TEST(CrosticPuzzleTest, SavedAndReadBack)
{
    std::srand(5);
    WordList words = Words({"go", "on", "x<y", "a&b"});
    words["on"] = wxString::FromUTF8("clue with < and &amp; and \xC3\xA9");
    CrosticPuzzle puzzle(wxString::FromUTF8("Go on <now> & \xC3\xA9t\xC3\xA9"), words);
    // The quotation needs T and W, which the other words lack, so the build depends on this entry.
    // It also puts an empty clue through storage.
    puzzle.GetWordsAndClues().emplace("tw", "");
    ASSERT_TRUE(puzzle.GenerateCrostic());
    // The shown width is now twice the build width, so reading has to bring back both of them and
    // the scale of 2.
    puzzle.SetSize(puzzle.GetWidth() * 2, puzzle.GetHeight());
    puzzle.Rescale(2.0, 1.0);
    puzzle.SetPosition(100, 120);

    CrosticPuzzle back;
    ASSERT_TRUE(ReadInto(back, Saved(puzzle) + "</q>")) << Saved(puzzle);
    EXPECT_EQ(back.GetQuotation(), puzzle.GetQuotation());
    EXPECT_EQ(back.GetWordsAndClues(), puzzle.GetWordsAndClues());
    EXPECT_EQ(back.GetNumberLetters(), puzzle.GetNumberLetters());
    EXPECT_EQ(back.GetSize(), puzzle.GetSize());
    EXPECT_EQ(back.GetBuildWidth(), puzzle.GetBuildWidth());
    EXPECT_EQ(back.GetXScale(), 2.0);
    EXPECT_EQ(back.GetYScale(), 1.0);
    EXPECT_EQ(back.GetX(), 100);
    // Reading restores the quotation row but not the clue rows, so the puzzle can be drawn without
    // another build.
    EXPECT_TRUE(back.GetClues().empty());
    EXPECT_TRUE(back.GetUnusedLetters().empty());
    const wxImage a = Drawn(puzzle, 0.5, 400, 80).ConvertToImage();
    const wxImage b = Drawn(back, 0.5, 400, 80).ConvertToImage();
    EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), 400 * 80 * 3)) << "draws as saved";
    EXPECT_EQ(OwnTags(back), OwnTags(puzzle));
}

TEST(CrosticPuzzleTest, ReadingRules)
{
    CrosticPuzzle puzzle;
    // A word without the separator gets an empty clue. When a word or a letter comes twice the
    // first entry wins, so ALONE keeps its empty clue and A keeps 3. The unknown tag is passed
    // over, although its text holds a less-than sign.
    ASSERT_TRUE(ReadInto(puzzle, "<wordclue>ALONE</wordclue><other>x<y</other>"
                                 "<wordclue>ALONE\x19second</wordclue>"
                                 "<numberletter>A\x19"
                                 "3</numberletter>"
                                 "<numberletter>A\x19"
                                 "4</numberletter>"
                                 "<message>a b</message></q>"));
    EXPECT_EQ(puzzle.GetWordsAndClues(), (WordList{{"ALONE", ""}}));
    EXPECT_EQ(puzzle.GetNumberLetters(), (LetterNumbers{{'A', 3}}));
    EXPECT_EQ(puzzle.GetQuotation(), "a b") << "no case change on reading";

    CrosticPuzzle empty;
    ASSERT_TRUE(ReadInto(empty, "</q><message>late</message>"));
    ASSERT_NE(empty.GetQuotationRow(), nullptr);
    EXPECT_TRUE(empty.GetQuotationRow()->GetCells().empty());
}

TEST(CrosticPuzzleTest, RefusesMalformedBlocks)
{
    // Sizes are refused when zero, negative, too large, empty or not a number, as 4O, which ends
    // in a letter. A number tag needs both separator and digits, unlike a word, which may lack its
    // clue. The last four inputs end before the closing q tag.
    const char* const cases[] = {
        "<origwidth>0</origwidth></q>",
        "<origwidth>-40</origwidth></q>",
        // Taller than the longest quotation stands.
        "<origheight>187281</origheight></q>",
        "<ch>187281</ch></q>",
        "<origwidth>100001</origwidth></q>",
        "<origheight></origheight></q>",
        "<origheight>4O</origheight></q>",
        "<origwidth>99999999999</origwidth></q>",
        "<numberletter>A</numberletter></q>",
        "<numberletter>A\x19x</numberletter></q>",
        "<numberletter>A\x19</numberletter></q>",
        "<message>GO</message>",
        "<message>GO</message><",
        "<message>GO</message></",
        "",
    };
    for (const char* bytes : cases)
    {
        CrosticPuzzle puzzle;
        EXPECT_FALSE(ReadInto(puzzle, bytes)) << bytes;
    }
}

} // namespace
} // namespace vellomy
