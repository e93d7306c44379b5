#pragma once
// How the word-list page makes the puzzle of its kind and hands it to its wizard.
#include "document/Puzzle.h"
#include "document/WordList.h"

#include <wx/string.h>

#include <memory>

namespace vellomy
{

class EditWordListDialog;

/// What one build gave: the puzzle (which may exist even when the build failed) and, on failure,
/// the message and caption to show.
struct PuzzleBuild
{
    std::unique_ptr<Puzzle> puzzle;
    bool successful = false;
    wxString message;
    wxString caption;
};

/// Builds the puzzle of a word-list page from its checked list. The page owns what is built;
/// the builder tells the page's wizard which puzzle it is to finish with.
class PuzzleBuilder
{
public:
    virtual ~PuzzleBuilder() = default;

    /// Whether blanks leave the words before the build.
    virtual bool RemovesBlanks() const = 0;
    /// Builds from a list of at least one word, none longer than the page allows.
    virtual PuzzleBuild Build(EditWordListDialog& page, const WordList& words) = 0;
    /// Records a successful build with the page's wizard; null when the page is about to destroy
    /// the puzzle recorded before.
    virtual void SetPuzzle(EditWordListDialog& page, Puzzle* puzzle) = 0;
};

} // namespace vellomy
