// Printing through GTK's own print dialog, chosen by hand, into a PDF file whose pages are read
// back.
#include "MainFrameFixture.h"
#include "PrintDialogHand.h"
#include "support/Desktop.h"
#include "support/MessageBoxHand.h"

#include <wx/prntbase.h>
#include <wx/utils.h>

#include <optional>
#include <vector>

namespace vellomy
{
namespace
{

class PrintByHandTest : public test::MainFrameFixture
{
protected:
    /// The page numbers printed on the pages of a PDF file, in the file's order; nothing while
    /// the file cannot be read whole.
    static std::optional<std::vector<long>> PrintedPageNumbers(const wxString& pdf)
    {
        if (!wxFileExists(pdf))
            return std::nullopt;
        wxArrayString output, errors;
        if (wxExecute("pdftotext -layout \"" + pdf + "\" -", output, errors, wxEXEC_SYNC) != 0)
            return std::nullopt;
        wxString text;
        for (const wxString& line : output)
            text += line + "\n";
        std::vector<long> numbers;
        // pdftotext ends every page with a form feed.
        for (wxString page : wxSplit(text, '\f', '\0'))
        {
            page.Trim(true).Trim(false);
            long number = 0;
            if (!page.empty())
                numbers.push_back(page.ToLong(&number) ? number : -1);
        }
        return numbers;
    }

    /// The pages of `pdf` once it can be read whole; none when it never can.
    static std::vector<long> PrintedPages(const wxString& pdf)
    {
        std::optional<std::vector<long>> pages;
        test::WaitFor([&] { return (pages = PrintedPageNumbers(pdf)).has_value(); }, 10000);
        return pages.value_or(std::vector<long>());
    }

    /// Prints by hand from the print dialog into a file of its own, with `range` in the Pages
    /// field and "Only print" set to `sheets` when given, and checks that the file holds `pages`
    /// and that the user was told `message` (nothing when it is empty) and answered it. Where no
    /// page is to be printed, an empty range empties the field, and no file may be written.
    void ExpectPrint(const wxString& range, const std::vector<long>& pages, const wxString& message,
                     const wxString& sheets = wxString())
    {
        SCOPED_TRACE(testing::Message() << "pages \"" << range << "\"");
        test::MessageBoxHand messages;
        const wxString pdf = folder.File(wxString::Format("printed-%d.pdf", ++m_files));
        {
            test::PrintDialogHand hand(range, pdf,
                                       pages.empty() ? test::PrintDialogHand::Empty::PagesField
                                                     : test::PrintDialogHand::Empty::AllPages);
            if (!sheets.empty())
                hand.OnlyPrint(sheets);
            Command(cmd::Print);
            EXPECT_TRUE(hand.Printed());
            EXPECT_FALSE(hand.StillOpen());
        }
        if (pages.empty())
            EXPECT_FALSE(wxFileExists(pdf));
        else
            EXPECT_EQ(PrintedPages(pdf), pages);
        EXPECT_EQ(messages.Seen(),
                  message.empty() ? std::vector<wxString>{} : std::vector<wxString>{message});
        EXPECT_EQ(messages.Answered(), messages.Seen().size());
    }

