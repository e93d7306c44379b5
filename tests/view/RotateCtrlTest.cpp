/*
 * Drives a real rotation dialog over a real frame and records, in order, the angles its callback
 * hands to the view. Moving the slider sends a preview angle; ending the dialog after a start
 * angle was set sends -1, which applies the last preview. Tests that run the dialog queue their
 * answer first, because ShowModal blocks until the queued action ends it. The recorded sequence is
 * compared whole, so a missing, extra or misplaced call fails.
 */
#include "view/RotateCtrl.h"
#include "support/CutControls.h"
#include "support/ModalRun.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/slider.h>

#include <memory>
#include <vector>

using vellomy::RotateCtrl;
using vellomy::test::ActInside;
using vellomy::test::ClickButton;
using vellomy::test::ModalAnswerer;

namespace
{

// Both ids must match the ones the dialog gives its controls, since the tests find the slider and
// press OK by id.
constexpr int kOkId = 555;
constexpr int kSliderId = 556;

class RotateCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxSize(800, 600));
        frame->Show();
        dialog =
            std::make_unique<RotateCtrl>(frame, [this](double angle) { sent.push_back(angle); });
    }
    void TearDown() override
    {
        // Deleting the dialog here ends its use of the frame and of `sent`, which its callback
        // writes to; `sent` is declared after the dialog and would otherwise be destroyed before
        // it.
        dialog.reset();
        frame->Destroy();
    }

    wxSlider* Slider() const { return dynamic_cast<wxSlider*>(dialog->FindWindow(kSliderId)); }

    void MoveSlider(int value, wxEventType type = wxEVT_SCROLL_THUMBTRACK)
    {
        // SetValue alone raises no scroll event, so one is built by hand; setting the value first
        // keeps the control and the event in agreement.
        Slider()->SetValue(value);
        wxScrollEvent event(type, kSliderId, value);
        event.SetEventObject(Slider());
        Slider()->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<RotateCtrl> dialog;
    std::vector<double> sent; // what the view was handed
};

TEST_F(RotateCtrlTest, BuildsACaptionOnlyDialogBelowTheView)
{
    EXPECT_EQ(dialog->GetTitle(), "Rotate");
    // 200 x 150, grown where the slider's numbers need more room.
    EXPECT_GE(dialog->GetSize().x, 200);
    EXPECT_GE(dialog->GetSize().y, 150);
    EXPECT_FALSE(dialog->HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dialog->GetPosition(), wxPoint(100, frame->GetClientSize().y - 100));
    ASSERT_NE(Slider(), nullptr);
    EXPECT_EQ(Slider()->GetMin(), 0);
    EXPECT_EQ(Slider()->GetMax(), 360);
}

// At its fixed 200 x 150 the slider had no room for its lowest and highest numbers.
TEST_F(RotateCtrlTest, ShowsTheSliderWithItsNumbersWhole)
{
    // Starts non-empty so that the test fails if the action inside the dialog never runs.
    std::vector<std::string> cut{"not shown"};
    ModalAnswerer answers;
    answers.Then(ActInside(
        [&cut](wxDialog* shown)
        {
            cut = vellomy::test::CutControlsOnceShown(shown);
            ClickButton(shown, kOkId);
        }));
    dialog->ShowModal();
    EXPECT_TRUE(cut.empty()) << cut.front();
}

TEST_F(RotateCtrlTest, SetRotationTruncatesAndPreviewsNothing)
{
    dialog->SetRotation(359.7);
    EXPECT_EQ(Slider()->GetValue(), 359);
    dialog->SetRotation(90.0);
    EXPECT_EQ(Slider()->GetValue(), 90);
    EXPECT_TRUE(sent.empty());
}

TEST_F(RotateCtrlTest, EverySliderEventPreviewsItsWholeDegreeValue)
{
    const wxEventType types[] = {
        wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    int value = 0;
    std::vector<double> expected;
    for (wxEventType type : types)
    {
        // A different value for each event type shows which type failed to preview, or previewed
        // twice.
        MoveSlider(value, type);
        expected.push_back(value);
        value += 40; // ends at 320; 0 and 360 are checked below
    }
    MoveSlider(360);
    expected.push_back(360);
    EXPECT_EQ(sent, expected);
}

TEST_F(RotateCtrlTest, OkEndsTheDialogAndAppliesThePreview)
{
    dialog->SetRotation(90.0);
    ModalAnswerer answers;
    answers.Then(ActInside(
        [this](wxDialog* shown)
        {
            MoveSlider(45);
            ClickButton(shown, kOkId);
        }));
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    // 45 is the preview from the slider, -1 the order to apply it; the start angle of 90 is not
    // sent.
    EXPECT_EQ(sent, (std::vector<double>{45, -1}));
}

TEST_F(RotateCtrlTest, EscapeDoesNotCloseTheDialog)
{
    dialog->SetRotation(90.0);
    ModalAnswerer answers;
    answers.Then(ActInside(
        [](wxDialog* shown)
        {
            // wxDialog turns Escape into a cancel in its char hook handler, so the key is sent as
            // that event.
            wxKeyEvent escape(wxEVT_CHAR_HOOK);
            escape.m_keyCode = WXK_ESCAPE;
            escape.SetEventObject(shown);
            shown->GetEventHandler()->ProcessEvent(escape);
            // Still open: the OK click is what ends it.
            EXPECT_TRUE(shown->IsModal());
            ClickButton(shown, kOkId);
        }));
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_EQ(sent, (std::vector<double>{-1}));
}

// A dialog closed by the window system applies nothing and must not leave the preview on: the
// object's own angle is previewed again and applied, which turns nothing and ends the preview.
TEST_F(RotateCtrlTest, ClosingWithoutOkEndsThePreviewAtTheObjectsAngle)
{
    dialog->SetRotation(359.7);
    ModalAnswerer answers;
    answers.Then(ActInside(
        [this](wxDialog* shown)
        {
            MoveSlider(10);
            shown->Close();
        }));
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    // The angle sent back is the exact 359.7 given at the start, not the 359 the slider can hold.
    EXPECT_EQ(sent, (std::vector<double>{10, 359.7, -1}));
}

TEST_F(RotateCtrlTest, ClosingWithoutAStartAngleSendsNothing)
{
    ModalAnswerer answers;
    // SetRotation was not called, so there is no angle to return to and no preview to end.
    answers.ThenReturn(wxID_CANCEL);
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(sent.empty());
}

} // namespace
