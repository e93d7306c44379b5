#include "puzzles/WordListCsv.h"

#include "document/Utility.h"
#include "puzzles/TextLines.h"

namespace vellomy
{

namespace
{
const wxUniChar Quote = '"';
const wxUniChar Comma = ',';

// Follows a record's quoting from line to line, to tell whether a quoted value is still open at
// the end of a line. A value opens with a double quote at its start. Inside it, a doubled quote
// stands for one quote, and a quote followed by a comma, or by nothing but blanks up to the end
// of the line, closes it, as GetCSVValues and GetCSVValue read it. Any other quote inside it is
// stray: a value that holds one does not run over line ends. The clue is the last value: once it
// is closed, or begins unquoted, the rest of the line opens nothing.
class QuoteScanner
{
public:
    /// How a line of the record ends.
    enum class End
    {
        Closed, ///< no value is open
        Open,   ///< a quoted value goes on over the line end
        Stray,  ///< a quoted value of the record holds a stray quote
    };

    /// Reads the next line of the record.
    End ReadLine(const wxString& line)
    {
        for (const wxUniChar c : line)
        {
            Step(c);
            if (m_stray)
                return End::Stray;
        }
        if (m_state == State::Quoted)
            return End::Open;
        m_state = State::Done; // a quote at the end of the line closed its value
        return End::Closed;
    }

private:
    enum class State
    {
        ValueStart,
        Unquoted, ///< an unquoted word
        Quoted,
        QuoteSeen,   ///< a quote inside a quoted value: doubled, closing or stray
        QuoteBlanks, ///< blanks after such a quote: closing at the end of the line
        Done,        ///< the clue is over
    };

    static bool IsBlank(wxUniChar c) { return c == ' ' || c == '\t'; }

    void Step(wxUniChar c)
    {
        switch (m_state)
        {
        case State::ValueStart:
            if (c == Quote)
                m_state = State::Quoted;
            else if (!m_isWord)
                m_state = State::Done;
            else if (c == Comma)
                m_isWord = false;
            else
                m_state = State::Unquoted;
            return;
        case State::Unquoted:
            if (c == Comma)
                StartClue();
            return;
        case State::Quoted:
            if (c == Quote)
                m_state = State::QuoteSeen;
            return;
        case State::QuoteSeen:
            if (c == Quote)
                m_state = State::Quoted; // doubled
            else if (c == Comma)
                CloseValue();
            else if (IsBlank(c))
                m_state = State::QuoteBlanks;
            else
                m_stray = true;
            return;
        case State::QuoteBlanks:
            if (!IsBlank(c))
                m_stray = true;
            return;
        case State::Done:
            return;
        }
    }

    void StartClue()
    {
        m_isWord = false;
        m_state = State::ValueStart;
    }

    void CloseValue()
    {
        if (m_isWord)
            StartClue();
        else
            m_state = State::Done;
    }

