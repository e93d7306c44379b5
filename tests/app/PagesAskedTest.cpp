// The pages a print asked for against the document's: the Pages field is read whole, each page
// it names is printed once and in order, and what names no page of the document is named.
#include "app/PagesAsked.h"
#include "puzzles/ShownValue.h"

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
        {"y, 2, 1-x",
         "Nothing was printed for \"y\" and \"1-x\": they are not page numbers or ranges of "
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
        {"y", "Nothing was printed: \"y\" is not a page number or a range of pages, such as 1-3 or "
              "7."},
        {"x, y",
         "Nothing was printed: \"x\" and \"y\" are not page numbers or ranges of pages, such "
         "as 1-3 or 7."},
        {"x,14",
         "Nothing was printed for \"x\": it is not a page number or a range of pages, such as "
         "1-3 or 7.\n\nPage 14 was not printed: it is not in the document, which has only 12 "
         "pages."},
        {"13-15",
         "Nothing was printed: pages 13 to 15 are not in the document, which has only 12 pages."},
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

// "13" and "13-" were said to be no pages of the document without naming 13, "0" and a number
// of 20 digits were called no page numbers, and a field of commas was called empty. Each field
// that prints nothing says what it asked for that is not in the document, and why.
TEST(PagesAskedTest, AFieldThatPrintsNothingNamesWhatItAskedFor)
{
    const wxString twenty = "99999999999999999999";
    const wxString hundred(100, '8');
    const struct
    {
        wxString typed;
        int pages;
        wxString told;
    } cases[] = {
        {"13", 12, "Nothing was printed: page 13 is not in the document, which has only 12 pages."},
        {"13-", 12,
         "Nothing was printed: page 13 is not in the document, which has only 12 pages."},
        {"2", 1, "Nothing was printed: page 2 is not in the document, which has only 1 page."},
        {"15-13, 20", 12,
         "Nothing was printed: pages 13 to 15 and 20 are not in the document, which has only 12 "
         "pages."},
        {"0", 12,
         "Nothing was printed: there is no page 0, which \"0\" asks for; pages are counted from "
         "1."},
        {"0-3, 00,5-0", 12,
         "Nothing was printed: there is no page 0, which \"0-3\", \"00\" and \"5-0\" ask for; "
         "pages are counted from 1."},
        {twenty, 12,
         "Nothing was printed: page " + twenty +
             " is not in the document, which has only 12 pages."},
        {"000" + twenty + "-", 12,
         "Nothing was printed: page " + twenty +
             " is not in the document, which has only 12 pages."},
        {twenty + "-13", 12,
         "Nothing was printed: pages 13 to " + twenty +
             " are not in the document, which has only 12 pages."},
        {hundred + ", 99999999999999999998-" + twenty + ", " + twenty, 12,
         "Nothing was printed: pages 99999999999999999998 to " + twenty + " and " +
             wxString(40, '8') + ShownValue::Ellipsis +
             " are not in the document, which has only 12 pages."},
        {" , ", 12,
         "Nothing was printed: the Pages field holds commas but no page. Type the pages to "
         "print, such as 1-3 or 7, or choose All Pages."},
        {",,,", 12,
         "Nothing was printed: the Pages field holds commas but no page. Type the pages to "
         "print, such as 1-3 or 7, or choose All Pages."},
        {"   ", 12,
         "Nothing was printed: the Pages field is empty. Type the pages to print, such as 1-3 or "
         "7, or choose All Pages."},
        {"0, x", 12,
         "Nothing was printed for \"x\": it is not a page number or a range of pages, such as "
         "1-3 or 7.\n\nNothing was printed for \"0\": there is no page 0, as pages are counted "
         "from 1."},
    };
    for (const auto& c : cases)
    {
        const PagesAsked asked = PagesAsked::Read(c.typed, c.pages);
        EXPECT_FALSE(asked.AsksForAPage()) << c.typed.Left(30);
        EXPECT_EQ(asked.NothingToPrintMessage(), c.told) << c.typed.Left(30);
    }
}

// After a print, what was not printed is named as in place of one: page 0 and pages beyond any
// document too, each page once.
TEST(PagesAskedTest, WhatAPrintLeftOutIsNamedOnce)
{
    const wxString twenty = "99999999999999999999";
    const struct
    {
        wxString typed;
        const char* field;
        wxString told;
    } cases[] = {
        {"1,0", "1",
         "Nothing was printed for \"0\": there is no page 0, as pages are counted from 1."},
        {"5-" + twenty, "5-12",
         "Pages 13 to " + twenty +
             " were not printed: they are not in the document, which has only 12 pages."},
        {"-" + twenty, "1-12",
         "Pages 13 to " + twenty +
             " were not printed: they are not in the document, which has only 12 pages."},
        {"1, 14-25, " + twenty + "-20", "1",
         "Pages 14 to " + twenty +
             " were not printed: they are not in the document, which has only 12 pages."},
        {"1, 13, 20-" + twenty + ", 3000000000", "1",
         "Pages 13 and 20 to " + twenty +
             " were not printed: they are not in the document, which has only 12 pages."},
        {"2, 3000000000, 3000000000-", "2",
         "Page 3000000000 was not printed: it is not in the document, which has only 12 "
         "pages."},
    };
    for (const auto& c : cases)
    {
        const PagesAsked asked = PagesAsked::Read(c.typed, 12);
        EXPECT_EQ(asked.Field(), c.field) << c.typed;
        EXPECT_EQ(asked.NotPrintedMessage(), c.told) << c.typed;
    }
}

} // namespace
} // namespace vellomy
