/*
 * Hides words in a grid of letter cells, fills the holes with random letters, and draws, saves and
 * reads the result. Placing draws random starts and directions and keeps a try only if it makes no
 * known word readable outside the line of a hidden one; filling the holes puts each random letter
 * to the same test, so it belongs after the last word is placed. The placements are kept beside
 * the cells, because both that test and the outlines of the answers work from them.
 */
#include "wordsearch/WordSearchGrid.h"

#include "document/Capitals.h"
#include "document/QuestionCell.h"
#include "document/Utility.h"
#include "document/VisibleArea.h"
#include "puzzles/WordClueTag.h"
#include "puzzles/WordListRows.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vellomy
{

wxIMPLEMENT_CLASS(WordSearchGrid, wxObject);

namespace
{

// Directions in the order of the random draw: across, down, diagonal, back, up, diagonal back,
// diagonal right back, diagonal right.
constexpr int StepX[8] = {1, 0, 1, -1, 0, -1, -1, 1};
// One index picks a step from both arrays, with y growing downwards: 6 moves by (-1, 1), down and
// to the left. The flag lists in the two functions below must keep this order, since they turn a
// direction's number into a flag and back.
constexpr int StepY[8] = {0, 1, 1, 0, -1, -1, 1, -1};

void SetDirection(WSPlacement& p, int direction)
{
    bool* flags[8] = {&p.across, &p.down,         &p.diagonal,          &p.back,
                      &p.up,     &p.diagonalBack, &p.diagonalRightBack, &p.diagonalRight};
    *flags[direction] = true;
}

// A placement read from a file may have no flag or several set. None gives -1, which callers must
// not use as an index; of several, the first in the order of the draw counts.
int DirectionOf(const WSPlacement& p)
{
    const bool flags[8] = {p.across, p.down,         p.diagonal,          p.back,
                           p.up,     p.diagonalBack, p.diagonalRightBack, p.diagonalRight};
    for (int d = 0; d < 8; ++d)
        if (flags[d])
            return d;
    return -1;
}

bool OnLine(int x, int y, int lineX, int lineY, int direction, int length)
{
    // Steps are -1, 0 or 1, so the distance along the line is a product, not a quotient.
    const int dx = x - lineX;
    const int dy = y - lineY;
    // k is measured along x, except for the two vertical directions, which have no x step. The
    // last test rejects cells beside the line: on the diagonal from (2, 2), cell (5, 4) gives k =
    // 3 but lies only 2 further down.
    const int k = StepX[direction] != 0 ? dx * StepX[direction] : dy * StepY[direction];
    return k >= 0 && k < length && dx == k * StepX[direction] && dy == k * StepY[direction];
}

wxUniChar RandomCapital()
{
    return wxUniChar(65 + std::rand() % 26);
}

// The width of an outline around a diagonal word, in grid units.
constexpr int TurnedOutlineWidth = 21;

// Stored positions only feed drawing arithmetic; these bounds keep it far from overflow.
constexpr int MaxOffset = 100;

} // namespace

WordSearchGrid::WordSearchGrid(int width, int height, bool firstOption, bool secondOption,
                               const std::vector<bool>& mask)
    : m_secondOption(secondOption), m_firstOption(firstOption),
      m_width(std::clamp(width, 0, MaxSize)), m_height(std::clamp(height, 0, MaxSize)),
      m_letterFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS))
{
    // The mask runs row by row while the cells are stored column by column, so a separate counter
    // walks through it: in a grid 10 wide, entry 12 is the cell at x 2, y 1. Cells that a short
    // mask does not reach are treated as if it said false.
    size_t i = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x, ++i)
        {
            const bool inside = i < mask.size() && mask[i];
            m_cells[x * MaxSize + y] = std::make_unique<WordSearchCell>(x, y, 0, inside);
        }
}

WordSearchGrid::~WordSearchGrid() = default;

