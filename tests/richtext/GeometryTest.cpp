// The arithmetic of turned and zoomed text: line placement, paragraph and run advances,
// subscript origins, tab stops and wrapping on measured extents.
#include "richtext/RichTextGeometry.h"
#include "richtext/wxRichTextStdRenderer.h"
#include "support/WordsOfEveryScript.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <cmath>
#include <limits>

using namespace vellomy;

namespace
{

wxArrayInt Ints(std::initializer_list<int> values)
{
    wxArrayInt array;
    for (int v : values)
        array.Add(v);
    return array;
}

} // namespace

TEST(Geometry, RoundingIsHalfUpAndTruncationTowardZero)
{
    EXPECT_EQ(RoundHalfUp(2.5), 3);
    EXPECT_EQ(RoundHalfUp(2.49), 2);
    EXPECT_EQ(RoundHalfUp(-2.5), -2);
    EXPECT_EQ(RoundHalfUp(-2.51), -3);
    EXPECT_EQ(RoundHalfUp(-1.1e-7), 0);
    EXPECT_EQ(TruncateTowardZero(-2.9), -2);
    EXPECT_EQ(TruncateTowardZero(9.99999998), 9);
    // An angle that is not a number moves nothing instead of giving an undefined offset.
    EXPECT_EQ(RoundHalfUp(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TurnedLinePosition(0, 20, 40, 100, wxTEXT_ALIGNMENT_CENTRE,
                                 std::numeric_limits<double>::quiet_NaN()),
              wxPoint(0, 0));
}

TEST(Geometry, TurnedLinePositions)
{
    struct Case
    {
        int x, y, width, alignment;
        double angle;
        wxPoint expected;
    };
    const Case cases[] = {
        // A centred line 40 wide at (0, 20) in a width of 100.
        {0, 20, 40, wxTEXT_ALIGNMENT_CENTRE, 0, {30, 20}},
        {0, 20, 40, wxTEXT_ALIGNMENT_CENTRE, 90, {20, -30}},
        {0, 20, 40, wxTEXT_ALIGNMENT_CENTRE, 180, {-30, -20}},
        {0, 20, 40, wxTEXT_ALIGNMENT_CENTRE, 45, {35, -7}},
        {0, 20, 40, wxTEXT_ALIGNMENT_RIGHT, 0, {60, 20}},
        // A left-aligned line keeps its own x in the turned y with a plus sign.
        {10, 20, 40, wxTEXT_ALIGNMENT_LEFT, 90, {20, 10}},
        {10, 20, 40, wxTEXT_ALIGNMENT_DEFAULT, 0, {10, 20}},
        // Centring halves toward zero: (100 - 41) / 2 = 29, (41 - 100) / 2 = -29.
        {0, 0, 41, wxTEXT_ALIGNMENT_CENTRE, 0, {29, 0}},
        {0, 0, 41, wxTEXT_ALIGNMENT_CENTRE, 90, {0, -29}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.alignment << " at " << c.angle);
        EXPECT_EQ(TurnedLinePosition(c.x, c.y, c.width, 100, c.alignment, c.angle), c.expected);
    }
}

TEST(Geometry, CtrlArrowsStepByWords)
{
    // "one two, three\nfour": insertion points 0 o 1 n 2 e 3 _ 4 t ... (caret = point - 1).
    const wxString text = "one two, three\nfour";
    struct Case
    {
        long caret;
        bool forward;
        long expected;
    };
    const Case cases[] = {
        {-1, true, 3},   // from the start past "one " to before "two"
        {1, true, 3},    // from inside "one"
        {3, true, 8},    // past "two, " to before "three"
        {8, true, 14},   // past "three" and the paragraph end to before "four"
        {15, true, 18},  // the last word ends the text
        {18, true, 18},  // nothing beyond the end
        {18, false, 14}, // back to the start of "four"
        {14, false, 8},  // over the paragraph end to the start of "three"
        {6, false, 3},   // from inside "two" to its start
        {3, false, -1},  // to the start of "one"
        {-1, false, -1}, // nothing before the start
        {40, false, 14}, // a caret beyond the text counts from its end
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordStepCaret(text, c.caret, c.forward), c.expected)
            << c.caret << (c.forward ? " forward" : " backward");
    EXPECT_EQ(WordStepCaret("", -1, true), -1);
    EXPECT_EQ(WordStepCaret("  ", -1, true), 1);
}

// Moving by word stopped at every ä, ö, ü and ß: in the C library's "C" locale only a to z and
// 0 to 9 were letters and digits. The letters and digits of every script, and the marks that
// combine with them, belong to words, whatever locale the program runs in.
TEST(Geometry, CtrlArrowsStepOverWholeWordsOfEveryScriptInEveryLocale)
{
    std::vector<test::WordPiece> pieces = test::GermanFrenchAndPolishWords();
    pieces.back().second = " ";
    pieces.insert(pieces.end(),
                  {
                      // Mädchen with its dots as a mark of their own, then „
                      {"Ma\xCC\x88"
                       "dchen",
                       " \xE2\x80\x9E"},
                      {"\xD0\xBA\xD0\xBE\xD1\x82", " \xE2\x80\x94 "}, // Cyrillic, then a dash
                      {"\xD9\xA3\xD9\xA4", ""},                       // Arabic-Indic digits
                  });
    const test::WordedText words = test::JoinWords(pieces);
    const std::vector<long>& starts = words.starts;
    const long end = static_cast<long>(words.text.length());
    for (const char* locale : test::CharacterLocales)
    {
        const test::CharacterLocale scoped(locale);
        long caret = -1; // the caret stands after this position
        for (size_t word = 1; word <= starts.size(); ++word)
        {
            caret = WordStepCaret(words.text, caret, true);
            EXPECT_EQ(caret, (word < starts.size() ? starts[word] : end) - 1)
                << locale << ": Ctrl+Right to word " << word;
        }
        for (size_t word = starts.size(); word-- > 0;)
        {
            caret = WordStepCaret(words.text, caret, false);
            EXPECT_EQ(caret, starts[word] - 1) << locale << ": Ctrl+Left to word " << word;
        }
    }
}

TEST(Geometry, ParagraphAndRunAdvances)
{
    // A paragraph 20 high at 30 degrees: 17.32 down, 9.99999998 across.
    EXPECT_EQ(ParagraphStep(20, 30), wxPoint(10, 17));
    // At 90 degrees the nine-digit pi leaves the cosine at about 1.8e-9.
    EXPECT_EQ(ParagraphStep(20, 90), wxPoint(20, 0));
    EXPECT_EQ(ParagraphStep(20, 180), wxPoint(0, -20));
    EXPECT_EQ(ParagraphStep(20, 0), wxPoint(0, 20));

    EXPECT_EQ(BaselineAdvance(50, 30), wxPoint(43, -25));
    EXPECT_EQ(BaselineAdvance(50, 90), wxPoint(0, -50));
    EXPECT_EQ(BaselineAdvance(50, 0), wxPoint(50, 0));
}

TEST(Geometry, SubscriptLoweringFollowsTheTurnedText)
{
    const wxRect rect(100, 50, 30, 20);
    struct Case
    {
        double angle;
        wxPoint expected;
    };
    const Case cases[] = {
        {0, {100, 55}},   {45, {103, 53}}, {90, {105, 50}},
        {180, {100, 45}}, {270, {95, 49}}, {360, {99, 55}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(SubscriptOrigin(rect, 5, c.angle), c.expected);
    }
    EXPECT_EQ(ScriptPointSize(12), 8);
    EXPECT_EQ(ScriptPointSize(10), 6);
}

TEST(Geometry, TabStopsPrinterScaleAndWords)
{
    // The default stops every 10 mm at 96 per inch: 0, 37, 75, 113.
    const wxArrayInt stops = Ints({0, 37, 75, 113});
    EXPECT_EQ(NextTabStop(stops, 30, 18), 37);
    EXPECT_EQ(NextTabStop(stops, 37, 18), 75);
    EXPECT_EQ(NextTabStop(stops, 0, 18), 37);
    EXPECT_EQ(NextTabStop(stops, 120, 18), 138); // 5 mm past the text
    EXPECT_EQ(NextTabStop(wxArrayInt(), 10, 18), 28);

    EXPECT_DOUBLE_EQ(PrinterTextScale(96, 600), 0.92);
    EXPECT_DOUBLE_EQ(PrinterTextScale(120, 600), 1.0);
    EXPECT_DOUBLE_EQ(PrinterTextScale(96, 96), 1.0);

    EXPECT_DOUBLE_EQ(TextDrawingScale(0.5), 0.5);
    EXPECT_DOUBLE_EQ(TextDrawingScale(0.75), 0.75);
    EXPECT_DOUBLE_EQ(TextDrawingScale(1.0), 1.0);
    EXPECT_DOUBLE_EQ(TextDrawingScale(2.0), 1.0);
}

// A scaled font's characters drift from where layout put them; a new piece starts wherever a
// character would end further off than the tolerance, or a word would end in its blank.
TEST(Geometry, ScaledTextBreaksWhereItDrifts)
{
    struct Case
    {
        const char* text;
        std::initializer_list<int> layout;
        std::initializer_list<int> drawn;
        std::vector<size_t> starts;
    };
    // Tolerance 2.
    const Case cases[] = {
        {"abcd", {4, 8, 12, 16}, {4, 8, 12, 16}, {0}},                 // drawn as measured
        {"abcd", {4, 8, 12, 16}, {5, 9, 13, 17}, {0}},                 // a unit off is within
        {"abcde", {4, 8, 12, 16, 20}, {5, 10, 15, 20, 25}, {0, 2, 4}}, // wider ones pile up
        {"abcd", {4, 8, 12, 16}, {3, 6, 9, 12}, {0, 2}},               // narrower ones too
        {"a c", {4, 12, 16}, {4, 6, 10}, {0, 1, 2}},                   // a wide blank drawn narrow
        {"ab c", {4, 8, 12, 16}, {5, 9, 13, 17}, {0, 1}},              // a word ends in its blank
        {"abc", {4, 8, 12}, {}, {0, 1, 2}},                            // no widths: every character
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DriftLimitedPieces(c.text, Ints(c.layout), Ints(c.drawn), 2.0), c.starts);
    }
    EXPECT_TRUE(DriftLimitedPieces("", wxArrayInt(), wxArrayInt(), 2.0).empty());
}

TEST(Geometry, OffsetsTurnWithTheText)
{
    // 10 along the text and 5 down it: the line's margin corner, or a run's drop to its
    // baseline (along 0).
    struct Case
    {
        double angle;
        wxPoint margin;
        wxPoint drop;
    };
    const Case cases[] = {
        {0, {10, 5}, {0, 5}},
        {90, {5, -10}, {5, 0}},
        {180, {-10, -5}, {0, -5}},
        {270, {-5, 10}, {-5, 0}},
        // The nine-digit pi leaves sin 30 just below a half: 2.5 rounds down.
        {30, {11, -1}, {2, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(TurnedOffset(10, 5, c.angle), c.margin);
        EXPECT_EQ(TurnedOffset(0, 5, c.angle), c.drop);
    }
}

TEST(Geometry, WidthsAndFitFromExtents)
{
    // A paragraph starting at 10 with characters 10 wide.
    const wxArrayInt extents = Ints({10, 20, 30, 40, 50, 60});
    EXPECT_EQ(RangeWidthFromExtents(extents, 10, 10, 12), 30);
    EXPECT_EQ(RangeWidthFromExtents(extents, 10, 12, 13), 20);
    EXPECT_EQ(RangeWidthFromExtents(extents, 10, 12, 16), 0); // beyond the extents
    EXPECT_EQ(RangeWidthFromExtents(Ints({10}), 10, 10, 11), 0);

    EXPECT_EQ(FitFromExtents(extents, 10, 10, 15, 35), 12);
    EXPECT_EQ(FitFromExtents(extents, 10, 12, 15, 20), 13);
    // The range's last position is not tested; the first one passing gives the one before it.
    EXPECT_EQ(FitFromExtents(extents, 10, 10, 15, 1000), 15);
    EXPECT_EQ(FitFromExtents(extents, 10, 10, 15, 5), 9);
}

TEST(Geometry, WrapMovesBackToWordBoundaries)
{
    const wxString lineBreak(wxUniChar(29));
    struct Case
    {
        wxString text;
        long lineStart, candidate, expected;
    };
    const Case cases[] = {
        {"the quick", 0, 8, 3},             // ends on the blank after "the"
        {"the quick ", 0, 9, 9},            // already on a blank
        {"abcdefgh", 0, 7, 7},              // no blank: cut where the width ran out
        {"ab\tcd", 5, 9, 7},                // a tab counts as a blank
        {"ab" + lineBreak + "cd", 5, 9, 7}, // a forced break ends the line there
        {"a b\tc", 0, 4, 3},                // the later of blank and tab
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.utf8_string());
        EXPECT_EQ(WrapAtWordBoundary(c.text, c.lineStart, c.candidate), c.expected);
    }
}

TEST(Geometry, BulletPlacement)
{
    const wxRect rect(10, 100, 40, 20);
    // A character height of 10 gives a bullet of 3, 3 below the top of the character cell.
    EXPECT_EQ(wxRichTextStdRenderer::StandardBulletRect(rect, 10, 0.3f, 7, RT_BULLET_STANDARD),
              wxRect(10, 113, 3, 3));
    EXPECT_EQ(wxRichTextStdRenderer::StandardBulletRect(rect, 3, 0.3f, 7, 0).GetWidth(), 0);
    // Right alignment wins over centring and keeps the margin; centring ignores it.
    EXPECT_EQ(wxRichTextStdRenderer::StandardBulletRect(
                  rect, 10, 0.3f, 7, RT_BULLET_ALIGN_RIGHT | RT_BULLET_ALIGN_CENTRE)
                  .GetX(),
              10 + 40 - 3 - 7);
    EXPECT_EQ(
        wxRichTextStdRenderer::StandardBulletRect(rect, 10, 0.3f, 7, RT_BULLET_ALIGN_CENTRE).GetX(),
        10 + 20 - 1);
    EXPECT_EQ(wxRichTextStdRenderer::TextBulletOrigin(rect, 15, 12, 7, 0), wxPoint(10, 105));
    EXPECT_EQ(wxRichTextStdRenderer::TextBulletOrigin(rect, 15, 12, 7, RT_BULLET_ALIGN_RIGHT),
              wxPoint(10 + 40 - 12 - 7, 105));
}
