// Typing into text boxes by hand on the real main window: the pointer and the keys go through the
// X server at a hand's speed under the window manager, and the checks read the saved document.
#include "FileAnswers.h"
#include "MainFrameFixture.h"
#include "support/HandDriver.h"

#include "document/TextObject.h"
#include "richtext/RichTextFont.h"
#include "textbox/CustomRichTextCtrl.h"
#include "view/FontComboCtrl.h"
#include "view/colourpicker.h"

#include <wx/combobox.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace vellomy
{
namespace
{

/// What a character looks like: the parts of its style the toolbar shows.
struct Look
{
    int size;
    bool bold;
    bool italic;
    wxColour colour;
    wxString face;
};

std::ostream& operator<<(std::ostream& out, const Look& look)
{
    return out << look.size << (look.bold ? " bold" : "") << (look.italic ? " italic" : "") << " "
               << look.colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string() << " "
               << look.face.utf8_string();
}

bool operator==(const Look& a, const Look& b)
{
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.colour == b.colour &&
           a.face == b.face;
}

const Look TitleLook{24, true, false, *wxBLUE, "Liberation Sans"};
const Look NoteLook{12, false, false, *wxBLACK, "Liberation Serif"};

class TypingByHandTest : public test::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        // Wide enough for the whole main toolbar: the toolkit moves tools that do not fit into
        // an overflow menu, out of the hand's reach.
        frame->SetSize(wxSize(1260, 758));
        test::ShowAndWait(*frame);
        hand = std::make_unique<test::HandDriver>(View());
    }

    /// The view's client point of a point in page units on the shown page.
    wxPoint Client(int x, int y) const { return View().CalcScrolledPosition(At(x, y)); }
    wxPoint Client(const wxPoint& page) const { return Client(page.x, page.y); }

    /// A spot of the page that holds no object.
    wxPoint EmptyPage() const { return Client(700, 600); }

    /// Opens the document of three text boxes, from the top: the title (24 pt bold blue sans),
    /// a note (12 pt black serif) and an aside (16 pt italic magenta sans).
    void OpenTitleNoteAndAside()
    {
        ASSERT_TRUE(frame->OpenFile(test::AppData("title-note-aside.puz")));
        test::Settle();
    }

    /// The document's text boxes from the top of the page down.
    std::vector<TextObject*> Boxes() const
    {
        std::vector<TextObject*> boxes;
        for (Question* object : Doc().GetQuestions())
            if (auto* box = dynamic_cast<TextObject*>(object))
                boxes.push_back(box);
        std::sort(boxes.begin(), boxes.end(),
                  [](const TextObject* a, const TextObject* b) { return a->GetY() < b->GetY(); });
        return boxes;
    }
    CustomRichTextCtrl& Control(size_t box) const { return *Boxes().at(box)->GetRichTextCtrl(); }

    /// The page point just right of the caret that stands after the character at `index` of a
    /// box's text (-1: at the start).
    wxPoint JustAfter(size_t box, long index) const
    {
        wxRect caret;
        Control(box).GetCaretPositionForIndex(index, caret);
        const TextObject& object = *Boxes().at(box);
        return wxPoint(object.GetX() + caret.GetRight() + 6,
                       object.GetY() + caret.GetTop() + caret.GetHeight() / 2);
    }
    /// The page point just right of the end of a box's text.
    wxPoint JustAfterTheText(size_t box) const
    {
        return JustAfter(box, Control(box).GetLastPosition() - 1);
    }

    /// Shows a format on the toolbar, as the user leaves it before typing.
    void ShowOnTheToolbar(const Look& look)
    {
        frame->GetMainToolBar()->ToggleTool(cmd::Bold, look.bold);
        frame->GetMainToolBar()->ToggleTool(cmd::Italic, look.italic);
        frame->GetFontSizeBox()->ChangeValue(wxString::Format("%d", look.size));
        frame->GetTextColourPicker()->SetColour(look.colour, false);
    }

    /// Chooses a size from the size box's list by hand: opens the list, goes to its top and
    /// down to the size.
    void ChooseSizeFromTheList(const wxString& size)
    {
        wxComboBox& sizeBox = *frame->GetFontSizeBox();
        const int item = sizeBox.FindString(size);
        ASSERT_NE(item, wxNOT_FOUND);
        test::HandDriver sizeHand(sizeBox);
        sizeHand.Click(wxPoint(sizeBox.GetClientSize().x - 10, sizeBox.GetClientSize().y / 2));
        test::Settle(300); // the list opens
        sizeHand.Key(WXK_HOME);
        for (int i = 0; i < item; ++i)
            sizeHand.Key(WXK_DOWN);
        sizeHand.Key(WXK_RETURN);
        ASSERT_TRUE(test::WaitFor([&] { return sizeBox.GetValue() == size; }, 2000, 10))
            << "the box shows " << sizeBox.GetValue();
    }

    /// Types a size into the size box's text and presses Enter.
    void TypeSizeAndEnter(const char* size)
    {
        wxComboBox& sizeBox = *frame->GetFontSizeBox();
        test::HandDriver sizeHand(sizeBox);
        sizeHand.Click(wxPoint(20, sizeBox.GetClientSize().y / 2));
        sizeHand.Key('A', wxMOD_CONTROL);
        sizeHand.Type(size);
        sizeHand.Key(WXK_RETURN);
    }

    /// Chooses one of the colour drop-down's squares by hand.
    void ChooseColourFromTheDropDown(const wxColour& colour)
    {
        wxColourPicker& picker = *frame->GetTextColourPicker();
        test::HandDriver(picker).Click(
            wxPoint(picker.GetClientSize().x / 2, picker.GetClientSize().y / 2));
        wxColourPanel& panel = *picker.GetPopupPanel();
        ASSERT_TRUE(test::WaitFor([&] { return panel.IsShownOnScreen(); }, 2000, 10));
        test::Settle(100);
        const wxPoint square = SquareOf(colour, panel.GetClientSize());
        ASSERT_NE(square, wxDefaultPosition) << "a colour of the drop-down";
        test::HandDriver(panel).Click(square);
        ASSERT_TRUE(test::WaitFor([&] { return picker.GetColour() == colour; }, 2000, 10));
    }

    /// The middle of the drop-down's square of a colour, or wxDefaultPosition.
    static wxPoint SquareOf(const wxColour& colour, const wxSize& client)
    {
        for (int y = 0; y < client.y; ++y)
            for (int x = 0; x < client.x; ++x)
            {
                wxColour hit;
                bool more = false;
                wxString name;
                wxColourPanel::HitTest(x, y, client, hit, more, name);
                if (hit != colour)
                    continue;
                // x, y is the cell's top-left; its square lies 3 pixels in, 12 wide.
                return wxPoint(x + 9, y + 9);
            }
        return wxDefaultPosition;
    }

    /// Clicks a check tool of the main toolbar (Bold, Italic, Underline) by hand. The five
    /// format tools stand, equally wide, between the size box's separator and the colour
    /// drop-down; a separator is as wide as the gap between the face box and the size box.
    void ClickFormatTool(int id)
    {
        wxToolBar& tools = *frame->GetMainToolBar();
        const wxRect face = frame->GetFontFaceBox()->GetRect();
        const wxRect size = frame->GetFontSizeBox()->GetRect();
        const wxRect picker = frame->GetTextColourPicker()->GetRect();
        const int separator = size.GetLeft() - face.GetRight() - 1;
        const int first = size.GetRight() + 1 + separator;
        const int width = (picker.GetLeft() - first) / 5;
        const int index = id == cmd::Bold ? 0 : id == cmd::Italic ? 1 : 2;
        const bool before = tools.GetToolState(id);
        test::HandDriver(tools).Click(
            wxPoint(first + width * index + width / 2, picker.GetTop() + picker.GetHeight() / 2));
        ASSERT_TRUE(test::WaitFor([&] { return tools.GetToolState(id) != before; }, 2000, 10))
            << "the tool was clicked";
    }

    /// Saves the document under a new name, closes it and opens the saved file.
    void SaveAndReopen()
    {
        const wxString path = folder.File("typed.puz");
        {
            test::FileAnswers files;
            files.ThenChoose(path);
            Command(cmd::SaveAs);
        }
        Command(cmd::Close);
        ASSERT_TRUE(frame->OpenFile(path));
    }

    static Look LookAt(CustomRichTextCtrl& control, long position)
    {
        wxTextAttrEx style;
        control.GetStyle(position, style);
        const RichTextFont& font = style.GetFont();
        return Look{font.GetPointSize(), font.GetWeight() == RichTextFont::BoldCode,
                    font.GetStyle() == RichTextFont::ItalicCode, style.GetTextColour(),
                    font.GetFaceName()};
    }

    std::unique_ptr<test::HandDriver> hand;
    test::TempFolder folder;
};

