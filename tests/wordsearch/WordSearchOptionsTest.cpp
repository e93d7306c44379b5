/*
 * Tests the dialog that sets a word search's letter colour and font, both alone and through
 * EditPuzzle, which loads a puzzle's values into it and writes them back on OK. ShowModal and
 * EditPuzzle block until the dialog ends, so each test first queues with ModalAnswerer what is to
 * happen inside and only then makes the call that opens it. The fixture builds a new puzzle for
 * each test, and the frame comes from its base class.
 */
#include "wordsearch/WordSearchOptions.h"
#include "support/ModalAnswerer.h"
#include "support/ModalRun.h"
#include "view/ColourPickerCtrl.h"
#include "view/FontComboCtrl.h"
#include "view/SharedDialogFixture.h"
#include "wordsearch/WordSearch.h"

#include <gtest/gtest.h>

#include <memory>

namespace vellomy
{
namespace
{

using test::ModalAnswerer;

const long Style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// As the page view makes it.
std::unique_ptr<WordSearchOptions> MakeDialog(wxWindow* parent = nullptr)
{
    return std::make_unique<WordSearchOptions>(parent, 10000, "Word Search Options",
                                               wxDefaultPosition, wxSize(600, 600), Style);
}

// A face that the font box lists, other than the one it starts with.
wxString SomeInstalledFace()
{
    // An empty result means that Arial is the only face listed, and a test for a changed face
    // would then have nothing to change to.
    for (const wxString& face : FontComboCtrl::GetAvailableFontNames())
        if (face != "Arial")
            return face;
    return wxString();
}

class WordSearchOptionsTest : public test::SharedDialogFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first, as it provides the frame that the dialogs use as parent.
        SharedDialogFixture::SetUp();
        WordList words{{"APPLE", ""}, {"PEAR", ""}, {"PLUM", ""}};
        std::vector<bool> shape(900, true);
        puzzle = std::make_unique<WordSearch>(words, 30, 30, true, true, shape);
    }

    std::unique_ptr<WordSearch> puzzle;
};

TEST_F(WordSearchOptionsTest, StartsBlackInArialAndShowsTheValuesItIsGiven)
{
    auto dialog = MakeDialog(frame);
    EXPECT_EQ(dialog->GetLetterColour(), *wxBLACK);
    EXPECT_EQ(dialog->GetLetterFontStyle(), "Arial");

    const wxString face = SomeInstalledFace();
    ASSERT_FALSE(face.empty());
    dialog->SetLetterColour(wxColour(0, 128, 64));
    dialog->SetLetterFontStyle(face);
    EXPECT_EQ(dialog->GetLetterColour(), wxColour(0, 128, 64));
    EXPECT_EQ(dialog->GetLetterFontStyle(), face);
    // A face that is not installed here is kept as it is.
    dialog->SetLetterFontStyle("No Such Face Anywhere");
    EXPECT_EQ(dialog->GetLetterFontStyle(), "No Such Face Anywhere");
}

TEST_F(WordSearchOptionsTest, UsesTheProgramsColourPickerAndFontBox)
{
    auto dialog = MakeDialog(frame);
    auto* picker =
        dynamic_cast<ColourPickerCtrl*>(dialog->FindWindow(WordSearchOptions::ColourPickerId));
    ASSERT_NE(picker, nullptr);
    auto* fonts = dynamic_cast<FontComboCtrl*>(dialog->FindWindow(WordSearchOptions::FontBoxId));
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->GetSize().x, 175);

    // A click on the colour button opens the shared colour dialog, and its choice is the colour.
    ModalAnswerer answers;
    // The answer has to wait in the queue before the click: ProcessEvent runs the handler at once
    // and returns only after the colour dialog has closed.
    answers.Then(Confirm(wxColour(200, 30, 30)));
    wxCommandEvent click(wxEVT_BUTTON, picker->GetButton()->GetId());
    click.SetEventObject(picker->GetButton());
    picker->GetButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Select A Color"});
    EXPECT_EQ(dialog->GetLetterColour(), wxColour(200, 30, 30));
}

