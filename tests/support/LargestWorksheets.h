#pragma once
// The largest worksheet of each kind: a puzzle as its wizard makes it (at the limits where words,
// clues and quotations enter) or as the document reader takes it (at the reader's bounds), placed
// with its clue boxes and word bank by the main window's own placement; and the largest documents
// of text boxes, pictures, lines and shapes. For the benchmark of opening them and of every step
// after it, and for the tests of where puzzles land. Every number comes from LargestPuzzles.h.
#include "LargestPuzzles.h"
#include "LargestWordSearch.h"
#include "app/PuzzlePlacement.h"
#include "document/ImageWrap.h"
#include "document/Line.h"
#include "document/Shape.h"
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/CrosticClue.h"
#include "richtext/RichTextCost.h"
#include "textbox/CustomRichTextCtrl.h"
#include "textbox/TextBoxKinds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vellomy::test
{

/// How long the values of a worksheet are, and on how many pages it stands.
struct WorksheetSize
{
    size_t quotation = 0; ///< characters of a quotation
    WordList words;       ///< the puzzle's words and clues
    int pages = 1;        ///< the pages of the document, at least those its puzzle fills
};

/// What a wizard takes: every value at the limit where it enters.
inline WorksheetSize AsTheWizardMakesIt()
{
    return {CrosticPuzzle::MaxQuotationLength, LongestList(), 1};
}

/// What the document reader takes: every value at the reader's bound, on the most pages.
inline WorksheetSize AsTheReaderTakesIt()
{
    return {Largest::QuotationCharacters, ReaderList(), DocumentBase::MaxPages};
}

/// A new document as File > New makes it, ready to take a puzzle.
inline std::unique_ptr<Document> NewWorksheet()
{
    auto document = std::make_unique<Document>("largest", 1);
    document->SetLayout();
    return document;
}

/// The main window's placement into `document`, its text boxes under `view`.
inline PuzzlePlacement PlacementUnder(wxWindow& view, Document& document)
{
    return PuzzlePlacement(document,
                           [&view](const wxSize& box) { return MakeTextBox(&view, box); });
}

/// Appends pages until the document has `pages`; false when it takes no more.
inline bool FillPages(Document& document, int pages)
{
    while (document.GetNumPages() < pages)
        if (!document.AddPage())
            return false;
    return true;
}

/// The crossword of the largest grid with the words and clues of `words`.
inline std::unique_ptr<CrosswordPuzzle> LargestCrossword(const WordList& words)
{
    auto puzzle = std::make_unique<CrosswordPuzzle>();
    TagReader in(
        LargestCrosswordBytes(1.0, CrosswordGrid::MaxStoredCells, WordClueTag::MaxEntries, words) +
        "</q>");
    if (!puzzle->Read(in))
        return nullptr;
    return puzzle;
}

/// The crossword with its Across and Down clue boxes and its word bank; null when the placement
/// refused it.
inline std::unique_ptr<Document> CrosswordWorksheet(wxWindow& view, const WorksheetSize& size)
{
    std::unique_ptr<CrosswordPuzzle> puzzle = LargestCrossword(size.words);
    auto document = NewWorksheet();
    if (!puzzle)
        return nullptr;
    const WordList words = puzzle->GetWordsAndClues();
    const std::vector<CrosswordClue> clues = PuzzlePlacement::CluesOf(*puzzle);
    if (!PlacementUnder(view, *document).PlaceCrossword(std::move(puzzle), clues, &words) ||
        !FillPages(*document, size.pages))
        return nullptr;
    return document;
}

/// The framework puzzle of the largest grid with its words listed by length.
inline std::unique_ptr<Document> FrameworkWorksheet(wxWindow& view, const WorksheetSize& size)
{
    std::unique_ptr<CrosswordPuzzle> puzzle = LargestCrossword(size.words);
    auto document = NewWorksheet();
    if (!puzzle)
        return nullptr;
    puzzle->SetShowNumbers(false);
    const WordList words = puzzle->GetWordsAndClues();
    if (!PlacementUnder(view, *document).PlaceFramework(std::move(puzzle), words) ||
        !FillPages(*document, size.pages))
        return nullptr;
    return document;
}

/// A quotation puzzle of a quotation of `length` characters with the words, built as the wizard
/// builds it; one longer than the wizard takes is read as the reader takes it, its size the
/// largest the reader takes. The clue boxes come from `built`'s word rows, which a puzzle read
/// has not.
inline std::unique_ptr<CrosticPuzzle> LongestQuotationPuzzle(size_t length, const WordList& words,
                                                             std::unique_ptr<CrosticPuzzle>& built)
{
    std::srand(3);
    built = std::make_unique<CrosticPuzzle>(LongestQuotation(), words);
    if (!built->GenerateCrostic())
        return nullptr;
    if (length <= CrosticPuzzle::MaxQuotationLength)
        return std::move(built);
    CrosticWord row(LongestQuotation(length), wxString(), built->GetNumberLetters(),
                    CrosticWord::QuotationWidth);
    const wxSize size(row.CalculateSize().x,
                      std::min(row.CalculateSize().y, Question::MaxCoordinate));
    std::string bytes = SavedBytes(*built);
    for (const auto& [tag, value] :
         {std::make_pair("cw", size.x), std::make_pair("ch", size.y),
          std::make_pair("origwidth", size.x), std::make_pair("origheight", size.y)})
        bytes = WithValue(bytes, tag, std::to_string(value));
    bytes = WithValue(bytes, "message", LongestQuotation(length).utf8_string());
    auto read = std::make_unique<CrosticPuzzle>();
    TagReader in(bytes + "</q>");
    return read->Read(in) ? std::move(read) : nullptr;
}

/// The quotation puzzle with a clue box for every word and the word bank.
inline std::unique_ptr<Document> QuotationWorksheet(wxWindow& view, const WorksheetSize& size)
{
    std::unique_ptr<CrosticPuzzle> built;
    std::unique_ptr<CrosticPuzzle> puzzle =
        LongestQuotationPuzzle(size.quotation, size.words, built);
    auto document = NewWorksheet();
    if (!puzzle)
        return nullptr;
    std::vector<PuzzlePlacement::QuotationClue> clues;
    for (const std::unique_ptr<CrosticWord>& row : (built ? *built : *puzzle).GetClues())
        clues.push_back({CrosticClue::Make(&view, *row), row->GetWidth()});
    const WordList words = puzzle->GetWordsAndClues();
    if (!PlacementUnder(view, *document)
             .PlaceQuotation(std::move(puzzle), std::move(clues), &words) ||
        !FillPages(*document, size.pages))
        return nullptr;
    return document;
}

/// The magic square of the largest order with its numbered clues in two columns.
inline std::unique_ptr<Document> MagicSquareWorksheet(wxWindow& view, const WorksheetSize& size)
{
    std::srand(3);
    auto square = std::make_unique<MagicSquare>(size.words);
    auto document = NewWorksheet();
    if (!square->GenerateMagicSquare())
        return nullptr;
    const std::map<int, wxString> clues = square->GetNumberClue();
    if (!PlacementUnder(view, *document).PlaceMagicSquare(std::move(square), clues) ||
        !FillPages(*document, size.pages))
        return nullptr;
    return document;
}

/// The word search of the built grid holding as many words as a list does, with its word bank.
inline std::unique_ptr<Document> WordSearchWorksheet(wxWindow& view, const WorksheetSize& size)
{
    std::unique_ptr<WordSearch> puzzle = LargestWordSearch();
    auto document = NewWorksheet();
    const WordList words = puzzle->GetWords();
    if (!PlacementUnder(view, *document).PlaceWordSearch(std::move(puzzle), words) ||
        !FillPages(*document, size.pages))
        return nullptr;
    return document;
}

/// The text of a box that holds its share of the budget when `boxes` boxes share it: one
/// paragraph of words and blanks.
inline std::string BudgetShareRichText(int boxes)
{
    const long long units = PixelBudget::DocumentPixels / boxes - 4 * RichTextCost::Object;
    const std::string words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do ";
    std::string run;
    run.reserve(static_cast<size_t>(units / 4) + words.size());
    while (static_cast<long long>(run.size()) < units / 4)
        run += words;
    run.resize(static_cast<size_t>(units / 4));
    return "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text fontsize=\"12\">" +
           run + "</text></paragraph></paragraphlayout></richtext>\n";
}

/// The bytes of a document of as many text boxes as it holds, each of the largest size a box
/// takes and holding its share of the budget, one to a page at the page's margins.
inline std::string TextBoxesBytes()
{
    const std::string side = std::to_string(CustomRichTextCtrl::MaxSide);
    const std::string xml = BudgetShareRichText(DocumentBase::MaxObjects);
    std::vector<std::pair<int, std::string>> blocks;
    for (int i = 0; i < DocumentBase::MaxObjects; ++i)
        blocks.emplace_back(static_cast<int>(QuestionType::Label),
                            "<cw>" + side + "</cw>\n<ch>" + side +
                                "</ch>\n<xpos>30</xpos>\n<ypos>30</ypos>\n<pageon>" +
                                std::to_string(i + 1) + "</pageon>\n<buffer>" + xml +
                                "\x1E</buffer>\n");
    return WithValue(WorksheetBytes(blocks), "npages", std::to_string(DocumentBase::MaxObjects));
}

/// A picture of `size` with a colour ramp.
inline wxImage RampPicture(const wxSize& size, int seed)
{
    wxImage picture(size.x, size.y, false);
    unsigned char* data = picture.GetData();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x, data += 3)
        {
            data[0] = static_cast<unsigned char>(x + seed);
            data[1] = static_cast<unsigned char>(y * 3);
            data[2] = static_cast<unsigned char>(x + y);
        }
    return picture;
}

