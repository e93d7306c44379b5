/*
 * Lays a finished puzzle on page 1 and its words or clues around it, in two columns, in rows of
 * boxes or in a word bank, going on to further pages when a list runs long. Most placements gather
 * their objects in a local list and hand it to the document in one call, so that running out of
 * boxes halfway leaves the document as it was. The crossword is added in two steps instead and
 * needs Rollback between them. Sizes are settled before the positions that depend on them, and a
 * refusal by the document is kept in m_refusal.
 */
#include "app/PuzzlePlacement.h"

#include "document/Capitals.h"
#include "document/Puzzle.h"
#include "document/TextObject.h"
#include "puzzles/CrosswordPuzzle.h"

#include <algorithm>
#include <set>

namespace vellomy
{

namespace
{

/// Takes back what a placement added when a later part of it found no room: the objects added
/// since it was made and the pages appended since.
class Rollback
{
public:
    // Records what the document holds at this moment, so it must be made before the first
    // addition; whatever is added earlier counts as the user's own and stays.
    explicit Rollback(Document& document)
        : m_document(document),
          m_objects(document.GetQuestions().begin(), document.GetQuestions().end()),
          m_pages(document.GetNumPages())
    {
    }

    void Undo()
    {
        // A copy of the list, since RemoveQuestion changes the document's objects while the loop
        // runs.
        const std::vector<Question*> now = m_document.GetQuestions();
        for (Question* question : now)
            if (m_objects.count(question) == 0)
                m_document.RemoveQuestion(question);
        // Pages go from the end until the old count is back: with 2 at the start and 4 now, two
        // are removed. A document that had none keeps one.
        while (m_document.GetNumPages() > std::max(m_pages, 1))
            m_document.RemoveLastPage();
    }

private:
    Document& m_document;
    std::set<Question*> m_objects;
    int m_pages;
};

/// How far the next quotation clue box stands right of one whose word wraps at `wrapWidth`: the
/// usual pitch, or the wrap width and a gap for wider words.
int Advance(int wrapWidth)
{
    // A width of 299 still takes the usual pitch; 300 moves the next box 320 to the right.
    return wrapWidth > 299 ? wrapWidth + 20 : PuzzlePlacement::QuotationPitch;
}

} // namespace

PuzzlePlacement::PuzzlePlacement(Document& document, TextBoxMaker makeBox)
    : m_document(document), m_makeBox(std::move(makeBox))
{
}

std::unique_ptr<TextObject> PuzzlePlacement::MakeListBox(int x, int y, int page)
{
    // Null when no maker was given or the maker returns none; callers take that as a failed
    // placement.
    std::unique_ptr<TextObject> box =
        m_makeBox ? m_makeBox(wxSize(ListBoxWidth, ListBoxHeight)) : nullptr;
    if (box)
    {
        box->SetPosition(x, y);
        box->SetPageOn(page);
    }
    return box;
}

bool PuzzlePlacement::Columns::Reach(int bottom) const
{
    // One column past `bottom` is enough, and ending exactly on it is not past. Callers ask before
    // they write a line, so the last line written may cross `bottom`; that is why they set it some
    // slack above the margin.
    return left->GetY() + left->GetHeight() > bottom || right->GetY() + right->GetHeight() > bottom;
}

void PuzzlePlacement::Columns::HandTo(Objects& objects)
{
    // Leaves both pointers null, so Reach must not be called again until MakeColumns has filled
    // them.
    objects.push_back(std::move(left));
    objects.push_back(std::move(right));
}

bool PuzzlePlacement::MakeColumns(int y, int page, Columns& columns)
{
    const int mx = m_document.GetMargin().first;
    columns.left = MakeListBox(mx, y, page);
    columns.right = MakeListBox(mx + RightColumnOffset, y, page);
    return columns.left && columns.right;
}

bool PuzzlePlacement::NextPage(Columns& columns, int& page, Objects& objects)
{
    // The full columns are handed over first, because MakeColumns overwrites the pointers and
    // would destroy the boxes with their text.
    columns.HandTo(objects);
    ++page;
    return MakeColumns(m_document.GetMargin().second, page, columns);
}

void PuzzlePlacement::FitToArea(Puzzle& puzzle, int width, int height)
{
    if (width <= 0 || height <= 0)
        return; // margins that leave no room: no size would fit
    // Both steps scale from the build size, so the cut of the first is not carried into the
    // second, and in 64 bits, so the products do not overflow. A puzzle built and standing at 400
    // x 600 in an area of 300 x 400 first becomes 300 x 450, then 266 x 400. One that fits is
    // never enlarged.
    const long long buildWidth = puzzle.GetBuildWidth();
    const long long buildHeight = puzzle.GetBuildHeight();
    // Whole units, the other side cut: what is drawn now is what the file keeps.
    if (puzzle.GetWidth() > width && buildWidth > 0)
        puzzle.ScaleTo(width, static_cast<int>(buildHeight * width / buildWidth));
    if (puzzle.GetHeight() > height && buildHeight > 0)
        puzzle.ScaleTo(static_cast<int>(buildWidth * height / buildHeight), height);
}

void PuzzlePlacement::FitToPage(Puzzle& puzzle, int lowest)
{
    const auto [mx, my] = m_document.GetMargin();
    // The room is measured from the puzzle's present top, so its position must be set before this
    // call.
    FitToArea(puzzle, m_document.GetWidth() - 2 * mx,
              std::min(m_document.GetHeight() - my - RoomBelowPuzzle, lowest) - puzzle.GetY());
}

void PuzzlePlacement::StandQuotation(Puzzle& puzzle) const
{
    const auto [mx, my] = m_document.GetMargin();
    const int pageWidth = m_document.GetWidth();
    // Fitted before it is centred, because the left edge comes from the final width: 600 wide on a
    // page of 850 stands at 125.
    FitToArea(puzzle, pageWidth - 2 * mx, LowestOnPage() - (my + QuotationDrop));
    puzzle.SetPosition((pageWidth - puzzle.GetWidth()) / 2, my + QuotationDrop);
}

void PuzzlePlacement::FitQuotationsStoredTaller(Document& document)
{
    // No box maker is needed, as StandQuotation only scales and moves the puzzle.
    const PuzzlePlacement placement(document, {});
    for (Question* object : document.GetQuestions())
    {
        auto* puzzle = dynamic_cast<Puzzle*>(object);
        if (puzzle && puzzle->GetQuestionType() == QuestionType::CrosticPuzzle &&
            puzzle->GetHeight() > Question::MaxCoordinate)
            placement.StandQuotation(*puzzle);
    }
}

int PuzzlePlacement::LowestOnPage() const
{
    const int bottomMargin = m_document.GetHeight() - m_document.GetMargin().second;
    if (!m_document.GetPageNumbering())
        return bottomMargin;
    // The higher of the two limits counts. On a page 1100 high with a margin of 50, a number
    // rising 80 gives 1020, while one rising 30 leaves 1050.
    return std::min(bottomMargin, m_document.GetHeight() - Page::PageNumberRise);
}

std::vector<std::pair<int, wxString>> PuzzlePlacement::WordsByLength(const WordList& words)
{
    std::vector<std::pair<int, wxString>> pairs;
    for (const auto& [word, clue] : words)
        pairs.emplace_back(static_cast<int>(word.length()), word);
    // Stable, so words of one length keep the order of the list. PlaceFramework relies on equal
    // lengths standing together to write one heading for a group.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return pairs;
}

std::vector<CrosswordClue> PuzzlePlacement::CluesOf(CrosswordPuzzle& puzzle)
{
    const WordList& words = puzzle.GetWordsAndClues();
    std::vector<CrosswordClue> clues;
    for (const auto& [placement, word] : puzzle.GetNumberClueAssociation())
    {
        // A word missing from the list still gets an entry, with an empty clue, so that its number
        // is not lost.
        const auto found = words.find(word);
        clues.push_back(CrosswordClue{placement.number, placement.down,
                                      found != words.end() ? found->second : wxString()});
    }
    return clues;
}

bool PuzzlePlacement::AddAll(Objects objects, int pages)
{
    if (const std::optional<DocumentBase::Refusal> why =
            m_document.AddAll(std::move(objects), pages))
    {
        m_refusal = *why;
        return false;
    }
    return true;
}

std::unique_ptr<TextObject> PuzzlePlacement::MakeWordBank(const WordList& words, int page)
{
    const auto [mx, my] = m_document.GetMargin();
    std::unique_ptr<TextObject> bank =
        m_makeBox ? m_makeBox(wxSize(m_document.GetWidth() - 2 * mx, WordBankHeight)) : nullptr;
    if (!bank)
        return nullptr;
    // The text goes in before the height is read below, since the position depends on how tall the
    // filled bank is.
    bank->Append(wxT("Word Bank:  "), true, false, false);
    for (const auto& [word, clue] : words)
        bank->Append(Capitals::Of(word) + wxT("  "), false, false, false);
    bank->SetCustomPlacement(true);
    // A bank taller than its room rises, so that no word falls off the foot of the page.
    const int top = m_document.GetHeight() - my - std::max(WordBankHeight, bank->GetHeight());
    bank->SetPosition(mx, top);
    bank->SetPageOn(page);
    return bank;
}

bool PuzzlePlacement::AddWordBank(const WordList& words)
{
    // The bank stands on the document's last page, or on page 1 when there are no pages yet.
    const int pages = std::max(m_document.GetNumPages(), 1);
    Objects objects;
    objects.push_back(MakeWordBank(words, pages));
    return AddAll(std::move(objects), pages);
}

bool PuzzlePlacement::PlaceCrossword(std::unique_ptr<Puzzle> puzzle,
                                     const std::vector<CrosswordClue>& clues,
                                     const WordList* wordBank)
{
    if (!puzzle)
        return false;
    const auto [mx, my] = m_document.GetMargin();
    puzzle->SetPosition(mx, my);
    puzzle->SetPageOn(1);
    puzzle->SetShowAnswer(false);
    // The boxes stand below the puzzle as the wizard made it, before any fitting; a puzzle too
    // tall for the page is then fitted to the room above them.
    const int top = std::min(puzzle->GetY() + puzzle->GetHeight() + PuzzleGap, LowestClueTop);
    Columns clueBoxes;
    if (!MakeColumns(top, 1, clueBoxes))
        return false;

    // Made before AddCrossword, so that a word bank without room also takes the puzzle and its
    // clues back out.
    Rollback rollback(m_document);
    Puzzle* placed = puzzle.get();
    if (!m_document.AddCrossword(std::move(puzzle), std::move(clueBoxes.left),
                                 std::move(clueBoxes.right), clues, m_makeBox, &m_refusal))
        return false;
    if (wordBank && !AddWordBank(*wordBank))
    {
        rollback.Undo();
        return false;
    }
    // For a puzzle that ends above LowestClueTop by the gap or more, this limit is its own lower
    // edge and does not shrink it. A taller one is cut down to end a gap above the clue boxes,
    // which stay where they are.
    FitToPage(*placed, top - PuzzleGap);
    return true;
}

bool PuzzlePlacement::PlaceFramework(std::unique_ptr<Puzzle> puzzle, const WordList& words)
{
    if (!puzzle)
        return false;
    const auto [mx, my] = m_document.GetMargin();
    puzzle->SetPosition(mx, my);
    puzzle->SetPageOn(1);
    puzzle->SetShowAnswer(false);
    // Fitted before `top` is taken, so that the lists follow the puzzle's final lower edge.
    FitToPage(*puzzle, m_document.GetHeight());

    const int bottom = m_document.GetHeight() - my - ListSlack;
    const int top = puzzle->GetY() + puzzle->GetHeight() + PuzzleGap;
    int page = 1;
    Columns columns;
    if (!MakeColumns(top, page, columns))
        return false;

    Objects objects;
    objects.push_back(std::move(puzzle));
    // Starts as false because the first group flips it: lengths 3, 4 and 5 go left, right, left.
    bool inLeft = false;
    int length = 0;
    for (const auto& [n, word] : WordsByLength(words))
    {
        const wxString heading = wxString::Format(" %d Letters", n);
        // Both columns turn the page together, even when only one is full.
        if (columns.Reach(bottom))
        {
            if (!NextPage(columns, page, objects))
                return false;
            if (n == length)
            {
                // The group goes on under its heading at the top of the new page's left column.
                columns.left->WriteLine(heading, true, false);
                inLeft = true;
            }
        }
        // After a page turn within a group this is false, so the words go on in the left column
        // without a second heading. A group that begins on the new page flips the column as usual
        // and may start on the right.
        const bool newGroup = n != length;
        if (newGroup)
        {
            // Each new length takes the other column.
            inLeft = !inLeft;
            length = n;
        }
        TextObject& column = inLeft ? *columns.left : *columns.right;
        if (newGroup)
            column.WriteLine(heading, true, false);
        column.WriteLine(wxT(" ") + word, false, false);
    }
    columns.HandTo(objects);
    // The page count never shrinks: a list ending on page 2 of a 3-page document leaves 3.
    return AddAll(std::move(objects), std::max(m_document.GetNumPages(), page));
}

bool PuzzlePlacement::PlaceQuotation(std::unique_ptr<Puzzle> puzzle,
                                     std::vector<QuotationClue> clues, const WordList* wordBank)
{
    if (!puzzle)
        return false;
    const auto [mx, my] = m_document.GetMargin();
    const int pageWidth = m_document.GetWidth();
    const int bottomMargin = m_document.GetHeight() - my;
    // Every box of the quotation and of its clues stands on its page, clear of the page number.
    const int lowest = LowestOnPage();
    puzzle->SetShowAnswer(false);
    StandQuotation(*puzzle);
    puzzle->SetPageOn(1);

    int y = my + puzzle->GetHeight() + QuotationCluesDrop;
    const int x0 = (pageWidth - QuotationBlockWidth) / 2;
    int x = x0;
    int page = 1;
    int rowHeight = 0;

    // Clues without a box are dropped first, since both loops below use the boxes unchecked.
    clues.erase(std::remove_if(clues.begin(), clues.end(),
                               [](const QuotationClue& clue) { return !clue.box; }),
                clues.end());
    Objects objects;
    objects.push_back(std::move(puzzle));
    for (size_t i = 0; i < clues.size(); ++i)
    {
        // Measured once a row, at its first box. A row already at the top margin is not moved on,
        // as a row too tall for a page would only leave an empty one behind.
        if (x == x0 && y != my)
        {
            // A row that would reach past the bottom margin starts the next page instead, so that
            // no clue box is cut off at the foot of the page.
            int tallest = 0;
            int rowX = x0;
            // Steps through the row by the same rule as the placing below, so that it measures
            // just the boxes that will share it; the two must be changed together. It starts at
            // `i` because earlier boxes have been handed over and are null.
            for (size_t j = i; j < clues.size() && rowX <= QuotationRowEnd; ++j)
            {
                tallest = std::max(tallest, clues[j].box->GetHeight());
                rowX += Advance(clues[j].wrapWidth);
            }
            if (y + tallest > lowest)
            {
                ++page;
                y = my;
            }
        }
        TextObject& box = *clues[i].box;
        box.SetPosition(x, y);
        box.SetPageOn(page);
        rowHeight = std::max(rowHeight, box.GetHeight());
        x += Advance(clues[i].wrapWidth);
        objects.push_back(std::move(clues[i].box));
        if (x > QuotationRowEnd)
        {
            y += rowHeight + SmallGap;
            rowHeight = 0;
            x = x0;
        }
        // A next row would begin too close to the bottom margin, so it opens a new page whatever
        // its height.
        if (y >= bottomMargin - ListSlack)
        {
            ++page;
            y = my;
            rowHeight = 0;
            x = x0;
        }
    }
    // Taken after the last clue, so that a word bank lands on the final page, behind any pages the
    // clues added.
    const int pages = std::max(m_document.GetNumPages(), page);
    if (wordBank)
        objects.push_back(MakeWordBank(*wordBank, pages));
    return AddAll(std::move(objects), pages);
}

bool PuzzlePlacement::PlaceMagicSquare(std::unique_ptr<Puzzle> square,
                                       const std::map<int, wxString>& clues)
{
    if (!square)
        return false;
    const int my = m_document.GetMargin().second;
    square->SetPosition((m_document.GetWidth() - square->GetWidth()) / 2, my);
    square->SetPageOn(1);

    const int bottom = m_document.GetHeight() - my - MagicSquareSlack;
    const int top = my + square->GetHeight() + SmallGap;
    int page = 1;
    Columns columns;
    if (!MakeColumns(top, page, columns))
        return false;

    Objects objects;
    objects.push_back(std::move(square));
    // Counts the lines of this page: even ones go left and odd ones right, so clues 1, 2, 3 stand
    // left, right, left. It restarts on a new page, whose first clue is thus on the left whatever
    // its number.
    int line = 0;
    for (const auto& [number, clue] : clues)
    {
        if (columns.Reach(bottom))
        {
            if (!NextPage(columns, page, objects))
                return false;
            line = 0;
        }
        TextObject& column = line % 2 == 0 ? *columns.left : *columns.right;
        column.WriteLine(wxString::Format(" %d) ", number) + clue, false, false);
        ++line;
    }
    columns.HandTo(objects);
    return AddAll(std::move(objects), std::max(m_document.GetNumPages(), page));
}

bool PuzzlePlacement::PlaceWordSearch(std::unique_ptr<Puzzle> puzzle, const WordList& words)
{
    if (!puzzle)
        return false;
    const auto [mx, my] = m_document.GetMargin();
    puzzle->SetShowAnswer(false);
    puzzle->SetPosition(mx, my);
    puzzle->SetPageOn(1);
    // The puzzle stays on page 1 while the bank goes to the last page, so in a 3-page document
    // they stand apart.
    const int pages = std::max(m_document.GetNumPages(), 1);
    Objects objects;
    objects.push_back(std::move(puzzle));
    objects.push_back(MakeWordBank(words, pages));
    return AddAll(std::move(objects), pages);
}

} // namespace vellomy
