#include "puzzles/WordListCsv.h"

#include "puzzles/ListValue.h"
#include "puzzles/TextLines.h"

namespace vellomy
{

namespace
{
const wxUniChar Quote = '"';
const wxUniChar Comma = ',';
// The same characters as the bytes of a line of the file.
constexpr char QuoteByte = '"';
constexpr char CommaByte = ',';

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

    /// Reads the next line of the record, as the file holds it.
    End ReadLine(std::string_view line)
    {
        for (const char c : line)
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

    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

    void Step(char c)
    {
        switch (m_state)
        {
        case State::ValueStart:
            if (c == QuoteByte)
                m_state = State::Quoted;
            else if (!m_isWord)
                m_state = State::Done;
            else if (c == CommaByte)
                m_isWord = false;
            else
                m_state = State::Unquoted;
            return;
        case State::Unquoted:
            if (c == CommaByte)
                StartClue();
            return;
        case State::Quoted:
            if (c == QuoteByte)
                m_state = State::QuoteSeen;
            return;
        case State::QuoteSeen:
            if (c == QuoteByte)
                m_state = State::Quoted; // doubled
            else if (c == CommaByte)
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

std::vector<WordListCsv::Record> WordListCsv::Records(const TextLines::Decoded& text,
                                                      const ReadingProgress& progress, int from,
                                                      int to)
{
    const size_t count = text.LineCount();
    std::vector<Record> records;
    records.reserve(count);
    ProgressStage stage(progress, from, to, count);
    // Lines before this one are taken one by one: a value that never closed was read over them.
    size_t joinFrom = 0;
    for (size_t first = 0; first < count;)
    {
        size_t last = first;
        QuoteScanner scanner;
        if (first >= joinFrom && scanner.ReadLine(text.LineBytes(first)) == QuoteScanner::End::Open)
        {
            QuoteScanner::End end = QuoteScanner::End::Open;
            while (end == QuoteScanner::End::Open && last + 1 < count)
                end = scanner.ReadLine(text.LineBytes(++last));
            if (end != QuoteScanner::End::Closed)
            {
                // The line with the stray quote may begin a record of its own.
                joinFrom = end == QuoteScanner::End::Stray ? last : count;
                last = first;
            }
        }
        records.push_back({static_cast<int>(first) + 1, static_cast<int>(last) + 1});
        first = last + 1;
        stage.Step(first);
    }
    return records;
}

wxString WordListCsv::JoinedText(const TextLines::Decoded& text, const Record& record)
{
    size_t length = 0;
    for (int i = record.first; i <= record.last; ++i)
        length += text.LineBytes(i - 1).size() + 1;
    wxString joined;
    joined.reserve(length);
    for (int i = record.first; i <= record.last; ++i)
    {
        if (i > record.first)
            joined += ' ';
        joined += text.Line(i - 1);
    }
    return joined;
}

namespace
{
// Reads `value` as one value (GetCSVValue) where it stands: a value may be megabytes long.
// Answers whether the quote that opens it never closes.
bool Unquote(wxString& value)
{
    const size_t end = value.size();
    if (end == 0 || value[0] != Quote)
        return false;
    // The closing quote may be followed by blanks; a value that never closes keeps its end.
    const size_t last = value.find_last_not_of(L" \t");
    bool closed = last != wxString::npos && last > 0 && value[last] == Quote;
    const size_t stop = closed ? last : end;
    const wxStringCharType* chars = value.wx_str();
    // Written over the value from its start: never ahead of what is still to be read.
    size_t kept = 0;
    for (size_t i = 1; i < stop; ++i)
    {
        const wxStringCharType c = chars[i];
        if (c == Quote && i + 1 < end)
        {
            if (chars[i + 1] == Comma)
            {
                closed = true;
                break;
            }
            if (chars[i + 1] == Quote)
                ++i;
        }
        value[kept++] = c;
    }
    value.erase(kept);
    return !closed;
}
} // namespace

WordListCsv::Values WordListCsv::Take(wxString& line)
{
    size_t wordEnd = line.size();
    size_t clueBegin = line.size();
    if (line.empty() || line[0] != Quote)
    {
        if (const size_t comma = line.find(Comma); comma != wxString::npos)
        {
            wordEnd = comma;
            clueBegin = comma + 1;
        }
    }
    else
    {
        const wxStringCharType* chars = line.wx_str();
        for (size_t i = 1; i + 1 < line.size(); ++i)
        {
            if (chars[i] != Quote)
                continue;
            if (chars[i + 1] == Comma)
            {
                wordEnd = i + 1;
                clueBegin = i + 2;
                break;
            }
            if (chars[i + 1] == Quote)
                ++i; // a doubled quote is part of the word
        }
    }
    Values values;
    // The longer value keeps the characters of the line; the shorter is copied out of it.
    if (line.size() - clueBegin > wordEnd)
    {
        wxString word = line.substr(0, wordEnd);
        values.word.swap(word);
        values.clue.swap(line);
        values.clue.erase(0, clueBegin);
    }
    else
    {
        wxString clue = line.substr(clueBegin);
        values.clue.swap(clue);
        values.word.swap(line);
        values.word.erase(wordEnd);
    }
    values.wordUnclosed = Unquote(values.word);
    values.clueUnclosed = Unquote(values.clue);
    return values;
}

std::vector<wxString> WordListCsv::GetCSVValues(const wxString& line)
{
    wxString taken = line;
    const Values values = Take(taken);
    return {values.word, values.clue};
}

wxString WordListCsv::GetCSVValue(const wxString& value)
{
    wxString read = value;
    Unquote(read);
    return read;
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

namespace
{
// One character of a value as written (QuoteValue), in UTF-8.
void AppendCharacter(std::string& bytes, wxUniChar c)
{
    unsigned long code = c.GetValue();
    if (code == '"')
    {
        bytes += "\"\"";
        return;
    }
    if (code == '\r' || code == '\n')
        code = ' ';
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        code = 0xFFFD; // no character: the replacement character stands for it
    if (code < 0x80)
    {
        bytes += static_cast<char>(code);
        return;
    }
    if (code < 0x800)
        bytes += static_cast<char>(0xC0 | (code >> 6));
    else
    {
        if (code < 0x10000)
            bytes += static_cast<char>(0xE0 | (code >> 12));
        else
        {
            bytes += static_cast<char>(0xF0 | (code >> 18));
            bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        }
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    bytes += static_cast<char>(0x80 | (code & 0x3F));
}

// A word and its clue as one line of the file, each character given to `append` by `word` and
// `clue`.
template <typename Word, typename Clue>
void AppendLine(std::string& bytes, const Word& word, const Clue& clue)
{
    const auto append = [&bytes](wxUniChar c) { AppendCharacter(bytes, c); };
    bytes += "\"";
    word(append);
    bytes += "\",\"";
    clue(append);
    bytes += "\"\r\n";
}
} // namespace

std::string WordListCsv::Encode(const WordList& list)
{
    std::string bytes;
    for (const auto& [word, clue] : list)
    {
        const auto each = [](const wxString& value)
        {
            return [&value](const auto& append)
            {
                for (const wxUniChar c : value)
                    append(c);
            };
        };
        AppendLine(bytes, each(word), each(clue));
    }
    return bytes;
}

std::string WordListCsv::EncodeRows(const std::vector<WordRow>& rows)
{
    const std::vector<size_t> saved = WordListRows::SavedRows(rows);
    size_t size = 0;
    for (const size_t row : saved)
        size += ListValue(rows[row].word).Length() + ListValue(rows[row].clue).Length() + 7;
    std::string bytes;
    bytes.reserve(size); // a byte a character, at least
    for (const size_t row : saved)
    {
        const ListValue word(rows[row].word);
        const ListValue clue(rows[row].clue);
        AppendLine(
            bytes, [&word](const auto& append) { word.ForEach(append); },
            [&clue](const auto& append) { clue.ForEach(append); });
    }
    return bytes;
}

bool WordListCsv::Load(const FilePath& path, TextLines::Decoded& text, wxString& error,
                       const ReadingProgress& progress)
{
    return TextLines::Load(path, text, error, progress);
}

bool WordListCsv::Save(const FilePath& path, const ExpectedFile& expected, const WordList& list,
                       wxString& error, FileStamp::Change& conflict)
{
    return TextLines::Save(path, expected, Encode(list), error, conflict);
}

bool WordListCsv::SaveRows(const FilePath& path, const ExpectedFile& expected,
                           const std::vector<WordRow>& rows, wxString& error,
                           FileStamp::Change& conflict)
{
    const std::string bytes = EncodeRows(rows);
    // A file that Open Word List would refuse keeps nothing for the user.
    if (bytes.size() > TextLines::MaxFileBytes)
    {
        error = wxString::Format("The list would take %zu bytes, more than a word list may have "
                                 "(%zu): shorten its longest clues, then save it again.",
                                 bytes.size(), TextLines::MaxFileBytes);
        return false;
    }
    return TextLines::Save(path, expected, bytes, error, conflict);
}

} // namespace vellomy
