// Worksheets that earlier versions of the program wrote, each made by that version's own wizard,
// word-list page and Save As and opened again by it (tests/data/app/*-written-dec-*.puz.gz, told
// in tests/data/app/README.md): a quotation pasted into the quotation page, as long as its entry
// took, and a crossword whose word-list file held a long clue. They were refused as "Invalid file
// format" once the readers took no more than the wizards of the day made.
#include "MainFrameFixture.h"
#include "QuotationOnPage.h"
#include "app/PuzzlePlacement.h"
#include "puzzles/CrosticPuzzle.h"
#include "support/FileBytes.h"
#include "textbox/Label.h"

#include <wx/ffile.h>

#include <string>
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

class EarlierWorksheetsTest : public MainFrameFixture
{
protected:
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
        test::ModalAnswerer noMessage;
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        EXPECT_TRUE(noMessage.Seen().empty());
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
    {
        test::ModalAnswerer noMessage;
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        EXPECT_TRUE(noMessage.Seen().empty());
    }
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
    {
        test::ModalAnswerer noMessage;
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(again)));
        EXPECT_TRUE(noMessage.Seen().empty());
    }
    expectOnItsPage("opened again");
    EXPECT_TRUE(Texts(Doc()) == texts);
    frame->CloseCurrentFile();
}

} // namespace
} // namespace vellomy
