#pragma once
// The "wordclue" tags that the crossword, the quotation puzzle and the magic square store their
// word lists in.
#include "document/WordList.h"
#include "puzzles/WordListRows.h"

#include <string>

namespace vellomy
{

class TagReader;
class TagWriter;

/// Storing a word list as one "wordclue" tag an entry; a class without instances.
class WordClueTag
{
public:
    WordClueTag() = delete;

    /// Joins the two parts of a stored value: a word and its clue, a letter and its number.
    static constexpr char Separator = '\x19';
    /// The longest clue a puzzle takes, in characters: a long line. A list holding a longer clue
    /// builds no puzzle (WordListRows::ClueFits), so that every entry stored reads back and what
    /// a document keeps of its lists stays bounded; word-list files keep such a clue whole.
    static constexpr size_t MaxClueLength = 2000;

    /// Writes one tag an entry, in list order: the word and the clue, each escaped, joined by the
    /// separator. Escaped, so that a "<" in a word or clue reads back instead of ending the value.
    static void Write(TagWriter& out, const WordList& words);
    /// The most entries a puzzle's list holds: the rows of the word-list page.
    static constexpr size_t MaxEntries = WordListRows::MaxRows;

    /// Adds the entry of the "wordclue" tag just opened to `words`; a value without the separator
    /// is a word without a clue, and a word already listed keeps its clue. False, refusing the
    /// input (Utility::Within), for a word longer than WordListRows::MaxWordLength, a clue longer
    /// than MaxClueLength or an entry beyond MaxEntries: no puzzle the program makes holds one.
    static bool Read(TagReader& in, WordList& words);
};

} // namespace vellomy
