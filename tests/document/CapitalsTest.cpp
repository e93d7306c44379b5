#include "document/Capitals.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

// Whatever locale the program runs in (the tests run in "C", as the program does), letters
// beyond a to z get their capitals too, one character for one.
TEST(CapitalsTest, EveryLetterWithACapitalGetsIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"cat", "CAT"},
        {"Ice Cream!", "ICE CREAM!"},
        {"na\xC3\xAFve", "NA\xC3\x8FVE"},   // naïve
        {"caf\xC3\xA9", "CAF\xC3\x89"},     // café
        {"\xC3\xA9lan 3", "\xC3\x89LAN 3"}, // élan
        {"stra\xC3\x9F"
         "e",
         "STRA\xC3\x9F"
         "E"},                                    // ß has no single capital: it stays
        {"\xCE\xB1\xCE\xB2", "\xCE\x91\xCE\x92"}, // αβ
        {"", ""},
    };
    for (const auto& [text, capitals] : cases)
    {
        const wxString result = Capitals::Of(wxString::FromUTF8(text));
        EXPECT_EQ(result, wxString::FromUTF8(capitals)) << text;
        EXPECT_EQ(result.length(), wxString::FromUTF8(text).length()) << text;
    }
}

} // namespace
} // namespace vellomy
