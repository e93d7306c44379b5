#include "puzzles/WordListRows.h"

#include "puzzles/ShownValue.h"
#include "puzzles/WordClueTag.h"
#include "puzzles/WordListCsv.h"

#include <algorithm>

namespace vellomy
{

namespace
{
// The share of a list's reading that finding its records takes ends here; filling the rows
// takes the rest.
constexpr int RecordsPercent = 80;

const wxString WhiteSpace = L" \t\n\r\v\f";

bool IsControlCharacter(wxUniChar c)
{
    const wxUniChar::value_type code = c.GetValue();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// A heading, the lines shown as `describe` words them, and a count of the rest, which are
// `unit`.
template <typename Line, typename Describe>
wxString DescribeLines(const wxString& heading, const WordListRows::Listed<Line>& lines,
                       const Describe& describe, const char* unit = "lines")
{
    if (lines.Empty())
        return wxString();
    wxString text = heading + "\n";
    for (const Line& line : lines.shown)
        text += "\n" + describe(line);
    if (lines.count > lines.shown.size())
        text +=
            wxString::Format("\n\n... and %zu more %s.", lines.count - lines.shown.size(), unit);
    return text;
}

wxString QuotedWord(const wxString& word)
{
    return "\"" + ShownValue::Shortened(word) + "\"";
}

// The lines of both, in line order (those of `first` before those of `second` on one line).
WordListRows::Listed<WordListRows::ChangedLine>
Merge(const WordListRows::Listed<WordListRows::ChangedLine>& first,
      const WordListRows::Listed<WordListRows::ChangedLine>& second)
{
    // Each shows its first lines: the first lines of both are among them.
    std::vector<WordListRows::ChangedLine> all = first.shown;
    all.insert(all.end(), second.shown.begin(), second.shown.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const WordListRows::ChangedLine& a, const WordListRows::ChangedLine& b)
                     { return a.line < b.line; });
    WordListRows::Listed<WordListRows::ChangedLine> merged;
    for (WordListRows::ChangedLine& line : all)
        merged.Add(std::move(line));
    merged.count = first.count + second.count;
    return merged;
}

WordListRows::Change ControlCharactersLeftOut(bool word, bool clue)
{
    if (word && clue)
        return WordListRows::Change::BothControlCharacters;
    return word ? WordListRows::Change::ControlCharacters
                : WordListRows::Change::ClueControlCharacters;
}

// Reads the records of a file into rows, noting what a message names.
class RowLoader
{
public:
    explicit RowLoader(WordListRows::Loaded& loaded) : m_loaded(loaded) {}

    /// The record `text` of line `number` that holds something.
    void Add(int number, const wxString& text)
    {
        std::vector<wxString> values = WordListCsv::GetCSVValues(text);
        wxString& word = values[0];
        const bool wordChanged = LeaveOutControlCharacters(word);
        if (WordListRows::IsBlank(word))
            return Skip(number, word, WordListRows::Skip::NoWord);
        if (m_loaded.list.count(word))
            return Skip(number, word, WordListRows::Skip::Repeated);
        if (m_loaded.rows.size() >= static_cast<size_t>(WordListRows::MaxRows))
            return Skip(number, word, WordListRows::Skip::NoRoom);
        wxString& clue = values[1];
        const bool clueChanged = LeaveOutControlCharacters(clue);
        if (wordChanged || clueChanged)
            m_changed.Add({number, ControlCharactersLeftOut(wordChanged, clueChanged)});
        const size_t clueLength = WordListRows::TrimmedLength(clue);
        if (clueLength > WordClueTag::MaxClueLength)
            m_loaded.longClues.Add({number, ShownValue::Shortened(word), clueLength});
        m_loaded.list.emplace(word, clue);
        // The row takes the values over: a clue may be megabytes long.
        WordRow& row = m_loaded.rows.emplace_back();
        row.word.swap(word);
        row.clue.swap(clue);
    }

    /// Once every row is taken and the message shows as many lines as it names, a record that
    /// holds something is only counted.
    bool OnlyCounts() const
    {
        return m_loaded.rows.size() >= static_cast<size_t>(WordListRows::MaxRows) &&
               m_loaded.skipped.Full();
    }
    void Count() { ++m_loaded.skipped.count; }

    void Joined(int first, int last) { m_changed.Add({first, WordListRows::Change::Joined, last}); }

    /// The lines read otherwise than written that the records gave.
    const WordListRows::Listed<WordListRows::ChangedLine>& Changed() const { return m_changed; }

private:
    // Whether the text held control characters, which leave it.
    static bool LeaveOutControlCharacters(wxString& text)
    {
        if (std::none_of(text.begin(), text.end(), IsControlCharacter))
            return false;
        text = WordListRows::RemoveControlCharacters(text);
        return true;
    }

    void Skip(int number, const wxString& word, WordListRows::Skip reason)
    {
        m_loaded.skipped.Add({number, ShownValue::Shortened(word), reason});
    }

