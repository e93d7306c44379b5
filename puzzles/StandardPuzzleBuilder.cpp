/*
 * Turns a word list into one kind of puzzle, with the kind fixed when the builder is made. Build
 * returns the puzzle together with its success flag and the message for a failure; SetPuzzle takes
 * a puzzle of the same kind and passes it to the wizard that is the page's parent. Both switch on
 * the same stored kind, which is what makes the downcasts in SetPuzzle valid.
 */
#include "puzzles/StandardPuzzleBuilder.h"

#include "puzzles/CrosswordDialogReporter.h"
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/CrosswordWizard.h"
#include "puzzles/CrosticPuzzle.h"
#include "puzzles/CrosticWizard.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/MagicSquare.h"
#include "puzzles/MagicSquareWizard.h"
#include "puzzles/PhraseEntryWizard.h"
#include "puzzles/PuzzleKind.h"
#include "puzzles/PuzzleMessenger.h"

namespace vellomy
{

const wxString StandardPuzzleBuilder::CrosswordFailedMessage =
    "Some of your words could not be fit into the crossword.\nAdd more words to your word list "
    "and try again.";

namespace
{
// Keeps the reason a build failed for the page, which tells the user.
class FailureMessage : public PuzzleMessenger
{
public:
    // Holds a reference to the build, so it must not outlive the Build call that owns it.
    explicit FailureMessage(PuzzleBuild& build) : m_build(build) {}
    void ShowMessage(const wxString& message, const wxString& caption) override
    {
        m_build.message = message;
        m_build.caption = caption;
    }

private:
    PuzzleBuild& m_build;
};
} // namespace

StandardPuzzleBuilder::StandardPuzzleBuilder(int kind) : m_kind(kind) {}

bool StandardPuzzleBuilder::Handles(int kind)
{
    return kind == KindCrossword || kind == KindFramework || kind == KindQuotation ||
           kind == KindMagicSquare;
}

bool StandardPuzzleBuilder::RemovesBlanks() const
{
    return m_kind == KindCrossword || m_kind == KindFramework;
}

PuzzleBuild StandardPuzzleBuilder::Build(EditWordListDialog& page, const WordList& words)
{
    PuzzleBuild build;
    switch (m_kind)
    {
    case KindCrossword:
    case KindFramework:
    {
        // Both kinds share one class; the flag is true for a crossword and false for a framework.
        auto puzzle = std::make_unique<CrosswordPuzzle>(
            words, m_kind == KindCrossword, std::make_unique<CrosswordDialogReporter>());
        build.successful = puzzle->IsSuccessful();
        if (build.successful)
            puzzle->SetIsShadow(true);
        // Filled in on success as well, so only `successful` tells whether the message applies.
        build.message = CrosswordFailedMessage;
        build.caption = m_kind == KindCrossword ? "Could not make a crossword puzzle."
                                                : "Could not make a criss-cross puzzle.";
        // Moved last, since the calls above still need the pointer. A failed crossword is handed
        // back too, whereas the other kinds return null on failure.
        build.puzzle = std::move(puzzle);
        break;
    }
    case KindQuotation:
    {
        // The quotation comes from the page before, the quotation page.
        auto* phrase = dynamic_cast<PhraseEntryWizard*>(page.GetPrev());
        FailureMessage failure(build);
        // Without a quotation page before this one, the puzzle is built from an empty phrase.
        build.puzzle =
            CrosticPuzzle::Build(phrase ? phrase->GetPhrase() : wxString(), words, failure);
        build.successful = build.puzzle != nullptr;
        break;
    }
    case KindMagicSquare:
    {
        FailureMessage failure(build);
        build.puzzle = MagicSquare::Build(words, failure);
        build.successful = build.puzzle != nullptr;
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
        // Under any other parent the puzzle is passed to nobody.
        if (auto* wizard = dynamic_cast<CrosswordWizard*>(page.GetParent()))
            wizard->SetPuzzle(static_cast<CrosswordPuzzle*>(puzzle));
        break;
    case KindQuotation:
        if (auto* wizard = dynamic_cast<CrosticWizard*>(page.GetParent()))
            wizard->SetPuzzle(static_cast<CrosticPuzzle*>(puzzle));
        break;
    case KindMagicSquare:
        if (auto* wizard = dynamic_cast<MagicSquareWizard*>(page.GetParent()))
            wizard->SetPuzzle(static_cast<MagicSquare*>(puzzle));
        break;
    default:
        break;
    }
}

} // namespace vellomy
