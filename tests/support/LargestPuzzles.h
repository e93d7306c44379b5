#pragma once
// Puzzles as large as the document reader takes them, and worksheets of several, as document
// bytes: for the readers' tests at their bounds and for the benchmarks of opening and painting.
#include "document/Document.h"
#include "document/DocumentReader.h"
#include "document/QuestionFactory.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"
#include "puzzles/CrosswordCell.h"
#include "puzzles/CrosswordGrid.h"
#include "puzzles/CrosticPuzzle.h"
#include "puzzles/MagicSquare.h"
#include "puzzles/WordClueTag.h"
#include "puzzles/WordListRows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vellomy::test
{

/// The bounds of what the document reader takes, where the tests and benchmarks of the largest
/// documents take their numbers from: the most a program of any date could write.
namespace Largest
{
/// Characters of a quotation.
inline constexpr size_t QuotationCharacters = CrosticPuzzle::MaxStoredQuotationLength;
/// Characters of one clue of a list.
inline constexpr size_t ClueCharacters = WordClueTag::MaxStoredClueLength;
/// Characters of all clues of a list together.
inline constexpr size_t ListClueCharacters = WordClueTag::MaxStoredCluesLength;
} // namespace Largest

/// A word of the list: `length` letters, told apart from the others by its first letters.
inline wxString ListWord(size_t index, size_t length)
{
    wxString word;
    word += wxUniChar('A' + index % 26);
    word += wxUniChar('A' + index / 26 % 26);
    while (word.length() < length)
        word += wxUniChar('A' + word.length() % 26);
    return word.Left(length);
}

/// As many words as a list holds, each of the longest length and with the longest clue; the
/// first two hold every letter and digit a quotation codes.
inline WordList LongestList(size_t words = WordClueTag::MaxEntries,
                            size_t wordLength = WordListRows::MaxWordLength,
                            size_t clueLength = WordClueTag::MaxClueLength)
{
    WordList list;
    list.emplace(wxString("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123").Left(wordLength),
                 wxString('c', clueLength));
    list.emplace(wxString("456789").Left(wordLength), wxString('c', clueLength));
    for (size_t i = 0; list.size() < words; ++i)
        list.emplace(ListWord(i, wordLength), wxString('c', clueLength));
    return list;
}

/// The list of the longest words and clues the reader takes: the clue of its first word (the first
/// a crossword numbers) as long as a clue may be, the others as long as the clues of a list
/// together allow.
inline WordList ReaderList()
{
    const size_t others =
        (Largest::ListClueCharacters - Largest::ClueCharacters) / (WordClueTag::MaxEntries - 1);
    WordList list = LongestList(WordClueTag::MaxEntries, WordListRows::MaxWordLength, others);
    list[ListWord(0, WordListRows::MaxWordLength)] = wxString('c', Largest::ClueCharacters);
    return list;
}

/// A quotation of `length` characters: words of letters and digits five long, one blank apart.
inline wxString LongestQuotation(size_t length = CrosticPuzzle::MaxQuotationLength)
{
    const wxString coded = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    wxString text;
    for (size_t i = 0; text.length() < length; ++i)
        text += text.length() % 6 == 5 ? wxUniChar(' ') : coded[i % coded.length()];
    return text;
}

/// The bytes that `object` saves after its type (Question::Save).
inline std::string SavedBytes(Question& object)
{
    TagWriter out;
    object.Save(out);
    return out.GetBytes();
}

/// A quotation puzzle of the longest quotation and list, where the wizard places it.
inline std::unique_ptr<CrosticPuzzle> LargestQuotation()
{
    std::srand(3);
    auto puzzle = std::make_unique<CrosticPuzzle>(LongestQuotation(), LongestList());
    puzzle->GenerateCrostic();
    puzzle->SetPosition(128, 130);
    return puzzle;
}

/// A magic square of the largest order, its words and clues the longest.
inline std::unique_ptr<MagicSquare> LargestMagicSquare()
{
    std::srand(3);
    auto square = std::make_unique<MagicSquare>(LongestList());
    square->GenerateMagicSquare();
    square->SetPosition(58, 30);
    return square;
}

/// The bytes of a crossword's block after its type as the program writes them: a list,
/// `placements` placed words (the list's, over again past its end) and, on the largest grid,
/// `cells` letter cells row by row from the top; at `scale` times its size, of the words and clues
/// of `list`.
inline std::string LargestCrosswordBytes(double scale = 1.0,
                                         size_t cells = CrosswordGrid::MaxStoredCells,
                                         size_t placements = WordClueTag::MaxEntries,
                                         const WordList& list = LongestList())
{
    constexpr int Width = CrosswordGrid::MaxWidth;
    constexpr int Height = CrosswordGrid::MaxHeight;
    const int side = Width * CrosswordCell::Size;
    const int tall = Height * CrosswordCell::Size;
    auto tag = [](const std::string& name, const std::string& value)
    { return "<" + name + ">" + value + "</" + name + ">\n"; };
    auto number = [&tag](const std::string& name, long value)
    { return tag(name, std::to_string(value)); };
    std::string bytes = number("ch", std::lround(tall * scale)) +
                        number("cw", std::lround(side * scale)) + number("isselect", 1) +
                        number("isregen", 1) + tag("qcolor", "black") + number("order", 1) +
                        number("xpos", 30) + number("ypos", 30) + number("rot", 0) +
                        number("cp", 1) + "<pageon>1</pageon\n>";
    bytes += number("numberwords", static_cast<long>(list.size())) + number("givehints", 0) +
             number("origheight", tall) + number("origwidth", side) +
             tag("fillcolour", "rgb(150, 150, 150)") + number("shownumbers", 1);
    std::vector<wxString> words;
    for (const auto& [word, clue] : list)
    {
        bytes += tag("wordclue", Utility::EscapeText(word) + WordClueTag::Separator +
                                     Utility::EscapeText(clue));
        words.push_back(word);
    }
    bytes += number("shadow", 1) + "<crosswordgrid>\n" + number("gw", Width) + number("gh", Height);
    // Two words a row; the grid keeps them nearest its corner first.
    std::vector<std::pair<wxPoint, wxString>> placed;
    for (size_t i = 0; i < placements; ++i)
        placed.emplace_back(
            wxPoint(static_cast<int>(i % 2) * WordListRows::MaxWordLength, static_cast<int>(i / 2)),
            words[i % words.size()]);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b)
                     {
                         return a.first.x * a.first.x + a.first.y * a.first.y <
                                b.first.x * b.first.x + b.first.y * b.first.y;
                     });
    for (const auto& [at, word] : placed)
        bytes += "<wplace>\n" + number("xplace", at.x) + number("yplace", at.y) +
                 number("down", 0) + number("nplace", 0) + tag("w", Utility::EscapeText(word)) +
                 "</wplace>\n";
    // Written by columns, rows inner, as the grid writes its cells.
    const size_t rows = (cells + Width - 1) / Width;
    for (int x = 0; x < Width; ++x)
        for (size_t y = 0; y < rows; ++y)
            if (y * Width + x < cells)
                bytes += "<cc>\n" + tag("ch", std::string(1, static_cast<char>('A' + x % 26))) +
                         number("xpos", x) + number("ypos", static_cast<long>(y)) +
                         number("cellnum", x == 0 ? static_cast<long>(y + 1) : 0) +
                         number("givehints", 0) + "</cc>\n";
    return bytes + "</crosswordgrid>\n";
}

