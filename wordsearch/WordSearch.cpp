/*
 * Hides a word list in a letter grid, draws the grid, and stores and reloads it. Building merges
 * words that are alike in capitals, shuffles them, places them one by one, fills the holes and
 * then measures the box from the grid. Reading works from the tags instead: the grid comes from
 * its own block and the words from the grid's placements. The build size is the size at scale 1,
 * and scaling works from it to give the current size. The static helpers find merged and nested
 * words and word the messages about them, without touching a puzzle.
 */
#include "wordsearch/WordSearch.h"

#include "document/Capitals.h"
#include "document/ScopedUserScale.h"
#include "document/Utility.h"
#include "puzzles/ShownValue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace vellomy
{

wxIMPLEMENT_CLASS(WordSearch, Puzzle);

namespace
{
// Grid units (and page units at scale 1) per cell.
constexpr int CellSize = WordSearchCell::Pitch;
} // namespace

WordSearch::WordSearch()
{
    // SetDefaults leaves the size alone, so a starting size is set here. Read replaces it when the
    // file holds size tags.
    SetDefaults();
    m_width = m_buildWidth = 750;
    m_height = m_buildHeight = 500;
}

WordSearch::WordSearch(WordList& words, int /*gridWidth*/, int /*gridHeight*/, bool backwards,
                       bool /*unused*/, std::vector<bool>& mask, UnplacedNotice notice)
    : m_mask(mask), m_notice(std::move(notice))
{
    m_words = words;
    m_backwardUpDown = m_backwardDiagonal = backwards;
    // The defaults must come before the build, which hands the letter colour and face to the new
    // grid. The shape is copied into m_mask, so a later Regenerate uses the same one.
    SetDefaults();
    GenerateWordSearch();
}

WordSearch::~WordSearch() = default;

void WordSearch::Register(QuestionFactory& factory)
{
    factory.Register<WordSearch>(QuestionType::WordSearch);
}

void WordSearch::SetDefaults()
{
    m_questionType = QuestionType::WordSearch;
    SetX(40);
    SetY(120);
    m_letterColour = wxColour(0, 0, 0);
    m_letterFontStyle = "Arial";
    m_xScale = m_yScale = 1.0;
}

bool WordSearch::GenerateWordSearch()
{
    // Words that read the same in capitals would be hidden twice and listed twice.
    m_words = MergeSameCapitals(m_words).words;
    std::vector<wxString> words;
    words.reserve(m_words.size());
    for (const auto& entry : m_words)
        words.push_back(entry.first);

    m_grid = std::make_unique<WordSearchGrid>(WordSearchGrid::BuiltSize, WordSearchGrid::BuiltSize,
                                              m_backwardUpDown, m_backwardDiagonal, m_mask);
    // A shuffle that swaps each word with one at or before its own place. Starting at 1 also
    // covers an empty list and a single word, where the loop does not run.
    for (size_t i = 1; i < words.size(); ++i)
        std::swap(words[i], words[std::rand() % (i + 1)]);

    m_unplaced.clear();
    m_grid->SetWordsToHide(words);
    for (const wxString& word : words)
        if (!m_grid->PlaceWord(word))
            m_unplaced.push_back(word);
    // Filling waits until the last word has been tried: a cell that already holds a letter accepts
    // a word only if the word has the same letter there.
    m_grid->FillHoles();
    GiveGridTheLetterLooks();

    // The box holds every drawn cell: the spans are last minus first, so one more cell each way.
    // A grid without letters still keeps one cell, never a size of 0.
    const auto [spanX, spanY] = m_grid->MoveToOrigin();
    // With letters in columns 3 to 12 the span is 9, so the width is 10 cells, or 250 units.
    m_width = m_buildWidth = CellSize * std::max(spanX + 1, 1);
    m_height = m_buildHeight = CellSize * std::max(spanY + 1, 1);

    // The notice may be empty, and calling an empty std::function throws. The words are also kept
    // in m_unplaced, so a caller without a notice can still ask for them.
    if (!m_unplaced.empty() && m_notice)
        m_notice(UnplacedWordsMessage(m_unplaced));
    return true;
}

namespace
{

// One line per item for the first few; a line per item would make a message taller than the
// screen, so the rest are counted.
wxString ListedLines(const std::vector<wxString>& lines)
{
    wxString text;
    for (size_t i = 0; i < lines.size() && i < WordSearch::NamedUnplacedWords; ++i)
        text << lines[i] << "\n";
    // With 10 lines each is named and nothing is counted; with 12 the text ends in "... and 2
    // more."
    if (lines.size() > WordSearch::NamedUnplacedWords)
        text << wxString::Format("... and %zu more.\n",
                                 lines.size() - WordSearch::NamedUnplacedWords);
    return text;
}

wxString Reversed(const wxString& word)
{
    wxString reversed;
    for (auto c = word.rbegin(); c != word.rend(); ++c)
        reversed << *c;
    return reversed;
}

} // namespace

wxString WordSearch::UnplacedWordsMessage(const std::vector<wxString>& words)
{
    std::vector<wxString> shown;
    shown.reserve(words.size());
    for (const wxString& word : words)
        shown.push_back(ShownValue::Shortened(word));
    return "The word search maker was unable to place the following words:\n\n" +
           ListedLines(shown) +
           "\nIncreasing the size of your word search design will allow these words to be added.";
}

// Works in two steps: first the entries are put in the user's order, then the first entry for each
// spelling in capitals is kept. With "Cat" before "cat" in `order`, "Cat" stays with its clue and
// "cat" is reported as merged into it. Without an `order` the list's own sequence decides.
WordSearch::OneWordEach WordSearch::MergeSameCapitals(const WordList& words,
                                                      const std::vector<wxString>& order)
{
    std::vector<WordList::const_iterator> inOrder;
    inOrder.reserve(words.size());
    std::set<wxString> taken;
    for (const wxString& word : order)
    {
        const auto entry = words.find(word);
        // Words in `order` that the list does not hold are passed over, and a word named twice
        // counts once.
        if (entry != words.end() && taken.insert(word).second)
            inOrder.push_back(entry);
    }
    for (auto entry = words.begin(); entry != words.end(); ++entry)
        if (!taken.count(entry->first))
            inOrder.push_back(entry);

    OneWordEach result;
    std::map<wxString, wxString> keptByCapitals;
    for (const auto& entry : inOrder)
    {
        // emplace never overwrites. When the capitals are already known it returns the earlier
        // entry, so `kept` names the word that stayed.
        const auto [kept, isNew] = keptByCapitals.emplace(Capitals::Of(entry->first), entry->first);
        if (isNew)
            result.words.emplace(entry->first, entry->second);
        else
            result.merged.push_back({entry->first, kept->second});
    }
    return result;
}

wxString WordSearch::MergedWordsMessage(const std::vector<MergedWord>& words)
{
    std::vector<wxString> lines;
    for (const MergedWord& merged : words)
        lines.push_back("\"" + ShownValue::Shortened(merged.word) +
                        "\" is already in the list as \"" + ShownValue::Shortened(merged.kept) +
                        "\".");
    wxString text = "Some words of the word list read the same in capitals as another and are "
                    "hidden once:\n\n" +
                    ListedLines(lines);
    // Needed because ListedLines ends every line with a line break.
    return text.Trim(); // no empty line at the foot of the message
}

// Compares every word with every other, so the work grows with the square of the list. Capitals
// and reversed forms are made once per word beforehand, not once per pair.
std::vector<WordSearch::WordInside> WordSearch::WordsInsideOthers(const WordList& words)
{
    struct Entry
    {
        wxString listed;
        wxString capitals;
        wxString reversed;
    };
    std::vector<Entry> entries;
    for (const auto& [word, clue] : words)
    {
        const wxString capitals = Capitals::Of(word);
        entries.push_back({word, capitals, Reversed(capitals)});
    }
    std::vector<WordInside> found;
    for (const Entry& inner : entries)
        for (const Entry& outer : entries)
        {
            const size_t length = inner.capitals.length();
            // Equal capitals cover a word met with itself and the same word in another case. An
            // empty word has to be left out, since find would report it inside every other word.
            if (length == 0 || outer.capitals == inner.capitals || outer.capitals.length() < length)
                continue;
            // A word of the same length lies inside another only as its reverse: named once.
            if (outer.capitals.length() == length && outer.listed < inner.listed)
                continue;
            // Turning the outer word round finds the inner one read backwards: TAR lies in RATS,
            // because RATS reversed is STAR.
            if (outer.capitals.find(inner.capitals) != wxString::npos ||
                outer.reversed.find(inner.capitals) != wxString::npos)
                found.push_back({inner.listed, outer.listed});
        }
    return found;
}

wxString WordSearch::WordsInsideOthersMessage(const std::vector<WordInside>& words)
{
    std::vector<wxString> lines;
    for (const WordInside& inside : words)
        lines.push_back(ShownValue::Shortened(inside.word) + " in " +
                        ShownValue::Shortened(inside.outer));
    return "The word search maker found the following words inside other words of your list, so "
           "they can be found more than once in the puzzle:\n\n" +
           ListedLines(lines) +
           "\nChanging or removing these words will allow each word to be found only once.";
}

void WordSearch::Regenerate()
{
    m_grid.reset();
    GenerateWordSearch();
}

void WordSearch::SetOptions(bool backwards, bool /*unused*/)
{
    m_backwardUpDown = m_backwardDiagonal = backwards;
    if (m_grid)
        m_grid->SetOptions(backwards, backwards);
}

void WordSearch::GiveGridTheLetterLooks()
{
    if (!m_grid)
        return;
    m_grid->SetLetterColour(m_letterColour);
    m_grid->SetLetterFontStyle(m_letterFontStyle);
}

// The colour is kept here as well as in the grid, because a grid made later by Regenerate or Read
// takes its look from this member. The face below works the same way.
void WordSearch::SetLetterColour(const wxColour& colour)
{
    m_letterColour = colour;
    if (m_grid)
        m_grid->SetLetterColour(colour);
}

void WordSearch::SetLetterFontStyle(const wxString& face)
{
    m_letterFontStyle = face;
    if (m_grid)
        m_grid->SetLetterFontStyle(face);
}

void WordSearch::SetSize(int columns, int rows)
{
    m_width = CellSize * columns;
    m_height = CellSize * rows;
}

// Measures from the build size and not from the current one, so repeated calls do not add up: a
// build width of 250 becomes 500 at scale 2 and 250 again at scale 1.
void WordSearch::Rescale(double xScale, double yScale)
{
    m_xScale = xScale;
    m_yScale = yScale;
    m_width = Utility::Round(m_buildWidth * xScale);
    m_height = Utility::Round(m_buildHeight * yScale);
}

wxSize WordSearch::GetOverhang() const
{
    // Rounded up, so that a part of a unit still counts as overhang.
    const double reach = WordSearchGrid::OutlineReach();
    return wxSize(static_cast<int>(std::ceil(reach * m_xScale)),
                  static_cast<int>(std::ceil(reach * m_yScale)));
}

void WordSearch::DrawGrid(wxDC& dc, double zoom, int x, int y)
{
    const double xFactor = zoom * m_xScale;
    const double yFactor = zoom * m_yScale;
    // A scale of zero or less has no picture (and would divide by zero below).
    if (!m_grid || !(xFactor > 0) || !(yFactor > 0))
        return;
    ScopedUserScale scale(dc, xFactor, yFactor);
    // The scale on the dc multiplies the offset as well, so it is divided out first: x = 150 at a
    // factor of 1.5 is passed on as 100. The cast drops any fraction.
    const int ox = static_cast<int>(x / xFactor);
    const int oy = static_cast<int>(y / yFactor);
    m_grid->Draw(dc, zoom, ox, oy);
    // The outlines come after the letters and so lie on top of them.
    if (GetShowAnswer())
        m_grid->CircleWords(dc, ox, oy);
}

void WordSearch::Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY)
{
    DrawGrid(dc, zoom, x + pageX, y + pageY);
}

