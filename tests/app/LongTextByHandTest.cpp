// A box of millions of characters in Latin, Cyrillic, Arabic and Chinese letters, edited by hand
// on the real main window: a letter typed at its start goes into the long run in place, one at its
// end after Ctrl+End, Ctrl+Z and Ctrl+Y take the last back and bring it again; the whole text
// deleted comes back with the first Ctrl+Z; and the file saved and opened again holds exactly the
// text with the letters where they were typed.
#include "ByHandFixture.h"
#include "MenuKeys.h"
#include "document/TextObject.h"
#include "support/FileBytes.h"
#include "support/HandDriver.h"
#include "support/HostileRichText.h"
#include "support/ModalRun.h"
#include "support/Prose.h"
#include "textbox/CustomRichTextCtrl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vellomy
{
namespace
{

constexpr size_t Characters = 2000000;
constexpr int FileMenu = 0;

// Where two long texts first differ, and their lengths: a failure names that much of them.
template <typename Text> testing::AssertionResult Same(const Text& got, const Text& expected)
{
    if (got == expected)
        return testing::AssertionSuccess();
    const auto differs = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    return testing::AssertionFailure()
           << got.length() << " characters where " << expected.length()
           << " were expected; the first difference at " << (differs.first - got.begin());
}

class LongTextByHandTest : public test::ByHandFixture
{
protected:
    /// Opens a worksheet of one box holding `text` in one paragraph, with no message.
    void OpenBoxOf(const wxString& text)
    {
        OpenBytes("long.puz",
                  test::OneTextBoxDocument(
                      "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text "
                      "fontsize=\"12\">" +
                      std::string(text.utf8_str()) +
                      "</text></paragraph></paragraphlayout></richtext>\n"));
    }

    /// Clicks into the first box's first line, which takes the keys from then on.
    void ClickIntoTheBox()
    {
        const TextObject& box = *Boxes().at(0);
        hand->Click(InSight(wxPoint(box.GetX() + 12, box.GetY() + 8)));
        ASSERT_TRUE(test::WaitFor([&] { return wxWindow::FindFocus() == &Control(0); }, 10000));
    }

    /// File > Save chosen with the keys (the program gives Save no key of its own), until the
    /// document is saved and the kept copies it was done with are retired.
    void ChooseSave()
    {
        ASSERT_FALSE(Doc().IsSaved()) << "there is something to save";
        test::MenuKeys(*frame).Choose(FileMenu, cmd::Save, [&] { return Doc().IsSaved(); });
        WaitUntilRetired();
    }

    /// The first box's first and last `ends` characters, and its length: the text of millions
    /// is not copied whole to compare it.
    wxString Ends(long ends = 40) const
    {
        const CustomRichTextCtrl& control = Control(0);
        const long length = control.GetLastPosition();
        return wxString::Format("%ld:", length) + control.GetRange(0, ends) + "|" +
               control.GetRange(length - ends, length);
    }
};

// `Characters` characters of the varied Latin words, each letter a to z written as the letter as
// far along the alphabet that starts at `a` (the Latin words themselves for 'a').
wxString Words(wxUniChar::value_type a)
{
    wxString text;
    text.reserve(Characters);
    for (const char c : test::VariedWords(Characters))
        text += c < 'a' || c > 'z' ? wxUniChar(c) : wxUniChar(a + (c - 'a'));
    return text;
}

// Typing into a run of millions of characters went in place where it split and joined the run;
// a letter typed, undone and typed again at both ends of the text must land where the caret stood
// and nowhere else, in the box and in the file.
TEST_F(LongTextByHandTest, LettersTypedAtBothEndsOfALongTextAreSavedWhereTheyWereTyped)
{
    const struct
    {
        const char* script;
        wxUniChar::value_type a;
    } scripts[] = {{"Latin", 'a'}, {"Cyrillic", 0x430}, {"Arabic", 0x628}};
    for (const auto& each : scripts)
    {
        SCOPED_TRACE(each.script);
        const wxString text = Words(each.a);
        OpenBoxOf(text);
        ASSERT_EQ(Control(0).GetLastPosition(), static_cast<long>(Characters));

        test::ModalAnswerer noMessage;
        ASSERT_NO_FATAL_FAILURE(ClickIntoTheBox());
        hand->Key(WXK_HOME, wxMOD_CONTROL);
        hand->Type("Q");
        for (int i = 0; i < 5; ++i)
            hand->Key(WXK_RIGHT);
        hand->Type("W"); // within the run: it is split there, or takes the letter in place
        const wxString withW = "Q" + text.Left(5) + "W" + text.Mid(5, 33);
        EXPECT_EQ(Control(0).GetRange(0, 40), withW);
        hand->Key('Z', wxMOD_CONTROL); // the parts joined again
        EXPECT_EQ(Control(0).GetRange(0, 40), "Q" + text.Left(39));
        hand->Key('Y', wxMOD_CONTROL);
        EXPECT_EQ(Control(0).GetRange(0, 40), withW);
        hand->Key(WXK_END, wxMOD_CONTROL);
        hand->Type("Z");
        const wxString typed =
            wxString::Format("%zu:", Characters + 3) + withW.Left(40) + "|" + text.Right(39) + "Z";
        EXPECT_EQ(Ends(), typed);
        hand->Key('Z', wxMOD_CONTROL);
        EXPECT_EQ(Ends(),
                  wxString::Format("%zu:", Characters + 2) + withW.Left(40) + "|" + text.Right(40));
        hand->Key('Y', wxMOD_CONTROL);
        EXPECT_EQ(Ends(), typed);
        EXPECT_EQ(noMessage.Seen(), std::vector<wxString>{});

        ASSERT_EQ(SaveAsAndOpenAgain(wxString("saved-") + each.script + ".puz"),
                  std::vector<wxString>{});
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Ends(), typed);
        // Whole, not only at its ends: the middle of the text is where it was.
        EXPECT_EQ(Control(0).GetRange(1000002, 1000042), text.Mid(1000000, 40));
        frame->CloseCurrentFile();
    }
}

// Select All and Delete hand the long runs whole to the undo step, and Undo hands them back. After
// the deletion the emptied paragraph took the toolbar's format as an undo step of its own, so
// that the first Ctrl+Z seemed to do nothing and only the second brought the text back. The first
// Ctrl+Z brings back the whole text, Ctrl+Y deletes it again, and after the next Ctrl+Z File >
// Save writes what a save of the text as opened writes, byte for byte.
TEST_F(LongTextByHandTest, TheWholeTextDeletedComesBackWithTheFirstUndoAndSavesAsItWas)
{
    const wxString text = Words('a');
    OpenBoxOf(text);
    const wxString path = folder.File("long.puz");
    const wxString fresh = folder.File("fresh.puz");
    {
        test::ModalAnswerer noMessage;
        SaveAs(fresh);
        Command(cmd::Close);
        ASSERT_EQ(noMessage.Seen(), std::vector<wxString>{});
    }
    const std::string saved = test::FileBytes(fresh);
    ASSERT_FALSE(saved.empty());
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    ASSERT_TRUE(Same(BoxText(0), text));

    test::ModalAnswerer noMessage;
    ASSERT_NO_FATAL_FAILURE(ClickIntoTheBox());
    const auto length = [&] { return Control(0).GetLastPosition(); };
    hand->Key('A', wxMOD_CONTROL, [&] { return Control(0).HasSelection(); });
    hand->Key(WXK_DELETE, wxMOD_NONE, [&] { return length() == 0; });
    hand->Key('Z', wxMOD_CONTROL);
    EXPECT_TRUE(Same(BoxText(0), text)) << "the first Ctrl+Z";
    hand->Key('Y', wxMOD_CONTROL);
    EXPECT_EQ(length(), 0);
    hand->Key('Z', wxMOD_CONTROL);
    ASSERT_TRUE(Same(BoxText(0), text));

    ASSERT_NO_FATAL_FAILURE(ChooseSave());
    EXPECT_EQ(noMessage.Seen(), std::vector<wxString>{});
    EXPECT_TRUE(Same(test::FileBytes(path), saved));
    Command(cmd::Close);
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(Same(BoxText(0), text));
}

// A paragraph of Chinese as written and one of Arabic with numbers and Latin words, each longer
// than a window of the layout, take a letter typed at their end after Ctrl+End; the file saved
// and opened again holds the text and the letter.
TEST_F(LongTextByHandTest, ALetterTypedAtTheEndOfChineseOrArabicWithNumbersIsSaved)
{
    constexpr size_t Length = 1200000;
    const struct
    {
        const char* what;
        wxString text;
    } cases[] = {
        {"Chinese", test::ChineseAsWritten(Length)},
        {"Arabic with numbers and Latin words", test::ArabicWithNumbers(Length)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        OpenBoxOf(c.text);
        ASSERT_GE(Control(0).GetLastPosition(), static_cast<long>(Length));
        test::ModalAnswerer noMessage;
        ASSERT_NO_FATAL_FAILURE(ClickIntoTheBox());
        hand->Key(WXK_END, wxMOD_CONTROL);
        hand->Type("x");
        ASSERT_TRUE(Same(BoxText(0), c.text + "x"));
        ASSERT_NO_FATAL_FAILURE(ChooseSave());
        EXPECT_EQ(noMessage.Seen(), std::vector<wxString>{});
        Command(cmd::Close);
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(folder.File("long.puz"))));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_TRUE(Same(BoxText(0), c.text + "x"));
        Command(cmd::Close);
    }
}

} // namespace
} // namespace vellomy
