#pragma once
// How spelling checks split a text into words, reduce them and find them again; plain text
// functions without the speller or windows.
#include <wx/string.h>

#include <functional>
#include <vector>

namespace vellomy
{

/// A stretch of a text: its first character and its length.
struct TextSpan
{
    long start = 0;
    long length = 0;

    bool operator==(const TextSpan& other) const
    {
        return start == other.start && length == other.length;
    }
};

/// A word as checked, and where it stands in the text: one that the speller rejected, or one
/// still to be checked.
struct MisspelledWord
{
    wxString word;
    TextSpan span;
};

/// The word rules shared by every spelling check (text boxes and word lists).
class SpellingWords
{
public:
    SpellingWords() = delete;

    /// A word reduced for checking: a leading "(" or double quote, and trailing characters from
    /// "!" to "@" (digits and common punctuation), underscores and blanks, are dropped, rule after
    /// rule. "(hello)," gives "hello", "2008" gives "".
    static wxString GetBaseWord(const wxString& word);
    /// Where GetBaseWord's result stands inside the word.
    static TextSpan BaseWordSpan(const wxString& word);
    /// True for the seven characters . ( ! ' ) , and ? that separate words when replacing.
    static bool IsPunctuation(wxUniChar c);

    /// The next word of a text (split at blanks, tabs, CR and LF), reduced, from `from` on, and
    /// where it stands; `from` moves past its token. False when the text has no more words.
    static bool NextWord(const wxString& text, size_t& from, MisspelledWord& found);
    /// The words of a text (split at blanks, tabs, CR and LF), reduced, that `isCorrect` rejects,
    /// in text order with repeats; empty reductions (numbers, lone punctuation) are no words.
    static std::vector<MisspelledWord>
    FindMisspelled(const wxString& text, const std::function<bool(const wxString&)>& isCorrect);

    /// Where `word` stands in the text as the reduction of a token between separators (blanks,
    /// line feeds, tabs and the punctuation above): the first place, or every place when `all`.
    /// Each span covers the reduced word only, so the characters the reduction dropped stay.
    static std::vector<TextSpan> FindWord(const wxString& text, const wxString& word, bool all);
};

} // namespace vellomy
