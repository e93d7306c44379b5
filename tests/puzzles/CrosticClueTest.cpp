#include "CrosswordTestSupport.h"

#include "document/Document.h"
#include "document/DocumentPrintout.h"
#include "document/DocumentReader.h"
#include "document/QuestionFactory.h"
#include "document/TagWriter.h"
#include "puzzles/CrosticClue.h"
#include "puzzles/CrosticPuzzle.h"
#include "puzzles/CrosticWord.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextParagraph.h"
#include "view/ViewCommandIds.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/print.h>

#include <cstdlib>

namespace vellomy
{
namespace
{

const LetterNumbers numbers = {{'E', 4}, {'X', 12}, {'A', 1}, {'M', 7}, {'P', 9}, {'L', 3}};

class CrosticClueTest : public testing::Test
{
protected:
    void SetUp() override { view = new wxFrame(nullptr, wxID_ANY, "clue boxes"); }
    void TearDown() override
    {
        boxes.clear();
        view->Destroy();
    }

    CrosticClue* Box(CrosticWord& row)
    {
        boxes.push_back(CrosticClue::Make(view, row));
        return static_cast<CrosticClue*>(boxes.back().get());
    }
    // The height of a text box of the main window's size holding only the clue.
    int ClueHeight(const wxString& clue)
    {
        boxes.push_back(
            std::make_unique<Label>(new CustomRichTextCtrl(view, CrosticClue::ControlSize, 106)));
        auto* box = static_cast<Label*>(boxes.back().get());
        box->Insert(clue, false, false, false);
        return box->GetHeight();
    }
    // The picture in the second paragraph of the box, or an empty image.
    static wxImage Picture(Label& box)
    {
        const wxRichTextBuffer& buffer = box.GetRichTextCtrl()->GetBuffer();
        if (buffer.GetParagraphCount() != 2)
            return wxImage();
        const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(buffer.GetChild(1));
        if (!paragraph || paragraph->GetChildCount() != 1)
            return wxImage();
        const auto* image = dynamic_cast<const wxRichTextImage*>(paragraph->GetChild(0));
        if (!image)
            return wxImage();
        image->WaitForPicture(); // a picture read comes off the window's thread
        return image->GetImage();
    }

    wxFrame* view = nullptr;
    std::vector<std::unique_ptr<Question>> boxes;
};

TEST_F(CrosticClueTest, ClueThenPictureOfTheRow)
{
    CrosticWord row("EXAMPLE", "A model to follow", numbers, 300);
    CrosticClue* box = Box(row);
    EXPECT_EQ(box->GetQuestionType(), QuestionType::CrosticClue);
    EXPECT_EQ(box->GetClueText(), "A model to follow");
    const wxRichTextBuffer& buffer = box->GetRichTextCtrl()->GetBuffer();
    ASSERT_EQ(buffer.GetParagraphCount(), 2);
    EXPECT_EQ(buffer.GetParagraphText(0), "A model to follow");
    const wxImage picture = Picture(*box);
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), wxSize(281, 81)) << "eight boxes on two lines";
    EXPECT_EQ(box->GetWidth(), 300);
    EXPECT_EQ(box->GetHeight(), ClueHeight("A model to follow") + 80 + 5);
    EXPECT_EQ(box->GetRichTextCtrl()->GetSize(), wxSize(box->GetWidth(), box->GetHeight()))
        << "the control fits the box";
    EXPECT_FALSE(box->GetRichTextCtrl()->IsModified());
}

TEST_F(CrosticClueTest, PictureSizesAndHeights)
{
    const struct
    {
        const char* word;
        wxSize picture;
    } cases[] = {
        {"A", {81, 41}},
        {"EXAMPL", {281, 81}},          // 7 boxes fill one line, and an empty one follows
        {"EXAMPLEEXAMPL", {281, 121}},  // 14 boxes fill two lines
        {"EXAMPLEEXAMPLE", {281, 121}}, // 15 boxes
    };
    const int clueHeight = ClueHeight("clue");
    for (const auto& c : cases)
    {
        CrosticWord row(c.word, "clue", numbers, 300);
        CrosticClue* box = Box(row);
        EXPECT_EQ(Picture(*box).GetSize(), c.picture) << c.word;
        EXPECT_EQ(box->GetHeight(), clueHeight + c.picture.y - 1 + 5) << c.word;
    }
}