// The press that opens a box puts the caret where it falls and shows the format there: what is
// typed next continues the text at the caret, whatever the toolbar showed before the press.
TEST_F(TypingByHandTest, TheFirstClickIntoABoxTypesInTheFormatAtTheCaret)
{
    struct Case
    {
        const char* what;
        std::function<void()> before;
        size_t box;
        std::function<wxPoint()> click; // page point
        const char* typed;
        Look look;
    };
    const Case cases[] = {
        {"just right of the title's end, in a document just opened", [] {}, 0,
         [this] { return JustAfterTheText(0); }, " Go", TitleLook},
        {"just right of the title's end, after a click at the end of the note",
         [this]
         {
             hand->Click(Client(JustAfterTheText(1)));
             hand->Click(EmptyPage());
         },
         0, [this] { return JustAfterTheText(0); }, "Q", TitleLook},
        {"in the middle of the note, after typing in the aside",
         [this]
         {
             // Clicked twice, so the toolbar shows the aside's format as the user types.
             hand->Click(Client(JustAfterTheText(2)));
             hand->Click(Client(JustAfterTheText(2)));
             hand->Type("!");
             ASSERT_TRUE(Control(2).GetValue().EndsWith("!"));
         },
         1,
         [this]
         {
             const TextObject& note = *Boxes().at(1);
             return wxPoint(note.GetX() + 60, JustAfterTheText(1).y);
         },
         "ab", NoteLook},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewFrame();
        test::ShowAndWait(*frame);
        hand = std::make_unique<test::HandDriver>(View());
        OpenTitleNoteAndAside();
        c.before();
        hand->Click(Client(c.click()));
        ASSERT_TRUE(Boxes().at(c.box)->GetEditState());
        const long caret = Control(c.box).GetInsertionPoint();
        hand->Type(c.typed);
        const wxString typed = wxString::FromUTF8(c.typed);
        ASSERT_EQ(Control(c.box).GetValue().Mid(caret, typed.length()), typed);

        SaveAndReopen();
        CustomRichTextCtrl& saved = Control(c.box);
        ASSERT_EQ(saved.GetValue().Mid(caret, typed.length()), typed);
        for (long i = 0; i < static_cast<long>(typed.length()); ++i)
            EXPECT_EQ(LookAt(saved, caret + i), c.look) << "typed character " << i;
    }
}

