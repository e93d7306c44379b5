// The text box as a page object: construction, its menu, editing in place or drawing into the
// page, clipping to its turned outline, printing and sizing to its text.
#include "TextBoxFixture.h"
#include "support/EditableBuffer.h"
#include "support/HandDriver.h"
#include "support/LeastSeconds.h"
#include "support/NoRoomLedger.h"
#include "support/PicturesThatClaimMore.h"
#include "support/Prose.h"
#include "support/TextInk.h"

#include "document/PageUnderlay.h"
#include "document/QuestionCell.h"
#include "document/TagReader.h"
#include "richtext/RichTextLedger.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"
#include "view/ViewCommandIds.h"
#include "view/ViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>
#include <wx/dcmemory.h>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

class LabelTest : public TextBoxFixture
{
protected:
    // A box 400 by 600 read with one paragraph of 400,000 characters.
    Label* ReadLongText()
    {
        static const std::string paragraph =
            "<paragraph><text fontsize=\"12\">" + VariedWords(400000) + "</text></paragraph>";
        return ReadBox(paragraph);
    }
    // A box 400 by 600 read with the paragraphs (stored rich text) and the tags before them.
    Label* ReadBox(const std::string& paragraphs, const std::string& tags = std::string())
    {
        const std::string stored = tags +
                                   "<cw>400</cw>\n<ch>600</ch>\n<buffer><?xml version=\"1.0\"?>\n"
                                   "<richtext><paragraphlayout>" +
                                   paragraphs +
                                   "</paragraphlayout></richtext>\n\x1E</buffer>\n</q>\n";
        Label* box = NewBox(wxSize(100, 30));
        TagReader in(stored);
        EXPECT_TRUE(box->Read(in));
        return box;
    }
    // The lines laid out in the box.
    static size_t LinesLaidOut(Label& box)
    {
        size_t lines = 0;
        for (const wxRichTextObject* child : box.GetRichTextCtrl()->GetBuffer().GetChildren())
            if (const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(child))
                lines += paragraph->GetLines().size();
        return lines;
    }
    // A white picture to draw boxes into.
    struct Canvas
    {
        explicit Canvas(const wxSize& size) : bitmap(size)
        {
            dc.SelectObject(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
        }
        wxImage Image()
        {
            dc.SelectObject(wxNullBitmap);
            wxImage image = bitmap.ConvertToImage();
            dc.SelectObject(bitmap);
            return image;
        }
        wxBitmap bitmap;
        wxMemoryDC dc;
    };

    static int DarkPixels(const wxImage& image)
    {
        int dark = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) < 128)
                    ++dark;
        return dark;
    }

    static bool SamePixels(const wxImage& one, const wxImage& other)
    {
        return one.GetSize() == other.GetSize() &&
               std::equal(one.GetData(), one.GetData() + 3 * one.GetWidth() * one.GetHeight(),
                          other.GetData());
    }

    // A box holding many lines of text, more than fit into it.
    Label* OverfullBox(const wxSize& size)
    {
        Label* box = NewBox(size);
        for (int i = 0; i < 12; ++i)
            box->WriteLine("MMMMMMMMMMMMMMMMMMMM", true, false);
        box->SetSize(size.x, size.y); // the writers grew it; shrink it back
        box->FitText();
        return box;
    }
};

// A menu item's text, its id and whether it opens a submenu.
struct Item
{
    wxString text;
    int id;
};

std::vector<Item> Items(const wxMenu& menu)
{
    std::vector<Item> items;
    for (const wxMenuItem* item : menu.GetMenuItems())
        items.push_back(Item{item->GetItemLabel(), item->IsSeparator() ? -1 : item->GetId()});
    return items;
}

} // namespace

