// Text boxes at the document's checkpoints: a box is written into a snapshot only when its text
// changed since the last one, whatever changed it, and undo and redo read back only the boxes
// whose text differs from what they show.
#include "TextBoxFixture.h"

#include "document/Shape.h"
#include "support/Clipboard.h"
#include "support/XmlCounter.h"

#include <functional>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

class CheckpointTest : public TextBoxFixture
{
protected:
    void Checkpoint() { frame->UpdateViewAndCreateBackup(); }
    /// A shape added to the document on page 1.
    Question* AddShape(int x, int y)
    {
        auto shape = std::make_unique<Shape>(Shapes::Rectangle, 40, 30);
        shape->SetPosition(x, y);
        Question* added = document->Add(std::move(shape));
        document->SetLayout();
        return added;
    }
    /// A nudge of an object to the right, as the arrow key makes it.
    void Nudge(Question& object)
    {
        object.SetX(object.GetX() + 2);
        Checkpoint();
    }
    /// Puts the box in edit state and types into it.
    static void TypeInto(Label& box, const wxString& text)
    {
        box.SetEditState(true);
        box.GetRichTextCtrl()->SetInsertionPointEnd();
        TypeText(*box.GetRichTextCtrl(), text);
    }

    XmlCounter xml;
};

} // namespace

TEST_F(CheckpointTest, AnUnchangedBoxIsNotWrittenAgainAtACheckpoint)
{
    Label* box = AddBox(40, 40, wxSize(300, 100));
    box->Append("Bold", true, false, false);
    box->Append(" and plain", false, false, false);
    Question* shape = AddShape(100, 300);
    Checkpoint();
    const int written = xml.Writes();
    EXPECT_EQ(written, 1);

    for (int i = 0; i < 3; ++i)
        Nudge(*shape);
    EXPECT_EQ(xml.Writes(), written) << "the nudges wrote the unchanged box again";
    // Typing is a change: the next checkpoint writes the box, the one after it does not.
    TypeInto(*box, "!");
    Checkpoint();
    EXPECT_EQ(xml.Writes(), written + 1);
    Nudge(*shape);
    EXPECT_EQ(xml.Writes(), written + 1);
}

// The check for a change (the window's, then the one before the step) and the checkpoint after
// it write the changed paragraph once between them.
TEST_F(CheckpointTest, TheChangedParagraphIsWrittenOnceForTheCheckAndTheCheckpoint)
{
    struct Case
    {
        const char* what;
        std::function<void(Label&)> change;
    };
    const Case cases[] = {
        {"typing", [](Label& b) { TypeInto(b, "x"); }},
        {"bold from the toolbar",
         [](Label& b)
         {
             b.GetRichTextCtrl()->SetSelection(0, 5);
             b.SetBoldOn(true);
         }},
    };
    for (const Case& c : cases)
    {
        Label* box = AddBox(40, 40, wxSize(300, 100));
        box->SetText("Hello world");
        Checkpoint();
        const int written = xml.Writes();
        c.change(*box);
        EXPECT_TRUE(document->HasUnrecordedText()) << c.what;
        ASSERT_TRUE(document->LogTextObjects()) << c.what;
        Checkpoint();
        EXPECT_EQ(xml.Writes(), written + 1) << c.what;
    }
}

