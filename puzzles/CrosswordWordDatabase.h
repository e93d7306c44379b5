#pragma once
// The word database of the word list and word database dialog: words with their clues, kept in
// one ".kvwl" file between runs. No windows: the dialog shows the rows it gives.
#include "document/WordList.h"
#include "filesafety/FilePath.h"
#include "puzzles/WordListRows.h"

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

namespace vellomy
{

/// The words and clues of the word database file: reading it, adding and removing words, and
/// writing it back when the dialog closes.
class CrosswordWordDatabase
{
public:
    /// The database kept in the file at `path`; nothing is read yet.
    explicit CrosswordWordDatabase(FilePath path);

    /// What Load found.
    enum class Loaded
    {
        NoFile,     ///< no file at the path: the database stays empty
        Read,       ///< the file was read
        Unreadable, ///< the file is there but cannot be read: it is never written
    };

    /// Reads the file. A line counts when its word (before the first tab, in small letters) is
    /// 2 to 20 letters a to z and it has a clue; `rows` gets those lines in file order, a word
    /// read twice included, and the database each word with its first clue.
    Loaded Load(std::vector<WordRow>& rows);

    /// Adds the word (blanks removed) with its clue, unless the database holds the word
    /// already; answers the word as added.
    wxString Add(const wxString& word, const wxString& clue);
    /// Removes the word, when the database holds it.
    void Remove(const wxString& word);
    const WordList& Entries() const { return m_entries; }

    /// Rewrites the file from the entries, only when it exists and could be read.
    void Write() const;
    /// Writes the entries, an empty line and then the `added` words, creating the file when
    /// there is none; never a file that could not be read.
    void WriteWithAdded(const WordList& added) const;

private:
    /// Reads the file at `path` into `rows` (in file order) and `entries` (each word with its
    /// first clue).
    static Loaded Read(const FilePath& path, std::vector<WordRow>& rows, WordList& entries);
    /// `current`, the entries the file holds now, with the words this database added, changed
    /// and removed since Load.
    WordList OnTopOf(WordList current) const;
    /// Makes the file hold what `encode` makes of the merged entries (OnTopOf).
    void WriteMerged(const std::function<std::string(const WordList&)>& encode) const;

    FilePath m_path;
    WordList m_entries;
    /// The entries as Load read them.
    WordList m_loaded;
    /// False when a file exists that could not be read: it is then never rewritten.
    bool m_writable = true;
};

} // namespace vellomy
