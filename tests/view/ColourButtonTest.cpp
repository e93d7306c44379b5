/*
 * Checks the generic colour button and the picker control that holds it, from a click through the
 * colour dialog to the event that reaches the parent frame. The click is a made-up button event,
 * handled in full before the call returns, so a test must queue the dialog's answers before it
 * clicks. The fixture's frame records the id, colour and source of what arrives. Buttons share one
 * set of colour data, so a choice confirmed through one decides what the dialog of another opens
 * with.
 */
#include "SharedDialogFixture.h"
#include "support/ModalAnswerer.h"
#include "view/ColourPickerCtrl.h"
#include "view/clrpickerg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using vellomy::ColourPickerCtrl;
using vellomy::SharedColourDialog;
using vellomy::wxGenericColourButton;
using vellomy::test::ModalAnswerer;

namespace
{

class ColourButtonTest : public vellomy::test::SharedDialogFixture
{
protected:
    void SetUp() override
    {
        SharedDialogFixture::SetUp();
        picker = new ColourPickerCtrl(frame, 77, wxColour(10, 20, 30));
        // Bound on the frame and not on the picker, so it also proves that the event travels up to
        // the parent window.
        frame->Bind(wxEVT_COLOURPICKER_CHANGED,
                    [this](wxColourPickerEvent& event)
                    {
                        ids.push_back(event.GetId());
                        colours.push_back(event.GetColour());
                        sources.push_back(event.GetEventObject());
                    });
    }

