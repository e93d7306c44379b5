/*
 * Makes, draws, saves and reads a puzzle whose cells stand for the numbers of a square and show a
 * word for each. GenerateMagicSquare picks the order from the word count, varies the square at
 * random and ties a shuffled word to each number. Draw walks the grid row by row and DrawCell
 * looks the word up by its number, so the grid and the number maps must belong together. Save
 * writes both as tags, and Read sets up the grid only at the closing tag, once the order and the
 * count of numbers agree.
 */
#include "puzzles/MagicSquare.h"

#include "document/QuestionFactory.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"
#include "document/VisibleArea.h"
#include "puzzles/PuzzleMessenger.h"
#include "puzzles/WordClueTag.h"
#include "puzzles/WordListRows.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vellomy
{

wxIMPLEMENT_CLASS(MagicSquare, Puzzle);

namespace
{
constexpr int StartSize = 300;
} // namespace

// Gives an object without a grid a real size; Draw shows nothing until GenerateMagicSquare or Read
// sets m_grid.
MagicSquare::MagicSquare()
{
    m_questionType = QuestionType::MagicSquare;
    m_width = m_height = StartSize;
    m_buildWidth = m_buildHeight = StartSize;
}

MagicSquare::MagicSquare(const WordList& words) : MagicSquare()
{
    m_words = words;
}

MagicSquare::~MagicSquare() = default;

void MagicSquare::Register(QuestionFactory& factory)
{
    factory.Register<MagicSquare>(QuestionType::MagicSquare);
}

std::unique_ptr<MagicSquare> MagicSquare::Build(const WordList& words, PuzzleMessenger& messenger)
{
    auto square = std::make_unique<MagicSquare>(words);
    if (square->GenerateMagicSquare())
        return square;
    messenger.ShowMessage("To create a magic square, you word list must contain atleast 9 words.",
                          "Error");
    return nullptr;
}

bool MagicSquare::GenerateMagicSquare()
{
    const int count = static_cast<int>(m_words.size());
    if (count < MinWords)
        return false;
    // The largest square the words fill; there is no built-in square beyond order 7, so the
    // words past 49 stay without a cell like those past any square number.
    int n = MagicSquareGrid::MinOrder;
    // With 30 words n stops at 5, as 6 * 6 = 36 is more than 30: 25 words get a cell and 5 do not.
    while (n < MagicSquareGrid::MaxOrder && (n + 1) * (n + 1) <= count)
        ++n;

    auto grid = std::make_unique<MagicSquareGrid>(n);
    // Makes 0 to 5 turns, each followed by a reflection about half the time, so that two puzzles
    // of one order need not have the same layout.
    const int turns = std::rand() % 6;
    for (int t = 0; t < turns; ++t)
    {
        grid->Rotate();
        if (std::rand() % 2 == 0)
            grid->Reflect(std::rand() % 2);
    }

    // Pointers into m_words spare copying the entries for the shuffle; they hold only as long as
    // m_words is not changed.
    std::vector<const WordList::value_type*> words;
    for (const auto& entry : m_words)
        words.push_back(&entry);
    // Shuffles all the words, not just the first n * n, so chance also decides which ones are left
    // without a cell.
    for (int i = 1; i < count; ++i)
        std::swap(words[i], words[std::rand() % (i + 1)]);

    m_grid = std::move(grid);
    m_order = n;
    m_numberWord.clear();
    m_numberClue.clear();
    const std::vector<int>& numbers = m_grid->GetGrid();
    // Cell i, counted row by row, gives its number the word at i: if cell 4 holds 5, the word at
    // index 4 becomes the word of number 5.
    for (int i = 0; i < n * n; ++i)
    {
        m_numberWord[numbers[i]] = words[i]->first;
        m_numberClue[numbers[i]] = words[i]->second;
    }
    m_width = m_height = m_buildWidth = m_buildHeight = CellSize * n;
    return true;
}

void MagicSquare::Rescale(double, double) {}

// Breaks only after a blank, once the line with that blank is at least `limit` wide, so a line can
// be wider than the limit and a word without blanks stays whole. At 10 units a character and a
// limit of 40, "ab cd ef" passes "ab " at 30, breaks after "ab cd " at 60 and gives "ab cd" and
// "ef". An empty word gives one empty line.
std::vector<wxString> MagicSquare::WrapWord(const wxString& word, double limit,
                                            const std::function<int(const wxString&)>& measure)
{
    std::vector<wxString> lines;
    wxString line;
    for (const wxUniChar c : word)
    {
        line += c;
        if (c == ' ' && measure(line) >= limit)
        {
            lines.push_back(line.Strip(wxString::trailing));
            line.clear();
        }
    }
    lines.push_back(line);
    return lines;
}

void MagicSquare::DrawCell(wxDC& dc, double zoom, const wxRect& cell, int number)
{
    const int left = cell.x;
    const int top = cell.y;
    const int cw = cell.width;
    const int ch = cell.height;
    dc.DrawLine(left, top, left, top + ch);
    dc.DrawLine(left, top + ch, left + cw, top + ch);
    dc.DrawLine(left + cw, top + ch, left + cw, top);
    dc.DrawLine(left + cw, top, left, top);

    // Fonts come from the toolkit's list: one font for all cells, not one a cell.
    dc.SetFont(*wxTheFontList->FindOrCreateFont(std::max(1, static_cast<int>(10 * zoom)),
                                                wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                wxFONTWEIGHT_NORMAL));
    const auto found = m_numberWord.find(number);
    const wxString word = found == m_numberWord.end() ? wxString() : found->second;
    // Measures with the font set above, so the font must be chosen before the word is wrapped.
    const std::vector<wxString> lines =
        WrapWord(word, 0.8 * cw, [&dc](const wxString& text) { return dc.GetTextExtent(text).x; });
    dc.SetTextForeground(wxColour(0, 0, 0));
    const int lineTop = Utility::Round(10 * zoom);
    for (size_t j = 0; j < lines.size(); ++j)
        dc.DrawText(lines[j], left + (cw - dc.GetTextExtent(lines[j]).x) / 2,
                    static_cast<int>(top + 12 * zoom * j + lineTop));

    const int length = Utility::Round(30 * zoom);
    const int blankX = left + (cw - length) / 2;
    const int blankY = top + Utility::Round(0.9 * ch);
    dc.DrawLine(blankX, blankY, blankX + length, blankY);
    if (m_showAnswer)
    {
        dc.SetFont(*wxTheFontList->FindOrCreateFont(std::max(1, Utility::Round(12 * zoom)),
                                                    wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                    wxFONTWEIGHT_NORMAL));
        dc.SetTextForeground(wxColour(255, 0, 0));
        dc.DrawText(wxString::Format("%d", number), blankX + Utility::Round(12 * zoom),
                    blankY - Utility::Round(16 * zoom));
    }
}

int MagicSquare::GetReach() const
{
    // Half the longest word, each character at most an em (14 units) of the words' 10-point
    // font, or as many of its lines below the cell.
    constexpr int Em = 14;
    // For words of 30 characters this is 30 * 14 / 2 = 210 units at zoom 1.
    return WordListRows::MaxWordLength * Em / 2;
}

void MagicSquare::Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY)
{
    const int n = m_grid ? m_grid->GetOrder() : 0;
    if (n <= 0)
        return;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Cells are placed at whole multiples of the rounded size, so neighbours share their edges
    // without gaps.
    const int cw = Utility::Round(m_width * zoom / n);
    const int ch = Utility::Round(m_height * zoom / n);
    const std::vector<int>& numbers = m_grid->GetGrid();
    // Only the cells whose words reach into what the context shows.
    const wxRect visible = VisibleArea::Of(dc);
    const int reach = static_cast<int>(std::ceil(GetReach() * zoom));
    for (int i = 0; i < n * n; ++i)
    {
        // In a square of order 5, index 7 is column 7 % 5 = 2 and row 7 / 5 = 1.
        const wxRect cell(x + pageX + i % n * cw, y + pageY + i / n * ch, cw, ch);
        if (visible.Intersects(wxRect(cell).Inflate(reach)))
            DrawCell(dc, zoom, cell, numbers[i]);
    }
}

