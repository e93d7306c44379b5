/*
 * Checks the page navigator and the size text of the status bar without a main window or a
 * document. Each test gets a fresh bar in a plain frame, drives it through its setters or by
 * clicks on its buttons, and then compares two outputs: what the controls show, and which pages
 * the bar asked its host to show. The host is a recorder, so the order and the number of those
 * calls are checked too.
 */
#include "app/KVStatusBar.h"

#include "app/StatusBarHost.h"
#include "support/ModalRun.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

namespace vellomy
{
namespace
{

// Stands in for the window that shows pages: it keeps the page of each call in order, so a
// repeated or missing call fails a comparison.
class RecordingHost : public StatusBarHost
{
public:
    void SetActivePage(int page) override { shown.push_back(page); }
    std::vector<int> shown;
};

class KVStatusBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "status", wxDefaultPosition, wxSize(900, 300));
        m_bar = new KVStatusBar(m_frame, &m_host);
        m_frame->SetStatusBar(m_bar);
    }
    // The bar is a child of the frame and goes with it, so it needs no delete of its own.
    void TearDown() override { m_frame->Destroy(); }

    // The label is compared whole, with its leading blank.
    void ExpectState(const char* label, bool previous, bool next)
    {
        EXPECT_EQ(m_bar->GetPageLabel()->GetLabel(), label);
        EXPECT_EQ(m_bar->GetPreviousButton()->IsEnabled(), previous);
        EXPECT_EQ(m_bar->GetNextButton()->IsEnabled(), next);
    }

    wxFrame* m_frame = nullptr;
    KVStatusBar* m_bar = nullptr;
    RecordingHost m_host;
};

TEST_F(KVStatusBarTest, StartsAtPageOneOfOneWithBothButtonsOff)
{
    ExpectState(" Page 1 of 1", false, false);
    EXPECT_EQ(m_bar->GetSizeLabel()->GetLabel(), "");
    // Stops the test here on a wrong count, as the widths below are read by field index.
    ASSERT_EQ(m_bar->GetFieldsCount(), 3);
    // Negative widths are shares of the free space in wxWidgets: 2, 4 and 1 of 7 parts.
    EXPECT_EQ(m_bar->GetStatusWidth(0), -2);
    EXPECT_EQ(m_bar->GetStatusWidth(1), -4);
    EXPECT_EQ(m_bar->GetStatusWidth(2), -1);
    EXPECT_EQ(m_bar->GetPreviousButton()->GetId(), 889);
    EXPECT_EQ(m_bar->GetNextButton()->GetId(), 888);
    EXPECT_EQ(m_bar->GetPreviousButton()->GetToolTipText(), "Previous Page");
    EXPECT_EQ(m_bar->GetNextButton()->GetToolTipText(), "Next Page");
    EXPECT_TRUE(m_host.shown.empty());
}

TEST_F(KVStatusBarTest, OpeningAThreePageDocumentOffersNext)
{
    m_bar->SetNumPages(3);
    m_bar->SetCurrentPage(1);
    ExpectState(" Page 1 of 3", false, true);
    // Page 1 was already the current one, yet setting it must still reach the host.
    EXPECT_EQ(m_host.shown, std::vector<int>{1});
}

TEST_F(KVStatusBarTest, NextAndPreviousWalkThePages)
{
    m_bar->SetNumPages(3);
    m_bar->SetCurrentPage(1);
    test::Click(m_bar->GetNextButton());
    ExpectState(" Page 2 of 3", true, true);
    test::Click(m_bar->GetNextButton());
    ExpectState(" Page 3 of 3", true, false);
    test::Click(m_bar->GetPreviousButton());
    ExpectState(" Page 2 of 3", true, true);
    test::Click(m_bar->GetPreviousButton());
    ExpectState(" Page 1 of 3", false, true);
    // The first 1 comes from SetCurrentPage, the other four from the clicks. The outer parentheses
    // keep the macro from splitting the list at its commas.
    EXPECT_EQ(m_host.shown, (std::vector<int>{1, 2, 3, 2, 1}));
    EXPECT_EQ(m_bar->GetSelectedPage(), 1);
}

