#pragma once
// The rules of the word-list page's grid: collecting the list from its rows and filling its rows
// from the lines of a word-list file. No windows: the page reads and writes its grid around them.
#include "document/WordList.h"

#include <wx/string.h>

#include <vector>

namespace vellomy
{

/// One row of the word-list grid.
struct WordRow
{
    wxString word;
    wxString clue;

    bool operator==(const WordRow& other) const { return word == other.word && clue == other.clue; }
};

/// Collecting and loading the rows of the word-list grid; a class without instances.
class WordListRows
{
public:
    WordListRows() = delete;

    /// Rows of the grid: the most words a list holds.
    static constexpr int MaxRows = 60;
    /// Longest word, counted after trailing white space is removed, blanks included.
    static constexpr int MaxWordLength = 30;

    /// The list collected from the rows.
    struct Collected
    {
        WordList list;
        /// Some row held a word longer than MaxWordLength.
        bool tooLong = false;
    };

    /// Collects the list: trailing white space leaves words and clues, rows without a word are
    /// skipped, blanks leave the words when `removeBlanks`, the first row with a word wins and
    /// clues are cut to WordClueTag::MaxClueLength.
    /// With `limitLength`, a word longer than MaxWordLength is left out and noted; without, it
    /// is kept.
    static Collected Collect(const std::vector<WordRow>& rows, bool removeBlanks,
                             bool limitLength = true);

    /// Why a line of a word-list file gave no row.
    enum class Skip
    {
        NoWord,   ///< the line holds a clue but no word
        Repeated, ///< an earlier line holds the same word
        NoRoom,   ///< the grid's rows are all taken
    };

    struct SkippedLine
    {
        int line; ///< 1-based
        wxString word;
        Skip reason;
    };

    /// What a word-list file gives: the rows in file order, the list, and every line that held
    /// something but gave no row.
    struct Loaded
    {
        std::vector<WordRow> rows;
        WordList list;
        std::vector<SkippedLine> skipped;
    };

    /// Fills rows from the lines of a word-list file: each line is split into word and clue, a
    /// line without a word (white space only) is passed over, a word read before is kept with
    /// its first clue, and clues are cut to WordClueTag::MaxClueLength. Nothing is trimmed and
    /// words are not checked for length here: the rules of Collect apply when the list is next
    /// collected.
    static Loaded Load(const std::vector<wxString>& lines);

    /// The user's message for lines that gave no row (empty when there are none).
    static wxString DescribeSkipped(const std::vector<SkippedLine>& skipped);

    /// The text without its trailing white space (blank, tab, line feed, carriage return,
    /// vertical tab, form feed).
    static wxString TrimEnd(const wxString& text);
    /// The text without blanks (character 32); tabs stay.
    static wxString RemoveBlanks(const wxString& text);
    /// The clue's first WordClueTag::MaxClueLength characters.
    static wxString CutClue(const wxString& clue);
};

} // namespace vellomy