const WordSearchCell* WordSearchGrid::GetCell(int x, int y) const
{
    if (x < 0 || y < 0 || x >= MaxSize || y >= MaxSize)
        return nullptr;
    return Cell(x, y);
}

// The first option governs back, the second governs up, diagonal back and diagonal right back. The
// rest need no option, even diagonal right (7), which climbs to the right.
bool WordSearchGrid::Allowed(int direction) const
{
    if (direction == 3)
        return m_firstOption;
    if (direction >= 4 && direction <= 6)
        return m_secondOption;
    return true;
}

bool WordSearchGrid::Fits(const wxString& word, int x, int y, int direction) const
{
    int cx = x;
    int cy = y;
    for (const wxUniChar c : word)
    {
        // Tested before the cell is looked up, letter by letter, so a word that runs over the edge
        // stops here instead of reaching outside the grid.
        if (cx < 0 || cy < 0 || cx >= m_width || cy >= m_height)
            return false;
        if (Cell(cx, cy)->GetCellValue(c) == -1)
            return false;
        cx += StepX[direction];
        cy += StepY[direction];
    }
    return true;
}

// Makes words known before they are placed, so that an early word is not laid where it would spell
// a later one by chance. Without this call, PlaceWord knows only the words it has been given so
// far.
void WordSearchGrid::SetWordsToHide(const std::vector<wxString>& words)
{
    for (const wxString& word : words)
        m_words.Add(Capitals::Of(word));
}

bool WordSearchGrid::PlaceWord(const wxString& word)
{
    if (m_width <= 0 || m_height <= 0)
        return false;
    const wxString w = Capitals::Of(word);
    m_words.Add(w);
    // The tries grow with the area: a 30 x 30 grid gets 900 + 100 = 1000. Draws of a forbidden
    // direction count as well, so false means that no place was found, not that none exists.
    const int limit = m_width * m_height + 100;
    for (int tries = 0; tries < limit; ++tries)
    {
        const int y = std::rand() % m_height;
        const int x = std::rand() % m_width;
        const int d = std::rand() % 8;
        if (!Allowed(d) || !Fits(w, x, y, d))
            continue;
        // Only lines through the new letters can read differently than before.
        const Line line{x, y, d, static_cast<int>(w.length())};
        // Noted before the word is written, because these are the cells to clear if the try is
        // dropped. Cells shared with words already hidden are not among them, so undoing a try
        // leaves those words whole.
        const std::vector<wxPoint> written = EmptyCells(line);
        Fill(w, x, y, d);
        // The new line is passed along because it is not among the placements yet; without it, the
        // word's own reading would count as a stray one and every try would fail.
        if (!ReadsOnlyWhereHidden(written, &line))
        {
            for (const wxPoint& at : written)
                Cell(at.x, at.y)->SetLetter(0);
            continue;
        }
        WSPlacement placement;
        placement.x = x;
        placement.y = y;
        SetDirection(placement, d);
        m_placements.emplace(placement, w);
        return true;
    }
    return false;
}

std::vector<wxPoint> WordSearchGrid::EmptyCells(const Line& line) const
{
    // Checks no bounds: the line must lie in the grid, which PlaceWord makes sure of by calling
    // Fits first.
    std::vector<wxPoint> empty;
    for (int k = 0; k < line.length; ++k)
    {
        const int x = line.x + k * StepX[line.direction];
        const int y = line.y + k * StepY[line.direction];
        if (!Cell(x, y)->GetIsFilled())
            empty.emplace_back(x, y);
    }
    return empty;
}

bool WordSearchGrid::Fill(const wxString& word, int x, int y, int direction)
{
    const int last = static_cast<int>(word.length()) - 1;
    const int endX = x + last * StepX[direction];
    const int endY = y + last * StepY[direction];
    // Testing both ends is enough, since a straight line between two cells of a rectangle stays
    // inside it. For an empty word last is -1; nothing is written then, so its start does not
    // matter.
    if (last >= 0 && (x < 0 || y < 0 || x >= m_width || y >= m_height || endX < 0 || endY < 0 ||
                      endX >= m_width || endY >= m_height))
        return false;
    int cx = x;
    int cy = y;
    for (const wxUniChar c : word)
    {
        // An equal letter is shared with the word that crosses here. A different one ends the fill
        // with false, and the letters written before it stay in the grid.
        WordSearchCell* cell = Cell(cx, cy);
        if (cell->GetLetter() == 0)
            cell->SetLetter(c);
        else if (cell->GetLetter() != c)
            return false;
        cx += StepX[direction];
        cy += StepY[direction];
    }
    return true;
}

