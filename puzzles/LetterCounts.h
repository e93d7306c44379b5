#pragma once
#include <wx/string.h>

#include <unordered_map>

namespace vellomy
{

/// How often each letter occurs in a word list, counted as characters, and the sum of all counts.
/// A crossing on a letter is worth the total minus that letter's count: rare letters score high.
class LetterCounts
{
public:
    /// Counts every character of the word.
    void Add(const wxString& word);

    int Count(const wxUniChar& letter) const;
    int Total() const { return m_total; }

    /// The worth of sharing this letter with a placed word.
    int Value(const wxUniChar& letter) const { return m_total - Count(letter); }

private:
    std::unordered_map<wxUniChar::value_type, int> m_counts;
    int m_total = 0;
};

} // namespace vellomy
