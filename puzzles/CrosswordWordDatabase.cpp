/*
 * Keeps words and clues in memory and merges them into a file that other windows may write too.
 * Load fills the entries and a second copy of them; Add and Remove change only the entries. On
 * writing, the difference between the two is applied to what the file holds at that moment.
 */
#include "puzzles/CrosswordWordDatabase.h"

#include "puzzles/TextLines.h"
#include "puzzles/WordListKvwl.h"

#include <utility>

namespace vellomy
{

CrosswordWordDatabase::CrosswordWordDatabase(FilePath path) : m_path(std::move(path)) {}

// A missing file still counts as writable, so WriteWithAdded can create it.
CrosswordWordDatabase::Loaded CrosswordWordDatabase::Load(std::vector<WordRow>& rows)
{
    const Loaded loaded = Read(m_path, rows, m_entries);
    m_writable = loaded != Loaded::Unreadable;
    m_loaded = m_entries;
    return loaded;
}

CrosswordWordDatabase::Loaded
CrosswordWordDatabase::Read(const FilePath& path, std::vector<WordRow>& rows, WordList& entries)
{
    rows.clear();
    entries.clear();
    if (!path.FileExists())
        return Loaded::NoFile;
    TextLines::Decoded text;
    wxString error;
    if (!TextLines::Load(path, text, error))
        return Loaded::Unreadable;
    for (const wxString& line : text.Lines())
    {
        const wxString word = WordListKvwl::ParseWord(line);
        const wxString clue = WordListKvwl::ParseClue(line);
        if (WordListKvwl::IsWordText(word) && !clue.empty())
        {
            const wxString added = WordListRows::RemoveBlanks(word);
            // emplace keeps the first clue, while the rows take each line: "cat" with "pet" and
            // then "feline" gives two rows and the entry "pet".
            entries.emplace(added, clue);
            rows.push_back(WordRow{added, clue});
        }
    }
    return Loaded::Read;
}

wxString CrosswordWordDatabase::Add(const wxString& text, const wxString& clue)
{
    const wxString word = WordListRows::RemoveBlanks(text);
    m_entries.emplace(word, clue);
    return word;
}

// The word must be spelled as Add answered it, since blanks are not removed here.
void CrosswordWordDatabase::Remove(const wxString& word)
{
    m_entries.erase(word);
}

void CrosswordWordDatabase::Write() const
{
    if (!m_writable || !m_path.FileExists())
        return;
    WriteMerged([](const WordList& entries) { return WordListKvwl::Encode(entries); });
}

void CrosswordWordDatabase::WriteWithAdded(const WordList& added) const
{
    if (!m_writable)
        return;
    WriteMerged(
        [&added](const WordList& entries)
        {
            std::string bytes = WordListKvwl::Encode(entries) + "\r\n";
            for (const auto& [word, clue] : added)
                if (entries.find(word) == entries.end()) // another window may have added it
                    bytes += WordListKvwl::EncodeLine(word, clue);
            return bytes;
        });
}

// With ant and bee loaded, ant and cow held now, and ant, bee and dog in the file, the result is
// ant, cow and dog.
WordList CrosswordWordDatabase::OnTopOf(WordList current) const
{
    for (const auto& [word, clue] : m_loaded)
        if (m_entries.find(word) == m_entries.end())
            current.erase(word);
    for (const auto& [word, clue] : m_entries)
    {
        const auto read = m_loaded.find(word);
        if (read == m_loaded.end() || read->second != clue)
            current[word] = clue;
    }
    return current;
}

void CrosswordWordDatabase::WriteMerged(
    const std::function<std::string(const WordList&)>& encode) const
{
    // Another window may have written the file since this one read it: its words stay, with
    // this window's changes on top. A write that lands in between makes it read again.
    constexpr int Tries = 3;
    for (int i = 0; i < Tries; ++i)
    {
        // Stamped before the reading, so that a write landing during or after it is noticed.
        const ExpectedFile expected(FileStamp::Of(m_path));
        std::vector<WordRow> rows;
        WordList current;
        if (Read(m_path, rows, current) == Loaded::Unreadable)
            return; // never written over what cannot be read
        wxString error;
        FileStamp::Change conflict = FileStamp::Change::None;
        // Only a conflict leads to another try; success or any other failure ends the loop.
        if (TextLines::Save(m_path, expected, encode(OnTopOf(std::move(current))), error,
                            conflict) ||
            conflict == FileStamp::Change::None)
            return;
    }
}

} // namespace vellomy