/// A document of one page holding the blocks, each given with its type as (type, bytes).
inline std::string WorksheetBytes(const std::vector<std::pair<int, std::string>>& blocks)
{
    std::string bytes = "<kvd>\n<formatversion>1</formatversion>\n<xmargin>30</xmargin>\n"
                        "<ymargin>30</ymargin>\n<version>1</version>\n<project>-1</project>\n"
                        "<title>largest puzzles</title><nquestions>0</nquestions>\n<ncells>" +
                        std::to_string(blocks.size()) +
                        "</ncells>\n<npages>1</npages>\n<pagenumbering>1</pagenumbering>\n"
                        "<orientation>1</orientation>\n";
    for (const auto& [type, block] : blocks)
        bytes += "<q>\n<type>" + std::to_string(type) + "</type>\n" + block + "</q>\n";
    return bytes + "</kvd>";
}

/// A worksheet of `count` copies of the object's block, in one place as a wizard puts each.
inline std::string WorksheetOf(int count, Question& object)
{
    object.SetOrder(1);
    const std::pair<int, std::string> block(static_cast<int>(object.GetQuestionType()),
                                            SavedBytes(object));
    return WorksheetBytes(std::vector<std::pair<int, std::string>>(count, block));
}

/// The bytes with the value of the first `tag` replaced by `value`.
inline std::string WithValue(std::string bytes, const std::string& tag, const std::string& value)
{
    const size_t start = bytes.find("<" + tag + ">");
    if (start == std::string::npos)
        return bytes;
    const size_t from = start + tag.size() + 2;
    return bytes.replace(from, bytes.find('<', from) - from, value);
}

/// The bytes with `more` put before the first `tag`.
inline std::string WithBefore(std::string bytes, const std::string& tag, const std::string& more)
{
    const size_t at = bytes.find("<" + tag + ">");
    return at == std::string::npos ? bytes : bytes.insert(at, more);
}

/// Reads the document bytes into `document` with the kinds of `factory`: the reader's reason
/// when it refuses them, "" when it reads them; then what the document writes, in `written`.
inline std::string ReadBack(const std::string& bytes, const QuestionFactory& factory,
                            Document& document, std::string* written = nullptr)
{
    DocumentReader reader(factory);
    TagReader in(bytes);
    if (!reader.Read(in, document))
        return reader.GetError().utf8_string();
    TagWriter out;
    if (written && document.WriteTo(out))
        *written = out.GetBytes();
    return std::string();
}

/// What the document reader says of a value or a list beyond what the program makes.
inline const char* const RefusedBeyondTheProgram =
    "a value is longer, or a list holds more, than the program makes of its kind, or the values "
    "together pass what a document keeps";

} // namespace vellomy::test
