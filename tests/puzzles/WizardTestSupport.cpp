/*
 * Implements a fake puzzle and builder and drives a wizard by its buttons. Build() logs the word
 * list and hands over a new FakePuzzle, whose constructor and destructor keep the live count that
 * Alive() reports; SetPuzzle() logs the puzzle passed to it.
 */
#include "WizardTestSupport.h"

#include "puzzles/EditWordListDialog.h"
#include "support/ModalRun.h"

#include <gtest/gtest.h>

namespace vellomy::test
{

namespace
{
int alive = 0;
}

FakePuzzle::FakePuzzle(int width, int height)
{
    m_width = m_buildWidth = width;
    m_height = m_buildHeight = height;
    ++alive;
}

FakePuzzle::~FakePuzzle()
{
    --alive;
}

int FakePuzzle::Alive()
{
    return alive;
}

FakeBuilder::FakeBuilder(std::shared_ptr<Log> log, bool removesBlanks, wxSize size)
    : m_log(std::move(log)), m_removesBlanks(removesBlanks), m_size(size)
{
}

PuzzleBuild FakeBuilder::Build(EditWordListDialog&, const WordList& words)
{
    m_log->lists.push_back(words);
    PuzzleBuild build;
    build.puzzle = std::make_unique<FakePuzzle>(m_size.x, m_size.y);
    // A failing build still returns a puzzle, and the message and caption are set on success too.
    build.successful = !fail;
    build.message = "could not build";
    build.caption = "Failed";
    return build;
}

void FakeBuilder::SetPuzzle(EditWordListDialog&, Puzzle* puzzle)
{
    m_log->recorded.push_back(puzzle);
}

void ClickNext(wxWizard& wizard)
{
    // Next and Finish share this id. A failed ASSERT leaves only this helper, not the calling
    // test.
    wxWindow* next = wizard.FindWindow(wxID_FORWARD);
    ASSERT_NE(next, nullptr);
    Click(next);
}

void ClickBack(wxWizard& wizard)
{
    wxWindow* back = wizard.FindWindow(wxID_BACKWARD);
    ASSERT_NE(back, nullptr);
    Click(back);
}

bool CanGoBack(wxWizard& wizard)
{
    wxWindow* back = wizard.FindWindow(wxID_BACKWARD);
    return back && back->IsEnabled();
}

void StartAt(wxWizard& wizard, wxWizardPage* page)
{
    ASSERT_TRUE(wizard.ShowPage(page, true));
}

void FillRows(EditWordListDialog& page, const std::vector<WordRow>& rows)
{
    page.SetRows(rows);
}

} // namespace vellomy::test
