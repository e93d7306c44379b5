#pragma once
// Where a finished puzzle and the text boxes that go with it stand on the pages of a document.
#include "document/CrosswordClue.h"
#include "document/Document.h"
#include "document/WordList.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vellomy
{

class CrosswordPuzzle;
class Puzzle;
class TextObject;

/// Puts a puzzle that a wizard finished on the pages of a document together with its clue lists
/// and word bank, adding pages as the lists need them. Every placement adds all of its objects or,
/// when the document cannot hold them all, none (the caller tells the user WhyNotPlaced). No
/// placement takes an undo checkpoint.
class PuzzlePlacement
{
public:
    using TextBoxMaker = Document::TextBoxMaker;

    /// Size of a new clue box or word-list box (page units); the box grows with its text.
    static constexpr int ListBoxWidth = 370;
    static constexpr int ListBoxHeight = 100;
    /// The right-hand list column starts this far right of the x margin.
    static constexpr int RightColumnOffset = 380;
    /// Gap between a crossword or framework puzzle and the lists below it.
    static constexpr int PuzzleGap = 5;
    /// The crossword's clue boxes never start further down than this.
    static constexpr int LowestClueTop = 800;
    /// Height kept free below a crossword or framework puzzle when it is fitted to the page.
    static constexpr int RoomBelowPuzzle = 200;
    /// Room kept above the bottom margin by the framework lists and the quotation clue rows.
    static constexpr int ListSlack = 50;
    /// The same room for the magic square's clue lists.
    static constexpr int MagicSquareSlack = 30;
    /// Gap between a magic square and its clue lists, and between rows of quotation clue boxes.
    static constexpr int SmallGap = 10;
    /// A quotation puzzle stands this far below the y margin.
    static constexpr int QuotationDrop = 100;
    /// The first row of quotation clue boxes starts this far below the y margin plus the puzzle.
    static constexpr int QuotationCluesDrop = 125;
    /// Width of the block of quotation clue boxes, centred on the page.
    static constexpr int QuotationBlockWidth = 620;
    /// Horizontal pitch of quotation clue boxes of the ordinary wrap width.
    static constexpr int QuotationPitch = 320;
    /// A row of quotation clue boxes ends once the next box would start right of this.
    static constexpr int QuotationRowEnd = 499;
    /// The word bank's top stands this far above the bottom margin (more when its text is taller).
    static constexpr int WordBankHeight = 100;

    /// A quotation clue box and the width at which its word's numbered boxes wrap.
    struct QuotationClue
    {
        std::unique_ptr<TextObject> box;
        int wrapWidth = 0;
    };

    /// Places into `document`; new text boxes come from `makeBox`.
    PuzzlePlacement(Document& document, TextBoxMaker makeBox);

    /// A crossword at the margins with its answers hidden, its Across and Down clue boxes below it
    /// (the document continues them on further pages), a word bank of `wordBank` when given, and
    /// the puzzle scaled down to leave room below it when it does not fit the page.
    bool PlaceCrossword(std::unique_ptr<Puzzle> puzzle, const std::vector<CrosswordClue>& clues,
                        const WordList* wordBank);
    /// A framework puzzle at the margins with its answers hidden, fitted to the page, and its words
    /// listed below it by length, one group after the other in alternate columns.
    bool PlaceFramework(std::unique_ptr<Puzzle> puzzle, const WordList& words);
    /// A quotation puzzle centred below the top margin with its answers hidden, its clue boxes in
    /// rows below it, and a word bank of `wordBank` when given. A quotation too tall for the
    /// first page is shrunk evenly until every box of it stands on the page.
    bool PlaceQuotation(std::unique_ptr<Puzzle> puzzle, std::vector<QuotationClue> clues,
                        const WordList* wordBank);
    /// A magic square centred at the top margin with its numbered clues in two columns below it.
    bool PlaceMagicSquare(std::unique_ptr<Puzzle> square, const std::map<int, wxString>& clues);
    /// A word search at the margins with its answers hidden, and its word bank.
    bool PlaceWordSearch(std::unique_ptr<Puzzle> puzzle, const WordList& words);
    /// A word bank ("Word Bank:  " and every word in capitals) above the bottom margin of the last
    /// page.
    bool AddWordBank(const WordList& words);
    /// Why the last placement added nothing: too many objects or pages, or no room in the
    /// document's budget for the text its boxes hold.
    const DocumentBase::Refusal& WhyNotPlaced() const { return m_refusal; }

    /// Scales a puzzle at its build-time size down, by one factor on both axes, until it is at
    /// most `width` wide and `height` high; a puzzle that fits keeps its size.
    static void FitToArea(Puzzle& puzzle, int width, int height);
    /// Shrinks and places each quotation of an opened document that stands taller than the
    /// program now makes one (earlier versions stored their longest so) as PlaceQuotation
    /// places a new one, on the page it stands on.
    static void FitQuotationsStoredTaller(Document& document);
    /// The words paired with their lengths in characters, shortest first; words of one length
    /// keep the list's order.
    static std::vector<std::pair<int, wxString>> WordsByLength(const WordList& words);
    /// The crossword's numbered words with their clues, in the order the puzzle keeps them.
    static std::vector<CrosswordClue> CluesOf(CrosswordPuzzle& puzzle);

private:
    using Objects = std::vector<std::unique_ptr<Question>>;

    /// The left and right list boxes of one page.
    struct Columns
    {
        std::unique_ptr<TextObject> left;
        std::unique_ptr<TextObject> right;

        /// True when either box reaches below `bottom`.
        bool Reach(int bottom) const;
        /// Moves both boxes to the end of `objects`, left first.
        void HandTo(Objects& objects);
    };

    /// Makes a list box of the standard size at (x, y) on `page`; null without a maker.
    std::unique_ptr<TextObject> MakeListBox(int x, int y, int page);
    /// Both list boxes at height `y` on `page`; false without a maker.
    bool MakeColumns(int y, int page, Columns& columns);
    /// Hands the full columns to `objects` and starts the next page's at its top margin.
    bool NextPage(Columns& columns, int& page, Objects& objects);
    /// The word bank box placed above the bottom margin of `page`, or null.
    std::unique_ptr<TextObject> MakeWordBank(const WordList& words, int page);
    /// Fits a crossword or framework puzzle to the page with room below it, reaching no lower
    /// than `lowest`.
    void FitToPage(Puzzle& puzzle, int lowest);
    /// Fits a quotation puzzle to its page, centred below the top margin, clear of the page
    /// number.
    void StandQuotation(Puzzle& puzzle) const;
    /// How low on a page what is placed may reach: the bottom margin, and above the page
    /// number where the pages are numbered.
    int LowestOnPage() const;
    /// Appends pages until the document has `pages`, then adds the objects in order; all or none.
    bool AddAll(Objects objects, int pages);

    Document& m_document;
    TextBoxMaker m_makeBox;
    DocumentBase::Refusal m_refusal = DocumentBase::TooManyObjects();
};

} // namespace vellomy
