// The pages a print asked for against the document's: the Pages field is read whole, each page
// it names is printed once and in order, and what names no page of the document is named.
#include "app/PagesAsked.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellomy
{
namespace
{

// GTK read "1,,3" as pages 1, 1 and 3, "0" and "x" as page 1, "1-x" as every page, "1 3" as
// page 1 and "5-3" as page 5. The field GTK is given names each page of the document asked for
// once and in order, and nothing that could not be read.
TEST(PagesAskedTest, TheFieldNamesEachPageAskedForOnceInOrder)
{
    const struct
    {
        const char* typed;
        const char* field;
        bool asks;
    } cases[] = {
        {"1,,3", "1,3", true},
        {"5-3", "3-5", true},
        {"1, 9 - 7 ,12", "1,7-9,12", true},
        {"3-5", "3-5", true},
        {"6-5,1", "1,5-6", true},
        {"3,1,3,2-4", "1-4", true},
        {"9-", "9-12", true},
        {"-4", "1-4", true},
        {"4-4", "4", true},
        {"2\xE2\x80\x93"
         "4",
         "2-4", true}, // an en dash, as the dialog's hint writes ranges
        {"11-15,20", "11-12", true},
        {"1,x,3", "1,3", true},
        {"0", "", false},
        {"x", "", false},
        {"1-x", "", false},
        {"x-1", "", false},
        {"1 3", "", false},
        {"0-3", "", false},
        {"-", "", false},
        {"1-2-3", "", false},
        {"99999999999", "", false},
        {"13-15", "", false},
        {"13-", "", false},
        {"", "", false},
        {" , ,", "", false},
    };
    for (const auto& c : cases)
    {
        const PagesAsked asked = PagesAsked::Read(wxString::FromUTF8(c.typed), 12);
        EXPECT_EQ(asked.Field(), c.field) << c.typed;
        EXPECT_EQ(asked.AsksForAPage(), c.asks) << c.typed;
    }
}

// What the user is told names what the field held that was not printed, after a print or in its
// place.
TEST(PagesAskedTest, WhatNamesNoPageIsNamedWithTheReason)
{
    const struct
    {
        const char* typed;
        const char* told;
    } cases[] = {
        {"1,,3", ""},
        {"1,x,3",
         "Nothing was printed for \"x\": it is not a page number or a range of pages, such as "
         "1-3 or 7."},
        {"0, 2, 1-x",
         "Nothing was printed for \"0\" and \"1-x\": they are not page numbers or ranges of "
         "pages, such as 1-3 or 7."},
        {"x,2,13",
         "Nothing was printed for \"x\": it is not a page number or a range of pages, such as "
         "1-3 or 7.\n\nPage 13 was not printed: it is not in the document, which has only 12 "
         "pages."},
        {"a,b,c,d,e,f,g,h,i,j,k,l,1",
         "Nothing was printed for \"a\", \"b\", \"c\", \"d\", \"e\", \"f\", \"g\", "
         "\"h\", \"i\", \"j\" and 2 other entries: they are not page numbers or ranges of "
         "pages, such as 1-3 or 7."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PagesAsked::Read(c.typed, 12).NotPrintedMessage(), c.told) << c.typed;

    const struct
    {
        wxString typed;
        wxString told;
    } nothing[] = {
        {"0", "Nothing was printed: \"0\" is not a page number or a range of pages, such as 1-3 or "
              "7."},
        {"x, y",
         "Nothing was printed: \"x\" and \"y\" are not page numbers or ranges of pages, such "
         "as 1-3 or 7."},
        {"x,14",
         "Nothing was printed: \"x\" is not a page number or a range of pages, such as 1-3 or "
         "7, and the other pages chosen are not in the document, which has only 12 pages."},
        {"13-15", PagesAsked::NothingPrintedMessage(12)},
        {"",
         "Nothing was printed: the Pages field is empty. Type the pages to print, such as 1-3 or "
         "7, or choose All Pages."},
        {"x" + wxString('y', 100000),
         "Nothing was printed: \"x" + wxString('y', 39) + wxString::FromUTF8("\xE2\x80\xA6") +
             "\" is not a page number or a range of pages, such as 1-3 or 7."},
    };
    for (const auto& c : nothing)
        EXPECT_EQ(PagesAsked::Read(c.typed, 12).NothingToPrintMessage(), c.told)
            << c.typed.Left(20);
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
