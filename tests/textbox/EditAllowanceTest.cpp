// Every kind of edit of a text box is held to what the document leaves the box: at the edge of
// the budget it is refused with the no-room message and changes nothing (the text, its revision
// and the document's saved mark), just inside it it is made. The Subscript and Superscript tools
// changed styles in place, past every allowance; the box's Paste and spelling replacements
// deleted, then were refused the text that was to take the place of what they deleted.
#include "TextBoxFixture.h"
#include "support/Clipboard.h"
#include "support/ModalAnswerer.h"
#include "support/ModalRun.h"

#include "richtext/RichTextBasicStyle.h"
#include "richtext/wxRichTextBuffer.h"
#include "textbox/SpellCheckDialog.h"
#include "textbox/Speller.h"
#include "textbox/SpellingCheck.h"
#include "textbox/TextBoxAllowance.h"

#include <wx/dataobj.h>
#include <wx/dialog.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// "café crème, déjà vu" with "crème" selected: its accented letters are stored with their
// run's whole style, so that a style makes their stored form longer.
const char* const Text = "caf\xC3\xA9 cr\xC3\xA8me, d\xC3\xA9j\xC3\xA0 vu";
constexpr long SelectedFrom = 5;
constexpr long SelectedTo = 10;

wxFont Font(int size, const wxString& face)
{
    return wxFont(wxFontInfo(size).FaceName(face));
}

struct Edit
{
    const char* what;
    // What the box has been through before the edit (with room enough).
    std::function<void(Label&, CustomRichTextCtrl&)> before;
    std::function<void(Label&, CustomRichTextCtrl&)> edit;
    // Whether the budget holds the edit back: one that makes the box hold more than before and
    // is no undo or redo (a deletion, an undo or a redo is made wherever the budget stands).
    bool grows = true;
    // The box's text, when the edit needs another.
    const char* text = Text;
    // Answers the dialogs the edit asks before any message.
    std::function<void(ModalAnswerer&)> dialogs = nullptr;
};

// Ctrl+Z typed into a control.
void CtrlZ(CustomRichTextCtrl& control)
{
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = WXK_CONTROL_Z;
    key.m_controlDown = true;
    key.SetEventObject(&control);
    control.GetEventHandler()->ProcessEvent(key);
}

// The box's spelling check with the real speller.
void CheckSpelling(Label& box)
{
    Speller speller;
    ASSERT_TRUE(speller.IsOk()) << speller.GetError();
    std::set<wxString> ignore;
    std::map<wxString, wxString> replace;
    EXPECT_TRUE(box.CheckSpelling(speller.Get(), ignore, replace));
}

// Answers the Spell Checker's question about `word` with a button and a replacement.
std::function<void(ModalAnswerer&)> SpellAnswer(const wxString& word, int button,
                                                const wxString& replacement)
{
    return [=](ModalAnswerer& answers)
    {
        answers.Then(ActInside(
            [=](wxDialog* dialog)
            {
                auto* spell = dynamic_cast<SpellCheckDialog*>(dialog);
                ASSERT_NE(spell, nullptr);
                EXPECT_EQ(spell->GetWordBox()->GetValue(), word);
                spell->GetReplacementBox()->SetValue(replacement);
                ClickButton(dialog, button);
            }));
    };
}