TEST_F(KVStatusBarTest, ShowingAMiddlePageOffersBothWays)
{
    m_bar->SetNumPages(3);
    m_bar->SetCurrentPage(2);
    ExpectState(" Page 2 of 3", true, true);
    test::Click(m_bar->GetPreviousButton());
    ExpectState(" Page 1 of 3", false, true);
    EXPECT_EQ(m_host.shown, (std::vector<int>{2, 1}));
}

TEST_F(KVStatusBarTest, RemovingTheShownLastPageShowsTheNewLastPage)
{
    m_bar->SetNumPages(3);
    test::Click(m_bar->GetNextButton());
    test::Click(m_bar->GetNextButton());
    // Drops the pages 2 and 3 of the two clicks, so that what follows is the shrink's own call.
    m_host.shown.clear();
    m_bar->SetNumPages(2);
    ExpectState(" Page 2 of 2", true, false);
    EXPECT_EQ(m_host.shown, std::vector<int>{2});
}

TEST_F(KVStatusBarTest, AddingAPageOffersNext)
{
    m_bar->SetNumPages(2);
    ExpectState(" Page 1 of 2", false, true);
    EXPECT_TRUE(m_host.shown.empty()); // the shown page stays
}

TEST_F(KVStatusBarTest, ShrinkingToOnePageTurnsBothButtonsOff)
{
    m_bar->SetNumPages(3);
    test::Click(m_bar->GetNextButton());
    test::Click(m_bar->GetNextButton());
    m_bar->SetNumPages(1); // an undo back to one page
    ExpectState(" Page 1 of 1", false, false);
}

TEST_F(KVStatusBarTest, ClosingReturnsToPageOneOfOne)
{
    m_bar->SetNumPages(3);
    test::Click(m_bar->GetNextButton());
    // Going back to page 1 first means the shrink below finds the shown page still in range.
    m_bar->SetCurrentPage(1);
    m_bar->SetNumPages(1);
    ExpectState(" Page 1 of 1", false, false);
}

TEST_F(KVStatusBarTest, SizesShowInCentimetresWithATrailingBlank)
{
    struct Case
    {
        double width, height;
        const char* text;
    };
    // One decimal, rounded: 12.96 gives 13.0 and 0.04 gives 0.0. In the third case the divisor is
    // about 37.795, so 378 gives 10.001 and 189 gives 5.001, shown as 10.0 and 5.0.
    const Case cases[] = {
        {10, 5, "w=10.0 cm h=5.0 cm "},
        {0.04, 0.04, "w=0.0 cm h=0.0 cm "},
        {378 / (96 * 0.393700787), 189 / (96 * 0.393700787), "w=10.0 cm h=5.0 cm "},
        {2.34, 12.96, "w=2.3 cm h=13.0 cm "},
    };
    for (const Case& c : cases)
    {
        m_bar->SetSize(c.width, c.height);
        EXPECT_EQ(m_bar->GetSizeLabel()->GetLabel(), c.text);
    }
}

TEST_F(KVStatusBarTest, ControlsSitInTheirFields)
{
    m_frame->SendSizeEvent();
    // Sent straight to the bar, so its size handlers run before the positions are read, even if
    // the frame's layout left its size unchanged.
    wxSizeEvent size(m_bar->GetSize(), m_bar->GetId());
    size.SetEventObject(m_bar);
    m_bar->HandleWindowEvent(size);

    wxRect navigator, sizeField;
    ASSERT_TRUE(m_bar->GetFieldRect(1, navigator));
    ASSERT_TRUE(m_bar->GetFieldRect(2, sizeField));
    const wxPoint previous = m_bar->GetPreviousButton()->GetPosition();
    const wxPoint next = m_bar->GetNextButton()->GetPosition();
    const wxPoint label = m_bar->GetPageLabel()->GetPosition();
    EXPECT_EQ(previous.x, navigator.x);
    EXPECT_EQ(next.x, navigator.x + m_bar->GetPreviousButton()->GetSize().x + 2);
    // The 12 includes the gap of 2 between the buttons, which leaves 10 after the next button:
    // with buttons 30 wide, they start at 0 and 32 and the label at 72 from the field's left edge.
    EXPECT_EQ(label.x, navigator.x + m_bar->GetPreviousButton()->GetSize().x +
                           m_bar->GetNextButton()->GetSize().x + 12);
    EXPECT_EQ(m_bar->GetSizeLabel()->GetPosition(), wxPoint(sizeField.x + 3, sizeField.y + 3));
}

} // namespace
} // namespace vellomy
