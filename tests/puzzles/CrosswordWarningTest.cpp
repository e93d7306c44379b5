#include "puzzles/CrosswordWarning.h"
#include "puzzles/CrosswordDialogReporter.h"
#include "puzzles/CrosswordPuzzle.h"
#include "support/CutControls.h"
#include "support/ModalAnswerer.h"
#include "support/ModalRun.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/progdlg.h>

namespace vellomy
{
namespace
{

using Rows = std::vector<std::pair<wxString, wxString>>;

Rows RowsOf(wxDialog* dialog)
{
    Rows rows;
    auto* warning = dynamic_cast<CrosswordWarning*>(dialog);
    if (!warning)
        return rows;
    wxListView* list = warning->GetList();
    for (long i = 0; i < list->GetItemCount(); ++i)
        rows.emplace_back(list->GetItemText(i, 0), list->GetItemText(i, 1));
    return rows;
}

TEST(CrosswordWarningTest, ListsEveryWordWithItsReason)
{
    const std::map<wxString, wxString> reasons = {
        {"ZEBRA", "Algorithm could not place word given current word list."},
        {"DOG", "Word contains no letters to cross with."},
    };
    Rows rows;
    test::ModalAnswerer answerer;
    answerer.Then(
        [&rows](wxDialog* dialog)
        {
            rows = RowsOf(dialog);
            return wxID_OK;
        });
    CrosswordDialogReporter reporter;
    reporter.ShowUnplacedWords(reasons);
    EXPECT_EQ(answerer.Seen(), std::vector<wxString>{"Unable to add words"});
    EXPECT_EQ(rows, (Rows{{"DOG", "Word contains no letters to cross with."},
                          {"ZEBRA", "Algorithm could not place word given current word list."}}));
}

// The first line of the message is wider than the dialog: it wraps, and the message must be as
// tall as all its lines, down to "of the word list may allow them to be included."
TEST(CrosswordWarningTest, TheMessageShowsAllItsLines)
{
    CrosswordWarning warning(nullptr, {{"DOG", "Word contains no letters to cross with."}});
    std::vector<std::string> cut{"not shown"};
    test::ModalAnswerer answers;
    answers.Then(test::ActInside(
        [&cut](wxDialog* shown)
        {
            cut = test::CutControlsOnceShown(shown);
            test::ClickButton(shown, CrosswordWarning::OkId);
        }));
    warning.ShowModal();
    EXPECT_TRUE(cut.empty()) << cut.front();
}

TEST(CrosswordWarningTest, EmptyListAndOkButton)
{
    CrosswordWarning warning(nullptr, {});
    EXPECT_EQ(warning.GetList()->GetItemCount(), 0);
    EXPECT_EQ(warning.GetList()->GetColumnCount(), 2);
    wxWindow* ok = warning.FindWindow(CrosswordWarning::OkId);
    ASSERT_NE(ok, nullptr);
    // A real modal run, ended by a click on OK from inside its loop.
    warning.CallAfter(
        [ok]
        {
            wxCommandEvent click(wxEVT_BUTTON, CrosswordWarning::OkId);
            click.SetEventObject(ok);
            ok->GetEventHandler()->ProcessEvent(click);
        });
    EXPECT_EQ(warning.ShowModal(), wxID_OK);
}

TEST(CrosswordWarningTest, BuildingShowsTheWordsLeftOut)
{
    Rows rows;
    test::ModalAnswerer answerer;
    answerer.Then(
        [&rows](wxDialog* dialog)
        {
            rows = RowsOf(dialog);
            return wxID_CANCEL; // closing the dialog is the same as OK
        });
    WordList list{{"CAT", ""}, {"TOP", ""}, {"XYZ", ""}};
    CrosswordPuzzle puzzle(list, true, std::make_unique<CrosswordDialogReporter>());
    EXPECT_TRUE(puzzle.IsSuccessful());
    EXPECT_EQ(rows, (Rows{{"XYZ", "Word contains no letters to cross with."}}));
    EXPECT_EQ(answerer.Pending(), 0u);
    EXPECT_EQ(puzzle.GetWordsAndClues().count("XYZ"), 0u);
}

/// The messages of the progress dialogs on the screen.
std::vector<wxString> ProgressShown()
{
    std::vector<wxString> messages;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* progress = dynamic_cast<wxGenericProgressDialog*>(window);
            progress && progress->IsShown())
            messages.push_back(progress->GetTitle() + " " + progress->GetMessage());
    return messages;
}

TEST(CrosswordWarningTest, ProgressComesAndGoes)
{
    const std::vector<wxString> shown{
        "Progress... Generating Puzzle (this can take up to a minute)..."};
    CrosswordDialogReporter reporter;
    reporter.BeginAttempts(700);
    EXPECT_EQ(ProgressShown(), shown);
    reporter.Pulse();
    reporter.Pulse();
    EXPECT_EQ(ProgressShown(), shown);
    reporter.EndAttempts();
    EXPECT_TRUE(ProgressShown().empty());
    reporter.Pulse(); // after the end: nothing to pulse, nothing comes back
    EXPECT_TRUE(ProgressShown().empty());
}

} // namespace
} // namespace vellomy
