// Spelling checks of text boxes and of whole documents with the real speller, answered in the
// real Spell Checker dialog.
#include "TextBoxFixture.h"

#include "support/CutControls.h"
#include "support/EditableBuffer.h"
#include "support/ModalAnswerer.h"
#include "support/ModalRun.h"
#include "textbox/SpellCheckDialog.h"
#include "textbox/Speller.h"
#include "textbox/SpellingCheck.h"
#include "textbox/TextBoxKinds.h"

#include <wx/msgdlg.h>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// Runs spelling checks over real rich text boxes and scripts the user's side of them. A test fills
// one or more boxes, queues an answer for each dialog it expects, and only then starts the check,
// because a modal dialog holds up the calling code until it is answered. The queued answers note
// the misspelled words and message captions in the fixture, so a test can compare what was asked,
// what the check returned and what text is left. The last test swaps the box for a plain string to
// watch the order of reading and asking.
class SpellCheckTest : public TextBoxFixture
{
protected:
    /// Answers one Spell Checker dialog with a button, after typing the replacement when given;
    /// records the word asked about.
    ModalAnswerer::Answer Answer(int button, const wxString& replacement = wxString())
    {
        // The lambda runs later, once the dialog is up, so it copies the button and the
        // replacement; both parameters are gone by then.
        return ActInside(
            [this, button, replacement](wxDialog* dialog)
            {
                auto* spell = dynamic_cast<SpellCheckDialog*>(dialog);
                ASSERT_NE(spell, nullptr) << dialog->GetTitle().utf8_str();
                // Read from the word box, since the replacement box may already hold a suggestion
                // instead of the misspelled word.
                asked.push_back(spell->GetWordBox()->GetValue());
                // An empty replacement leaves the box as the dialog filled it, so this helper
                // cannot type an empty one.
                if (!replacement.empty())
                    spell->GetReplacementBox()->SetValue(replacement);
                ClickButton(dialog, button);
            });
    }
    /// Answers a message box with OK and records its caption.
    ModalAnswerer::Answer Message()
    {
        return [this](wxDialog* dialog)
        {
            auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
            // A dialog of another kind is still noted, under a text no real caption matches, so
            // that comparing the captions fails.
            captions.push_back(box ? box->GetCaption() : wxString("(not a message)"));
            return static_cast<int>(wxID_OK);
        };
    }

    Label* BoxWith(const wxString& text)
    {
        // Boxes are stacked by the number of cells already there: the first goes to y = 20, the
        // second to 80, the third to 140.
        Label* box = AddBox(20, 20 + 60 * static_cast<int>(document->GetNumCells()));
        box->Append(text, false, false, false);
        return box;
    }

    // Both collections are read and changed by the check. A test can fill them beforehand, as if
    // earlier boxes had been answered, and look at them afterwards.
    static bool CheckBox(Label& box, std::set<wxString>& ignore,
                         std::map<wxString, wxString>& replace)
    {
        Speller speller;
        // EXPECT rather than ASSERT, which would return without a value and so cannot be used in a
        // function returning bool.
        EXPECT_TRUE(speller.IsOk()) << speller.GetError();
        return box.CheckSpelling(speller.Get(), ignore, replace);
    }
    // For tests of a single box: the Ignore All and Replace All answers are dropped when the call
    // ends.
    static bool CheckBox(Label& box)
    {
        std::set<wxString> ignore;
        std::map<wxString, wxString> replace;
        return CheckBox(box, ignore, replace);
    }

    // Words in the order they were asked about. They add up over all the checks of a test unless
    // the test clears them.
    std::vector<wxString> asked;
    std::vector<wxString> captions;
};

// These are button ids, as ClickButton takes them, not the exit codes of similar names that the
// dialog reports.
constexpr int Ignore = SpellCheckDialog::IdIgnore;
constexpr int IgnoreAll = SpellCheckDialog::IdIgnoreAll;
constexpr int Replace = SpellCheckDialog::IdReplace;
constexpr int ReplaceAll = SpellCheckDialog::IdReplaceAll;
constexpr int Close = SpellCheckDialog::IdClose;

// At its fixed 400 x 250 the buttons' column was narrower than its buttons.
TEST_F(SpellCheckTest, TheDialogShowsItsControlsWhole)
{
    SpellCheckDialog dialog(nullptr, "Teh");
    dialog.SetSuggestedWords({{0, "The"}, {1, "Tea"}});
    // Starts non-empty, so the test fails if the answer below never runs and no control is
    // measured.
    std::vector<std::string> cut{"not shown"};
    ModalAnswerer answers;
    answers.Then(ActInside(
        [&cut](wxDialog* shown)
        {
            cut = CutControlsOnceShown(shown);
            ClickButton(shown, Close);
        }));
    dialog.ShowModal();
    // The message is evaluated only when the expectation fails, and then there is a first element
    // to show.
    EXPECT_TRUE(cut.empty()) << cut.front();
}