    State m_state = State::ValueStart;
    bool m_isWord = true;
    bool m_stray = false;
};
} // namespace

std::vector<WordListCsv::Record> WordListCsv::Records(const std::vector<wxString>& lines,
                                                      const ReadingProgress& progress, int from,
                                                      int to)
{
    std::vector<Record> records;
    ProgressStage stage(progress, from, to, lines.size());
    // Lines before this one are taken one by one: a value that never closed was read over them.
    size_t joinFrom = 0;
    for (size_t first = 0; first < lines.size();)
    {
        size_t last = first;
        QuoteScanner scanner;
        if (first >= joinFrom && scanner.ReadLine(lines[first]) == QuoteScanner::End::Open)
        {
            QuoteScanner::End end = QuoteScanner::End::Open;
            while (end == QuoteScanner::End::Open && last + 1 < lines.size())
                end = scanner.ReadLine(lines[++last]);
            if (end != QuoteScanner::End::Closed)
            {
                // The line with the stray quote may begin a record of its own.
                joinFrom = end == QuoteScanner::End::Stray ? last : lines.size();
                last = first;
            }
        }
        records.push_back({static_cast<int>(first) + 1, static_cast<int>(last) + 1});
        first = last + 1;
        stage.Step(first);
    }
    return records;
}

wxString WordListCsv::JoinedText(const std::vector<wxString>& lines, const Record& record)
{
    size_t length = 0;
    for (int i = record.first; i <= record.last; ++i)
        length += lines[i - 1].length() + 1;
    wxString text;
    text.reserve(length);
    for (int i = record.first; i <= record.last; ++i)
    {
        if (i > record.first)
            text += ' ';
        text += lines[i - 1];
    }
    return text;
}

namespace
{
// The characters `begin` to `end` of `line` read as one value (GetCSVValue), without first
// copying them out: a value may be megabytes long.
wxString ValueOf(const wxString& line, size_t begin, size_t end)
{
    if (begin >= end || line[begin] != Quote)
        return wxString(line.begin() + begin, line.begin() + end);
    // The closing quote may be followed by blanks; a value that never closes keeps its end.
    size_t stop = end;
    const size_t last = line.find_last_not_of(L" \t", end - 1);
    if (last != wxString::npos && last > begin && line[last] == Quote)
        stop = last;
    wxString result;
    result.reserve(stop - begin);
    for (size_t i = begin + 1; i < stop; ++i)
    {
        const wxUniChar c = line[i];
        if (c == Quote && i + 1 < end)
        {
            if (line[i + 1] == Comma)
                break;
            if (line[i + 1] == Quote)
            {
                result += Quote;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

// The word and the clue, each read from its characters of `line`.
std::vector<wxString> TwoValues(const wxString& line, size_t wordEnd, size_t clueBegin)
{
    std::vector<wxString> values(2);
    wxString word = ValueOf(line, 0, wordEnd);
    values[0].swap(word);
    if (clueBegin < line.size())
    {
        wxString clue = ValueOf(line, clueBegin, line.size());
        values[1].swap(clue);
    }
    return values;
}
} // namespace

std::vector<wxString> WordListCsv::GetCSVValues(const wxString& line)
{
    if (line.empty() || line[0] != Quote)
    {
        const size_t comma = line.find(Comma);
        if (comma == wxString::npos)
            return {line, wxString()};
        return TwoValues(line, comma, comma + 1);
    }
    for (size_t i = 1; i + 1 < line.size(); ++i)
    {
        if (line[i] != Quote)
            continue;
        if (line[i + 1] == Comma)
            return TwoValues(line, i + 1, i + 2);
        if (line[i + 1] == Quote)
            ++i; // a doubled quote is part of the word
    }
    return TwoValues(line, line.size(), line.size());
}

wxString WordListCsv::GetCSVValue(const wxString& value)
{
    return ValueOf(value, 0, value.size());
}

wxString WordListCsv::QuoteValue(const wxString& value)
{
    wxString quoted = Quote;
    for (const wxUniChar c : value)
    {
        if (c == Quote)
            quoted += "\"\"";
        else if (c == '\r' || c == '\n')
            quoted += ' ';
        else
            quoted += c;
    }
    quoted += Quote;
    return quoted;
}

std::string WordListCsv::Encode(const WordList& list)
{
    std::string bytes;
    for (const auto& [word, clue] : list)
    {
        bytes += Utility::EncodeText(QuoteValue(word) + Comma + QuoteValue(clue));
        bytes += "\r\n";
    }
    return bytes;
}

bool WordListCsv::Load(const FilePath& path, TextLines::Decoded& text, wxString& error,
                       const ReadingProgress& progress)
{
    return TextLines::Load(path, text, error, progress);
}

bool WordListCsv::Save(const FilePath& path, const WordList& list, wxString& error)
{
    return TextLines::Save(path, Encode(list), error);
}

} // namespace vellomy
