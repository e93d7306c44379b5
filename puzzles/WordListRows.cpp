#include "puzzles/WordListRows.h"

#include "puzzles/WordClueTag.h"
#include "puzzles/WordListCsv.h"

namespace vellomy
{

namespace
{
// Lines named one by one in the message; the rest are counted.
constexpr size_t NamedLines = 10;
} // namespace

wxString WordListRows::TrimEnd(const wxString& text)
{
    const size_t last = text.find_last_not_of(" \t\n\r\v\f");
    return last == wxString::npos ? wxString() : text.substr(0, last + 1);
}

wxString WordListRows::RemoveBlanks(const wxString& text)
{
    wxString result;
    result.reserve(text.size());
    for (const wxUniChar c : text)
        if (c != ' ')
            result += c;
    return result;
}

wxString WordListRows::CutClue(const wxString& clue)
{
    return clue.Left(WordClueTag::MaxClueLength);
}

WordListRows::Collected WordListRows::Collect(const std::vector<WordRow>& rows, bool removeBlanks,
                                              bool limitLength)
{
    Collected collected;
    for (const WordRow& row : rows)
    {
        wxString word = TrimEnd(row.word);
        if (word.length() > static_cast<size_t>(MaxWordLength))
        {
            collected.tooLong = true;
            if (limitLength)
                continue;
        }
        if (word.empty())
            continue;
        if (removeBlanks)
            word = RemoveBlanks(word);
        collected.list.emplace(word, CutClue(TrimEnd(row.clue)));
    }
    return collected;
}

WordListRows::Loaded WordListRows::Load(const std::vector<wxString>& lines)
{
    Loaded loaded;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const int number = static_cast<int>(i) + 1;
        if (TrimEnd(lines[i]).empty())
            continue;
        const std::vector<wxString> values = WordListCsv::GetCSVValues(lines[i]);
        const wxString& word = values[0];
        const wxString clue = CutClue(values[1]);
        if (TrimEnd(word).empty())
        {
            loaded.skipped.push_back({number, word, Skip::NoWord});
            continue;
        }
        if (loaded.list.count(word))
        {
            loaded.skipped.push_back({number, word, Skip::Repeated});
            continue;
        }
        if (loaded.rows.size() >= static_cast<size_t>(MaxRows))
        {
            loaded.skipped.push_back({number, word, Skip::NoRoom});
            continue;
        }
        loaded.rows.push_back({word, clue});
        loaded.list.emplace(word, clue);
    }
    return loaded;
}

wxString WordListRows::DescribeSkipped(const std::vector<SkippedLine>& skipped)
{
    if (skipped.empty())
        return wxString();
    wxString text = "Some lines of the word list were not loaded:\n";
    for (size_t i = 0; i < skipped.size() && i < NamedLines; ++i)
    {
        const SkippedLine& line = skipped[i];
        text += wxString::Format("\nLine %d: ", line.line);
        switch (line.reason)
        {
        case Skip::NoWord:
            text += "it has a clue but no word.";
            break;
        case Skip::Repeated:
            text += "\"" + line.word + "\" is already in the list.";
            break;
        case Skip::NoRoom:
            text += wxString::Format("\"%s\" does not fit: a list holds at most %d words.",
                                     line.word, MaxRows);
            break;
        }
    }
    if (skipped.size() > NamedLines)
        text += wxString::Format("\n\n... and %zu more lines.", skipped.size() - NamedLines);
    return text;
}

} // namespace vellomy
