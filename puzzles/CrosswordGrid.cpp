/*
 * Scores, writes, removes, numbers and draws words on a crossword grid whose cells lie in one
 * vector, column after column. FillOptimal drives the placing: a Word pairs letters with crossing
 * values, one of two scans rates starts through Value, and Fill writes the winner. FillNumbers
 * later turns the recorded placements into numbered ones, while MoveToOrigin shifts only the
 * cells' own coordinates, so slots and placements stay put. Two pieces of shared state must be
 * kept right by whatever changes cells: m_letterSlots, from which the near-letter scan starts, and
 * m_onlyWordsWritten, which tells Reset whether its short path will do.
 */
#include "puzzles/CrosswordGrid.h"

#include "puzzles/CrosswordGridStorage.h"
#include "puzzles/LetterCounts.h"

#include "document/VisibleArea.h"

#include <algorithm>
#include <unordered_set>

namespace vellomy
{

wxIMPLEMENT_CLASS(CrosswordGrid, wxObject);

/// A word about to be placed, with the value of crossing on each of its letters.
struct CrosswordGrid::Word
{
    // Both vectors grow in step, because Value reads a letter and its crossing value with the same
    // index.
    Word(const wxString& text, const LetterCounts& counts)
    {
        for (const wxUniChar letter : text)
        {
            letters.push_back(letter);
            values.push_back(counts.Value(letter));
        }
    }
    int Length() const { return static_cast<int>(letters.size()); }

