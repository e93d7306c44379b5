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
    /// builds no puzzle (WordListRows::ClueFits); word-list files keep such a clue whole.
    static constexpr size_t MaxClueLength = 2000;

    // What a document may hold is what the program ever wrote: until Dec 15 the word-list page
    // took clues of any length into a puzzle, and its documents opened again.
    /// The most characters a one-line entry box took (the toolkit's holds under 64 KiB): what a
    /// word-list cell or the quotation page let a user type or paste.
    static constexpr size_t MaxTypedLength = 65535;
    /// The longest clue a document holds, in characters: the largest word-list file that was
    /// read (8 MiB, one character a byte at most) held it in one line.
    static constexpr size_t MaxStoredClueLength = 8 * 1024 * 1024;

    /// Writes one tag an entry, in list order: the word and the clue, each escaped, joined by the
    /// separator. Escaped, so that a "<" in a word or clue reads back instead of ending the value.
    static void Write(TagWriter& out, const WordList& words);
    /// The most entries a puzzle's list holds: the rows of the word-list page.
    static constexpr size_t MaxEntries = WordListRows::MaxRows;
    /// The most characters a list's clues hold together: one word-list file's in one row, and
    /// every other row's clue typed.
    static constexpr size_t MaxStoredCluesLength =
        MaxStoredClueLength + (MaxEntries - 1) * MaxTypedLength;

    /// Adds the entry of the "wordclue" tag just opened to `words`; a value without the separator
    /// is a word without a clue, and a word already listed keeps its clue. False, refusing the
    /// input (Utility::Within), for a word longer than WordListRows::MaxWordLength, a clue longer
    /// than MaxStoredClueLength, an entry beyond MaxEntries or clues together longer than
    /// MaxStoredCluesLength: no version of the program made such a list.
    static bool Read(TagReader& in, WordList& words);
};

} // namespace vellomy
