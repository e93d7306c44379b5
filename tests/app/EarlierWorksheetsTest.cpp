// Worksheets that earlier versions of the program wrote, each made by that version's own windows
// and Save As (tests/data/app/*-written-dec-*.puz.gz, told in tests/data/app/README.md): a
// quotation pasted into the quotation page, as long as its entry took, a crossword whose word-list
// file held a long clue, and a picture of the whole budget beside a text box of pasted text. They
// were refused as "Invalid file format" once the readers took no more than the wizards of the day
// made, or counted against the budget the text that the file's own bytes hold.
#include "MainFrameFixture.h"
#include "QuotationOnPage.h"
#include "app/PuzzlePlacement.h"
#include "document/ImageWrap.h"
#include "puzzles/CrosticPuzzle.h"
#include "support/FileBytes.h"
#include "support/HandDriver.h"
#include "textbox/Label.h"
#include "textbox/TextBoxAllowance.h"

#include <wx/ffile.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vellomy
{
namespace
{

using test::MainFrameFixture;

// The file's bytes without its title, which a save takes from the file's own name.
std::string WithoutTitle(std::string bytes)
{
    const size_t start = bytes.find("<title>");
    const size_t end = bytes.find("</title>");
    if (start != std::string::npos && end != std::string::npos)
        bytes.erase(start, end - start);
    return bytes;
}

// The block of the file's first object: its puzzle.
std::string FirstObject(const std::string& bytes)
{
    const size_t start = bytes.find("<q>");
    return start == std::string::npos ? std::string()
                                      : bytes.substr(start, bytes.find("</q>", start) - start);
}

// The text of every text box of the document, in stacking order.
std::vector<wxString> Texts(const Document& document)
{
    std::vector<wxString> texts;
    for (const Question* object : document.GetQuestions())
        if (const auto* box = dynamic_cast<const Label*>(object))
            texts.push_back(box->GetText());
    return texts;
}

/// The text the worksheets of Dec 15 were given: the sentence again and again, cut to `length`.
wxString Sentences(size_t length)
{
    const wxString sentence = "The quick brown fox jumps over the lazy dog. ";
    wxString text;
    text.reserve(length + sentence.length());
    while (text.length() < length)
        text += sentence;
    return text.Left(length);
}

/// What the version of Dec 15 wrote for `accents` times "é" where `written` holds a few: it
/// wrote each one as the same elements (a symbol, then an empty text but after the last), so
/// that a box of two million stored 458 MB, which no later reader took until it bounded memory
/// by the file's bytes alone.
std::string WithAccents(const std::string& written, size_t accents)
{
    const size_t first = written.find("<symbol");
    const size_t second = written.find("<symbol", first + 1);
    const size_t last = written.rfind("<symbol");
    const std::string_view one(written.data() + first, second - first);
    std::string grown(written, 0, first);
    grown.reserve(written.size() + one.size() * accents);
    for (size_t accent = 1; accent < accents; ++accent)
        grown += one;
    grown.append(written, last);
    return grown;
}

class EarlierWorksheetsTest : public MainFrameFixture
{
protected:
    /// Writes the fixture `name` unzipped into the test's folder, its accents grown to
    /// `accents` when given (WithAccents); answers its path.
    wxString Unzipped(const wxString& name, size_t accents = 0)
    {
        std::string written = test::UnzippedFileBytes(test::AppData(name) + ".gz");
        EXPECT_FALSE(written.empty());
        if (accents > 0)
            written = WithAccents(written, accents);
        const wxString path = folder.File(name);
        wxFFile file(path, "wb");
        EXPECT_TRUE(file.Write(written.data(), written.size()) == written.size());
        return path;
    }

    /// The share of the page view's pixels in the page rectangle that are of `colour`, give or
    /// take a little.
    double Share(const wxColour& colour, const wxRect& onPage) const
    {
        const wxImage picture = ViewPicture();
        const wxRect pixels =
            wxRect(At(onPage.GetLeft(), onPage.GetTop()), At(onPage.GetRight(), onPage.GetBottom()))
                .Intersect(wxRect(picture.GetSize()));
        long count = 0;
        for (int y = pixels.GetTop(); y <= pixels.GetBottom(); ++y)
            for (int x = pixels.GetLeft(); x <= pixels.GetRight(); ++x)
                count += std::abs(picture.GetRed(x, y) - colour.Red()) < 40 &&
                         std::abs(picture.GetGreen(x, y) - colour.Green()) < 40 &&
                         std::abs(picture.GetBlue(x, y) - colour.Blue()) < 40;
        return pixels.IsEmpty()
                   ? 0
                   : static_cast<double>(count) / pixels.GetWidth() / pixels.GetHeight();
    }

    /// Opens the worksheet at `path` in the window, which says nothing.
    void OpensWithNoMessage(const wxString& path)
    {
        test::ModalAnswerer noMessage;
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        EXPECT_EQ(noMessage.Seen(), std::vector<wxString>{});
    }

    test::TempFolder folder;
};

TEST_F(EarlierWorksheetsTest, OpenInTheWindowAndSaveBackUnchanged)
{
    const struct
    {
        const char* name;
        /// Whether a save writes the bytes as they were written: a text element longer than
        /// the program now writes one is saved as several of the same text.
        bool asWritten = true;
    } worksheets[] = {
        {"quotation-of-1500-written-dec-15.puz"},
        {"crossword-clue-of-5000-written-dec-15.puz"},
        {"quotation-of-65534-written-dec-14.puz"},
        {"crossword-clue-of-100000-written-dec-14.puz"},
        // Its clue box holds the clue in one text element.
        {"crossword-clue-of-1500000-written-dec-14.puz", false},
    };
    for (const auto& worksheet : worksheets)
    {
        SCOPED_TRACE(worksheet.name);
        const std::string written = test::UnzippedFileBytes(test::AppData(worksheet.name) + ".gz");
        ASSERT_FALSE(written.empty());
        const wxString path = folder.File(worksheet.name);
        {
            wxFFile file(path, "wb");
            ASSERT_TRUE(file.Write(written.data(), written.size()) == written.size());
        }
        ASSERT_NO_FATAL_FAILURE(OpensWithNoMessage(path));
        EXPECT_TRUE(Doc().IsSaved());
        const std::vector<wxString> texts = Texts(Doc());
        const wxString again = folder.File(wxString("again-") + worksheet.name);
        SaveAs(again);
        const std::string saved = test::FileBytes(again);
        if (worksheet.asWritten)
            EXPECT_TRUE(WithoutTitle(saved) == WithoutTitle(written));
        else
            EXPECT_EQ(FirstObject(saved), FirstObject(written));
        frame->CloseCurrentFile();
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(again)));
        EXPECT_TRUE(Texts(Doc()) == texts);
        frame->CloseCurrentFile();
    }
}