/// As many pictures as a document holds, each of its share of the budget, placed at their own
/// size over the first page and every third one turned.
inline std::unique_ptr<Document> PicturesWorksheet()
{
    const long long share = PixelBudget::DocumentPixels / DocumentBase::MaxObjects;
    // A picture turned holds its turned bounding box: up to twice its pixels.
    const int side = static_cast<int>(std::sqrt(static_cast<double>(share) / 5));
    auto document = NewWorksheet();
    for (int i = 0; i < DocumentBase::MaxObjects; ++i)
    {
        auto picture = std::make_unique<Image>(RampPicture(wxSize(side, side), i));
        picture->SetPosition(30 + (i * 37) % 500, 30 + (i * 53) % 700);
        if (i % 3 == 0)
            picture->SetImageRotation((i * 17) % 360);
        if (!document->Add(std::move(picture)))
            return nullptr;
    }
    return document;
}

/// As many lines or shapes as a document holds, of the thickest pen, over the first page.
inline std::unique_ptr<Document> DrawingsWorksheet(bool lines)
{
    auto document = NewWorksheet();
    for (int i = 0; i < DocumentBase::MaxObjects; ++i)
    {
        const wxSize size(100 + i % 300, 80 + i % 400);
        std::unique_ptr<Question> object;
        if (lines)
        {
            auto line = std::make_unique<Line>(wxPoint(0, 0), wxPoint(size.x, size.y));
            line->SetLineThickness(Line::MaxThickness);
            object = std::move(line);
        }
        else
        {
            const auto kind = static_cast<Shapes>(static_cast<int>(Shapes::Ellipse) + i % 4);
            auto shape = std::make_unique<Shape>(kind, size.x, size.y);
            shape->SetRotationAngle((i * 29) % 360);
            shape->SetBorderThickness(Shape::MaxThickness);
            shape->SetFillColour(wxColour(200, 40 + i % 200, 90), 255);
            object = std::move(shape);
        }
        object->SetPosition(30 + (i * 37) % 500, 30 + (i * 53) % 700);
        if (!document->Add(std::move(object)))
            return nullptr;
    }
    return document;
}

} // namespace vellomy::test
