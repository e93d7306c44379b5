/*
 * Splits a text into tokens, reduces each token to its word and reports where that word stands.
 * NextWord serves the checking walk and FindWord the replacing one; they split at different
 * characters but share BaseWordSpan for the reduction. Positions count characters of the text
 * passed in, so spans hold only until that text changes.
 */
#include "textbox/SpellingWords.h"

#include <wx/crt.h>

namespace vellomy
{

namespace
{

bool IsBlank(wxUniChar c)
{
    // Only ASCII white space counts; a no-break space, for example, stays part of the word.
    return c.IsAscii() && wxIsspace(static_cast<wxChar>(c.GetValue()));
}

// Characters that end a word when a text is split for the speller.
bool IsTokenSeparator(wxUniChar c)
{
    return c == wxT(' ') || c == wxT('\t') || c == wxT('\r') || c == wxT('\n');
}

// Characters that end a word when a word is searched for to be replaced; CR is none.
bool IsReplaceSeparator(wxUniChar c)
{
    return c == wxT(' ') || c == wxT('\n') || c == wxT('\t') || SpellingWords::IsPunctuation(c);
}

} // namespace

// Narrows [begin, end) by one rule per round until none applies, so nested marks come off in turn.
// For "(hello)," begin goes to 1, then end from 8 to 7 and 6, which gives start 1 and length 5.
// Each round drops at least one character, so the loop ends, with length 0 when nothing is left.
TextSpan SpellingWords::BaseWordSpan(const wxString& word)
{
    size_t begin = 0;
    size_t end = word.length();
    auto trimEnd = [&]
    {
        while (end > begin && IsBlank(word[end - 1]))
            --end;
    };
    while (end > begin)
    {
        const wxUniChar first = word[begin];
        const wxUniChar last = word[end - 1];
        if (first == wxT('('))
        {
            ++begin;
            trimEnd();
        }
        else if ((last >= 0x21 && last <= 0x40) || last == wxT('_'))
        {
            // Digits and marks go at the end only: "2nd" keeps its digit, and a leading apostrophe
            // stays.
            --end;
            trimEnd();
        }
        else if (first == wxT('"'))
            ++begin;
        else
            break;
    }
    return TextSpan{static_cast<long>(begin), static_cast<long>(end - begin)};
}

wxString SpellingWords::GetBaseWord(const wxString& word)
{
    const TextSpan span = BaseWordSpan(word);
    return word.Mid(span.start, span.length);
}

bool SpellingWords::IsPunctuation(wxUniChar c)
{
    return c == wxT('.') || c == wxT('(') || c == wxT('!') || c == wxT('\'') || c == wxT(')') ||
           c == wxT(',') || c == wxT('?');
}

bool SpellingWords::NextWord(const wxString& text, size_t& from, MisspelledWord& found)
{
    const size_t n = text.length();
    size_t i = from;
    while (i < n)
    {
        while (i < n && IsTokenSeparator(text[i]))
            ++i;
        size_t start = i;
        while (i < n && !IsTokenSeparator(text[i]))
            ++i;
        // Other white space at the ends of a token is not part of its word.
        size_t end = i;
        while (start < end && IsBlank(text[start]))
            ++start;
        while (end > start && IsBlank(text[end - 1]))
            --end;
        // White space alone makes no word; `i` is already past the token, so the search moves on.
        if (end == start)
            continue;
        const wxString token = text.Mid(start, end - start);
        const TextSpan base = BaseWordSpan(token);
        if (base.length == 0)
            continue;
        found.word = token.Mid(base.start, base.length);
        // Adds the word's place in the token to the token's place in the text: in "see (teh)" the
        // token starts at 4 and the word at 1 within it, giving start 5 and length 3.
        found.span = TextSpan{static_cast<long>(start) + base.start, base.length};
        // Set behind the whole token, not the reduced word, so that dropped trailing characters
        // are not read again as a token.
        from = i;
        return true;
    }
    from = n;
    return false;
}

std::vector<MisspelledWord>
SpellingWords::FindMisspelled(const wxString& text,
                              const std::function<bool(const wxString&)>& isCorrect)
{
    std::vector<MisspelledWord> found;
    MisspelledWord word;
    for (size_t from = 0; NextWord(text, from, word);)
        if (!isCorrect(word.word))
            found.push_back(word);
    return found;
}

std::vector<TextSpan> SpellingWords::FindWord(const wxString& text, const wxString& word, bool all)
{
    std::vector<TextSpan> spans;
    // A token such as "2008" reduces to nothing and would otherwise match an empty word with a
    // span of length 0.
    if (word.empty())
        return spans;
    const size_t n = text.length();
    size_t i = 0;
    while (i < n)
    {
        while (i < n && IsReplaceSeparator(text[i]))
            ++i;
        const size_t start = i;
        while (i < n && !IsReplaceSeparator(text[i]))
            ++i;
        if (i == start)
            continue;
        const wxString token = text.Mid(start, i - start);
        const TextSpan base = BaseWordSpan(token);
        // The whole reduced token must be equal, case included: "cat" is not found in "cats" or
        // "Cat".
        if (token.Mid(base.start, base.length) != word)
            continue;
        spans.push_back(TextSpan{static_cast<long>(start) + base.start, base.length});
        if (!all)
            break;
    }
    return spans;
}

} // namespace vellomy
