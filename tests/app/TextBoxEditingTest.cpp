// A text box edited on the real main window as a person does it: clicks and keys go through the
// X server to the page view and the box's own control, under the window manager.
#include "MainFrameFixture.h"
#include "app/CommandIds.h"
#include "document/TextObject.h"
#include "richtext/RichTextFont.h"
#include "support/HandDriver.h"
#include "textbox/CustomRichTextCtrl.h"
#include "view/colourpicker.h"

#include <wx/dcmemory.h>

#include <memory>

namespace vellomy
{
namespace
{

class TextBoxEditingTest : public test::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        frame->Raise();
        test::WaitUntilPlaced(*frame);
        hand = std::make_unique<test::HandDriver>(View());
    }

    /// Moves the pointer, 10 pixels at a time, to a page point and clicks there.
    void ClickOnPage(int x, int y)
    {
        hand->MoveTo(View().ScreenToClient(wxGetMousePosition()));
        hand->GlideTo(At(x, y));
        hand->Click(At(x, y));
    }

    void TypeText(const char* text) { hand->Type(text); }

    void PressKey(int key, int modifiers = wxMOD_NONE) { hand->Key(key, modifiers); }

    /// Waits until the keys go to `control`: the view hands it the focus once a click has put
    /// its box in edit state.
    static void WaitForFocus(const wxWindow* control)
    {
        test::WaitFor([control] { return wxWindow::FindFocus() == control; });
    }

    /// A new document with one text box from (100, 100) to (600, 240), drawn with the text tool.
    TextObject* NewDocumentWithABox()
    {
        NewEmptyDocument();
        Command(cmd::InsertTextBox);
        DragOnPage(wxPoint(100, 100), wxPoint(600, 240));
        const auto objects = Doc().GetQuestions();
        if (objects.size() != 1 || !objects.front()->IsTextObject())
            return nullptr;
        return dynamic_cast<TextObject*>(objects.front());
    }

    /// Shows bold, a size and a colour on the toolbar, as the user leaves it before typing.
    void ChooseFormat(const wxString& size, const wxColour& colour)
    {
        frame->GetMainToolBar()->ToggleTool(cmd::Bold, true);
        frame->GetFontSizeBox()->ChangeValue(size);
        frame->GetTextColourPicker()->SetColour(colour, false);
    }

    std::unique_ptr<test::HandDriver> hand;
};

// Clicking after the end of a formatted title shows the title's format in the toolbar, and the
// text typed there continues it.
TEST_F(TextBoxEditingTest, TextTypedAtTheEndContinuesTheFormatBeforeTheCaret)
{
    TextObject* box = NewDocumentWithABox();
    ASSERT_NE(box, nullptr);
    ClickOnPage(350, 170);
    CustomRichTextCtrl& control = *box->GetRichTextCtrl();
    ASSERT_TRUE(box->GetEditState());
    WaitForFocus(&control);
    ASSERT_EQ(wxWindow::FindFocus(), &control);
    ChooseFormat("24", *wxRED);
    TypeText("Space Science Puzzles");
    ASSERT_EQ(control.GetValue(), "Space Science Puzzles");

    // The toolbar goes back to its plain look; the click right of the text reads the title.
    frame->GetMainToolBar()->ToggleTool(cmd::Bold, false);
    frame->GetFontSizeBox()->ChangeValue("12");
    frame->GetTextColourPicker()->SetColour(*wxBLACK, false);
    ClickOnPage(580, 112);
    ASSERT_EQ(control.GetInsertionPoint(), 21);
    EXPECT_EQ(frame->GetFontSizeBox()->GetValue(), "24");
    EXPECT_EQ(frame->GetTextColour(), *wxRED);
    EXPECT_TRUE(frame->GetBoldState());

    TypeText(" Go");
    ASSERT_EQ(control.GetValue(), "Space Science Puzzles Go");
    for (long position : {21L, 22L, 23L})
    {
        SCOPED_TRACE(position);
        const wxTextAttrEx style = StyleAt(control, position);
        EXPECT_EQ(style.GetFont().GetPointSize(), 24);
        EXPECT_EQ(style.GetFont().GetWeight(), RichTextFont::BoldCode);
        EXPECT_EQ(style.GetTextColour(), *wxRED);
    }
}

