#include "wordsearch/WordSearchBuilder.h"

#include "puzzles/EditWordListDialog.h"
#include "view/MessageBox.h"
#include "wordsearch/WordSearchDesign.h"
#include "wordsearch/WordSearchDesignFile.h"
#include "wordsearch/WordSearchWizard.h"

namespace vellomy
{

WordSearchBuilder::WordSearchBuilder(WordSearch::UnplacedNotice notice)
    : m_notice(std::move(notice))
{
}

WordSearch::UnplacedNotice WordSearchBuilder::MessageBoxNotice()
{
    return [](const wxString& message) { MessageBox::Show(message, "Message"); };
}

PuzzleBuild WordSearchBuilder::Build(EditWordListDialog& page, const WordList& words)
{
    std::vector<bool> shape(WordSearchDesignFile::Boxes, false);
    if (auto* design = dynamic_cast<WordSearchDesign*>(page.GetPrev()))
        shape = design->GetGrid();
    // A grid holds words that read the same in capitals once, the one the user listed first;
    // the user learns which were merged.
    WordSearch::OneWordEach oneEach = WordSearch::MergeSameCapitals(words, page.GetWordOrder());
    if (!oneEach.merged.empty() && m_notice)
        m_notice(WordSearch::MergedWordsMessage(oneEach.merged));
    // These words read more than once however they are hidden: the user may want to change them.
    const std::vector<WordSearch::WordInside> inside = WordSearch::WordsInsideOthers(oneEach.words);
    if (!inside.empty() && m_notice)
        m_notice(WordSearch::WordsInsideOthersMessage(inside));
    WordList& list = oneEach.words;
    PuzzleBuild build;
    build.puzzle = std::make_unique<WordSearch>(list, 30, 30, true, true, shape, m_notice);
    build.successful = true;
    return build;
}

void WordSearchBuilder::SetPuzzle(EditWordListDialog& page, Puzzle* puzzle)
{
    if (auto* wizard = dynamic_cast<WordSearchWizard*>(page.GetParent()))
        wizard->SetPuzzle(static_cast<WordSearch*>(puzzle));
}

} // namespace vellomy
