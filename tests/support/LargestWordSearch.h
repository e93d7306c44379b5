#pragma once
// The largest word search the document reader takes, beside the other puzzles' (LargestPuzzles.h).
#include "LargestPuzzles.h"
#include "wordsearch/WordSearch.h"
#include "wordsearch/WordSearchGrid.h"

namespace vellomy::test
{

/// A word search of the built grid holding as many words as a list does: all but one short,
/// one as long as a word may be.
inline std::unique_ptr<WordSearch> LargestWordSearch()
{
    std::srand(3);
    WordList words;
    words.emplace(ListWord(0, WordSearchGrid::BuiltSize), wxString());
    for (size_t i = 1; i < WordClueTag::MaxEntries; ++i)
        words.emplace(ListWord(i, 4), wxString());
    std::vector<bool> shape(WordSearchGrid::BuiltSize * WordSearchGrid::BuiltSize, true);
    return std::make_unique<WordSearch>(words, WordSearchGrid::BuiltSize, WordSearchGrid::BuiltSize,
                                        true, true, shape);
}

} // namespace vellomy::test