TEST_F(LabelTest, ATextBoxTakesOverItsControlHidden)
{
    auto* control = new CustomRichTextCtrl(view, wxSize(180, 70), 106);
    control->Show();
    Label box(control);
    EXPECT_EQ(box.GetRichTextCtrl(), control);
    EXPECT_FALSE(control->IsShown());
    EXPECT_EQ(box.GetQuestionType(), QuestionType::Label);
    EXPECT_EQ(box.GetSize(), wxSize(180, 70));
    EXPECT_TRUE(box.GetIsSelectable());
    EXPECT_FALSE(box.CanRegenerate());
    EXPECT_TRUE(box.CustomPlacement());
    EXPECT_TRUE(box.CanRotate());
    EXPECT_TRUE(box.IsTextObject());
    EXPECT_EQ(box.GetRotationAngle(), 0.0);
    EXPECT_FALSE(box.GetEditState());
    EXPECT_EQ(box.GetFont().GetPointSize(), 12);
    EXPECT_EQ(box.GetFont().GetFamily(), wxFONTFAMILY_ROMAN);
    EXPECT_EQ(box.GetHistoryIndex(), -1);
    EXPECT_NE(wxImage::FindHandler(wxBITMAP_TYPE_PNG), nullptr);
    ASSERT_NE(wxRichTextBuffer::FindHandler(wxT("XML")), nullptr);
    // New text is neither superscript nor subscript.
    const wxTextAttrEx& style = control->GetDefaultStyle();
    EXPECT_EQ(style.GetFlags(), RT_ATTR_FONT | RT_ATTR_EFFECTS);
    EXPECT_EQ(style.GetTextEffects(), 0);
}

TEST_F(LabelTest, OneXmlHandlerServesEveryBox)
{
    NewBox();
    const size_t handlers = wxRichTextBuffer::GetHandlers().size();
    NewBox();
    NewBox();
    EXPECT_EQ(wxRichTextBuffer::GetHandlers().size(), handlers);
}

TEST_F(LabelTest, TheContextMenuKeepsItsBlanks)
{
    Label* box = NewBox();
    wxMenu* menu = box->GetRichTextCtrl()->GetMenu();
    ASSERT_NE(menu, nullptr);
    const std::vector<Item> items = Items(*menu);
    ASSERT_EQ(items.size(), 9u);
    const Item expected[] = {{" Cut     ", 333},
                             {" Copy       ", 334},
                             {" Paste     ", 335},
                             {"", -1},
                             {" Check Spelling...", IdCheckSpelling},
                             {" Order     ", items[5].id},
                             {" Rotate...", IdRotate},
                             {"", -1},
                             {" Remove Text Box        ", IdTextRemove}};
    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ(items[i].text, expected[i].text) << i;
        EXPECT_EQ(items[i].id, expected[i].id) << i;
    }
    EXPECT_EQ(items[0].text.length(), 9u);
    EXPECT_EQ(items[8].text.length(), 24u);
    const wxMenu* order = menu->FindItemByPosition(5)->GetSubMenu();
    ASSERT_NE(order, nullptr);
    const std::vector<Item> orderItems = Items(*order);
    ASSERT_EQ(orderItems.size(), 2u);
    EXPECT_EQ(orderItems[0].text, "Send to Back");
    EXPECT_EQ(orderItems[0].id, IdTextSendToBack);
    EXPECT_EQ(orderItems[1].text, "Bring to Front");
    EXPECT_EQ(orderItems[1].id, IdTextBringToFront);
}

TEST_F(LabelTest, EditedInPlaceOnlySelectedAtZoomOneAndUpright)
{
    const struct
    {
        bool editing;
        bool selected;
        double zoom;
        double angle;
        bool live;
    } cases[] = {
        {true, true, 1.0, 0.0, true},   {true, true, 1.0, 360.0, true},
        {true, true, 0.75, 0.0, false}, {true, true, 1.0, 359.9, false},
        {true, true, 1.0, 0.1, false},  {true, false, 1.0, 0.0, false},
        {false, true, 1.0, 0.0, false},
    };
    for (const auto& c : cases)
    {
        Label* box = NewBox(wxSize(200, 60));
        box->WriteLine("Hello world", true, false);
        box->SetSize(200, 60);
        box->SetRotationAngle(c.angle);
        box->SetEditState(c.editing);
        box->SetIsSelected(c.selected);
        CustomRichTextCtrl* control = box->GetRichTextCtrl();
        control->SetSelection(0, 5);

        Canvas canvas(wxSize(400, 400));
        box->Draw(canvas.dc, c.zoom, 100, 100, 0, 0);
        EXPECT_EQ(control->IsShown(), c.live) << c.zoom << " " << c.angle;
        EXPECT_EQ(control->HasSelection(), c.live) << c.zoom << " " << c.angle;
        // The box itself draws only when the control does not show it.
        EXPECT_EQ(DarkPixels(canvas.Image()) > 0, !c.live) << c.zoom << " " << c.angle;
    }
}

