// The word rules of spelling checks: reduction, splitting for the speller, finding a word to
// replace.
#include "textbox/SpellingWords.h"
#include "support/WordsOfEveryScript.h"

#include <gtest/gtest.h>

#include <set>

using namespace vellomy;

namespace
{

// A dictionary that knows exactly the given words.
std::function<bool(const wxString&)> Knows(std::set<wxString> words)
{
    // The set is captured by value, so the function outlives the argument it was made from. The
    // lookup is exact and case counts: with "cat" known, "Cat" is still misspelled.
    return [words](const wxString& word) { return words.count(word) != 0; };
}

// Keeps the words in the order found and with their repeats, so one comparison checks order and
// count; the spans are left to the caller.
std::vector<wxString> Words(const std::vector<MisspelledWord>& found)
{
    std::vector<wxString> words;
    for (const MisspelledWord& w : found)
        words.push_back(w.word);
    return words;
}

} // namespace

// The two ends follow different rules: "'quoted'" loses only its closing apostrophe, while "[box]"
// and "abc{" keep their brackets. In "(a )" the blank goes too once the bracket behind it is
// dropped.
TEST(SpellingWordsTest, ReductionDropsLeadingBracketsAndQuotesAndTrailingPunctuation)
{
    const struct
    {
        const char* word;
        // Empty where nothing is left to look up, as for "2008" and "...".
        const char* base;
    } cases[] = {
        {"(hello),", "hello"},
        {"\"Why?\"", "Why"},
        {"x-ray", "x-ray"},
        {"don't", "don't"},
        {"2008", ""},
        {"...", ""},
        {"", ""},
        {"teh;", "teh"},
        {"word_", "word"},
        {"(a )", "a"},
        {"'quoted'", "'quoted"},
        {"[box]", "[box]"},
        {"end@", "end"},
        {"abc{", "abc{"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpellingWords::GetBaseWord(wxString::FromUTF8(c.word)),
                  wxString::FromUTF8(c.base))
            << c.word;
}

TEST(SpellingWordsTest, BaseWordSpanTellsWhereTheReducedWordStands)
{
    // The bracket stands at 0, so the word starts at 1 and runs for five letters.
    EXPECT_EQ(SpellingWords::BaseWordSpan("(hello),"), (TextSpan{1, 5}));
    EXPECT_EQ(SpellingWords::BaseWordSpan("\"teh\""), (TextSpan{1, 3}));
    // Only the length is compared; where an empty span starts is left open.
    EXPECT_EQ(SpellingWords::BaseWordSpan("2008").length, 0);
}

TEST(SpellingWordsTest, SevenPunctuationCharacters)
{
    const wxString punctuation = ".(!')?,";
    for (wxUniChar c : punctuation)
        EXPECT_TRUE(SpellingWords::IsPunctuation(c)) << wxString(c);
    // Reduction drops a trailing semicolon, quote or underscore, yet none of them is punctuation
    // here: the two sets differ and must not be merged.
    for (wxUniChar c : wxString(";:\"-_a 1"))
        EXPECT_FALSE(SpellingWords::IsPunctuation(c)) << wxString(c);
}

TEST(SpellingWordsTest, MisspelledWordsComeInTextOrderWithRepeatsAndPlaces)
{
    // CR and LF count as one character each, which puts the second "Teh" at 14. The double blank
    // after it yields no empty word.
    const wxString text = "Teh cat\tsat.\r\nTeh  (end)";
    const std::vector<MisspelledWord> found =
        SpellingWords::FindMisspelled(text, Knows({"cat", "sat"}));
    ASSERT_EQ(Words(found), (std::vector<wxString>{"Teh", "Teh", "end"}));
    EXPECT_EQ(found[0].span, (TextSpan{0, 3}));
    EXPECT_EQ(found[1].span, (TextSpan{14, 3}));
    // The span covers the reduced word, from 20 for three letters, without its brackets.
    EXPECT_EQ(text.Mid(found[2].span.start, found[2].span.length), "end");
}

// Words are split at blanks and reduced by their ASCII ends alone, so no letter beyond a to z
// ends a word, whatever locale the program runs in.
TEST(SpellingWordsTest, WordsOfEveryLanguageStayWholeInEveryLocale)
{
    const std::vector<test::WordPiece> pieces = test::GermanFrenchAndPolishWords();
    const test::WordedText text = test::JoinWords(pieces);
    std::vector<wxString> words;
    for (const auto& piece : pieces)
        words.push_back(wxString::FromUTF8(piece.first));
    for (const char* locale : test::CharacterLocales)
    {
        const test::CharacterLocale scoped(locale);
        // The dictionary knows nothing, so each word of the text must come back whole.
        EXPECT_EQ(Words(SpellingWords::FindMisspelled(text.text, Knows({}))), words) << locale;
        EXPECT_EQ(SpellingWords::FindWord(text.text, words[2], true),
                  (std::vector<TextSpan>{{text.starts[2], static_cast<long>(words[2].length())}}))
            << locale;
    }
}

TEST(SpellingWordsTest, NumbersAndLonePunctuationAreNoWords)
{
    // Counts the dictionary's calls, to show that pieces reduced to nothing are never looked up.
    int asked = 0;
    const auto found = SpellingWords::FindMisspelled("2008 ... -- ~~ 42!",
                                                     [&](const wxString&)
                                                     {
                                                         ++asked;
                                                         return false;
                                                     });
    EXPECT_EQ(Words(found), (std::vector<wxString>{"~~"}));
    EXPECT_EQ(asked, 1);
}

// Unlike reduction, which keeps "don't" whole, this search splits at the apostrophe.
TEST(SpellingWordsTest, FindWordSplitsAtPunctuationButNotAtCarriageReturns)
{
    const struct
    {
        const char* text;
        const char* word;
        // When false, the search ends at the first match.
        bool all;
        std::vector<TextSpan> spans;
    } cases[] = {
        {"teh, teh.teh", "teh", true, {{0, 3}, {5, 3}, {9, 3}}},
        {"teh, teh.teh", "teh", false, {{0, 3}}},
        {"teh;", "teh", true, {{0, 3}}},          // the semicolon is not part of the word
        {"\"teh\" 2teh3", "teh", true, {{1, 3}}}, // "2teh" is a word of its own
        {"teh\rteh", "teh", true, {}},            // CR does not separate
        {"Teh teh", "teh", true, {{4, 3}}},       // case counts
        {"don't", "don", true, {{0, 3}}},         // the apostrophe separates
        {"tehs teh", "teh", true, {{5, 3}}},
        {"teh", "", true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpellingWords::FindWord(c.text, c.word, c.all), c.spans) << c.text;
}