    std::vector<wxUniChar> letters;
    std::vector<int> values;
};

// Out-of-range sizes are clamped rather than refused, so 80 by 120 becomes 60 by 100 and a
// negative size becomes 0.
CrosswordGrid::CrosswordGrid(int width, int height, int hintPercentage)
    : m_width(std::clamp(width, 0, MaxWidth)), m_height(std::clamp(height, 0, MaxHeight)),
      m_hintPercentage(hintPercentage)
{
    MakeCells();
}

// The attempt must not be null, as the initialiser list already reads from it. Numbered placements
// start out empty here.
CrosswordGrid::CrosswordGrid(const CrosswordGrid* attempt)
    : m_unplacedWords(attempt->m_unplacedWords), m_shadow(attempt->m_shadow),
      m_fillColour(attempt->m_fillColour), m_width(attempt->m_width), m_height(attempt->m_height),
      m_hintPercentage(attempt->m_hintPercentage)
{
    m_cells.reserve(static_cast<size_t>(m_width) * m_height);
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            m_cells.emplace_back(x, y, m_hintPercentage, attempt->m_cells[Slot(x, y)].GetLetter(),
                                 m_fillColour, m_shadow);
    // A slot number depends only on the position and the height, and both grids have the same
    // height, so the list holds for the copy unchanged.
    m_letterSlots = attempt->m_letterSlots;
    m_placements = attempt->m_placements;
}

void CrosswordGrid::MakeCells()
{
    // Columns outer, rows inner: the order in which the cells draw their hint lots.
    m_cells.clear();
    m_cells.reserve(static_cast<size_t>(m_width) * m_height);
    // The order of creation must also agree with Slot, since emplace_back alone decides the index:
    // with a height of 10, cell (2, 3) is the 24th made and sits at index 23.
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            m_cells.emplace_back(x, y, m_hintPercentage, wxUniChar(0), m_fillColour, true);
    m_letterSlots.clear();
    // A caller that goes on to change cells by other means must clear the flag after this call, as
    // Read does.
    m_onlyWordsWritten = true;
}

void CrosswordGrid::Reset()
{
    m_placements.clear();
    m_numberedPlacements.clear();
    m_unplacedWords.clear();
    // The shadow and colour are tested besides the flag because a grid copied from an attempt
    // starts with the flag set, though its cells may have been made with other options.
    if (!m_onlyWordsWritten || !m_shadow || m_fillColour != DefaultFillColour())
    {
        m_shadow = true;
        // The colour has to be back at its default before MakeCells, which hands it to each new
        // cell.
        m_fillColour = DefaultFillColour();
        MakeCells();
        return;
    }
    // Words set only letters and their flags; a new grid would then roll every cell's hint.
    for (const int slot : m_letterSlots)
        m_cells[slot].SetLetter(wxUniChar(0));
    m_letterSlots.clear();
    // The cells are walked in slot order, the order in which MakeCells creates them, so both paths
    // of Reset draw the lots in the same sequence.
    if (m_hintPercentage > 0)
        for (CrosswordCell& cell : m_cells)
            cell.SetHintPercentage(m_hintPercentage);
}

// The stored percentage also applies to cells made later, and unlike the shadow and the colour it
// survives a Reset.
void CrosswordGrid::SetHintPercentage(int percentage)
{
    m_onlyWordsWritten = false;
    m_hintPercentage = percentage;
    for (CrosswordCell& cell : m_cells)
        if (cell.GetIsFilled())
            cell.SetHintPercentage(percentage);
}

void CrosswordGrid::SetIsShadow(bool shadow)
{
    m_onlyWordsWritten = false;
    m_shadow = shadow;
    for (CrosswordCell& cell : m_cells)
        if (cell.GetIsFilled())
            cell.SetIsShadow(shadow);
}

void CrosswordGrid::SetFillColour(const wxColour& colour)
{
    m_onlyWordsWritten = false;
    m_fillColour = colour;
    for (CrosswordCell& cell : m_cells)
        cell.SetFillColour(colour);
}

// The pointer leads into m_cells, so it must not be kept across a Reset or Read, which may make
// the cells anew.
const CrosswordCell* CrosswordGrid::GetCell(int x, int y) const
{
    return Inside(x, y) ? &m_cells[Slot(x, y)] : nullptr;
}

void CrosswordGrid::SetCell(int x, int y, const wxUniChar& letter, int number)
{
    if (!Inside(x, y))
        return;
    m_onlyWordsWritten = false;
    CrosswordCell& cell = m_cells[Slot(x, y)];
    // Taken before the cell is overwritten, because the old and the new letter together decide
    // what happens to the slot list.
    const bool hadLetter = cell.GetLetter() != 0;
    cell = CrosswordCell(x, y, m_hintPercentage, letter, m_fillColour, true);
    cell.SetNumber(number);
    // Replacing one letter by another takes neither branch, so the slot is not listed twice.
    if (letter != 0 && !hadLetter)
        m_letterSlots.push_back(Slot(x, y));
    else if (letter == 0 && hadLetter)
        ForgetEmptiedSlots();
}

// Rates one start in one direction: -1 as soon as a rule is broken, otherwise the sum of the
// letters' cell values. The start may lie outside the grid, even at negative coordinates, since
// each letter's cell is tested before it is read.
int CrosswordGrid::Value(const Word& word, int x, int y, bool down) const
{
    const int n = word.Length();
    if (n == 0)
        return -1;
    // Along the word (dx, dy); across it (sx, sy).
    const int dx = down ? 0 : 1;
    const int dy = down ? 1 : 0;
    // Swapping the two steps lets one body serve both directions: across moves by (1, 0) and looks
    // aside by (0, 1), down does the reverse.
    const int sx = dy;
    const int sy = dx;
    int sum = 0;
    bool crosses = false;
    for (int i = 0; i < n; ++i)
    {
        const int cx = x + i * dx;
        const int cy = y + i * dy;
        if (!Inside(cx, cy))
            return -1;
        const CrosswordCell& cell = m_cells[Slot(cx, cy)];
        const bool same = cell.IsAMatch(word.letters[i]);
        // A shared letter must not run on into a further letter of the crossed word's line.
        if (same && FilledAt(cx + dx, cy + dy))
            return -1;
        // Side neighbours are allowed only where the word crosses: never beside the end or the
        // start of a word running the other way.
        if (Inside(cx - sx, cy - sy))
        {
            const CrosswordCell& before = m_cells[Slot(cx - sx, cy - sy)];
            // Only flags of the other direction count. An across word ending directly left of a
            // down word would otherwise seem to run on into it, and a shared letter does not
            // excuse that.
            if (down ? before.GetIsLastAcross() : before.GetIsLastDown())
                return -1;
            if (before.GetIsFilled() && !same)
                return -1;
        }
        if (Inside(cx + sx, cy + sy))
        {
            const CrosswordCell& after = m_cells[Slot(cx + sx, cy + sy)];
            // The mirror image of the test above: here a crossing word would start right beside
            // this one and seem to begin with its letter.
            if (down ? after.GetIsFirstAcross() : after.GetIsFirstDown())
                return -1;
            if (after.GetIsFilled() && !same)
                return -1;
        }
        const int v = cell.GetCellValue(word.letters[i], word.values[i]);
        if (v < 0)
            return -1;
        // A value of 0 is allowed but does not count as a crossing, so a word that gathers nothing
        // but zeros is turned down at the end.
        if (v > 0)
            crosses = true;
        sum += v;
    }
    // The cells just past the end and just before the start must be free, or the word would read
    // as part of a longer one. Five letters across from (2, 0) test (7, 0) and (1, 0). FilledAt is
    // false outside the grid, so a word may reach the edge.
    if (FilledAt(x + n * dx, y + n * dy) || FilledAt(x - dx, y - dy))
        return -1;
    return crosses ? sum : -1;
}

int CrosswordGrid::ValueAcross(const wxString& word, int x, int y, const LetterCounts& counts) const
{
    return Value(Word(word, counts), x, y, false);
}

int CrosswordGrid::ValueDown(const wxString& word, int x, int y, const LetterCounts& counts) const
{
    return Value(Word(word, counts), x, y, true);
}

CrosswordGrid::Position CrosswordGrid::ScanEveryCell(const Word& word) const
{
    Position best;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
        {
            const int across = Value(word, x, y, false);
            const int down = Value(word, x, y, true);
            const int value = std::max(across, down);
            // The strict comparison keeps the first of equal values, which in this scan is the
            // topmost and then leftmost start. Within one cell a tie, say 4 and 4, goes to down
            // through the >= below.
            if (value > best.value)
                best = Position{x, y, down >= across, value};
        }
    return best;
}

// Builds its candidates from the standing letters: each listed letter is lined up with each equal
// letter of the word, in both directions, and only those starts are rated.
CrosswordGrid::Position CrosswordGrid::ScanNearLetters(const Word& word) const
{
    // Equal values resolve as the row-by-row scan does: nearest the top, then leftmost, then
    // down before across in one cell.
    const auto better = [](const Position& a, const Position& b)
    {
        // Slots are listed in the order they were written, not by row, so ties cannot be left to
        // the order of the visit as in the full scan.
        if (a.value != b.value)
            return a.value > b.value;
        if (a.y != b.y)
            return a.y < b.y;
        if (a.x != b.x)
            return a.x < b.x;
        return a.down && !b.down;
    };
    Position best;
    for (const int slot : m_letterSlots)
    {
        const CrosswordCell& cell = m_cells[slot];
        if (cell.GetIsMatched())
            continue; // a shared cell cannot be crossed again
        // Undoes Slot: with a height of 10, slot 23 gives column 2 and row 3.
        const int cx = slot / m_height;
        const int cy = slot % m_height;
        for (int i = 0; i < word.Length(); ++i)
        {
            if (word.letters[i] != cell.GetLetter())
                continue;
            // Starting i cells earlier puts letter i on the standing one. For CAT and a T at (5,
            // 3), i is 2, so the across start is (3, 3) and the down start (5, 1). Starts that
            // fall off the grid come back from Value as -1.
            const Position across{cx - i, cy, false, Value(word, cx - i, cy, false)};
            // A start that crosses several letters turns up once for each of them. That does no
            // harm, as a position is not better than itself.
            if (across.value >= 0 && better(across, best))
                best = across;
            const Position down{cx, cy - i, true, Value(word, cx, cy - i, true)};
            if (down.value >= 0 && better(down, best))
                best = down;
        }
    }
    return best;
}

CrosswordGrid::Position CrosswordGrid::FindOptimal(const wxString& word, const LetterCounts& counts,
                                                   Search search) const
{
    // Built once for the whole search, so the letter counts are not looked up again for each
    // start.
    const Word toPlace(word, counts);
    return search == Search::EveryCell ? ScanEveryCell(toPlace) : ScanNearLetters(toPlace);
}

// The default search finds nothing on a grid without letters, so something must have been written
// before, for example by FillAcross or FillDown together with InsertNumbering.
int CrosswordGrid::FillOptimal(const wxString& word, const LetterCounts& counts, Search search)
{
    const Position best = FindOptimal(word, counts, search);
    if (best.value < 0)
    {
        m_unplacedWords.push_back(word);
        return -1;
    }
    Fill(word, best.x, best.y, best.down);
    // The number 0 is a placeholder; FillNumbers works out the real one on a copy of this key.
    m_placements.emplace(CWPlacement{best.x, best.y, 0, best.down}, word);
    return best.value;
}

bool CrosswordGrid::Fill(const wxString& word, int x, int y, bool down)
{
    const int n = static_cast<int>(word.length());
    // The length is tested before any cell is touched, so a word that is too long changes nothing.
    // In a grid 60 wide, five letters fit from column 55 but not from 56.
    if ((down ? y : x) + n > (down ? m_height : m_width))
        return false;
    int i = 0;
    for (const wxUniChar letter : word)
    {
        const int cx = down ? x : x + i;
        const int cy = down ? y + i : y;
        // Catches what the length test lets through, a negative start or a line beside the grid.
        // Both fail on the first letter, before anything is written.
        if (!Inside(cx, cy))
            return false;
        CrosswordCell& cell = m_cells[Slot(cx, cy)];
        if (cell.GetIsFilled())
        {
            if (cell.GetLetter() != letter)
                return false;
            // The mark makes ClearLine keep the letter once and ScanNearLetters pass the cell
            // over.
            cell.SetIsMatched(true);
        }
        else
        {
            cell.SetLetter(letter);
            // Only a cell that was empty is listed, which keeps the slots free of duplicates when
            // words cross.
            m_letterSlots.push_back(Slot(cx, cy));
        }
        if (i == 0)
            down ? cell.SetIsFirstDown(true) : cell.SetIsFirstAcross(true);
        // A single letter gets the first flag but no last flag. Value reads these flags to keep
        // other words off the ends.
        if (n >= 2 && i == n - 1)
            down ? cell.SetIsLastDown(true) : cell.SetIsLastAcross(true);
        ++i;
    }
    return true;
}

bool CrosswordGrid::FillAcross(const wxString& word, int x, int y)
{
    return Fill(word, x, y, false);
}

bool CrosswordGrid::FillDown(const wxString& word, int x, int y)
{
    return Fill(word, x, y, true);
}

void CrosswordGrid::InsertNumbering(int x, int y, bool down, const wxString& word)
{
    m_placements.emplace(CWPlacement{x, y, 0, down}, word);
}

const CWPlacementMap& CrosswordGrid::FillNumbers()
{
    // A word starting in a cell numbered by this call shares that cell's number; one whose cell
    // was numbered by an earlier call is listed again with 0, which the clue lists skip.
    m_onlyWordsWritten = false;
    std::unordered_set<int> numberedNow;
    // Counting starts at 1 on each call. If an across and a down word share the first cell, one
    // sets it to 1, the other reads that 1 back, and the next new start cell gets 2.
    int next = 1;
    for (const auto& [placement, word] : m_placements)
    {
        // Stays 0 for a placement that starts outside the grid.
        int number = 0;
        if (Inside(placement.x, placement.y))
        {
            const int slot = Slot(placement.x, placement.y);
            CrosswordCell& cell = m_cells[slot];
            if (cell.GetNumber() == 0)
            {
                cell.SetNumber(next);
                numberedNow.insert(slot);
                number = next++;
            }
            else if (numberedNow.count(slot) != 0)
                number = cell.GetNumber();
        }
        // The number is part of the map's key and keys cannot be changed in place, so it goes into
        // a copy and m_placements keeps its own entry.
        CWPlacement numbered = placement;
        numbered.number = number;
        m_numberedPlacements.emplace(numbered, word);
    }
    return m_numberedPlacements;
}

void CrosswordGrid::ClearLine(int x, int y, int length, bool down)
{
    for (int i = 0; i < length; ++i)
    {
        const int cx = down ? x : x + i;
        const int cy = down ? y + i : y;
        // Cells outside the grid are skipped, so a line that overhangs still has its inner part
        // cleared.
        if (!Inside(cx, cy))
            continue;
        CrosswordCell& cell = m_cells[Slot(cx, cy)];
        // A shared cell goes in two steps: clearing the first word takes off the mark, clearing
        // the second removes the letter.
        if (cell.GetIsMatched())
            cell.SetIsMatched(false);
        else
            cell.SetLetter(wxUniChar(0));
    }
    // One sweep after the loop is enough, and it must come after it, because the sweep looks for
    // cells that have already lost their letter.
    ForgetEmptiedSlots();
}

void CrosswordGrid::ForgetEmptiedSlots()
{
    m_letterSlots.erase(std::remove_if(m_letterSlots.begin(), m_letterSlots.end(),
                                       [this](int slot) { return m_cells[slot].GetLetter() == 0; }),
                        m_letterSlots.end());
}

// Works on the cells alone; the entry in m_placements stays.
void CrosswordGrid::Clear(const CWPlacement& placement, int length)
{
    ClearLine(placement.x, placement.y, length, placement.down);
}

void CrosswordGrid::ClearAcross(int x, int y, int length)
{
    ClearLine(x, y, length, false);
}

void CrosswordGrid::ClearDown(int x, int y, int length)
{
    ClearLine(x, y, length, true);
}

void CrosswordGrid::FillHoles()
{
    m_onlyWordsWritten = false;
    // The border is left out because its cells lack a neighbour on some side; a grid less than
    // three cells wide or high has no inner cell at all.
    for (int y = 1; y < m_height - 1; ++y)
        for (int x = 1; x < m_width - 1; ++x)
            if (FilledAt(x, y - 1) && FilledAt(x, y + 1) && FilledAt(x - 1, y) &&
                FilledAt(x + 1, y))
                m_cells[Slot(x, y)].FillDark(true);
}

int CrosswordGrid::FindMinX() const
{
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            if (m_cells[Slot(x, y)].GetIsFilled())
                return x;
    // Returned when no cell is filled. It lies beyond the last possible column, 59, so the loop in
    // MoveToOrigin then moves nothing.
    return 100;
}

int CrosswordGrid::FindMinY() const
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (m_cells[Slot(x, y)].GetIsFilled())
                return y;
    return 100;
}

