#pragma once
// Word-list files (".csv"): one line a word, the word and its clue as comma-separated values.
#include "document/WordList.h"
#include "puzzles/TextLines.h"
#include "puzzles/WordListRows.h"

#include <wx/string.h>

#include <string>
#include <vector>

namespace vellomy
{

/// Reading and writing word-list files; a class without instances.
class WordListCsv
{
public:
    WordListCsv() = delete;

    /// One word and its clue as the file holds them: a line, or several lines when a quoted
    /// value runs over line ends.
    struct Record
    {
        int first; ///< its first line, counted from 1
        int last;  ///< its last line
    };

    /// The records of a file's lines. A quoted value that is still open at the end of a line
    /// goes on over the next lines up to its closing quote: a quote followed by a comma, or by
    /// nothing but blanks up to the end of a line. A value that never closes that way (a line
    /// ends the list first, or a quote inside it is neither doubled nor closing) leaves its line
    /// standing alone, and the lines it would have run over are then taken one by one, so that
    /// a stray quote swallows nothing and no line is read more than twice. Tells `progress` the
    /// percents `from` to `to` as it goes.
    static std::vector<Record> Records(const TextLines::Decoded& text,
                                       const ReadingProgress& progress = {}, int from = 0,
                                       int to = 0);
    /// The text of a record of several lines: its lines, each line end read as one blank, as a
    /// value is written on one line.
    static wxString JoinedText(const TextLines::Decoded& text, const Record& record);

    /// A line (or record) split into its word and its clue.
    struct Values
    {
        wxString word;
        wxString clue;
        /// The quote that opens the word never closes: the whole line is the word.
        bool wordUnclosed = false;
        /// The quote that opens the clue never closes: the clue runs to the end of the line.
        bool clueUnclosed = false;
    };
    /// Splits the line as GetCSVValues does, taking its characters over (the line is left
    /// empty): a value of megabytes is split without a copy.
    static Values Take(wxString& line);

    /// Splits one line (or record) into two values, the word and the clue. A line opening with a
    /// double quote ends its word at the first double quote followed by a comma (a doubled quote
    /// stands for one quote and ends nothing); any other line ends its word at the first comma,
    /// unquoted.
    static std::vector<wxString> GetCSVValues(const wxString& line);
    /// A value without its quoting: a value opening with a double quote loses it and its last
    /// character, a doubled quote gives one quote and a quote followed by a comma ends the value.
    static wxString GetCSVValue(const wxString& value);

    /// One value as written: between double quotes, an inner double quote doubled; a line break
    /// inside the value becomes a blank, since it would end the line.
    static wxString QuoteValue(const wxString& value);
    /// The bytes of a file holding the list, in list order: "word","clue" and CR LF per entry,
    /// UTF-8 without a byte-order mark.
    static std::string Encode(const WordList& list);
    /// The bytes of a file holding the list of the rows (WordListRows::SavedRows), each word and
    /// clue as ListValue takes it, read in place: no value is copied but into the bytes.
    static std::string EncodeRows(const std::vector<WordRow>& rows);

    /// Reads the lines of the word-list file at `path` (TextLines::Load).
    static bool Load(const FilePath& path, TextLines::Decoded& text, wxString& error,
                     const ReadingProgress& progress = {});
    /// Writes the list to `path` as TextLines::Save does, over the file there only while it is
    /// as `expected`.
    static bool Save(const FilePath& path, const ExpectedFile& expected, const WordList& list,
                     wxString& error, FileStamp::Change& conflict);
    /// Writes the list of the rows (EncodeRows) to `path`, as Save does; false, with the reason
    /// in `error`, when the file would be larger than a word list is read (it is not written).
    static bool SaveRows(const FilePath& path, const ExpectedFile& expected,
                         const std::vector<WordRow>& rows, wxString& error,
                         FileStamp::Change& conflict);
};

} // namespace vellomy