    WordListRows::Loaded& m_loaded;
    WordListRows::Listed<WordListRows::ChangedLine> m_changed;
};

} // namespace

const wxString WordListRows::ClueTooLongMessage = wxString::Format(
    "One or more of your clues is too long for a puzzle. Please limit clues to %zu characters.",
    WordClueTag::MaxClueLength);

bool WordListRows::IsBlank(const wxString& text)
{
    return text.find_first_not_of(WhiteSpace) == wxString::npos;
}

size_t WordListRows::TrimmedLength(const wxString& text)
{
    const size_t last = text.find_last_not_of(WhiteSpace);
    return last == wxString::npos ? 0 : last + 1;
}

wxString WordListRows::TrimEnd(const wxString& text)
{
    const size_t length = TrimmedLength(text);
    return length == text.length() ? text : text.substr(0, length);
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
    for (size_t r = 0; r < rows.size(); ++r)
    {
        wxString word = TrimEnd(RemoveControlCharacters(rows[r].word));
        if (word.empty())
            continue;
        const wxString clue = TrimEnd(RemoveControlCharacters(rows[r].clue));
        const bool wordTooLong = word.length() > static_cast<size_t>(MaxWordLength);
        const bool clueTooLong = !ClueFits(clue);
        collected.tooLong = collected.tooLong || wordTooLong;
        if (clueTooLong)
            collected.longClues.Add(
                {static_cast<int>(r) + 1, ShownValue::Shortened(word), clue.length()});
        if (limitLength && (wordTooLong || clueTooLong))
            continue;
        if (removeBlanks)
            word = RemoveBlanks(word);
        if (collected.list.emplace(word, clue).second)
            collected.order.push_back(word);
    }
    return collected;
}

wxString WordListRows::DescribeLongRows(const Listed<LongClue>& rows)
{
    return DescribeLines(
        ClueTooLongMessage, rows,
        [](const LongClue& row)
        {
            return wxString::Format("Row %d: the clue of %s has %zu characters.", row.line,
                                    QuotedWord(row.word), row.length);
        },
        "rows");
}

WordListRows::Loaded WordListRows::Load(const TextLines::Decoded& text,
                                        const ReadingProgress& progress)
{
    Loaded loaded;
    RowLoader rows(loaded);
    const std::vector<WordListCsv::Record> records =
        WordListCsv::Records(text.lines, progress, TextLines::DecodedPercent, RecordsPercent);
    ProgressStage stage(progress, RecordsPercent, 100, records.size());
    for (size_t i = 0; i < records.size(); ++i)
    {
        stage.Step(i);
        const WordListCsv::Record& record = records[i];
        const bool joined = record.last > record.first;
        if (joined)
            rows.Joined(record.first, record.last);
        const wxString& line = text.lines[record.first - 1];
        if (!joined && IsBlank(line))
            continue;
        if (rows.OnlyCounts())
            rows.Count();
        else
            rows.Add(record.first, joined ? WordListCsv::JoinedText(text.lines, record) : line);
    }
    stage.Step(records.size());
    loaded.changed = Merge(ReadAsWindows1252(text), rows.Changed());
    return loaded;
}

WordListRows::Listed<WordListRows::ChangedLine>
WordListRows::ReadAsWindows1252(const TextLines::Decoded& text)
{
    Listed<ChangedLine> changed;
    for (const int line : text.windows1252)
        changed.Add({line, Change::Windows1252});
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

wxString WordListRows::DescribeLongClues(const Listed<LongClue>& longClues)
{
    wxString text =
        DescribeLines("Some clues are longer than a puzzle takes:", longClues,
                      [](const LongClue& clue)
                      {
                          return wxString::Format("Line %d: the clue of %s has %zu characters.",
                                                  clue.line, QuotedWord(clue.word), clue.length);
                      });
    if (!longClues.Empty())
        text += wxString::Format("\n\nA puzzle takes clues of at most %zu characters: shorten "
                                 "these before you go on. Saving the list keeps them whole.",
                                 WordClueTag::MaxClueLength);
    return text;
}

wxString WordListRows::DescribeSkipped(const Listed<SkippedLine>& skipped)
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
                                 return text + QuotedWord(line.word) + " is already in the list.";
                             case Skip::NoRoom:
                                 return text + wxString::Format("%s does not fit: a list holds "
                                                                "at most %d words.",
                                                                QuotedWord(line.word), MaxRows);
                             }
                             return text;
                         });
}

wxString WordListRows::DescribeChanged(const Listed<ChangedLine>& changed)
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
            case Change::ClueControlCharacters:
                return wxString::Format("Line %d: its clue held control characters, which were "
                                        "left out.",
                                        line.line);
            case Change::BothControlCharacters:
                return wxString::Format("Line %d: its word and its clue held control characters, "
                                        "which were left out.",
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
