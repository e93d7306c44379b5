/*
 * Checks how margins travel between whole page units and the centimetres the Page Setup dialog
 * shows, and how the dialog's answer reaches a document. PageSetup converts units by the pixels
 * per inch, PageMarginDialog steps the centimetres by tenths, and OK turns them back into units.
 * PageSetup::Ask wraps that round trip and yields an empty optional when the dialog is dismissed.
 * It works on a PageSettings value, so the document changes only once Apply is given the result.
 * Ask blocks in a modal dialog, so a ModalAnswerer has to be given its answer before each call.
 */
#include "app/PageSetup.h"
#include "app/PageMarginDialog.h"
#include "document/Document.h"

#include "support/ModalRun.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

// Pixels per inch, horizontal then vertical; the X margin converts by the first and the Y margin
// by the second.
const wxSize k96(96, 96);
// The widest margin of the usual sheet: half its shorter side, less a unit.
constexpr int kWidest = 407;

// Presses one arrow `times` times by sending the spin event straight to the button, from where it
// propagates to the dialog. The events are handled before this returns, so labels and margins can
// be read at once. The ASSERT needs a void function and leaves only this helper, not the test that
// called it.
void Spin(PageMarginDialog& dialog, int spinId, bool up, int times)
{
    wxWindow* spin = dialog.FindWindow(spinId);
    ASSERT_NE(spin, nullptr);
    for (int i = 0; i < times; ++i)
    {
        wxSpinEvent event(up ? wxEVT_SCROLL_LINEUP : wxEVT_SCROLL_LINEDOWN, spinId);
        event.SetEventObject(spin);
        spin->HandleWindowEvent(event);
    }
}

TEST(PageSetupUnits, DefaultMarginsShowAsPointEightCentimetres)
{
    // 30 / 96 inch * 2.54 = 0.79375 cm.
    const double cm = PageSetup::ToCentimetres(30, 96);
    EXPECT_DOUBLE_EQ(cm, 0.79375);
    EXPECT_EQ(PageMarginDialog::FormatMargin(cm), "0.8 cm");

    PageMarginDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetXMarginText()->GetLabel(), "0.8 cm");
    dialog.SetMargin(cm, PageSetup::ToCentimetres(30, 96));
    EXPECT_EQ(dialog.GetXMarginText()->GetLabel(), "0.8 cm");
    EXPECT_EQ(dialog.GetYMarginText()->GetLabel(), "0.8 cm");
    // The dialog keeps the exact value behind the rounded label, which is what lets a margin
    // return to the same unit later.
    EXPECT_DOUBLE_EQ(dialog.GetXMargin(), 0.79375);
}

