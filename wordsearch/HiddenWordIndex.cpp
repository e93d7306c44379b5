/*
 * Keeps distinct words and, per letter value, the word numbers and places where that letter
 * stands.
 */
#include "wordsearch/HiddenWordIndex.h"

#include <algorithm>

namespace vellomy
{

void HiddenWordIndex::Add(const wxString& word)
{
    if (word.empty() || std::find(m_words.begin(), m_words.end(), word) != m_words.end())
        return;
    m_words.push_back(word);
    int position = 0;
    for (const wxUniChar letter : word)
        m_uses[letter.GetValue()].push_back({m_words.size() - 1, position++});
}

const std::vector<HiddenWordIndex::Use>& HiddenWordIndex::Uses(const wxUniChar& letter) const
{
    // Outlives the call, so an unknown letter can also be answered with a reference.
    static const std::vector<Use> none;
    const auto found = m_uses.find(letter.GetValue());
    return found == m_uses.end() ? none : found->second;
}

} // namespace vellomy