// Gives the last used column plus 2, so letters up to column 7 yield 9. Without letters the answer
// is 2, as if column 0 were the last. MoveToOrigin subtracts the 2 again and must change along
// with this.
int CrosswordGrid::FindWidth() const
{
    for (int x = m_width - 1; x >= 0; --x)
        for (int y = 0; y < m_height; ++y)
            if (m_cells[Slot(x, y)].GetIsFilled())
                return x + 2;
    return 2;
}

int CrosswordGrid::FindHeight() const
{
    for (int y = m_height - 1; y >= 0; --y)
        for (int x = 0; x < m_width; ++x)
            if (m_cells[Slot(x, y)].GetIsFilled())
                return y + 2;
    return 2;
}

wxSize CrosswordGrid::MoveToOrigin()
{
    m_onlyWordsWritten = false;
    const int minX = FindMinX();
    const int minY = FindMinY();
    const int maxX = FindWidth() - 2;
    const int maxY = FindHeight() - 2;
    // Positions are worked out from the slot, not from the previous position, so a second call
    // gives the same result. Cells left of or above the letters keep their old coordinates.
    for (int x = minX; x < m_width; ++x)
        for (int y = minY; y < m_height; ++y)
            m_cells[Slot(x, y)].SetPosition(x - minX, y - minY);
    // Letters in columns 3 to 7 give 7 + 2 - 3 = 6, one more than the five columns in use.
    return wxSize(maxX + 2 - minX, maxY + 2 - minY);
}

