#pragma once
// Words of many scripts, and the C library's character locale set for a test as a program that
// calls setlocale would set it: for the tests of what a word is.
#include <gtest/gtest.h>
#include <wx/string.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

namespace vellomy::test
{

/// The locales a program may find itself in: the C library's own ("C", where only a to z are
/// letters) and a UTF-8 one that every Debian system has.
inline const char* const CharacterLocales[] = {"C", "C.UTF-8"};

/// Sets the character classes (LC_CTYPE) of the C library to `name` while it lives.
class CharacterLocale
{
public:
    explicit CharacterLocale(const char* name) : m_previous(std::setlocale(LC_CTYPE, nullptr))
    {
        EXPECT_NE(std::setlocale(LC_CTYPE, name), nullptr) << "no locale " << name;
    }
    ~CharacterLocale() { std::setlocale(LC_CTYPE, m_previous.c_str()); }
    CharacterLocale(const CharacterLocale&) = delete;
    CharacterLocale& operator=(const CharacterLocale&) = delete;

private:
    std::string m_previous;
};

/// A word (UTF-8) and what parts it from the next.
using WordPiece = std::pair<const char*, const char*>;

/// German, French and Polish words, each with the blank or punctuation after it.
inline std::vector<WordPiece> GermanFrenchAndPolishWords()
{
    return {
        {"Kreuzwortr\xC3\xA4tsel", " "},
        {"f\xC3\xBCr", " "},
        {"Sch\xC3\xBCler", ", "},
        {"W\xC3\xB6rter", " "},
        {"Stra\xC3\x9F"
         "e",
         "; "},
        {"\xC3\xA9l\xC3\xA8ve", " "}, // élève
        {"na\xC3\xAFve", " "},        // naïve
        {"c\xC5\x93ur", " "},         // cœur
        {"\xC5\xBA"
         "d\xC5\xBA"
         "b\xC5\x82o",
         " "},                                    // źdźbło
        {"\xC5\x82\xC4\x85ki", " "},              // łąki
        {"\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", ""}, // żółć
    };
}

/// A text of words and where each word starts.
struct WordedText
{
    wxString text;
    std::vector<long> starts;
};

/// The text of the words, each followed by what parts it from the next.
inline WordedText JoinWords(const std::vector<WordPiece>& pieces)
{
    WordedText joined;
    for (const auto& [word, after] : pieces)
    {
        joined.starts.push_back(static_cast<long>(joined.text.length()));
        joined.text += wxString::FromUTF8(word) + wxString::FromUTF8(after);
    }
    return joined;
}

} // namespace vellomy::test