TEST_F(WordSearchOptionsTest, OpensAtItsFittedSize)
{
    auto dialog = MakeDialog(frame);
    EXPECT_NE(dialog->GetSize(), wxSize(600, 600));
    // The opening size is also the smallest, so the dialog can't be made too small for its
    // controls.
    EXPECT_EQ(dialog->GetMinSize(), dialog->GetSize());
    EXPECT_EQ(dialog->GetTitle(), "Word Search Options");
    EXPECT_EQ(dialog->GetId(), 10000);
}

TEST_F(WordSearchOptionsTest, ButtonsEndTheDialog)
{
    for (const auto& [button, result] :
         {std::pair(WordSearchOptions::OkId, 5100), std::pair(WordSearchOptions::CancelId, 5101)})
    {
        auto dialog = MakeDialog(frame);
        ModalAnswerer answers;
        // The click happens inside the modal loop that ShowModal starts below. The id is copied
        // into a capture of its own because a structured binding such as button can't be captured
        // directly in C++17.
        answers.Then(test::ActInside([id = button](wxDialog* shown)
                                     { test::Click(shown->FindWindow(id)); }));
        EXPECT_EQ(dialog->ShowModal(), result);
    }
}

TEST_F(WordSearchOptionsTest, OkGivesThePuzzleTheFaceAndColour)
{
    const wxString face = SomeInstalledFace();
    puzzle->SetLetterColour(wxColour(10, 20, 30));
    puzzle->SetLetterFontStyle("Old Face");
    wxString shownFace;
    wxColour shownColour;
    ModalAnswerer answers;
    answers.Then(test::ActInside(
        [&](wxDialog* shown)
        {
            auto* dialog = static_cast<WordSearchOptions*>(shown);
            // Read before anything is changed, so these show what EditPuzzle loaded from the
            // puzzle. The puzzle itself is examined only after EditPuzzle returns.
            shownFace = dialog->GetLetterFontStyle();
            shownColour = dialog->GetLetterColour();
            dialog->SetLetterFontStyle(face);
            dialog->SetLetterColour(wxColour(0, 0, 255));
            test::Click(dialog->FindWindow(WordSearchOptions::OkId));
        }));
    EXPECT_TRUE(WordSearchOptions::EditPuzzle(frame, *puzzle));
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Word Search Options"});
    EXPECT_EQ(shownFace, "Old Face");
    EXPECT_EQ(shownColour, wxColour(10, 20, 30));
    EXPECT_EQ(puzzle->GetLetterFontStyle(), face);
    EXPECT_EQ(puzzle->GetLetterColour(), wxColour(0, 0, 255));
}

// The puzzle's face was never set, so Arial is its own default, and OK must hand both values back
// unaltered.
TEST_F(WordSearchOptionsTest, OkWithoutChangesKeepsTheValues)
{
    puzzle->SetLetterColour(wxColour(90, 80, 70));
    ModalAnswerer answers;
    answers.Then(test::ActInside([](wxDialog* shown)
                                 { test::Click(shown->FindWindow(WordSearchOptions::OkId)); }));
    EXPECT_TRUE(WordSearchOptions::EditPuzzle(frame, *puzzle));
    EXPECT_EQ(puzzle->GetLetterFontStyle(), "Arial");
    EXPECT_EQ(puzzle->GetLetterColour(), wxColour(90, 80, 70));
}

TEST_F(WordSearchOptionsTest, CancelOrCloseChangesNothing)
{
    const wxString face = SomeInstalledFace();
    for (bool close : {false, true})
    {
        // Set again in each round. Both values are then changed in the dialog before it is left,
        // so a value written back by Cancel or by closing the window would show.
        puzzle->SetLetterColour(wxColour(1, 2, 3));
        ModalAnswerer answers;
        answers.Then(test::ActInside(
            [&](wxDialog* shown)
            {
                auto* dialog = static_cast<WordSearchOptions*>(shown);
                dialog->SetLetterFontStyle(face);
                dialog->SetLetterColour(wxColour(0, 0, 255));
                if (close)
                    dialog->Close();
                else
                    test::Click(dialog->FindWindow(WordSearchOptions::CancelId));
            }));
        EXPECT_FALSE(WordSearchOptions::EditPuzzle(frame, *puzzle));
        EXPECT_EQ(puzzle->GetLetterFontStyle(), "Arial");
        EXPECT_EQ(puzzle->GetLetterColour(), wxColour(1, 2, 3));
    }
}

} // namespace
} // namespace vellomy
