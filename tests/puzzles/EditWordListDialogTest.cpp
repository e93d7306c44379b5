/*
 * Drives the word-list page inside a real wizard: rows go into its grid, buttons are clicked, and
 * the test looks at what the grid holds, what the builder was given and which messages came up.
 * PageFixture supplies the wizard with a fake builder that logs the lists it receives and the
 * puzzles recorded. File dialogs are answered by a handler shared by the whole program, and
 * message boxes by a ModalAnswerer, which must be set up before the click that raises them.
 * Saving, opening and building are thus checked without a user.
 */
#include "puzzles/EditWordListDialog.h"

#include "KeepTitle.h"
#include "WizardTestSupport.h"
#include "puzzles/PuzzleKind.h"
#include "puzzles/ShownValue.h"
#include "puzzles/WordListCellEditor.h"
#include "puzzles/WordListFileDialogs.h"
#include "support/Desktop.h"
#include "support/FileBytes.h"
#include "support/ModalRun.h"
#include "support/TempDir.h"
#include "support/TimeLimit.h"
#include "support/WordListGrid.h"

#include "support/TestData.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace vellomy
{
namespace
{

using Rows = std::vector<WordRow>;

// A wizard holding one word-list page of a kind, started on that page.
struct PageFixture
{
    // The order matters: the page needs its builder and its neighbours before the wizard starts on
    // it. The following page is there so that Next has somewhere to go when a build succeeds.
    explicit PageFixture(int kind, bool removesBlanks = true, wxSize size = wxSize(100, 100))
        : log(std::make_shared<test::FakeBuilder::Log>())
    {
        wizard = new wxWizard(nullptr, wxID_ANY, "test");
        page = new EditWordListDialog(wizard, kind);
        auto owned = std::make_unique<test::FakeBuilder>(log, removesBlanks, size);
        // The plain pointer is taken before ownership moves to the page, so that a test can still
        // switch the builder to failing.
        builder = owned.get();
        page->SetPuzzleBuilder(std::move(owned));
        next = new wxWizardPageSimple(wizard);
        page->SetNext(next);
        next->SetPrev(page);
        wizard->GetPageAreaSizer()->Add(page);
        test::StartAt(*wizard, page);
    }
    // The pages are children of the wizard and go with it, and the page takes its builder and last
    // puzzle along.
    ~PageFixture() { delete wizard; }

    bool OnPage() const { return wizard->GetCurrentPage() == page; }

    wxWizard* wizard;
    EditWordListDialog* page;
    wxWizardPageSimple* next;
    test::FakeBuilder* builder;
    // Shared with the builder, so the test reads the same lists and records that the builder
    // writes.
    std::shared_ptr<test::FakeBuilder::Log> log;
};

// Answers the word-list file dialogs for the life of the object.
struct FileAnswer
{
    // Installs a handler that returns the path instead of showing the dialog; an empty path stands
    // for Cancel. When a title is given, it receives message, wildcard, folder and file name
    // joined by bars. The string is written through a pointer and must outlive this object.
    explicit FileAnswer(wxString path, wxString* title = nullptr)
    {
        WordListFileDialogs::SetAnswer(
            [path, title](wxFileDialog& dialog)
            {
                if (title)
                    *title = dialog.GetMessage() + "|" + dialog.GetWildcard() + "|" +
                             dialog.GetDirectory() + "|" + dialog.GetFilename();
                return FilePath::FromText(path);
            });
    }
    // This clears the handler and does not bring back an earlier one, so of two objects alive
    // together the first to go leaves both without an answer.
    ~FileAnswer() { WordListFileDialogs::SetAnswer(nullptr); }
};

void Press(EditWordListDialog& page, int id)
{
    // An unknown id ends only this helper, not the calling test, so the test's own expectations
    // fail after it.
    auto* button = dynamic_cast<wxButton*>(page.FindWindow(id));
    ASSERT_NE(button, nullptr);
    test::Click(button);
}

/// Opens the cell's editor as a double click does; its text control, or null.
wxTextCtrl* EditCell(EditWordListDialog& page, int row, int col)
{
    // Null also means that the cell did not open at once, as happens with a value too long for the
    // editor, where a question comes first.
    wxGrid* grid = page.GetGrid();
    grid->SetGridCursor(row, col);
    grid->EnableCellEditControl();
    if (!grid->IsCellEditControlShown())
        return nullptr;
    wxGridCellEditor* editor = grid->GetCellEditor(row, col);
    auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    // GetCellEditor hands out a counted reference, which is given back here. The text control
    // stays valid because the grid still holds the editor.
    editor->DecRef();
    return text;
}

/// A cell of the grid as its renderer draws it into a picture of `size`, or as `renderer` draws
/// it when one is given.
wxImage DrawCell(wxGrid& grid, int row, int col, const wxSize& size,
                 wxGridCellRenderer* renderer = nullptr)
{
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        const wxGridCellAttrPtr attr = grid.GetOrCreateCellAttrPtr(row, col);
        // The cell's own renderer is a counted reference that the pointer gives back. One passed
        // in by the caller is used but not released.
        const wxGridCellRendererPtr own(grid.GetCellRenderer(row, col));
        (renderer ? renderer : own.get())->Draw(grid, *attr, dc, wxRect(size), row, col, false);
    }
    return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // The sizes are compared first; otherwise the byte comparison, three bytes a pixel, could run
    // past the end of the smaller picture.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

TEST(EditWordListDialogTest, GridAndButtonsAsTheUserSeesThem)
{
    PageFixture f(KindCrossword);
    wxGrid* grid = f.page->GetGrid();
    // The ids are written out as numbers, here and for the buttons, so a changed constant shows
    // even though the page and its other tests would still agree with each other.
    EXPECT_EQ(grid->GetId(), 233);
    EXPECT_EQ(grid->GetNumberRows(), 60);
    EXPECT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(grid->GetColLabelValue(0), "Word");
    EXPECT_EQ(grid->GetColLabelValue(1), "Clue");
    EXPECT_EQ(grid->GetDefaultRowSize(), 25);
    EXPECT_EQ(grid->GetDefaultColSize(), 230);
    EXPECT_EQ(grid->GetDefaultCellFont().GetPointSize(), 12);
    EXPECT_EQ(grid->GetDefaultCellFont().GetFamily(), wxFONTFAMILY_ROMAN);
    const std::pair<int, const char*> buttons[] = {
        {239, "Check Spelling"}, {235, "Open Word List"}, {236, "Save Word List"}};
    for (const auto& [id, label] : buttons)
    {
        auto* button = dynamic_cast<wxButton*>(f.page->FindWindow(id));
        ASSERT_NE(button, nullptr) << label;
        EXPECT_EQ(button->GetLabel(), label);
    }
}

TEST(EditWordListDialogTest, ListsThatCannotBeBuiltKeepTheUserOnThePage)
{
    struct Case
    {
        Rows rows;
        const char* message;
        const char* caption;
    };
    // Each first row breaks one rule by the smallest step: 31 letters where 30 are allowed, words
    // of nothing but blanks, a clue of 2001 characters where 2000 are allowed. The valid row CAT
    // does not rescue its list. Rows with a clue but no word count as empty, so that case gets the
    // message about an empty list.
    const Case cases[] = {
        {{{wxString(31, 'A'), "too long"}, {"CAT", ""}},
         "Due to spacing, one or more or you words is too long to fit in a puzzle. Please limit "
         "words to 30 characters. Clues may have up to 2000 characters.\n\nRow 1: "
         "\"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\" has 31 characters.",
         "Error"},
        {{{"", "a clue alone"}, {"   ", "blanks alone"}},
         "Cannot create a puzzle from an empty word list.",
         "Error."},
        {{{"NILE", wxString(2001, 'c')}, {"CAT", ""}},
         "One or more of your clues is too long for a puzzle. Please limit clues to 2000 "
         "characters.\n\nRow 1: the clue of \"NILE\" has 2001 characters.",
         "Error"},
    };
    for (const Case& c : cases)
    {
        PageFixture f(KindCrossword);
        f.page->SetRows(c.rows);
        wxString caption;
        test::ModalAnswerer answerer;
        answerer.Then(test::KeepTitle(caption));
        test::ClickNext(*f.wizard);
        EXPECT_EQ(answerer.Seen(), std::vector<wxString>{c.message});
        EXPECT_EQ(caption, c.caption);
        EXPECT_TRUE(f.OnPage());
        // The list is refused before the builder sees it, so nothing is built and thrown away.
        EXPECT_TRUE(f.log->lists.empty());
        EXPECT_EQ(test::GridRows(*f.page)[0], c.rows[0]) << "the grid is left as it was";
    }
}

TEST(EditWordListDialogTest, GoingBackChecksNothing)
{
    PageFixture f(KindCrossword);
    auto* before = new wxWizardPageSimple(f.wizard);
    f.page->SetPrev(before);
    // A word of 40 letters would be refused on Next, so reaching the earlier page without a
    // message shows that Back does not check the rows.
    f.page->SetRows({{wxString(40, 'A'), ""}});
    test::ModalAnswerer none; // any message fails the test
    test::ClickBack(*f.wizard);
    EXPECT_EQ(f.wizard->GetCurrentPage(), before);
    EXPECT_TRUE(f.log->lists.empty());
}

TEST(EditWordListDialogTest, BuildsFromTheListWithBlanksRemovedForItsKind)
{
    // With blanks removed, ICE CREAM turns into ICECREAM and meets the second row; the first one
    // wins, and its clue loses the trailing blank. Apple and apple differ in case and both stay,
    // which leaves three entries. With blanks kept, the four words are all different.
    const Rows rows = {
        {"ICE CREAM", "cold "}, {"ICECREAM", "second"}, {"Apple", ""}, {"apple", ""}};
    {
        PageFixture f(KindCrossword, true);
        f.page->SetRows(rows);
        test::ClickNext(*f.wizard);
        EXPECT_EQ(f.wizard->GetCurrentPage(), f.next);
        ASSERT_EQ(f.log->lists.size(), 1u);
        EXPECT_EQ(f.log->lists[0], (WordList{{"ICECREAM", "cold"}, {"Apple", ""}, {"apple", ""}}));
        EXPECT_EQ(f.page->GetWordList(), f.log->lists[0]);
    }
    {
        PageFixture f(KindQuotation, false);
        f.page->SetRows(rows);
        test::ClickNext(*f.wizard);
        ASSERT_EQ(f.log->lists.size(), 1u);
        EXPECT_EQ(f.log->lists[0].count("ICE CREAM"), 1u);
        EXPECT_EQ(f.log->lists[0].size(), 4u);
    }
}

TEST(EditWordListDialogTest, EachBuildReplacesTheLastAndTheWizardKeepsOnlyALivePuzzle)
{
    // Counting from here keeps puzzles that exist outside this test out of the sums.
    const int aliveBefore = test::FakePuzzle::Alive();
    {
        PageFixture f(KindCrossword);
        f.page->SetRows({{"CAT", "pet"}});
        test::ClickNext(*f.wizard);
        Puzzle* first = f.page->GetCreatedPuzzle();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(f.log->recorded, std::vector<Puzzle*>{first});

        // Going back and forward again builds anew although the rows have not changed.
        test::ClickBack(*f.wizard);
        test::ClickNext(*f.wizard);
        Puzzle* second = f.page->GetCreatedPuzzle();
        EXPECT_EQ(test::FakePuzzle::Alive(), aliveBefore + 1) << "the first puzzle is gone";
        // The wizard forgets the first puzzle before it goes, then records the second.
        EXPECT_EQ(f.log->recorded, (std::vector<Puzzle*>{first, nullptr, second}));

        // A failed build: the message, the user stays, and the wizard holds no puzzle.
        test::ClickBack(*f.wizard);
        // From here the builder reports failure. The page still replaces its last puzzle with the
        // failed one, so one puzzle is alive, but the wizard is told null and cannot finish with
        // it.
        f.builder->fail = true;
        test::ModalAnswerer answerer;
        answerer.ThenReturn(wxID_OK);
        test::ClickNext(*f.wizard);
        EXPECT_EQ(answerer.Seen(), std::vector<wxString>{"could not build"});
        EXPECT_TRUE(f.OnPage());
        EXPECT_EQ(f.log->recorded.back(), nullptr);
        EXPECT_NE(f.page->GetCreatedPuzzle(), nullptr) << "the failed puzzle stays the last built";
        EXPECT_EQ(test::FakePuzzle::Alive(), aliveBefore + 1);

        // Released puzzles leave the page; others are refused.
        f.builder->fail = false;
        // No step back is needed first, since the failed build left the user on this page.
        test::ClickNext(*f.wizard);
        Puzzle* third = f.page->GetCreatedPuzzle();
        {
            // The block ends this puzzle before the living ones are counted again.
            test::FakePuzzle other(1, 1);
            EXPECT_EQ(f.page->ReleasePuzzle(&other), nullptr);
        }
        EXPECT_EQ(f.page->ReleasePuzzle(nullptr), nullptr);
        // Ownership passes to the caller, and the page forgets the puzzle at the same moment, so
        // it is not deleted twice.
        std::unique_ptr<Puzzle> taken = f.page->ReleasePuzzle(third);
        EXPECT_EQ(taken.get(), third);
        EXPECT_EQ(f.page->GetCreatedPuzzle(), nullptr);
        taken.reset();
        EXPECT_EQ(test::FakePuzzle::Alive(), aliveBefore);

        // Builds one more puzzle that nobody takes, for the check after the block.
        test::ClickBack(*f.wizard);
        test::ClickNext(*f.wizard);
    }
    EXPECT_EQ(test::FakePuzzle::Alive(), aliveBefore) << "a puzzle never taken goes with the page";
}

TEST(EditWordListDialogTest, TextBeingTypedIntoACellCounts)
{
    PageFixture f(KindCrossword);
    wxTextCtrl* text = EditCell(*f.page, 0, 0);
    ASSERT_NE(text, nullptr);
    // The editor is still open when Next is clicked, so the text is not yet in the grid. The page
    // has to commit the edit before it reads the rows, or the list would be empty and the build
    // refused.
    text->ChangeValue("TYPED");
    test::ClickNext(*f.wizard);
    ASSERT_EQ(f.log->lists.size(), 1u);
    EXPECT_EQ(f.log->lists[0], (WordList{{"TYPED", ""}}));
}

TEST(EditWordListDialogTest, OpensAWordListFileIntoTheGrid)
{
    PageFixture f(KindCrossword);
    // Old rows with a gap between them: opening a file must replace the whole grid, not only fill
    // the free rows.
    f.page->SetRows({{"OLD", "row"}, {"", ""}, {"ROW3", ""}});
    wxString title;
    FileAnswer file(vellomy::test::TestDataDir() + "/puzzles/mixed.csv", &title);
    test::ModalAnswerer answerer;
    answerer.ThenReturn(wxID_OK);
    Press(*f.page, EditWordListDialog::OpenId);
    EXPECT_EQ(title, "Open|Comma Separated Values (*.csv)|*.csv;*.CSV|" +
                         WordListFileDialogs::GetDefaultFolder() + "|");
    EXPECT_TRUE(WordListFileDialogs::GetDefaultFolder().EndsWith("/Vellomy"));
    EXPECT_EQ(answerer.Seen(),
              std::vector<wxString>{"Some lines of the word list were not loaded:\n\nLine 5: it "
                                    "has a clue but no word.\nLine 7: \"CAT\" is already in the "
                                    "list.\n\nCorrect the file and open it again to change "
                                    "what was loaded."});
    // The rows keep the order of the file, with DOG before BAT. Doubled quotes are read as one
    // quote, and blanks around an unquoted clue are kept.
    const Rows rows = test::GridRows(*f.page);
    const Rows expected = {{"CAT", "A pet that purrs"},
                           {"DOG", "Barks"},
                           {"ICE CREAM", ""},
                           {"say \"hi\"", "A \"greeting\", twice"},
                           {"BAT", "  unquoted clue  "},
                           {"LAST", ""}};
    // Seven rows are compared, the six loaded ones and a blank one, so a line that should have
    // been skipped would show up as a seventh word.
    EXPECT_EQ(Rows(rows.begin(), rows.begin() + 7),
              [&]
              {
                  Rows r = expected;
                  r.push_back({"", ""});
                  return r;
              }());
    EXPECT_EQ(f.page->GetWordList().size(), 6u);
}

// Lists made by other programs lost or garbled words: a long clue was cut, one stray byte read
// the whole list as Windows-1252, a clue over two lines gave a bogus word, a quote left open
// joined the lines after it, control characters stayed in clues, and a picture gave rows of NUL
// bytes. Each is opened and saved again: the user is told what was read otherwise,
// and the file saved holds every character read.
TEST(EditWordListDialogTest, ListsFromOtherProgramsOpenAndSaveAgainWithNothingLost)
{
    const auto fixture = [](const char* name)
    { return wxString(test::TestDataDir()) + "/puzzles/" + name; };
    const std::string longClueBytes = test::FileBytes(fixture("long-clue.csv"));
    // The quoted word, the comma and the opening quote are 8 characters, so the clue starts 8 past
    // the match. The check below finds the closing quote and line end right after 7000 more, which
    // proves the length the message has to name.
    const std::string longClue = longClueBytes.substr(longClueBytes.find("\"NILE\",\"") + 8, 7000);
    ASSERT_EQ(longClueBytes.substr(longClueBytes.find("\"NILE\",\"") + 8 + 7000, 3), "\"\r\n");
    // For one file: the message shown on opening, the rows then at the top of the grid, and the
    // bytes that saving those rows writes.
    struct Case
    {
        const char* file;
        wxString message;
        Rows rows;
        std::string saved;
    };
    // Saving writes UTF-8 with quotes around each value and CRLF line ends, in list order: BELL,
    // OWL, BOWL are read in that order but saved as BELL, BOWL, OWL. The last e of brûlée is
    // written \x65 because a plain e would be taken into the escape before it. The file that is
    // refused leaves the row KEEP, which is then what gets saved.
    const Case cases[] = {
        {"long-clue.csv",
         "Some clues are longer than a puzzle takes:\n\nLine 2: the clue of \"NILE\" has 7000 "
         "characters.\n\nA puzzle takes clues of at most 2000 characters: shorten these before "
         "you go on. Saving the list keeps them whole.",
         {{"AMAZON", "A river of South America"},
          {"NILE", longClue},
          {"VOLGA", "Longest river of Europe"}},
         longClueBytes},
        {"one-stray-byte.csv",
         "Some lines of the word list were not read as written:\n\nLine 3: it is not UTF-8, so "
         "it was read as Windows-1252.\n\nCheck their words and clues before you go on: saving the "
         "list writes them as "
         "they now stand.",
         {{"CAFE", wxString::FromUTF8("Café au lait")},
          {"CREME", wxString::FromUTF8("Crème brûlée")},
          {"ITS", wxString::FromUTF8("It’s mine")},
          {"NAIVE", wxString::FromUTF8("A naïve idea")}},
         "\"CAFE\",\"Caf\xC3\xA9 au lait\"\r\n\"CREME\",\"Cr\xC3\xA8me "
         "br\xC3\xBBl\xC3\xA9\x65\"\r\n"
         "\"ITS\",\"It\xE2\x80\x99s mine\"\r\n\"NAIVE\",\"A na\xC3\xAFve idea\"\r\n"},
        {"multi-line-clue.csv",
         "Some lines of the word list were not read as written:\n\nLines 2 to 3: a quoted value "
         "runs over them; its line ends were read as blanks.\n\nCheck their words and clues before "
         "you go on: saving the list writes them as "
         "they now stand.",
         {{"CAT", "A pet that purrs"}, {"OWL", "Hoots at night line two"}, {"RAT", "Gnaws"}},
         "\"CAT\",\"A pet that purrs\"\r\n\"OWL\",\"Hoots at night line two\"\r\n"
         "\"RAT\",\"Gnaws\"\r\n"},
        {"picture-renamed.csv",
         "Could not open the word list.\n\nThe file \"" + fixture("picture-renamed.csv") +
             "\" is not a word list: line 3 holds the control character NUL, which no text "
             "holds. Choose a word list saved as text, such as a CSV file, or save it as one in "
             "the program that made it.",
         {{"KEEP", "me"}},
         "\"KEEP\",\"me\"\r\n"},
        // The quote that CHERRY's clue never closes made CHERRY and DATE one word.
        {"unclosed-quote.csv",
         "Some lines of the word list were not read as written:\n\nLine 3: the quote that opens "
         "its clue is never closed, so the clue runs to the end of the line.\n\nCheck their words "
         "and clues before you go on: saving the list writes them as "
         "they now stand.",
         {{"APPLE", "A red fruit"},
          {"BANANA", "A long yellow fruit"},
          {"CHERRY", "A small red fruit"},
          {"DATE", "A sweet brown fruit"},
          {"ELDER", "A tree with white flowers"},
          {"FIG", "A soft sweet fruit"},
          {"GRAPE", "It grows on a vine"}},
         "\"APPLE\",\"A red fruit\"\r\n\"BANANA\",\"A long yellow fruit\"\r\n"
         "\"CHERRY\",\"A small red fruit\"\r\n\"DATE\",\"A sweet brown fruit\"\r\n"
         "\"ELDER\",\"A tree with white flowers\"\r\n\"FIG\",\"A soft sweet fruit\"\r\n"
         "\"GRAPE\",\"It grows on a vine\"\r\n"},
        // Control characters in clues reached the clue boxes, which print them as boxes.
        {"control-characters.csv",
         "Some lines of the word list were not read as written:\n\nLine 1: its clue held "
         "control characters, which were left out.\nLine 2: its clue held control characters, "
         "which were left out.\nLine 3: its word held control characters, which were left "
         "out.\n\nCheck their words and clues before you go on: saving the list writes them as "
         "they now stand.",
         {{"BELL", "Rings on the hour"}, {"OWL", "Hoots at night"}, {"BOWL", "A deep dish"}},
         "\"BELL\",\"Rings on the hour\"\r\n\"BOWL\",\"A deep dish\"\r\n"
         "\"OWL\",\"Hoots at night\"\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        PageFixture f(KindCrossword);
        // A row to recognise: an accepted file must replace it and a refused one must leave it
        // alone.
        f.page->SetRows({{"KEEP", "me"}});
        {
            FileAnswer open(fixture(c.file));
            test::ModalAnswerer answerer;
            answerer.ThenReturn(wxID_OK);
            Press(*f.page, EditWordListDialog::OpenId);
            const std::vector<wxString> told =
                c.message.empty() ? std::vector<wxString>{} : std::vector<wxString>{c.message};
            EXPECT_EQ(answerer.Seen(), told);
        }
        const Rows rows = test::GridRows(*f.page);
        EXPECT_EQ(Rows(rows.begin(), rows.begin() + c.rows.size()), c.rows);
        // A blank row must follow the last expected one, so broken lines cannot have added words
        // of their own.
        EXPECT_EQ(rows[c.rows.size()], (WordRow{"", ""}));

        test::TempDir temp;
        {
            FileAnswer save(temp.Path() + "/again.csv");
            // No answer is queued, so saving has to go through without a message, even with a clue
            // of 7000 characters that no puzzle takes.
            test::ModalAnswerer none;
            Press(*f.page, EditWordListDialog::SaveId);
        }
        EXPECT_EQ(test::FileBytes(temp.Path() + "/again.csv"), c.saved);
    }
}

// Typing stopped at 2,000 characters without a sign; now the clue is kept as typed and the
// page says why it builds no puzzle.
TEST(EditWordListDialogTest, ALongTypedClueIsKeptAndNamedWhenThePuzzleIsBuilt)
{
    PageFixture f(KindCrossword);
    f.page->SetRows({{"NILE", ""}});
    wxTextCtrl* text = EditCell(*f.page, 0, 1);
    ASSERT_NE(text, nullptr);
    const wxString typed(2500, 'r');
    // WriteText enters the text at the cursor as typing does, so a length limit on the control
    // would cut it to fewer than 2500 characters.
    text->WriteText(typed);
    EXPECT_EQ(text->GetValue(), typed);
    test::ModalAnswerer answerer;
    answerer.ThenReturn(wxID_OK);
    // Next first commits the open editor and then refuses the clue, which is why the grid holds
    // the typed text afterwards.
    test::ClickNext(*f.wizard);
    EXPECT_EQ(answerer.Seen(), std::vector<wxString>{WordListRows::ClueTooLongMessage +
                                                     "\n\nRow 1: the clue of \"NILE\" has "
                                                     "2500 characters."});
    EXPECT_TRUE(f.OnPage());
    EXPECT_EQ(test::GridRows(*f.page)[0], (WordRow{"NILE", typed}));
}

// A clue of megabytes was measured whole at every paint of the grid: each repaint of the page
// took 42 s. The cell draws the clue's start, ended by "…" where the cell cuts it.
TEST(EditWordListDialogTest, ACellDrawsALongValueByItsStart)
{
    PageFixture f(KindCrossword);
    wxString clue;
    // Grows the clue to the largest size a word-list file may have, so that drawing is timed on
    // the longest clue a file could bring.
    while (clue.length() < TextLines::MaxFileBytes)
        clue += "lorem ipsum ";
    f.page->SetRows({{"word", clue}});
    wxGrid& grid = *f.page->GetGrid();
    const wxSize cell(grid.GetColSize(1), grid.GetRowSize(0));
    wxImage whole;
    {
        const test::TimeLimit limit("drawing a cell of 8 MiB", std::chrono::seconds(10));
        whole = DrawCell(grid, 0, 1, cell);
    }
    EXPECT_EQ(test::GridRows(*f.page)[0].clue, clue) << "the cell keeps its value whole";

    // The first 300 characters are more than the cell shows, so they must give the same picture as
    // the whole clue.
    f.page->SetRows({{"word", clue.Left(300)}});
    EXPECT_TRUE(SamePixels(whole, DrawCell(grid, 0, 1, cell)));
    wxGridCellStringRenderer clipping;
    // The stock renderer in this mode just cuts the text at the cell's edge. A picture equal to
    // that one would mean that the cell gives no sign of the text going on.
    grid.SetDefaultCellFitMode(wxGridFitMode::Clip());
    EXPECT_FALSE(SamePixels(whole, DrawCell(grid, 0, 1, cell, &clipping)))
        << "the end of the cell shows that the clue goes on";
}

// GTK's entry holds 65,535 characters: opening a longer clue's cell and leaving it cut the clue
// there, and an edit made the clue the editor's start, a literal "…" and what was typed. A value
// longer than the editor holds opens only when the user chooses to cut it, in words that say how
// much; otherwise it stays whole.
TEST(EditWordListDialogTest, AValueLongerThanTheEditorHoldsIsCutOnlyWhenTheUserSaysSo)
{
    // The limit is 60000, so the clue has 100000 characters. The part beyond the limit is made of
    // another letter, so whatever survives of it can be seen in the result.
    const size_t most = WordListCellEditor::MostCharacters;
    const wxString clue = wxString(most, 'c') + wxString(40000, 'd');
    struct Case
    {
        const char* what;
        int answer;
        wxString kept;
    };
    const Case cases[] = {
        {"left whole", wxID_NO, clue},
        {"cut and edited", wxID_YES, wxString(most - 1, 'c') + "Z"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PageFixture f(KindCrossword);
        f.page->SetRows({{"word", clue}});
        test::ModalAnswerer answerer;
        wxString caption;
        answerer.Then(
            [&](wxDialog* dialog)
            {
                caption = dialog->GetTitle();
                return c.answer;
            });
        EXPECT_EQ(EditCell(*f.page, 0, 1), nullptr) << "not before the question";
        // The question comes up only after the call that opens the cell has returned, so EditCell
        // finds no editor. Waiting runs the event loop until the queued answer has been used.
        EXPECT_TRUE(test::WaitFor([&] { return answerer.Pending() == 0; }));
        EXPECT_EQ(answerer.Seen(),
                  std::vector<wxString>{"The clue in row 1 has 100000 characters, more than a "
                                        "cell can edit (60000).\n\nCut and Edit shows its first "
                                        "60000 characters; keeping your edit then cuts the other "
                                        "40000 characters from the clue. Leave Whole keeps the "
                                        "clue as it is."});
        EXPECT_EQ(caption, "Long Clue");
        wxGrid& grid = *f.page->GetGrid();
        if (c.answer == wxID_YES)
        {
            ASSERT_TRUE(grid.IsCellEditControlShown());
            // EditCell returned null before the question, so the text control has to be fetched
            // again now that the editor is open.
            wxGridCellEditor* editor = grid.GetCellEditor(0, 1);
            auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
            editor->DecRef();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetValue(), wxString(most, 'c')) << "no \"…\" in what is edited";
            // Removing one character makes room for the Z: 59999 times c and the Z are 60000
            // again, and the 40000 times d are gone.
            text->Remove(most - 1, most); // the editor is full
            text->SetInsertionPointEnd();
            text->WriteText("Z");
        }
        else
            EXPECT_FALSE(grid.IsCellEditControlShown());
        // After Leave Whole no editor is open, and committing must then change nothing.
        f.page->CommitCellEdit();
        EXPECT_EQ(test::GridRows(*f.page)[0], (WordRow{"word", c.kept}));
    }
}

// A value one character too long was said to lose "the other 1 characters".
TEST(EditWordListDialogTest, TheQuestionBeforeACutCountsWhatTheCutTakes)
{
    const struct
    {
        int col;
        size_t length;
        const char* question;
    } cases[] = {
        {1, 60001,
         "The clue in row 3 has 60001 characters, more than a cell can edit (60000).\n\nCut and "
         "Edit shows its first 60000 characters; keeping your edit then cuts the other 1 "
         "character from the clue. Leave Whole keeps the clue as it is."},
        {0, 60002,
         "The word in row 3 has 60002 characters, more than a cell can edit (60000).\n\nCut and "
         "Edit shows its first 60000 characters; keeping your edit then cuts the other 2 "
         "characters from the word. Leave Whole keeps the word as it is."},
    };
    // The row is passed counted from 0 and named from 1, so 2 gives row 3. Column 0 is called the
    // word and column 1 the clue. A length of 60001 loses 1 character, in the singular, and 60002
    // loses 2.
    for (const auto& c : cases)
        EXPECT_EQ(EditWordListDialog::CutQuestion(2, c.col, c.length), c.question);
}

// Opened and left, or left unchanged, a long value stays whole; an edit of another cell on its
// row leaves it whole too.
TEST(EditWordListDialogTest, ALongValueOpenedAndLeftUnchangedStaysWhole)
{
    PageFixture f(KindCrossword);
    const wxString clue(100000, 'c');
    f.page->SetRows({{"word", clue}});
    test::ModalAnswerer answerer;
    // The user agrees to the cut but then types nothing. The editor holds only the first 60000
    // characters, so committing it must not write them back over the 100000.
    answerer.ThenReturn(wxID_YES);
    EditCell(*f.page, 0, 1);
    ASSERT_TRUE(test::WaitFor([&] { return f.page->GetGrid()->IsCellEditControlShown(); }));
    f.page->CommitCellEdit();
    EXPECT_EQ(test::GridRows(*f.page)[0].clue, clue);

    wxTextCtrl* text = EditCell(*f.page, 0, 0);
    ASSERT_NE(text, nullptr) << "a short value opens at once";
    // Only the word is edited, yet the commit must leave the long clue beside it untouched.
    text->SetValue("words");
    f.page->CommitCellEdit();
    EXPECT_EQ(test::GridRows(*f.page)[0], (WordRow{"words", clue}));
}

TEST(EditWordListDialogTest, AFileThatCannotBeReadLeavesTheGridAsItWas)
{
    PageFixture f(KindCrossword);
    f.page->SetRows({{"KEEP", "me"}});
    test::TempDir folder;
    // The folder exists but is empty, so the system's own reason, no such file, ends up in the
    // message.
    FileAnswer file(folder.Path() + "/missing.csv");
    test::ModalAnswerer answerer;
    wxString caption;
    answerer.Then(test::KeepTitle(caption));
    Press(*f.page, EditWordListDialog::OpenId);
    EXPECT_EQ(answerer.Seen(),
              std::vector<wxString>{"Could not open the word list.\n\nThe file \"" + folder.Path() +
                                    "/missing.csv\" could not be opened: No such file or "
                                    "directory. Check that it was not moved, renamed or "
                                    "deleted, or choose another file."});
    EXPECT_EQ(caption, "Error");
    EXPECT_EQ(test::GridRows(*f.page)[0], (WordRow{"KEEP", "me"}));

    // Cancelling the file dialog changes nothing either.
    FileAnswer cancel("");
    // The empty path acts as Cancel, and no answer is queued for a message.
    Press(*f.page, EditWordListDialog::OpenId);
    EXPECT_EQ(test::GridRows(*f.page)[0], (WordRow{"KEEP", "me"}));
}

TEST(EditWordListDialogTest, SavesEveryWordInListOrderWithTheExtensionAdded)
{
    PageFixture f(KindCrossword);
    const wxString longWord(31, 'L');
    // The list is written in its sorted order, capitals before small letters, so the word of L's
    // comes first, then cat, then dog. Being one letter too long for a puzzle does not keep a word
    // from being saved.
    f.page->SetRows({{"dog", "Barks"}, {"cat", "Says \"meow\""}, {longWord, "kept"}, {"", ""}});
    test::TempDir temp;
    const wxString folder = temp.Path();
    wxString title;
    FileAnswer file(folder + "/animals", &title);
    test::ModalAnswerer none;
    Press(*f.page, EditWordListDialog::SaveId);
    EXPECT_EQ(title, "Save Word List|Comma Separated Values (*.csv)|*.csv;*.CSV|" +
                         WordListFileDialogs::GetDefaultFolder() + "|mywordlist");
    // The path was given without an extension, so the file is looked for under the one added.
    // Quotes inside a clue are doubled.
    EXPECT_EQ(test::FileBytes(folder + "/animals.csv"),
              "\"" + std::string(31, 'L') +
                  "\",\"kept\"\r\n\"cat\",\"Says \"\"meow\"\"\"\r\n\"dog\",\"Barks\"\r\n");

    // Read back, the grid holds the same words and clues (in list order).
    wxString error;
    wxString notice;
    ASSERT_TRUE(f.page->ReadInWordList(FilePath::FromText(folder + "/animals.csv"), error, notice));
    EXPECT_EQ(notice, "");
    // The word of L's takes row 0, so cat, which was also second before saving, is found at index
    // 1.
    EXPECT_EQ(test::GridRows(*f.page)[1], (WordRow{"cat", "Says \"meow\""}));
}

TEST(EditWordListDialogTest, AnEmptyListIsNotSaved)
{
    PageFixture f(KindCrossword);
    // A word of blanks counts as no word, so the list is empty despite the clue.
    f.page->SetRows({{"  ", "clue only"}});
    wxString title;
    // The path is never used; the answer is there only to record a dialog if one should open,
    // which would fill the title.
    FileAnswer file("/should/not/be/asked", &title);
    test::ModalAnswerer answerer;
    wxString caption;
    answerer.Then(test::KeepTitle(caption));
    Press(*f.page, EditWordListDialog::SaveId);
    EXPECT_EQ(answerer.Seen(), std::vector<wxString>{"Cannot save empty word list."});
    EXPECT_EQ(caption, "Error: Empty List");
    EXPECT_EQ(title, "") << "no file dialog";
}

TEST(EditWordListDialogTest, AFailedSaveSaysSo)
{
    PageFixture f(KindCrossword);
    f.page->SetRows({{"CAT", ""}});
    FileAnswer file("/no/such/folder/list.csv");
    test::ModalAnswerer answerer;
    answerer.ThenReturn(wxID_OK);
    Press(*f.page, EditWordListDialog::SaveId);
    EXPECT_EQ(answerer.Seen(),
              std::vector<wxString>{"Could not save the word list.\n\nThe file could not be "
                                    "written: the folder no longer exists. Save it again in "
                                    "another folder."});
}

} // namespace
} // namespace vellomy

namespace vellomy
{
namespace
{

TEST(EditWordListDialogTest, SaveAsksBeforeReplacingAFileUnderTheAddedExtension)
{
    PageFixture f(KindCrossword);
    f.page->SetRows({{"CAT", "new"}});
    test::TempDir folder;
    const wxString existing = folder.Put("pets.csv", "\"DOG\",\"old\"\r\n");
    int asked = 0;
    // Set directly and not through FileAnswer, because the answer changes with the count: a path
    // without extension first, an empty path for Cancel after that. The file in the way is
    // pets.csv, so the page has to check the name with the extension added.
    WordListFileDialogs::SetAnswer(
        [&](wxFileDialog&)
        {
            // The second time round the user cancels.
            return ++asked == 1 ? FilePath::FromText(folder.Path() + "/pets") : FilePath();
        });
    test::ModalAnswerer answerer;
    answerer.ThenReturn(wxID_NO);
    Press(*f.page, EditWordListDialog::SaveId);
    EXPECT_EQ(answerer.Seen(), std::vector<wxString>{"A file named \"pets.csv\" already exists. "
                                                     "Do you want to replace it?"});
    EXPECT_EQ(asked, 2) << "No returns to the file dialog";
    EXPECT_EQ(test::FileBytes(existing), "\"DOG\",\"old\"\r\n");

    // The count starts over, so the dialog gives the path again. This time the question is
    // answered with Yes and the old contents are replaced.
    asked = 0;
    answerer.ThenReturn(wxID_YES);
    Press(*f.page, EditWordListDialog::SaveId);
    EXPECT_EQ(test::FileBytes(existing), "\"CAT\",\"new\"\r\n");
    // The handler refers to local variables of this test and must be gone before they are.
    WordListFileDialogs::SetAnswer(nullptr);
}

} // namespace
} // namespace vellomy