    test::TempFolder folder;

private:
    int m_files = 0;
};

// The toolkit handed GTK the length of the range as the page count, and GTK printed only the
// pages of the range below it: 3-5 gave page 3 alone, 10-12 nothing, without a word. GTK's dialog
// read a range typed backwards as its first page (5-3 printed page 5), and a range partly beyond
// the last page printed what there was without a word of the rest.
TEST_F(PrintByHandTest, EveryRangeChosenPrintsExactlyItsPages)
{
    test::ShowAndWait(*frame);
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(test::AppData("twelve-pages.puz"))));
    struct Case
    {
        const char* range;
        std::vector<long> pages;
        // What the user is told after printing, if anything.
        const char* message;
    };
    const Case cases[] = {
        {"", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, nullptr},
        {"1-2", {1, 2}, nullptr},
        {"3-5", {3, 4, 5}, nullptr},
        {"10-12", {10, 11, 12}, nullptr},
        {"2,6-7", {2, 6, 7}, nullptr},
        {"1,3,5-6", {1, 3, 5, 6}, nullptr},
        {"5-3", {3, 4, 5}, nullptr},
        {"9-", {9, 10, 11, 12}, nullptr},
        {"12-13",
         {12},
         "Page 13 was not printed: it is not in the document, which has only 12 "
         "pages."},
        {"1,11-15,20",
         {1, 11, 12},
         "Pages 13 to 15 and 20 were not printed: they are not in the document, which has only "
         "12 pages."},
        {"1,,3", {1, 3}, nullptr},
        {"3, 1,2-3", {1, 2, 3}, nullptr},
        {"1,x,3",
         {1, 3},
         "Nothing was printed for \"x\": it is not a page number or a range of pages, such as "
         "1-3 or 7."},
    };
    for (const Case& c : cases)
        ExpectPrint(c.range, c.pages, c.message ? c.message : "");
}

// The preview's Print button goes through the same dialog.
TEST_F(PrintByHandTest, PrintingFromThePreviewPrintsTheRangeChosen)
{
    test::ShowAndWait(*frame);
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(test::AppData("twelve-pages.puz"))));
    wxPreviewFrame* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    test::WaitUntilPlaced(*preview);
    wxWindow* print = preview->FindWindow(wxID_PREVIEW_PRINT);
    ASSERT_NE(print, nullptr);

    const wxString pdf = folder.File("from-preview.pdf");
    {
        test::PrintDialogHand hand("10-12", pdf);
        test::Click(print);
        EXPECT_TRUE(hand.Printed());
    }
    EXPECT_EQ(PrintedPages(pdf), (std::vector<long>{10, 11, 12}));
    preview->Close();
    wxTheApp->ProcessIdle();
}

// GTK read "0" and "x" as page 1, "1-x" as every page, and an empty field as no page with the
// message that the pages chosen are not in the document. A field that names no page of the
// document prints nothing, writes no file, and the user is told why.
TEST_F(PrintByHandTest, AFieldThatNamesNoPageOfTheDocumentPrintsNothingAndSaysWhy)
{
    test::ShowAndWait(*frame);
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(test::AppData("twelve-pages.puz"))));
    const struct
    {
        const char* range;
        const char* message;
    } cases[] = {
        {"13-15",
         "Nothing was printed: pages 13 to 15 are not in the document, which has only 12 pages."},
        {"0", "Nothing was printed: there is no page 0, which \"0\" asks for; pages are counted "
              "from 1."},
        {"x", "Nothing was printed: \"x\" is not a page number or a range of pages, such as 1-3 "
              "or 7."},
        {"1-x", "Nothing was printed: \"1-x\" is not a page number or a range of pages, such as "
                "1-3 or 7."},
        {"", "Nothing was printed: the Pages field is empty. Type the pages to print, such as 1-3 "
             "or 7, or choose All Pages."},
    };
    for (const auto& c : cases)
        ExpectPrint(c.range, {}, c.message);
}

// Pages "2" with "Only print: Even sheets" prints no sheet, and the user was told that the pages
// chosen were not in the document. The message says the sheet filter left nothing to print.
TEST_F(PrintByHandTest, ASheetFilterThatLeavesNoSheetSaysSo)
{
    test::ShowAndWait(*frame);
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(test::AppData("twelve-pages.puz"))));
    const wxString filtered =
        "Nothing was printed: the sheet filter \"Only print: Even sheets\" left no sheet of the "
        "pages chosen. Choose \"All sheets\" under \"Only print\" on the Page Setup tab, or "
        "choose more pages.";
    const struct
    {
        const char* range;
        std::vector<long> pages;
        wxString message;
    } cases[] = {
        {"1-3", {2}, ""},
        {"2", {}, filtered},
        {"2,13",
         {},
         filtered + "\n\nPage 13 was not printed: it is not in the document, which has only 12 "
                    "pages."},
    };
    for (const auto& c : cases)
        ExpectPrint(c.range, c.pages, c.message, "Even sheets");
}

} // namespace
} // namespace vellomy
