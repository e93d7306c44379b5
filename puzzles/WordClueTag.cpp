/*
 * Stores a word list as tags and reads it back one entry at a time, treating the input as
 * untrusted in size. Read limits the raw bytes first, then the decoded word and clue, and only
 * then touches the list, whose totals it checks last.
 */
#include "puzzles/WordClueTag.h"

#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"
#include "puzzles/WordListKvwl.h"
#include "puzzles/WordListRows.h"

namespace vellomy
{

static_assert(WordListKvwl::MaxWordLength <= WordListRows::MaxWordLength,
              "the word lists take words of at most WordListRows::MaxWordLength");
static_assert(WordClueTag::MaxClueLength <= WordClueTag::MaxStoredClueLength,
              "every clue a puzzle takes reads back");

namespace
{
// The bytes of the longest entry stored: its word and its clue escaped, and the separator.
constexpr size_t MaxEntryBytes = Utility::MaxEscapedCharBytes * (WordListRows::MaxWordLength +
                                                                 WordClueTag::MaxStoredClueLength) +
                                 1;

// Walks the whole list for each entry added, which stays cheap because the entry count is checked
// first.
size_t CluesLength(const WordList& words)
{
    size_t length = 0;
    for (const auto& entry : words)
        length += entry.second.length();
    return length;
}
} // namespace

void WordClueTag::Write(TagWriter& out, const WordList& words)
{
    for (const auto& [word, clue] : words)
        out.WriteTag("wordclue", Utility::EscapeText(word) + Separator + Utility::EscapeText(clue));
}

bool WordClueTag::Read(TagReader& in, WordList& words)
{
    const std::string bytes = Utility::GetTagBytes(in, MaxEntryBytes);
    const std::string_view entry(bytes);
    const size_t split = entry.find(Separator);
    // A clue may be megabytes long: it is decoded once, into the list, never copied.
    wxString clue = split == std::string_view::npos
                        ? wxString()
                        : Utility::UnescapeText(entry.substr(split + 1));
    // Without a separator `split` is npos, so the whole entry becomes the word.
    const wxString word = Utility::UnescapeText(entry.substr(0, split));
    if (in.IsRefused() || !Utility::Within(in, word.length(), WordListRows::MaxWordLength) ||
        !Utility::Within(in, clue.length(), MaxStoredClueLength))
        return false;
    // Added with an empty clue, so that the long one can be swapped in below instead of copied.
    const auto [added, isNew] = words.emplace(word, wxString());
    // A repeated word is no error: the first clue stays and the totals are unchanged.
    if (!isNew)
        return true;
    added->second.swap(clue);
    Utility::KeepEntry(in, word, added->second);
    return Utility::Within(in, words.size(), MaxEntries) &&
           Utility::Within(in, CluesLength(words), MaxStoredCluesLength);
}

} // namespace vellomy
