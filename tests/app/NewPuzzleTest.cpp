/*
 * Tests a dialog that lists six kinds of project as icons and gives back the index of the chosen
 * one, or -1 for none. The NewPuzzleTest cases build the dialog directly and read its list,
 * description and link. The NewPuzzleAsk cases go through NewPuzzle::Ask, which does not return
 * until the dialog closes, so what to do inside it is queued in a ModalAnswerer beforehand. One
 * index serves for a project's place in the list, its caption, its description and the result.
 */
#include "app/newpuzzle.h"

#include "app/WebHost.h"
#include "support/CutControls.h"
#include "support/ModalRun.h"

#include <gtest/gtest.h>
#include <wx/hyperlink.h>

namespace vellomy
{
namespace
{

// The cast is unchecked, so it is only for the dialog that Ask opens, not for the message boxes
// that may come up over it.
NewPuzzle* AsNew(wxDialog* dialog)
{
    return static_cast<NewPuzzle*>(dialog);
}

// Sets both state bits, named again in the mask, as a click on the item would. The list reports
// the change to the dialog, which is how the project and its description follow without a mouse.
void Select(NewPuzzle* dialog, int item)
{
    dialog->GetProjectList()->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// Sends the event of a double click or Enter. It does not select the item, so callers select it
// first, and the index is filled in by hand because an event made here knows no item.
void Activate(NewPuzzle* dialog, int item)
{
    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, NewPuzzle::ListId);
    event.SetEventObject(dialog->GetProjectList());
    event.m_itemIndex = item;
    dialog->GetProjectList()->HandleWindowEvent(event);
}

TEST(NewPuzzleTest, ListsTheSixProjectsWithTheirPictures)
{
    NewPuzzle dialog(nullptr, NewPuzzle::DialogId, "New Puzzle", wxDefaultPosition,
                     wxSize(600, 400), wxDEFAULT_DIALOG_STYLE);
    // No project is chosen yet; 0 could not say so, being the first project.
    EXPECT_EQ(dialog.GetProjectID(), -1);
    // 600 x 400, grown where the longest description needs more height.
    EXPECT_EQ(dialog.GetSize().x, 600);
    EXPECT_GE(dialog.GetSize().y, 400);
    wxListCtrl* list = dialog.GetProjectList();
    EXPECT_EQ(list->GetId(), 10001);
    EXPECT_TRUE(list->HasFlag(wxLC_ICON));
    EXPECT_TRUE(list->HasFlag(wxLC_SINGLE_SEL));
    struct Item
    {
        const char* caption;
        int image;
    };
    // The picture numbers do not follow the list's order: the first item, Magic Square, shows
    // picture 3 and the last, Empty Project, picture 0.
    const Item items[] = {{"Magic Square", 3},     {"Crossword Puzzle", 1}, {"Word Search", 2},
                          {"Quotation Puzzle", 5}, {"Framework Puzzle", 4}, {"Empty Project", 0}};
    ASSERT_EQ(list->GetItemCount(), 6);
    for (int i = 0; i < 6; ++i)
    {
        wxListItem item;
        item.SetId(i);
        // The mask names the fields that GetItem is asked to fill in.
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
        ASSERT_TRUE(list->GetItem(item));
        EXPECT_EQ(item.GetText(), items[i].caption);
        EXPECT_EQ(item.GetImage(), items[i].image);
    }
    wxImageList* images = list->GetImageList(wxIMAGE_LIST_NORMAL);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->GetImageCount(), 6);
    EXPECT_EQ(images->GetSize(), wxSize(48, 48));
    wxString description = dialog.GetDescriptionText()->GetLabel();
    description.Replace("\n", " "); // wrapped at 150 pixels
    EXPECT_EQ(description, "Select a puzzle to create.");
}

TEST(NewPuzzleTest, SelectingAProjectShowsItsDescription)
{
    NewPuzzle dialog(nullptr, NewPuzzle::DialogId, "New Puzzle", wxDefaultPosition,
                     wxSize(600, 400), wxDEFAULT_DIALOG_STYLE);
    for (int project = 0; project < NewPuzzle::ProjectCount; ++project)
    {
        Select(&dialog, project);
        EXPECT_EQ(dialog.GetProjectID(), project);
        wxString shown = dialog.GetDescriptionText()->GetLabel();
        // Wrapping put line breaks into the label, so they become spaces again before the
        // comparison.
        shown.Replace("\n", " ");
        EXPECT_EQ(shown, NewPuzzle::GetDescription(project));
    }
    EXPECT_TRUE(NewPuzzle::GetDescription(5).StartsWith("Use this template"));
    // The projects run from 0 to 5, so 6 is the first index past the end and gives an empty text.
    EXPECT_EQ(NewPuzzle::GetDescription(6), "");
}

TEST(NewPuzzleTest, DeselectingKeepsTheLastDescription)
{
    NewPuzzle dialog(nullptr, NewPuzzle::DialogId, "New Puzzle", wxDefaultPosition,
                     wxSize(600, 400), wxDEFAULT_DIALOG_STYLE);
    Select(&dialog, 2);
    // A state of 0 under the selected bit clears that bit alone. The project stays 2: GetProjectID
    // tells the last choice, not what is selected now.
    dialog.GetProjectList()->SetItemState(2, 0, wxLIST_STATE_SELECTED);
    EXPECT_EQ(dialog.GetProjectID(), 2);
    EXPECT_TRUE(dialog.GetDescriptionText()->GetLabel().StartsWith("Create a grid of letters"));
}

// At its fixed 600 x 400 the box cut the last lines of the magic square's description.
TEST(NewPuzzleAsk, EveryDescriptionShowsWhole)
{
    std::vector<std::string> cut;
    test::ModalAnswerer answers;
    answers.Then(test::ActInside(
        [&cut](wxDialog* d)
        {
            for (int project = 0; project < NewPuzzle::ProjectCount; ++project)
            {
                // Each description has its own length, so the controls are measured again after
                // every selection.
                Select(AsNew(d), project);
                for (const std::string& control : test::CutControlsOnceShown(d))
                    cut.push_back(NewPuzzle::GetCaption(project).ToStdString() + ": " + control);
            }
            // Without this the dialog would stay open and Ask would not return.
            test::Click(d->FindWindow(NewPuzzle::CancelId));
        }));
    NewPuzzle::Ask(nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(cut.empty()) << cut.front();
}

TEST(NewPuzzleAsk, OkAfterChoosingGivesTheProject)
{
    test::ModalAnswerer answers;
    answers.Then(test::ActInside(
        [](wxDialog* d)
        {
            EXPECT_EQ(d->GetTitle(), "New Puzzle");
            EXPECT_EQ(d->GetId(), NewPuzzle::DialogId);
            EXPECT_EQ(d->GetSize().x, 600);
            EXPECT_GE(d->GetSize().y, 400);
            Select(AsNew(d), NewPuzzle::Crossword);
            test::Click(d->FindWindow(NewPuzzle::OkId));
        }));
    EXPECT_EQ(NewPuzzle::Ask(nullptr), NewPuzzle::Crossword);
}

TEST(NewPuzzleAsk, ActivatingAnItemChoosesIt)
{
    test::ModalAnswerer answers;
    answers.Then(test::ActInside(
        [](wxDialog* d)
        {
            Select(AsNew(d), NewPuzzle::EmptyProject);
            // No click on OK follows: the activation itself has to close the dialog with the
            // project.
            Activate(AsNew(d), NewPuzzle::EmptyProject);
        }));
    EXPECT_EQ(NewPuzzle::Ask(nullptr), NewPuzzle::EmptyProject);
}

TEST(NewPuzzleAsk, OkWithoutAChoiceAsksForOneAndStaysOpen)
{
    test::ModalAnswerer answers;
    // Answers are used in the order they are queued: the first acts in the dialog, the other two
    // close the message boxes its two OK clicks bring up. Each click returns once its box is
    // answered, so the line after it sees the dialog alone again.
    answers
        .Then(test::ActInside(
            [](wxDialog* d)
            {
                test::Click(d->FindWindow(NewPuzzle::OkId)); // answered by the message below
                EXPECT_TRUE(d->IsModal());
                // after a deselection OK looks at the list, not at the last description
                Select(AsNew(d), NewPuzzle::WordSearch);
                AsNew(d)->GetProjectList()->SetItemState(NewPuzzle::WordSearch, 0,
                                                         wxLIST_STATE_SELECTED);
                test::Click(d->FindWindow(NewPuzzle::OkId));
                EXPECT_TRUE(d->IsModal());
                test::Click(d->FindWindow(NewPuzzle::CancelId));
            }))
        .Then(
            [](wxDialog* box)
            {
                EXPECT_EQ(box->GetTitle(), "Error");
                return static_cast<int>(wxID_OK);
            })
        .ThenReturn(wxID_OK);
    EXPECT_EQ(NewPuzzle::Ask(nullptr), -1);
    // Entry 0 is the dialog itself; 1 and 2 are the messages, one for each refused OK.
    ASSERT_EQ(answers.Seen().size(), 3u);
    EXPECT_EQ(answers.Seen()[1], "Please select a puzzle type.");
    EXPECT_EQ(answers.Seen()[2], "Please select a puzzle type.");
}

TEST(NewPuzzleAsk, CancelAndEscapeChooseNothing)
{
    const std::function<void(wxDialog*)> ways[] = {
        [](wxDialog* d) { test::Click(d->FindWindow(NewPuzzle::CancelId)); },
        [](wxDialog* d) { test::PressEscape(d); },
    };
    for (const auto& way : ways)
    {
        test::ModalAnswerer answers;
        answers.Then(test::ActInside(
            [way](wxDialog* d)
            {
                // With a project selected, the -1 below shows that leaving drops a choice already
                // made.
                Select(AsNew(d), NewPuzzle::Quotation);
                way(d);
            }));
        EXPECT_EQ(NewPuzzle::Ask(nullptr), -1);
    }
}

TEST(NewPuzzleTest, TheLinkLeadsToTheSuggestionPage)
{
    NewPuzzle dialog(nullptr, NewPuzzle::DialogId, "New Puzzle", wxDefaultPosition,
                     wxSize(600, 400), wxDEFAULT_DIALOG_STYLE);
    auto* link = dynamic_cast<wxHyperlinkCtrl*>(dialog.FindWindow("hyperlink"));
    // Null here means either that no window has this name or that it is not a hyperlink.
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetLabel(), "Click here to suggest a new puzzle category");
    EXPECT_EQ(link->GetURL(), WebHost::GetBase() + "/suggest/suggest.php");
}

} // namespace
} // namespace vellomy