TEST_F(SpellCheckTest, CorrectTextAsksNothing)
{
    ModalAnswerer answers; // any dialog would fail the test
    Label* box = BoxWith("The cat sat on the mat, 2008 times.");
    EXPECT_TRUE(CheckTextBoxSpelling(*box));
    // A check of one box ends silently, while a check of the whole document ends with a message.
    EXPECT_EQ(answers.Seen().size(), 0u);
}

TEST_F(SpellCheckTest, ReplaceAllKeepsEachOccurrencesStyleAndPunctuation)
{
    Label* box = NewBox(wxSize(300, 60));
    box->Append("Teh", true, true, false);
    box->Append(" cat sat. Teh end", false, false, false);
    ModalAnswerer answers;
    // One answer serves both occurrences, at positions 0 and 13. The replacement is as long as the
    // word, so the positions tested below still point into the same words.
    answers.Then(Answer(ReplaceAll, "The"));
    EXPECT_TRUE(CheckBox(*box));
    EXPECT_EQ(asked, (std::vector<wxString>{"Teh"}));
    CustomRichTextCtrl& control = *box->GetRichTextCtrl();
    EXPECT_EQ(control.GetValue(), "The cat sat. The end");
    EXPECT_TRUE(IsBold(control, 0));
    EXPECT_EQ(StyleAt(control, 2).GetFont().GetStyle(), RichTextFont::ItalicCode);
    EXPECT_FALSE(IsBold(control, 13));
    // The replacements are ordinary edits of the box.
    EXPECT_TRUE(box->IsDirty());
}

TEST_F(SpellCheckTest, ReplaceChangesTheOccurrenceAskedAbout)
{
    Label* box = BoxWith("teh and teh");
    ModalAnswerer answers;
    // Ignore covers one occurrence only, so the second "teh" is asked about again. Replacing the
    // first match found in the text instead would give "the and teh".
    answers.Then(Answer(Ignore)).Then(Answer(Replace, "the"));
    EXPECT_TRUE(CheckBox(*box));
    EXPECT_EQ(box->GetText(), "teh and the");
}

TEST_F(SpellCheckTest, ReplacementsKeepTheCharactersAroundTheWord)
{
    const struct
    {
        const char* text;
        const char* result;
    } cases[] = {
        {"the cat teh", "the cat the"},                       // at the very end
        {"teh, x", "the, x"},           {"teh; x", "the; x"}, // the semicolon stays
        {"\"teh\" x", "\"the\" x"},                           // and so do quotes
        {"(teh) x", "(the) x"},
    };
    for (const auto& c : cases)
    {
        // The boxes pile up in the document from case to case, but each check looks at its own box
        // only.
        Label* box = BoxWith(c.text);
        asked.clear();
        ModalAnswerer answers;
        answers.Then(Answer(Replace, "the"));
        EXPECT_TRUE(CheckBox(*box)) << c.text;
        EXPECT_EQ(box->GetText(), c.result) << c.text;
        // The dialog gets the bare word: the comma, semicolon, quotes and brackets are neither
        // shown nor replaced.
        EXPECT_EQ(asked, (std::vector<wxString>{"teh"})) << c.text;
    }
}