class EditAllowanceTest : public TextBoxFixture
{
protected:
    // The box's Paste (Ctrl+V) of plain text over the selection, the toolbar showing the format
    // of the selected text as the main window's does; the toolbar is left as it was.
    static void PasteAsTheToolbarShows(CustomRichTextCtrl& control, const wxString& text)
    {
        auto* toolbar = dynamic_cast<ToolbarFrame*>(wxGetTopLevelParent(&control));
        ASSERT_NE(toolbar, nullptr);
        const wxFont shown = toolbar->font;
        toolbar->font = RichTextDefaultFont();
        OfferToClipboard(new wxTextDataObject(text));
        Command(control, CustomRichTextCtrl::IdPaste);
        toolbar->font = shown;
    }
    // Every kind of edit: typing and pasting over the selection, pictures, the toolbar's
    // format tools on the selection, undo and redo, deleting and spelling replacements.
    static std::vector<Edit> Edits()
    {
        const auto nothing = [](Label&, CustomRichTextCtrl&) {};
        const auto typeAccent = [](Label&, CustomRichTextCtrl& control)
        { TypeText(control, wxString::FromUTF8("\xC3\xA9")); };
        const auto deleteSelection = [](Label&, CustomRichTextCtrl& control)
        { Type(control, WXK_DELETE); };
        return {
            {"typing a letter over the selection", nothing, typeAccent},
            {"pasting text", nothing,
             [](Label&, CustomRichTextCtrl& control)
             {
                 OfferToClipboard(new wxTextDataObject(
                     wxString::FromUTF8("na\xC3\xAFvet\xC3\xA9 of the crowd")));
                 control.Paste();
             }},
            {"pasting a picture", nothing,
             [](Label&, CustomRichTextCtrl& control)
             {
                 const wxBitmap picture(wxImage(12, 12)); // black: it encodes the same each time
                 OfferToClipboard(new wxBitmapDataObject(picture));
                 control.Paste();
             }},
            {"the program's own picture, as a quotation clue adds it", nothing,
             [](Label&, CustomRichTextCtrl& control) { control.AddImage(wxImage(12, 12)); }},
            {"bold", nothing, [](Label& box, CustomRichTextCtrl&) { box.SetBoldOn(true); }},
            {"italic", nothing, [](Label& box, CustomRichTextCtrl&) { box.SetItalicOn(true); }},
            {"underline", nothing,
             [](Label& box, CustomRichTextCtrl&) { box.SetUnderlinedOn(true); }},
            {"subscript", nothing, [](Label& box, CustomRichTextCtrl&) { box.SetSubscriptOn(); }},
            {"superscript", nothing,
             [](Label& box, CustomRichTextCtrl&) { box.SetSuperscriptOn(); }},
            {"a size", nothing,
             [](Label& box, CustomRichTextCtrl&)
             { box.SetFontSize(Font(20, "Liberation Serif")); }},
            {"a face with a longer name", nothing,
             [](Label& box, CustomRichTextCtrl&)
             { box.SetFontStyle(Font(12, "DejaVu Sans Mono")); }},
            {"a colour", nothing, [](Label& box, CustomRichTextCtrl&) { box.SetColour(*wxRED); }},
            // Undo and redo bring back what the box held: made wherever the budget stands.
            {"undo of a deletion", deleteSelection,
             [](Label&, CustomRichTextCtrl& control) { control.Undo(); }, false},
            {"redo of typing",
             [typeAccent](Label& box, CustomRichTextCtrl& control)
             {
                 typeAccent(box, control);
                 control.Undo();
             },
             [](Label&, CustomRichTextCtrl& control) { control.Redo(); }, false},
            {"deleting", nothing, deleteSelection, false},
            {"the box's Paste (its menu, and Ctrl+V) over the selection", nothing,
             [](Label&, CustomRichTextCtrl& control)
             {
                 OfferToClipboard(
                     new wxTextDataObject(wxString::FromUTF8("na\xC3\xAFvet\xC3\xA9")));
                 Command(control, CustomRichTextCtrl::IdPaste);
             }},
            {"Ctrl+Z of a subscript", [](Label& box, CustomRichTextCtrl&) { box.SetSubscriptOn(); },
             [](Label&, CustomRichTextCtrl& control) { CtrlZ(control); }, false},
            {"spell check's Replace", nothing,
             [](Label& box, CustomRichTextCtrl&) { CheckSpelling(box); }, true,
             "coffee with cream, teh end",
             SpellAnswer("teh", SpellCheckDialog::IdReplace, wxString::FromUTF8("th\xC3\xA9"))},
            {"spell check's Replace All of a word met twice", nothing,
             [](Label& box, CustomRichTextCtrl&) { CheckSpelling(box); }, true,
             "teh coffee with cream, teh end",
             SpellAnswer("teh", SpellCheckDialog::IdReplaceAll, wxString::FromUTF8("th\xC3\xA9"))},
            // What costs no more than the text it replaces is made wherever the budget stands.
            {"spell check's Replace by a word as long", nothing,
             [](Label& box, CustomRichTextCtrl&) { CheckSpelling(box); }, false,
             "coffee with cream, teh end", SpellAnswer("teh", SpellCheckDialog::IdReplace, "the")},
            {"spell check's Replace All by a word as long", nothing,
             [](Label& box, CustomRichTextCtrl&) { CheckSpelling(box); }, false,
             "teh coffee with cream, teh end",
             SpellAnswer("teh", SpellCheckDialog::IdReplaceAll, "the")},
            {"the box's Paste of a shorter text over the selection", nothing,
             [](Label&, CustomRichTextCtrl& control) { PasteAsTheToolbarShows(control, "crem"); },
             false, "cafe crema, please"},
            {"the box's Paste of a text as long over the selection", nothing,
             [](Label&, CustomRichTextCtrl& control) { PasteAsTheToolbarShows(control, "cream"); },
             false, "cafe crema, please"},
        };
    }
    // A box of the document holding the text, being edited, its words selected.
    Label* PreparedBox(const Edit& edit)
    {
        Label* box = AddBox(40, 40, wxSize(400, 200));
        box->Insert(wxString::FromUTF8(edit.text), false, false, false);
        box->SetEditState(true);
        CustomRichTextCtrl& control = *box->GetRichTextCtrl();
        control.GetCommandProcessor()->ClearCommands();
        control.SetSelection(SelectedFrom, SelectedTo);
        edit.before(*box, control);
        control.SetSelection(SelectedFrom, SelectedTo);
        return box;
    }
    // The budget that leaves the box exactly `allowance`.
    void Allow(const Label& box, long long allowance)
    {
        const long long others = document->GetBudget() - document->AllowanceFor(&box);
        document->SetBudget(others + allowance);
    }
};

} // namespace

