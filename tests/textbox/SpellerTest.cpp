// The speller of a spelling check and the Spell Checker dialog.
#include "TextBoxFixture.h"

#include "support/ModalAnswerer.h"
#include "support/ModalRun.h"
#include "textbox/SpellCheckDialog.h"
#include "textbox/Speller.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>

using namespace vellomy;
using namespace vellomy::test;

// Tests the speller and its dialog apart from any text box. The speller tests point it at a
// temporary folder, or make one the working directory, because the folders found there decide
// between local and system dictionaries, and a failed choice leaves a null handle that lookups
// must still accept. The dialog tests either read the controls of a dialog that is never shown, or
// queue an action that clicks inside it while ShowModal() is waiting.
TEST(SpellerTest, AmericanEnglishFromTheSystemDictionaries)
{
    TempFolder folder; // neither "data" nor "dict"
    Speller speller(folder.Path());
    ASSERT_TRUE(speller.IsOk()) << speller.GetError();
    EXPECT_FALSE(speller.UsesLocalDictionaries());
    EXPECT_TRUE(Speller::Check(speller.Get(), "color"));
    EXPECT_FALSE(Speller::Check(speller.Get(), "colour"));
    EXPECT_FALSE(Speller::Check(speller.Get(), "teh"));
    const std::multimap<int, wxString> suggestions = Speller::Suggest(speller.Get(), "teh");
    ASSERT_FALSE(suggestions.empty());
    // The keys are ranks starting at 0, and a multimap is sorted by key, so begin() is the best
    // suggestion.
    EXPECT_EQ(suggestions.begin()->first, 0);
    EXPECT_EQ(suggestions.begin()->second, "the");
}

// A word of megabytes overflowed the speller's stack. No word longer than any word of a
// dictionary reaches the speller: it is known to none, has no suggestions, and a check lets it
// pass without asking; a word as long as the bound is still asked about.
TEST(SpellerTest, AWordLongerThanAnyDictionaryWordNeverReachesTheSpeller)
{
    TempFolder folder;
    Speller speller(folder.Path());
    ASSERT_TRUE(speller.IsOk()) << speller.GetError();
    // Three letters plus LongestWord - 3 more make exactly LongestWord characters; one more
    // letter, in the next case, crosses the bound.
    const wxString atTheBound = "teh" + wxString('h', Speller::LongestWord - 3);
    const struct
    {
        wxString word;
        // Whether a check lets the word go without a question.
        bool passes;
    } cases[] = {
        {"color", true},
        {atTheBound, false},
        {atTheBound + "h", true},
        {wxString('w', 8 * 1024 * 1024), true},
    };
    for (const auto& c : cases)
    {
        // The length identifies the case; the word itself could put eight million characters into
        // the output.
        SCOPED_TRACE(c.word.length());
        EXPECT_EQ(Speller::Passes(speller.Get(), c.word), c.passes);
        // Passing is not the same as being known: the overlong words pass, yet Check() returns
        // false for them. Only "color" does both.
        EXPECT_EQ(Speller::Check(speller.Get(), c.word), c.word == "color");
        // The misspelled word at the bound does reach the speller and may get suggestions, so
        // nothing is claimed about them.
        if (c.word.length() > Speller::LongestWord)
        {
            EXPECT_TRUE(Speller::Suggest(speller.Get(), c.word).empty());
        }
    }
}

TEST(SpellerTest, LocalFoldersOnlyWhenBothExist)
{
    TempFolder folder;
    wxMkdir(folder.Sub("data"));
    {
        // With "data" alone the system's dictionaries are still used. The folders are looked up
        // when a speller is made, so a new one is needed after "dict" is added.
        Speller speller(folder.Path());
        EXPECT_TRUE(speller.IsOk());
        EXPECT_FALSE(speller.UsesLocalDictionaries());
    }
    wxMkdir(folder.Sub("dict"));
    Speller speller(folder.Path());
    EXPECT_TRUE(speller.UsesLocalDictionaries());
    // Empty folders hold no dictionary: the speller is not made, and says why.
    EXPECT_FALSE(speller.IsOk());
    EXPECT_EQ(speller.Get(), nullptr);
    EXPECT_FALSE(speller.GetError().empty());
    // The handle is null here. The static lookups accept that and answer "not known" and "no
    // suggestions".
    EXPECT_FALSE(Speller::Check(speller.Get(), "the"));
    EXPECT_TRUE(Speller::Suggest(speller.Get(), "teh").empty());

    ModalAnswerer answers;
    answers.ThenReturn(wxID_OK);
    // Returns false, so a caller can report the error and fail in one statement.
    EXPECT_FALSE(speller.ReportError(nullptr));
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(answers.Seen()[0].StartsWith(Speller::ErrorMessage));
}

TEST(SpellerTest, TheWorkingDirectoryIsWhereTheFoldersAreLookedFor)
{
    TempFolder folder;
    wxMkdir(folder.Sub("data"));
    wxMkdir(folder.Sub("dict"));
    WorkingDirectory here(folder.Path());
    Speller speller;
    // Made without a path. Finding the two empty folders, and failing for lack of a dictionary in
    // them, shows that it looked in the working directory.
    EXPECT_TRUE(speller.UsesLocalDictionaries());
    EXPECT_FALSE(speller.IsOk());
}

