/*
 * Checks the About box in two ways: its page text as a plain string, and the box itself while it
 * runs modally. A modal call blocks until the box ends, so each test queues what to do inside the
 * box first and then opens it. The queued step must end the box, or the call would not return.
 */
#include "app/AboutVellomy.h"

#include "support/Desktop.h"
#include "support/ModalRun.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

TEST(AboutVellomyTest, PageNamesTheProductCreditsAndTerms)
{
    const wxString page = AboutVellomy::GetPageText();
    EXPECT_TRUE(page.StartsWith("<html><body><center><h4>Vellomy 1.1</h4>"));
    EXPECT_TRUE(page.EndsWith("</body></html>"));
    EXPECT_NE(page.find("<br><br>"), wxString::npos);
    EXPECT_NE(page.find("<p>Created with the help of the wxWidgets, Aspell, and CImg.h libraries. "
                        "These libraries are free software. The licenses for each library is "
                        "located in this software's installation directory. Please contact "),
              wxString::npos);
    // The text between "Please contact " and this fragment is left unchecked.
    EXPECT_NE(page.find(" if you would like access to the source code. </p>"), wxString::npos);
    EXPECT_NE(page.find("<b>Terms of Use</b>"), wxString::npos);
}

TEST(AboutVellomyTest, RunShowsThePageInASizableBox)
{
    test::ModalAnswerer answers;
    answers.Then(test::ActInside(
        [](wxDialog* d)
        {
            auto* about = static_cast<AboutVellomy*>(d);
            EXPECT_EQ(about->GetTitle(), "About Vellomy");
            EXPECT_EQ(about->GetId(), 10000);
            // The window manager frames the box a moment after it shows, and the toolkit reports
            // passing sizes until then. Its frame's height is the manager's: under load the
            // toolkit can settle on a title bar a few pixels off the one it first guessed.
            test::WaitFor([about] { return about->GetSize().x == 600; });
            // The wait's result is not tested, so a width that never settles at 600 fails here.
            EXPECT_EQ(about->GetSize().x, 600);
            EXPECT_NEAR(about->GetSize().y, 400, 8);
            EXPECT_TRUE(about->HasFlag(wxRESIZE_BORDER));
            EXPECT_EQ(about->GetHtmlWindow()->GetId(), 10001);
            EXPECT_NE(about->GetHtmlWindow()->ToText().find("Vellomy 1.1"), wxString::npos);
            // Comes last, as it ends the box that the checks above look into.
            test::Click(about->FindWindow(AboutVellomy::OkId));
        }));
    AboutVellomy::Run(nullptr);
    // The checks above run only inside the queued answer; one still pending would mean they never
    // ran.
    EXPECT_EQ(answers.Pending(), 0u);
}

TEST(AboutVellomyTest, OkEscapeAndCloseEndTheBox)
{
    struct Case
    {
        std::function<void(wxDialog*)> act;
        int result;
    };
    // Escape and closing the window also end with wxID_OK, not wxID_CANCEL.
    const Case cases[] = {
        {[](wxDialog* d) { test::Click(d->FindWindow(AboutVellomy::OkId)); }, wxID_OK},
        {[](wxDialog* d) { test::PressEscape(d); }, wxID_OK},
        {[](wxDialog* d) { d->Close(); }, wxID_OK},
    };
    for (const Case& c : cases)
    {
        // A new answerer for each case keeps an unused answer from reaching the next box.
        test::ModalAnswerer answers;
        answers.Then(test::ActInside(c.act));
        // Built directly instead of through Run, because the case compares what ShowModal returns.
        AboutVellomy about(nullptr, AboutVellomy::DialogId, "About Vellomy", wxDefaultPosition,
                           wxSize(600, 400), wxDEFAULT_DIALOG_STYLE);
        EXPECT_EQ(about.ShowModal(), c.result);
    }
}

} // namespace
} // namespace vellomy