TEST(PageSetupUnits, CentimetresBecomeWholePageUnitsTruncated)
{
    struct Case
    {
        double cm;
        int ppi;
        int units;
    };
    // Only 0.09375 cm tells truncating from rounding here: 3.543 would round to 4. The other cases
    // give the same unit either way.
    const Case cases[] = {
        {2.99375, 96, 113}, // 113.149... truncated
        {0.09375, 96, 3},   // 3.543... truncated
        {0.8, 96, 30},      // 30.236...
        {1.0, 72, 28},      // 28.346...
        {0.0, 96, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageSetup::ToPageUnits(c.cm, c.ppi), c.units) << c.cm << " cm at " << c.ppi;
}

// Truncation alone would take a unit off some margins each time the dialog is confirmed, so
// ToPageUnits has to absorb the floating-point error just below a whole unit.
TEST(PageSetupUnits, AnUnchangedMarginComesBackAsItWas)
{
    // 47 units at 96 ppi is 1.24354... cm, which turns back into 46.99999... units
    for (int ppi : {72, 96, 120, 144})
        for (int units = 0; units <= 400; ++units)
            ASSERT_EQ(PageSetup::ToPageUnits(PageSetup::ToCentimetres(units, ppi), ppi), units)
                << units << " units at " << ppi << " ppi";
}

TEST(PageMarginDialogTest, ArrowsStepByATenthWithinTheirLimits)
{
    PageMarginDialog dialog(nullptr);
    const double start = PageSetup::ToCentimetres(30, 96);
    dialog.SetMargin(start, start);

    // 0.79375 + 22 * 0.1 = 2.99375. One more step would pass 3 cm, so the next five presses are
    // refused; the margin is not pulled up to 3.0 exactly.
    Spin(dialog, PageMarginDialog::LeftRightSpinId, true, 22);
    EXPECT_NEAR(dialog.GetXMargin(), 2.99375, 1e-9);
    EXPECT_EQ(dialog.GetXMarginText()->GetLabel(), "3.0 cm");
    Spin(dialog, PageMarginDialog::LeftRightSpinId, true, 5);
    EXPECT_NEAR(dialog.GetXMargin(), 2.99375, 1e-9);
    EXPECT_EQ(PageSetup::ToPageUnits(dialog.GetXMargin(), 96), 113);

    // 0.79375 - 7 * 0.1 = 0.09375, and an eighth step would fall below zero.
    Spin(dialog, PageMarginDialog::TopBottomSpinId, false, 7);
    EXPECT_NEAR(dialog.GetYMargin(), 0.09375, 1e-9);
    EXPECT_EQ(dialog.GetYMarginText()->GetLabel(), "0.1 cm");
    Spin(dialog, PageMarginDialog::TopBottomSpinId, false, 5);
    EXPECT_NEAR(dialog.GetYMargin(), 0.09375, 1e-9);

    // each arrow moves only its own margin
    EXPECT_NEAR(dialog.GetXMargin(), 2.99375, 1e-9);
    // Refused presses leave nothing to work off: the first press the other way moves the margin at
    // once.
    Spin(dialog, PageMarginDialog::TopBottomSpinId, true, 1);
    EXPECT_NEAR(dialog.GetYMargin(), 0.19375, 1e-9);
    EXPECT_NEAR(dialog.GetXMargin(), 2.99375, 1e-9);
}

// On a screen of many pixels per inch 3 cm is more than the page holds: the arrows stop at the
// widest margin the page holds, and the margin chosen is no wider.
TEST(PageSetupAsk, ArrowsStopAtTheWidestMarginThePageHolds)
{
    const wxSize dense(600, 600);
    // Guards the premise: 3 cm at 600 ppi is 708 units, so here the page's limit of 407 is reached
    // before the 3 cm one.
    ASSERT_GT(PageSetup::ToPageUnits(3.0, dense.x), kWidest);
    test::ModalAnswerer answers;
    answers.Then(test::ActInside(
        [](wxDialog* d)
        {
            auto* dialog = static_cast<PageMarginDialog*>(d);
            Spin(*dialog, PageMarginDialog::LeftRightSpinId, true, 30);
            EXPECT_EQ(dialog->GetXMarginText()->GetLabel(), "1.6 cm");
            test::Click(dialog->FindWindow(PageMarginDialog::OkId));
        }));
    // The settings are the X margin, the Y margin, the orientation (1 portrait, 2 landscape) and
    // page numbering.
    const auto chosen = PageSetup::Ask(nullptr, PageSettings{30, 30, 2, false}, dense, kWidest);
    ASSERT_TRUE(chosen);
    // 30 units at 600 ppi are 0.127 cm, and 407 units are about 1.723 cm. Fifteen steps reach
    // 1.627 cm, a sixteenth would reach 1.727, so 15 of the 30 presses count and the result is 384
    // units.
    EXPECT_EQ(chosen->marginX,
              PageSetup::ToPageUnits(PageSetup::ToCentimetres(30, 600) + 1.5, 600));
    EXPECT_LE(chosen->marginX, kWidest);
    EXPECT_EQ(chosen->marginY, 30);
}

// A spin button whose value sits at an end of its range cannot be pressed further that way. Spin
// sends its events directly and would not notice, so the room on both sides is checked here.
TEST(PageMarginDialogTest, BothArrowsOfEachSpinButtonCanBePressed)
{
    PageMarginDialog dialog(nullptr);
    for (int id : {PageMarginDialog::LeftRightSpinId, PageMarginDialog::TopBottomSpinId})
    {
        auto* spin = dynamic_cast<wxSpinButton*>(dialog.FindWindow(id));
        ASSERT_NE(spin, nullptr);
        EXPECT_GT(spin->GetValue() - spin->GetMin(), 1000);
        EXPECT_GT(spin->GetMax() - spin->GetValue(), 1000);
    }
}

TEST(PageMarginDialogTest, OrientationIsOneOfTwoRadioButtons)
{
    PageMarginDialog dialog(nullptr);
    struct Case
    {
        int given;
        int read;
        bool landscape;
    };
    // Any value but 2 is shown as portrait and read back as 1, as 0 and 7 show. Starting with 2
    // makes the next case really switch the buttons back.
    for (const Case& c :
         {Case{2, 2, true}, Case{1, 1, false}, Case{0, 1, false}, Case{7, 1, false}})
    {
        dialog.SetPageOrientation(c.given);
        EXPECT_EQ(dialog.GetPageOrientation(), c.read);
        EXPECT_EQ(dialog.GetLandscapeButton()->GetValue(), c.landscape);
        EXPECT_EQ(dialog.GetPortraitButton()->GetValue(), !c.landscape);
    }
    dialog.SetPageNumbering(true);
    EXPECT_TRUE(dialog.GetPageNumbering());
    dialog.SetPageNumbering(false);
    EXPECT_FALSE(dialog.GetPageNumbering());
}

TEST(PageSetupAsk, OkReturnsTheNewSettingsInPageUnits)
{
    test::ModalAnswerer answers;
    answers.Then(test::ActInside(
        [](wxDialog* d)
        {
            auto* dialog = static_cast<PageMarginDialog*>(d);
            EXPECT_EQ(dialog->GetTitle(), "Page Setup");
            EXPECT_EQ(dialog->GetXMarginText()->GetLabel(), "0.8 cm");
            EXPECT_FALSE(dialog->GetLandscapeButton()->GetValue());
            EXPECT_TRUE(dialog->GetNumberingBox()->GetValue());
            Spin(*dialog, PageMarginDialog::LeftRightSpinId, true, 22);
            dialog->GetLandscapeButton()->SetValue(true);
            dialog->GetNumberingBox()->SetValue(false);
            test::Click(dialog->FindWindow(PageMarginDialog::OkId));
        }));
    const std::optional<PageSettings> chosen =
        PageSetup::Ask(nullptr, PageSettings{30, 30, 1, true}, k96, kWidest);
    ASSERT_TRUE(chosen);
    // 22 steps from 30 units give 2.99375 cm, hence 113; the untouched Y margin returns as 30.
    EXPECT_EQ(*chosen, (PageSettings{113, 30, 2, false}));
    // Nothing left pending means that the dialog did open and the checks inside it ran.
    EXPECT_EQ(answers.Pending(), 0u);
}

TEST(PageSetupAsk, OkWithoutChangesKeepsEveryMargin)
{
    // These margins would suffer if the label were read back: 47 shows as "1.2 cm", which is 45
    // units, and 93 and 94 both show as "2.5 cm", which is 94.
    for (int margin : {30, 47, 93, 94})
    {
        test::ModalAnswerer answers;
        answers.Then(test::ActInside([](wxDialog* d)
                                     { test::Click(d->FindWindow(PageMarginDialog::OkId)); }));
        const auto chosen =
            PageSetup::Ask(nullptr, PageSettings{margin, margin, 2, false}, k96, kWidest);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(*chosen, (PageSettings{margin, margin, 2, false}));
    }
}

TEST(PageSetupAsk, LandscapeDocumentShowsLandscapeAndCanTurnBack)
{
    test::ModalAnswerer answers;
    answers.Then(test::ActInside(
        [](wxDialog* d)
        {
            auto* dialog = static_cast<PageMarginDialog*>(d);
            EXPECT_TRUE(dialog->GetLandscapeButton()->GetValue());
            dialog->GetPortraitButton()->SetValue(true);
            test::Click(dialog->FindWindow(PageMarginDialog::OkId));
        }));
    // The two densities differ so that a mix-up shows: 40 units at 120 ppi are about 0.847 cm,
    // which would come back as about 32 units at 96.
    const auto chosen =
        PageSetup::Ask(nullptr, PageSettings{30, 40, 2, false}, wxSize(96, 120), kWidest);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->orientation, 1);
    EXPECT_EQ(chosen->marginY, 40);
}

