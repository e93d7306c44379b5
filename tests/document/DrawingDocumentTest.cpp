// Lines, shapes and pictures inside documents: the file format, the reader and undo.
#include "DocumentBytes.h"
#include "document/DocumentReader.h"
#include "document/DrawingKinds.h"
#include "document/ImageWrap.h"
#include "document/Line.h"
#include "document/PixelImage.h"
#include "document/Shape.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include "support/TestData.h"
#include <memory>

namespace vellomy
{
namespace
{

using test::FileBytes;
using test::Written;

const wxString Fixture = wxString(vellomy::test::TestDataDir()) + "/document/drawing-objects.puz";

bool ReadBytes(const std::string& bytes, Document& document)
{
    QuestionFactory factory;
    RegisterDrawingKinds(factory);
    return test::ReadBytes(bytes, factory, document);
}

// A 3 x 2 picture with one translucent pixel; its red values include both mask values.
wxImage Picture()
{
    wxImage picture(3, 2);
    const unsigned char rgb[] = {255, 0, 0, 0,  255, 0,  0,   0,   255,
                                 0,   0, 0, 60, 60,  60, 255, 255, 255};
    std::copy(rgb, rgb + sizeof rgb, picture.GetData());
    picture.InitAlpha();
    picture.SetAlpha(1, 1, 128);
    return picture;
}

// The document of drawing-objects.puz, built in memory.
std::unique_ptr<Document> DrawingDocument()
{
    auto document = std::make_unique<Document>();
    document->SetName("drawing");
    document->AddPage();
    document->AddPage();

    auto line = std::make_unique<Line>(wxPoint(0, 40), wxPoint(120, 0));
    line->SetPosition(30, 60);
    line->SetLineThickness(4);
    line->SetColour(wxColour(0, 0, 255));
    document->Add(std::move(line));

    auto shape = std::make_unique<Shape>(Shapes::Triangle, 90, 60);
    shape->SetPosition(200, 300);
    shape->SetRotationAngle(30);
    shape->SetBorderColour(wxColour(10, 20, 30));
    shape->SetFillColour(wxColour(255, 0, 0), 255);
    shape->SetBorderThickness(3);
    shape->SetBorderStyle(101);
    shape->SetPageOn(2);
    document->Add(std::move(shape));

    auto picture = std::make_unique<Image>(Picture());
    picture->SetPosition(400, 500);
    picture->Rescale(wxSize(6, 4));
    picture->SetImageRotation(90);
    document->Add(std::move(picture));
    return document;
}

TEST(DrawingKindsTest, TheFactoryMakesEachKindEmpty)
{
    QuestionFactory factory;
    EXPECT_FALSE(factory.Knows(6));
    RegisterDrawingKinds(factory);
    EXPECT_NE(dynamic_cast<Line*>(factory.Make(6).get()), nullptr);
    EXPECT_NE(dynamic_cast<Shape*>(factory.Make(7).get()), nullptr);
    EXPECT_NE(dynamic_cast<Image*>(factory.Make(4).get()), nullptr);
    EXPECT_FALSE(factory.Knows(5));
}

TEST(DrawingKindsTest, TheStoredFileReadsAndWritesBackUnchanged)
{
    const std::string stored = FileBytes(Fixture);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(Written(*DrawingDocument()), stored);

    Document document;
    ASSERT_TRUE(ReadBytes(stored, document));
    ASSERT_EQ(document.GetNumCells(), 3);

    const auto* line = dynamic_cast<const Line*>(document.GetQuestion(1));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPoint1(), wxPoint(0, 40));
    EXPECT_EQ(line->GetPoint2(), wxPoint(120, 0));
    EXPECT_EQ(line->GetLineThickness(), 4);
    EXPECT_EQ(line->GetColour(), wxColour(0, 0, 255));
    EXPECT_EQ(line->GetX(), 30);

    const auto* shape = dynamic_cast<const Shape*>(document.GetQuestion(2));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetShapeType(), Shapes::Triangle);
    EXPECT_EQ(shape->GetPageOn(), 2);
    EXPECT_DOUBLE_EQ(shape->GetRotationAngle(), 30);
    EXPECT_EQ(shape->GetBorderStyle(), 101);
    EXPECT_EQ(shape->GetBorderThickness(), 3);
    EXPECT_EQ(shape->GetFillColour(), wxColour(255, 0, 0));
    EXPECT_EQ(shape->GetTransparency(), 255);