// Gives each test a frame to own its dialogs. The dialogs are locals of the test body, so they are
// gone before TearDown() destroys their parent.
class SpellCheckDialogTest : public testing::Test
{
protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "owner"); }
    // Top-level windows are destroyed through Destroy(), which lets wxWidgets delete them once
    // their pending events are handled, rather than with delete.
    void TearDown() override { frame->Destroy(); }

    // Makes suggestions ranked from 0: Numbered(3) gives word0, word1 and word2 under the keys 0
    // to 2.
    static std::multimap<int, wxString> Numbered(int count)
    {
        std::multimap<int, wxString> words;
        for (int i = count - 1; i >= 0; --i) // inserted backwards: the keys give the order
            words.emplace(i, wxString::Format("word%d", i));
        return words;
    }

    wxFrame* frame = nullptr;
};

TEST_F(SpellCheckDialogTest, BuiltForOneWord)
{
    SpellCheckDialog dialog(frame, "teh");
    EXPECT_EQ(dialog.GetTitle(), "Spell Checker");
    EXPECT_EQ(dialog.GetWordBox()->GetValue(), "teh");
    // Until suggestions are set, the replacement is the word itself, so replacing would change
    // nothing.
    EXPECT_EQ(dialog.GetReplaceWord(), "teh");
    EXPECT_EQ(dialog.GetExitCode(), SpellCheckDialog::Ignore);
    // The ids are written as numbers, so changing one of the dialog's constants makes this test
    // fail.
    const struct
    {
        int id;
        const char* label;
    } buttons[] = {{335, "Ignore"},
                   {336, "Ignore All"},
                   {337, "Replace"},
                   {338, "Replace All"},
                   {339, "Close"}};
    for (const auto& b : buttons)
    {
        auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(b.id));
        ASSERT_NE(button, nullptr) << b.label;
        EXPECT_EQ(button->GetLabel(), b.label);
    }
    wxListItem column;
    // GetColumn() fills in only the fields named in the mask; without it the text would stay
    // empty.
    column.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(dialog.GetSuggestionList()->GetColumn(0, column));
    EXPECT_EQ(column.GetText(), "Suggestions:");
}

TEST_F(SpellCheckDialogTest, NineSuggestionsAtMostAndTheFirstAsReplacement)
{
    SpellCheckDialog dialog(frame, "teh");
    dialog.SetSuggestedWords(Numbered(12));
    wxListCtrl* list = dialog.GetSuggestionList();
    // Of twelve suggestions the nine with the lowest keys are kept, word0 to word8.
    ASSERT_EQ(list->GetItemCount(), 9);
    EXPECT_EQ(list->GetItemText(0), "word0");
    EXPECT_EQ(list->GetItemText(8), "word8");
    EXPECT_EQ(dialog.GetReplaceWord(), "word0");
}

TEST_F(SpellCheckDialogTest, NoSuggestionsKeepsTheWord)
{
    SpellCheckDialog dialog(frame, "qzx");
    dialog.SetSuggestedWords({});
    ASSERT_EQ(dialog.GetSuggestionList()->GetItemCount(), 1);
    // This row is only a notice: it fills the list but must not become the replacement, which
    // stays the word asked about.
    EXPECT_EQ(dialog.GetSuggestionList()->GetItemText(0), "No suggestions");
    EXPECT_EQ(dialog.GetReplaceWord(), "qzx");
}

TEST_F(SpellCheckDialogTest, ChoosingARowReplacesTypedText)
{
    SpellCheckDialog dialog(frame, "teh");
    dialog.SetSuggestedWords(Numbered(3));
    dialog.GetReplacementBox()->SetValue("typed");
    // Row 2 is the third suggestion. The latest action wins, so choosing it overwrites the text
    // typed before.
    dialog.GetSuggestionList()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(dialog.GetReplaceWord(), "word2");
}

TEST_F(SpellCheckDialogTest, EachButtonEndsWithItsCode)
{
    const struct
    {
        int id;
        int code;
        int result;
    } cases[] = {{335, SpellCheckDialog::Ignore, wxID_OK},
                 {336, SpellCheckDialog::IgnoreAll, wxID_OK},
                 {337, SpellCheckDialog::Replace, wxID_OK},
                 {338, SpellCheckDialog::ReplaceAll, wxID_OK},
                 {339, SpellCheckDialog::Close, wxID_CANCEL}};
    for (const auto& c : cases)
    {
        ModalAnswerer answers;
        // Capturing the case by reference is fine, as the action runs within ShowModal() in the
        // same pass of the loop.
        answers.Then(ActInside(
            [&](wxDialog* dialog)
            {
                static_cast<SpellCheckDialog*>(dialog)->GetReplacementBox()->SetValue("typed");
                ClickButton(dialog, c.id);
            }));
        SpellCheckDialog dialog(frame, "teh");
        // A code other than Ignore first, to see that every button sets its own.
        dialog.SetSuggestedWords(Numbered(1));
        EXPECT_EQ(dialog.ShowModal(), c.result) << c.id;
        // The dialog is a local object that outlives its modal run, so its code and its text can
        // still be read here.
        EXPECT_EQ(dialog.GetExitCode(), c.code) << c.id;
        EXPECT_EQ(dialog.GetReplaceWord(), "typed");
    }
}

TEST_F(SpellCheckDialogTest, TheCloseBoxCancels)
{
    ModalAnswerer answers;
    // Close() sends the window's close event without pressing button 339, yet the modal result is
    // the same as that button's.
    answers.Then(ActInside([](wxDialog* dialog) { dialog->Close(); }));
    SpellCheckDialog dialog(frame, "teh");
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}
