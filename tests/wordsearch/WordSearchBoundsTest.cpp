// The word search reader takes no more than the program makes, and a paint of a small area draws
// little of the largest word search.
#include "wordsearch/WordSearch.h"

#include "support/DrawnShapes.h"
#include "support/LargestWordSearch.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellomy
{
namespace
{

// Only the word search is registered, so the bytes can hold no other puzzle. An empty result means
// they were accepted.
std::string ReadBack(const std::string& bytes, Document& document, std::string* written = nullptr)
{
    QuestionFactory factory;
    WordSearch::Register(factory);
    return test::ReadBack(bytes, factory, document, written);
}

std::string ReadBack(const std::string& bytes, std::string* written = nullptr)
{
    Document document;
    return ReadBack(bytes, document, written);
}

// Checks first that the puzzle really stands at the bound, with every word placed and `MaxEntries`
// placements; otherwise the cases built on it would prove nothing.
std::string Largest()
{
    const std::unique_ptr<WordSearch> puzzle = test::LargestWordSearch();
    EXPECT_TRUE(puzzle->GetUnplacedWords().empty());
    EXPECT_EQ(puzzle->GetGrid()->GetPlacements().size(), WordClueTag::MaxEntries);
    return test::WorksheetOf(1, *puzzle);
}

// The first block of `tag` again, before it.
std::string WithFirstTwice(const std::string& bytes, const std::string& tag)
{
    // The copy runs from the opening tag through the line end after the closing one, so the count
    // of blocks grows by exactly one. `tag` must occur in `bytes`.
    const size_t start = bytes.find("<" + tag + ">");
    const std::string close = "</" + tag + ">\n";
    const size_t end = bytes.find(close, start) + close.size();
    return test::WithBefore(bytes, tag, bytes.substr(start, end - start));
}

TEST(WordSearchBoundsTest, TheLargestReadsAndSavesBackAsItWas)
{
    const std::string bytes = Largest();
    std::string written;
    ASSERT_EQ(ReadBack(bytes, &written), "");
    EXPECT_EQ(written, bytes);
}

TEST(WordSearchBoundsTest, OnePastABoundIsRefused)
{
    const std::string largest = Largest();
    struct Case
    {
        const char* what;
        std::string atBound;
        std::string beyond;
    };
    // Each pair differs in one thing only. The grid is 30 by 30, so one repeated `wc` block makes
    // 901 cells.
    const Case cases[] = {
        {"a grid 31 columns wide", largest, test::WithValue(largest, "gw", "31")},
        {"a grid 31 rows high", largest, test::WithValue(largest, "gh", "31")},
        {"901 cells", largest, WithFirstTwice(largest, "wc")},
        {"61 hidden words", largest, WithFirstTwice(largest, "wsp")},
        {"a hidden word of 31 letters", test::WithValue(largest, "pword", std::string(30, 'W')),
         test::WithValue(largest, "pword", std::string(31, 'W'))},
    };
    for (const Case& c : cases)
    {
        // Accepting the value at the bound shows that the refusal comes from the one step beyond
        // it.
        EXPECT_EQ(ReadBack(c.atBound), "") << c.what << " (at the bound)";
        EXPECT_EQ(ReadBack(c.beyond), test::RefusedBeyondTheProgram) << c.what;
    }
}

// A document holds one puzzle: the paint of the whole page draws its 900 letters and their boxes.
TEST(WordSearchBoundsTest, APaintOfASmallAreaDrawsLittleOfTheLargest)
{
    const std::unique_ptr<WordSearch> puzzle = test::LargestWordSearch();
    Document document;
    ASSERT_EQ(ReadBack(test::WorksheetOf(1, *puzzle), document), "");
    document.SetLayout();
    // The empty rectangle asks for the whole page.
    const size_t whole = test::DrawnShapes(document, wxRect());
    const size_t strip = test::DrawnShapes(document, wxRect(130, 140, 120, 40));
    EXPECT_GT(whole, 3000u);
    // The strip must draw less than a fifth: if the page draws 3001 shapes, the strip may draw 600
    // at most.
    EXPECT_LT(strip * 5, whole);
}

} // namespace
} // namespace vellomy