// The replacement is itself misspelled and equal to the word, so a search that began again from
// the start after each change would never finish.
TEST_F(SpellCheckTest, ReplaceAllWithTheSameWordEnds)
{
    Label* box = BoxWith("teh teh teh");
    ModalAnswerer answers;
    answers.Then(Answer(ReplaceAll, "teh"));
    EXPECT_TRUE(CheckBox(*box));
    EXPECT_EQ(box->GetText(), "teh teh teh");
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(SpellCheckTest, ClosingStopsAtOnceWithoutReplaceAll)
{
    Label* box = BoxWith("teh wrod smae teh");
    std::set<wxString> ignore;
    std::map<wxString, wxString> replace;
    ModalAnswerer answers;
    // Replace All only records its answer while the text is being read; the changes are made at
    // the end. Closing at "wrod" comes before that, so neither "teh" changes and "smae" is never
    // asked about.
    answers.Then(Answer(ReplaceAll, "the")).Then(Answer(Close));
    EXPECT_FALSE(CheckBox(*box, ignore, replace));
    EXPECT_EQ(asked, (std::vector<wxString>{"teh", "wrod"}));
    EXPECT_EQ(box->GetText(), "teh wrod smae teh");
    EXPECT_EQ(replace.at("teh"), "the");
    // Replace All also puts the word among the ignored ones, which is what keeps its later
    // occurrences from being asked about.
    EXPECT_EQ(ignore.count("teh"), 1u);
}

TEST_F(SpellCheckTest, EarlierReplaceAllAnswersApplyAtTheEnd)
{
    Label* box = BoxWith("teh wrod");
    // As an earlier box's Replace All answer left them.
    std::set<wxString> ignore{"teh"};
    // The two entries work together: the ignored word suppresses the question, the map supplies
    // the change. "tea" can only have come from this map, as no answer here types it.
    std::map<wxString, wxString> replace{{"teh", "tea"}};
    ModalAnswerer answers;
    answers.Then(Answer(IgnoreAll));
    EXPECT_TRUE(CheckBox(*box, ignore, replace));
    // "teh" was answered in an earlier box: not asked, but replaced at the end.
    EXPECT_EQ(asked, (std::vector<wxString>{"wrod"}));
    EXPECT_EQ(box->GetText(), "tea wrod");
    EXPECT_EQ(ignore.count("wrod"), 1u);
}

TEST_F(SpellCheckTest, TheDocumentShareItsAnswersAcrossBoxes)
{
    BoxWith("wrod teh");
    Label* second = BoxWith("wrod and teh again");
    ModalAnswerer answers;
    // Both words are settled in the first box, so the second needs no question and the third
    // dialog is already the closing message.
    answers.Then(Answer(IgnoreAll)).Then(Answer(ReplaceAll, "the")).Then(Message());
    EXPECT_TRUE(CheckDocumentSpelling(*document));
    EXPECT_EQ(asked, (std::vector<wxString>{"wrod", "teh"}));
    EXPECT_EQ(second->GetText(), "wrod and the again");
    ASSERT_EQ(answers.Seen().size(), 3u);
    EXPECT_EQ(answers.Seen()[2], "Spell check complete.");
    // Only Message() records captions, so the two word dialogs add none.
    EXPECT_EQ(captions, (std::vector<wxString>{"Spell Checker"}));
}

TEST_F(SpellCheckTest, StoppingInTheSecondBoxLeavesTheThird)
{
    BoxWith("wrod");
    BoxWith("smae");
    Label* third = BoxWith("teh");
    ModalAnswerer answers;
    // Ignore lets the check move on to the second box; Close there ends the whole document's
    // check, not just that box's.
    answers.Then(Answer(Ignore)).Then(Answer(Close));
    EXPECT_FALSE(CheckDocumentSpelling(*document));
    EXPECT_EQ(asked, (std::vector<wxString>{"wrod", "smae"}));
    EXPECT_EQ(third->GetText(), "teh");
    EXPECT_EQ(answers.Seen().size(), 2u); // no message
}

TEST_F(SpellCheckTest, ADocumentWithoutTextBoxesIsCompleteAtOnce)
{
    ModalAnswerer answers;
    answers.Then(Message());
    EXPECT_TRUE(CheckDocumentSpelling(*document));
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0], "Spell check complete.");
}

TEST_F(SpellCheckTest, WithoutASpellerNothingIsCheckedAndTheUserIsTold)
{
    Label* box = BoxWith("teh");
    // With no speller handed in, the calls just return false. No dialog is expected, so no answers
    // are queued yet.
    EXPECT_FALSE(document->CheckSpelling(nullptr));
    // The parameters are non-const references and cannot bind to temporaries. Dereferencing the
    // pointers gives lvalues that live until the call is over.
    EXPECT_FALSE(box->CheckSpelling(nullptr, *std::make_unique<std::set<wxString>>(),
                                    *std::make_unique<std::map<wxString, wxString>>()));

    TempFolder folder;
    // Both folders exist but are empty, so the speller picks them over the system's dictionaries
    // and then finds none.
    wxMkdir(folder.Sub("data"));
    wxMkdir(folder.Sub("dict"));
    WorkingDirectory here(folder.Path());
    ModalAnswerer answers;
    // One message for each of the two calls: the document check and the single box check both
    // report the failure themselves.
    answers.Then(Message()).Then(Message());
    EXPECT_FALSE(CheckDocumentSpelling(*document));
    EXPECT_FALSE(CheckTextBoxSpelling(*box));
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_TRUE(answers.Seen()[0].StartsWith(Speller::ErrorMessage));
    EXPECT_EQ(captions, (std::vector<wxString>{Speller::ErrorCaption, Speller::ErrorCaption}));
    EXPECT_EQ(box->GetText(), "teh");
}