bool MagicSquare::Save(TagWriter& out)
{
    SaveBase(out);
    out.WriteTag("origheight", m_buildHeight);
    out.WriteTag("origwidth", m_buildWidth);
    out.Write("<sqorder>" + std::to_string(m_order) + "</sqorder>");
    WordClueTag::Write(out, m_words);
    // Free text is escaped, so that a "<" reads back instead of ending the value.
    for (const auto& [number, word] : m_numberWord)
        out.WriteTag("wordnumber",
                     std::to_string(number) + WordClueTag::Separator + Utility::EscapeText(word));
    // The numbers go out in grid order; Read appends them as they come, so their order in the file
    // is the layout.
    if (m_grid)
        for (const int number : m_grid->GetGrid())
            out.WriteTag("gridnumber", number);
    return out.IsOk();
}

bool MagicSquare::Read(TagReader& in)
{
    std::vector<int> numbers;
    std::string name;
    while (Utility::NextTag(in, name))
    {
        if (name == "/q")
        {
            // Only a whole square of a known order is drawn.
            if (m_order < MagicSquareGrid::MinOrder || m_order > MagicSquareGrid::MaxOrder ||
                static_cast<int>(numbers.size()) != m_order * m_order)
                return false;
            m_grid = std::make_unique<MagicSquareGrid>();
            m_grid->SetData(m_order, numbers.data());
            return true;
        }
        if (!ReadBase(in, name))
            return false;
        // Every cell holds one number of 1 to MostCells and one word.
        constexpr int MostCells = MagicSquareGrid::MaxOrder * MagicSquareGrid::MaxOrder;
        int value = 0;
        if (name == "wordclue")
        {
            if (!WordClueTag::Read(in, m_words))
                return false;
        }
        else if (name == "wordnumber")
        {
            const std::string bytes = Utility::GetTagBytes(in, Utility::MaxLineBytes);
            // Without a separator `split` is npos, so all the bytes are read as the number and the
            // word is empty.
            const size_t split = bytes.find(WordClueTag::Separator);
            if (!Utility::ToInt(bytes.substr(0, split), value) || value < 1 || value > MostCells)
                return false;
            const wxString word = split == std::string::npos
                                      ? wxString()
                                      : Utility::UnescapeText(bytes.substr(split + 1));
            if (!Utility::Within(in, word.length(), WordListRows::MaxWordLength))
                return false;
            // A number given twice keeps its first word, and only a word that was kept is passed
            // to KeepEntry.
            if (m_numberWord.emplace(value, word).second)
                Utility::KeepEntry(in, word);
        }
        else if (name == "gridnumber")
        {
            if (!Utility::GetTagInt(in, value, 1, MostCells) ||
                !Utility::Within(in, numbers.size() + 1, MostCells))
                return false;
            numbers.push_back(value);
        }
        else if (name == "sqorder")
        {
            // No range is checked here: that waits for "/q", where it comes before m_order *
            // m_order is worked out. So this tag may stand before or after the numbers.
            if (!Utility::GetTagInt(in, value))
                return false;
            m_order = value;
        }
        else if (name == "origheight" || name == "origwidth")
        {
            // The build-time size divides later sizes on undo: it must be a real size.
            if (!Utility::GetTagInt(in, name == "origheight" ? m_buildHeight : m_buildWidth, 1,
                                    MaxCoordinate))
                return false;
        }
    }
    return false; // the input ended inside the object
}

} // namespace vellomy