    const auto* picture = dynamic_cast<const Image*>(document.GetQuestion(3));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSize(), wxSize(6, 4));
    EXPECT_EQ(picture->GetSourceWidth(), 3);
    EXPECT_EQ(picture->GetRotationMask(), 0);
    EXPECT_EQ(picture->GetDrawImage().GetSize(), wxSize(4, 6));
    EXPECT_EQ(picture->GetSourceImage()(0, 1, 0, 0), 1); // red 0 nudged
    EXPECT_EQ(picture->GetSourceImage()(1, 1, 0, 3), 128);

    EXPECT_EQ(Written(document), stored);
}

TEST(DrawingKindsTest, ABrokenPictureRefusesTheWholeFile)
{
    std::string stored = FileBytes(Fixture);
    const size_t at = stored.find("<origwidth>3</origwidth>");
    ASSERT_NE(at, std::string::npos);
    // The file now ends before the pixels that the size asks for.
    stored.replace(at, 24, "<origwidth>90</origwidth>");
    Document document;
    EXPECT_FALSE(ReadBytes(stored, document));
    EXPECT_EQ(document.GetNumCells(), 0);
    EXPECT_EQ(document.GetNumPages(), 0);

    Document unknownShape;
    std::string kinds = FileBytes(Fixture);
    kinds.replace(kinds.find("<shape>13457"), 12, "<shape>13460");
    EXPECT_FALSE(ReadBytes(kinds, unknownShape));
}

TEST(DrawingKindsTest, UndoPutsBackEachKindsOwnState)
{
    auto document = DrawingDocument();
    auto* line = static_cast<Line*>(document->GetQuestion(1));
    auto* shape = static_cast<Shape*>(document->GetQuestion(2));
    auto* picture = static_cast<Image*>(document->GetQuestion(3));
    const std::string scaled(reinterpret_cast<const char*>(picture->GetScaledImage().data()),
                             picture->GetScaledImage().size());
    document->Log();

    line->SetPoints(wxPoint(0, 0), wxPoint(50, 1));
    line->SetPosition(70, 80);
    shape->SetSize(10, 20);
    shape->SetRotationAngle(45);
    shape->SetBorderThickness(9); // not part of the snapshot
    picture->Rescale(wxSize(30, 20));
    picture->SetImageRotation(0);
    document->Log();

    document->Restore(0, true);
    EXPECT_EQ(line->GetPoint1(), wxPoint(0, 40));
    EXPECT_EQ(line->GetPoint2(), wxPoint(120, 0));
    EXPECT_EQ(line->GetX(), 30);
    EXPECT_EQ(shape->GetSize(), wxSize(90, 60));
    EXPECT_DOUBLE_EQ(shape->GetRotationAngle(), 30);
    EXPECT_EQ(shape->GetBorderThickness(), 9);
    EXPECT_EQ(picture->GetSize(), wxSize(6, 4));
    EXPECT_EQ(picture->GetDrawImage().GetSize(), wxSize(4, 6));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(picture->GetScaledImage().data()),
                          picture->GetScaledImage().size()),
              scaled);

    document->Restore(1, false);
    EXPECT_EQ(line->GetPoint2(), wxPoint(50, 0));
    EXPECT_EQ(picture->GetDrawImage().GetSize(), wxSize(30, 20));
}

TEST(DrawingKindsTest, ADocumentWithALineStraightenedNearTheBoundOpensAgainOnceSaved)
{
    // Nearly vertical, from one bound to the other: straightened, it ends past the bound.
    const std::string bytes = "<kvd><npages>1</npages><q><type>6</type><point1x>0</point1x>"
                              "<point1y>-100000</point1y><point2x>2</point2x>"
                              "<point2y>100000</point2y></q></kvd>";
    Document document;
    ASSERT_TRUE(ReadBytes(bytes, document));
    const std::string saved = Written(document);
    Document reopened;
    EXPECT_TRUE(ReadBytes(saved, reopened));
    EXPECT_EQ(Written(reopened), saved);
}

// A document of one page holding `count` grey pictures of `source` pixels each, stored to be
// shown at `scaled` size and turned by `angle`.
std::string GreyPictures(int count, const wxSize& source, const wxSize& scaled, int angle = 0)
{
    const std::string pixels(static_cast<size_t>(source.x) * source.y * 3, '\x80');
    std::string bytes = "<kvd>\n<npages>1</npages>\n";
    for (int i = 1; i <= count; ++i)
    {
        bytes += "<q>\n<type>4</type>\n<order>" + std::to_string(i) + "</order>\n<rot>" +
                 std::to_string(angle) + "</rot>\n<imageheight>" + std::to_string(scaled.y) +
                 "</imageheight>\n<imagewidth>" + std::to_string(scaled.x) +
                 "</imagewidth>\n<origheight>" + std::to_string(source.y) +
                 "</origheight>\n<origwidth>" + std::to_string(source.x) +
                 "</origwidth>\n<imagedata>\n";
        bytes += pixels;
        bytes += "\n</imagedata>\n</q>\n";
    }
    return bytes + "</kvd>";
}

