/*
 * Tests a dialog that edits a shape's border thickness, colour and style and its fill colour. Most
 * tests set values through the setters or send events to the controls, then compare the getters
 * with what the controls show. Where the modal loop matters, an answer is queued first and acts on
 * the dialog once ShowModal runs, ending the loop with a button or a close. The colour picker test
 * has its own fixture, because it opens a second dialog from the first.
 */
#include "view/FormatDialog.h"
#include "SharedDialogFixture.h"
#include "support/HandDriver.h"
#include "support/ModalRun.h"
#include "view/ColourPickerCtrl.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include <memory>

using vellomy::FormatDialog;
using vellomy::test::ActInside;
using vellomy::test::ClickButton;
using vellomy::test::ModalAnswerer;
namespace test = vellomy::test;

namespace
{

// These ids must equal those the dialog gives its controls, since the tests find the buttons and
// the spin button by number.
constexpr int kOkId = 566;
constexpr int kCancelId = 567;
constexpr int kSpinId = 568;

// The label that shows the thickness: the one static text that ends in " pt".
wxStaticText* FindThicknessLabel(wxWindow* window)
{
    // Searches depth first, so the label is found however deeply panels are nested. A null result
    // from one branch lets the search go on with the next sibling.
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            if (text->GetLabel().EndsWith(" pt"))
                return text;
        if (wxStaticText* found = FindThicknessLabel(child))
            return found;
    }
    return nullptr;
}

class FormatDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "view");
        dialog = std::make_unique<FormatDialog>(frame, "Format Shape", wxColour(255, 0, 0));
    }
    void TearDown() override
    {
        // The dialog is a child of the frame but is owned by the unique_ptr. It has to go first;
        // otherwise the frame would delete it and the pointer would delete it a second time.
        dialog.reset();
        frame->Destroy();
    }

    wxSpinButton* Spin() const { return dynamic_cast<wxSpinButton*>(dialog->FindWindow(kSpinId)); }

    // Hands the event straight to the handler without moving the button, so this tests the
    // dialog's reaction to a direction. Real key presses are covered by EveryRealSpinClickCounts.
    void ClickSpin(bool up)
    {
        wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, kSpinId);
        event.SetEventObject(Spin());
        Spin()->GetEventHandler()->ProcessEvent(event);
    }

    wxString ThicknessText() const
    {
        wxStaticText* label = FindThicknessLabel(dialog.get());
        // A readable substitute makes a comparison fail with a clear message instead of crashing
        // on a null label.
        return label ? label->GetLabel() : wxString("(no label)");
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<FormatDialog> dialog;
};

TEST_F(FormatDialogTest, StartsWithBlackPickersSolidAndOnePoint)
{
    EXPECT_EQ(dialog->GetTitle(), "Format Shape");
    EXPECT_EQ(dialog->GetSize(), wxSize(360, 550));
    EXPECT_EQ(dialog->GetBorderColour(), *wxBLACK);
    EXPECT_EQ(dialog->GetFillColour(), *wxBLACK); // the constructor's colour is only kept
    EXPECT_EQ(dialog->GetBorderThickness(), 1);
    EXPECT_EQ(ThicknessText(), "1 pt");
    EXPECT_EQ(dialog->GetBorderStyle(), 100);
}

TEST_F(FormatDialogTest, SpinClicksKeepTheThicknessWithinOneToTen)
{
    struct Case
    {
        int start;
        bool up;
        int expected;
    };
    // A click moves by one and is held at the limit it moves towards. From 15, up gives 10 but
    // down gives 14; from -3, down gives 1 but up gives -2. A number outside the range is
    // therefore not pulled in by a click that leads back towards it.
    const Case cases[] = {
        {10, true, 10}, {10, false, 9}, {1, false, 1},   {1, true, 2},
        {5, true, 6},   {15, true, 10}, {15, false, 14}, {-3, false, 1},
        {-3, true, -2}, {0, false, 1},  {9, true, 10},
    };
    for (const Case& c : cases)
    {
        dialog->SetBorderThickness(c.start);
        // Any position other than 0 will do: it shows that the click itself brings the button back
        // to the middle.
        Spin()->SetValue(7); // wherever the arrows left it
        ClickSpin(c.up);
        EXPECT_EQ(dialog->GetBorderThickness(), c.expected) << c.start << (c.up ? " up" : " down");
        EXPECT_EQ(ThicknessText(), wxString::Format("%d pt", c.expected));
        // Back in the middle of its range, so that the next click in either direction counts.
        wxTheApp->ProcessPendingEvents();
        // Read after the pending events have run, so that a move to the middle put off until the
        // click's handler has returned is seen too.
        EXPECT_EQ(Spin()->GetValue(), 0);
        // With 0 strictly inside the range, the button can move both ways. At either end, clicks
        // in one direction would change nothing and send no event.
        EXPECT_LT(Spin()->GetMin(), 0);
        EXPECT_GT(Spin()->GetMax(), 0);
    }
}