// Whatever way the text changed, the next checkpoint records it: undoing back to the snapshot
// before the change and redoing shows the changed text again.
TEST_F(CheckpointTest, EveryChangeOfTheTextIsRecordedAtTheNextCheckpoint)
{
    struct Case
    {
        const char* what;
        std::function<void(Label&, CustomRichTextCtrl&)> before;
        std::function<void(Label&, CustomRichTextCtrl&)> change;
    };
    const auto none = [](Label&, CustomRichTextCtrl&) {};
    const auto selectHello = [](CustomRichTextCtrl& c) { c.SetSelection(0, 5); };
    const Case cases[] = {
        {"typing", none, [](Label& b, CustomRichTextCtrl&) { TypeInto(b, "x"); }},
        {"deleting with Backspace", none,
         [](Label& b, CustomRichTextCtrl& c)
         {
             TypeInto(b, "");
             Type(c, WXK_BACK);
         }},
        {"bold from the toolbar", none,
         [&](Label& b, CustomRichTextCtrl& c)
         {
             selectHello(c);
             b.SetBoldOn(true);
         }},
        {"superscript", none,
         [&](Label& b, CustomRichTextCtrl& c)
         {
             selectHello(c);
             b.SetSuperscriptOn();
         }},
        {"a text colour", none,
         [&](Label& b, CustomRichTextCtrl& c)
         {
             selectHello(c);
             b.SetColour(*wxRED);
         }},
        {"a font size", none,
         [&](Label& b, CustomRichTextCtrl& c)
         {
             selectHello(c);
             b.SetFontSize(wxFont(wxFontInfo(20).FaceName("Liberation Serif")));
         }},
        {"centring", none,
         [&](Label& b, CustomRichTextCtrl& c)
         {
             selectHello(c);
             b.SetAlignCentre();
         }},
        {"pasting", none,
         [&](Label&, CustomRichTextCtrl& c)
         {
             OfferToClipboard(new wxTextDataObject("pasted "));
             c.SetInsertionPoint(0);
             Command(c, CustomRichTextCtrl::IdPaste);
         }},
        {"cutting", none,
         [&](Label&, CustomRichTextCtrl& c)
         {
             selectHello(c);
             Command(c, CustomRichTextCtrl::IdCut);
         }},
        {"a spelling replacement", none,
         [](Label&, CustomRichTextCtrl& c) {
             c.ReplaceText({TextSpan{6, 5}}, "wurld");
         }},
        {"undo in the box", [](Label& b, CustomRichTextCtrl&) { TypeInto(b, "xy"); },
         [](Label&, CustomRichTextCtrl& c) { Command(c, wxID_UNDO); }},
        {"redo in the box",
         [](Label& b, CustomRichTextCtrl& c)
         {
             TypeInto(b, "xy");
             c.Undo();
         },
         [](Label&, CustomRichTextCtrl& c) { c.Redo(); }},
        {"the program's own line", none,
         [](Label& b, CustomRichTextCtrl&) { b.WriteLine("Across", true, false); }},
        {"new text", none, [](Label& b, CustomRichTextCtrl&) { b.SetText("Goodbye"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Label* box = AddBox(40, 40, wxSize(300, 100));
        CustomRichTextCtrl& control = *box->GetRichTextCtrl();
        box->SetText("Hello world");
        c.before(*box, control);
        Checkpoint();
        const std::string old = Xml(*box);
        c.change(*box, control);
        const std::string changed = Xml(*box);
        ASSERT_NE(changed, old);
        box->SetEditState(false);
        document->LogTextObjects(); // typing was seen
        Checkpoint();
        Checkpoint(); // and unchanged since

        Undo();
        Undo();
        EXPECT_EQ(Xml(*box), old);
        Redo();
        EXPECT_EQ(Xml(*box), changed);
        Redo();
        EXPECT_EQ(Xml(*box), changed);
        document->RemoveQuestion(box);
        Checkpoint();
    }
}

// Typing, nudges, undo and redo: undoing and redoing the nudges leaves every text box exactly as
// it was, in text and styles, and reads no box back; only the steps that changed a box's text
// read that box.
TEST_F(CheckpointTest, UndoingANudgeLeavesTheTextBoxesAsTheyWere)
{
    Label* title = AddBox(40, 40, wxSize(400, 60));
    title->Append("Space puzzles", true, false, false);
    Label* notes = AddBox(40, 400, wxSize(400, 100));
    notes->SetText("E = mc2 and more");
    notes->GetRichTextCtrl()->SetSelection(6, 7);
    notes->SetSuperscriptOn();
    Question* shape = AddShape(100, 200);
    Checkpoint();
    const std::string untyped = Xml(*notes);
    TypeInto(*notes, " typed");
    const std::string titleXml = Xml(*title);
    const std::string notesXml = Xml(*notes);
    const int x = shape->GetX();

    // The typing becomes a step of its own, as the page view records it before a nudge.
    if (document->LogTextObjects())
        Checkpoint();
    const int written = xml.Writes();
    for (int i = 0; i < 3; ++i)
        Nudge(*shape);
    EXPECT_EQ(xml.Writes(), written);

    const int read = xml.Reads();
    for (int i = 0; i < 3; ++i)
        Undo();
    EXPECT_EQ(shape->GetX(), x);
    EXPECT_EQ(xml.Reads(), read) << "undoing the nudges read text boxes back";
    EXPECT_EQ(Xml(*title), titleXml);
    EXPECT_EQ(Xml(*notes), notesXml);
    EXPECT_TRUE(IsBold(*title->GetRichTextCtrl(), 0));
    EXPECT_EQ(Effects(*notes->GetRichTextCtrl(), 6), RT_EFFECT_SUPERSCRIPT);
    EXPECT_EQ(notes->GetText(), "E = mc2 and more typed");

    Undo();
    EXPECT_EQ(Xml(*notes), untyped) << "the typing is undone";
    EXPECT_EQ(Xml(*title), titleXml);
    EXPECT_EQ(xml.Reads(), read + 1) << "only the box that was typed into is read back";
    Redo();
    EXPECT_EQ(Xml(*notes), notesXml);
    EXPECT_EQ(xml.Reads(), read + 2);
    for (int i = 0; i < 3; ++i)
        Redo();
    EXPECT_EQ(shape->GetX(), x + 6);
    EXPECT_EQ(Xml(*title), titleXml);
    EXPECT_EQ(Xml(*notes), notesXml);
    EXPECT_EQ(xml.Reads(), read + 2);
}