TEST_F(LabelTest, EveryDrawPlacesTheControlOverTheBoxUnzoomed)
{
    Label* box = NewBox(wxSize(200, 100));
    box->SetSize(240, 90);
    view->Scroll(0, 3);
    Canvas canvas(wxSize(100, 100));
    box->Draw(canvas.dc, 0.5, 20, 30, 100, 200);
    CustomRichTextCtrl* control = box->GetRichTextCtrl();
    EXPECT_FALSE(control->IsShown());
    EXPECT_EQ(control->GetSize(), wxSize(240, 90));
    EXPECT_EQ(control->GetPosition(), view->CalcScrolledPosition(wxPoint(120, 230)));
    EXPECT_EQ(control->GetZoom(), 0.5);
}

TEST_F(LabelTest, UprightTextIsClippedToTheBox)
{
    Label* box = OverfullBox(wxSize(200, 60));
    Canvas canvas(wxSize(400, 400));
    box->Draw(canvas.dc, 1.0, 50, 50, 0, 0);
    const wxImage image = canvas.Image();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 128)
                ++(x >= 50 && x < 250 && y >= 50 && y < 110 ? inside : outside);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

namespace
{

struct InkCount
{
    int inside = 0;
    int outside = 0;
};

// Dark pixels inside an outline (or within `slack` pixels of it) and outside it.
InkCount DarkInkAgainst(const wxImage& image, const std::vector<wxPoint>& outline, int slack)
{
    InkCount count;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            if (image.GetRed(x, y) >= 128)
                continue;
            bool near = false;
            for (int dy = -slack; dy <= slack && !near; ++dy)
                for (int dx = -slack; dx <= slack && !near; ++dx)
                    near = QuestionCell::PolygonContains(outline, wxPoint(x + dx, y + dy));
            ++(near ? count.inside : count.outside);
        }
    return count;
}

} // namespace

TEST_F(LabelTest, TurnedTextIsClippedToTheTurnedOutline)
{
    Label* box = OverfullBox(wxSize(200, 60));
    box->SetRotationAngle(30.0);
    Canvas canvas(wxSize(500, 500));
    const wxPoint at(150, 150);
    box->Draw(canvas.dc, 1.0, at.x, at.y, 0, 0);
    const std::vector<wxPoint> outline = Label::ClipOutline(at.x, at.y, wxSize(200, 60), 30.0);
    const InkCount ink = DarkInkAgainst(canvas.Image(), outline, 2); // edge pixels half covered
    EXPECT_GT(ink.inside, 100);
    EXPECT_EQ(ink.outside, 0);
}

// The clip region was made from the whole outline at every drawing: a region of a polygon
// costs with the area it spans, and 250 boxes of 4096 x 4096 kept the page from ever showing.
// Drawn on a device of 300 x 200, the box costs what one of the device's size costs (four times
// that and a few milliseconds, for a busy machine's noise), not what its area would.
TEST_F(LabelTest, DrawingALargeBoxCostsWhatTheDeviceShows)
{
    Label* box = OverfullBox(wxSize(4096, 4096));
    Label* deviceSized = OverfullBox(wxSize(300, 200));
    for (const double degrees : {0.0, 30.0})
    {
        SCOPED_TRACE(degrees);
        box->SetRotationAngle(degrees);
        deviceSized->SetRotationAngle(degrees);
        Canvas canvas(wxSize(300, 200));
        const auto secondsToDraw = [&canvas](Label* drawn)
        {
            return test::LeastProcessorSeconds(
                [&]
                {
                    for (int i = 0; i < 100; ++i)
                        drawn->Draw(canvas.dc, 1.0, 40, 30, 0, 0);
                });
        };
        EXPECT_LT(secondsToDraw(box), 4 * secondsToDraw(deviceSized) + 0.05);
        canvas.dc.SetBackground(*wxWHITE_BRUSH);
        canvas.dc.Clear();
        box->Draw(canvas.dc, 1.0, 40, 30, 0, 0);
        // The text shows inside the box's outline and nowhere else.
        const std::vector<wxPoint> outline =
            Label::ClipOutline(40, 30, wxSize(4096, 4096), degrees);
        const InkCount ink = DarkInkAgainst(canvas.Image(), outline, 1); // edges fall either way
        EXPECT_GT(ink.inside, 100);
        EXPECT_EQ(ink.outside, 0);
    }
}

