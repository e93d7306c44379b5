#pragma once
// Word-list files (".csv"): one line a word, the word and its clue as comma-separated values.
#include "document/WordList.h"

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

    /// Largest file read: far more than any list a puzzle can take.
    static constexpr size_t MaxFileBytes = 8 * 1024 * 1024;

    /// Splits one line into two values, the word and the clue. A line opening with a double quote
    /// ends its word at the first double quote followed by a comma (a doubled quote stands for
    /// one quote and ends nothing); any other line ends its word at the first comma, unquoted.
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

    /// The lines of a file's bytes, which may end in CR LF, LF or CR (the last line needs no
    /// end). Bytes that are valid UTF-8 are read as UTF-8 (a leading byte-order mark dropped),
    /// any others as Windows-1252.
    static std::vector<wxString> DecodeLines(const std::string& bytes);

    /// Reads the lines of the file at `path`; false, with the reason in `error`, when it cannot be
    /// read or is larger than MaxFileBytes.
    static bool Load(const wxString& path, std::vector<wxString>& lines, wxString& error);
    /// Writes the list to `path` through a temporary file that replaces the target only when
    /// every write succeeded; false, with the reason in `error`, otherwise.
    static bool Save(const wxString& path, const WordList& list, wxString& error);
};

} // namespace vellomy