void WordSearch::Print(wxDC& dc, int x, int y, const PageUnderlay&)
{
    DrawGrid(dc, 1.0, x, y);
}

// The flags must go out before the grid block, because Read creates the grid with the flags it has
// met so far. The scales are not among the tags written here; Read works them out from the current
// size and the build size.
bool WordSearch::Save(TagWriter& out)
{
    SaveBase(out);
    std::string tags;
    TagWriter::AppendTag(tags, "numberwords", std::to_string(m_words.size()));
    // Stored files carry this misspelt closing tag; readers never compare it.
    TagWriter::AppendTag(tags, "backwarddiagonal", m_backwardDiagonal ? "1" : "0",
                         "backwardiagonal");
    TagWriter::AppendTag(tags, "backwardupdown", m_backwardUpDown ? 1 : 0);
    TagWriter::AppendTag(tags, "origheight", m_buildHeight);
    TagWriter::AppendTag(tags, "origwidth", m_buildWidth);
    TagWriter::AppendTag(tags, "lettercolour", Utility::ColourToString(m_letterColour));
    TagWriter::AppendTag(tags, "letterfontstyle", Utility::EncodeText(m_letterFontStyle));
    out.Write(tags);
    if (m_grid)
    {
        out.Write("<wordsearchgrid>\n");
        m_grid->Save(out);
        out.Write("</wordsearchgrid>\n");
    }
    return out.IsOk();
}