// The size box left holding letters shows the size of the text again once the text is clicked,
// also after a size was chosen from its list for the caret before, and the text typed then
// keeps that size.
TEST_F(TypingByHandTest, AClickBackIntoTheTextShowsItsSizeAgainAfterLettersInTheSizeBox)
{
    OpenTitleNoteAndAside();
    hand->Click(Client(JustAfterTheText(1)));
    hand->Type("!");
    wxComboBox& sizeBox = *frame->GetFontSizeBox();
    ASSERT_EQ(sizeBox.GetValue(), "12");

    ChooseSizeFromTheList("16");
    test::HandDriver sizeHand(sizeBox);
    sizeHand.Click(wxPoint(20, sizeBox.GetClientSize().y / 2)); // into its text
    sizeHand.Key('A', wxMOD_CONTROL);
    sizeHand.Type("24more");
    ASSERT_EQ(sizeBox.GetValue(), "24more") << "the letters went into the size box";

    const TextObject& note = *Boxes().at(1);
    hand->Click(Client(note.GetX() + 60, JustAfterTheText(1).y));
    EXPECT_EQ(sizeBox.GetValue(), "12");
    const long caret = Control(1).GetInsertionPoint();
    hand->Type("?");
    SaveAndReopen();
    CustomRichTextCtrl& saved = Control(1);
    ASSERT_EQ(saved.GetValue().Mid(caret, 1), "?");
    EXPECT_EQ(LookAt(saved, caret), NoteLook);
}

// An empty paragraph keeps the format it was saved with: after the file is opened in a new
// window, text typed there takes it.
TEST_F(TypingByHandTest, AnEmptyParagraphTypesInItsSavedFormatAfterOpening)
{
    NewEmptyDocument();
    Command(cmd::InsertTextBox);
    hand->Drag(Client(100, 100), Client(500, 200));
    ASSERT_EQ(Boxes().size(), 1u);
    const Look title{24, true, false, wxColour(255, 0, 255), ""};
    ShowOnTheToolbar(title);
    hand->Click(Client(300, 150));
    hand->Type("Title");
    hand->Key(WXK_RETURN);
    ASSERT_EQ(Control(0).GetValue(), "Title\n");
    const wxString path = folder.File("empty-paragraph.puz");
    {
        test::FileAnswers files;
        files.ThenChoose(path);
        Command(cmd::SaveAs);
    }

    NewFrame(); // the program started again: the toolbar shows its plain format
    test::ShowAndWait(*frame);
    hand = std::make_unique<test::HandDriver>(View());
    ASSERT_TRUE(frame->OpenFile(path));
    test::Settle();
    hand->Click(Client(JustAfter(0, 5))); // on the empty second line
    ASSERT_EQ(Control(0).GetInsertionPoint(), 6);
    hand->Type("x");
    ASSERT_EQ(Control(0).GetValue(), "Title\nx");

    SaveAndReopen();
    const Look typed = LookAt(Control(0), 6);
    EXPECT_EQ(typed.size, title.size);
    EXPECT_EQ(typed.bold, title.bold);
    EXPECT_EQ(typed.colour, title.colour);
}

