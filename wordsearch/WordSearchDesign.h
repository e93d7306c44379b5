#pragma once
// The word search wizard's page on which the user paints the shape of the puzzle.
#include "filesafety/FilePath.h"
#include "filesafety/SaveChoice.h"
#include "wordsearch/WordSearchGrid.h"

#include <wx/wizard.h>

#include <vector>

namespace vellomy
{

class WordSearchDesignGridPanel;

/// The shape designer: 30 x 30 square boxes that the user fills and empties with the mouse, with
/// buttons to clear the grid and to open and save ".wsdesign" files. The wizard cannot go on
/// while fewer than 25 boxes are filled.
class WordSearchDesign : public wxWizardPageSimple
{
public:
    /// The shape's boxes: one a cell of the grid the program builds.
    static constexpr int Rows = WordSearchGrid::BuiltSize;
    static constexpr int Columns = WordSearchGrid::BuiltSize;
    static constexpr int MinimumFilled = 25;
    static constexpr int SaveDesignId = 4445;
    static constexpr int OpenDesignId = 4446;
    static constexpr int ClearAllId = 4447;
    /// The side of a box where the screen has room for it.
    static constexpr int LargestBoxSide = 25;
    /// The side the boxes shrink to at most on a small screen: still easy to hit with the
    /// pointer and to paint across.
    static constexpr int SmallestBoxSide = 12;

    explicit WordSearchDesign(wxWizard* wizard);

    /// One flag per box, index row * 30 + column, true for a filled box.
    std::vector<bool> GetGrid() const;
    /// Sets box k from flag k (flags past the 900th are ignored) and repaints the page once.
    void SetGrid(const std::vector<bool>& shape);
    /// Box k = row * 30 + column.
    WordSearchDesignGridPanel* GetBox(int k) const { return m_boxes.at(k); }

    /// The side of every box.
    int GetBoxSide() const { return m_boxSide; }
    /// The side of the boxes of a grid `gridHeight` pixels tall, within the smallest and the
    /// largest side.
    static int BoxSideFor(int gridHeight);
    /// Sizes the boxes so that the page is at most `pageHeight` pixels tall, as far as the
    /// smallest side allows.
    void FitToHeight(int pageHeight);

    /// True when the shape has at least 25 filled boxes.
    static bool HasEnoughFilled(const std::vector<bool>& shape);
    /// The folder both file dialogs start in: the word-list dialogs' folder, "Vellomy" in the
    /// user's documents folder.
    static wxString DefaultFolder();
    /// The path with ".wsdesign" added when the name has no extension: the file dialog returns
    /// the name as typed.
    static FilePath WithDesignExtension(const FilePath& path);

    /// Writes the shape to the file chosen in the save dialog (`typed`: adding the extension and
    /// asking before it replaces a file of that name, which the dialog did not ask about), over
    /// only what the user agreed to replace; tells the user when the file cannot be written.
    /// False when nothing was written.
    bool SaveDesign(const SaveChoice& typed);
    /// Applies the file to the boxes and repaints; on a file that cannot be read, says so and
    /// changes no box. False then.
    bool OpenDesign(const FilePath& path);

    void OnNextPage(wxWizardEvent& event);
    void OnClearAll(wxCommandEvent& event);
    void OnOpenDesign(wxCommandEvent& event);
    void OnSaveDesign(wxCommandEvent& event);

private:
    void SetBoxSide(int side);

    /// The boxes are child windows of the grid panel; the vector only refers to them.
    std::vector<WordSearchDesignGridPanel*> m_boxes;
    wxWindow* m_gridPanel = nullptr;
    int m_boxSide = LargestBoxSide;

    wxDECLARE_CLASS(WordSearchDesign);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