TEST_F(EditAllowanceTest, AtTheEdgeOfTheBudgetAnEditIsRefusedAndJustInsideItIsMade)
{
    const long long roomy = document->GetBudget();
    for (const Edit& edit : Edits())
    {
        SCOPED_TRACE(edit.what);
        // What the box holds after the edit, made with room to spare.
        document->SetBudget(roomy);
        Label* measured = PreparedBox(edit);
        const std::string before = Xml(*measured);
        {
            ModalAnswerer dialogs;
            if (edit.dialogs)
                edit.dialogs(dialogs);
            edit.edit(*measured, *measured->GetRichTextCtrl());
        }
        ASSERT_NE(Xml(*measured), before) << "the edit changes the box";
        const long long needed = measured->GetPixelCost();
        measured->SetEditState(false);

        // One unit short of it: nothing changes, and the user is told.
        document->SetBudget(roomy);
        Label* refused = PreparedBox(edit);
        CustomRichTextCtrl& refusedControl = *refused->GetRichTextCtrl();
        Allow(*refused, needed - 1);
        const size_t steps = refusedControl.GetCommandProcessor()->GetCommands().size();
        const unsigned long long revision = refusedControl.GetBuffer().GetRevision();
        document->SetIsSaved(true);
        wxString caption;
        {
            ModalAnswerer answers;
            if (edit.dialogs)
                edit.dialogs(answers);
            const size_t asked = answers.Pending();
            answers.Then(
                [&](wxDialog* dialog)
                {
                    caption = dialog->GetTitle();
                    return static_cast<int>(wxID_OK);
                });
            edit.edit(*refused, refusedControl);
            const std::vector<wxString> messages(answers.Seen().begin() + asked,
                                                 answers.Seen().end());
            if (edit.grows)
            {
                EXPECT_EQ(Xml(*refused), before);
                EXPECT_EQ(messages, std::vector<wxString>{TextBoxAllowance::NoRoomMessage});
                EXPECT_EQ(caption, "Error");
                EXPECT_LE(refusedControl.GetCommandProcessor()->GetCommands().size(), steps)
                    << "no step of the history was made";
                EXPECT_EQ(refusedControl.GetBuffer().GetRevision(), revision);
                EXPECT_TRUE(document->IsSaved()) << "nothing changed";
            }
            else
            {
                EXPECT_NE(Xml(*refused), before);
                EXPECT_EQ(messages, std::vector<wxString>{});
                EXPECT_FALSE(document->IsSaved());
            }
        }
        refused->SetEditState(false);

        // Exactly what it needs: the edit is made, without a word.
        document->SetBudget(roomy);
        Label* made = PreparedBox(edit);
        Allow(*made, needed);
        {
            ModalAnswerer noMessage;
            if (edit.dialogs)
                edit.dialogs(noMessage);
            const size_t asked = noMessage.Pending();
            edit.edit(*made, *made->GetRichTextCtrl());
            EXPECT_EQ(noMessage.Seen().size(), asked);
        }
        EXPECT_NE(Xml(*made), before);
        EXPECT_EQ(made->GetPixelCost(), needed);
        made->SetEditState(false);
    }
}