    void ClickButton()
    {
        wxGenericColourButton* button = picker->GetButton();
        // The click bears the inner button's own id, not the picker's 77, so a 77 recorded by the
        // frame must have been put there by the control.
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    ColourPickerCtrl* picker = nullptr;
    // These three grow together, one entry for each event; empty means that the frame heard
    // nothing.
    std::vector<int> ids;
    std::vector<wxColour> colours;
    std::vector<wxObject*> sources;
};

TEST_F(ColourButtonTest, ConfirmedChoiceSetsTheColourAndSendsOneEvent)
{
    ModalAnswerer answers;
    answers.Then(Confirm(wxColour(200, 100, 50)));
    ClickButton();
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Select A Color"});
    EXPECT_EQ(picker->GetColour(), wxColour(200, 100, 50));
    EXPECT_EQ(picker->GetButton()->GetBackgroundColour(), wxColour(200, 100, 50));
    // The control sends it on under its own id; the button's own event goes no further.
    EXPECT_EQ(ids, std::vector<int>{77});
    EXPECT_EQ(colours, std::vector<wxColour>{wxColour(200, 100, 50)});
    EXPECT_EQ(sources, std::vector<wxObject*>{picker});
}

TEST_F(ColourButtonTest, CancelChangesNothingAndSendsNothing)
{
    ModalAnswerer answers;
    answers.ThenReturn(wxID_CANCEL);
    ClickButton();
    EXPECT_EQ(picker->GetColour(), wxColour(10, 20, 30));
    EXPECT_TRUE(ids.empty());
}

TEST_F(ColourButtonTest, ConfirmingTheSameColourStillSendsTheEvent)
{
    ModalAnswerer answers;
    // The dialog confirms the very colour the picker started with: the event follows from
    // confirming, not from a difference between old and new.
    answers.Then(Confirm(wxColour(10, 20, 30)));
    ClickButton();
    EXPECT_EQ(ids.size(), 1u);
}

TEST_F(ColourButtonTest, DialogOpensWithTheColourLastChosenAnywhere)
{
    auto* other = new ColourPickerCtrl(frame, 78, wxColour(0, 0, 255));
    ModalAnswerer answers;
    answers.Then(Confirm(wxColour(1, 2, 3)));
    wxColour shownColour;
    // The second answer looks into the dialog while it is shown, notes the colour it opened with,
    // and then cancels, so the second button must keep its blue.
    answers.Then(
        [&shownColour](wxDialog* shown)
        {
            shownColour = static_cast<wxColourDialog*>(shown)->GetColourData().GetColour();
            return static_cast<int>(wxID_CANCEL);
        });
    // Answers are used in the order they were queued: this click gets the confirmed colour, and
    // the click on the other button gets the one that looks and cancels.
    ClickButton();
    wxCommandEvent click(wxEVT_BUTTON, other->GetButton()->GetId());
    other->GetButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(shownColour, wxColour(1, 2, 3)); // not the clicked button's blue
    EXPECT_EQ(other->GetColour(), wxColour(0, 0, 255));
    // The data shared by the buttons is the dialog's after the last confirmed choice.
    EXPECT_EQ(wxGenericColourButton::GetColourData().GetColour(), wxColour(1, 2, 3));
}

TEST_F(ColourButtonTest, WithoutASharedDialogAClickDoesNothing)
{
    SharedColourDialog::Set(nullptr);
    ClickButton(); // an unanswered dialog would fail the test
    EXPECT_EQ(picker->GetColour(), wxColour(10, 20, 30));
    EXPECT_TRUE(ids.empty());
}

TEST_F(ColourButtonTest, SetColourShowsTheColourWithoutAnEvent)
{
    picker->SetColour(wxColour(0, 128, 0));
    EXPECT_EQ(picker->GetColour(), wxColour(0, 128, 0));
    EXPECT_EQ(picker->GetButton()->GetBackgroundColour(), wxColour(0, 128, 0));
    // The overload for text reports whether it could read the colour. A name it cannot read
    // returns false and leaves the colour set before it in place.
    EXPECT_TRUE(picker->SetColour(wxString("rgb(1, 2, 3)")));
    EXPECT_EQ(picker->GetColour(), wxColour(1, 2, 3));
    EXPECT_FALSE(picker->SetColour(wxString("no such colour")));
    EXPECT_EQ(picker->GetColour(), wxColour(1, 2, 3));
    EXPECT_TRUE(ids.empty());
}

TEST_F(ColourButtonTest, ForegroundIsTheOpaqueInverse)
{
    struct Case
    {
        wxColour colour;
        wxColour foreground;
    };
    // Each channel becomes 255 minus itself, so 10, 100, 200 gives 245, 155, 55. Alpha is not
    // inverted: the 40 of the last case becomes a full 255, or the label would be partly
    // see-through.
    const Case cases[] = {
        {wxColour(0, 0, 0), wxColour(255, 255, 255)},
        {wxColour(255, 255, 255), wxColour(0, 0, 0)},
        {wxColour(10, 100, 200, 40), wxColour(245, 155, 55, 255)},
    };
    wxGenericColourButton* button = picker->GetButton();
    for (const Case& c : cases)
    {
        button->SetColour(c.colour);
        EXPECT_EQ(button->GetForegroundColour(), c.foreground) << c.colour.GetAsString();
    }
}

TEST_F(ColourButtonTest, LabelAndShape)
{
    auto* plain = new wxGenericColourButton(frame, wxID_ANY, wxColour(255, 0, 0));
    EXPECT_EQ(plain->GetLabel(), "");
    // Without a label the button is a square; only the style flag below makes it show the colour's
    // code.
    EXPECT_EQ(plain->GetBestSize().x, plain->GetBestSize().y);

    auto* labelled = new wxGenericColourButton(frame, wxID_ANY, wxColour(255, 0, 0),
                                               wxDefaultPosition, wxDefaultSize, wxCLRP_SHOW_LABEL);
    EXPECT_EQ(labelled->GetLabel(), "#FF0000");
    // An invalid colour has no code to show, so the label is emptied rather than left at the
    // previous one.
    labelled->SetColour(wxNullColour);
    EXPECT_EQ(labelled->GetLabel(), "");
}

TEST_F(ColourButtonTest, SharedDataStartsFullWithGreyCustomColours)
{
    // The data is shared by the buttons, so it is set up afresh here before its starting values
    // are read.
    picker->GetButton()->InitColourData();
    const wxColourData& data = wxGenericColourButton::GetColourData();
    EXPECT_TRUE(data.GetChooseFull());
    // The custom colours form a ramp in steps of 16: entry 0 is black, entry 1 is (16, 16, 16),
    // entry 2 is (32, 32, 32).
    for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i)
        EXPECT_EQ(data.GetCustomColour(i), wxColour(16 * i, 16 * i, 16 * i)) << i;
}

TEST(ColourButtonClassTest, IsCreatableByName)
{
    // No parent window owns an object made by its class name, so the pointer has to delete it. It
    // is built by the default constructor alone, and must already have a usable colour then.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("wxGenericColourButton"));
    auto* button = dynamic_cast<wxGenericColourButton*>(made.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetColour(), *wxBLACK);
}

} // namespace
