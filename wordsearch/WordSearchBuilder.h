#pragma once
// How the word search wizard's word-list page makes its word search.
#include "puzzles/PuzzleBuilder.h"
#include "wordsearch/WordSearch.h"

namespace vellomy
{

/// Builds a word search from the word list (blanks removed) in the shape painted on the page
/// before the word-list page, read afresh at every build, with backward placements on; words
/// inside other words and words that find no place are told through the notice. Building never
/// fails.
class WordSearchBuilder : public PuzzleBuilder
{
public:
    /// The program tells the user in a message box ("Message").
    explicit WordSearchBuilder(WordSearch::UnplacedNotice notice = MessageBoxNotice());

    static WordSearch::UnplacedNotice MessageBoxNotice();

    bool RemovesBlanks() const override { return true; }
    PuzzleBuild Build(EditWordListDialog& page, const WordList& words) override;
    /// Records the word search with the page's wizard (a WordSearchWizard).
    void SetPuzzle(EditWordListDialog& page, Puzzle* puzzle) override;

private:
    WordSearch::UnplacedNotice m_notice;
};

} // namespace vellomy