std::vector<const CrosswordCell*> CrosswordGrid::CellsByPlace() const
{
    // This table runs row by row, unlike m_cells, and goes by each cell's own coordinates, which
    // MoveToOrigin may have shifted away from its slot.
    std::vector<const CrosswordCell*> byPlace(m_cells.size(), nullptr);
    for (const CrosswordCell& cell : m_cells)
    {
        if (!cell.IsDrawn())
            continue;
        const int column = cell.GetX();
        const int row = cell.GetY();
        // One clash or stray cell empties the whole result, which sends Draw to its cell-by-cell
        // path.
        if (column < 0 || column >= m_width || row < 0 || row >= m_height ||
            byPlace[static_cast<size_t>(row * m_width + column)])
            return {};
        byPlace[static_cast<size_t>(row * m_width + column)] = &cell;
    }
    return byPlace;
}

void CrosswordGrid::Draw(wxDC& dc, double zoom, int x, int y, bool showAnswers) const
{
    // Only the cells in what the context shows (their shadows and lines reach a cell further).
    const wxRect visible = VisibleArea::Of(dc);
    const std::vector<const CrosswordCell*> byPlace = CellsByPlace();
    if (byPlace.empty())
    {
        // Cells that share a place, or stand outside the grid, each drawn whole in turn.
        for (int row = 0; row < m_height; ++row)
            for (int column = 0; column < m_width; ++column)
            {
                const CrosswordCell& cell = m_cells[Slot(column, row)];
                if (cell.IsDrawn() && visible.Intersects(cell.GetDrawnArea(x, y)))
                    cell.Draw(dc, zoom, x, y, showAnswers);
            }
        return;
    }
    constexpr int Size = CrosswordCell::Size;
    const auto first = [](int from, int origin) { return (from - origin) / Size - 1; };
    const int left = std::max(0, first(visible.GetLeft(), x));
    const int right = std::min(m_width - 1, (visible.GetRight() - x) / Size + 1);
    const int top = std::max(0, first(visible.GetTop(), y));
    const int bottom = std::min(m_height - 1, (visible.GetBottom() - y) / Size + 1);
    // True when the visible area lies well off the grid, as both ends were clamped to it.
    if (left > right || top > bottom)
        return;
    // Answers null outside the grid, so the line loops below can ask for the row or column just
    // past an edge.
    const auto at = [&](int column, int row) -> const CrosswordCell*
    {
        if (column < 0 || column >= m_width || row < 0 || row >= m_height)
            return nullptr;
        return byPlace[static_cast<size_t>(row * m_width + column)];
    };
    const auto alike = [](const CrosswordCell* one, const CrosswordCell* other)
    { return one && other && one->LooksLike(*other); };

    // As the cells drawn row by row over one another leave them (each cell covering the shadows
    // of those above and left of it): the shadows, then the faces, each run of like cells in a
    // row as one, then every line, each as long as the cells along it run, then the texts. A
    // large grid has thousands of cells, and each drawn alone cost a dozen strokes.
    for (const bool shadows : {true, false})
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right;)
            {
                const CrosswordCell* cell = at(column, row);
                // A run holds at least its first cell, even when the place is empty; an empty
                // place is like nothing, so it stays a run of one and draws nothing.
                int end = column + 1;
                while (end <= right && alike(at(end, row), cell))
                    ++end;
                const wxRect run(x + column * Size, y + row * Size, (end - column) * Size, Size);
                if (cell && shadows && cell->GetIsFilled() && cell->GetIsShadow())
                    DrawRun(dc, run, CrosswordCell::ShadowOffset, cell->GetFillColour());
                else if (cell && !shadows)
                    DrawRun(dc, run, 0, cell->GetIsFilled() ? *wxWHITE : cell->GetFillColour());
                // The loop has no step of its own and goes on where the run ended.
                column = end;
            }
    // Needed because DrawRun leaves its own coloured pen in the context.
    dc.SetPen(*wxBLACK_PEN);
    // The line between two rows or columns runs along the cells on either side of it, and again
    // where there is a cell on both sides: each cell draws its four sides, and a side two cells
    // share comes out as dark as two lines drawn over one another do.
    for (const bool both : {false, true})
    {
        const auto along = [&](const CrosswordCell* one, const CrosswordCell* other)
        { return both ? one && other : one || other; };
        // One round more than there are rows, since five rows have six lines: the line below the
        // last row is the upper line of the row after it.
        for (int row = top; row <= bottom + 1; ++row)
            for (int column = left; column <= right; ++column)
            {
                int end = column;
                while (end <= right && along(at(end, row - 1), at(end, row)))
                    ++end;
                if (end > column)
                    dc.DrawLine(x + column * Size, y + row * Size, x + end * Size, y + row * Size);
                // The place at end has just failed the test or lies past the edge, so the loop's
                // own step may skip it.
                column = end;
            }
        for (int column = left; column <= right + 1; ++column)
            for (int row = top; row <= bottom; ++row)
            {
                int end = row;
                while (end <= bottom && along(at(column - 1, end), at(column, end)))
                    ++end;
                if (end > row)
                    dc.DrawLine(x + column * Size, y + row * Size, x + column * Size,
                                y + end * Size);
                row = end;
            }
    }
    // Texts come last so that no face or line is painted over them.
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            if (const CrosswordCell* cell = at(column, row))
                cell->DrawTexts(dc, x, y, showAnswers);
}

