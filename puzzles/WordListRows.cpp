#include "puzzles/WordListRows.h"

#include "puzzles/WordClueTag.h"
#include "puzzles/WordListCsv.h"

#include <algorithm>

namespace vellomy
{

namespace
{
// Lines named one by one in each part of a message; the rest are counted.
constexpr size_t NamedLines = 10;

bool IsControlCharacter(wxUniChar c)
{
    const wxUniChar::value_type code = c.GetValue();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// A heading, the first NamedLines lines that `describe` words and a count of the rest.
template <typename Line, typename Describe>
wxString DescribeLines(const wxString& heading, const std::vector<Line>& lines,
                       const Describe& describe)
{
    if (lines.empty())
        return wxString();
    wxString text = heading + "\n";
    for (size_t i = 0; i < lines.size() && i < NamedLines; ++i)
        text += "\n" + describe(lines[i]);
    if (lines.size() > NamedLines)
        text += wxString::Format("\n\n... and %zu more lines.", lines.size() - NamedLines);
    return text;
}

} // namespace

const wxString WordListRows::ClueTooLongMessage = wxString::Format(
    "One or more of your clues is too long for a puzzle. Please limit clues to %zu characters.",
    WordClueTag::MaxClueLength);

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

wxString WordListRows::RemoveControlCharacters(const wxString& text)
{
    if (std::none_of(text.begin(), text.end(), IsControlCharacter))
        return text;
    wxString result;
    result.reserve(text.size());
    for (const wxUniChar c : text)
        if (!IsControlCharacter(c))
            result += c;
    return result;
}

bool WordListRows::ClueFits(const wxString& clue)
{
    return clue.length() <= WordClueTag::MaxClueLength;
}

WordListRows::Collected WordListRows::Collect(const std::vector<WordRow>& rows, bool removeBlanks,
                                              bool limitLength)
{
    Collected collected;
    for (const WordRow& row : rows)
    {
        wxString word = TrimEnd(RemoveControlCharacters(row.word));
        const wxString clue = TrimEnd(row.clue);
        const bool wordTooLong = word.length() > static_cast<size_t>(MaxWordLength);
        const bool clueTooLong = !ClueFits(clue);
        collected.tooLong = collected.tooLong || wordTooLong;
        collected.clueTooLong = collected.clueTooLong || clueTooLong;
        if (limitLength && (wordTooLong || clueTooLong))
            continue;
        if (word.empty())
            continue;
        if (removeBlanks)
            word = RemoveBlanks(word);
        collected.list.emplace(word, clue);
    }
    return collected;
}

WordListRows::Loaded WordListRows::Load(const TextLines::Decoded& text)
{
    Loaded loaded;
    loaded.changed = ReadAsWindows1252(text);
    for (const WordListCsv::Record& record : WordListCsv::Records(text.lines))
    {
        const int number = record.first;
        if (record.last > record.first)
            loaded.changed.push_back({number, Change::Joined, record.last});
        if (TrimEnd(record.text).empty())
            continue;
        const std::vector<wxString> values = WordListCsv::GetCSVValues(record.text);
        const wxString word = RemoveControlCharacters(values[0]);
        const wxString& clue = values[1];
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
        if (word.length() != values[0].length())
            loaded.changed.push_back({number, Change::ControlCharacters});
        const wxString trimmedClue = TrimEnd(clue);
        if (!ClueFits(trimmedClue))
            loaded.longClues.push_back({number, word, trimmedClue.length()});
        loaded.rows.push_back({word, clue});
        loaded.list.emplace(word, clue);
    }
    std::stable_sort(loaded.changed.begin(), loaded.changed.end(),
                     [](const ChangedLine& a, const ChangedLine& b) { return a.line < b.line; });
    return loaded;
}

std::vector<WordListRows::ChangedLine>
WordListRows::ReadAsWindows1252(const TextLines::Decoded& text)
{
    std::vector<ChangedLine> changed;
    for (const int line : text.windows1252)
        changed.push_back({line, Change::Windows1252});
    return changed;
}

wxString WordListRows::Describe(const Loaded& loaded)
{
    return JoinParts({DescribeSkipped(loaded.skipped), DescribeChanged(loaded.changed),
                      DescribeLongClues(loaded.longClues)});
}

wxString WordListRows::JoinParts(const std::vector<wxString>& parts)
{
    wxString text;
    for (const wxString& part : parts)
        if (!part.empty())
            text += (text.empty() ? "" : "\n\n") + part;
    return text;
}

wxString WordListRows::DescribeLongClues(const std::vector<LongClue>& longClues)
{
    wxString text =
        DescribeLines("Some clues are longer than a puzzle takes:", longClues,
                      [](const LongClue& clue)
                      {
                          return wxString::Format("Line %d: the clue of \"%s\" has %zu characters.",
                                                  clue.line, clue.word, clue.length);
                      });
    if (!longClues.empty())
        text += wxString::Format("\n\nA puzzle takes clues of at most %zu characters: shorten "
                                 "these before you go on. Saving the list keeps them whole.",
                                 WordClueTag::MaxClueLength);
    return text;
}

wxString WordListRows::DescribeSkipped(const std::vector<SkippedLine>& skipped)
{
    return DescribeLines("Some lines of the word list were not loaded:", skipped,
                         [](const SkippedLine& line)
                         {
                             wxString text = wxString::Format("Line %d: ", line.line);
                             switch (line.reason)
                             {
                             case Skip::NoWord:
                                 return text + "it has a clue but no word.";
                             case Skip::Repeated:
                                 return text + "\"" + line.word + "\" is already in the list.";
                             case Skip::NoRoom:
                                 return text + wxString::Format("\"%s\" does not fit: a list "
                                                                "holds at most %d words.",
                                                                line.word, MaxRows);
                             }
                             return text;
                         });
}

wxString WordListRows::DescribeChanged(const std::vector<ChangedLine>& changed)
{
    return DescribeLines(
        "Some lines of the word list were not read as written:", changed,
        [](const ChangedLine& line)
        {
            switch (line.change)
            {
            case Change::Windows1252:
                return wxString::Format("Line %d: it is not UTF-8, so it was read as "
                                        "Windows-1252.",
                                        line.line);
            case Change::ControlCharacters:
                return wxString::Format("Line %d: its word held control characters, which were "
                                        "left out.",
                                        line.line);
            case Change::Joined:
                return wxString::Format("Lines %d to %d: a quoted value runs over them; its line "
                                        "ends were read as blanks.",
                                        line.line, line.last);
            }
            return wxString();
        });
}

} // namespace vellomy
