// Text boxes as the main window's page view paints them: turned lines and zoomed-out words.
#include "MainFrameFixture.h"
#include "app/CommandIds.h"
#include "document/TextObject.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextLine.h"
#include "richtext/wxRichTextParagraph.h"
#include "support/ModalAnswerer.h"
#include "support/TextInk.h"
#include "textbox/CustomRichTextCtrl.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vellomy
{
namespace
{

class TextBoxDrawingTest : public test::MainFrameFixture
{
protected:
    void Open(const char* fixture)
    {
        test::ModalAnswerer noMessages;
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(test::AppData(fixture))));
    }
};

const wxColour Red(255, 0, 0);
const wxColour Blue(0, 0, 255);

// The page view's antialiased glyph edges are faint: only ink well over the other channels counts.
constexpr int Contrast = 100;

bool InkOf(const wxImage& image, int x, int y, const wxColour& colour)
{
    return test::InkOf(image, x, y, colour, Contrast);
}

// The ink of one box, up to 20 ahead of its corner, `length` along and `depth` down.
test::TextFrameInk InkAlongTheText(const wxImage& image, const wxColour& colour,
                                   const wxPoint& corner, double degrees, int length, int depth)
{
    return test::InkAlongTheText(image, colour, corner, degrees, Contrast,
                                 {20.0, double(length), double(depth)});
}

// A line of 18-point red and 12-point blue text in boxes turned by 0, 90, 180 and 270 degrees
// is the upright line turned: both sizes stand on one baseline, the small run follows the big
// one after the blank, and the line starts inside its box with its first letter whole.
TEST_F(TextBoxDrawingTest, TurnedLinesAreTheUprightLineTurned)
{
    Open("turned-lines.puz");
    const wxImage image = ViewPicture();
    // Each box is 200 by 40, its place given as if upright.
    struct Box
    {
        double degrees;
        wxPoint corner;
    };
    const Box boxes[] = {{0, {60, 60}}, {90, {320, 300}}, {180, {620, 110}}, {270, {450, 150}}};
    test::TextFrameInk upright[2];
    for (const Box& box : boxes)
    {
        SCOPED_TRACE(box.degrees);
        // A box turns about its middle; its text starts at its turned top-left corner.
        const double theta = box.degrees * M_PI / 180.0;
        const double middleX = box.corner.x + 100;
        const double middleY = box.corner.y + 20;
        const wxPoint corner = At(
            static_cast<int>(std::lround(middleX - 100 * std::cos(theta) - 20 * std::sin(theta))),
            static_cast<int>(std::lround(middleY + 100 * std::sin(theta) - 20 * std::cos(theta))));
        const test::TextFrameInk big = InkAlongTheText(image, Red, corner, box.degrees, 200, 40);
        const test::TextFrameInk small = InkAlongTheText(image, Blue, corner, box.degrees, 200, 40);
        ASSERT_LT(big.alongFirst, big.alongLast);
        ASSERT_LT(small.alongFirst, small.alongLast);
        if (box.degrees == 0)
        {
            upright[0] = big;
            upright[1] = small;
        }
        test::ExpectTheUprightLineTurned(big, small, upright[0], upright[1]);
    }
}

// The clear columns between each word's ink and the next word's on a band of rows: the words
// alternate in colour, so a column is one word's or the other's (or both, where they overlap).
std::vector<int> WordGapsOnBand(const wxImage& image, int left, int right, int top, int bottom)
{
    std::vector<int> gaps;
    int previousColour = -1;
    int lastInk = -1;
    for (int x = left; x <= right; ++x)
    {
        bool colours[2] = {false, false};
        for (int y = top; y < bottom; ++y)
        {
            colours[0] = colours[0] || InkOf(image, x, y, Red);
            colours[1] = colours[1] || InkOf(image, x, y, Blue);
        }
        if (colours[0] && colours[1])
        {
            // Two words' inks in one column: no gap at all.
            gaps.push_back(-1);
            previousColour = -1;
            lastInk = x;
            continue;
        }
        if (!colours[0] && !colours[1])
            continue;
        const int colour = colours[0] ? 0 : 1;
        if (previousColour >= 0 && colour != previousColour)
            gaps.push_back(x - lastInk - 1);
        previousColour = colour;
        lastInk = x;
    }
    return gaps;
}

// At zoom 0.5 every blank between words stays a visible gap, as at zoom 1: the words of a long
// paragraph alternate between red and blue, and the columns between them must be clear.
TEST_F(TextBoxDrawingTest, EveryWordGapShowsWhenZoomedOut)
{
    Open("word-gaps.puz");
    const auto objects = Doc().GetQuestions();
    ASSERT_EQ(objects.size(), 1u);
    auto* box = dynamic_cast<TextObject*>(objects.front());
    ASSERT_NE(box, nullptr);
    const wxRichTextBuffer& buffer = box->GetRichTextCtrl()->GetBuffer();
    for (double zoom : {1.0, 0.5})
    {
        SCOPED_TRACE(zoom);
        while (frame->GetZoom() > zoom)
            Command(cmd::ZoomOut);
        ASSERT_EQ(frame->GetZoom(), zoom);
        const wxImage image = ViewPicture();
        const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(buffer.GetChild(0));
        ASSERT_NE(paragraph, nullptr);
        ASSERT_GE(paragraph->GetLines().size(), 3u);
        int gaps = 0;
        int visible = 0;
        for (const auto& line : paragraph->GetLines())
        {
            // The middle of the line, where no letter of the lines above and below reaches.
            const wxPoint corner = line->GetAbsolutePosition();
            const int height = line->GetSize().y;
            const wxPoint from = At(60 + corner.x, 60 + corner.y + height / 3);
            const wxPoint to =
                At(60 + corner.x + line->GetSize().x, 60 + corner.y + height * 3 / 4);
            // A word's blank is a word gap (the last word has none).
            const wxRichTextRange range = line->GetAbsoluteRange();
            int blanks = 0;
            for (long i = range.GetStart(); i <= range.GetEnd(); ++i)
                blanks += buffer.GetTextForRange(wxRichTextRange(i, i)) == " " ? 1 : 0;
            const std::vector<int> found =
                WordGapsOnBand(image, from.x - 2, to.x + 2, from.y, to.y);
            EXPECT_GE(static_cast<int>(found.size()), blanks - 1);
            gaps += static_cast<int>(found.size());
            // Two clear columns at least: one is no more than the room between letters.
            visible += static_cast<int>(
                std::count_if(found.begin(), found.end(), [](int gap) { return gap >= 2; }));
        }
        EXPECT_GE(gaps, 30);
        EXPECT_EQ(visible, gaps);
    }
}

} // namespace
} // namespace vellomy