// The outline has the same colour as the filling, so runs show no border of their own. Pen and
// brush belong to the wxWidgets lists and must not be deleted here.
void CrosswordGrid::DrawRun(wxDC& dc, const wxRect& run, int offset, const wxColour& colour)
{
    dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(run.x + offset, run.y + offset, run.width, run.height);
}

bool CrosswordGrid::Save(TagWriter& out) const
{
    return CrosswordGridStorage::Write(out, *this);
}

bool CrosswordGrid::Read(TagReader& in)
{
    // Everything is read aside and taken over only when the whole block is sound.
    CrosswordGridStorage::Contents read;
    // The present size holds for whichever of the two size tags the block leaves out.
    read.width = m_width;
    read.height = m_height;
    if (!CrosswordGridStorage::Read(in, m_fillColour, read))
        return false;

    // The size must be set before MakeCells, which builds the array from it, and before Slot,
    // which multiplies by the height.
    m_width = read.width;
    m_height = read.height;
    const int hintPercentage = m_hintPercentage;
    m_hintPercentage = 0; // the blank cells draw no hint lots; read cells keep theirs
    MakeCells();
    m_hintPercentage = hintPercentage;
    for (const auto& [at, cell] : read.cells)
    {
        // The storage reader has checked each position against the size just taken over, so the
        // slot lies within the array.
        m_cells[Slot(at.first, at.second)] = cell;
        if (cell.GetLetter() != 0)
            m_letterSlots.push_back(Slot(at.first, at.second));
    }
    // Has to follow MakeCells, which sets the flag. The next Reset then makes new cells instead of
    // only blanking letters.
    m_onlyWordsWritten = false;
    m_placements.insert(read.placements.begin(), read.placements.end());
    return true;
}

} // namespace vellomy