// Takes tags until "/q" closes the object. Running out of input before that gives false, as does a
// bad number or a damaged grid.
bool WordSearch::Read(TagReader& in)
{
    std::string name;
    while (Utility::NextTag(in, name))
    {
        if (name == "/q")
        {
            // The words come back from the placements, with empty clues; emplace leaves an entry
            // that is already in the list as it is.
            if (m_grid)
                for (const auto& entry : m_grid->GetPlacements())
                    m_words.emplace(entry.second, wxString());
            // Files of single-row or single-column puzzles stored a build size of 0; such a
            // puzzle takes the size of its letters instead of dividing by zero.
            const wxSize letters = LetterArea();
            if (m_buildWidth <= 0)
                m_buildWidth = letters.x;
            if (m_buildHeight <= 0)
                m_buildHeight = letters.y;
            if (m_width <= 0)
                m_width = m_buildWidth;
            if (m_height <= 0)
                m_height = m_buildHeight;
            // A stored width of 500 with a build width of 250 gives a scale of 2. Both divisors
            // are above 0 by now, as LetterArea returns at least one cell each way. Rescale then
            // sets the current size again from these scales.
            Rescale(static_cast<double>(m_width) / m_buildWidth,
                    static_cast<double>(m_height) / m_buildHeight);
            GiveGridTheLetterLooks();
            return true;
        }
        // The base class is offered each tag first, and the chain below still looks at the name
        // afterwards. A name that matches nothing there is passed over without an error.
        if (!ReadBase(in, name))
            return false;
        int number = 0;
        if (name == "numberwords")
        {
            // The count is read past and checked as a number, but its value is not used.
            if (!Utility::GetTagInt(in, number))
                return false;
        }
        else if (name == "lettercolour")
            Utility::ColourFromString(Utility::GetTagBytes(in, Utility::MaxColourBytes),
                                      m_letterColour);
        else if (name == "letterfontstyle")
            m_letterFontStyle = Utility::GetTagData(in, Utility::MaxLineBytes);
        else if (name == "backwarddiagonal" || name == "backwardupdown")
        {
            if (!Utility::GetTagInt(in, number))
                return false;
            (name == "backwarddiagonal" ? m_backwardDiagonal : m_backwardUpDown) = number != 0;
        }
        else if (name == "origheight" || name == "origwidth")
        {
            // The lower bound is 0, so a stored size of 0 gets through here and is replaced at
            // "/q".
            if (!Utility::GetTagInt(in, name == "origheight" ? m_buildHeight : m_buildWidth, 0,
                                    MaxCoordinate))
                return false;
        }
        else if (name == "wordsearchgrid")
        {
            m_grid = std::make_unique<WordSearchGrid>(WordSearchGrid::BuiltSize,
                                                      WordSearchGrid::BuiltSize, m_backwardUpDown,
                                                      m_backwardDiagonal, m_mask);
            // A damaged grid block refuses the whole object.
            if (!m_grid->Read(in))
                return false;
        }
    }
    return false;
}

// Finds the last column and row that hold a letter. A single row of 10 letters from column 0 gives
// 250 x 25, and a missing or empty grid gives 25 x 25.
wxSize WordSearch::LetterArea() const
{
    int columns = 1;
    int rows = 1;
    if (m_grid)
        for (int x = 0; x < m_grid->GetWidth(); ++x)
            for (int y = 0; y < m_grid->GetHeight(); ++y)
            {
                const WordSearchCell* cell = m_grid->GetCell(x, y);
                if (cell->GetIsFilled())
                {
                    // The position is the cell's own, not the loop's x and y, because a cell that
                    // was read has its place from its "xpos" and "ypos" tags.
                    columns = std::max(columns, cell->GetX() + 1);
                    rows = std::max(rows, cell->GetY() + 1);
                }
            }
    return wxSize(CellSize * columns, CellSize * rows);
}

} // namespace vellomy