bool WordSearchGrid::FillAcross(const wxString& word, int x, int y)
{
    return Fill(word, x, y, 0);
}
bool WordSearchGrid::FillDown(const wxString& word, int x, int y)
{
    return Fill(word, x, y, 1);
}
bool WordSearchGrid::FillDiagonal(const wxString& word, int x, int y)
{
    return Fill(word, x, y, 2);
}
bool WordSearchGrid::FillBack(const wxString& word, int x, int y)
{
    return Fill(word, x, y, 3);
}
bool WordSearchGrid::FillUp(const wxString& word, int x, int y)
{
    return Fill(word, x, y, 4);
}
bool WordSearchGrid::FillDiagonalBack(const wxString& word, int x, int y)
{
    return Fill(word, x, y, 5);
}
bool WordSearchGrid::FillDiagonalRightBack(const wxString& word, int x, int y)
{
    return Fill(word, x, y, 6);
}
bool WordSearchGrid::FillDiagonalRight(const wxString& word, int x, int y)
{
    return Fill(word, x, y, 7);
}

void WordSearchGrid::FillHoles()
{
    // Remembers the fill letters alone, as the letters of hidden words must not be redrawn. All
    // holes are filled before the first one is tested, so each test sees a complete grid around
    // its cell.
    std::vector<wxPoint> filled;
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
        {
            WordSearchCell* cell = Cell(x, y);
            if (cell->GetIsAllowed() && !cell->GetIsFilled())
            {
                cell->SetLetter(RandomCapital());
                filled.emplace_back(x, y);
            }
        }
    // Random letters spell short words now and then; a solver would then find a word in a place
    // the answers do not show. Once a fill letter spells none, later ones only change lines
    // through themselves, so one pass in order clears every such line.
    if (m_words.Empty())
        return;
    for (const wxPoint& at : filled)
        RedrawUntilNoWord(at.x, at.y);
}

void WordSearchGrid::RedrawUntilNoWord(int x, int y)
{
    WordSearchCell* cell = Cell(x, y);
    // No hidden word passes through a fill letter, so any word read through it is one too many.
    const std::vector<wxPoint> here = {wxPoint(x, y)};
    // A few more random draws keep the letters random; the walk through the alphabet ends the
    // search where few letters remain possible (hidden words of one letter).
    constexpr int RandomDraws = 26;
    for (int draw = 0; draw < RandomDraws; ++draw)
    {
        if (ReadsOnlyWhereHidden(here, nullptr))
            return;
        cell->SetLetter(RandomCapital());
    }
    // The last random letter has not been tested yet, but the walk from A to Z covers it too. It
    // is kept only to be put back if no letter passes.
    const wxUniChar drawn = cell->GetLetter();
    for (char letter = 'A'; letter <= 'Z'; ++letter)
    {
        cell->SetLetter(letter);
        if (ReadsOnlyWhereHidden(here, nullptr))
            return;
    }
    cell->SetLetter(drawn); // every letter spells a word: nothing better to put here
}