TEST_F(LabelTest, VisibleOutlineIsThePartInsideTheArea)
{
    const wxRect area(0, 0, 100, 80);
    const struct
    {
        const char* what;
        std::vector<wxPoint> outline;
        std::vector<wxPoint> visible;
    } cases[] = {
        {"inside",
         {{10, 10}, {10, 50}, {60, 50}, {60, 10}},
         {{10, 10}, {10, 50}, {60, 50}, {60, 10}}},
        {"beyond the right and bottom edges",
         {{50, 40}, {50, 500}, {900, 500}, {900, 40}},
         {{50, 40}, {50, 80}, {100, 80}, {100, 40}}},
        {"a diamond cut by the top edge",
         {{50, -20}, {20, 10}, {50, 40}, {80, 10}},
         {{30, 0}, {20, 10}, {50, 40}, {80, 10}, {70, 0}}},
        {"all outside", {{200, 10}, {200, 50}, {260, 50}, {260, 10}}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Label::VisibleOutline(c.outline, area), c.visible);
    }
}

// A line of 18-point and 12-point text turned with its box is the upright line turned: both
// sizes stand on one baseline, each run follows the one before it, and the line starts
// inside the box, its first letter whole.
TEST_F(LabelTest, TurnedLinesAreTheUprightLineTurned)
{
    const wxColour red(255, 0, 0);
    const wxColour blue(0, 0, 255);
    Label* box = NewBox(wxSize(300, 80));
    wxRichTextBuffer& buffer = test::EditableBuffer(*box->GetRichTextCtrl());
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(buffer.GetChild(0));
    ASSERT_NE(paragraph, nullptr);
    paragraph->RemoveChild(paragraph->GetChild(0), true);
    for (const auto& [text, size, colour] :
         {std::make_tuple("HHHH ", 18, red), std::make_tuple("HHHH", 12, blue)})
    {
        wxTextAttrEx style;
        style.SetFont(RichTextFont(size, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode,
                                   RichTextFont::NormalCode, false, "Liberation Serif"));
        style.SetTextColour(colour);
        paragraph->AppendChild(new wxRichTextPlainText(text, paragraph, &style));
    }
    buffer.UpdateRanges();

    const wxPoint at(250, 250);
    test::TextFrameInk upright[2];
    for (double degrees : {0.0, 90.0, 180.0, 270.0})
    {
        SCOPED_TRACE(degrees);
        box->SetRotationAngle(degrees);
        buffer.Invalidate(RT_RANGE_ALL);
        Canvas canvas(wxSize(500, 500));
        box->Draw(canvas.dc, 1.0, at.x, at.y, 0, 0);
        const wxImage image = canvas.Image();
        const test::TextFrameInk big = test::InkAlongTheText(image, red, at, degrees, 60);
        const test::TextFrameInk small = test::InkAlongTheText(image, blue, at, degrees, 60);
        ASSERT_LT(big.alongFirst, big.alongLast);
        ASSERT_LT(small.alongFirst, small.alongLast);
        if (degrees == 0.0)
        {
            upright[0] = big;
            upright[1] = small;
        }
        test::ExpectTheUprightLineTurned(big, small, upright[0], upright[1]);
    }
}

TEST_F(LabelTest, ClipOutlineStartsAtTheTurnedTopLeftCorner)
{
    const std::vector<wxPoint> upright = Label::ClipOutline(10, 20, wxSize(100, 50), 0.0);
    ASSERT_EQ(upright.size(), 4u);
    EXPECT_EQ(upright[0], wxPoint(10, 20));
    EXPECT_EQ(upright[1], wxPoint(10, 70));
    EXPECT_EQ(upright[2], wxPoint(110, 70));
    EXPECT_EQ(upright[3], wxPoint(110, 20));
    const std::vector<wxPoint> quarter = Label::ClipOutline(10, 20, wxSize(100, 50), 90.0);
    EXPECT_EQ(quarter[0], wxPoint(10, 20));
    // Turned a quarter, the box's height runs along x and its width along y.
    EXPECT_EQ(std::abs(quarter[1].x - quarter[0].x), 50);
    EXPECT_EQ(std::abs(quarter[3].y - quarter[0].y), 100);
}

TEST_F(LabelTest, PrintingAnEditedBoxLeavesTheControlWhereItIs)
{
    Label* box = NewBox(wxSize(200, 60));
    box->WriteLine("Printed", false, false);
    box->SetEditState(true);
    box->SetIsSelected(true);
    CustomRichTextCtrl* control = box->GetRichTextCtrl();
    control->Move(7, 9);
    control->Show();
    control->SetSelection(0, 3);
    Canvas canvas(wxSize(300, 200));
    box->Print(canvas.dc, 40, 30, PageUnderlay());
    EXPECT_FALSE(control->HasSelection());
    EXPECT_TRUE(control->IsShown());
    EXPECT_EQ(control->GetPosition(), wxPoint(7, 9));
    const wxImage image = canvas.Image();
    int left = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < 40; ++x)
            if (image.GetRed(x, y) < 128)
                ++left;
    EXPECT_EQ(left, 0);
    EXPECT_GT(DarkPixels(image), 0);
}

