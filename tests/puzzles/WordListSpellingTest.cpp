// The spelling check of the word-list page with the real speller, answered in the real Spell
// Checker dialog.
#include "puzzles/EditWordListDialog.h"

#include "puzzles/PuzzleKind.h"
#include "puzzles/TextLines.h"
#include "support/ModalRun.h"
#include "support/TimeLimit.h"
#include "support/WordListGrid.h"
#include "textbox/SpellCheckDialog.h"
#include "textbox/Speller.h"

#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>

namespace vellomy
{
namespace
{

using Rows = std::vector<WordRow>;

struct SpellingFixture
{
    SpellingFixture()
    {
        wizard = new wxWizard(nullptr, wxID_ANY, "test");
        page = new EditWordListDialog(wizard, KindCrossword);
    }
    ~SpellingFixture() { delete wizard; }

    /// Answers the next Spell Checker dialog with a button, after typing the replacement when
    /// one is given; records the word asked about.
    void Answer(int button, const wxString& replacement = wxString())
    {
        answerer.Then(test::ActInside(
            [this, button, replacement](wxDialog* dialog)
            {
                auto* spell = dynamic_cast<SpellCheckDialog*>(dialog);
                ASSERT_NE(spell, nullptr);
                EXPECT_EQ(dialog->GetParent(), wizard);
                asked.push_back(spell->GetWordBox()->GetValue());
                if (!replacement.empty())
                    spell->GetReplacementBox()->SetValue(replacement);
                test::Click(dialog->FindWindow(button));
            }));
    }
    void ExpectMessage()
    {
        answerer.Then(
            [this](wxDialog* dialog)
            {
                auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
                captions.push_back(box ? box->GetCaption() : wxString("(not a message)"));
                return static_cast<int>(wxID_OK);
            });
    }
    void Check()
    {
        auto* button = page->FindWindow(EditWordListDialog::SpellingId);
        ASSERT_NE(button, nullptr);
        test::Click(button);
        EXPECT_EQ(answerer.Pending(), 0u);
    }

    wxWizard* wizard;
    EditWordListDialog* page;
    test::ModalAnswerer answerer;
    std::vector<wxString> asked;
    std::vector<wxString> captions;
};

class WordListSpellingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Speller speller;
        ASSERT_TRUE(speller.IsOk()) << "no English dictionary: " << speller.GetError();
    }
};

TEST_F(WordListSpellingTest, AnEmptyGridIsCompleteAtOnce)
{
    SpellingFixture f;
    f.ExpectMessage();
    f.Check();
    EXPECT_EQ(f.answerer.Seen(), std::vector<wxString>{"Spell check complete."});
    EXPECT_EQ(f.captions, std::vector<wxString>{"Message"});
}

TEST_F(WordListSpellingTest, ReplaceAllChangesThatCellAndEveryLaterCellOnly)
{
    SpellingFixture f;
    Rows rows(6, {"teh", "fine"});
    rows[4] = {"teh", "teh and teh,"};
    f.page->SetRows(rows);
    for (int i = 0; i < 4; ++i)
        f.Answer(SpellCheckDialog::IdIgnore);
    f.Answer(SpellCheckDialog::IdReplaceAll, "the");
    f.ExpectMessage();
    f.Check();
    EXPECT_EQ(f.asked, std::vector<wxString>(5, "teh"));
    const Rows after = test::GridRows(*f.page);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(after[i], (WordRow{"teh", "fine"})) << i;
    EXPECT_EQ(after[4], (WordRow{"the", "the and the,"}));
    EXPECT_EQ(after[5], (WordRow{"the", "fine"}));
    EXPECT_EQ(f.captions, std::vector<wxString>{"Message"});
}

TEST_F(WordListSpellingTest, ReplaceKeepsPunctuationAndCloseEndsTheRunSilently)
{
    SpellingFixture f;
    f.page->SetRows({{"dog", "a smal, brwn dog."}, {"catt", "second row"}});
    f.Answer(SpellCheckDialog::IdReplace, "small");
    f.Answer(SpellCheckDialog::IdClose);
    f.Check();
    EXPECT_EQ(f.asked, (std::vector<wxString>{"smal", "brwn"}));
    const Rows after = test::GridRows(*f.page);
    EXPECT_EQ(after[0], (WordRow{"dog", "a small, brwn dog."})) << "the replacement made stays";
    EXPECT_EQ(after[1], (WordRow{"catt", "second row"})) << "the rows below are not checked";
    EXPECT_TRUE(f.captions.empty()) << "no message after Close";
}

// Replace changes the word where it was asked about; Replace All changes the word wherever it
// stands whole, punctuation around it kept, and not inside a longer word, even where the
// replacement holds the word.
TEST_F(WordListSpellingTest, ReplaceChangesOnePlaceAndReplaceAllEveryWholeWord)
{
    SpellingFixture f;
    f.page->SetRows({{"", "teh (teh) tehteh teh."}});
    f.Answer(SpellCheckDialog::IdReplace, "the");
    f.Answer(SpellCheckDialog::IdReplaceAll, "teh teh");
    f.Answer(SpellCheckDialog::IdIgnore);
    f.ExpectMessage();
    f.Check();
    EXPECT_EQ(f.asked, (std::vector<wxString>{"teh", "teh", "tehteh"}));
    EXPECT_EQ(test::GridRows(*f.page)[0].clue, "the (teh teh) tehteh teh teh.");
    EXPECT_EQ(f.captions, std::vector<wxString>{"Message"});
}

// Check Spelling of a clue of 8 MiB asked its first question after seconds, and each change of a
// cell copied it whole. The first question comes at once, a Replace changes the word asked about
// and leaves every other character of the clue, and the check reads on to its end.
TEST_F(WordListSpellingTest, ALongClueIsAskedAboutAtOnceAndKeptWholeButForTheReplacement)
{
    SpellingFixture f;
    wxString clue;
    while (clue.length() < TextLines::ListBytes)
        clue += "lorem ipsum ";
    f.page->SetRows({{"word", clue}});
    f.Answer(SpellCheckDialog::IdReplace, "Lorem");
    f.Answer(SpellCheckDialog::IdIgnoreAll);
    f.Answer(SpellCheckDialog::IdIgnoreAll);
    f.ExpectMessage();
    {
        // Seconds to the first question before: the run ends with a failure rather than waiting.
        const test::TimeLimit limit("checking a clue of 8 MiB", std::chrono::seconds(30));
        f.Check();
    }
    EXPECT_EQ(f.asked, (std::vector<wxString>{"lorem", "ipsum", "lorem"}));
    EXPECT_TRUE(test::GridRows(*f.page)[0].clue == "L" + clue.Mid(1))
        << "one word replaced, no more";
    EXPECT_EQ(f.captions, std::vector<wxString>{"Message"});
}

} // namespace
} // namespace vellomy