// A format chosen for an empty paragraph is that paragraph's: it is saved with it, and after the
// file is opened again the paragraph types in it.
TEST_F(TypingByHandTest, AFormatChosenForAnEmptyParagraphIsSavedWithIt)
{
    const Look chosen{24, true, false, wxColour(255, 0, 255), NoteLook.face};
    const auto boldMagenta = [this, chosen]
    {
        ClickFormatTool(cmd::Bold);
        ChooseColourFromTheDropDown(chosen.colour);
    };
    struct Case
    {
        const char* what;
        std::function<void()> steps; // from the caret at the end of the note
    };
    const Case cases[] = {
        {"End, Enter, then 24 from the size list, Bold and magenta",
         [&]
         {
             hand->Key(WXK_END);
             hand->Key(WXK_RETURN);
             ChooseSizeFromTheList("24");
             boldMagenta();
         }},
        {"XY typed, made 24 bold magenta and deleted",
         [&]
         {
             hand->Key(WXK_END);
             hand->Key(WXK_RETURN);
             hand->Type("XY");
             hand->Key(WXK_LEFT, wxMOD_SHIFT);
             hand->Key(WXK_LEFT, wxMOD_SHIFT);
             ChooseSizeFromTheList("24");
             boldMagenta();
             hand->Click(Client(JustAfterTheText(1)));
             hand->Key(WXK_BACK);
             hand->Key(WXK_BACK);
         }},
        {"End, Enter, then 24 and Enter typed in the size box, Bold and magenta",
         [&]
         {
             hand->Key(WXK_END);
             hand->Key(WXK_RETURN);
             TypeSizeAndEnter("24");
             boldMagenta();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewFrame();
        test::ShowAndWait(*frame);
        hand = std::make_unique<test::HandDriver>(View());
        OpenTitleNoteAndAside();
        hand->Click(Client(JustAfterTheText(1)));
        c.steps();
        const long empty = Control(1).GetLastPosition();
        ASSERT_TRUE(Control(1).GetValue().EndsWith("\n")) << "an empty last paragraph";
        SaveAndReopen();
        EXPECT_EQ(LookAt(Control(1), empty), chosen) << "the saved paragraph";

        const wxString path = frame->GetFilePath();
        NewFrame(); // the program started again: the toolbar shows its plain format
        test::ShowAndWait(*frame);
        hand = std::make_unique<test::HandDriver>(View());
        ASSERT_TRUE(frame->OpenFile(path));
        test::Settle();
        hand->Click(Client(JustAfterTheText(1)));
        ASSERT_EQ(Control(1).GetInsertionPoint(), empty);
        hand->Type("T");
        SaveAndReopen();
        ASSERT_EQ(Control(1).GetValue().Mid(empty), "T");
        EXPECT_EQ(LookAt(Control(1), empty), chosen) << "the letter typed there";
    }
}

// Once a size, a colour or a style is chosen on the toolbar, the keys go back to the text at the
// same caret and type in the chosen format; a click back at the caret keeps the whole choice.
TEST_F(TypingByHandTest, KeysAfterAToolbarChoiceTypeInTheChosenFormat)
{
    const wxColour magenta(255, 0, 255);
    struct Case
    {
        const char* what;
        std::function<void()> choose; // with the caret at the end of the note
        Look look;
    };
    const Case cases[] = {
        {"24 from the size list", [&] { ChooseSizeFromTheList("24"); },
         Look{24, false, false, *wxBLACK, NoteLook.face}},
        {"magenta from the colour drop-down", [&] { ChooseColourFromTheDropDown(magenta); },
         Look{12, false, false, magenta, NoteLook.face}},
        {"24 from the list, Bold, Italic, magenta, then a click back at the caret",
         [&]
         {
             ChooseSizeFromTheList("24");
             ClickFormatTool(cmd::Bold);
             ClickFormatTool(cmd::Italic);
             ChooseColourFromTheDropDown(magenta);
             hand->Click(Client(JustAfterTheText(1)));
         },
         Look{24, true, true, magenta, NoteLook.face}},
        {"24 and Enter typed in the size box, Bold, then a click back at the caret",
         [&]
         {
             TypeSizeAndEnter("24");
             ClickFormatTool(cmd::Bold);
             hand->Click(Client(JustAfterTheText(1)));
         },
         Look{24, true, false, *wxBLACK, NoteLook.face}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewFrame();
        OpenTitleNoteAndAside();
        hand->Click(Client(JustAfterTheText(1)));
        const long caret = Control(1).GetInsertionPoint();
        c.choose();
        hand->Type("s1");
        ASSERT_EQ(Control(1).GetValue().Mid(caret), "s1") << "the keys reached the text";

        SaveAndReopen();
        ASSERT_EQ(Control(1).GetValue().Mid(caret), "s1");
        for (long i = 0; i < 2; ++i)
            EXPECT_EQ(LookAt(Control(1), caret + i), c.look) << "typed character " << i;
    }
}

// A size chosen for a word is that word's: the next text clicked, in another box or elsewhere in
// the same one, shows its own size on the toolbar and types in it.
TEST_F(TypingByHandTest, ASizeChosenForAWordStaysWithThatWord)
{
    struct Case
    {
        const char* what;
        std::function<void()> selectAWord;
        std::function<void()> before; // after 24 is chosen, before the click
    };
    const Case cases[] = {
        {"the aside's last word, then the note",
         [&]
         {
             hand->Click(Client(JustAfterTheText(2)));
             hand->Click(Client(JustAfterTheText(2)));
             hand->Key(WXK_LEFT, wxMOD_CONTROL | wxMOD_SHIFT);
         },
         [] {}},
        {"the note's first word, then its end",
         [&]
         {
             hand->Click(Client(JustAfterTheText(1)));
             hand->Key(WXK_HOME, wxMOD_CONTROL);
             hand->Key(WXK_RIGHT, wxMOD_CONTROL | wxMOD_SHIFT);
         },
         [] {}},
        {"the note's first word, the box left, then its end",
         [&]
         {
             hand->Click(Client(JustAfterTheText(1)));
             hand->Key(WXK_HOME, wxMOD_CONTROL);
             hand->Key(WXK_RIGHT, wxMOD_CONTROL | wxMOD_SHIFT);
         },
         [&] { hand->Click(EmptyPage()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewFrame();
        OpenTitleNoteAndAside();
        c.selectAWord();
        ASSERT_TRUE(Control(1).HasSelection() || Control(2).HasSelection()) << "a word selected";
        ChooseSizeFromTheList("24");
        c.before();
        hand->Click(Client(JustAfterTheText(1)));
        ASSERT_TRUE(Boxes().at(1)->GetEditState());
        EXPECT_EQ(frame->GetFontSizeBox()->GetValue(), "12");
        const long caret = Control(1).GetInsertionPoint();
        hand->Type(" now");

        SaveAndReopen();
        ASSERT_EQ(Control(1).GetValue().Mid(caret), " now");
        for (long i = 0; i < 4; ++i)
            EXPECT_EQ(LookAt(Control(1), caret + i), NoteLook) << "typed character " << i;
    }
}

// Typing after Undo is the newest step: Redo has nothing left to bring back over it.
TEST_F(TypingByHandTest, TypingAfterUndoEndsWhatRedoCouldBringBack)
{
    NewEmptyDocument();
    Command(cmd::InsertTextBox);
    hand->Drag(Client(100, 100), Client(500, 200));
    ASSERT_EQ(Boxes().size(), 1u);
    const wxPoint inTheBox = Client(300, 150);

    hand->Click(inTheBox);
    hand->Type("one");
    hand->Click(EmptyPage());
    Command(cmd::Undo);
    ASSERT_EQ(Control(0).GetValue(), "");
    ASSERT_TRUE(MenuEnabled(cmd::Redo));

    hand->Click(inTheBox);
    hand->Type("two");
    hand->Click(EmptyPage());
    EXPECT_FALSE(MenuEnabled(cmd::Redo));
    EXPECT_FALSE(ToolEnabled(cmd::Redo));
    Command(cmd::Redo);
    EXPECT_EQ(Control(0).GetValue(), "two");
    EXPECT_FALSE(MenuEnabled(cmd::Redo));

    Command(cmd::Undo);
    EXPECT_EQ(Control(0).GetValue(), "") << "the typing is a step of its own";
    Command(cmd::Redo);
    EXPECT_EQ(Control(0).GetValue(), "two");

    SaveAndReopen();
    EXPECT_EQ(Control(0).GetValue(), "two");
}

} // namespace
} // namespace vellomy
