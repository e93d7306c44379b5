#pragma once
// The word search page object: the word list hidden in a grid of the painted shape.
#include "document/Puzzle.h"
#include "document/QuestionFactory.h"
#include "document/WordList.h"
#include "wordsearch/WordSearchGrid.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vellomy
{

/// A word search puzzle: its words, shape, placement options, letter colour and face, and grid.
class WordSearch : public Puzzle
{
public:
    /// Tells the user which words found no place (the text of the message); the program shows a
    /// message box, tests and benchmarks leave it empty.
    using UnplacedNotice = std::function<void(const wxString& message)>;

    /// An empty puzzle for the document reader to fill.
    WordSearch();
    /// Builds from the list in the shape (900 flags, row * 30 + column) and generates at once.
    /// The grid is always 30 x 30; the width, height and last flag are not used.
    WordSearch(WordList& words, int gridWidth, int gridHeight, bool backwards, bool unused,
               std::vector<bool>& mask, UnplacedNotice notice = UnplacedNotice());
    ~WordSearch() override;

    /// Lets the document reader make word searches (kind 3).
    static void Register(QuestionFactory& factory);

    void Print(wxDC& dc, int x, int y, const PageUnderlay& underlay) override;
    void Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY) override;
    bool Save(TagWriter& out) override;
    bool Read(TagReader& in) override;
    /// A number of columns and of rows: 25 page units each.
    void SetSize(int columns, int rows) override;
    /// Builds the grid anew: new shuffle, placement and fill.
    void Regenerate() override;
    void Rescale(double xScale, double yScale) override;
    /// The reach of the answer outlines past the letters, at the puzzle's scale.
    wxSize GetOverhang() const override;

    /// Makes a new grid and hides the words in it, one word for those that read the same in
    /// capitals (the list keeps only that one); always true.
    bool GenerateWordSearch();
    /// Sets both backward flags to the first argument; the second is not used.
    void SetOptions(bool backwards, bool unused);
    bool GetBackwardUpDown() const { return m_backwardUpDown; }
    bool GetBackwardDiagonal() const { return m_backwardDiagonal; }

    WordList& GetWords() { return m_words; }
    /// The words of the last generation that found no place, in the order they were tried.
    const std::vector<wxString>& GetUnplacedWords() const { return m_unplaced; }
    void SetUnplacedNotice(UnplacedNotice notice) { m_notice = std::move(notice); }
    /// Words without a place that the message names, one a line; the rest are counted.
    static constexpr size_t NamedUnplacedWords = 10;
    /// The text that reports words without a place.
    static wxString UnplacedWordsMessage(const std::vector<wxString>& words);

    /// A word of the list (as listed) left out of the puzzle: another word of the list (as
    /// listed, and kept) reads the same in capitals, and a grid holds them as one word.
    struct MergedWord
    {
        wxString word;
        wxString kept;
    };
    /// The list with one word for all those that read the same in capitals ("cat", "Cat"): the
    /// first of them in the user's order stays, with its clue. The user's order is `order` (the
    /// words as the user listed them), then the list's order for words it leaves out; `merged`
    /// follows it too.
    struct OneWordEach
    {
        WordList words;
        std::vector<MergedWord> merged;
    };
    static OneWordEach MergeSameCapitals(const WordList& words,
                                         const std::vector<wxString>& order = {});
    /// The text that reports words merged with another.
    static wxString MergedWordsMessage(const std::vector<MergedWord>& words);

    /// A word of the list (as listed) that lies inside another (as listed), read forwards or
    /// backwards; a solver finds the inner word there too, wherever it is hidden.
    struct WordInside
    {
        wxString word;
        wxString outer;
    };
    /// Every word of the list inside another, in the list's order; a word and its reverse
    /// (DOG, GOD) are named once, and the same word in two cases not at all.
    static std::vector<WordInside> WordsInsideOthers(const WordList& words);
    /// The text that reports words inside others.
    static wxString WordsInsideOthersMessage(const std::vector<WordInside>& words);

    wxColour GetLetterColour() const { return m_letterColour; }
    void SetLetterColour(const wxColour& colour);
    wxString GetLetterFontStyle() const { return m_letterFontStyle; }
    void SetLetterFontStyle(const wxString& face);

    double GetXScale() const { return m_xScale; }
    double GetYScale() const { return m_yScale; }
    const WordSearchGrid* GetGrid() const { return m_grid.get(); }

private:
    void SetDefaults();
    /// The grid draws its letters in the puzzle's colour and face: one look for a new puzzle
    /// and for the same puzzle read again from its file, which keeps only the face's name.
    void GiveGridTheLetterLooks();
    void DrawGrid(wxDC& dc, double zoom, int x, int y);
    /// Width and height of the letters of a grid that was read, 25 units a column and a row.
    wxSize LetterArea() const;

    double m_xScale = 1.0;
    double m_yScale = 1.0;
    wxColour m_letterColour;
    wxString m_letterFontStyle;
    bool m_backwardUpDown = false;
    bool m_backwardDiagonal = false;
    WordList m_words;
    std::vector<bool> m_mask;
    std::unique_ptr<WordSearchGrid> m_grid;
    std::vector<wxString> m_unplaced;
    UnplacedNotice m_notice;

    wxDECLARE_CLASS(WordSearch);
};

} // namespace vellomy
