#pragma once
#include "puzzles/CWPlacement.h"
#include "puzzles/CrosswordCell.h"
#include "puzzles/WordClueTag.h"
#include "puzzles/WordListRows.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class wxDC;

namespace vellomy
{

class LetterCounts;
class TagReader;
class TagWriter;

/// The cells of a crossword, the words placed on them and the rules that place further words.
class CrosswordGrid : public wxObject
{
public:
    static constexpr int MaxWidth = 60;
    static constexpr int MaxHeight = 100;
    /// The most cells a stored grid holds: a letter for each letter of the longest list's words,
    /// and no more dark cells than letters (each has a letter left of it).
    static constexpr size_t MaxStoredCells =
        2 * WordClueTag::MaxEntries * WordListRows::MaxWordLength;
    /// Colour of shadows and dark cells until the user picks another.
    static wxColour DefaultFillColour() { return wxColour(150, 150, 150); }

    /// Which start cells `FillOptimal` values. Both choose the same position: a word can only be
    /// placed where it crosses a placed letter, so the cells near letters hold every candidate.
    enum class Search
    {
        NearLetters, ///< only starts from which the word reaches a placed letter
        EveryCell    ///< every cell of the grid in both directions
    };

    /// A start cell, a direction and what a word is worth there (-1: not allowed).
    struct Position
    {
        int x = 0;
        int y = 0;
        bool down = false;
        int value = -1;
    };

    /// An empty grid; sizes are limited to MaxWidth × MaxHeight.
    CrosswordGrid(int width, int height, int hintPercentage);
    /// The copy kept of a finished attempt: size, options, letters, placements and unplaced words.
    /// The cells carry no numbers or flags and roll their hints anew.
    explicit CrosswordGrid(const CrosswordGrid* attempt);
    CrosswordGrid(const CrosswordGrid&) = delete;
    CrosswordGrid& operator=(const CrosswordGrid&) = delete;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool GetIsShadow() const { return m_shadow; }
    wxColour GetFillColour() const { return m_fillColour; }
    int GetHintPercentage() const { return m_hintPercentage; }
    const CWPlacementMap& GetPlacements() const { return m_placements; }
    const CWPlacementMap& GetNumberedPlacements() const { return m_numberedPlacements; }
    const std::vector<wxString>& GetUnplacedWords() const { return m_unplacedWords; }

    /// Makes the grid what a new grid of its size and hint percentage is, down to the order in
    /// which the cells draw their hint lots. Cheap when only words were written since.
    void Reset();

    /// Every letter cell rolls its hint anew.
    void SetHintPercentage(int percentage);
    /// Every letter cell takes the flag; other cells keep theirs.
    void SetIsShadow(bool shadow);
    /// Every cell takes the colour.
    void SetFillColour(const wxColour& colour);

    /// The cell of column x, row y; null outside the grid.
    const CrosswordCell* GetCell(int x, int y) const;
    /// Replaces the cell of a slot by a new one with the letter and number (nothing outside).
    void SetCell(int x, int y, const wxUniChar& letter, int number);

    int ValueAcross(const wxString& word, int x, int y, const LetterCounts& counts) const;
    int ValueDown(const wxString& word, int x, int y, const LetterCounts& counts) const;
    /// The best start for the word: highest value, then nearest the top, then leftmost, and down
    /// before across in one cell. Value -1 when the word fits nowhere.
    Position FindOptimal(const wxString& word, const LetterCounts& counts,
                         Search search = Search::NearLetters) const;

    /// Writes the word; false when it leaves the grid or meets a different letter.
    bool FillAcross(const wxString& word, int x, int y);
    bool FillDown(const wxString& word, int x, int y);
    /// Writes and records the word at its best position and returns its value; -1 when it fits
    /// nowhere (the word is then listed as unplaced and the grid is unchanged).
    int FillOptimal(const wxString& word, const LetterCounts& counts,
                    Search search = Search::NearLetters);

    /// Records a word that the caller wrote itself.
    void InsertNumbering(int x, int y, bool down, const wxString& word);
    /// Numbers the start cells in placement order and returns the numbered placements.
    const CWPlacementMap& FillNumbers();

    /// Removes a written word; a shared cell keeps its letter for the crossing word.
    void Clear(const CWPlacement& placement, int length);
    void ClearAcross(int x, int y, int length);
    void ClearDown(int x, int y, int length);

    /// Marks dark every inner cell whose four neighbours hold letters.
    void FillHoles();
    int FindMinX() const;
    int FindMinY() const;
    int FindWidth() const;
    int FindHeight() const;
    /// Shifts the cells' own coordinates so the letters start at (0, 0); returns the cropped
    /// size in cells (one more than the columns and rows in use). Placements keep theirs.
    wxSize MoveToOrigin();

    void Draw(wxDC& dc, double zoom, int x, int y, bool showAnswers) const;

    /// Writes the grid's block: size, placements, the cells that hold a letter or are dark.
    bool Save(TagWriter& out) const;
    /// Reads the grid's block after its opening tag, up to and including its closing tag. False,
    /// leaving the grid as it was, on a malformed number, a size or cell outside the cell array,
    /// or the end of the input.
    bool Read(TagReader& in);

private:
    /// The drawn cells (holding a letter or dark) by their places, row by row; none when two
    /// share a place or one stands outside the grid.
    std::vector<const CrosswordCell*> CellsByPlace() const;
    /// Fills a run of cells, moved right and down by `offset`, in one colour.
    static void DrawRun(wxDC& dc, const wxRect& run, int offset, const wxColour& colour);
    struct Word;

    int Slot(int x, int y) const { return x * m_height + y; }
    bool Inside(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }
    bool FilledAt(int x, int y) const { return Inside(x, y) && m_cells[Slot(x, y)].GetIsFilled(); }
    void MakeCells();
    int Value(const Word& word, int x, int y, bool down) const;
    Position ScanEveryCell(const Word& word) const;
    Position ScanNearLetters(const Word& word) const;
    bool Fill(const wxString& word, int x, int y, bool down);
    void ClearLine(int x, int y, int length, bool down);
    void ForgetEmptiedSlots();

    CWPlacementMap m_placements;
    CWPlacementMap m_numberedPlacements;
    std::vector<wxString> m_unplacedWords;
    bool m_shadow = true;
    wxColour m_fillColour = DefaultFillColour();
    std::vector<CrosswordCell> m_cells; ///< slot x × height + y
    int m_width;
    int m_height;
    int m_hintPercentage;
    std::vector<int> m_letterSlots; ///< slots of the cells that hold a letter
    bool m_onlyWordsWritten = true; ///< nothing but words changed the cells since they were made

    wxDECLARE_CLASS(CrosswordGrid);
};

} // namespace vellomy
