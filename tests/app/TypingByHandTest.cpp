// Typing into text boxes by hand on the real main window: the pointer and the keys go through the
// X server at a hand's speed under the window manager, and the checks read the saved document or
// the screen.
#include "FileAnswers.h"
#include "MainFrameFixture.h"
#include "ToolBarHand.h"
#include "support/Clipboard.h"
#include "support/FileBytes.h"
#include "support/HandDriver.h"
#include "support/WordsOfEveryScript.h"
#include "support/XScreen.h"

#include "app/FormatState.h"
#include "document/TextObject.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/MagicSquareWizard.h"
#include "richtext/RichTextFont.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextLine.h"
#include "richtext/wxRichTextParagraph.h"
#include "textbox/CustomRichTextCtrl.h"
#include "view/FontComboCtrl.h"
#include "view/colourpicker.h"

#include <wx/caret.h>
#include <wx/combobox.h>
#include <wx/image.h>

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

/// A window's client area as the screen shows it now.
wxImage OnScreen(wxWindow& window)
{
    test::XScreen screen;
    return screen.Picture(wxRect(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize()));
}

/// The pixels in which two pictures of one size differ, outside `ignored`.
int DifferingPixels(const wxImage& a, const wxImage& b, const wxRect& ignored)
{
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (!ignored.Contains(x, y) &&
                (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                 a.GetBlue(x, y) != b.GetBlue(x, y)))
                ++differing;
    return differing;
}

/// Watches the paints of a text box's control: how many there were, and the revision of its text
/// at the last one.
class PaintWatch
{
public:
    explicit PaintWatch(CustomRichTextCtrl& control) : m_control(control)
    {
        m_control.Bind(wxEVT_PAINT, &PaintWatch::OnPaint, this);
    }
    ~PaintWatch() { m_control.Unbind(wxEVT_PAINT, &PaintWatch::OnPaint, this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    int Paints() const { return m_paints; }
    unsigned long long PaintedRevision() const { return m_paintedRevision; }

private:
    void OnPaint(wxPaintEvent& event)
    {
        ++m_paints;
        m_paintedRevision = m_control.GetBuffer().GetRevision();
        event.Skip();
    }

    CustomRichTextCtrl& m_control;
    int m_paints = 0;
    unsigned long long m_paintedRevision = 0;
};

/// The laid-out lines of a buffer.
size_t LineCount(const wxRichTextBuffer& buffer)
{
    size_t lines = 0;
    for (size_t i = 0; i < buffer.GetChildCount(); ++i)
        if (const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(buffer.GetChild(i)))
            lines += paragraph->GetLines().size();
    return lines;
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

    /// A spot of the page that holds no object.
    wxPoint EmptyPage() const { return Client(700, 600); }

    /// Opens the document of three text boxes, from the top: the title (24 pt bold blue sans),
    /// a note (12 pt black serif) and an aside (16 pt italic magenta sans).
    void OpenTitleNoteAndAside()
    {
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(test::AppData("title-note-aside.puz"))));
        test::WaitUntilPlaced(*frame); // the pointer and the keys find the window in place
    }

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

    void ChooseSizeFromTheList(const wxString& size) { test::ToolBarHand(*frame).ChooseSize(size); }
    void TypeSizeAndEnter(const char* size) { test::ToolBarHand(*frame).TypeSizeAndEnter(size); }
    void ChooseColourFromTheDropDown(const wxColour& colour)
    {
        test::ToolBarHand(*frame).ChooseColour(colour);
    }

    /// Saves the document under a new name, closes it and opens the saved file.
    void SaveAndReopen()
    {
        const wxString path = folder.File("typed.puz");
        SaveAs(path);
        Command(cmd::Close);
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    }

    /// The format the toolbar shows.
    Look OnTheToolbar() const
    {
        wxToolBar& tools = *frame->GetMainToolBar();
        return Look{FormatState::PointSizeFromText(frame->GetFontSizeBox()->GetValue()).value_or(0),
                    tools.GetToolState(cmd::Bold), tools.GetToolState(cmd::Italic),
                    frame->GetTextColourPicker()->GetColour(), frame->GetFontFaceBox()->GetValue()};
    }

