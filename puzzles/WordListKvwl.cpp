/*
 * Converts between a word with its clue and one line of text with a tab between them, and checks
 * words against the limits on length and letters.
 */
#include "puzzles/WordListKvwl.h"

#include "document/Utility.h"

namespace vellomy
{

bool WordListKvwl::IsWordText(const wxString& word)
{
    // Tested first, since the loop below would accept an empty word.
    if (word.length() < static_cast<size_t>(MinWordLength) ||
        word.length() > static_cast<size_t>(MaxWordLength))
        return false;
    for (const wxUniChar c : word)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

wxString WordListKvwl::ParseWord(const wxString& line)
{
    return line.BeforeFirst('\t').Lower();
}

wxString WordListKvwl::ParseClue(const wxString& line)
{
    const size_t tab = line.find('\t');
    // Cut at the first tab only: "cat\ta\tb" gives the clue "a\tb".
    return tab == wxString::npos ? wxString() : line.substr(tab + 1);
}

std::string WordListKvwl::EncodeLine(const wxString& word, const wxString& clue)
{
    return Utility::EncodeText(word + "\t" + clue) + "\r\n";
}

std::string WordListKvwl::Encode(const WordList& list)
{
    std::string bytes;
    for (const auto& [word, clue] : list)
        bytes += EncodeLine(word, clue);
    return bytes;
}

} // namespace vellomy