// The screen shows a placeholder while a picture is on its way; the paper shows the picture.
TEST_F(LabelTest, APrintedBoxWaitsForThePicturesOnTheirWay)
{
    // Large enough that its decoder takes a while after the screen asked for it.
    wxImage red(2048, 2048);
    red.SetRGB(wxRect(red.GetSize()), 255, 0, 0);
    const std::string stored = "<cw>200</cw>\n<ch>100</ch>\n<buffer><?xml version=\"1.0\"?>\n"
                               "<richtext><paragraphlayout><paragraph><image imagetype=\"15\">"
                               "<data>" +
                               Hex(EncodedPicture(red, wxBITMAP_TYPE_PNG)) +
                               "</data></image></paragraph></paragraphlayout></richtext>\n"
                               "\x1E</buffer>\n</q>\n";
    Label* box = NewBox(wxSize(200, 100));
    TagReader in(stored);
    ASSERT_TRUE(box->Read(in));
    auto redPixels = [](const wxImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0)
                    ++count;
        return count;
    };
    Canvas screen(wxSize(300, 200));
    box->Draw(screen.dc, 1.0, 0, 0, 0, 0);
    EXPECT_EQ(redPixels(screen.Image()), 0) << "a placeholder on the screen";
    Canvas paper(wxSize(300, 200));
    box->Print(paper.dc, 0, 0, PageUnderlay());
    EXPECT_GT(redPixels(paper.Image()), 100 * 50);
}

TEST_F(LabelTest, HeightFollowsTheTextButNeverShrinks)
{
    Label* box = NewBox(wxSize(200, 100));
    box->WriteLine("one line", false, false);
    EXPECT_EQ(box->CalculateHeight(), 100);
    EXPECT_FALSE(box->NeedsResizing());
    EXPECT_EQ(box->GetHeight(), 100);

    Label* small = NewBox(wxSize(200, 10));
    for (int i = 0; i < 4; ++i)
        small->WriteLine("line", false, false);
    const int needed = small->GetRichTextCtrl()->GetBufferSize().y;
    ASSERT_GT(needed, 40);
    EXPECT_EQ(small->GetHeight(), needed); // the writers grow the box
    small->SetHeight(needed - 20);
    EXPECT_EQ(small->CalculateHeight(), needed);
    EXPECT_TRUE(small->NeedsResizing());
    EXPECT_EQ(small->GetHeight(), needed);
    EXPECT_FALSE(small->NeedsResizing());
}

TEST_F(LabelTest, HeightStaysWithinWhatAFileHolds)
{
    // Ninety lines at the largest font size stand far taller than a file's bound.
    Label* box = NewBox(wxSize(200, 10));
    CustomRichTextCtrl* control = box->GetRichTextCtrl();
    wxString lines = "x";
    for (int i = 0; i < 90; ++i)
        lines += "\nx";
    control->BeginFont(wxFont(wxFontInfo(1000).FaceName("Liberation Serif")));
    control->WriteText(lines);
    control->EndStyle();
    control->LayoutContent(false);
    ASSERT_GT(control->GetBufferSize().y, Question::MaxCoordinate);
    EXPECT_EQ(box->CalculateHeight(), Question::MaxCoordinate);
}

TEST_F(LabelTest, TextAfterASymbolFaceGoesBackToTheBoxsFont)
{
    for (const wxString face : {"Wingdings 2", "wingdings 2"})
    {
        Label* box = NewBox(wxSize(200, 60));
        CustomRichTextCtrl* control = box->GetRichTextCtrl();
        wxTextAttrEx symbols;
        symbols.SetFontFaceName(face);
        control->BeginStyle(symbols);
        control->WriteText("ab");
        control->EndStyle();
        control->SetCaretPosition(1); // behind the second character
        // As after typing there: new text would be in the symbol face.
        wxTextAttrEx atCaret;
        control->GetStyle(1, atCaret);
        control->SetDefaultStyle(atCaret);
        box->SetEditState(true);
        box->SetIsSelected(true);
        Canvas canvas(wxSize(300, 200));
        box->Draw(canvas.dc, 1.0, 0, 0, 0, 0);
        box->Draw(canvas.dc, 1.0, 0, 0, 0, 0);
        const bool symbol = face == "Wingdings 2";
        EXPECT_EQ(control->GetBuffer().GetStyleStackSize(), symbol ? 1u : 0u) << face;
        EXPECT_EQ(control->GetDefaultStyle().GetFont().GetFaceName(),
                  symbol ? RichTextFont::FromWxFont(box->GetFont()).GetFaceName() : face);
    }
}