TEST(PageSetupAsk, CancelEscapeAndCloseChangeNothing)
{
    const std::function<void(wxDialog*)> ways[] = {
        [](wxDialog* d) { test::Click(d->FindWindow(PageMarginDialog::CancelId)); },
        [](wxDialog* d) { test::PressEscape(d); },
        [](wxDialog* d) { d->Close(); },
    };
    for (const auto& way : ways)
    {
        test::ModalAnswerer answers;
        answers.Then(test::ActInside(
            [way](wxDialog* d)
            {
                // Moves a margin first, so that there is a change to throw away.
                Spin(*static_cast<PageMarginDialog*>(d), PageMarginDialog::LeftRightSpinId, true,
                     3);
                way(d);
            }));
        EXPECT_FALSE(PageSetup::Ask(nullptr, PageSettings{}, k96, kWidest));
    }
}

TEST(PageSetupDocument, ChoosingLandscapeSwapsThePageSize)
{
    Document document;
    ASSERT_EQ(PageSetup::Read(document), (PageSettings{30, 30, 1, true}));
    // Read before Apply, which swaps them.
    const int width = document.GetWidth();
    const int height = document.GetHeight();

    test::ModalAnswerer answers;
    answers.Then(test::ActInside(
        [](wxDialog* d)
        {
            auto* dialog = static_cast<PageMarginDialog*>(d);
            dialog->GetLandscapeButton()->SetValue(true);
            Spin(*dialog, PageMarginDialog::TopBottomSpinId, true, 1);
            test::Click(dialog->FindWindow(PageMarginDialog::OkId));
        }));
    const auto chosen =
        PageSetup::Ask(nullptr, PageSetup::Read(document), k96, document.GetMaxMargin());
    ASSERT_TRUE(chosen);
    PageSetup::Apply(document, *chosen);
    EXPECT_EQ(document.GetWidth(), height);
    EXPECT_EQ(document.GetHeight(), width);
    EXPECT_EQ(PageSetup::Read(document), (PageSettings{30, 33, 2, true})); // 33.77... truncated
}

TEST(PageSetupDocument, CancelLeavesTheDocumentAsItWas)
{
    Document document;
    // Margins other than the default 30, so that a reset to the defaults would show as well as a
    // change.
    document.SetMargin(47, 93);
    document.SetPageNumbering(true);
    test::ModalAnswerer answers;
    answers.Then(test::ActInside(
        [](wxDialog* d)
        {
            static_cast<PageMarginDialog*>(d)->GetLandscapeButton()->SetValue(true);
            test::Click(d->FindWindow(PageMarginDialog::CancelId));
        }));
    EXPECT_FALSE(PageSetup::Ask(nullptr, PageSetup::Read(document), k96, document.GetMaxMargin()));
    EXPECT_EQ(PageSetup::Read(document), (PageSettings{47, 93, 1, true}));
}

} // namespace
} // namespace vellomy
