// The pages a print asked for against the document's: ranges typed backwards are turned round,
// and the pages beyond the last one are named.
#include "app/PagesAsked.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellomy
{
namespace
{

TEST(PagesAskedTest, ARangeTypedBackwardsIsTurnedRoundAndTheRestStaysAsTyped)
{
    const struct
    {
        const char* typed;
        const char* read;
    } cases[] = {
        {"5-3", "3-5"}, {"1, 9 - 7 ,12", "1,7-9,12"},
        {"3-5", "3-5"}, {"6-5,1", "5-6,1"},
        {"2-", "2-"},   {"-4", "-4"},
        {"x-1", "x-1"}, {"", ""},
        {"4-4", "4-4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PagesAsked::InOrder(c.typed), c.read) << c.typed;
}

TEST(PagesAskedTest, PagesBeyondTheLastAreNamedOnceInOrder)
{
    using Range = PagesAsked::Range;
    const struct
    {
        std::vector<Range> asked;
        int pages;
        const char* message;
    } cases[] = {
        {{{12, 13}},
         12,
         "Page 13 was not printed: it is not in the document, which has only 12 pages."},
        {{{1, 1}, {11, 15}, {20, 20}},
         12,
         "Pages 13 to 15 and 20 were not printed: they are not in the document, which has only "
         "12 pages."},
        {{{20, 22}, {14, 14}, {13, 16}},
         12,
         "Pages 13 to 16 and 20 to 22 were not printed: they are not in the document, which has "
         "only 12 pages."},
        {{{2, 3}},
         1,
         "Pages 2 to 3 were not printed: they are not in the document, which has only 1 page."},
        {{{13, 0}},
         12,
         "Page 13 was not printed: it is not in the document, which has only 12 pages."},
        {{{1, 12}, {3, 0}}, 12, ""},
        {{}, 12, ""},
        {{{2, 2},
          {4, 4},
          {6, 6},
          {8, 8},
          {10, 10},
          {12, 12},
          {14, 14},
          {16, 16},
          {18, 18},
          {20, 20},
          {22, 22},
          {24, 30}},
         1,
         "Pages 2, 4, 6, 8, 10, 12, 14, 16, 18, 20 and 8 other pages were not printed: they are "
         "not in the document, which has only 1 page."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PagesAsked(c.asked, c.pages).NotPrintedMessage(), c.message);
}

TEST(PagesAskedTest, NothingPrintedSaysHowManyPagesThereAre)
{
    EXPECT_EQ(PagesAsked::NothingPrintedMessage(1),
              "Nothing was printed: the pages chosen are not in the document, which has only 1 "
              "page.");
    EXPECT_EQ(PagesAsked::NothingPrintedMessage(12),
              "Nothing was printed: the pages chosen are not in the document, which has only 12 "
              "pages.");
}

} // namespace
} // namespace vellomy
