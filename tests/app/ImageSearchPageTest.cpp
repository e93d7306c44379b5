// Result pages of the image search: the queries and the pairs read out of them.
#include "app/ImageSearchPage.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

using Results = ImageSearchPage::Results;

/// One result of a page as the service writes it.
std::string Pair(const std::string& picture, const std::string& thumbnail)
{
    return "<a href=/imgres?imgurl=" + picture + "&imgrefurl=x><img src=" + thumbnail +
           ":http://origin/>";
}

TEST(ImageSearchPageTest, QueriesCarryTheTermPercentEncoded)
{
    struct Case
    {
        const char* term;
        int offset;
        const char* query;
    };
    // Offset 0 leaves the start parameter out. In "a&start=99#x" the signs &, = and # are encoded,
    // so the text stays part of the term and cannot add a parameter or cut the query short.
    const Case cases[] = {
        {"cats", 0, "q=cats"},
        {"cats", 18, "q=cats&start=18"},
        {"cats", 36, "q=cats&start=36"},
        {"black cat", 0, "q=black%20cat"},
        {"a&start=99#x", 0, "q=a%26start%3D99%23x"},
        {"Mr-T_1.0~", 0, "q=Mr-T_1.0~"},
        {"caf\xc3\xa9", 0, "q=caf%C3%A9"},
        {"../\r\n", 0, "q=..%2F%0D%0A"},
        {"", 18, "q=&start=18"},
    };
    // FromUTF8 turns the bytes c3 a9 into one letter, which the query must write as %C3%A9 again.
    for (const Case& c : cases)
        EXPECT_EQ(ImageSearchPage::Query(wxString::FromUTF8(c.term), c.offset), c.query) << c.term;
}

TEST(ImageSearchPageTest, EachPictureMarkerFollowedByAThumbnailMarkerGivesAPair)
{
    struct Case
    {
        const char* name;
        std::string line;
        // Keyed and ordered by thumbnail, with the picture as the value: the reverse of the
        // argument order of Pair. That is why "two on a line" expects t/1 before t/2.
        Results pairs;
    };
    // In the row where the picture address runs to the end of the line there is no "&", so the
    // address swallows the image tag, yet the thumbnail marker inside it is still found. The last
    // row has quoted attributes, which do not match the markers.
    const Case cases[] = {
        {"one pair", Pair("http://p/a.jpg", "http://t/1"), {{"http://t/1", "http://p/a.jpg"}}},
        {"two on a line",
         Pair("http://p/a.jpg", "http://t/2") + "junk" + Pair("http://p/b.png", "http://t/1"),
         {{"http://t/1", "http://p/b.png"}, {"http://t/2", "http://p/a.jpg"}}},
        {"picture without a thumbnail", "<a href=/imgres?imgurl=http://p/a.jpg&x=1", {}},
        {"thumbnail without a picture", "<img src=http://t/1:http://o", {}},
        {"picture address to the end of the line",
         "<a href=/imgres?imgurl=http://p/a.jpg <img src=http://t/1",
         {{"http://t/1", "http://p/a.jpg <img src=http://t/1"}}},
        {"the same thumbnail keeps its first picture",
         Pair("http://p/a.jpg", "http://t/1") + Pair("http://p/b.jpg", "http://t/1"),
         {{"http://t/1", "http://p/a.jpg"}}},
        {"other markup", "<a href=\"/imgres?imgurl=http://p/a.jpg\"><img src=\"http://t/1\">", {}},
    };
    for (const Case& c : cases)
    {
        // Starts empty for each row, so pairs from one case cannot show up in the next.
        Results results;
        ImageSearchPage::ParseLine(wxString(c.line), results);
        EXPECT_EQ(results, c.pairs) << c.name;
    }
}

TEST(ImageSearchPageTest, PagesAreReadLineByLineInAnyLineEnding)
{
    // Mixes CRLF, a lone CR, LF and a last line without an ending. The bytes e9 before the last
    // pair are not valid UTF-8 here, and the pair after them must still be read.
    const std::string page = "<html>\r\n" + Pair("http://p/a.jpg", "http://t/c") + "\r\n" +
                             Pair("http://p/b.jpg", "http://t/a") + "\r" +
                             // a marker pair split over two lines gives nothing
                             "<a href=/imgres?imgurl=http://p/split.jpg&x\n<img src=http://t/b\n" +
                             "\xe9t\xe9 " + Pair("http://p/d.bmp", "http://t/d");
    Results results;
    ImageSearchPage::Parse(page, results);
    // t/b is absent because its two markers stand on different lines. The rest is in thumbnail
    // order, not page order.
    const Results expected = {{"http://t/a", "http://p/b.jpg"},
                              {"http://t/c", "http://p/a.jpg"},
                              {"http://t/d", "http://p/d.bmp"}};
    EXPECT_EQ(results, expected);
}

TEST(ImageSearchPageTest, WhatAPageCanAskForIsBounded)
{
    // more pairs than a search keeps
    std::string page;
    // Counting from 100000 gives all thumbnails the same width, so their text order is also the
    // order in which they are read.
    for (int i = 0; i < 1000; ++i)
        page += Pair("http://p/" + std::to_string(i) + ".jpg",
                     "http://t/" + std::to_string(100000 + i)) +
                "\n";
    Results results;
    ImageSearchPage::Parse(page, results);
    EXPECT_EQ(results.size(), ImageSearchPage::MaxResults);
    // The first pair read is still there, so reaching the limit does not push out earlier pairs.
    EXPECT_EQ(results.begin()->first, "http://t/100000");

    // addresses longer than any that can be fetched give no pair
    results.clear();
    // One pair has an overlong picture, the next an overlong thumbnail. The third shows that a
    // rejected pair does not stop the reading of the line.
    ImageSearchPage::ParseLine(Pair("http://p/" + std::string(3000, 'a') + ".jpg", "http://t/1") +
                                   Pair("http://p/b.jpg", "http://t/" + std::string(3000, 'b')) +
                                   Pair("http://p/c.jpg", "http://t/3"),
                               results);
    EXPECT_EQ(results, (Results{{"http://t/3", "http://p/c.jpg"}}));

    // a long line of markers without address ends is read in one pass; only near the line's
    // end, where an address may run to the end, do pairs come out
    const std::string unit = "<a href=/imgres?imgurl=http:<img src=http:";
    std::string markers;
    for (int i = 0; i < 20000; ++i)
        markers += unit;
    results.clear();
    ImageSearchPage::ParseLine(markers, results);
    // Only markers within MaxAddressLength of the line's end can give an address short enough to
    // keep, at most one pair for each unit; the 1 covers the unit lost in the whole-number
    // division.
    EXPECT_LE(results.size(), ImageSearchPage::MaxAddressLength / unit.size() + 1);
    for (const auto& [thumbnail, picture] : results)
        EXPECT_LE(picture.length(), ImageSearchPage::MaxAddressLength);
}

} // namespace
} // namespace vellomy
