#pragma once
// The letter grid of a word search: hides words in up to eight directions inside the painted
// shape, fills the rest with random letters, crops itself and draws letters and answer outlines.
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "wordsearch/HiddenWordIndex.h"
#include "wordsearch/WSPlacement.h"
#include "wordsearch/WordSearchCell.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vellomy
{

/// The cells of a word search with the records of its hidden words.
class WordSearchGrid : public wxObject
{
public:
    using Placements = std::multimap<WSPlacement, wxString, wsplacementcomp>;

    /// Columns and rows the cell array can hold.
    static constexpr int MaxSize = 50;
    /// Columns and rows of every grid the program builds, the painted shape's; a grid cropped to
    /// its letters has no more, and a stored one may not either.
    static constexpr int BuiltSize = 30;

    /// How one answer is outlined, in grid units.
    struct Outline
    {
        enum Kind
        {
            None,    ///< a record without a direction draws nothing
            Rounded, ///< rounded rectangle `rect` with corner radius 5.0
            Turned   ///< `size` rectangle centred on `centre`, turned by `angle` radians
        };
        Kind kind = None;
        wxRect rect;
        wxPoint centre;
        wxSize size;
        double angle = 0.0;
    };

    /// A grid of columns x rows; flag row * columns + column of the mask marks the shape's cells.
    /// The first option allows the direction back, the second up and the two backward diagonals.
    WordSearchGrid(int width, int height, bool firstOption, bool secondOption,
                   const std::vector<bool>& mask);
    ~WordSearchGrid() override;

    /// Names the words still to be hidden, so that no placement or fill letter spells one of them
    /// before it is hidden or where it then is not.
    void SetWordsToHide(const std::vector<wxString>& words);
    /// Hides the word in capitals at a random place and direction; false when it found no room.
    /// A place where the new letters would make a word of the list read a second time, in any
    /// of the eight directions a solver looks, is passed over; a word read inside another hidden
    /// word (SUN in VENUS read backwards) cannot be helped and is allowed.
    bool PlaceWord(const wxString& word);
    /// Puts a random capital letter into every empty cell inside the shape. A letter that spells a
    /// word of the list with its neighbours, in any of the eight directions, is drawn again, so
    /// that each word reads only where it was hidden.
    void FillHoles();
    /// Crops to the letters; returns the column span and the row span (last minus first).
    std::pair<int, int> MoveToOrigin();

    /// Draws every cell inside the shape with the cropped grid's corner at (x, y) grid units.
    void Draw(wxDC& dc, double zoom, int x, int y) const;
    /// Draws a red outline around every hidden word.
    void CircleWords(wxDC& dc, int x, int y) const;
    /// How far an outline may reach past the cells of its word, in grid units, its pen included:
    /// the corners of a turned outline stand half its width off the diagonal.
    static int OutlineReach();
    /// The outline of one record, for a word of `length` characters.
    static Outline ComputeOutline(const WSPlacement& placement, int length, int offX, int offY,
                                  int x, int y);

    void SetLetterColour(const wxColour& colour);
    void SetLetterFontStyle(const wxString& face);
    const wxFont& GetLetterFont() const { return m_letterFont; }
    void SetOptions(bool firstOption, bool secondOption);
    bool GetFirstOption() const { return m_firstOption; }
    bool GetSecondOption() const { return m_secondOption; }

    const Placements& GetPlacements() const { return m_placements; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetOffsetX() const { return m_offX; }
    int GetOffsetY() const { return m_offY; }
    /// The cell in array slot (x, y); null outside the array.
    const WordSearchCell* GetCell(int x, int y) const;

    // Write the word from (x, y) in one direction; false when it leaves the grid or meets
    // another letter.
    bool FillAcross(const wxString& word, int x, int y);
    bool FillDown(const wxString& word, int x, int y);
    bool FillDiagonal(const wxString& word, int x, int y);
    bool FillBack(const wxString& word, int x, int y);
    bool FillUp(const wxString& word, int x, int y);
    bool FillDiagonalBack(const wxString& word, int x, int y);
    bool FillDiagonalRightBack(const wxString& word, int x, int y);
    bool FillDiagonalRight(const wxString& word, int x, int y);

    bool Save(TagWriter& out) const;
    /// Called right after the tag name "wordsearchgrid"; true at "/wordsearchgrid", false on a bad
    /// or out-of-range value, a failed placement block or the end of the input. A size beyond
    /// BuiltSize, more cells than such a grid has or more placed words than a word list holds
    /// refuse the input (Utility::Within).
    bool Read(TagReader& in);
    /// Called right after the tag name "wsp"; true at "/wsp". A word longer than a word list's
    /// refuses the input.
    bool ReadInPlacement(TagReader& in);

private:
    /// The cells of a word: its first letter, its direction and its number of letters.
    struct Line
    {
        int x;
        int y;
        int direction;
        int length;
    };

    bool Fill(const wxString& word, int x, int y, int direction);
    bool Allowed(int direction) const;
    bool Fits(const wxString& word, int x, int y, int direction) const;
    /// The cells along the word's line that hold no letter yet.
    std::vector<wxPoint> EmptyCells(const Line& line) const;
    /// The letter of (x, y); 0 outside the grid or in an empty cell.
    wxUniChar LetterAt(int x, int y) const;
    /// True when `word` reads from (x, y) in `direction`, all its cells inside the array.
    bool Reads(const wxString& word, int x, int y, int direction) const;
    /// True when every word of the list that reads along a line through one of `cells` lies
    /// inside a hidden word: a recorded one or the one being placed on `placing`.
    bool ReadsOnlyWhereHidden(const std::vector<wxPoint>& cells, const Line* placing) const;
    bool InsideAHiddenWord(const Line& reading, const Line* placing) const;
    /// Draws the letter of (x, y) again until it spells no word of the list.
    void RedrawUntilNoWord(int x, int y);
    WordSearchCell* Cell(int x, int y) const { return m_cells[x * MaxSize + y].get(); }
    void AppendPlacement(std::string& out, const WSPlacement& p, const wxString& word) const;
    bool Rebuild(std::vector<std::unique_ptr<WordSearchCell>>& read);

    bool m_secondOption;
    bool m_firstOption;
    int m_width;
    int m_height;
    wxFont m_letterFont;
    int m_offX = 0;
    int m_offY = 0;
    Placements m_placements;
    HiddenWordIndex m_words; ///< what must read only where it is hidden
    std::array<std::unique_ptr<WordSearchCell>, MaxSize * MaxSize> m_cells;

    wxDECLARE_CLASS(WordSearchGrid);
};

} // namespace vellomy