// Through the real spin button: GTK records the new position only after the click's handler has
// run, so every click must still count when the handler moves the button back to the middle.
TEST_F(FormatDialogTest, EveryRealSpinClickCounts)
{
    ModalAnswerer answers;
    // Queued before ShowModal, which does not return until the actions have ended the loop.
    answers.Then(ActInside(
        [this](wxDialog* d)
        {
            test::WaitUntilPlaced(*d);
            // Keys go to the window with the focus, so the button must hold it before the first
            // key is sent.
            Spin()->SetFocus();
            test::WaitFor([this] { return wxWindow::FindFocus() == Spin(); });
            test::HandDriver keys(*Spin());
            // A key has counted once the thickness shows it and the button is back in the middle.
            const auto counted = [this](int thickness) -> test::HandDriver::Arrived
            {
                // The thickness is captured by value because the condition is checked after the
                // outer lambda has returned.
                return [this, thickness]
                { return dialog->GetBorderThickness() == thickness && Spin()->GetValue() == 0; };
            };
            // The thickness starts at 1, so the four presses are expected to show 2, 3, 4 and 5 in
            // turn.
            for (int i = 0; i < 4; ++i)
                keys.Key(WXK_UP, wxMOD_NONE, counted(2 + i));
            EXPECT_EQ(dialog->GetBorderThickness(), 5);
            keys.Key(WXK_DOWN, wxMOD_NONE, counted(4));
            keys.Key(WXK_DOWN, wxMOD_NONE, counted(3));
            EXPECT_EQ(dialog->GetBorderThickness(), 3);
            EXPECT_EQ(ThicknessText(), "3 pt");
            ClickButton(d, kOkId);
        }));
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
}

TEST_F(FormatDialogTest, SetBorderThicknessShowsAnyNumber)
{
    // The limit of ten applies to clicks; the setter takes 15 as it is and updates the label.
    dialog->SetBorderThickness(15);
    EXPECT_EQ(dialog->GetBorderThickness(), 15);
    EXPECT_EQ(ThicknessText(), "15 pt");
}

TEST_F(FormatDialogTest, BorderStylesMapToPenStyles)
{
    struct Case
    {
        int style;
        const char* shown;
        int back;
    };
    // 102 has no entry of its own and falls back to Solid, so the getter returns 100 and not the
    // number put in. It follows 106 so that Solid has to be set anew and cannot be left over from
    // the case before.
    const Case cases[] = {
        {100, "Solid", 100}, {101, "Dot", 101}, {106, "Transparent", 106}, {102, "Solid", 100}};
    auto* box = dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"));
    ASSERT_NE(box, nullptr);
    for (const Case& c : cases)
    {
        dialog->SetBorderStyle(c.style);
        EXPECT_EQ(box->GetValue(), c.shown) << c.style;
        EXPECT_EQ(dialog->GetBorderStyle(), c.back) << c.style;
    }
}

TEST_F(FormatDialogTest, GettersReturnWhatTheSettersPutIn)
{
    // Each value differs from its starting value, and the two colours differ from each other, so a
    // setter that does nothing or swaps border and fill is noticed.
    dialog->SetBorderThickness(4);
    dialog->SetBorderColour(wxColour(1, 2, 3));
    dialog->SetBorderStyle(101);
    dialog->SetFillColour(wxColour(200, 150, 100));
    EXPECT_EQ(dialog->GetBorderThickness(), 4);
    EXPECT_EQ(dialog->GetBorderColour(), wxColour(1, 2, 3));
    EXPECT_EQ(dialog->GetBorderStyle(), 101);
    EXPECT_EQ(dialog->GetFillColour(), wxColour(200, 150, 100));
}

TEST_F(FormatDialogTest, ButtonsAndCloseBoxEndTheDialog)
{
    struct Case
    {
        const char* how;
        std::function<void(wxDialog*)> act;
        int result;
    };
    const Case cases[] = {
        {"OK", [](wxDialog* d) { ClickButton(d, kOkId); }, wxID_OK},
        {"Cancel", [](wxDialog* d) { ClickButton(d, kCancelId); }, wxID_CANCEL},
        {"close box", [](wxDialog* d) { d->Close(); }, wxID_CANCEL},
    };
    // One dialog is shown three times, so ending the modal loop must leave it fit to be shown
    // again. Each round gets its own answerer with a single answer.
    for (const Case& c : cases)
    {
        ModalAnswerer answers;
        answers.Then(ActInside(c.act));
        EXPECT_EQ(dialog->ShowModal(), c.result) << c.how;
    }
}

class FormatDialogColourTest : public vellomy::test::SharedDialogFixture
{
};

TEST_F(FormatDialogColourTest, BorderPickerChoosesInTheSharedDialog)
{
    FormatDialog dialog(frame, "Format Shape", wxColour(255, 0, 0));
    // Blue is neither the starting black nor the green to be picked, so the final colour can come
    // only from the picker's dialog.
    dialog.SetBorderColour(wxColour(0, 0, 255));
    auto* picker = dynamic_cast<vellomy::ColourPickerCtrl*>(dialog.FindWindow("colourpicker"));
    ASSERT_NE(picker, nullptr);
    ModalAnswerer answers;
    // The answer must be waiting before the click, because the click's handler opens the colour
    // dialog and does not return until it closes.
    answers.Then(Confirm(wxColour(0, 200, 0)));
    wxCommandEvent click(wxEVT_BUTTON, picker->GetButton()->GetId());
    picker->GetButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Select A Color"});
    EXPECT_EQ(dialog.GetBorderColour(), wxColour(0, 200, 0));
    // The fill must stay black: the choice reaches the picker that was clicked and not its
    // neighbour.
    EXPECT_EQ(dialog.GetFillColour(), *wxBLACK);
}

} // namespace