// The version of Dec 15 let a text box take any text: a picture of the whole budget (inserted at
// its own size on page 1 of 12, or of 1,000), then a text box on page 2 and Ctrl+V of text, and
// Save As, all without a message. Both that version and later ones said "Invalid file format":
// the budget that keeps a few bytes from asking for huge pictures counted the text that the
// file's own bytes hold. Each opens without a message and shows its picture and its text; a key
// that would make it hold more is refused as in any full document; it saves and opens again.
TEST_F(EarlierWorksheetsTest, APictureOfTheWholeBudgetBesideLongTextOpensAndSavesBack)
{
    const struct
    {
        const char* name;
        int pages;
        wxSize picture;
        wxString text;
        size_t accents = 0; // grown from the file to this many (WithAccents)
    } worksheets[] = {
        {"picture-5792-and-20000-letters-written-dec-15.puz", 12, wxSize(5792, 5792),
         Sentences(20000)},
        {"picture-5792-and-2000-accents-written-dec-15.puz", 12, wxSize(5792, 5792),
         wxString(wxUniChar(0xE9), 2000)},
        // Its box's stored text is longer than a box was once bounded to (402 MB).
        {"picture-5792-and-2000-accents-written-dec-15.puz", 12, wxSize(5792, 5792),
         wxString(wxUniChar(0xE9), 2000000), 2000000},
        // The most pages, the largest picture and as much text as any box of a later version
        // holds (that version's paste has no bound).
        {"largest-written-dec-15.puz", 1000, wxSize(8192, 4096), Sentences(25165568)},
    };
    const wxColour red(200, 40, 40);
    const wxRect inPicture(40, 130, 300, 300);
    const wxRect beside(5, 130, 20, 300); // the margin left of it
    const wxRect box(100, 200, 600, 700);
    test::ShowAndWait(*frame);
    test::HandDriver hand(View());
    for (const auto& worksheet : worksheets)
    {
        SCOPED_TRACE(worksheet.name);
        const wxString path = Unzipped(worksheet.name, worksheet.accents);
        const wxString again = folder.File(wxString("again-") + worksheet.name);
        for (const wxString& file : {path, again})
        {
            ASSERT_NO_FATAL_FAILURE(OpensWithNoMessage(file));
            EXPECT_TRUE(Doc().IsSaved());
            EXPECT_LT(Doc().AllowanceFor(nullptr), 0) << "it holds more than the budget";
            EXPECT_EQ(Doc().GetNumPages(), worksheet.pages);
            const auto* picture = dynamic_cast<const Image*>(First(QuestionType::Image));
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(wxSize(picture->GetSourceWidth(), picture->GetSourceHeight()),
                      worksheet.picture);
            EXPECT_GT(Share(red, inPicture), 0.99) << "the picture shows";
            EXPECT_GT(Share(*wxWHITE, beside), 0.99) << "where it begins";
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_TRUE(BoxText(0) == worksheet.text);
            if (file == again)
                break;

            frame->SetActivePage(2);
            EXPECT_GT(Share(*wxBLACK, box), 0.02) << "the text shows";
            test::ModalAnswerer answers;
            answers.ThenReturn(wxID_OK);
            hand.Click(Client(300, 400));
            hand.Type("x");
            EXPECT_EQ(answers.Seen(), std::vector<wxString>{TextBoxAllowance::NoRoomMessage});
            EXPECT_TRUE(BoxText(0) == worksheet.text);
            hand.Click(Client(50, 150)); // off the box
            SaveAs(again);
            EXPECT_TRUE(Doc().IsSaved());
            frame->CloseCurrentFile();
        }
        frame->CloseCurrentFile();
        wxRemoveFile(path);
        wxRemoveFile(again);
    }
}