// Works outwards from the given cells: the index tells which words contain a cell's letter and at
// which position, and each such use is tried in all eight directions. Words that touch none of
// these cells are not looked for, so the caller must pass every cell whose letter has changed
// since the last check.
bool WordSearchGrid::ReadsOnlyWhereHidden(const std::vector<wxPoint>& cells,
                                          const Line* placing) const
{
    for (const wxPoint& at : cells)
    {
        const std::vector<HiddenWordIndex::Use>& uses = m_words.Uses(Cell(at.x, at.y)->GetLetter());
        if (uses.empty())
            continue;
        for (int d = 0; d < 8; ++d)
        {
            // The two neighbours along the line rule out most words before any walk along it.
            const wxUniChar next = LetterAt(at.x + StepX[d], at.y + StepY[d]);
            const wxUniChar previous = LetterAt(at.x - StepX[d], at.y - StepY[d]);
            for (const HiddenWordIndex::Use& use : uses)
            {
                const wxString& word = m_words.Word(use.word);
                const int length = static_cast<int>(word.length());
                // With the word CAT and an A in this cell, the use is at position 1, so the line
                // must go on with T and have C just before. The first and the last letter of a
                // word have only one neighbour to compare.
                if ((use.position + 1 < length && word[use.position + 1] != next) ||
                    (use.position > 0 && word[use.position - 1] != previous))
                    continue;
                // Goes back from the cell to where the word would begin: a letter at position 2,
                // read across at x = 7, puts the start at x = 5.
                const Line reading{at.x - use.position * StepX[d], at.y - use.position * StepY[d],
                                   d, length};
                if (Reads(word, reading.x, reading.y, d) && !InsideAHiddenWord(reading, placing))
                    return false;
            }
        }
    }
    return true;
}

// Gives 0 for a place outside the grid as well as for an empty cell, so callers can look past the
// edge and a word that needs a letter there is ruled out.
wxUniChar WordSearchGrid::LetterAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return Cell(x, y)->GetLetter();
}

// When both ends of a reading lie on a hidden line, all of it does, whichever way it runs. So ANNA
// may be read backwards from its own end and CAT may be read within a hidden CATTLE, while a
// reading that merely crosses a hidden word or sticks out of it is refused.
bool WordSearchGrid::InsideAHiddenWord(const Line& reading, const Line* placing) const
{
    const int lastX = reading.x + (reading.length - 1) * StepX[reading.direction];
    const int lastY = reading.y + (reading.length - 1) * StepY[reading.direction];
    auto covers = [&](const Line& hidden)
    {
        return OnLine(reading.x, reading.y, hidden.x, hidden.y, hidden.direction, hidden.length) &&
               OnLine(lastX, lastY, hidden.x, hidden.y, hidden.direction, hidden.length);
    };
    if (placing && covers(*placing))
        return true;
    for (const auto& [p, word] : m_placements)
    {
        const int direction = DirectionOf(p);
        // A placement without a direction is passed over, as -1 would index in front of the step
        // tables.
        if (direction >= 0 && covers(Line{p.x, p.y, direction, static_cast<int>(word.length())}))
            return true;
    }
    return false;
}

bool WordSearchGrid::Reads(const wxString& word, int x, int y, int direction) const
{
    // Most lines leave the grid or differ in their first letter: both ends are checked at once.
    const int length = static_cast<int>(word.length());
    const int lastX = x + (length - 1) * StepX[direction];
    const int lastY = y + (length - 1) * StepY[direction];
    if (length > 0 && (std::min(x, lastX) < 0 || std::min(y, lastY) < 0 ||
                       std::max(x, lastX) >= m_width || std::max(y, lastY) >= m_height))
        return false;
    for (int k = 0; k < length; ++k)
        if (Cell(x + k * StepX[direction], y + k * StepY[direction])->GetLetter() != word[k])
            return false;
    return true;
}

