#include "puzzles/StandardPuzzleBuilder.h"

#include "puzzles/CrosswordDialogReporter.h"
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/CrosswordWizard.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/PuzzleKind.h"

namespace vellomy
{

const wxString StandardPuzzleBuilder::CrosswordFailedMessage =
    "Some of your words could not be fit into the crossword.\nAdd more words to your word list "
    "and try again.";

StandardPuzzleBuilder::StandardPuzzleBuilder(int kind) : m_kind(kind) {}

bool StandardPuzzleBuilder::Handles(int kind)
{
    return kind == KindCrossword || kind == KindFramework;
}

bool StandardPuzzleBuilder::RemovesBlanks() const
{
    return m_kind == KindCrossword || m_kind == KindFramework;
}

PuzzleBuild StandardPuzzleBuilder::Build(EditWordListDialog&, const WordList& words)
{
    PuzzleBuild build;
    switch (m_kind)
    {
    case KindCrossword:
    case KindFramework:
    {
        auto puzzle = std::make_unique<CrosswordPuzzle>(
            words, m_kind == KindCrossword, std::make_unique<CrosswordDialogReporter>());
        build.successful = puzzle->IsSuccessful();
        if (build.successful)
            puzzle->SetIsShadow(true);
        build.message = CrosswordFailedMessage;
        build.caption = m_kind == KindCrossword ? "Could not make a crossword puzzle."
                                                : "Could not make a criss-cross puzzle.";
        build.puzzle = std::move(puzzle);
        break;
    }
    default:
        break;
    }
    return build;
}

void StandardPuzzleBuilder::SetPuzzle(EditWordListDialog& page, Puzzle* puzzle)
{
    switch (m_kind)
    {
    case KindCrossword:
    case KindFramework:
        if (auto* wizard = wxDynamicCast(page.GetParent(), CrosswordWizard))
            wizard->SetPuzzle(static_cast<CrosswordPuzzle*>(puzzle));
        break;
    default:
        break;
    }
}

} // namespace vellomy