TEST_F(LabelTest, ABoxOutlivesItsControlsWindow)
{
    auto* parent = new wxWindow(frame, wxID_ANY);
    auto box = std::make_unique<Label>(new CustomRichTextCtrl(parent, wxSize(100, 30), 106));
    box->WriteLine("text", false, false);
    parent->Destroy(); // the view destroys its children before the document goes
    EXPECT_EQ(box->GetRichTextCtrl(), nullptr);
    Canvas canvas(wxSize(100, 100));
    box->Draw(canvas.dc, 1.0, 0, 0, 0, 0);
    box->Print(canvas.dc, 0, 0, PageUnderlay());
    box->SetEditState(true);
    box->FitText();
    box->Log();
    box->Restore(0);
    EXPECT_FALSE(box->IsDirty());
    EXPECT_EQ(box->GetText(), "");
    box.reset(); // deletes nothing twice
}

// The press reaches the page view, not the hidden control: the caret still goes where the
// user clicked, so that typing goes in there.
TEST_F(LabelTest, TheClickThatStartsEditingPutsTheCaretWhereItWas)
{
    Label* box = AddBox(100, 120, wxSize(200, 60));
    // A wide first letter, so that a press just inside the edge is plainly before it.
    box->Append("Whole world", false, false, false);
    CustomRichTextCtrl* control = box->GetRichTextCtrl();
    const wxPoint page = ViewGeometry::PagePlacement(
        view->GetClientSize(),
        ViewGeometry::ZoomedSize(document->GetWidth(), document->GetHeight(), 1.0));
    struct Case
    {
        int x;
        long caret;
    };
    // Just inside the left edge: before the first letter; far right of the line: after the
    // last.
    for (const Case& c : {Case{108, -1}, Case{290, 10}, Case{108, -1}})
    {
        const wxPoint at = view->CalcScrolledPosition(page + wxPoint(c.x, 132));
        test::HandDriver(*view).MoveTo(at);
        Mouse(*view, wxEVT_LEFT_DOWN, at);
        Mouse(*view, wxEVT_LEFT_UP, at);
        ASSERT_TRUE(box->GetEditState());
        Canvas canvas(wxSize(1200, 1200));
        view->Draw(canvas.dc, 0, 0);
        EXPECT_EQ(control->GetCaretPosition(), c.caret) << c.x;
        // A press elsewhere ends the editing and hides the control again.
        Mouse(*view, wxEVT_LEFT_DOWN, view->CalcScrolledPosition(page + wxPoint(600, 600)));
        Mouse(*view, wxEVT_LEFT_UP, view->CalcScrolledPosition(page + wxPoint(600, 600)));
        view->Draw(canvas.dc, 0, 0);
        ASSERT_FALSE(control->IsShown());
    }
}

TEST_F(LabelTest, AClickInTheViewEditsTheBoxInPlace)
{
    Label* box = AddBox(100, 120, wxSize(200, 60));
    box->Append("hello", false, false, false);
    const wxPoint page = ViewGeometry::PagePlacement(
        view->GetClientSize(),
        ViewGeometry::ZoomedSize(document->GetWidth(), document->GetHeight(), 1.0));
    const wxPoint centre = view->CalcScrolledPosition(page + wxPoint(200, 150));
    Mouse(*view, wxEVT_LEFT_DOWN, centre);
    Mouse(*view, wxEVT_LEFT_UP, centre);
    EXPECT_TRUE(box->GetEditState());
    EXPECT_TRUE(box->GetIsSelected());

    Canvas canvas(wxSize(1200, 1200));
    view->Draw(canvas.dc, 0, 0);
    CustomRichTextCtrl* control = box->GetRichTextCtrl();
    EXPECT_TRUE(control->IsShown());
    EXPECT_EQ(control->GetPosition(), view->CalcScrolledPosition(page + wxPoint(100, 120)));
    EXPECT_EQ(control->GetSize(), wxSize(200, 60));
    // The click took a picture of the page behind the box for the control to show.
    EXPECT_EQ(control->GetBackgroundImage().GetSize(), wxSize(200, 60));
    // The view took the focus at the press; the keys typed next go to the box's control.
    test::WaitFor([control] { return wxWindow::FindFocus() == control; });
    EXPECT_EQ(wxWindow::FindFocus(), control);
}

