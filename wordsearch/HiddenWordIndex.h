#pragma once
// The words a word search must read only where they are hidden, looked up by their letters, so
// that a check of the lines through one cell looks only at the words that hold its letter.
#include <wx/string.h>

#include <map>
#include <vector>

namespace vellomy
{

/// Distinct words in capitals, with every place of every letter in them.
class HiddenWordIndex
{
public:
    /// One letter of one word: the word's number and the letter's place in it.
    struct Use
    {
        size_t word;
        int position;
    };

    /// Adds a word in capitals; an empty word or one already held changes nothing.
    void Add(const wxString& word);
    bool Empty() const { return m_words.empty(); }
    const wxString& Word(size_t index) const { return m_words[index]; }
    /// Every place of the letter in the words held; empty for a letter none of them has.
    const std::vector<Use>& Uses(const wxUniChar& letter) const;

private:
    std::vector<wxString> m_words;
    std::map<wxUniChar::value_type, std::vector<Use>> m_uses;
};

} // namespace vellomy
