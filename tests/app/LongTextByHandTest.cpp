// A box of millions of characters in Latin, Cyrillic and Arabic letters, edited by hand on the real
// main window: a letter typed at its start goes into the long run in place, one at its end after
// Ctrl+End, Ctrl+Z and Ctrl+Y take the last back and bring it again, and the file saved and opened
// again holds exactly the text with both letters where they were typed.
#include "MainFrameFixture.h"
#include "document/TextObject.h"
#include "support/HandDriver.h"
#include "support/HostileRichText.h"
#include "support/ModalRun.h"
#include "support/Prose.h"
#include "textbox/CustomRichTextCtrl.h"

#include <wx/ffile.h>

#include <string>
#include <vector>

namespace vellomy
{
namespace
{

constexpr size_t Characters = 2000000;

class LongTextByHandTest : public test::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        test::ShowAndWait(*frame);
        hand = std::make_unique<test::HandDriver>(View());
    }

    /// Opens a worksheet of one box holding `text` in one paragraph, with no message.
    void OpenBoxOf(const wxString& text)
    {
        const std::string bytes = test::OneTextBoxDocument(
            "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text "
            "fontsize=\"12\">" +
            std::string(text.utf8_str()) + "</text></paragraph></paragraphlayout></richtext>\n");
        const wxString path = folder.File("long.puz");
        {
            wxFFile file(path, "wb");
            ASSERT_TRUE(file.Write(bytes.data(), bytes.size()) == bytes.size());
        }
        test::ModalAnswerer noMessage;
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        ASSERT_EQ(noMessage.Seen(), std::vector<wxString>{});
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

    std::unique_ptr<test::HandDriver> hand;
    test::TempFolder folder;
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
        const TextObject& box = *Boxes().at(0);
        hand->Click(InSight(wxPoint(box.GetX() + 12, box.GetY() + 8))); // its first line
        ASSERT_TRUE(test::WaitFor([&] { return wxWindow::FindFocus() == &Control(0); }, 10000));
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

        const wxString path = folder.File(wxString("saved-") + each.script + ".puz");
        SaveAs(path);
        ASSERT_TRUE(Doc().IsSaved());
        frame->CloseCurrentFile();
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Ends(), typed);
        // Whole, not only at its ends: the middle of the text is where it was.
        EXPECT_EQ(Control(0).GetRange(1000002, 1000042), text.Mid(1000000, 40));
        frame->CloseCurrentFile();
    }
}

} // namespace
} // namespace vellomy