// A spelling replacement that did not fit deleted its word all the same, and every later Replace
// of the box then landed that many letters too early ("Wrold hte cat" gave " hte cat" and then
// a Replace inside the next line). A refused Replace changes nothing and the later ones land on
// their words, answered one by one or with Replace All.
TEST_F(EditAllowanceTest, ARefusedReplaceLeavesTheLaterReplacesOnTheirWords)
{
    const wxString text = "Wrold hte cat\nsecond line of text";
    const long long roomy = document->GetBudget();
    const struct
    {
        const char* what;
        int button;
    } cases[] = {{"Replace", SpellCheckDialog::IdReplace},
                 {"Replace All", SpellCheckDialog::IdReplaceAll}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Room for "the" in place of "hte", not for the many words in place of "Wrold".
        wxString worlds;
        for (int i = 0; i < 12; ++i)
            worlds += "Worlds apart ";
        document->SetBudget(roomy);
        const auto cost = [&](const wxString& word, const wxString& replacement)
        {
            ModalAnswerer noMessage;
            Label* measured = AddBox(40, 40, wxSize(400, 200));
            measured->Insert(text, false, false, false);
            EXPECT_TRUE(
                SpellingCheck::ReplaceWord(*measured->GetRichTextCtrl(), word, replacement, true));
            const long long pixels = measured->GetPixelCost();
            document->RemoveQuestion(measured);
            return pixels;
        };
        const long long needed = cost("hte", "the");
        ASSERT_GT(cost("Wrold", worlds), needed);

        Label* box = AddBox(40, 40, wxSize(400, 200));
        box->Insert(text, false, false, false);
        Allow(*box, needed);
        ModalAnswerer answers;
        SpellAnswer("Wrold", c.button, worlds)(answers);
        if (c.button == SpellCheckDialog::IdReplace)
            answers.ThenReturn(wxID_OK); // the no-room message comes at once
        SpellAnswer("hte", c.button, "the")(answers);
        if (c.button == SpellCheckDialog::IdReplaceAll)
            answers.ThenReturn(wxID_OK); // at the end, before "the" is put in
        CheckSpelling(*box);
        EXPECT_EQ(answers.Pending(), 0u);
        EXPECT_EQ(std::count(answers.Seen().begin(), answers.Seen().end(),
                             TextBoxAllowance::NoRoomMessage),
                  1);
        EXPECT_EQ(box->GetText(), "Wrold the cat\nsecond line of text");
        document->RemoveQuestion(box);
    }
}

// A box's own undo brought back its text at any budget, though another box had since taken the
// room its deletion freed: each round of deleting in one box, typing as much in another and
// undoing in the first left the document holding that much more than its budget. An undo or a
// redo brings back no more than the document has held: the first box's Undo waits, with the
// no-room message, until the other box's typing is undone, and nothing is lost.
TEST_F(EditAllowanceTest, ABoxsUndoTakesNoRoomAnotherBoxHasSinceUsed)
{
    const wxString text = "Wrold hte cat";
    Label* first = AddBox(40, 40, wxSize(400, 200));
    first->Insert(text, false, false, false);
    Label* second = AddBox(40, 300, wxSize(400, 200));
    second->Insert("a", false, false, false);
    const long long held = document->GetBudget() - document->AllowanceFor(nullptr);
    document->SetBudget(held);
    const auto editing = [](Label& box) -> CustomRichTextCtrl&
    {
        box.SetEditState(true);
        return *box.GetRichTextCtrl();
    };

    CustomRichTextCtrl& firstControl = editing(*first);
    firstControl.SelectAll();
    Type(firstControl, WXK_DELETE);
    first->SetEditState(false);
    CustomRichTextCtrl& secondControl = editing(*second);
    secondControl.SetInsertionPointEnd();
    TypeText(secondControl, "Wrold hte");
    second->SetEditState(false);
    ASSERT_LT(document->AllowanceFor(nullptr), first->GetPixelCost() / 2)
        << "the typing took the room the deletion freed";

    {
        ModalAnswerer answers;
        answers.ThenReturn(wxID_OK);
        // The deletion and the format of the paragraph it emptied are one step.
        Command(editing(*first), wxID_UNDO);
        first->SetEditState(false);
        EXPECT_EQ(answers.Seen(), std::vector<wxString>{TextBoxAllowance::NoRoomMessage});
    }
    EXPECT_EQ(first->GetRichTextCtrl()->GetValue(), "");
    EXPECT_GE(document->AllowanceFor(nullptr), 0) << "the document holds no more than its budget";

    ModalAnswerer noMessage;
    CustomRichTextCtrl& undoing = editing(*second);
    for (int step = 0; step < 20 && undoing.GetValue() != "a"; ++step)
        Command(undoing, wxID_UNDO);
    second->SetEditState(false);
    Command(editing(*first), wxID_UNDO);
    first->SetEditState(false);
    EXPECT_TRUE(noMessage.Seen().empty());
    EXPECT_EQ(first->GetRichTextCtrl()->GetValue(), text);
    EXPECT_EQ(second->GetRichTextCtrl()->GetValue(), "a");
}