// Deleting the whole text of a box is a step of its own: Edit > Undo brings text and format back.
TEST_F(TextBoxEditingTest, UndoBringsBackTheTextOfABoxThatWasEmptied)
{
    TextObject* box = NewDocumentWithABox();
    ASSERT_NE(box, nullptr);
    ClickOnPage(350, 170);
    CustomRichTextCtrl& control = *box->GetRichTextCtrl();
    WaitForFocus(&control);
    ASSERT_EQ(wxWindow::FindFocus(), &control);
    ChooseFormat("20", *wxBLUE);
    TypeText("Hello");
    ClickOnPage(300, 600); // elsewhere on the page
    ASSERT_FALSE(box->GetEditState());
    // Undo and Redo: the typing is a step of the history, and the box stands at it.
    Command(cmd::Undo);
    ASSERT_EQ(control.GetValue(), "");
    Command(cmd::Redo);
    ASSERT_EQ(control.GetValue(), "Hello");

    ClickOnPage(350, 170);
    WaitForFocus(&control);
    ASSERT_EQ(wxWindow::FindFocus(), &control);
    PressKey(WXK_HOME);
    PressKey(WXK_END, wxMOD_SHIFT);
    PressKey(WXK_DELETE);
    ASSERT_EQ(control.GetValue(), "");
    ClickOnPage(300, 600);

    Command(cmd::Undo);
    CustomRichTextCtrl& restored = *box->GetRichTextCtrl();
    EXPECT_EQ(restored.GetValue(), "Hello");
    const wxTextAttrEx style = StyleAt(restored, 1);
    EXPECT_EQ(style.GetFont().GetPointSize(), 20);
    EXPECT_EQ(style.GetFont().GetWeight(), RichTextFont::BoldCode);
    EXPECT_EQ(style.GetTextColour(), *wxBLUE);
}

/// The text of a box with each character's size, weight, style and colour.
wxString Described(CustomRichTextCtrl& control)
{
    const wxString text = control.GetValue();
    wxString description = text + "|";
    for (long position = 0; position < control.GetLastPosition(); ++position)
    {
        if (text[static_cast<size_t>(position)] == '\n')
            continue; // a paragraph end, no character of its own
        wxTextAttrEx style;
        control.GetStyle(position, style);
        const RichTextFont& font = style.GetFont();
        description << font.GetPointSize() << "," << font.GetWeight() << "," << font.GetStyle()
                    << "," << font.GetFaceName() << "," << style.GetTextColour().GetAsString()
                    << ";";
    }
    return description;
}

// A box typed in two formats, looked at zoomed out to half size, saved and opened again: it
// reads the same and looks the same at that zoom.
TEST_F(TextBoxEditingTest, AFormattedBoxSavedAtHalfSizeOpensTheSame)
{
    TextObject* box = NewDocumentWithABox();
    ASSERT_NE(box, nullptr);
    ClickOnPage(350, 170);
    WaitForFocus(box->GetRichTextCtrl());
    ASSERT_EQ(wxWindow::FindFocus(), box->GetRichTextCtrl());
    ChooseFormat("18", *wxRED);
    TypeText("Zoomed title");
    PressKey(WXK_RETURN);
    frame->GetMainToolBar()->ToggleTool(cmd::Bold, false);
    frame->GetMainToolBar()->ToggleTool(cmd::Italic, true);
    frame->GetFontSizeBox()->ChangeValue("11");
    frame->GetTextColourPicker()->SetColour(*wxBLUE, false);
    TypeText("and the small print under it, long enough to wrap onto a second line of the box.");
    ClickOnPage(300, 600);
    const wxString typed = Described(*box->GetRichTextCtrl());

    Command(cmd::ZoomOut);
    Command(cmd::ZoomOut);
    ASSERT_EQ(frame->GetZoom(), 0.5);
    const wxImage before = ViewPicture();

    test::TempFolder folder;
    const wxString path = folder.File("zoomed.puz");
    SaveAs(path);
    Command(cmd::Close);
    test::ModalAnswerer noMessages;
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    const auto objects = Doc().GetQuestions();
    ASSERT_EQ(objects.size(), 1u);
    auto* read = dynamic_cast<TextObject*>(objects.front());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Described(*read->GetRichTextCtrl()).utf8_string(), typed.utf8_string());

    while (frame->GetZoom() > 0.5)
        Command(cmd::ZoomOut);
    const wxImage after = ViewPicture();
    ASSERT_EQ(after.GetSize(), before.GetSize());
    int differing = 0;
    for (int y = 0; y < before.GetHeight(); ++y)
        for (int x = 0; x < before.GetWidth(); ++x)
            if (before.GetRed(x, y) != after.GetRed(x, y) ||
                before.GetGreen(x, y) != after.GetGreen(x, y) ||
                before.GetBlue(x, y) != after.GetBlue(x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace vellomy