// A clue as long as a word-list file gave before the wizard took 2,000 characters fills the
// tallest box a file holds; its picture below made the box taller, and the file was refused.
TEST_F(CrosticClueTest, AClueThatFillsTheTallestBoxKeepsTheBoxWithinWhatAFileHolds)
{
    wxString clue;
    for (int line = 0; line < 9000; ++line)
        clue += "a clue line\n";
    CrosticWord row("EXAMPLE", clue, numbers, 300);
    CrosticClue* box = Box(row);
    ASSERT_GT(box->GetRichTextCtrl()->GetBufferSize().y, Question::MaxCoordinate);
    EXPECT_EQ(box->GetHeight(), Question::MaxCoordinate);
}

TEST_F(CrosticClueTest, WithoutAClueTheFirstParagraphIsEmpty)
{
    CrosticWord row("MAP", "", numbers, 300);
    CrosticClue* box = Box(row);
    const wxRichTextBuffer& buffer = box->GetRichTextCtrl()->GetBuffer();
    ASSERT_EQ(buffer.GetParagraphCount(), 2);
    EXPECT_EQ(buffer.GetParagraphText(0), "");
    EXPECT_EQ(Picture(*box).GetSize(), wxSize(161, 41));
}

TEST_F(CrosticClueTest, PictureShowsNumbersNotLetters)
{
    CrosticWord row("A-Z", "", numbers, 300);
    row.SetShowAnswer(false);
    const wxImage picture = CrosticClue::RowPicture(row);
    ASSERT_EQ(picture.GetSize(), wxSize(161, 41));
    const wxBitmap bitmap(picture);
    EXPECT_EQ(test::PixelAt(bitmap, 20, 30), *wxWHITE);
    EXPECT_LT(test::PixelAt(bitmap, 0, 20).Red(), 100) << "frame";
    EXPECT_EQ(test::PixelAt(bitmap, 140, 20), wxColour(128, 128, 128)) << "dark box";
    // A has a number and no letter; the hyphen and Z have none and are printed.
    EXPECT_EQ(test::LeftmostRedPixel(bitmap, wxRect(1, 1, 38, 38)), -1);
    EXPECT_NE(test::LeftmostRedPixel(bitmap, wxRect(41, 1, 38, 38)), -1);
    EXPECT_NE(test::LeftmostRedPixel(bitmap, wxRect(81, 1, 38, 38)), -1);
}

