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
// the end of a line. A value opens with a double quote at its start; inside, a doubled quote
// stands for one quote and a single one closes it. The clue is the last value: commas after it
// open nothing.
class QuoteScanner
{
public:
    /// Reads the next line of the record; true when a quoted value is open at its end.
    bool OpenAfter(const wxString& line)
    {
        for (const wxUniChar c : line)
            Step(c);
        return m_state == State::Quoted;
    }

private:
    enum class State
    {
        ValueStart,
        Unquoted,
        Quoted,
        QuoteInQuoted, ///< a quote inside a quoted value: doubled, or the closing one
    };

    void Step(wxUniChar c)
    {
        switch (m_state)
        {
        case State::ValueStart:
            if (c == Quote)
                m_state = State::Quoted;
            else if (c == Comma && m_isWord)
                m_isWord = false;
            else
                m_state = State::Unquoted;
            return;
        case State::Quoted:
            if (c == Quote)
                m_state = State::QuoteInQuoted;
            return;
        case State::QuoteInQuoted:
            if (c == Quote)
            {
                m_state = State::Quoted;
                return;
            }
            m_state = State::Unquoted; // the quote closed the value
            break;
        case State::Unquoted:
            break;
        }
        if (c == Comma && m_isWord)
        {
            m_isWord = false;
            m_state = State::ValueStart;
        }
    }

    State m_state = State::ValueStart;
    bool m_isWord = true;
};
} // namespace

std::vector<WordListCsv::Record> WordListCsv::Records(const std::vector<wxString>& lines)
{
    std::vector<Record> records;
    bool joining = true;
    for (size_t first = 0; first < lines.size();)
    {
        Record record{static_cast<int>(first) + 1, static_cast<int>(first) + 1, lines[first]};
        QuoteScanner scanner;
        size_t last = first;
        if (joining && scanner.OpenAfter(lines[first]))
        {
            bool open = true;
            while (open && last + 1 < lines.size())
                open = scanner.OpenAfter(lines[++last]);
            if (open)
            {
                // Read to the end once, never again: the lines go on one by one.
                joining = false;
                last = first;
            }
            for (size_t i = first + 1; i <= last; ++i)
                record.text += ' ' + lines[i];
        }
        record.last = static_cast<int>(last) + 1;
        records.push_back(std::move(record));
        first = last + 1;
    }
    return records;
}

std::vector<wxString> WordListCsv::GetCSVValues(const wxString& line)
{
    if (line.empty() || line[0] != Quote)
    {
        const size_t comma = line.find(Comma);
        if (comma == wxString::npos)
            return {line, wxString()};
        return {line.substr(0, comma), GetCSVValue(line.substr(comma + 1))};
    }
    for (size_t i = 1; i + 1 < line.size(); ++i)
    {
        if (line[i] != Quote)
            continue;
        if (line[i + 1] == Comma)
            return {GetCSVValue(line.substr(0, i + 1)), GetCSVValue(line.substr(i + 2))};
        if (line[i + 1] == Quote)
            ++i; // a doubled quote is part of the word
    }
    return {GetCSVValue(line), wxString()};
}

wxString WordListCsv::GetCSVValue(const wxString& value)
{
    if (value.empty() || value[0] != Quote)
        return value;
    // The closing quote may be followed by blanks; a value that never closes keeps its end.
    size_t end = value.size();
    const size_t last = value.find_last_not_of(" \t");
    if (last != wxString::npos && last > 0 && value[last] == Quote)
        end = last;
    wxString result;
    for (size_t i = 1; i < end; ++i)
    {
        const wxUniChar c = value[i];
        if (c == Quote && i + 1 < value.size())
        {
            if (value[i + 1] == Comma)
                break;
            if (value[i + 1] == Quote)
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

bool WordListCsv::Load(const FilePath& path, TextLines::Decoded& text, wxString& error)
{
    return TextLines::Load(path, text, error);
}

bool WordListCsv::Save(const FilePath& path, const WordList& list, wxString& error)
{
    return TextLines::Save(path, Encode(list), error);
}

} // namespace vellomy
