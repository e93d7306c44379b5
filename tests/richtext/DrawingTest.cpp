// Text runs measured and drawn: script sizes, tabs and capitals in measurement; zoom, turning,
// selection, strike-through, scripts, bullets and pictures on the line in drawing, checked by
// the ink on a bitmap.
#include "RichTextTestSupport.h"
#include "support/TextInk.h"

#include "richtext/RichTextBasicStyle.h"
#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextTextMeasure.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextImage.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <functional>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

const RichTextFont TextFont(12, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode,
                            RichTextFont::NormalCode);

// A buffer of the given paragraphs whose basic style gives black 12-point text and an
// alignment (so that lines follow the text angle).
void Prepare(wxRichTextBuffer& buffer, std::initializer_list<const char*> paragraphs,
             const RichTextFont& font = TextFont)
{
    wxTextAttrEx basic;
    basic.SetFont(font);
    basic.SetTextColour(*wxBLACK);
    basic.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
    buffer.SetBasicStyle(basic);
    Fill(buffer, paragraphs);
}

struct Drawing
{
    double zoomFactor = 1.0;
    double angle = 0.0;
    wxPoint origin{50, 50};
    wxRichTextRange selection{-2, -2};
};

wxImage Draw(wxRichTextBuffer& buffer, const Drawing& how = Drawing())
{
    wxBitmap bitmap(400, 400, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const RichTextDrawingContext context{how.zoomFactor, how.angle};
    buffer.Invalidate(RT_RANGE_ALL);
    buffer.Layout(dc, context, wxRect(0, 0, 300, 300),
                  RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT);
    dc.SetDeviceOrigin(how.origin.x, how.origin.y);
    buffer.Draw(dc, context, buffer.GetRange(), how.selection, wxRect(0, 0, 300, 300), 0, 0);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 160;
}

// The smallest rectangle holding every pixel that passes the test.
wxRect InkBox(const wxImage& image, const std::function<bool(const wxImage&, int, int)>& ink = Dark)
{
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (ink(image, x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

std::function<bool(const wxImage&, int, int)> Exactly(const wxColour& colour)
{
    return [colour](const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
               image.GetBlue(x, y) == colour.Blue();
    };
}

class RunMeasureTest : public testing::Test
{
protected:
    void SetUp() override { m_dc.SelectObject(m_bitmap); }

    int Width(const wxString& text, const RichTextFont& font = TextFont)
    {
        m_dc.SetFont(RichTextFontCache::Get(font));
        return m_dc.GetTextExtent(text).x;
    }

    wxSize Measure(const wxRichTextObject& run, wxPoint position = wxPoint(0, 0),
                   wxArrayInt* partialExtents = nullptr)
    {
        wxSize size;
        int descent = 0;
        EXPECT_TRUE(
            run.GetRangeSize(run.GetRange(), size, descent, m_dc, 0, position, partialExtents));
        return size;
    }

    wxBitmap m_bitmap{10, 10};
    wxMemoryDC m_dc;
};

} // namespace

TEST_F(RunMeasureTest, ScriptsMeasureAtTwoThirdsAndLeaveTheFullFont)
{
    wxRichTextBuffer buffer;
    Prepare(buffer, {"abc"});
    wxRichTextObject* run = RunAt(buffer, 0, 0);
    const wxSize plain = Measure(*run);
    EXPECT_EQ(plain.x, Width("abc"));

    wxTextAttrEx super;
    super.SetTextEffects(RT_EFFECT_SUPERSCRIPT);
    super.SetTextEffectFlags(RT_EFFECT_SUPERSCRIPT);
    run->SetAttributes(super);
    RichTextFont small = TextFont;
    small.SetPointSize(8);
    const wxSize script = Measure(*run);
    EXPECT_EQ(script.x, Width("abc", small));
    m_dc.SetFont(RichTextFontCache::Get(small));
    EXPECT_EQ(script.y, m_dc.GetCharHeight());
    Measure(*run);
    EXPECT_EQ(m_dc.GetFont().GetPointSize(), 12);
}

TEST_F(RunMeasureTest, TabsAdvanceToTheStopsAndCapitalsCount)
{
    wxRichTextBuffer buffer;
    Prepare(buffer, {"a\tb", "abcdefghij\tb", "abc"});
    // Default stops every 10 mm: 37 pixels at 96 per inch.
    EXPECT_EQ(Measure(*RunAt(buffer, 0, 0)).x, 37 + Width("b"));
    // From further along the line the tab goes to the next stop.
    EXPECT_EQ(Measure(*RunAt(buffer, 0, 0), wxPoint(40, 0)).x, 75 - 40 + Width("b"));

    // Recording: one cumulative width per character, the tab reaching to its stop.
    wxArrayInt extents;
    Measure(*RunAt(buffer, 0, 0), wxPoint(0, 0), &extents);
    ASSERT_EQ(extents.GetCount(), 3u);
    EXPECT_EQ(extents[0], Width("a"));
    EXPECT_EQ(extents[1], 37);
    EXPECT_EQ(extents[2], 37 + Width("b"));

    // Past the run's only stop a tab advances 5 mm (18 pixels) beyond the text.
    wxTextAttrEx oneStop;
    wxArrayInt stops;
    stops.Add(100);
    oneStop.SetTabs(stops);
    Para(buffer, 1)->SetAttributes(oneStop);
    ASSERT_GT(Width("abcdefghij"), 37);
    EXPECT_EQ(Measure(*RunAt(buffer, 1, 0)).x, Width("abcdefghij") + 18 + Width("b"));

    wxTextAttrEx capitals;
    capitals.SetTextEffects(RT_EFFECT_CAPITALS);
    capitals.SetTextEffectFlags(RT_EFFECT_CAPITALS);
    RunAt(buffer, 2, 0)->SetAttributes(capitals);
    EXPECT_EQ(Measure(*RunAt(buffer, 2, 0)).x, Width("ABC"));
    EXPECT_EQ(static_cast<wxRichTextPlainText*>(RunAt(buffer, 2, 0))->GetText(), "abc");
}

// Texts are measured once per font and kind of context; a context that measures otherwise (here
// scaled) gets its own answers.
TEST_F(RunMeasureTest, RememberedMeasurementsFollowTheContext)
{
    const wxString text = "Remembered words, measured once";
    RichTextFont bold = TextFont;
    bold.SetWeight(RichTextFont::BoldCode);
    for (double scale : {1.0, 0.5, 1.0})
        for (const RichTextFont& font : {TextFont, bold})
        {
            SCOPED_TRACE(scale);
            m_dc.SetUserScale(scale, scale);
            const RichTextTextMeasure::Extent extent =
                RichTextTextMeasure::TextExtent(m_dc, font, text);
            const wxArrayInt partial = RichTextTextMeasure::PartialExtents(m_dc, font, text);
            const int charHeight = RichTextTextMeasure::CharHeight(m_dc, font);
            EXPECT_TRUE(m_dc.GetFont().IsSameAs(RichTextFontCache::Get(font)));
            wxCoord w = 0, h = 0, descent = 0;
            m_dc.GetTextExtent(text, &w, &h, &descent);
            EXPECT_EQ(extent.width, w);
            EXPECT_EQ(extent.height, h);
            EXPECT_EQ(extent.descent, descent);
            wxArrayInt expected;
            m_dc.GetPartialTextExtents(text, expected);
            EXPECT_EQ(partial, expected);
            EXPECT_EQ(charHeight, m_dc.GetCharHeight());
        }
    m_dc.SetUserScale(1.0, 1.0);
}

// A measuring pass holds back the fonts its runs choose for its own context only, and puts the
// last one in when it ends; any other measuring meanwhile, on that context or another, puts its
// fonts in at once or holds them back in a deferral of its own.
TEST_F(RunMeasureTest, AMeasuringPassHoldsBackOnlyTheFontsOfItsOwnContext)
{
    wxRichTextBuffer buffer;
    Prepare(buffer, {"plain words", "bold words"});
    RichTextFont bold = TextFont;
    bold.SetWeight(RichTextFont::BoldCode);
    wxTextAttrEx boldStyle;
    boldStyle.SetFont(bold);
    RunAt(buffer, 1, 0)->SetAttributes(boldStyle);
    const wxRichTextObject& plainRun = *RunAt(buffer, 0, 0);
    const wxRichTextObject& boldRun = *RunAt(buffer, 1, 0);
    const auto measure =
        [](const wxRichTextObject& run, wxDC& dc, const RichTextDrawingContext& context = {})
    {
        wxSize size;
        int descent = 0;
        EXPECT_TRUE(run.GetRangeSize(run.GetRange(), size, descent, dc, 0, wxPoint(0, 0), nullptr,
                                     context));
        return size.x;
    };
    // Texts measured once need no font in the context again.
    const int plainWidth = measure(plainRun, m_dc);
    const int boldWidth = measure(boldRun, m_dc);
    ASSERT_NE(plainWidth, boldWidth);

    wxBitmap otherBitmap(10, 10);
    wxMemoryDC other(otherBitmap);
    RichTextFont large = TextFont;
    large.SetPointSize(30);
    const wxFont start = RichTextFontCache::Get(large);
    m_dc.SetFont(start);
    other.SetFont(start);
    const auto holds = [](const wxDC& dc, const RichTextFont& font)
    { return dc.GetFont().IsSameAs(RichTextFontCache::Get(font)); };
    {
        DeferredFontSelection held(m_dc);
        const RichTextDrawingContext pass{1.0, 0.0, &held};
        EXPECT_EQ(measure(plainRun, m_dc, pass), plainWidth);
        EXPECT_TRUE(m_dc.GetFont().IsSameAs(start));
        // Measuring on that context outside the pass.
        EXPECT_EQ(measure(boldRun, m_dc), boldWidth);
        EXPECT_TRUE(holds(m_dc, bold));
        {
            DeferredFontSelection heldOther(other);
            const RichTextDrawingContext otherPass{1.0, 0.0, &heldOther};
            EXPECT_EQ(measure(boldRun, other, otherPass), boldWidth);
            EXPECT_TRUE(other.GetFont().IsSameAs(start));
            // The first pass does not hold back the other context's fonts.
            EXPECT_EQ(measure(plainRun, other, pass), plainWidth);
            EXPECT_TRUE(holds(other, TextFont));
        }
        EXPECT_TRUE(holds(other, bold));
        EXPECT_TRUE(holds(m_dc, bold));
    }
    EXPECT_TRUE(holds(m_dc, TextFont));
}

TEST_F(RunMeasureTest, ZoomAndAngleDoNotChangeMeasurement)
{
    wxRichTextBuffer buffer;
    Prepare(buffer, {"Measured text"});
    const wxSize plain = Measure(*RunAt(buffer, 0, 0));
    Drawing turned;
    turned.zoomFactor = 0.5;
    turned.angle = 90;
    Draw(buffer, turned);
    EXPECT_EQ(Measure(*RunAt(buffer, 0, 0)), plain);

    wxSize size(-5, -5);
    int descent = -5;
    EXPECT_FALSE(RunAt(buffer, 0, 0)
                     ->GetRangeSize(wxRichTextRange(0, 40), size, descent, m_dc, 0, wxPoint(0, 0)));
    EXPECT_EQ(size, wxSize(-5, -5));
    EXPECT_EQ(descent, -5);
}

TEST(RunDrawing, ZoomScalesTheTextAndItsPlace)
{
    wxRichTextBuffer buffer;
    Prepare(buffer, {"Hello world, zoomed"});
    const wxRect full = InkBox(Draw(buffer));
    Drawing zoomed;
    zoomed.zoomFactor = 0.75;
    const wxRect small = InkBox(Draw(buffer, zoomed));
    ASSERT_FALSE(full.IsEmpty());
    ASSERT_FALSE(small.IsEmpty());
    // Drawn at the zoom: the text and its distance from the origin shrink alike.
    EXPECT_NEAR(small.width, full.width * 0.75, 3);
    EXPECT_NEAR(small.x - 50, (full.x - 50) * 0.75, 2);
    EXPECT_NEAR(small.y - 50, (full.y - 50) * 0.75, 2);
}

namespace
{

// Ink of a text colour whose channels are each full or none, told apart from the others
// (and from black) by its full channels standing out over the rest, however faint.
std::function<bool(const wxImage&, int, int)> InkOf(const wxColour& colour, int contrast = 40)
{
    return [colour, contrast](const wxImage& image, int x, int y)
    { return test::InkOf(image, x, y, colour, contrast); };
}

} // namespace

// Zoomed out, text looks like the printed page made smaller: every run where its unzoomed
// place puts it, none over the next one, and the same lines.
TEST(RunDrawing, ZoomedOutTextIsThePageScaled)
{
    const wxColour colours[] = {wxColour(255, 0, 0), wxColour(0, 0, 255), wxColour(0, 255, 0),
                                wxColour(255, 0, 255), wxColour(0, 255, 255)};
    const char* runs[] = {"The dog.", " lazy", " brown", " fox", " jumps"};
    wxRichTextBuffer buffer;
    Prepare(buffer, {""});
    wxRichTextParagraph* paragraph = Para(buffer, 0);
    paragraph->RemoveChild(paragraph->GetChild(0), true);
    for (size_t i = 0; i < 5; ++i)
    {
        wxTextAttrEx style = Coloured(colours[i]);
        paragraph->AppendChild(new wxRichTextPlainText(runs[i], paragraph, &style));
    }
    buffer.AddParagraph("A second paragraph, long enough to wrap into two lines in this box.");
    buffer.UpdateRanges();

    Drawing upright;
    upright.origin = wxPoint(0, 0);
    const wxImage full = Draw(buffer, upright);
    for (double zoomFactor : {0.75, 0.5})
    {
        SCOPED_TRACE(zoomFactor);
        Drawing zoomed = upright;
        zoomed.zoomFactor = zoomFactor;
        const wxImage small = Draw(buffer, zoomed);
        // The black paragraph wraps at the same place: its lines end and stand as at zoom 1.
        const wxRect fullBlack = InkBox(full);
        const wxRect smallBlack = InkBox(small);
        EXPECT_NEAR(smallBlack.GetRight(), fullBlack.GetRight() * zoomFactor, 2.5);
        EXPECT_NEAR(smallBlack.GetBottom(), fullBlack.GetBottom() * zoomFactor, 2.5);
        EXPECT_NEAR(smallBlack.y, fullBlack.y * zoomFactor, 1.5);
        int previousRight = -1;
        for (size_t i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(runs[i]);
            const wxRect fullRun = InkBox(full, InkOf(colours[i]));
            const wxRect smallRun = InkBox(small, InkOf(colours[i]));
            ASSERT_FALSE(fullRun.IsEmpty());
            ASSERT_FALSE(smallRun.IsEmpty());
            EXPECT_NEAR(smallRun.x, fullRun.x * zoomFactor, 1.5);
            EXPECT_NEAR(smallRun.GetRight(), fullRun.GetRight() * zoomFactor, 2.5);
            EXPECT_GT(smallRun.x, previousRight) << "drawn over the run before it";
            previousRight = smallRun.GetRight();
        }
    }
}

namespace
{

// The clear columns between the ink of each word and the next one on its line: the words are
// runs of alternating colours, each with its blank after it. Negative where inks overlap.
std::vector<int> WordGaps(const wxImage& image, const wxRichTextParagraph& paragraph,
                          const wxColour colours[2], double zoomFactor)
{
    auto scaled = [zoomFactor](int v) { return static_cast<int>(v * zoomFactor); };
    std::vector<int> gaps;
    for (const auto& line : paragraph.GetLines())
    {
        const wxRichTextRange range = line->GetAbsoluteRange();
        const wxPoint corner = line->GetAbsolutePosition();
        // The middle of the line, where no letter of the lines above and below reaches.
        const int top = scaled(corner.y + line->GetSize().y / 3);
        const int bottom = scaled(corner.y + line->GetSize().y * 3 / 4);
        int x = corner.x;
        int previousRight = -1;
        for (size_t i = 0; i < paragraph.GetChildCount(); ++i)
        {
            const wxRichTextObject* run = paragraph.GetChild(i);
            if (!range.Contains(run->GetRange().GetStart()))
                continue;
            const int width = run->GetCachedSize().x;
            // The run's own colour near its place (the neighbours have the other colour), where
            // it is more than a glyph's faint edge.
            const auto ink = InkOf(colours[i % 2], 100);
            int left = -1;
            int right = -1;
            for (int column = scaled(x - 2); column <= scaled(x + width + 2); ++column)
                for (int row = top; row < bottom; ++row)
                    if (ink(image, column, row))
                    {
                        left = left < 0 ? column : left;
                        right = column;
                        break;
                    }
            if (previousRight >= 0 && left >= 0)
                gaps.push_back(left - previousRight - 1);
            previousRight = right;
            x += width;
        }
    }
    return gaps;
}

} // namespace

// Zoomed out, a small font's whole-pixel widths must not eat the blanks between words: every
// blank stays a gap between the words' inks. Each word is a run of its own colour, so that its
// ink can be told from its neighbours'; a run draws its words as a longer one does.
TEST(RunDrawing, EveryWordGapShowsAtEveryZoom)
{
    // The boxes' own face, words in alternating colours.
    const RichTextFont font(12, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode,
                            RichTextFont::NormalCode, false, RichTextDefaultFaceName);
    const wxColour colours[2] = {wxColour(255, 0, 0), wxColour(0, 0, 255)};
    const wxArrayString words =
        wxSplit("This is a long paragraph that needs several lines to show all the words in a "
                "narrow box on the page so that every line has many word gaps to count and then "
                "some more words to add on the last line",
                ' ');
    wxRichTextBuffer buffer;
    Prepare(buffer, {""}, font);
    wxRichTextParagraph* paragraph = Para(buffer, 0);
    paragraph->RemoveChild(paragraph->GetChild(0), true);
    for (size_t i = 0; i < words.size(); ++i)
    {
        wxTextAttrEx style = Coloured(colours[i % 2]);
        paragraph->AppendChild(new wxRichTextPlainText(words[i] + " ", paragraph, &style));
    }
    buffer.UpdateRanges();

    for (double zoomFactor : {1.0, 0.75, 0.5})
    {
        SCOPED_TRACE(zoomFactor);
        Drawing how;
        how.zoomFactor = zoomFactor;
        how.origin = wxPoint(0, 0);
        const wxImage image = Draw(buffer, how);
        const std::vector<int> gaps = WordGaps(image, *paragraph, colours, zoomFactor);
        ASSERT_GE(gaps.size(), 30u);
        // Two clear columns at least: one is no more than the room between letters.
        int visible = 0;
        for (int gap : gaps)
            visible += gap >= 2 ? 1 : 0;
        EXPECT_EQ(visible, static_cast<int>(gaps.size()));
    }
}

TEST(RunDrawing, TurnedTextRunsUpwardsFromItsStart)
{
    wxRichTextBuffer buffer;
    Prepare(buffer, {"Turned text"});
    const wxRect upright = InkBox(Draw(buffer));
    Drawing turned;
    turned.angle = 90;
    turned.origin = wxPoint(50, 350);
    const wxRect box = InkBox(Draw(buffer, turned));
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_NEAR(box.height, upright.width, 3);
    EXPECT_NEAR(box.width, upright.height, 3);
    // The paragraph starts at (4, 4) inside the margins; the text rises from there.
    EXPECT_LE(box.GetBottom(), 354 + 1);
    EXPECT_GE(box.x, 54 - 1);
}

TEST(RunDrawing, SelectionIsHighlightedOnlyWhereSelected)
{
    wxRichTextBuffer buffer;
    Prepare(buffer, {"Hello world"});
    const wxRect text = InkBox(Draw(buffer));
    Drawing selected;
    selected.selection = wxRichTextRange(6, 10); // "world"
    const wxImage image = Draw(buffer, selected);
    const wxRect highlight =
        InkBox(image, Exactly(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    ASSERT_FALSE(highlight.IsEmpty());
    wxMemoryDC dc;
    dc.SetFont(RichTextFontCache::Get(TextFont));
    EXPECT_GE(highlight.x, text.x + dc.GetTextExtent("Hello").x);
    EXPECT_NEAR(highlight.GetRight(), text.GetRight(), 3);
}

TEST(RunDrawing, StrikeThroughDrawsALineAcrossTheText)
{
    wxRichTextBuffer buffer;
    Prepare(buffer, {"struck out"});
    wxTextAttrEx struck;
    struck.SetTextColour(*wxRED);
    struck.SetTextEffects(RT_EFFECT_STRIKETHROUGH);
    struck.SetTextEffectFlags(RT_EFFECT_STRIKETHROUGH);
    RunAt(buffer, 0, 0)->SetAttributes(struck);
    const wxImage image = Draw(buffer);
    const wxRect ink = InkBox(image, Exactly(*wxRED));
    ASSERT_FALSE(ink.IsEmpty());
    int longest = 0;
    for (int y = ink.y; y <= ink.GetBottom(); ++y)
    {
        int run = 0;
        for (int x = ink.x; x <= ink.GetRight(); ++x)
        {
            run = Exactly(*wxRED)(image, x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_GE(longest, ink.width - 2);
}

TEST(RunDrawing, ScriptsStandAboveAndBelowTheBaseline)
{
    // Plain "xx" followed by "xx" in the script, on one line: compare the two halves.
    wxMemoryDC dc;
    dc.SetFont(RichTextFontCache::Get(TextFont));
    const int split = 50 + 4 + dc.GetTextExtent("xx").x;
    auto halves = [split](int effect)
    {
        wxRichTextBuffer buffer;
        Prepare(buffer, {"xxxx"});
        Para(buffer, 0)->SplitAt(2);
        buffer.UpdateRanges();
        wxTextAttrEx attr;
        attr.SetTextEffects(effect);
        attr.SetTextEffectFlags(effect);
        RunAt(buffer, 0, 1)->SetAttributes(attr);
        const wxImage image = Draw(buffer);
        const wxRect plain = InkBox(image, [split](const wxImage& i, int x, int y)
                                    { return x < split && Dark(i, x, y); });
        const wxRect script = InkBox(image, [split](const wxImage& i, int x, int y)
                                     { return x >= split && Dark(i, x, y); });
        return std::make_pair(plain, script);
    };
    const auto super = halves(RT_EFFECT_SUPERSCRIPT);
    EXPECT_LT(super.second.y, super.first.y);
    EXPECT_LT(super.second.height, super.first.height);
    const auto sub = halves(RT_EFFECT_SUBSCRIPT);
    EXPECT_GT(sub.second.GetBottom(), sub.first.GetBottom());
    EXPECT_LT(sub.second.height, sub.first.height);
}

TEST(RunDrawing, StandardBulletNeedsASubIndent)
{
    auto draw = [](long subIndent, int bulletStyle, double zoomFactor = 1.0)
    {
        wxRichTextBuffer buffer;
        Prepare(buffer, {"item"});
        wxTextAttrEx attr;
        attr.SetBulletStyle(bulletStyle);
        attr.SetBulletName("standard/square");
        attr.SetLeftIndent(0, subIndent);
        attr.SetTextColour(*wxBLUE);
        Para(buffer, 0)->SetAttributes(attr);
        RunAt(buffer, 0, 0)->SetAttributes(Coloured(*wxBLACK)); // the bullet alone is blue
        Drawing how;
        how.zoomFactor = zoomFactor;
        how.origin = wxPoint(0, 0);
        return Draw(buffer, how);
    };
    // 10 mm of sub-indent: the text starts 37 pixels in, the bullet stands before it.
    const wxRect bullet = InkBox(draw(100, RT_BULLET_STANDARD), Exactly(*wxBLUE));
    ASSERT_FALSE(bullet.IsEmpty());
    EXPECT_LT(bullet.GetRight(), 4 + 37);
    EXPECT_GE(bullet.x, 4);
    EXPECT_EQ(bullet.width, bullet.height);
    // Zoomed out, the bullet shrinks and moves with the text, still before it.
    const wxImage half = draw(100, RT_BULLET_STANDARD, 0.5);
    const wxRect smallBullet = InkBox(half, InkOf(*wxBLUE));
    const wxRect smallText = InkBox(half, InkOf(*wxBLACK));
    ASSERT_FALSE(smallBullet.IsEmpty());
    EXPECT_NEAR(smallBullet.x, bullet.x * 0.5, 1.5);
    EXPECT_NEAR(smallBullet.width, bullet.width * 0.5, 1.5);
    EXPECT_LT(smallBullet.GetRight(), smallText.x);

    const wxImage noIndent = draw(0, RT_BULLET_STANDARD);
    const wxImage noBullet = draw(0, RT_BULLET_NONE);
    EXPECT_EQ(InkBox(noIndent), InkBox(noBullet));

    // A numbered bullet is drawn as text before the paragraph's text.
    wxRichTextBuffer numbered;
    Prepare(numbered, {"item"});
    wxTextAttrEx attr;
    attr.SetBulletStyle(RT_BULLET_ARABIC | RT_BULLET_PERIOD);
    attr.SetBulletNumber(7);
    attr.SetLeftIndent(0, 100);
    Para(numbered, 0)->SetAttributes(attr);
    const wxRect all = InkBox(Draw(numbered));
    EXPECT_LT(all.x, 50 + 4 + 37);
}

TEST(RunDrawing, PicturesStandOnTheLineBetweenRunsAndFollowTheZoom)
{
    auto draw = [](double zoomFactor)
    {
        wxRichTextBuffer buffer;
        Prepare(buffer, {"ab"});
        wxRichTextParagraph* paragraph = Para(buffer, 0);
        wxImage picture(30, 30);
        picture.SetRGB(wxRect(0, 0, 30, 30), 255, 0, 0);
        paragraph->AppendChild(new wxRichTextImage(picture, paragraph));
        paragraph->AppendChild(new wxRichTextPlainText("cd", paragraph));
        buffer.UpdateRanges();
        Drawing how;
        how.zoomFactor = zoomFactor;
        const wxImage image = Draw(buffer, how);
        const int lineHeight = paragraph->GetLines()[0]->GetSize().y;
        return std::make_pair(InkBox(image, Exactly(*wxRED)), lineHeight);
    };
    wxMemoryDC dc;
    dc.SetFont(RichTextFontCache::Get(TextFont));
    const int after = dc.GetTextExtent("ab").x;

    const auto [full, lineHeight] = draw(1.0);
    EXPECT_EQ(lineHeight, 30); // the picture is the tallest thing on the line
    EXPECT_EQ(full, wxRect(50 + 4 + after, 50 + 4, 30, 30));
    // At 0.75 the picture is 23 wide (22.5 rounded up) at 0.75 of its place.
    const auto [zoomed, zoomedLine] = draw(0.75);
    EXPECT_EQ(zoomed.GetSize(), wxSize(23, 23));
    EXPECT_NEAR(zoomed.x - 50, (4 + after) * 0.75, 1);
}

// A tab on a wrapped line reaches the stop counted from that line's start, and layout,
// measuring, the caret and drawing all put it there.
TEST(RunDrawing, TabsStandWhereLayoutMeasuredThem)
{
    wxRichTextBuffer buffer;
    Prepare(buffer, {"Wrapping words here go on\t"});
    wxRichTextParagraph* paragraph = Para(buffer, 0);
    wxTextAttrEx red = Coloured(*wxRED);
    paragraph->AppendChild(new wxRichTextPlainText("XYZ", paragraph, &red));
    buffer.UpdateRanges();

    wxBitmap bitmap(400, 200, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    buffer.Invalidate(RT_RANGE_ALL);
    buffer.Layout(dc, RichTextDrawingContext(), wxRect(0, 0, 160, 200),
                  RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT);
    ASSERT_EQ(paragraph->GetLines().size(), 2u);
    const wxRichTextLine& second = *paragraph->GetLines()[1];
    ASSERT_EQ(buffer.GetTextForRange(second.GetAbsoluteRange()), "here go on\tXYZ");

    dc.SetFont(RichTextFontCache::Get(TextFont));
    const int before = dc.GetTextExtent("here go on").x;
    int stop = 0;
    for (int tenths : wxRichTextParagraph::GetDefaultTabs())
        if ((stop = paragraph->ConvertTenthsMMToPixels(dc, tenths)) > before)
            break;
    const int expectedWidth = stop + dc.GetTextExtent("XYZ").x;

    EXPECT_EQ(second.GetSize().x, expectedWidth) << "layout";
    wxSize size;
    int descent = 0;
    ASSERT_TRUE(paragraph->GetRangeSize(second.GetAbsoluteRange(), size, descent, dc,
                                        RT_MEASURE_FORMATTED, wxPoint(0, 0)));
    EXPECT_EQ(size.x, expectedWidth) << "measuring";
    const long tab = second.GetAbsoluteRange().GetStart() + 10;
    wxPoint caret;
    ASSERT_TRUE(paragraph->FindPosition(dc, tab, caret, nullptr, false));
    const int lineLeft = second.GetAbsolutePosition().x;
    EXPECT_EQ(caret.x, lineLeft + stop) << "caret";

    buffer.Draw(dc, RichTextDrawingContext(), buffer.GetRange(), wxRichTextRange(-2, -2),
                wxRect(0, 0, 160, 200), 0, 0);
    dc.SelectObject(wxNullBitmap);
    const wxRect ink = InkBox(bitmap.ConvertToImage(), InkOf(*wxRED));
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.x, lineLeft + stop) << "drawing";
    EXPECT_LE(ink.x, lineLeft + stop + 2) << "drawing";
}
