// What a document may hold, met by hand on the real main window: text pasted into boxes next to
// a large picture, saved and opened again; an edit that does not fit is refused with a message.
#include "ByHandFixture.h"
#include "FileAnswers.h"
#include "support/Clipboard.h"
#include "support/DecoderWatch.h"
#include "support/FileBytes.h"
#include "support/HandDriver.h"
#include "support/ModalRun.h"
#include "support/TimeLimit.h"

#include "document/TextObject.h"
#include "richtext/wxRichTextImage.h"
#include "textbox/CustomRichTextCtrl.h"
#include "textbox/SpellCheckDialog.h"
#include "textbox/TextBoxAllowance.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace vellomy
{
namespace
{

class BudgetByHandTest : public test::ByHandFixture
{
protected:
    /// Draws a text box with the text tool between two page points.
    void DrawTextBox(const wxPoint& from, const wxPoint& to)
    {
        Command(cmd::InsertTextBox);
        hand->Drag(Client(from.x, from.y), Client(to.x, to.y));
    }

    /// Clicks into the page point and pastes the text there with Ctrl+V, as copied from
    /// another program; answers the messages shown.
    std::vector<wxString> PasteInto(const wxPoint& at, const wxString& text, int messages = 0)
    {
        test::OfferToClipboard(new wxTextDataObject(text));
        hand->Click(Client(at.x, at.y));
        test::ModalAnswerer answers;
        for (int i = 0; i < messages; ++i)
            answers.ThenReturn(wxID_OK);
        hand->Key('V', wxMOD_CONTROL);
        hand->Click(Client(760, 560)); // off the boxes: the paste becomes a step of undo
        return answers.Seen();
    }

    /// Opens a copy at `path` of the worksheet of a title and two lines with misspelled words,
    /// with three units of the budget left, where a letter takes four.
    void OpenNotesThreeUnitsShort(const wxString& path)
    {
        ASSERT_TRUE(wxCopyFile(test::AppData("title-and-misspelled-lines.puz"), path));
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        test::WaitUntilPlaced(*frame);
        ASSERT_EQ(Boxes().size(), 2u);
        ASSERT_EQ(BoxText(0), "Title words here");
        Doc().SetBudget(Doc().GetBudget() - Doc().AllowanceFor(nullptr) + 3);
    }

    /// Selects the title's last word, "here", by hand: a click after it, then Shift+Ctrl+Left.
    void SelectHere()
    {
        hand->Click(Client(400, 110));
        hand->Key(WXK_LEFT, wxMOD_SHIFT | wxMOD_CONTROL,
                  [&] { return Control(0).GetStringSelection() == "here"; });
        ASSERT_EQ(Control(0).GetStringSelection(), "here");
    }

    /// A box's text with its styles, as the file stores it.
    std::string Xml(size_t box) const
    {
        std::string xml;
        EXPECT_TRUE(Control(box).SaveXml(xml));
        return xml;
    }
    /// Whether the window shows the document as saved (its title without the mark).
    bool ShownSaved() const { return !frame->GetTitle().Contains("*"); }
};

/// Answers the Spell Checker's question about `word` with Replace and the replacement.
test::ModalAnswerer::Answer ReplaceWith(const wxString& word, const wxString& replacement)
{
    return test::ActInside(
        [word, replacement](wxDialog* dialog)
        {
            auto* spell = dynamic_cast<SpellCheckDialog*>(dialog);
            ASSERT_NE(spell, nullptr) << dialog->GetTitle();
            EXPECT_EQ(spell->GetWordBox()->GetValue(), word);
            spell->GetReplacementBox()->SetValue(replacement);
            test::ClickButton(dialog, SpellCheckDialog::IdReplace);
        });
}

// Each letter with a Windows-1252 byte is stored as an element of its own, which reading
// charged as a whole object: a box of 94,000 of them saved, said it was saved, and gave
// "Invalid file format" when opened again. Its undo snapshot could not be read back either.
TEST_F(BudgetByHandTest, ABoxOfAccentedTextSavesOpensAndUndoesAgain)
{
    const wxString letters = wxString::FromUTF8("\xC3\xA9\xC3\xBC\xC3\xB6\xC3\x9F\xE2\x80\x9C"
                                                "\xE2\x80\x9D\xE2\x80\x93\xE2\x82\xAC");
    wxString text;
    while (text.length() < 100000)
        text += letters;
    NewEmptyDocument();
    DrawTextBox(wxPoint(60, 60), wxPoint(700, 500));
    ASSERT_EQ(Boxes().size(), 1u);
    ASSERT_EQ(PasteInto(wxPoint(300, 300), text), std::vector<wxString>{});
    ASSERT_EQ(BoxText(0), text);

    ASSERT_EQ(SaveAsAndOpenAgain("budget.puz"), std::vector<wxString>{});
    ASSERT_NE(frame->GetDocument(), nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(BoxText(0), text);

    // An edit and its undo: the snapshot of the box as it was opened is read back.
    hand->Click(Client(300, 300));
    hand->Key(WXK_END, wxMOD_CONTROL);
    hand->Type("x");
    hand->Click(Client(760, 560));
    ASSERT_EQ(BoxText(0), text + "x");
    Command(cmd::Undo);
    EXPECT_EQ(BoxText(0), text);
}

// Two pictures in a text box whose bytes announce 4096 x 4096 and end with the header: counted
// at their announced pixels, which no decoder is ever given, they made a worksheet of 470 bytes
// "Invalid file format". A picture that is never decoded holds its bytes alone: the worksheet
// opens, keeps both pictures, saves and opens again, and no decoder sees them.
TEST_F(BudgetByHandTest, PicturesThatAreNeverDecodedTakeNothingOfTheBudget)
{
    const std::string written =
        test::FileBytes(test::AppData("two-pictures-that-claim-4096-square.puz"));
    ASSERT_LT(written.size(), 500u);
    const wxString path = folder.File("two-pictures.puz");
    ASSERT_TRUE(wxCopyFile(test::AppData("two-pictures-that-claim-4096-square.puz"), path));
    const test::DecoderWatch decoders;
    test::ModalAnswerer noMessage;
    for (int open = 0; open < 2; ++open)
    {
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        ASSERT_EQ(Boxes().size(), 1u);
        View().Update();
        EXPECT_TRUE(BoxText(0).StartsWith("Two"));
        size_t pictures = 0;
        for (long at = 0; at < Control(0).GetLastPosition(); ++at)
            pictures += dynamic_cast<const wxRichTextImage*>(
                            Control(0).GetBuffer().GetLeafObjectAtPosition(at)) != nullptr;
        EXPECT_EQ(pictures, 2u);
        if (open == 0)
            SaveAs(path);
        frame->CloseCurrentFile();
    }
    EXPECT_EQ(noMessage.Seen(), std::vector<wxString>{});
    EXPECT_TRUE(decoders.Decoded().empty());
}

// Pasting checked no budget: two boxes filled next to a picture took the document past what it
// may hold; it saved, and opening it again gave "Invalid file format". (Here the document may
// hold less than a full budget, so that filling it takes less time.)
TEST_F(BudgetByHandTest, APasteThatDoesNotFitIsRefusedAndTheDocumentOpensAgain)
{
    wxImage picture(1000, 1000);
    picture.SetRGB(wxRect(0, 0, 1000, 1000), 20, 200, 20);
    ASSERT_TRUE(picture.SaveFile(folder.File("picture.png"), wxBITMAP_TYPE_PNG));
    NewEmptyDocument();
    // The picture holds 3 million units (pixels of four bytes); 2.8 million are left.
    Doc().SetBudget(5800000);
    {
        test::FileAnswers files;
        test::ModalAnswerer noMessage;
        files.ThenChoose(folder.File("picture.png"));
        Command(cmd::InsertImage);
    }
    ASSERT_EQ(Doc().GetNumCells(), 1);
    DrawTextBox(wxPoint(60, 150), wxPoint(700, 300));
    DrawTextBox(wxPoint(60, 350), wxPoint(700, 500));
    ASSERT_EQ(Boxes().size(), 2u);

    // Accented letters, as each holds its stored element too: 30,000 fit, twice that not.
    const wxString text(wxUniChar(0xE9), 30000);
    ASSERT_EQ(PasteInto(wxPoint(300, 200), text), std::vector<wxString>{});
    ASSERT_EQ(BoxText(0), text);
    EXPECT_EQ(PasteInto(wxPoint(300, 400), text, 1),
              std::vector<wxString>{TextBoxAllowance::NoRoomMessage});
    EXPECT_EQ(BoxText(1), "");
    EXPECT_GE(Doc().AllowanceFor(nullptr), 0);

    ASSERT_EQ(SaveAsAndOpenAgain("budget.puz"), std::vector<wxString>{});
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Doc().GetNumCells(), 3);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(BoxText(0), text);
}

// Text copied from one box with Ctrl+A and Ctrl+C goes to the other with Ctrl+V as it was, and so
// to the file; where the document has no room left, the same paste is refused with its message
// and changes nothing.
TEST_F(BudgetByHandTest, TextCopiedFromOneBoxPastesIntoAnotherAsItWasOrIsRefused)
{
    NewEmptyDocument();
    DrawTextBox(wxPoint(60, 150), wxPoint(700, 300));
    DrawTextBox(wxPoint(60, 350), wxPoint(700, 500));
    ASSERT_EQ(Boxes().size(), 2u);
    const wxString text =
        wxString::FromUTF8("caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80 end\nnext line");
    ASSERT_EQ(PasteInto(wxPoint(300, 200), text), std::vector<wxString>{});
    ASSERT_EQ(BoxText(0), text);

    hand->Click(Client(300, 200));
    hand->Key('A', wxMOD_CONTROL, [&] { return Control(0).HasSelection(); });
    hand->Key('C', wxMOD_CONTROL, [&] { return test::ClipboardText() == text; });
    hand->Click(Client(300, 400));
    hand->Key('V', wxMOD_CONTROL, [&] { return BoxText(1) == text; });
    EXPECT_EQ(BoxText(1), text);
    hand->Click(Client(760, 560)); // off the boxes: the paste becomes a step of undo

    Doc().SetBudget(Doc().GetBudget() - Doc().AllowanceFor(nullptr));
    hand->Click(Client(300, 400));
    {
        test::ModalAnswerer answers;
        answers.ThenReturn(wxID_OK);
        hand->Key('V', wxMOD_CONTROL, [&] { return answers.Seen().size() == 1; });
        EXPECT_EQ(answers.Seen(), std::vector<wxString>{TextBoxAllowance::NoRoomMessage});
    }
    EXPECT_EQ(BoxText(1), text);
    hand->Click(Client(760, 560));

    ASSERT_EQ(SaveAsAndOpenAgain("budget.puz"), std::vector<wxString>{});
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(BoxText(0), text);
    EXPECT_EQ(BoxText(1), text);
}

// Three units left where a letter takes four. The box's paste over a selection deleted the
// selection and was then refused its text: "Title words her" was saved. A spelling Replace that
// did not fit deleted its word, and every later Replace of the box landed that many letters too
// early. A change that does not fit now changes nothing, the document stays saved, and the next
// Replace lands on its word; the file holds that, read back as it was.
TEST_F(BudgetByHandTest, AtTheEdgeARefusedPasteOrReplaceChangesNothingAndTheNextReplaceLands)
{
    const wxString path = folder.File("notes.puz");
    ASSERT_NO_FATAL_FAILURE(OpenNotesThreeUnitsShort(path));
    const std::string title = Xml(0);
    ASSERT_NO_FATAL_FAILURE(SelectHere());
    test::OfferToClipboard(new wxTextDataObject("there and everywhere"));
    const std::function<void()> pastes[] = {
        [&] { hand->Key('V', wxMOD_CONTROL); },
        [&] // the box's menu
        {
            wxCommandEvent paste(wxEVT_MENU, CustomRichTextCtrl::IdPaste);
            paste.SetEventObject(&Control(0));
            Control(0).GetEventHandler()->ProcessEvent(paste);
        },
    };
    for (const std::function<void()>& paste : pastes)
    {
        test::ModalAnswerer answers;
        answers.ThenReturn(wxID_OK);
        paste();
        ASSERT_TRUE(test::WaitFor([&] { return !answers.Seen().empty(); }));
        EXPECT_EQ(answers.Seen(), std::vector<wxString>{TextBoxAllowance::NoRoomMessage});
        EXPECT_EQ(Xml(0), title);
        EXPECT_EQ(Control(0).GetStringSelection(), "here") << "the selection stays";
        EXPECT_TRUE(ShownSaved()) << "nothing changed";
    }

    // Worlds would take a letter more than there is room for. The user makes room before the
    // next Replace, which must land on its word.
    {
        const long long roomy = Doc().GetBudget() + 100000;
        test::ModalAnswerer answers;
        answers.Then(ReplaceWith("Wrold", "Worlds"))
            .Then(
                [&](wxDialog*)
                {
                    Doc().SetBudget(roomy);
                    return static_cast<int>(wxID_OK);
                })
            .Then(ReplaceWith("hte", "the"))
            .ThenReturn(wxID_OK);
        Command(cmd::Spelling);
        EXPECT_EQ(answers.Seen(),
                  (std::vector<wxString>{"Spell Checker", TextBoxAllowance::NoRoomMessage,
                                         "Spell Checker", "Spell check complete."}));
    }
    EXPECT_EQ(BoxText(1), "Wrold the cat\nsecond line of text");
    EXPECT_FALSE(ShownSaved());

    Command(cmd::Save);
    EXPECT_TRUE(ShownSaved());
    Command(cmd::Close);
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(BoxText(0), "Title words here");
    EXPECT_EQ(BoxText(1), "Wrold the cat\nsecond line of text");
}

// A word of megabytes pasted into a text box went whole to the speller, whose stack overflowed
// on it: Spelling killed the program with the document unsaved. The word is not asked about, the
// rest of the box is, and the program goes on taking keys and saves the box whole.
TEST_F(BudgetByHandTest, SpellingABoxThatHoldsAWordOfMegabytesEndsAndTheProgramGoesOn)
{
    const wxString word('w', 8 * 1024 * 1024);
    NewEmptyDocument();
    DrawTextBox(wxPoint(60, 60), wxPoint(700, 500));
    ASSERT_EQ(PasteInto(wxPoint(300, 300), "Teh " + word + " end"), std::vector<wxString>{});
    {
        const test::TimeLimit limit("Spelling", std::chrono::seconds(60));
        test::ModalAnswerer answers;
        answers.Then(ReplaceWith("Teh", "The")).ThenReturn(wxID_OK);
        Command(cmd::Spelling);
        EXPECT_EQ(answers.Seen(),
                  (std::vector<wxString>{"Spell Checker", "Spell check complete."}));
    }
    EXPECT_EQ(BoxText(0), "The " + word + " end");

    hand->Click(Client(300, 300));
    hand->Key(WXK_END, wxMOD_CONTROL);
    hand->Type("s");
    hand->Click(Client(760, 560));
    EXPECT_EQ(BoxText(0), "The " + word + " ends") << "the box takes keys";
    ASSERT_EQ(SaveAsAndOpenAgain("budget.puz"), std::vector<wxString>{});
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(BoxText(0), "The " + word + " ends");
}

// Three units short of the budget, a paste of a shorter text over a selection and a spelling
// Replace by a word as long were refused: the text they put in took a run of text of its own,
// apart from the text about it, and so held more than the letters it replaced. What is no longer
// than the text it replaces, in the format that text shows, is now made.
TEST_F(BudgetByHandTest, ThreeUnitsShortAReplacementNoLongerThanItsTextIsMade)
{
    const wxString path = folder.File("notes.puz");
    ASSERT_NO_FATAL_FAILURE(OpenNotesThreeUnitsShort(path));

    // "here" selected by hand, and "her" pasted over it with Ctrl+V.
    ASSERT_NO_FATAL_FAILURE(SelectHere());
    test::OfferToClipboard(new wxTextDataObject("her"));
    {
        test::ModalAnswerer noMessage;
        hand->Key('V', wxMOD_CONTROL, [&] { return BoxText(0) != "Title words here"; });
        EXPECT_EQ(noMessage.Seen(), std::vector<wxString>{});
    }
    EXPECT_EQ(BoxText(0), "Title words her");
    hand->Click(Client(760, 560)); // off the boxes: the paste becomes a step of undo

    {
        test::ModalAnswerer answers;
        answers.Then(ReplaceWith("Wrold", "World"))
            .Then(ReplaceWith("hte", "the"))
            .ThenReturn(wxID_OK);
        Command(cmd::Spelling);
        EXPECT_EQ(answers.Seen(), (std::vector<wxString>{"Spell Checker", "Spell Checker",
                                                         "Spell check complete."}));
    }
    EXPECT_EQ(BoxText(1), "World the cat\nsecond line of text");
    EXPECT_GE(Doc().AllowanceFor(nullptr), 3) << "no more held than before";

    Command(cmd::Save);
    EXPECT_TRUE(ShownSaved());
    Command(cmd::Close);
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(BoxText(0), "Title words her");
    EXPECT_EQ(BoxText(1), "World the cat\nsecond line of text");
}

} // namespace
} // namespace vellomy
