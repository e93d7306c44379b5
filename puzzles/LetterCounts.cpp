/*
 * Tallies words character by character; a letter that was not added counts as 0 and so is worth
 * the full total.
 */
#include "puzzles/LetterCounts.h"

namespace vellomy
{

void LetterCounts::Add(const wxString& word)
{
    for (const wxUniChar letter : word)
    {
        ++m_counts[letter.GetValue()];
        ++m_total;
    }
}

int LetterCounts::Count(const wxUniChar& letter) const
{
    const auto found = m_counts.find(letter.GetValue());
    return found == m_counts.end() ? 0 : found->second;
}

} // namespace vellomy
