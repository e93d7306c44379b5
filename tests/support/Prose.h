#pragma once
// Ordinary prose of any length, for text boxes that hold long paragraphs.
#include <wx/string.h>

#include <cstddef>
#include <iterator>
#include <string>

namespace vellomy::test
{

/// `length` characters of sentences with spaces and punctuation, as a writer's paragraph has.
inline wxString Sentences(size_t length)
{
    const wxString sentence = "The quick brown fox jumps over the lazy dog; pack my box with five "
                              "dozen liquor jugs. ";
    wxString text;
    while (text.length() < length)
        text += sentence;
    return text.Left(length);
}

/// `length` characters of words of one to four syllables drawn from a seeded sequence, one blank
/// apart, a comma or a full stop after some: text whose stretches seldom repeat, as a long
/// document's do, so that each stretch is measured anew.
inline std::string VariedWords(size_t length, unsigned seed = 5)
{
    static const char* const syllables[] = {"ka",  "lo", "mi",  "ter", "an",  "dus", "pre",
                                            "val", "o",  "ste", "ri",  "qua", "ne",  "bel",
                                            "sor", "ex", "tim", "gra", "u",   "fen"};
    std::string text;
    text.reserve(length + 16);
    unsigned state = seed;
    const auto next = [&state](unsigned range)
    {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % range;
    };
    while (text.size() < length)
    {
        for (unsigned i = 0, count = 1 + next(4); i < count; ++i)
            text += syllables[next(20)];
        if (next(12) == 0)
            text += next(2) ? "," : ".";
        text += ' ';
    }
    text.resize(length);
    return text;
}

/// The Arabic letter that a letter a to z of VariedWords stands for; any other character itself.
inline wchar_t InArabic(char c)
{
    static const wchar_t letters[] = {0x628, 0x62A, 0x62B, 0x62C, 0x62D, 0x62E, 0x62F, 0x630, 0x631,
                                      0x632, 0x633, 0x634, 0x635, 0x636, 0x637, 0x638, 0x639, 0x63A,
                                      0x641, 0x642, 0x643, 0x644, 0x645, 0x646, 0x647, 0x648};
    return c < 'a' || c > 'z' ? static_cast<wchar_t>(c) : letters[c - 'a'];
}

/// VariedWords with each letter a to z written as an Arabic letter: words of a rich vocabulary in
/// a script shaped in context.
inline wxString VariedArabicWords(size_t length, unsigned seed = 5)
{
    std::wstring text;
    for (const char c : VariedWords(length, seed))
        text += InArabic(c);
    return wxString(text);
}

/// Arabic as news is written, from VariedWords(length): every seventh word Latin, and a year, a
/// count or a number with separators, some in brackets, after every fifth.
inline wxString VariedArabicNews(size_t length)
{
    static const wchar_t* const numbers[] = {L"2024 ", L"15 ", L"1,234.5 ", L"(1998) ", L"%50 "};
    std::wstring text;
    size_t word = 0;
    for (const char c : VariedWords(length))
    {
        text += word % 7 == 3 ? static_cast<wchar_t>(c) : InArabic(c);
        if (c != ' ')
            continue;
        if (++word % 5 == 0)
            text += numbers[word / 5 % std::size(numbers)];
    }
    return wxString(text);
}

} // namespace vellomy::test
