#pragma once
#include "puzzles/PuzzleBuilder.h"

namespace vellomy
{

/// Builds the puzzles of the crossword, framework, quotation and magic-square wizards and hands
/// them to the wizard that holds the page.
class StandardPuzzleBuilder : public PuzzleBuilder
{
public:
    static const wxString CrosswordFailedMessage;

    explicit StandardPuzzleBuilder(int kind);

    /// Whether the kind is one this builder makes.
    static bool Handles(int kind);

    bool RemovesBlanks() const override;
    PuzzleBuild Build(EditWordListDialog& page, const WordList& words) override;
    void SetPuzzle(EditWordListDialog& page, Puzzle* puzzle) override;

private:
    int m_kind;
};

} // namespace vellomy