// A box read with a long text lays out only the lines that the box shows, so that it opens at
// once; it draws and prints what a box laid out whole does, stands as tall, finds its last
// position in the same place and saves the same bytes.
TEST_F(LabelTest, ALongTextReadLaysOutOnlyTheLinesTheBoxShows)
{
    Label* whole = ReadLongText();
    Label* lazy = ReadLongText();
    const auto lines = [](Label& box)
    {
        const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(
            box.GetRichTextCtrl()->GetBuffer().GetChild(0));
        return paragraph ? paragraph->GetLines().size() : 0;
    };
    EXPECT_EQ(lines(*lazy), 0u) << "nothing is laid out as the box is read";
    const wxSize size = whole->GetRichTextCtrl()->GetBufferSize();
    EXPECT_GT(lines(*whole), 5000u);

    const auto drawn = [](Label& box)
    {
        Canvas canvas(wxSize(420, 700));
        box.Draw(canvas.dc, 1.0, 10, 10, 0, 0);
        return canvas.Image();
    };
    const wxImage page = drawn(*lazy);
    EXPECT_LT(lines(*lazy), 100u) << "only the lines the box shows are laid out";
    EXPECT_FALSE(lazy->GetRichTextCtrl()->GetBuffer().IsLaidOutWhole());
    EXPECT_GT(DarkPixels(page), 1000);
    EXPECT_TRUE(SamePixels(page, drawn(*whole)));
    const auto printed = [](Label& box)
    {
        Canvas canvas(wxSize(420, 4200));
        box.Print(canvas.dc, 10, 10, PageUnderlay());
        return canvas.Image();
    };
    EXPECT_TRUE(SamePixels(printed(*lazy), printed(*whole)));
    EXPECT_EQ(Xml(*lazy), Xml(*whole));

    // Whatever needs every line lays the rest out.
    const long last = lazy->GetRichTextCtrl()->GetLastPosition();
    wxRect lazyEnd;
    wxRect wholeEnd;
    ASSERT_TRUE(lazy->GetRichTextCtrl()->GetCaretPositionForIndex(last, lazyEnd));
    ASSERT_TRUE(whole->GetRichTextCtrl()->GetCaretPositionForIndex(last, wholeEnd));
    EXPECT_EQ(lazyEnd, wholeEnd);
    EXPECT_GT(lazyEnd.y, 50000);
    EXPECT_EQ(lazy->GetRichTextCtrl()->GetBufferSize(), size);
    EXPECT_EQ(lazy->CalculateHeight(), whole->CalculateHeight());
}

// A turned long text, in one paragraph or in many with indents and each alignment, lays out only
// the lines that its turned outline shows, at any angle and zoom, and draws and prints what the
// text laid out whole draws and prints.
TEST_F(LabelTest, ATurnedLongTextLaysOutOnlyTheLinesItsOutlineShows)
{
    std::string paragraphs;
    const char* const alignments[] = {"1", "2", "3"};
    for (unsigned i = 0; i < 3000; ++i)
        paragraphs += std::string("<paragraph alignment=\"") + alignments[i % 3] +
                      "\" leftindent=\"" + std::to_string(i % 5 * 40) +
                      "\"><text fontsize=\"12\">" + VariedWords(60 + i % 90, i) +
                      "</text></paragraph>";
    const struct
    {
        const char* what;
        std::string paragraphs;
    } texts[] = {
        {"one paragraph",
         "<paragraph><text fontsize=\"12\">" + VariedWords(400000) + "</text></paragraph>"},
        {"many paragraphs", paragraphs},
    };
    const struct
    {
        double degrees;
        double zoom;
    } turns[] = {{90, 1.0}, {30, 1.0}, {200, 1.0}, {315, 0.5}, {270, 0.75}};
    for (const auto& text : texts)
        for (const auto& turn : turns)
        {
            SCOPED_TRACE(testing::Message()
                         << text.what << " at " << turn.degrees << " degrees, zoom " << turn.zoom);
            const std::string tags =
                "<rot>" + std::to_string(static_cast<int>(turn.degrees)) + "</rot>\n";
            Label* whole = ReadBox(text.paragraphs, tags);
            Label* lazy = ReadBox(text.paragraphs, tags);
            whole->GetRichTextCtrl()->SetTextRotation(turn.degrees);
            whole->GetRichTextCtrl()->GetBufferSize();
            ASSERT_TRUE(whole->GetRichTextCtrl()->GetBuffer().IsLaidOutWhole());
            const auto drawn = [&turn](Label& box)
            {
                Canvas canvas(wxSize(1000, 1000));
                box.Draw(canvas.dc, turn.zoom, 500, 500, 0, 0);
                return canvas.Image();
            };
            const wxImage page = drawn(*lazy);
            EXPECT_LT(LinesLaidOut(*lazy), 200u) << "only the lines the outline shows";
            EXPECT_GT(LinesLaidOut(*whole), 2500u);
            EXPECT_GT(DarkPixels(page), 1000);
            EXPECT_TRUE(SamePixels(page, drawn(*whole)));
            const auto printed = [](Label& box)
            {
                Canvas canvas(wxSize(1000, 1000));
                box.Print(canvas.dc, 500, 500, PageUnderlay());
                return canvas.Image();
            };
            EXPECT_TRUE(SamePixels(printed(*lazy), printed(*whole)));
        }
}