// Finds the smallest rectangle around the filled cells and renumbers the cells from its corner.
// Filled cells at x 4 to 12 and y 2 to 9 give the offsets 4 and 2 and the result (8, 7), the last
// column and row rather than their counts. With no filled cell the offsets stay at 100 and the
// result is (-100, -100).
std::pair<int, int> WordSearchGrid::MoveToOrigin()
{
    int firstX = 100;
    int firstY = 100;
    int lastX = 0;
    int lastY = 0;
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            if (Cell(x, y)->GetIsFilled())
            {
                firstX = std::min(firstX, x);
                firstY = std::min(firstY, y);
                lastX = std::max(lastX, x);
                lastY = std::max(lastY, y);
            }
    m_offX = firstX;
    m_offY = firstY;
    // Only the coordinates a cell carries change, not its slot in the array, and the placements
    // keep their old ones too; that is why the offsets are stored and taken off when outlines are
    // computed. The cells left out here, before the offsets, are all unfilled.
    for (int x = m_offX; x < m_width; ++x)
        for (int y = m_offY; y < m_height; ++y)
        {
            Cell(x, y)->SetX(x - m_offX);
            Cell(x, y)->SetY(y - m_offY);
        }
    return {lastX - m_offX, lastY - m_offY};
}

void WordSearchGrid::Draw(wxDC& dc, double zoom, int x, int y) const
{
    // Only the cells in what the context shows.
    const wxRect visible = VisibleArea::Of(dc);
    for (int cx = 0; cx < m_width; ++cx)
        for (int cy = 0; cy < m_height; ++cy)
        {
            const WordSearchCell* cell = Cell(cx, cy);
            if (cell->GetIsAllowed() && visible.Intersects(cell->GetDrawnArea(x, y)))
                cell->Draw(dc, zoom, m_letterFont, x, y);
        }
}

WordSearchGrid::Outline WordSearchGrid::ComputeOutline(const WSPlacement& p, int length, int offX,
                                                       int offY, int ox, int oy)
{
    constexpr int P = WordSearchCell::Pitch;
    const int L = P * length;
    // The top left corner of the first letter's cell on the page, with the offsets taken off since
    // placements still count from the unmoved grid.
    const int X = (p.x - offX) * P + ox;
    const int Y = (p.y - offY) * P + oy;
    // A diagonal word crosses a square of side L, so its outline is as long as that square's
    // diagonal, L times the root of 2.
    const int D = static_cast<int>(L * 1.4142135623730951);
    // 135 degrees in radians. The sign tells the two diagonals apart: negative for the one falling
    // to the right, positive for the one rising to the right, in whichever sense the word is read.
    const double A = 0.75 * 3.14159265;
    Outline o;
    auto rounded = [&o](int left, int top, int w, int h)
    {
        o.kind = Outline::Rounded;
        o.rect = wxRect(left, top, w, h);
    };
    auto turned = [&o, D](int cx, int cy, double angle)
    {
        o.kind = Outline::Turned;
        o.centre = wxPoint(cx, cy);
        o.size = wxSize(D, TurnedOutlineWidth);
        o.angle = angle;
    };
    // Words that run up or back start at their far end, so the box is moved by L - P to take in
    // the first letter: four letters upwards begin at Y - 4P + P = Y - 3P. With several flags set
    // the first match here decides; with none, the outline keeps its initial kind.
    if (p.down)
        rounded(X, Y, P, L);
    else if (p.across)
        rounded(X, Y, L, P);
    else if (p.up)
        rounded(X, Y - L + P, P, L);
    else if (p.back)
        rounded(X - L + P, Y, L, P);
    else if (p.diagonal)
        turned((X + X + L) / 2, (Y + Y + L) / 2, -A);
    else if (p.diagonalBack)
        turned((X + P + X - L + P) / 2, (Y + P + Y - L + P) / 2, -A);
    else if (p.diagonalRight)
        turned((X + X + L) / 2, (Y - L + P + Y + P) / 2, A);
    else if (p.diagonalRightBack)
        turned((X + P + X - L + P) / 2, (Y + Y + L) / 2, A);
    return o;
}

int WordSearchGrid::OutlineReach()
{
    // A turned outline's corners stick out past the square around its word by half its width over
    // the root of 2: 10.5 / 1.414 is about 7.4, rounded up to 8, and one more pixel makes 9.
    return static_cast<int>(std::ceil(TurnedOutlineWidth / 2.0 / std::sqrt(2.0))) + 1;
}

