#pragma once
// The rules of the word-list page's grid: collecting the list from its rows and filling its rows
// from the lines of a word-list file. No windows: the page reads and writes its grid around them.
#include "document/WordList.h"
#include "puzzles/TextLines.h"

#include <wx/string.h>

#include <string_view>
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

    /// Why a list holding a word longer than MaxWordLength builds no puzzle.
    static const wxString TooLongMessage;
    /// Why a list holding a clue that does not fit (ClueFits) builds no puzzle.
    static const wxString ClueTooLongMessage;

    /// Lines (or rows) that a message names: the first Shown of them in line order, and how
    /// many there are in all. Only those shown are kept; the rest are counted.
    template <typename Line> struct Listed
    {
        static constexpr size_t Shown = 10;
        std::vector<Line> shown;
        size_t count = 0;

        void Add(Line line)
        {
            if (shown.size() < Shown)
                shown.push_back(std::move(line));
            ++count;
        }
        /// Every further line is only counted.
        bool Full() const { return shown.size() >= Shown; }
        bool Empty() const { return count == 0; }
    };

    /// A word, or a word whose clue, is longer than a puzzle takes: it stays whole in the list.
    struct LongValue
    {
        int line;      ///< the line of the file, or the row of the grid, counted from 1
        wxString word; ///< as a message shows it (ShownValue)
        size_t length; ///< of the word, or of its clue
        int last = 0;  ///< the last line of a record of several lines of the file
    };
    using LongClue = LongValue;
    using LongWord = LongValue;

    /// The list collected from the rows.
    struct Collected
    {
        WordList list;
        /// The words of the list in the order of their rows.
        std::vector<wxString> order;
        /// The rows whose word is longer than MaxWordLength.
        Listed<LongWord> longWords;
        /// The rows whose word holds a clue longer than a puzzle takes (ClueFits).
        Listed<LongClue> longClues;
    };

    /// Collects the list for a puzzle: words and clues as ListValue takes them, rows without a
    /// word skipped whatever their clue, blanks left out of the words when `removeBlanks`, the
    /// first row with a word winning. A row whose word is longer than MaxWordLength, or whose
    /// clue does not fit, is left out and noted. Reads the rows in place: only what the list
    /// takes is copied, and a value too long for a puzzle is never copied.
    static Collected Collect(const std::vector<WordRow>& rows, bool removeBlanks);
    /// The rows a saved list holds, in list order: for each word (as ListValue takes it) the
    /// first row that has it, whatever the lengths of its word and clue. Copies no value.
    static std::vector<size_t> SavedRows(const std::vector<WordRow>& rows);
    /// The message of a list holding words or clues too long for a puzzle: TooLongMessage and
    /// the rows of the long words, ClueTooLongMessage and the rows of the long clues (empty when
    /// there are neither).
    static wxString DescribeLongRows(const Collected& collected);

    /// Why a line of a word-list file gave no row.
    enum class Skip
    {
        NoWord,   ///< the line holds a clue but no word
        Nothing,  ///< the line holds neither a word nor a clue (only quotes or commas, say)
        Repeated, ///< an earlier line holds the same word
        NoRoom,   ///< the grid's rows are all taken
    };

    struct SkippedLine
    {
        int line;      ///< 1-based
        wxString word; ///< as a message shows it (ShownValue)
        Skip reason;
        int last = 0; ///< the last line of a record of several lines
    };

    /// How a line of a word-list file was read otherwise than it is written.
    enum class Change
    {
        Windows1252,           ///< it is not UTF-8 and was read as Windows-1252
        ControlCharacters,     ///< its word held control characters, which were left out
        ClueControlCharacters, ///< its clue held control characters, which were left out
        BothControlCharacters, ///< its word and its clue held control characters
        Joined,                ///< a quoted value runs on to line `last`; its line ends are blanks
        UnclosedWord,          ///< the quote that opens its word never closes: the line is `word`
        UnclosedClue,          ///< the quote that opens its clue never closes
    };

    struct ChangedLine
    {
        int line; ///< 1-based
        Change change;
        int last = 0;  ///< the last line of a record of several lines
        wxString word; ///< the word of an UnclosedWord line, as a message shows it
    };

    /// What a word-list file gives: the rows in file order, the lines that held something but
    /// gave no row, the lines read otherwise than written and the clues too long for a puzzle,
    /// each as a message names them.
    struct Loaded
    {
        std::vector<WordRow> rows;
        Listed<SkippedLine> skipped;
        Listed<ChangedLine> changed;
        Listed<LongClue> longClues;
    };

    /// Fills rows from the records of a word-list file (WordListCsv::Records): each is split
    /// into word and clue, control characters leave both (a tab becomes a blank), a record
    /// without a word (white space only) is passed over, and a word read before is kept with its
    /// first clue. Nothing is trimmed and nothing is checked for length here: the rules of
    /// Collect apply when the list is next collected, and a clue keeps every other character.
    /// Only the lines that give rows or messages are read as text. Tells `progress` the percents
    /// from TextLines::DecodedPercent to 100 as it goes.
    static Loaded Load(const TextLines::Decoded& text, const ReadingProgress& progress = {});

    /// The user's message about a loaded file: the lines that gave no row, the lines read
    /// otherwise and the clues too long for a puzzle (empty when there is nothing to say).
    static wxString Describe(const Loaded& loaded);
    /// The parts of one message, the empty ones left out, each apart from the next by a blank
    /// line.
    static wxString JoinParts(const std::vector<wxString>& parts);
    /// The user's message for lines that gave no row (empty when there are none).
    static wxString DescribeSkipped(const Listed<SkippedLine>& skipped);
    /// The user's message for clues too long for a puzzle (empty when there are none).
    static wxString DescribeLongClues(const Listed<LongClue>& longClues);
    /// The user's message for lines read otherwise than written (empty when there are none).
    static wxString DescribeChanged(const Listed<ChangedLine>& changed);
    /// The lines of a file that were read as Windows-1252, as changed lines.
    static Listed<ChangedLine> ReadAsWindows1252(const TextLines::Decoded& text);

    /// Whether a puzzle takes the clue: at most WordClueTag::MaxClueLength characters, what a
    /// document stores of one clue and reads back.
    static bool ClueFits(const wxString& clue);

    /// Whether the text holds nothing but white space (as TrimEnd removes it).
    static bool IsBlank(const wxString& text);
    /// Whether the bytes of a line of a file hold nothing but white space (IsBlank).
    static bool IsBlank(std::string_view bytes);
    /// The length of the text without its trailing white space.
    static size_t TrimmedLength(const wxString& text);
    /// The text without its trailing white space (blank, tab, line feed, carriage return,
    /// vertical tab, form feed).
    static wxString TrimEnd(const wxString& text);
    /// The text without blanks (character 32); tabs stay.
    static wxString RemoveBlanks(const wxString& text);
    /// The text with its control characters left out and a tab read as a blank (ListValue): they
    /// are never part of a word or a clue.
    static wxString CleanControlCharacters(const wxString& text);
};

} // namespace vellomy
