#pragma once
#include "document/Puzzle.h"
#include "document/WordList.h"
#include "puzzles/MagicSquareGrid.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vellomy
{

class PuzzleMessenger;
class QuestionFactory;

/// A magic square of words: each cell holds a word and a blank for the number of its clue; the
/// right numbers make every row, column and diagonal add up to the same sum.
class MagicSquare : public Puzzle
{
public:
    /// The fewest words a square can be made of.
    static constexpr int MinWords = 9;
    /// Side of a cell at build time, in page units.
    static constexpr int CellSize = 100;

    /// The empty square that the document reader fills.
    MagicSquare();
    /// A square of the words; GenerateMagicSquare builds it.
    explicit MagicSquare(const WordList& words);
    ~MagicSquare() override;

    /// Builds a square for the wizards: null, after telling the messenger why, when the list
    /// holds fewer than 9 words.
    static std::unique_ptr<MagicSquare> Build(const WordList& words, PuzzleMessenger& messenger);

    /// Lets the document reader make magic squares (kind 10).
    static void Register(QuestionFactory& factory);

    /// Takes the built-in square of the largest order whose cells the words can fill (at most
    /// 7), turns and mirrors it at random and gives each cell a shuffled word. False, changing
    /// nothing, with fewer than 9 words.
    bool GenerateMagicSquare();
    /// Without effect: the square always fills its present width and height.
    void Rescale(double xScale, double yScale) override;
    void Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY) override;
    /// A word without blanks stays whole on its line, wider than its cell.
    int GetReach() const override;
    bool Save(TagWriter& out) override;
    bool Read(TagReader& in) override;

    WordList& GetWordsAndClues() { return m_words; }
    /// Cell number to the clue of the word in that cell, for the numbered clue list; empty for a
    /// square read from a file.
    const std::map<int, wxString>& GetNumberClue() const { return m_numberClue; }
    /// Cell number to the word in that cell.
    const std::map<int, wxString>& GetNumberWord() const { return m_numberWord; }
    const MagicSquareGrid* GetGrid() const { return m_grid.get(); }
    int GetOrder() const { return m_order; }

    /// The lines a word is drawn in: broken after a blank once the line measures at least
    /// `limit`; a word without blanks stays on one line.
    static std::vector<wxString> WrapWord(const wxString& word, double limit,
                                          const std::function<int(const wxString&)>& measure);

private:
    void DrawCell(wxDC& dc, double zoom, const wxRect& cell, int number);

    WordList m_words;
    std::map<int, wxString> m_numberWord;
    std::map<int, wxString> m_numberClue;
    std::unique_ptr<MagicSquareGrid> m_grid;
    int m_order = 0;

    wxDECLARE_CLASS(MagicSquare);
};

} // namespace vellomy