    /// Insert Text Box, then a box dragged from one page point to another.
    void InsertTextBox(const wxPoint& from, const wxPoint& to)
    {
        const size_t before = Boxes().size();
        Command(cmd::InsertTextBox);
        hand->Drag(Client(from), Client(to));
        ASSERT_EQ(Boxes().size(), before + 1);
    }

    /// The box that holds a page point.
    size_t BoxAt(const wxPoint& page) const
    {
        const std::vector<TextObject*> boxes = Boxes();
        for (size_t i = 0; i < boxes.size(); ++i)
            if (wxRect(boxes[i]->GetX(), boxes[i]->GetY(), boxes[i]->GetWidth(),
                       boxes[i]->GetHeight())
                    .Contains(page))
                return i;
        ADD_FAILURE() << "no box at " << page.x << ", " << page.y;
        return 0;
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
    test::ToolBarHand(*frame).TypeSize("24more");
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
    hand->Click(Client(300, 150));
    ShowOnTheToolbar(title);
    hand->Type("Title");
    hand->Key(WXK_RETURN);
    ASSERT_EQ(Control(0).GetValue(), "Title\n");
    const wxString path = folder.File("empty-paragraph.puz");
    SaveAs(path);

    NewFrame(); // the program started again: the toolbar shows its plain format
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    test::WaitUntilPlaced(*frame);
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

// A key that joins or splits paragraphs repaints every line whose look it changed: right after
// the key the screen shows the box as a paint of the whole box does. In each case the lines after
// the change keep their text and their places, so that only their look (alignment, number) says
// that they changed.
TEST_F(TypingByHandTest, AKeyThatJoinsOrSplitsParagraphsRepaintsEveryLineItChanged)
{
    struct Case
    {
        const char* what;
        size_t box;
        size_t paragraph; // where the key is pressed: at the start of this paragraph's line
        size_t line;
        int key;
    };
    const Case cases[] = {
        {"Backspace joins a left-aligned paragraph to the centred one above it", 0, 1, 0, WXK_BACK},
        {"Enter splits a numbered paragraph at its fifth line: the first part's number changes", 1,
         0, 4, WXK_RETURN},
        {"Backspace joins two numbered paragraphs: the second number goes", 2, 1, 0, WXK_BACK},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewFrame();
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(test::AppData("repaint-after-a-key.puz"))));
        test::WaitUntilPlaced(*frame);
        CustomRichTextCtrl& control = Control(c.box);
        const wxRichTextBuffer& buffer = control.GetBuffer();
        const auto* paragraph =
            dynamic_cast<const wxRichTextParagraph*>(buffer.GetChild(c.paragraph));
        ASSERT_NE(paragraph, nullptr);
        ASSERT_GT(paragraph->GetLines().size(), c.line);
        const wxRichTextLine& line = *paragraph->GetLines()[c.line];
        const long lineStart = line.GetAbsoluteRange().GetStart();
        const TextObject& box = *Boxes().at(c.box);
        const wxPoint middle =
            line.GetAbsolutePosition() + wxPoint(line.GetSize().x / 2, line.GetSize().y / 2);
        hand->Click(Client(box.GetX() + middle.x, box.GetY() + middle.y));
        hand->Key(WXK_HOME);
        ASSERT_TRUE(box.GetEditState());
        ASSERT_EQ(control.GetInsertionPoint(), lineStart);
        const size_t lines = LineCount(buffer);
        const unsigned long long revision = buffer.GetRevision();
        PaintWatch watch(control);

        hand->Key(c.key);
        // The paint that the key asked for has come once one shows the changed text.
        ASSERT_TRUE(test::WaitFor(
            [&] {
                return buffer.GetRevision() != revision &&
                       watch.PaintedRevision() == buffer.GetRevision();
            },
            2000, 5));
        ASSERT_EQ(LineCount(buffer), lines) << "the lines after the change keep their places";
        const wxImage afterTheKey = OnScreen(control);
        const int paints = watch.Paints();
        control.Refresh();
        ASSERT_TRUE(test::WaitFor([&] { return watch.Paints() > paints; }, 2000, 5));
        const wxImage whole = OnScreen(control);
        // The caret blinks on its own time.
        const wxCaret& caret = *control.GetCaret();
        const wxRect blinking = wxRect(caret.GetPosition(), caret.GetSize()).Inflate(2);
        EXPECT_EQ(DifferingPixels(afterTheKey, whole, blinking), 0);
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
        OpenTitleNoteAndAside();
        hand->Click(Client(JustAfterTheText(1)));
        c.steps();
        const long empty = Control(1).GetLastPosition();
        ASSERT_TRUE(Control(1).GetValue().EndsWith("\n")) << "an empty last paragraph";
        SaveAndReopen();
        EXPECT_EQ(LookAt(Control(1), empty), chosen) << "the saved paragraph";

        const FilePath path = frame->GetFilePath();
        NewFrame(); // the program started again: the toolbar shows its plain format
        ASSERT_TRUE(frame->OpenFile(path));
        test::WaitUntilPlaced(*frame);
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

// A new text box starts at 12 points, regular, in its own face, whatever format the last box
// typed in (its colour is the one the toolbar shows as it is drawn): the click into it shows that
// on the toolbar and the keys type in it. A format chosen on the toolbar right after the click is
// the one typed.
TEST_F(TypingByHandTest, ANewTextBoxTypesInItsOwnFormatWhateverBoxCameBefore)
{
    const Look fresh{12, false, false, *wxBLACK, "Times New Roman"};
    const Look freshBlue{12, false, false, *wxBLUE, "Times New Roman"};
    const Look chosen{16, false, true, *wxRED, "Times New Roman"};
    struct Case
    {
        const char* what;
        std::function<void()> before; // leaves the last box typed in
        Look shown;                   // on the toolbar after the click into the new box
        std::function<void()> afterTheClick;
        Look typed;
    };
    const Case cases[] = {
        {"after a title made 26 pt bold",
         [&]
         {
             NewEmptyDocument();
             InsertTextBox(wxPoint(100, 100), wxPoint(500, 200));
             hand->Click(Client(300, 150));
             hand->Type("Title");
             hand->Key(WXK_HOME, wxMOD_SHIFT);
             ChooseSizeFromTheList("26");
             ClickFormatTool(cmd::Bold);
             hand->Click(EmptyPage());
             ASSERT_EQ(LookAt(Control(0), 0).size, 26);
             ASSERT_TRUE(LookAt(Control(0), 0).bold);
         },
         fresh, [] {}, fresh},
        {"after typing at the end of a 24 pt blue bold title",
         [&]
         {
             OpenTitleNoteAndAside();
             hand->Click(Client(JustAfterTheText(0)));
             hand->Type("!");
             ASSERT_EQ(OnTheToolbar(), TitleLook);
         },
         freshBlue, [] {}, freshBlue},
        {"16, Italic and red chosen right after the click",
         [&]
         {
             OpenTitleNoteAndAside();
             hand->Click(Client(JustAfterTheText(0)));
         },
         freshBlue,
         [&]
         {
             ChooseSizeFromTheList("16");
             ClickFormatTool(cmd::Italic);
             ChooseColourFromTheDropDown(*wxRED);
         },
         chosen},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewFrame();
        c.before();
        InsertTextBox(wxPoint(100, 470), wxPoint(500, 540));
        const size_t box = BoxAt(wxPoint(300, 500));
        hand->Click(Client(300, 500));
        ASSERT_TRUE(Boxes().at(box)->GetEditState());
        EXPECT_EQ(OnTheToolbar(), c.shown) << "the toolbar shows the new box's format";
        c.afterTheClick();
        hand->Type("ab");
        ASSERT_EQ(Control(box).GetValue(), "ab");

        SaveAndReopen();
        ASSERT_EQ(Control(box).GetValue(), "ab");
        for (long i = 0; i < 2; ++i)
            EXPECT_EQ(LookAt(Control(box), i), c.typed) << "typed character " << i;
    }
}

// An empty box keeps the format chosen for it, also in the saved file; after the file is opened
// again, the click into it shows that format on the toolbar and the keys type in it, also when
// another box was clicked before it.
TEST_F(TypingByHandTest, AnEmptyBoxTypesInItsOwnSavedFormat)
{
    const auto sixteenItalicRed = [this]
    {
        ChooseSizeFromTheList("16");
        ClickFormatTool(cmd::Italic);
        ChooseColourFromTheDropDown(*wxRED);
    };
    const auto emptyTheNote = [this, sixteenItalicRed]
    {
        OpenTitleNoteAndAside();
        hand->Click(Client(JustAfterTheText(1)));
        hand->Key(WXK_HOME, wxMOD_SHIFT);
        hand->Key(WXK_BACK);
        sixteenItalicRed();
    };
    const auto inTheNote = [] { return wxPoint(150, 260); };
    const auto titleEnd = [this] { return JustAfterTheText(0); };
    std::vector<wxPoint> clues; // the magic square's two clue boxes, left and right
    struct Case
    {
        const char* what;
        std::function<void()> makeIt;
        std::function<wxPoint()> emptyBox; // a page point inside it
        std::function<wxPoint()> otherBox; // clicked before it; null for none
    };
    const Case cases[] = {
        {"the note emptied with Shift+Home and Backspace, after a click in the title", emptyTheNote,
         inTheNote, titleEnd},
        {"the note emptied with Shift+Home and Backspace, clicked straight into", emptyTheNote,
         inTheNote, nullptr},
        {"a new box formatted but never typed in, after a click in the title",
         [&]
         {
             OpenTitleNoteAndAside();
             InsertTextBox(wxPoint(100, 470), wxPoint(500, 540));
             hand->Click(Client(300, 500));
             sixteenItalicRed();
         },
         [] { return wxPoint(300, 500); }, titleEnd},
        {"a magic square's clue box emptied, after a click in the other clue box",
         [&]
         {
             test::ModalAnswerer answers;
             answers.Then(test::ChooseProject(NewPuzzle::MagicSquare))
                 .Then(test::ActInside(
                     [](wxDialog* dialog)
                     {
                         auto& wizard = dynamic_cast<MagicSquareWizard&>(*dialog);
                         test::Click(wizard.FindWindow(wxID_FORWARD));
                         std::vector<WordRow> rows;
                         for (const char* word : {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX",
                                                  "SEVEN", "EIGHT", "NINE"})
                             rows.push_back({word, wxString("clue ") + word});
                         wizard.GetWordListPage()->SetRows(rows);
                         test::Click(wizard.FindWindow(wxID_FORWARD)); // Finish
                     }));
             Command(cmd::New);
             ASSERT_EQ(answers.Pending(), 0u);
             test::WaitUntilPlaced(*frame);
             clues.clear();
             for (const TextObject* box : Boxes())
                 clues.push_back(wxPoint(box->GetX() + 20, box->GetY() + 8));
             std::sort(clues.begin(), clues.end(),
                       [](const wxPoint& a, const wxPoint& b) { return a.x < b.x; });
             ASSERT_EQ(clues.size(), 2u);
             hand->Click(Client(clues[0]));
             hand->Key(WXK_END, wxMOD_CONTROL);
             hand->Key(WXK_HOME, wxMOD_CONTROL | wxMOD_SHIFT);
             hand->Key(WXK_BACK);
             sixteenItalicRed();
         },
         [&] { return clues.at(0); }, [&] { return clues.at(1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewFrame();
        c.makeIt();
        const wxPoint inside = c.emptyBox();
        const size_t box = BoxAt(inside);
        ASSERT_EQ(Control(box).GetValue(), "") << "an empty box";
        const wxString path = folder.File("empty-box.puz");
        SaveAs(path);
        EXPECT_NE(test::FileBytes(path).find(
                      "<paragraph textcolor=\"#FF0000\" fontsize=\"16\" fontstyle=\"93\""),
                  std::string::npos);

        NewFrame(); // the program started again: the toolbar shows its plain format
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        test::WaitUntilPlaced(*frame);
        const Look saved = LookAt(Control(box), 0);
        EXPECT_EQ(saved.size, 16);
        EXPECT_TRUE(saved.italic);
        EXPECT_EQ(saved.colour, *wxRED);
        if (c.otherBox)
            hand->Click(Client(c.otherBox()));
        hand->Click(Client(inside));
        ASSERT_TRUE(Boxes().at(box)->GetEditState());
        EXPECT_EQ(OnTheToolbar(), saved) << "the toolbar shows the empty box's format";
        hand->Type("ok");
        ASSERT_EQ(Control(box).GetValue(), "ok");

        SaveAndReopen();
        ASSERT_EQ(Control(box).GetValue(), "ok");
        for (long i = 0; i < 2; ++i)
            EXPECT_EQ(LookAt(Control(box), i), saved) << "typed character " << i;
    }
}

// A format chosen with the caret only is for the text at that caret: a click into an empty box
// whose paragraph is 18 pt red italic shows that format, and the keys type in it.
TEST_F(TypingByHandTest, AFormatChosenInOneBoxDoesNotTypeIntoAnEmptyBox)
{
    const Look own{18, false, true, *wxRED, "Liberation Serif"};
    struct Case
    {
        const char* what;
        std::function<void()> before; // in the document just opened
    };
    const Case cases[] = {
        {"straight into the empty box", [] {}},
        {"24 from the size list at the end of the note",
         [&]
         {
             hand->Click(Client(JustAfterTheText(1)));
             ChooseSizeFromTheList("24");
         }},
        {"24 typed in the size box at the end of the note",
         [&]
         {
             hand->Click(Client(JustAfterTheText(1)));
             TypeSizeAndEnter("24");
         }},
        {"Bold and blue at the end of the note",
         [&]
         {
             hand->Click(Client(JustAfterTheText(1)));
             ClickFormatTool(cmd::Bold);
             ChooseColourFromTheDropDown(*wxBLUE);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewFrame();
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(test::AppData("title-note-empty-red.puz"))));
        test::WaitUntilPlaced(*frame);
        ASSERT_EQ(BoxText(2), "");
        ASSERT_EQ(LookAt(Control(2), 0), own) << "the empty box's paragraph";
        c.before();
        const TextObject& empty = *Boxes().at(2);
        hand->Click(Client(empty.GetX() + 40, empty.GetY() + 15));
        ASSERT_TRUE(empty.GetEditState());
        EXPECT_EQ(OnTheToolbar(), own);
        hand->Type("xy");
        ASSERT_EQ(BoxText(2), "xy");

        SaveAndReopen();
        ASSERT_EQ(BoxText(2), "xy");
        for (long i = 0; i < 2; ++i)
            EXPECT_EQ(LookAt(Control(2), i), own) << "typed character " << i;
    }
}

// Moving and selecting by word stopped at every ä, ö, ü and ß: Home, then Ctrl+Shift+Right in
// "Kreuzworträtsel für Schüler" selected "Kreuzwortr", and Italic made only that italic. In the
// C library's own locale and in a UTF-8 one, the keys take whole German, French and Polish
// words, and the saved file holds the whole first word in italics.
TEST_F(TypingByHandTest, WordStepsAndSelectionsTakeWholeWordsOfEveryLanguage)
{
    const test::WordedText words = test::JoinWords(test::GermanFrenchAndPolishWords());
    const wxString& text = words.text;
    const std::vector<long>& starts = words.starts;
    const long end = static_cast<long>(text.length());
    const wxString firstWord = text.Left(static_cast<size_t>(starts[1])); // and its blank

    for (const char* locale : test::CharacterLocales)
    {
        SCOPED_TRACE(locale);
        const test::CharacterLocale scoped(locale);
        NewFrame();
        NewEmptyDocument();
        InsertTextBox(wxPoint(60, 100), wxPoint(760, 200));
        hand->Click(Client(300, 150));
        test::OfferToClipboard(new wxTextDataObject(text));
        hand->Key('V', wxMOD_CONTROL);
        ASSERT_EQ(Control(0).GetValue(), text);

        hand->Key(WXK_HOME, wxMOD_CONTROL);
        for (size_t word = 1; word <= starts.size(); ++word)
        {
            hand->Key(WXK_RIGHT, wxMOD_CONTROL);
            EXPECT_EQ(Control(0).GetInsertionPoint(), word < starts.size() ? starts[word] : end)
                << "Ctrl+Right to word " << word;
        }
        for (size_t word = starts.size(); word-- > 0;)
        {
            hand->Key(WXK_LEFT, wxMOD_CONTROL);
            EXPECT_EQ(Control(0).GetInsertionPoint(), starts[word]) << "Ctrl+Left to word " << word;
        }
        hand->Key(WXK_RIGHT, wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_EQ(Control(0).GetStringSelection(), firstWord);
        ClickFormatTool(cmd::Italic);

        SaveAndReopen();
        ASSERT_EQ(Control(0).GetValue(), text);
        for (long i = 0; i < end; ++i)
            EXPECT_EQ(LookAt(Control(0), i).italic, i < starts[1]) << "character " << i;
    }
}

} // namespace vellomy