// Pictures of one pixel stored to be shown at `side` x `side`.
std::string TinyPicturesShownLarge(int count, int side, int angle = 0)
{
    return GreyPictures(count, wxSize(1, 1), wxSize(side, side), angle);
}

TEST(DrawingKindsTest, FilesOfAFewBytesAskingForHugePicturesAreRefused)
{
    // Each would need gigabytes: one picture alone, or all of them together, outgrow what a
    // document may hold.
    const std::string files[] = {
        TinyPicturesShownLarge(1, 8192),
        TinyPicturesShownLarge(1, 8192, 45),
        TinyPicturesShownLarge(4, 8192),
        TinyPicturesShownLarge(250, 8192),
    };
    for (const std::string& bytes : files)
    {
        Document document;
        EXPECT_FALSE(ReadBytes(bytes, document)) << bytes.size() << " bytes";
        EXPECT_EQ(document.GetNumCells(), 0);
    }
}

// The budget bounds what a file makes beyond its own bytes: pictures shown at ten times the size
// their pixels are stored at.
TEST(DrawingKindsTest, ThePicturesOfAFileShareOneBudget)
{
    const wxSize source(10, 5);
    const wxSize shown(100, 50);
    const long long each = PixelBudget::Cost(source, shown, 0);
    QuestionFactory factory;
    RegisterDrawingKinds(factory);
    // What two of them hold beyond what their file holds: two fit, three do not.
    const std::string two = GreyPictures(2, source, shown);
    const long long budget =
        2 * each - PixelBudget::HeldByByte * static_cast<long long>(two.size());
    for (int count : {2, 3})
    {
        DocumentReader reader(factory);
        reader.SetPixelBudget(budget);
        TagReader in(GreyPictures(count, source, shown));
        Document document;
        document.SetBudget(budget);
        EXPECT_EQ(reader.Read(in, document), count == 2) << count;
        EXPECT_EQ(document.GetNumCells(), count == 2 ? 2 : 0) << count;
    }
}

TEST(DrawingKindsTest, APictureInADocumentGrowsOnlyIntoWhatTheOthersLeave)
{
    Document document;
    document.AddPage();
    auto* large = static_cast<Image*>(document.Add(std::make_unique<Image>(wxImage(3000, 2000))));
    auto* small = static_cast<Image*>(document.Add(std::make_unique<Image>(wxImage(40, 30))));
    const long long budget = PixelBudget::DocumentPixels;
    EXPECT_EQ(document.AllowanceFor(nullptr), budget - 3 * 6000000 - 3 * 1200);
    EXPECT_EQ(document.AllowanceFor(small), budget - 3 * 6000000);

    small->Rescale(wxSize(6500, 6500)); // alone in a document it could
    EXPECT_EQ(small->GetSize(), wxSize(40, 30));
    // A picture taken out (kept only for undo) leaves its pixels to the others.
    document.RemoveQuestion(large);
    EXPECT_EQ(document.AllowanceFor(nullptr), budget - 3 * 1200);
    EXPECT_EQ(document.AllowanceFor(large), budget - 3 * 1200);
}

// A save never writes a file that reading would refuse: one that holds more than the budget
// beyond what its own bytes hold (a picture shown at ten times the size its pixels are stored at).
TEST(DrawingKindsTest, ADocumentPastItsBudgetIsNotSavedOverItsFile)
{
    test::TempDir folder;
    const wxString path = folder.Put("kept.puz", "the file as it was");
    Document document;
    document.AddPage();
    auto* picture = static_cast<Image*>(document.Add(std::make_unique<Image>(wxImage(10, 5))));
    picture->Rescale(wxSize(100, 50));
    const long long holds = document.GetBudget() - document.AllowanceFor(nullptr);
    const long long needed =
        holds - PixelBudget::HeldByByte * static_cast<long long>(Written(document).size());
    ASSERT_GT(needed, 0);
    document.SetBudget(needed - 1);
    EXPECT_FALSE(document.Save(FilePath::FromText(path)));
    EXPECT_EQ(test::FileBytes(path), "the file as it was");
    document.SetBudget(needed);
    EXPECT_TRUE(document.Save(FilePath::FromText(path)));
    Document read;
    EXPECT_TRUE(ReadBytes(test::FileBytes(path), read));
}

} // namespace
} // namespace vellomy
