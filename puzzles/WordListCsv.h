#pragma once
// Word-list files (".csv"): one line a word, the word and its clue as comma-separated values.
#include "document/WordList.h"
#include "puzzles/TextLines.h"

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
        /// The record's text, each line end inside a quoted value read as one blank: a value
        /// is written on one line.
        wxString text;
    };

    /// The records of a file's lines. A quoted value that is still open at the end of a line
    /// goes on over the next lines up to its closing quote; a value that never closes leaves its
    /// line alone, and the lines after it are then taken one by one (a stray quote must not
    /// swallow the list).
    static std::vector<Record> Records(const std::vector<wxString>& lines);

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

    /// Reads the lines of the word-list file at `path` (TextLines::Load).
    static bool Load(const FilePath& path, TextLines::Decoded& text, wxString& error);
    /// Writes the list to `path`, replacing the file only when every write succeeded.
    static bool Save(const FilePath& path, const WordList& list, wxString& error);
};

} // namespace vellomy