TEST_F(SpellCheckTest, TheViewsHooksMakeBoxesAndCheckTheSelectedOne)
{
    ViewerHooks hooks;
    SetTextBoxHooks(hooks);
    ASSERT_TRUE(hooks.createTextBox);
    ASSERT_TRUE(hooks.checkSpelling);
    // The caller owns the new box. It is not added to the document here, and the pointer below
    // only borrows it.
    std::unique_ptr<TextObject> made = hooks.createTextBox(view, wxSize(120, 45));
    auto* box = dynamic_cast<Label*>(made.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetSize(), wxSize(120, 45));
    EXPECT_EQ(box->GetRichTextCtrl()->GetParent(), view);

    box->Append("teh", false, false, false);
    ModalAnswerer answers;
    answers.Then(Answer(Replace, "the"));
    EXPECT_TRUE(hooks.checkSpelling(*box));
    EXPECT_EQ(box->GetText(), "the");
}

TEST_F(SpellCheckTest, WordsAfterAPictureAreReplacedWhereTheyStand)
{
    Label* box = NewBox(wxSize(300, 60));
    CustomRichTextCtrl* control = box->GetRichTextCtrl();
    wxRichTextBuffer& buffer = EditableBuffer(*control);
    buffer.AddParagraph("teh cat");
    wxImage picture(8, 8);
    buffer.AddImage(picture);
    buffer.AddParagraph("a teh dog");
    buffer.UpdateRanges();
    // The picture takes a text position of its own.
    EXPECT_EQ(static_cast<long>(control->GetText().length()), control->GetLastPosition());

    // The picture counts as one position but has no character in GetValue(). The second "teh" is
    // at index 12 there and at position 13 in the control, so an index into GetValue() would miss
    // it by one.
    EXPECT_TRUE(SpellingCheck::ReplaceWord(*control, "teh", "the", true));
    EXPECT_EQ(control->GetValue(), "\nthe cat\n\na the dog");
    ModalAnswerer answers;
    // No answers are queued: after the replacements no misspelled word is left to ask about.
    EXPECT_TRUE(CheckBox(*box));
}

// A check asked its first question only once it had checked every word of the text: a clue of
// megabytes kept the user waiting seconds. It asks as it goes, tells how far it has read, and
// says before each question that it stops reading; a Replace goes on after the replacement.
TEST_F(SpellCheckTest, TheCheckAsksAsItReadsAndTellsHowFarItHasCome)
{
    struct Text : SpellingTarget
    {
        wxString text;
        const wxString& GetText() override { return text; }
        bool ReplaceText(const std::vector<TextSpan>& spans, const wxString& replacement) override
        {
            // Replaced from the last span to the first, so a replacement of another length does
            // not shift the spans still to come. This relies on the spans being in ascending
            // order.
            for (auto span = spans.rbegin(); span != spans.rend(); ++span)
                text.replace(span->start, span->length, replacement);
            return true;
        }
    };
    struct Told : SpellingProgress
    {
        std::vector<long> events; ///< characters read, or -1 for a question
        void Read(size_t read, size_t) override { events.push_back(static_cast<long>(read)); }
        void Asking() override { events.push_back(-1); }
    };
    Speller speller;
    ASSERT_TRUE(speller.IsOk()) << speller.GetError();
    std::set<wxString> ignore;
    std::map<wxString, wxString> replace;
    Text target;
    target.text = "the cat teh mat and teh dog";
    Told told;
    {
        ModalAnswerer answers;
        answers.Then(Answer(SpellCheckDialog::IdClose));
        EXPECT_FALSE(
            SpellingCheck::CheckText(speller.Get(), target, nullptr, ignore, replace, &told));
    }
    // The counts are the ends of the words: "the" at 3, "cat" at 7, "teh" at 11. The question
    // follows at once.
    EXPECT_EQ(told.events, (std::vector<long>{3, 7, 11, -1})) << "nothing read past the question";

    told.events.clear();
    {
        ModalAnswerer answers;
        answers.Then(Answer(SpellCheckDialog::IdReplace, "the"))
            .Then(Answer(SpellCheckDialog::IdReplace, "the"));
        EXPECT_TRUE(
            SpellingCheck::CheckText(speller.Get(), target, nullptr, ignore, replace, &told));
    }
    EXPECT_EQ(target.text, "the cat the mat and the dog");
    // After the first replacement reading goes on with "mat" at 15. A second 11 would mean the
    // replaced word had been read again.
    EXPECT_EQ(told.events, (std::vector<long>{3, 7, 11, -1, 15, 19, 23, -1, 27}));
    // One question from the closed run and two from this one: Replace, unlike Replace All, does
    // not settle later occurrences.
    EXPECT_EQ(asked, (std::vector<wxString>{"teh", "teh", "teh"}));
}

} // namespace