// Until Dec 15 a box's run was written in one element, however long, and a paste had no bound:
// the version of Dec 14 wrote a box of 30,000,000 characters pasted (one-run-of-*), which the
// readers refused as longer than a box now holds (25,165,568 characters). Each opens without a
// message, shows its text, saves and opens again.
TEST_F(EarlierWorksheetsTest, ABoxLongerThanABoxNowHoldsOpensAndSavesBack)
{
    const struct
    {
        const char* name;
        wxString text;
    } worksheets[] = {
        {"one-run-of-30000000-written-dec-14.puz", Sentences(30000000)},
    };
    // Written at the foot of page 1.
    const wxRect box(60, 960, 640, 40);
    test::ShowAndWait(*frame);
    for (const auto& worksheet : worksheets)
    {
        SCOPED_TRACE(worksheet.name);
        const wxString path = Unzipped(worksheet.name);
        const wxString again = folder.File(wxString("again-") + worksheet.name);
        for (const wxString& file : {path, again})
        {
            ASSERT_NO_FATAL_FAILURE(OpensWithNoMessage(file));
            EXPECT_TRUE(Doc().IsSaved());
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_TRUE(BoxText(0) == worksheet.text);
            if (file == again)
                break;
            while (View().GetZoom() > 0.5)
                Command(cmd::ZoomOut);
            EXPECT_LT(Share(*wxWHITE, box), 0.9) << "the text shows";
            SaveAs(again);
            EXPECT_TRUE(Doc().IsSaved());
            frame->CloseCurrentFile();
        }
        frame->CloseCurrentFile();
        wxRemoveFile(path);
        wxRemoveFile(again);
    }
}

// The quotation page of Dec 14 and 15 took 65,534 characters; with single blanks its puzzle
// stood 187,280 tall, a box for each character, on a page of 1,056 (tallest-quotation-written-*).
TEST_F(EarlierWorksheetsTest, TheTallestQuotationOpensShrunkToItsPageAsTheWizardPlacesIt)
{
    const char* const name = "tallest-quotation-written-dec-14-and-15.puz";
    const std::string written = test::UnzippedFileBytes(test::AppData(name) + ".gz");
    ASSERT_NE(written.find("<ch>187280</ch>"), std::string::npos);
    const wxString path = folder.File(name);
    {
        wxFFile file(path, "wb");
        ASSERT_TRUE(file.Write(written.data(), written.size()) == written.size());
    }
    wxSize opened;
    const auto expectOnItsPage = [&](const char* when)
    {
        SCOPED_TRACE(when);
        const std::vector<Question*>& objects = Doc().GetQuestions();
        ASSERT_EQ(objects.size(), 5u);
        EXPECT_EQ(Doc().GetNumPages(), 2);
        const auto* puzzle = dynamic_cast<const CrosticPuzzle*>(objects.front());
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->GetQuotation().length(), 65534u);
        EXPECT_EQ(puzzle->GetPageOn(), 1);
        EXPECT_EQ(wxPoint(puzzle->GetX(), puzzle->GetY()),
                  wxPoint((Doc().GetWidth() - puzzle->GetWidth()) / 2,
                          Doc().GetMargin().second + PuzzlePlacement::QuotationDrop));
        EXPECT_EQ(test::BoxesOutside(*puzzle, test::PrintableArea(Doc())),
                  std::vector<std::string>{});
        if (opened == wxSize())
            opened = wxSize(puzzle->GetWidth(), puzzle->GetHeight());
        EXPECT_EQ(wxSize(puzzle->GetWidth(), puzzle->GetHeight()), opened);
    };
    ASSERT_NO_FATAL_FAILURE(OpensWithNoMessage(path));
    EXPECT_TRUE(Doc().IsSaved());
    expectOnItsPage("opened");
    const std::vector<wxString> texts = Texts(Doc());
    const wxString again = folder.File("again.puz");
    SaveAs(again);
    ASSERT_TRUE(Doc().IsSaved());
    EXPECT_NE(FirstObject(test::FileBytes(again))
                  .find(wxString::Format("<ch>%d</ch>", opened.y).utf8_string()),
              std::string::npos);
    frame->CloseCurrentFile();
    ASSERT_NO_FATAL_FAILURE(OpensWithNoMessage(again));
    expectOnItsPage("opened again");
    EXPECT_TRUE(Texts(Doc()) == texts);
    frame->CloseCurrentFile();
}

} // namespace
} // namespace vellomy
