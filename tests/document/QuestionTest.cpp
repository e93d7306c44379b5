/*
 * Pins how a Question keeps its state: the defaults, the virtual setters, the undo snapshots, the
 * tagged text it is saved as and the placeholder it draws. RecordingQuestion lists the setter
 * calls that reach its overrides, so tests can check their order as well as the final values;
 * TestPuzzle notes the scale a restore passes on. The undo tests follow one cycle: Log takes a
 * snapshot, the setters move on, Restore(index) brings a snapshot back. The file tests write with
 * SaveBase through a TagWriter, or hand ReadBase a tag's name once the reader stands at its value.
 */
#include "document/Question.h"
#include "TestKinds.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"

#include <gtest/gtest.h>

#include <climits>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace vellomy
{
namespace
{

using test::RecordingQuestion;
using test::TestPuzzle;
using test::TestTextBox;

TEST(QuestionTest, NewObjectHasTheDefaults)
{
    Question q;
    EXPECT_EQ(q.GetWidth(), 200);
    EXPECT_EQ(q.GetHeight(), 200);
    EXPECT_EQ(q.GetZoomWidth(), 200);
    EXPECT_EQ(q.GetZoomHeight(), 200);
    EXPECT_EQ(q.GetX(), -1000);
    EXPECT_EQ(q.GetY(), -1000);
    EXPECT_EQ(q.GetPageOn(), 1);
    EXPECT_EQ(q.GetOrder(), 0);
    EXPECT_EQ(q.GetCellNumber(), 0);
    EXPECT_EQ(q.GetQuestionType(), QuestionType::Question);
    EXPECT_TRUE(q.GetIsSelectable());
    EXPECT_TRUE(q.CanRegenerate());
    EXPECT_TRUE(q.CanDelete());
    EXPECT_FALSE(q.GetIsSelected());
    EXPECT_FALSE(q.CustomPlacement());
    EXPECT_FALSE(q.CanRotate());
    EXPECT_EQ(q.GetRotationAngle(), 0.0);
    EXPECT_FALSE(q.GetShowAnswer());
    EXPECT_EQ(q.GetColour(), wxColour(0, 0, 0));
    EXPECT_EQ(q.GetFont().GetPointSize(), 12);
    // -1 stands for "no snapshot yet"; the first Log makes it 0.
    EXPECT_EQ(q.GetHistoryIndex(), -1);
    EXPECT_FALSE(q.IsTextObject());
    EXPECT_FALSE(q.IsPuzzle());
    EXPECT_STREQ(q.GetClassInfo()->GetClassName(), L"Question");
}

TEST(QuestionTest, BranchesAnswerTheirKind)
{
    TestPuzzle puzzle(100, 50);
    TestTextBox box;
    EXPECT_TRUE(puzzle.IsPuzzle());
    EXPECT_FALSE(puzzle.IsTextObject());
    EXPECT_EQ(puzzle.GetQuestionType(), QuestionType::Puzzle);
    EXPECT_TRUE(box.IsTextObject());
    EXPECT_FALSE(box.IsPuzzle());
    EXPECT_TRUE(puzzle.IsKindOf(wxCLASSINFO(Puzzle)));
    EXPECT_TRUE(box.IsKindOf(wxCLASSINFO(TextObject)));
    // IsKindOf climbs the wxWidgets class info chain, so this holds only while each class on the
    // way up registers its proper base.
    EXPECT_TRUE(box.IsKindOf(wxCLASSINFO(Question)));
}

TEST(QuestionTest, SetSizeReachesTheOverridesWidthFirst)
{
    RecordingQuestion q;
    q.SetSize(30, 40);
    // SetSize must go through the virtual SetWidth and SetHeight. If it stored the fields
    // directly, a subclass that reacts to either would miss the resize.
    EXPECT_EQ(q.calls, (std::vector<std::string>{"width 30", "height 40"}));
    EXPECT_EQ(q.GetSize(), wxSize(30, 40));
}

TEST(QuestionTest, PositionSettersReapplyTheCurrentAngle)
{
    RecordingQuestion q;
    q.SetRotationAngle(30);
    // Drops the entry that SetRotationAngle(30) made itself, so what remains comes from the
    // position setters.
    q.calls.clear();
    q.SetX(5);
    q.SetY(6);
    q.SetPosition(7, 8);
    // One entry for each of the three calls: SetPosition applies the angle once, after both
    // coordinates, and not once per coordinate.
    EXPECT_EQ(q.calls, (std::vector<std::string>{"angle 30", "angle 30", "angle 30"}));
    EXPECT_EQ(q.GetX(), 7);
    EXPECT_EQ(q.GetY(), 8);
}

TEST(QuestionTest, PositionsStayWithinWhatAFileHolds)
{
    // A key held down nudges an object 2 units at a time, without end.
    Question q;
    q.SetX(Question::MaxCoordinate + 2);
    q.SetY(-Question::MaxCoordinate - 2);
    EXPECT_EQ(q.GetX(), Question::MaxCoordinate);
    EXPECT_EQ(q.GetY(), -Question::MaxCoordinate);
    // The extremes of int must land on the bounds too, so the clamp may not do arithmetic on its
    // input that overflows.
    q.SetPosition(INT_MIN, INT_MAX);
    EXPECT_EQ(q.GetX(), -Question::MaxCoordinate);
    EXPECT_EQ(q.GetY(), Question::MaxCoordinate);

    // The largest coordinates the setters allow must also be accepted by ReadBase, or an object
    // pushed to the edge would save but not load.
    TagWriter out;
    ASSERT_TRUE(q.SaveBase(out));
    Question read;
    TagReader in(out.GetBytes());
    std::string tag;
    // NextTag takes the opening tag and ReadBase the value after it, so the two must alternate.
    while (Utility::NextTag(in, tag))
        EXPECT_TRUE(read.ReadBase(in, tag)) << tag;
    EXPECT_EQ(read.GetX(), q.GetX());
    EXPECT_EQ(read.GetY(), q.GetY());
}

TEST(QuestionTest, LogDropsTheRedoTailAndRestoreIgnoresBadIndices)
{
    RecordingQuestion q;
    q.SetPosition(1, 1);
    q.Log();
    q.SetPosition(2, 2);
    q.Log();
    q.Restore(0);
    EXPECT_EQ(q.GetX(), 1);
    q.SetPosition(3, 3);
    q.Log();
    // Logging after Restore(0) replaces the snapshot of (2, 2): the history is (1, 1), (3, 3) and
    // the index 1. Had the old tail stayed, the index would be 2 and Restore(2) below would find a
    // snapshot.
    EXPECT_EQ(q.GetHistoryIndex(), 1);
    q.Restore(1);
    EXPECT_EQ(q.GetX(), 3);
    q.Restore(2);
    q.Restore(-1);
    EXPECT_EQ(q.GetX(), 3);
    EXPECT_EQ(q.GetHistoryIndex(), 1);
}

TEST(QuestionTest, RestorePutsBackGeometryThroughTheVirtualSetters)
{
    RecordingQuestion q;
    q.SetPosition(10, 20);
    q.SetSize(30, 40);
    q.SetRotationAngle(45);
    q.SetPageOn(2);
    q.SetOrder(3);
    q.Log();
    q.SetPosition(0, 0);
    q.SetSize(1, 1);
    q.SetRotationAngle(0);
    q.SetPageOn(1);
    q.SetOrder(9);
    q.calls.clear();
    q.Restore(0);
    // The two "angle 0" entries come from x and y being set one by one while the old angle still
    // holds. The saved angle follows last, when position and size are already back.
    EXPECT_EQ(q.calls, (std::vector<std::string>{"angle 0", "angle 0", "width 30", "height 40",
                                                 "angle 45"}));
    EXPECT_EQ(q.GetPageOn(), 2);
    EXPECT_EQ(q.GetOrder(), 3);
    EXPECT_EQ(q.GetX(), 10);
    EXPECT_EQ(q.GetY(), 20);
}

TEST(PuzzleTest, RestoreRescalesFromTheBuildSize)
{
    TestPuzzle puzzle(100, 50);
    puzzle.SetSize(200, 25);
    puzzle.Log();
    puzzle.SetSize(100, 50);
    puzzle.Restore(0);
    EXPECT_EQ(puzzle.rescales, 1);
    // The scale is the snapshot's size over the size the puzzle was built with: 200 / 100 = 2.0
    // across and 25 / 50 = 0.5 down.
    EXPECT_DOUBLE_EQ(puzzle.lastXScale, 2.0);
    EXPECT_DOUBLE_EQ(puzzle.lastYScale, 0.5);
    EXPECT_EQ(puzzle.GetWidth(), 200);
}

TEST(PuzzleTest, RestoreOutsideTheSnapshotsChangesNothing)
{
    TestPuzzle puzzle(100, 50);
    puzzle.Restore(0); // no snapshots at all
    puzzle.Log();
    puzzle.SetPosition(9, 9);
    // With one snapshot only index 0 is valid; 1 is just past the end.
    puzzle.Restore(1);
    puzzle.Restore(-1);
    EXPECT_EQ(puzzle.rescales, 0);
    EXPECT_EQ(puzzle.GetX(), 9);
}

TEST(PuzzleTest, RestoreOfAnUnbuiltPuzzleKeepsItsScale)
{
    // A build size of 0 cannot be divided by, so the scale has to stay 1.0 whatever size the
    // snapshot holds.
    TestPuzzle puzzle(0, 0);
    puzzle.SetSize(10, 10);
    puzzle.Log();
    puzzle.Restore(0);
    EXPECT_DOUBLE_EQ(puzzle.lastXScale, 1.0);
    EXPECT_DOUBLE_EQ(puzzle.lastYScale, 1.0);
}

TEST(QuestionTest, SaveBaseWritesTheCommonTags)
{
    Question q;
    q.SetSize(120, 80);
    q.SetColour(wxColour(1, 2, 3));
    q.SetOrder(4);
    q.SetPosition(-5, 6);
    q.SetRotationAngle(359.7);
    q.SetCustomPlacement(true);
    q.SetIsSelectable(false);
    q.SetPageOn(2);
    TagWriter out;
    EXPECT_TRUE(q.SaveBase(out));
    // Compared byte for byte, down to the line break inside the last closing tag. The angle is
    // cut, not rounded: 359.7 gives 359, where rounding would give 360.
    EXPECT_EQ(out.GetBytes(), "<ch>80</ch>\n<cw>120</cw>\n<isselect>0</isselect>\n"
                              "<isregen>1</isregen>\n<qcolor>rgb(1, 2, 3)</qcolor>\n"
                              "<order>4</order>\n<xpos>-5</xpos>\n<ypos>6</ypos>\n<rot>359</rot>\n"
                              "<cp>1</cp>\n<pageon>2</pageon\n>");
}

TEST(QuestionTest, NegativeFractionOfADegreeIsWrittenAsZero)
{
    Question q;
    // Cutting toward zero gives 0. Printing the double without decimals could give "-0", which the
    // search below would not match.
    q.SetRotationAngle(-0.5);
    TagWriter out;
    q.SaveBase(out);
    EXPECT_NE(out.GetBytes().find("<rot>0</rot>"), std::string::npos);
}

// Reads one common tag from "<name>value<" and answers ReadBase's result.
bool ReadOne(Question& q, const std::string& name, const std::string& value)
{
    // The text starts behind the opening tag, where NextTag leaves the reader.
    TagReader in(value + "</" + name + ">\n");
    return q.ReadBase(in, name);
}

TEST(QuestionTest, ReadBaseStoresEachCommonTag)
{
    Question q;
    // A flag is read as a number, and 2 counts as set just as 1 does.
    EXPECT_TRUE(ReadOne(q, "cp", "2"));
    EXPECT_TRUE(ReadOne(q, "rot", "359"));
    EXPECT_TRUE(ReadOne(q, "pageon", "3"));
    EXPECT_TRUE(ReadOne(q, "xpos", "-12"));
    EXPECT_TRUE(ReadOne(q, "ypos", "34"));
    EXPECT_TRUE(ReadOne(q, "order", "5"));
    EXPECT_TRUE(ReadOne(q, "ch", "60"));
    EXPECT_TRUE(ReadOne(q, "qcolor", "rgb(9, 8, 7)"));
    EXPECT_TRUE(ReadOne(q, "cw", "70"));
    EXPECT_TRUE(ReadOne(q, "isregen", "0"));
    EXPECT_TRUE(ReadOne(q, "isselect", "0"));
    EXPECT_TRUE(q.CustomPlacement());
    EXPECT_EQ(q.GetRotationAngle(), 359.0);
    EXPECT_EQ(q.GetPageOn(), 3);
    EXPECT_EQ(q.GetX(), -12);
    EXPECT_EQ(q.GetY(), 34);
    EXPECT_EQ(q.GetOrder(), 5);
    EXPECT_EQ(q.GetSize(), wxSize(70, 60));
    EXPECT_EQ(q.GetColour(), wxColour(9, 8, 7));
    EXPECT_FALSE(q.CanRegenerate());
    EXPECT_FALSE(q.GetIsSelectable());
}

TEST(QuestionTest, ReadBaseRefusesBadAndOutOfBoundNumbersAndKeepsTheField)
{
    struct Case
    {
        const char* name;
        const char* value;
    };
    // Covers text, an empty value, negative sizes and orders, a size above the limit, a trailing
    // blank and a number too large for an int. Each case gets a new Question, so an unchanged
    // field still shows its default.
    for (const Case& c : {Case{"xpos", "abc"}, Case{"xpos", ""}, Case{"cw", "-1"},
                          Case{"ch", "2000000"}, Case{"order", "-3"}, Case{"ypos", "5 "},
                          Case{"rot", "99999999999"}, Case{"pageon", "x"}, Case{"cp", "yes"}})
    {
        Question q;
        EXPECT_FALSE(ReadOne(q, c.name, c.value)) << c.name << " " << c.value;
        EXPECT_EQ(q.GetX(), -1000);
        EXPECT_EQ(q.GetY(), -1000);
        EXPECT_EQ(q.GetSize(), wxSize(200, 200));
        EXPECT_EQ(q.GetOrder(), 0);
        EXPECT_EQ(q.GetPageOn(), 1);
        EXPECT_FALSE(q.CustomPlacement());
    }
}

TEST(QuestionTest, ReadBaseKeepsTheColourWhenTheStringDoesNotParse)
{
    Question q;
    q.SetColour(wxColour(5, 6, 7));
    // Unlike a bad number, a bad colour does not fail the read; the old colour stays, and stays
    // valid.
    EXPECT_TRUE(ReadOne(q, "qcolor", "not a colour"));
    EXPECT_EQ(q.GetColour(), wxColour(5, 6, 7));
    EXPECT_TRUE(q.GetColour().IsOk());
}

TEST(QuestionTest, ReadBaseReadsNothingForOtherNames)
{
    Question q;
    TagReader in(std::string("7</point1x>"));
    // True here means "no error", not "handled". The reader has not moved, so the value is still
    // there for code that knows the tag.
    EXPECT_TRUE(q.ReadBase(in, "point1x"));
    EXPECT_EQ(in.Tell(), 0u);
}

// Leftmost and topmost dark pixel of a bitmap.
wxPoint FirstInk(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    // Starting at the far edges makes a blank bitmap answer (width, height), which fails the upper
    // limits in the test below.
    int left = image.GetWidth();
    int top = image.GetHeight();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 128)
            {
                // The two minimums are taken separately, so the point is the corner of the ink's
                // bounding box and need not be dark itself.
                left = std::min(left, x);
                top = std::min(top, y);
            }
    return wxPoint(left, top);
}

TEST(QuestionTest, PlaceholderWritesItsTextFiveUnitsInAtAnyZoom)
{
    Question q;
    wxPoint ink[2];
    const double zooms[2] = {1.0, 0.5};
    for (int i = 0; i < 2; ++i)
    {
        wxBitmap bitmap(400, 200);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        q.Draw(dc, zooms[i], 20, 30, 100, 50);
        // The bitmap must be released from the DC before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        ink[i] = FirstInk(bitmap);
    }
    EXPECT_EQ(ink[0], ink[1]);
    // The text starts at 20 + 100 + 5 = 125 across and 30 + 50 + 5 = 85 down. The few pixels of
    // slack allow for the blank margin around the glyphs.
    EXPECT_GE(ink[0].x, 125);
    EXPECT_LE(ink[0].x, 128);
    EXPECT_GE(ink[0].y, 85);
    EXPECT_LE(ink[0].y, 95);
}

} // namespace
} // namespace vellomy
