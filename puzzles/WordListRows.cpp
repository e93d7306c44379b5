/*
 * Turns the text of a word list into grid rows, and grid rows into the lists that puzzles and
 * files take, noting on the way what the user must be told. Load has the text split into records,
 * gives those that hold something to a RowLoader and merges the notes on changed lines. Collect
 * and SavedRows both start from the rows that have a word, but Collect leaves out and reports
 * overlong ones, while SavedRows keeps them. The Describe functions turn the notes into messages,
 * which show the stored lines and count the rest.
 */
#include "puzzles/WordListRows.h"

#include "puzzles/ListValue.h"
#include "puzzles/ShownValue.h"
#include "puzzles/WordClueTag.h"
#include "puzzles/WordListCsv.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace vellomy
{

namespace
{
// The share of a list's reading that finding its records takes ends here; filling the rows
// takes the rest.
constexpr int RecordsPercent = 80;

// The same six characters as in the byte form of IsBlank; keep the two in step, so that a line
// counts as blank alike before and after it is decoded.
const wxString WhiteSpace = L" \t\n\r\v\f";

// A heading, the lines shown as `describe` words them, and a count of the rest, which are
// `unit`.
template <typename Line, typename Describe>
wxString DescribeLines(const wxString& heading, const WordListRows::Listed<Line>& lines,
                       const Describe& describe, const char* unit = "lines")
{
    // The empty text passes through WithAdvice unchanged, and JoinParts then leaves the whole part
    // out of the message.
    if (lines.Empty())
        return wxString();
    wxString text = heading + "\n";
    for (const Line& line : lines.shown)
        text += "\n" + describe(line);
    // The count may exceed the lines stored: with 25 counted and 20 stored, the text ends in "...
    // and 5 more lines."
    if (lines.count > lines.shown.size())
        text +=
            wxString::Format("\n\n... and %zu more %s.", lines.count - lines.shown.size(), unit);
    return text;
}

// The text and, when it tells of any line, what the user can do about them after it.
wxString WithAdvice(const wxString& text, const wxString& advice)
{
    return text.empty() ? text : text + "\n\n" + advice;
}

// How a message names the lines of a record and the record itself: "Line 3: it has ..." or
// "Lines 3 to 4: they have ...".
struct RecordLines
{
    wxString name;
    const char* itHas;
    const char* its;
};

// The lines `first` to `last` of a record; a `last` of 0 is `first`.
RecordLines NameLines(int first, int last)
{
    if (last > first)
        return {wxString::Format("Lines %d to %d", first, last), "they have", "their"};
    return {wxString::Format("Line %d", first), "it has", "its"};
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
    // Appended after the lines of `first`, so that the stable sort leaves those ahead where the
    // line numbers are equal.
    all.insert(all.end(), second.shown.begin(), second.shown.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const WordListRows::ChangedLine& a, const WordListRows::ChangedLine& b)
                     { return a.line < b.line; });
    WordListRows::Listed<WordListRows::ChangedLine> merged;
    for (WordListRows::ChangedLine& line : all)
        merged.Add(std::move(line));
    // Set after the loop, because `all` holds only the stored lines, while the total must also
    // cover those that were merely counted.
    merged.count = first.count + second.count;
    return merged;
}

WordListRows::Change ControlCharactersLeftOut(bool word, bool clue)
{
    // With neither flag set the answer would still be the clue's change, so the caller first
    // checks that one of them is set.
    if (word && clue)
        return WordListRows::Change::BothControlCharacters;
    return word ? WordListRows::Change::ControlCharacters
                : WordListRows::Change::ClueControlCharacters;
}

// Reads the records of a file into rows, noting what a message names.
class RowLoader
{
public:
    // The set's comparer reads the words out of `loaded` itself, so that object must outlive the
    // loader.
    explicit RowLoader(WordListRows::Loaded& loaded) : m_loaded(loaded), m_words(ByWord{loaded}) {}

    /// The `text` of a record that holds something; the row takes its characters over, leaving
    /// `text` empty.
    void Add(const WordListCsv::Record& record, wxString& text)
    {
        const int number = record.first;
        const int last = record.last;
        WordListCsv::Values values = WordListCsv::Take(text);
        wxString& word = values.word;
        // Cleaned before the tests below, so that words differing only in characters left out
        // count as repeated, and a word made of nothing else counts as blank.
        const bool wordChanged = LeaveOutControlCharacters(word);
        if (WordListRows::IsBlank(word))
        {
            // Cleaned only to tell the two reasons apart: a clue of nothing but control characters
            // counts as no clue.
            LeaveOutControlCharacters(values.clue);
            return Skip(record, word,
                        WordListRows::IsBlank(values.clue) ? WordListRows::Skip::Nothing
                                                           : WordListRows::Skip::NoWord);
        }
        // Looked up by the text itself, without a row made for it. This test comes before the one
        // for room, so that a repeated word in a full list is reported as repeated.
        if (m_words.find(word) != m_words.end())
            return Skip(record, word, WordListRows::Skip::Repeated);
        // Keeps the rows within the capacity that Load reserves, so that adding one never moves
        // the others.
        if (m_loaded.rows.size() >= static_cast<size_t>(WordListRows::MaxRows))
            return Skip(record, word, WordListRows::Skip::NoRoom);
        wxString& clue = values.clue;
        const bool clueChanged = LeaveOutControlCharacters(clue);
        // Reached only by a record that becomes a row: one skipped above gets no note about its
        // control characters or an open quote.
        if (wordChanged || clueChanged)
            m_changed.Add({number, ControlCharactersLeftOut(wordChanged, clueChanged), last, {}});
        // An unclosed word takes the whole line, which leaves the clue empty, so at most one of
        // the two notes can apply.
        if (values.wordUnclosed)
            m_changed.Add(
                {number, WordListRows::Change::UnclosedWord, last, ShownValue::Shortened(word)});
        else if (values.clueUnclosed)
            m_changed.Add({number, WordListRows::Change::UnclosedClue, last, {}});
        // White space at the end does not count towards the limit, though the row keeps it. The
        // length and the shortened word must be taken before the swaps below, which leave `word`
        // and `clue` empty.
        const size_t clueLength = WordListRows::TrimmedLength(clue);
        if (clueLength > WordClueTag::MaxClueLength)
            m_loaded.longClues.Add({number, ShownValue::Shortened(word), clueLength, last});
        // The row takes the values over: a clue may be megabytes long.
        WordRow& row = m_loaded.rows.emplace_back();
        row.word.swap(word);
        row.clue.swap(clue);
        // Inserted only once the row holds its word, since the set places an index by the word
        // found in that row.
        m_words.insert(m_loaded.rows.size() - 1);
    }

    /// Once every row is taken and the message shows as many lines as it names, a record that
    /// holds something is only counted.
    bool OnlyCounts() const
    {
        // Both conditions are needed: while the message can still show lines, a record must be
        // read to learn its word and the reason it is skipped.
        return m_loaded.rows.size() >= static_cast<size_t>(WordListRows::MaxRows) &&
               m_loaded.skipped.Full();
    }
    void Count() { ++m_loaded.skipped.count; }

    void Joined(int first, int last)
    {
        m_changed.Add({first, WordListRows::Change::Joined, last, {}});
    }

    /// The lines read otherwise than written that the records gave.
    const WordListRows::Listed<WordListRows::ChangedLine>& Changed() const { return m_changed; }

private:
    // The rows in the order of their words, to find a word read before without a copy of it.
    struct ByWord
    {
        using is_transparent = void;
        const WordListRows::Loaded& loaded;

        // The two overloads let the comparison take a row index or a text on either side, as the
        // search for a word needs.
        const wxString& Word(size_t row) const { return loaded.rows[row].word; }
        static const wxString& Word(const wxString& word) { return word; }
        template <typename A, typename B> bool operator()(const A& a, const B& b) const
        {
            return Word(a) < Word(b);
        }
    };

    // Whether the text held control characters other than those that part words, which leave
    // it; a tab or a line end becomes a blank.
    static bool LeaveOutControlCharacters(wxString& text)
    {
        // Two flags, since both kinds call for cleaning but only the characters left out are
        // reported: "a\tb" becomes "a b" and the answer is false.
        bool parting = false;
        bool other = false;
        for (const wxUniChar c : text)
            if (ListValue::PartsWords(c))
                parting = true;
            else if (ListValue::IsControlCharacter(c))
                other = true;
        // A text with neither kind stays as it is, which spares copying a long value.
        if (parting || other)
        {
            wxString clean = WordListRows::CleanControlCharacters(text);
            text.swap(clean);
        }
        return other;
    }

    void Skip(const WordListCsv::Record& record, const wxString& word, WordListRows::Skip reason)
    {
        m_loaded.skipped.Add({record.first, ShownValue::Shortened(word), reason, record.last});
    }

    WordListRows::Loaded& m_loaded;
    // Indexes into the loaded rows, ordered by their words. The word of a row must not change
    // while its index is in here, or later searches could miss it.
    std::set<size_t, ByWord> m_words;
    // Kept apart from the loaded list's own notes until Load merges it with the lines read as
    // Windows-1252.
    WordListRows::Listed<WordListRows::ChangedLine> m_changed;
};

// A row of the grid as the list takes it.
struct ListRow
{
    // Counted from 0; Collect adds 1 for the row number in a message.
    size_t row;
    ListValue word;
    ListValue clue;
};

std::vector<ListRow> RowsWithWords(const std::vector<WordRow>& rows)
{
    // The result keeps the order of the rows. Both callers depend on that to let the first of
    // several rows with one word win.
    std::vector<ListRow> taken;
    taken.reserve(rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        if (ListValue word(rows[r].word); !word.Empty())
            taken.push_back({r, word, ListValue(rows[r].clue)});
    return taken;
}

} // namespace

const wxString WordListRows::TooLongMessage = wxString::Format(
    "Due to spacing, one or more or you words is too long to fit in a puzzle. Please limit words "
    "to %d characters. Clues may have up to %zu characters.",
    WordListRows::MaxWordLength, WordClueTag::MaxClueLength);
const wxString WordListRows::ClueTooLongMessage = wxString::Format(
    "One or more of your clues is too long for a puzzle. Please limit clues to %zu characters.",
    WordClueTag::MaxClueLength);

bool WordListRows::IsBlank(const wxString& text)
{
    // An empty text has no such character either, so it counts as blank.
    return text.find_first_not_of(WhiteSpace) == wxString::npos;
}

bool WordListRows::IsBlank(std::string_view bytes)
{
    // Works on the undecoded bytes, so that Load can pass over blank lines without making text of
    // them. All six characters are ASCII, which no byte of a longer UTF-8 character can equal.
    return bytes.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos;
}

size_t WordListRows::TrimmedLength(const wxString& text)
{
    // The position is that of the last character to keep, so the length is one more: "ab  " has it
    // at 1 and gives 2.
    const size_t last = text.find_last_not_of(WhiteSpace);
    return last == wxString::npos ? 0 : last + 1;
}

wxString WordListRows::TrimEnd(const wxString& text)
{
    const size_t length = TrimmedLength(text);
    return length == text.length() ? text : text.substr(0, length);
}

// Takes out the space character alone, wherever it stands; tabs and other white space stay.
wxString WordListRows::RemoveBlanks(const wxString& text)
{
    wxString result;
    result.reserve(text.size());
    for (const wxUniChar c : text)
        if (c != ' ')
            result += c;
    return result;
}

wxString WordListRows::CleanControlCharacters(const wxString& text)
{
    // A text without control characters is returned as it is, not rebuilt character by character.
    if (std::none_of(text.begin(), text.end(), ListValue::IsControlCharacter))
        return text;
    wxString result;
    result.reserve(text.size());
    // A result of 0 means that the character is dropped; any other result takes its place.
    for (const wxUniChar c : text)
        if (const wxUniChar taken = ListValue::Taken(c); taken.GetValue() != 0)
            result += taken;
    return result;
}

bool WordListRows::ClueFits(const wxString& clue)
{
    // Counts white space at the end too, unlike the check made while loading, which goes by
    // TrimmedLength.
    return clue.length() <= WordClueTag::MaxClueLength;
}

WordListRows::Collected WordListRows::Collect(const std::vector<WordRow>& rows, bool removeBlanks)
{
    Collected collected;
    for (const ListRow& taken : RowsWithWords(rows))
    {
        // The index is that of the grid row, with rows lacking a word counted too: index 4 is
        // reported as row 5.
        const int row = static_cast<int>(taken.row) + 1;
        // Both lengths are taken before blanks are removed, so a word over the limit is reported
        // even if it would fit without its blanks.
        const bool wordTooLong = taken.word.Length() > static_cast<size_t>(MaxWordLength);
        const bool clueTooLong = taken.clue.Length() > WordClueTag::MaxClueLength;
        if (wordTooLong)
            collected.longWords.Add({row, taken.word.Shortened(), taken.word.Length()});
        if (clueTooLong)
            collected.longClues.Add({row, taken.word.Shortened(), taken.clue.Length()});
        // A row too long in both its word and its clue has been noted in both lists by now; it
        // goes into neither the list nor the order.
        if (wordTooLong || clueTooLong)
            continue;
        wxString word = taken.word.ToString();
        if (removeBlanks)
            word = RemoveBlanks(word);
        // The first row with a word wins and its clue stays, and `order` gets the word only then,
        // so the two hold the same words. With blanks removed, "ice cream" and "icecream" are one
        // word, and the later row is dropped without a note.
        if (collected.list.emplace(word, taken.clue.ToString()).second)
            collected.order.push_back(word);
    }
    return collected;
}

std::vector<size_t> WordListRows::SavedRows(const std::vector<WordRow>& rows)
{
    std::vector<ListRow> taken = RowsWithWords(rows);
    // Stable: of the rows with one word, the first comes first and stays.
    std::stable_sort(taken.begin(), taken.end(),
                     [](const ListRow& a, const ListRow& b) { return a.word.Compare(b.word) < 0; });
    // std::unique compares neighbours only, so it needs the sort above to bring equal words
    // together. What lies from `end` on is left over and must not be read.
    const auto end =
        std::unique(taken.begin(), taken.end(),
                    [](const ListRow& a, const ListRow& b) { return a.word.Compare(b.word) == 0; });
    // The indexes come in the order of the words, not of the grid: rows "dog", "cat", "dog" give 1
    // and 0, and the second "dog" is gone.
    std::vector<size_t> saved;
    for (auto row = taken.begin(); row != end; ++row)
        saved.push_back(row->row);
    return saved;
}

wxString WordListRows::DescribeLongRows(const Collected& collected)
{
    const wxString words = DescribeLines(
        TooLongMessage, collected.longWords,
        [](const LongWord& row)
        {
            return wxString::Format("Row %d: %s has %zu characters.", row.line,
                                    QuotedWord(row.word), row.length);
        },
        "rows");
    const wxString clues = DescribeLines(
        ClueTooLongMessage, collected.longClues,
        [](const LongClue& row)
        {
            return wxString::Format("Row %d: the clue of %s has %zu characters.", row.line,
                                    QuotedWord(row.word), row.length);
        },
        "rows");
    return JoinParts({words, clues});
}

WordListRows::Loaded WordListRows::Load(const TextLines::Decoded& text,
                                        const ReadingProgress& progress)
{
    Loaded loaded;
    // Never grown by copying: a row may hold megabytes.
    loaded.rows.reserve(MaxRows);
    RowLoader rows(loaded);
    // Finding the records carries the progress on from where decoding ended; the stage below takes
    // it from there to 100.
    const std::vector<WordListCsv::Record> records =
        WordListCsv::Records(text, progress, TextLines::DecodedPercent, RecordsPercent);
    ProgressStage stage(progress, RecordsPercent, 100, records.size());
    for (size_t i = 0; i < records.size(); ++i)
    {
        // Reported at the top of the loop, because the branches below that continue would pass
        // over it at the end.
        stage.Step(i);
        const WordListCsv::Record& record = records[i];
        const bool joined = record.last > record.first;
        // Noted before the record is read, so that it comes ahead of the record's other notes and
        // stays even when the record is skipped or only counted.
        if (joined)
            rows.Joined(record.first, record.last);
        // Records count lines from 1, the text from 0. A blank line is passed over without a note;
        // a joined record needs no such test, since it holds at least the quote that opened its
        // value.
        if (!joined && IsBlank(text.LineBytes(record.first - 1)))
            continue;
        if (rows.OnlyCounts())
        {
            // From here on repeated words and records without a word are no longer told apart: all
            // go into the one count of lines not loaded.
            rows.Count();
            continue;
        }
        // Read as text only now: most lines of a long list are only counted.
        wxString line =
            joined ? WordListCsv::JoinedText(text, record) : text.Line(record.first - 1);
        rows.Add(record, line);
    }
    // The loop last reported the index of the final record, so this step completes the stage, also
    // when there are no records.
    stage.Step(records.size());
    // The encoding notes are passed first, so on a shared line they come before the others.
    loaded.changed = Merge(ReadAsWindows1252(text), rows.Changed());
    return loaded;
}

WordListRows::Listed<WordListRows::ChangedLine>
WordListRows::ReadAsWindows1252(const TextLines::Decoded& text)
{
    Listed<ChangedLine> changed;
    // A last line of 0 makes the message name a single line: the encoding is noted line by line,
    // even within a joined record.
    for (const int line : text.Windows1252())
        changed.Add({line, Change::Windows1252, 0, {}});
    return changed;
}

wxString WordListRows::Describe(const Loaded& loaded)
{
    // The result is empty when nothing was skipped, changed or too long, so there is then nothing
    // to tell the user.
    return JoinParts({DescribeSkipped(loaded.skipped), DescribeChanged(loaded.changed),
                      DescribeLongClues(loaded.longClues)});
}

wxString WordListRows::JoinParts(const std::vector<wxString>& parts)
{
    // The gap depends on what has been gathered, not on a part's place: "", "a" and "b" give "a",
    // an empty line and "b", with no gap in front.
    wxString text;
    for (const wxString& part : parts)
        if (!part.empty())
            text += (text.empty() ? "" : "\n\n") + part;
    return text;
}

wxString WordListRows::DescribeLongClues(const Listed<LongClue>& longClues)
{
    const wxString text =
        DescribeLines("Some clues are longer than a puzzle takes:", longClues,
                      [](const LongClue& clue)
                      {
                          // For a loaded list this length leaves out white space at the end, as
                          // RowLoader measured it.
                          return wxString::Format("%s: the clue of %s has %zu characters.",
                                                  NameLines(clue.line, clue.last).name,
                                                  QuotedWord(clue.word), clue.length);
                      });
    return WithAdvice(text, wxString::Format("A puzzle takes clues of at most %zu characters: "
                                             "shorten these before you go on. Saving the list "
                                             "keeps them whole.",
                                             WordClueTag::MaxClueLength));
}

wxString WordListRows::DescribeSkipped(const Listed<SkippedLine>& skipped)
{
    const wxString text =
        DescribeLines("Some lines of the word list were not loaded:", skipped,
                      [](const SkippedLine& line)
                      {
                          const RecordLines lines = NameLines(line.line, line.last);
                          const wxString text = lines.name + ": ";
                          // No default case, so that a compiler can warn when a new reason is
                          // added without its message.
                          switch (line.reason)
                          {
                          // This reason and the next quote no word, since the word of such a
                          // record is blank.
                          case Skip::NoWord:
                              return text + lines.itHas + " a clue but no word.";
                          case Skip::Nothing:
                              return text + lines.itHas + " neither a word nor a clue.";
                          case Skip::Repeated:
                              return text + QuotedWord(line.word) + " is already in the list.";
                          case Skip::NoRoom:
                              return text + wxString::Format("%s does not fit: a list holds "
                                                             "at most %d words.",
                                                             QuotedWord(line.word), MaxRows);
                          }
                          return text;
                      });
    return WithAdvice(text, "Correct the file and open it again to change what was loaded.");
}

wxString WordListRows::DescribeChanged(const Listed<ChangedLine>& changed)
{
    const wxString text = DescribeLines(
        "Some lines of the word list were not read as written:", changed,
        [](const ChangedLine& line)
        {
            const RecordLines lines = NameLines(line.line, line.last);
            switch (line.change)
            {
            case Change::Windows1252:
                // Worded for one line, which is how ReadAsWindows1252 notes them.
                return lines.name + ": it is not UTF-8, so it was read as Windows-1252.";
            case Change::ControlCharacters:
                return wxString::Format("%s: %s word held control characters, which were left "
                                        "out.",
                                        lines.name, lines.its);
            case Change::ClueControlCharacters:
                return wxString::Format("%s: %s clue held control characters, which were left "
                                        "out.",
                                        lines.name, lines.its);
            case Change::BothControlCharacters:
                return wxString::Format("%s: %s word and %s clue held control characters, which "
                                        "were left out.",
                                        lines.name, lines.its, lines.its);
            case Change::Joined:
                // The plural fits here, because Load notes this change only for records of more
                // than one line.
                return lines.name + ": a quoted value runs over them; its line ends were read as "
                                    "blanks.";
            case Change::UnclosedWord:
                // The only change whose note carries a word; for the others `word` is empty and
                // must not be shown.
                return wxString::Format("%s: the quote that opens %s word is never closed, so "
                                        "the whole line was read as the word %s.",
                                        lines.name, lines.its, QuotedWord(line.word));
            case Change::UnclosedClue:
                return wxString::Format("%s: the quote that opens %s clue is never closed, so "
                                        "the clue runs to the end of the line.",
                                        lines.name, lines.its);
            }
            return wxString();
        });
    return WithAdvice(text, "Check their words and clues before you go on: saving the list "
                            "writes them as they now stand.");
}

} // namespace vellomy
