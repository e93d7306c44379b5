#include "puzzles/CrosswordWordDatabase.h"

#include "puzzles/TextLines.h"
#include "puzzles/WordListKvwl.h"

#include <utility>

namespace vellomy
{

CrosswordWordDatabase::CrosswordWordDatabase(FilePath path) : m_path(std::move(path)) {}

CrosswordWordDatabase::Loaded CrosswordWordDatabase::Load(std::vector<WordRow>& rows)
{
    if (!m_path.FileExists())
        return Loaded::NoFile;
    TextLines::Decoded text;
    wxString error;
    if (!TextLines::Load(m_path, text, error))
    {
        m_writable = false;
        return Loaded::Unreadable;
    }
    rows.clear();
    for (const wxString& line : text.Lines())
    {
        const wxString word = WordListKvwl::ParseWord(line);
        const wxString clue = WordListKvwl::ParseClue(line);
        if (WordListKvwl::IsWordText(word) && !clue.empty())
            rows.push_back(WordRow{Add(word, clue), clue});
    }
    return Loaded::Read;
}

wxString CrosswordWordDatabase::Add(const wxString& text, const wxString& clue)
{
    const wxString word = WordListRows::RemoveBlanks(text);
    m_entries.emplace(word, clue);
    return word;
}

void CrosswordWordDatabase::Remove(const wxString& word)
{
    m_entries.erase(word);
}

void CrosswordWordDatabase::Write() const
{
    if (!m_writable || !m_path.FileExists())
        return;
    WriteBytes(WordListKvwl::Encode(m_entries));
}

void CrosswordWordDatabase::WriteWithAdded(const WordList& added) const
{
    if (!m_writable)
        return;
    std::string bytes = WordListKvwl::Encode(m_entries) + "\r\n";
    for (const auto& [word, clue] : added)
        bytes += WordListKvwl::EncodeLine(word, clue);
    WriteBytes(bytes);
}

void CrosswordWordDatabase::WriteBytes(const std::string& bytes) const
{
    // The program's own file, which no one chose in a dialog: written over as it stands.
    wxString error;
    FileStamp::Change conflict = FileStamp::Change::None;
    TextLines::Save(m_path, ExpectedFile(FileStamp::Of(m_path)), bytes, error, conflict);
}

} // namespace vellomy