/// The lines of the clue boxes' rows in a picture: the vertical ones, which run about one box
/// high, and the horizontal ones, which run along at least two boxes; neighbouring pixel rows or
/// columns of one line count once.
struct CellLines
{
    int vertical = 0;
    int horizontal = 0;
};
CellLines CountCellLines(const wxImage& image, const wxRect& area, double box)
{
    auto dark = [&image](int x, int y)
    { return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 200; };
    // Whether the longest run of dark pixels along one column (or row) is as long as asked.
    auto longestRun = [&](int fixed, bool column)
    {
        int longest = 0;
        int run = 0;
        const int length = column ? area.height : area.width;
        for (int i = 0; i < length; ++i)
        {
            const bool on =
                column ? dark(area.x + fixed, area.y + i) : dark(area.x + i, area.y + fixed);
            run = on ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    auto count = [&](bool column, double shortest, double longest)
    {
        int lines = 0;
        bool previous = false;
        for (int i = 0; i < (column ? area.width : area.height); ++i)
        {
            const int run = longestRun(i, column);
            const bool line = run >= shortest && run <= longest;
            lines += line && !previous;
            previous = line;
        }
        return lines;
    };
    return {count(true, 0.8 * box, 1.6 * box), count(false, 2 * box, 8 * box)};
}

/// The part of a picture that is pure white around its middle: the sheet of a print preview.
wxRect Sheet(const wxImage& image)
{
    auto white = [&image](int x, int y) {
        return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 &&
               image.GetBlue(x, y) == 255;
    };
    const int midX = image.GetWidth() / 2;
    const int midY = image.GetHeight() / 2;
    int left = midX, right = midX, top = midY, bottom = midY;
    while (left > 0 && white(left - 1, midY))
        --left;
    while (right + 1 < image.GetWidth() && white(right + 1, midY))
        ++right;
    while (top > 0 && white(midX, top - 1))
        --top;
    while (bottom + 1 < image.GetHeight() && white(midX, bottom + 1))
        ++bottom;
    return wxRect(left, top, right - left + 1, bottom - top + 1);
}

// The row of numbered boxes is a picture inside the clue's text. Shrunk by sampling, its 1-pixel
// lines fell between the samples: at zoom 0.75 and in the print preview most dividers and the
// right and bottom edges were gone.
TEST_F(CrosticClueTest, EveryCellLineShowsAtEveryZoomAndInThePreview)
{
    CrosticWord row("MAPLE", "A tree", {{'M', 7}, {'A', 1}, {'P', 9}, {'L', 3}, {'E', 4}}, 300);
    CrosticClue* box = Box(row);
    auto onPage = [&](double zoom)
    {
        wxBitmap bitmap(400, 200);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        box->Draw(dc, zoom, 10, 10, 0, 0);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const CellLines full = CountCellLines(onPage(1.0), wxRect(0, 0, 400, 200), 40);
    // Five boxes and the dark box that ends the word; the dark box is one wide line.
    ASSERT_EQ(full.vertical, 6);
    ASSERT_EQ(full.horizontal, 2);
    for (double zoom : {0.75, 0.5})
    {
        const CellLines shown = CountCellLines(onPage(zoom), wxRect(0, 0, 400, 200), 40 * zoom);
        EXPECT_EQ(shown.vertical, full.vertical) << "zoom " << zoom;
        EXPECT_EQ(shown.horizontal, full.horizontal) << "zoom " << zoom;
    }

    Document document("clue", 1);
    document.SetLayout();
    std::unique_ptr<Question> owned = std::move(boxes.back());
    boxes.pop_back();
    owned->SetPosition(100, 100);
    owned->SetPageOn(1);
    ASSERT_NE(document.Add(std::move(owned)), nullptr);
    for (int percent : {55, 70})
    {
        wxPrintPreview preview(new DocumentPrintout(&document, "clue"), nullptr);
        ASSERT_TRUE(preview.IsOk());
        auto* canvas = new wxPreviewCanvas(&preview, view, wxDefaultPosition, wxSize(1000, 1000));
        preview.SetCanvas(canvas);
        preview.SetZoom(percent);
        preview.UpdatePageRendering(); // as the canvas does when it paints
        wxBitmap bitmap(canvas->GetVirtualSize());
        wxMemoryDC dc(bitmap);
        ASSERT_TRUE(preview.PaintPage(canvas, dc));
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        image.SaveFile(wxString::Format("/tmp/prev%d.png", percent));
        const wxRect sheet = Sheet(image).Deflate(2);
        // How many pixels a box takes on the sheet: the page's width spread over the sheet's.
        const double boxSize = 40.0 * (sheet.width + 4) / document.GetWidth();
        const CellLines shown = CountCellLines(image, sheet, boxSize);
        EXPECT_EQ(shown.vertical, full.vertical) << percent << " %";
        EXPECT_EQ(shown.horizontal, full.horizontal) << percent << " %";
        canvas->Destroy();
    }
}

TEST_F(CrosticClueTest, MenuWithoutRotate)
{
    CrosticWord row("MAP", "clue", numbers, 300);
    CrosticClue* box = Box(row);
    std::unique_ptr<wxMenu> textBoxMenu = Label(nullptr).CreateMenu();
    ASSERT_NE(textBoxMenu->FindItem(IdRotate), nullptr);
    textBoxMenu->Destroy(IdRotate);
    const std::unique_ptr<wxMenu> fresh = box->CreateMenu();
    for (const wxMenu* menu : {box->GetRichTextCtrl()->GetMenu(), fresh.get()})
    {
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->GetMenuItemCount(), 8u);
        EXPECT_EQ(menu->FindItem(IdRotate), nullptr);
        for (size_t i = 0; i < 8; ++i)
        {
            const wxMenuItem* item = menu->FindItemByPosition(i);
            const wxMenuItem* expected = textBoxMenu->FindItemByPosition(i);
            EXPECT_EQ(item->GetItemLabel(), expected->GetItemLabel()) << i;
            EXPECT_EQ(item->IsSeparator(), expected->IsSeparator()) << i;
            if (!item->IsSeparator() && !item->GetSubMenu())
            {
                EXPECT_EQ(item->GetId(), expected->GetId()) << i;
            }
        }
        EXPECT_EQ(menu->FindItemByPosition(7)->GetItemLabel(), " Remove Text Box        ");
        EXPECT_EQ(menu->FindItemByPosition(5)->GetSubMenu()->GetMenuItemCount(), 2u);
    }
}

TEST_F(CrosticClueTest, ClueBoxesOfAPuzzleOutliveItsRows)
{
    std::srand(2);
    auto puzzle = std::make_unique<CrosticPuzzle>(
        "Go on", WordList{{"go", "verb of moving"}, {"on", "not off"}});
    ASSERT_TRUE(puzzle->GenerateCrostic());
    std::vector<CrosticClue*> made;
    for (const auto& row : puzzle->GetClues())
        made.push_back(Box(*row));
    const int numberOfG = puzzle->GetNumberLetters().at('G');
    puzzle.reset();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->GetRichTextCtrl()->GetBuffer().GetParagraphText(0), "verb of moving");
    EXPECT_EQ(Picture(*made[1]).GetSize(), wxSize(121, 41));
    EXPECT_GT(numberOfG, 0);
}

TEST_F(CrosticClueTest, StoredAsATextBoxOfKindNine)
{
    CrosticWord row("EXAMPLE", "A model <to> & follow", numbers, 300);
    Document document("clues", 1);
    document.SetLayout();
    auto made = CrosticClue::Make(view, row);
    made->SetPosition(50, 400);
    made->SetPageOn(1);
    const int height = made->GetHeight();
    ASSERT_NE(document.Add(std::move(made)), nullptr);
    TagWriter out;
    ASSERT_TRUE(document.WriteTo(out));
    EXPECT_NE(out.GetBytes().find("<type>9</type>"), std::string::npos);

    const wxString path = wxFileName::CreateTempFileName("vellomy-clue");
    {
        wxFile file(path, wxFile::write);
        ASSERT_TRUE(file.Write(out.GetBytes().data(), out.GetBytes().size()));
    }
    QuestionFactory factory;
    CrosticClue::Register(factory, view);
    Document back;
    DocumentReader reader(factory);
    ASSERT_TRUE(reader.Read(FilePath::FromText(path), back));
    wxRemoveFile(path);
    ASSERT_EQ(back.GetNumCells(), 1);
    auto* box = dynamic_cast<CrosticClue*>(back.GetQuestion(1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetQuestionType(), QuestionType::CrosticClue);
    EXPECT_EQ(box->GetHeight(), height);
    EXPECT_EQ(box->GetClueText(), "") << "the clue text is not stored";
    EXPECT_EQ(box->GetRichTextCtrl()->GetBuffer().GetParagraphText(0), "A model <to> & follow");
    // A box read is laid out, and its picture decoded, once something needs its lines.
    box->GetRichTextCtrl()->GetBufferSize();
    EXPECT_EQ(Picture(*box).GetSize(), wxSize(281, 81));
    EXPECT_EQ(box->GetRichTextCtrl()->GetMenu()->FindItem(IdRotate), nullptr);
    TagWriter again;
    ASSERT_TRUE(back.WriteTo(again));
    EXPECT_EQ(again.GetBytes(), out.GetBytes());
}

TEST_F(CrosticClueTest, NoViewNoBoxes)
{
    CrosticWord row("MAP", "clue", numbers, 300);
    EXPECT_EQ(CrosticClue::Make(nullptr, row), nullptr);
    QuestionFactory factory;
    auto* gone = new wxFrame(nullptr, wxID_ANY, "gone");
    CrosticClue::Register(factory, gone);
    EXPECT_NE(factory.Make(9), nullptr);
    delete gone;
    EXPECT_EQ(factory.Make(9), nullptr);
}

} // namespace
} // namespace vellomy
