/*
 * Drives the wizard's pages on real wxWidgets windows, pressing the wizard's own buttons, and
 * checks what the pages show, store or refuse. The fixtures link their pages in both directions,
 * add one to the page area sizer and start the wizard without a modal loop; the tests then press
 * buttons and read state. In the preview tests a FakeBuilder makes the puzzle: Next on the
 * word-list page builds it, and the preview page shows that same object.
 */
#include "puzzles/WizardPages.h"
#include "KeepTitle.h"
#include "WizardTestSupport.h"
#include "document/QuestionPreview.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/FrontPageWizard.h"
#include "puzzles/PhraseEntryWizard.h"
#include "puzzles/PreviewPuzzleWizardPage.h"
#include "resources/Pictures.h"
#include "support/ModalRun.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vellomy
{
namespace
{

// A wizard that is destroyed with the test.
struct Wizard
{
    // The wizard has no parent, so the destructor deletes it directly, which also deletes the
    // pages created as its children; Destroy() would put the deletion off until the event loop is
    // idle.
    Wizard() : wizard(new wxWizard(nullptr, wxID_ANY, "test")) {}
    ~Wizard() { delete wizard; }
    wxWizard* operator->() const { return wizard; }
    wxWizard& operator*() const { return *wizard; }
    wxWizard* wizard;
};

template <typename T> T* Child(wxWindow* parent)
{
    // Looks at direct children only, in the order they were added, and gives the first whose
    // dynamic type is T or derived from it, or null when there is none.
    for (wxWindow* child : parent->GetChildren())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

TEST(FrontPageWizardTest, ShowsTheTextAboveThePictureOfItsKind)
{
    const std::pair<int, const char*> kinds[] = {{2, "crossword_xpm"},
                                                 {3, "wordsearch_xpm"},
                                                 {8, "quotationicon_xpm"},
                                                 {10, "magicsquareicon_xpm"},
                                                 {11, "frameworkicon_xpm"}};
    for (const auto& [kind, name] : kinds)
    {
        Wizard w;
        auto* page = new FrontPageWizard(w.wizard, "Make one. Push NEXT to continue", kind);
        auto* text = Child<wxStaticText>(page);
        auto* picture = Child<wxStaticBitmap>(page);
        ASSERT_NE(text, nullptr);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(text->GetLabel(), "Make one. Push NEXT to continue");
        const wxBitmap shown = picture->GetBitmap();
        ASSERT_TRUE(shown.IsOk()) << name;
        EXPECT_EQ(shown.GetSize(), wxSize(48, 48));
        const wxBitmap expected = Pictures::GetBitmap(name);
        EXPECT_TRUE(shown.ConvertToImage().GetData() != nullptr);
        // A wxImage keeps three bytes a pixel, so 48 * 48 * 3 = 6912 bytes cover the picture's
        // colours. The temporary images live until the end of the full expression, so both
        // pointers hold during memcmp.
        EXPECT_EQ(memcmp(shown.ConvertToImage().GetData(), expected.ConvertToImage().GetData(),
                         48 * 48 * 3),
                  0)
            << name;
        EXPECT_EQ(page->GetPrev(), nullptr);
        EXPECT_EQ(page->GetNext(), nullptr);
    }
    // Kinds without a picture, among them gaps between the known ones and values outside their
    // range, still get the bitmap control, but it holds an invalid bitmap.
    for (int kind : {0, 1, 4, 5, 6, 7, 9, 12, -1})
    {
        Wizard w;
        auto* page = new FrontPageWizard(w.wizard, "", kind);
        EXPECT_EQ(Child<wxStaticText>(page)->GetLabel(), "");
        ASSERT_NE(Child<wxStaticBitmap>(page), nullptr) << kind;
        EXPECT_FALSE(Child<wxStaticBitmap>(page)->GetBitmap().IsOk()) << kind;
    }
}

// Puts the page between two plain ones and starts on it, so that both Back and Next have somewhere
// to go. The wizard owns the pages behind the raw pointers.
struct PhraseFixture
{
    PhraseFixture()
    {
        page = new PhraseEntryWizard(w.wizard);
        before = new wxWizardPageSimple(w.wizard);
        after = new wxWizardPageSimple(w.wizard);
        // SetNext and SetPrev each set one direction, so both ends of a link are set by hand.
        before->SetNext(page);
        page->SetPrev(before);
        page->SetNext(after);
        after->SetPrev(page);
        w->GetPageAreaSizer()->Add(before);
        test::StartAt(*w, page);
    }
    Wizard w;
    PhraseEntryWizard* page;
    wxWizardPageSimple* before;
    wxWizardPageSimple* after;
};

TEST(PhraseEntryWizardTest, AnEmptyQuotationKeepsTheUserOnThePage)
{
    PhraseFixture f;
    EXPECT_EQ(f.page->GetPhrase(), "");
    test::ModalAnswerer answerer;
    wxString caption;
    answerer.Then(test::KeepTitle(caption));
    test::ClickNext(*f.w);
    EXPECT_EQ(answerer.Seen(),
              std::vector<wxString>{"Cannot create a puzzle with out a hidden quotation."});
    EXPECT_EQ(caption, "Error.");
    EXPECT_EQ(f.w->GetCurrentPage(), f.page);
    EXPECT_EQ(f.page->GetPhrase(), "");
}

TEST(PhraseEntryWizardTest, StoresTheQuotationExactlyAsTyped)
{
    for (const char* typed : {"   ", "to be, or not 2 be!", "Ünïcode ok"})
    {
        PhraseFixture f;
        // ChangeValue sends no text event, so the phrase has to come from the field itself when
        // Next is pressed. Three blanks count as a quotation: an empty field is what gets refused,
        // and nothing is trimmed.
        f.page->GetTextCtrl()->ChangeValue(wxString::FromUTF8(typed));
        test::ModalAnswerer none;
        test::ClickNext(*f.w);
        EXPECT_EQ(f.w->GetCurrentPage(), f.after);
        EXPECT_EQ(f.page->GetPhrase(), wxString::FromUTF8(typed));
    }
}

TEST(PhraseEntryWizardTest, BackKeepsTheQuotationAndAnEmptiedFieldIsRefused)
{
    PhraseFixture f;
    f.page->GetTextCtrl()->ChangeValue("Seize the day");
    test::ClickNext(*f.w);
    test::ClickBack(*f.w);
    EXPECT_EQ(f.w->GetCurrentPage(), f.page);
    EXPECT_EQ(f.page->GetTextCtrl()->GetValue(), "Seize the day");
    f.page->GetTextCtrl()->ChangeValue("");
    test::ModalAnswerer answerer;
    answerer.ThenReturn(wxID_OK);
    test::ClickNext(*f.w);
    EXPECT_EQ(f.w->GetCurrentPage(), f.page);
    // A refused Next leaves the last accepted phrase in place instead of storing the empty one.
    EXPECT_EQ(f.page->GetPhrase(), "Seize the day");
    // Going back needs no quotation.
    test::ClickBack(*f.w);
    EXPECT_EQ(f.w->GetCurrentPage(), f.before);
}

TEST(PreviewPuzzleWizardPageTest, OffersTheOptionOfItsKind)
{
    struct Case
    {
        int kind;
        const char* caption;
        bool ticked;
    };
    const Case cases[] = {{2, "Include Word Bank", false},
                          {8, "Include Word Bank", false},
                          {3, "Words can be placed backwards", true},
                          {11, nullptr, false},
                          {10, nullptr, false},
                          {0, nullptr, false}};
    for (const Case& c : cases)
    {
        Wizard w;
        auto* page = new PreviewPuzzleWizardPage(w.wizard, c.kind);
        const std::vector<wxCheckBox*> boxes = page->GetOptionBox();
        if (!c.caption)
        {
            EXPECT_TRUE(boxes.empty()) << c.kind;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.kind;
        EXPECT_EQ(boxes[0]->GetLabel(), c.caption);
        EXPECT_EQ(boxes[0]->GetValue(), c.ticked);
        EXPECT_NE(page->FindWindow(PreviewPuzzleWizardPage::RegenerateId), nullptr);
    }
}

// A word-list page building puzzles of a size, followed by a preview page.
struct PreviewFixture
{
    explicit PreviewFixture(wxSize size, int kind = 2)
        : log(std::make_shared<test::FakeBuilder::Log>())
    {
        list = new EditWordListDialog(w.wizard, kind);
        // The page takes over the builder, which keeps its own share of the log. The fixture's
        // members are destroyed in reverse, log before w, and that share keeps the log valid
        // meanwhile.
        list->SetPuzzleBuilder(std::make_unique<test::FakeBuilder>(log, true, size));
        preview = new PreviewPuzzleWizardPage(w.wizard, kind);
        list->SetNext(preview);
        preview->SetPrev(list);
        w->GetPageAreaSizer()->Add(list);
        test::StartAt(*w, list);
        list->SetRows({{"CAT", ""}});
    }
    Wizard w;
    std::shared_ptr<test::FakeBuilder::Log> log;
    EditWordListDialog* list;
    PreviewPuzzleWizardPage* preview;
};

TEST(PreviewPuzzleWizardPageTest, ShowsTheBuiltPuzzleWithAnswersScaledToFit)
{
    struct Case
    {
        wxSize size;
        double scale;
    };
    // The expected scale is 400 over the longer side, at most 1: 750 by 500 and 500 by 750 both
    // give about 0.533, 400 by 300 fits exactly, and 120 by 80 is not enlarged.
    const Case cases[] = {
        {{750, 500}, 400.0 / 750}, {{500, 750}, 400.0 / 750}, {{400, 300}, 1.0}, {{120, 80}, 1.0}};
    for (const Case& c : cases)
    {
        PreviewFixture f(c.size);
        test::ClickNext(*f.w);
        ASSERT_EQ(f.w->GetCurrentPage(), f.preview);
        Question* puzzle = f.list->GetCreatedPuzzle();
        EXPECT_EQ(f.preview->GetPuzzle(), puzzle);
        EXPECT_TRUE(puzzle->GetShowAnswer());
        EXPECT_EQ(puzzle->GetX(), 5);
        EXPECT_EQ(puzzle->GetY(), 5);
        EXPECT_DOUBLE_EQ(f.preview->GetPreview()->GetScale(), c.scale);
        EXPECT_EQ(f.preview->GetPreview()->GetNumPreviewQuestions(), 1);
    }
}

TEST(PreviewPuzzleWizardPageTest, BackAndNextShowOnlyTheNewPuzzle)
{
    PreviewFixture f(wxSize(100, 100));
    test::ClickNext(*f.w);
    test::ClickBack(*f.w);
    // The count tells whether the page clears its preview on leaving: a puzzle left from the first
    // visit would make it 2 after the second Next.
    EXPECT_EQ(f.preview->GetPreview()->GetNumPreviewQuestions(), 0)
        << "nothing that the word-list page may replace stays on show";
    test::ClickNext(*f.w);
    EXPECT_EQ(f.preview->GetPreview()->GetNumPreviewQuestions(), 1);
    EXPECT_EQ(f.preview->GetPuzzle(), f.list->GetCreatedPuzzle());
}

TEST(PreviewPuzzleWizardPageTest, RegenerateBuildsTheSamePuzzleAgainAtTheSameScale)
{
    PreviewFixture f(wxSize(800, 200), 3);
    std::vector<bool> seen;
    f.preview->SetRegenerateHook(
        [&seen](Question& puzzle, const std::vector<wxCheckBox*>& options)
        {
            // Regenerate() raises the counter by one, so it equals the number of earlier hook
            // calls only if the hook comes first: 0 with seen empty on the first press, 1 with one
            // entry on the second.
            EXPECT_EQ(static_cast<test::FakePuzzle&>(puzzle).GetRegenerated(),
                      static_cast<int>(seen.size()))
                << "the hook runs before the build";
            seen.push_back(options.at(0)->GetValue());
        });
    test::ClickNext(*f.w);
    auto* puzzle = static_cast<test::FakePuzzle*>(f.list->GetCreatedPuzzle());
    wxWindow* regenerate = f.preview->FindWindow(PreviewPuzzleWizardPage::RegenerateId);
    wxCheckBox* backwards = f.preview->GetOptionBox().at(0);
    test::Click(regenerate);
    backwards->SetValue(false);
    EXPECT_EQ(puzzle->GetRegenerated(), 1) << "unticking alone builds nothing";
    test::Click(regenerate);
    EXPECT_EQ(puzzle->GetRegenerated(), 2);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.list->GetCreatedPuzzle(), puzzle) << "the same object";
    // 400 / 800, the longer side being 800.
    EXPECT_DOUBLE_EQ(f.preview->GetPreview()->GetScale(), 0.5);
}

TEST(WizardPagesTest, TheButtonsStayBelowEveryPageWhenTheWizardIsLaidOutAgain)
{
    // A page's grid asks for a new layout while the user types; the buttons must stay where
    // they are, below the page, on every page of the wizard.
    Wizard w;
    auto* first = new wxWizardPageSimple(w.wizard);
    auto* second = new wxWizardPageSimple(w.wizard);
    auto* third = new wxWizardPageSimple(w.wizard);
    // Chain links both directions and returns the page it was given, so the second call goes on
    // from second.
    first->Chain(second).Chain(third);
    WizardPages::SetUp(*w, first);
    test::StartAt(*w, first);
    for (wxWizardPage* page : {first, second, third})
    {
        ASSERT_EQ(w->GetCurrentPage(), page);
        w->Layout();
        wxWindow* next = w->FindWindow(wxID_FORWARD);
        ASSERT_NE(next, nullptr);
        EXPECT_GE(page->GetSize().y, 400);
        // Both windows are children of the wizard, so their positions share one origin, and the
        // page's y plus its height is its lower edge.
        EXPECT_GE(next->GetPosition().y, page->GetPosition().y + page->GetSize().y);
        // On the last page the same button finishes the wizard, so it is left alone.
        if (page != third)
            test::ClickNext(*w);
    }
}

} // namespace
} // namespace vellomy