// The first click into a long text, a letter typed, refused or deleted there and the arrows below
// it lay out only the lines down to the caret, so that each takes what a short text does; each
// leaves the caret, and the text, where a box laid out whole leaves them. Ctrl+End lays out the
// rest.
TEST_F(LabelTest, KeysInALongTextLayOutOnlyDownToTheCaret)
{
    Label* whole = ReadLongText();
    Label* lazy = ReadLongText();
    whole->GetRichTextCtrl()->GetBufferSize();
    ASSERT_TRUE(whole->GetRichTextCtrl()->GetBuffer().IsLaidOutWhole());
    const auto key = [](int code, int modifiers = 0)
    {
        return [code, modifiers](CustomRichTextCtrl& control)
        {
            wxKeyEvent event(wxEVT_CHAR);
            event.m_keyCode = code;
            event.m_uniChar = code < WXK_START ? code : 0;
            event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
            event.SetEventObject(&control);
            control.GetEventHandler()->ProcessEvent(event);
        };
    };
    const std::vector<std::pair<const char*, std::function<void(CustomRichTextCtrl&)>>> steps = {
        {"a click on the third line",
         [](CustomRichTextCtrl& control)
         {
             Mouse(control, wxEVT_LEFT_DOWN, wxPoint(60, 45));
             Mouse(control, wxEVT_LEFT_UP, wxPoint(60, 45));
         }},
        {"a letter typed", key('q')},
        {"a letter the box has no room for",
         [&key](CustomRichTextCtrl& control)
         {
             NoRoom noRoom;
             EditableBuffer(control).SetLedger(&noRoom);
             key('r')(control);
             EditableBuffer(control).SetLedger(nullptr);
             EXPECT_EQ(noRoom.refusals, 1);
         }},
        {"Delete", key(WXK_DELETE)},
        {"Down", key(WXK_DOWN)},
        {"Page Down", key(WXK_PAGEDOWN)},
        {"Right", key(WXK_RIGHT)},
        {"Up", key(WXK_UP)},
        {"Ctrl+End", key(WXK_END, wxMOD_CONTROL)},
    };
    whole->SetEditState(true);
    lazy->SetEditState(true);
    for (const auto& [name, step] : steps)
    {
        CustomRichTextCtrl& lazyControl = *lazy->GetRichTextCtrl();
        CustomRichTextCtrl& wholeControl = *whole->GetRichTextCtrl();
        step(wholeControl);
        step(lazyControl);
        const long caret = wholeControl.GetCaretPosition();
        EXPECT_EQ(lazyControl.GetCaretPosition(), caret) << name;
        EXPECT_EQ(lazyControl.GetBuffer().IsLaidOutWhole(), name == std::string("Ctrl+End"))
            << name;
        wxRect lazyCaret;
        wxRect wholeCaret;
        ASSERT_TRUE(lazyControl.GetCaretPositionForIndex(caret, lazyCaret)) << name;
        ASSERT_TRUE(wholeControl.GetCaretPositionForIndex(caret, wholeCaret)) << name;
        EXPECT_EQ(lazyCaret, wholeCaret) << name;
    }
    EXPECT_GT(lazy->GetRichTextCtrl()->GetCaretPosition(), 399000);
    EXPECT_EQ(Xml(*lazy), Xml(*whole));
    EXPECT_NE(Xml(*lazy), Xml(*ReadLongText())) << "the keys changed the text";
}