void WordSearchGrid::CircleWords(wxDC& dc, int x, int y) const
{
    dc.SetPen(wxPen(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const auto& [placement, word] : m_placements)
    {
        const Outline o =
            ComputeOutline(placement, static_cast<int>(word.length()), m_offX, m_offY, x, y);
        // An outline of neither kind, from a placement without a direction, draws nothing.
        if (o.kind == Outline::Rounded)
            dc.DrawRoundedRectangle(o.rect, 5.0);
        else if (o.kind == Outline::Turned)
        {
            const std::vector<wxPoint> corners =
                QuestionCell::ComputeVerticies(o.centre, o.size, o.angle);
            dc.DrawPolygon(static_cast<int>(corners.size()), corners.data(), 0, 0, wxODDEVEN_RULE);
        }
    }
}

void WordSearchGrid::SetLetterColour(const wxColour& colour)
{
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            if (Cell(x, y)->GetIsFilled())
                Cell(x, y)->SetLetterColour(colour);
}

void WordSearchGrid::SetLetterFontStyle(const wxString& face)
{
    // A character (em) height of 16 page units, which are pixels at 96 per inch; the toolkit's
    // own pixel size here would measure the whole line instead and come out smaller.
    const double points = 16 * 72.0 / 96;
    m_letterFont = wxFont(wxFontInfo(points).Family(wxFONTFAMILY_ROMAN).FaceName(face));
}

void WordSearchGrid::SetOptions(bool firstOption, bool secondOption)
{
    // Affects only the words placed from now on; those already hidden keep their directions.
    m_firstOption = firstOption;
    m_secondOption = secondOption;
}

void WordSearchGrid::AppendPlacement(std::string& out, const WSPlacement& p,
                                     const wxString& word) const
{
    auto flag = [&out](const char* name, bool on) { TagWriter::AppendTag(out, name, on ? 1 : 0); };
    out += "<wsp>\n";
    TagWriter::AppendTag(out, "wpx", p.x);
    // Stored files carry this misspelt closing tag; readers never compare it.
    TagWriter::AppendTag(out, "wpy", std::to_string(p.y), "wxpy");
    flag("pdown", p.down);
    flag("pback", p.back);
    flag("pup", p.up);
    flag("pacross", p.across);
    flag("pdiagonal", p.diagonal);
    flag("pdiagonalback", p.diagonalBack);
    flag("pdiagonalright", p.diagonalRight);
    flag("pdiagonalrightback", p.diagonalRightBack);
    // Escaped, so that a word with "<" reads back whole.
    TagWriter::AppendTag(out, "pword", Utility::EscapeText(word));
    out += "</wsp>\n";
}

bool WordSearchGrid::Save(TagWriter& out) const
{
    // The block is gathered in memory and handed over in one write. The reserve is a mere estimate
    // of 60 bytes a cell that spares regrowing; a longer block still fits.
    std::string block;
    block.reserve(60 * m_width * m_height);
    TagWriter::AppendTag(block, "gw", m_width);
    TagWriter::AppendTag(block, "gh", m_height);
    TagWriter::AppendTag(block, "offx", m_offX);
    TagWriter::AppendTag(block, "offy", m_offY);
    for (const auto& [placement, word] : m_placements)
        AppendPlacement(block, placement, word);
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            Cell(x, y)->AppendBlock(block);
    out.Write(block);
    return out.IsOk();
}

bool WordSearchGrid::Read(TagReader& in)
{
    // Cells wait here until the closing tag, because the sizes they are checked against may stand
    // anywhere in the block. Input that ends before that tag makes the read fail.
    std::vector<std::unique_ptr<WordSearchCell>> read;
    std::string name;
    while (Utility::NextTag(in, name))
    {
        if (name == "gw" || name == "gh" || name == "offx" || name == "offy")
        {
            int& field = name == "gw"     ? m_width
                         : name == "gh"   ? m_height
                         : name == "offx" ? m_offX
                                          : m_offY;
            // Of the four names only gw and gh begin with g. A size has to be at least 1, while an
            // offset may be 0.
            const bool size = name[0] == 'g';
            // Offsets only shift the drawn outlines.
            if (!Utility::GetTagInt(in, field, size ? 1 : 0, size ? MaxSize : MaxOffset) ||
                (size && !Utility::Within(in, field, BuiltSize)))
                return false;
        }
        else if (name == "wsp")
        {
            if (!ReadInPlacement(in))
                return false;
        }
        else if (name == "wc")
        {
            // Counts the cell about to be read, so the limit of 30 * 30 = 900 is tested before
            // memory is taken for one more.
            if (!Utility::Within(in, read.size() + 1, BuiltSize * BuiltSize))
                return false;
            auto cell = std::make_unique<WordSearchCell>(0, 0, 0, true);
            cell->Read(in);
            read.push_back(std::move(cell));
        }
        else if (name == "/wordsearchgrid")
            return Rebuild(read);
    }
    return false;
}

bool WordSearchGrid::Rebuild(std::vector<std::unique_ptr<WordSearchCell>>& read)
{
    // All cells are checked before the first slot is replaced, so one that lies outside the grid
    // leaves the present cells as they were.
    for (const auto& cell : read)
        if (cell->GetX() < 0 || cell->GetY() < 0 || cell->GetX() >= m_width ||
            cell->GetY() >= m_height)
            return false;
    // Each position gets an empty cell first, since the loops over the grid expect one everywhere
    // and a file may leave some out. Where two cells name the same position, the later one stays.
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            m_cells[x * MaxSize + y] = std::make_unique<WordSearchCell>(x, y, 0, true);
    for (auto& cell : read)
    {
        const int slot = cell->GetX() * MaxSize + cell->GetY();
        m_cells[slot] = std::move(cell);
    }
    return true;
}

bool WordSearchGrid::ReadInPlacement(TagReader& in)
{
    WSPlacement p;
    wxString word;
    const std::pair<const char*, bool WSPlacement::*> flags[] = {
        {"pdown", &WSPlacement::down},
        {"pback", &WSPlacement::back},
        {"pup", &WSPlacement::up},
        {"pacross", &WSPlacement::across},
        {"pdiagonal", &WSPlacement::diagonal},
        {"pdiagonalback", &WSPlacement::diagonalBack},
        {"pdiagonalright", &WSPlacement::diagonalRight},
        {"pdiagonalrightback", &WSPlacement::diagonalRightBack}};
    std::string name;
    while (Utility::NextTag(in, name))
    {
        if (name == "/wsp")
        {
            // Stored only at the end tag, so the tags inside may come in any order, and one that
            // is absent leaves its member at its initial value.
            m_placements.emplace(p, word);
            Utility::KeepEntry(in, word);
            // Each word of the list is hidden once at most.
            return Utility::Within(in, m_placements.size(), WordClueTag::MaxEntries);
        }
        if (name == "pword")
        {
            // Escaped, as the word list is; a lone "&" of a file written before is taken as it is.
            word = Utility::GetTagText(in, WordListRows::MaxWordLength);
            if (in.IsRefused())
                return false;
            continue;
        }
        int* position = name == "wpx" ? &p.x : name == "wpy" ? &p.y : nullptr;
        bool WSPlacement::*flag = nullptr;
        for (const auto& [tag, member] : flags)
            if (name == tag)
                flag = member;
        // A tag names a position or a flag, never both. An unknown one leaves both pointers null
        // and is passed over without failing the read.
        if (!position && !flag)
            continue;
        int value = 0;
        if (!Utility::GetTagInt(in, value))
            return false;
        // Positions are held to 0 to 29, so that later steps along the line start from a sensible
        // cell; for a flag, any nonzero number means set.
        if (position)
        {
            // A first letter lies in the grid the program builds.
            if (value < 0 || value >= BuiltSize)
                return false;
            *position = value;
        }
        else
            p.*flag = value != 0;
    }
    return false;
}

} // namespace vellomy
