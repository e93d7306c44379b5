// The text box's Copy and Paste of plain text through the system clipboard (under Xvfb): the text
// as other programs read it and give it, and a text of millions of characters copied and pasted
// building it once.
#include "TextBoxFixture.h"
#include "support/Clipboard.h"
#include "support/EditableBuffer.h"
#include "support/PagesTouched.h"
#include "support/Prose.h"

#include "richtext/RichTextLedger.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"
#include "textbox/TextClipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <functional>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// A box's ledger that leaves no room for anything, and counts what it refused.
struct NoRoom : RichTextLedger
{
    long long Allowance() const override { return 0; }
    long long HeldAllowance() const override { return 0; }
    void Holds(long long) override {}
    void Refused() override { ++refusals; }

    int refusals = 0;
};

class TextClipboardTest : public TextBoxFixture
{
protected:
    void SetUp() override
    {
        TextBoxFixture::SetUp();
        box = NewBox(wxSize(400, 600));
        box->SetEditState(true);
    }
    void TearDown() override
    {
        if (wxTheClipboard->Open())
        {
            wxTheClipboard->Clear();
            wxTheClipboard->Close();
        }
        TextBoxFixture::TearDown();
    }
    CustomRichTextCtrl& Control() { return *box->GetRichTextCtrl(); }

    Label* box = nullptr;
};

// Letters beyond ASCII of every length in UTF-8, a tab, and a line end.
const wxString Mixed = wxString::FromUTF8("caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80\tend\nnext");

TEST_F(TextClipboardTest, TextGoesToOtherProgramsAndComesFromThemAsTheyWriteIt)
{
    CustomRichTextCtrl& control = Control();
    control.WriteText(Mixed);
    control.SelectAll();
    ASSERT_TRUE(Command(control, CustomRichTextCtrl::IdCopy));
    EXPECT_TRUE(TextClipboard::HoldsOwnText());
    // What another program is given, through the selection as it asks for it.
    EXPECT_EQ(ClipboardText(), Mixed);

    const struct
    {
        const char* what;
        wxString offered; // by another program
        wxString pasted;
    } cases[] = {
        {"letters of every length", Mixed,
         wxString::FromUTF8("caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80     end\nnext")},
        {"line ends of another system", "one\r\ntwo\r\n", "one\ntwo\n"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        control.SelectAll();
        control.DeleteSelection();
        OfferToClipboard(new wxTextDataObject(c.offered));
        EXPECT_FALSE(TextClipboard::HoldsOwnText());
        Command(control, CustomRichTextCtrl::IdPaste);
        EXPECT_EQ(control.GetValue(), c.pasted);
    }
}

// The toolkit's clipboard built the text afresh more than twice to copy it and more than four
// times to paste it (conversions to and from UTF-8, copies of each); a paste then built it a
// character at a time, copied it into the box and once more to count its letters. Each of these
// takes memory afresh at this length, as the system's allocator maps pages for it anew.
TEST_F(TextClipboardTest, CopyAndPasteOfMillionsOfCharactersBuildTheTextOnce)
{
    constexpr size_t Length = 9 << 20;
    // One paragraph, as a text of millions of characters mostly is.
    const wxString text =
        wxString::FromUTF8(VariedWords(Length) + " caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80");
    CustomRichTextCtrl& control = Control();
    control.WriteText("x");
    wxRichTextBuffer& buffer = EditableBuffer(control);
    auto& paragraph = dynamic_cast<wxRichTextParagraph&>(*buffer.GetChild(0));
    dynamic_cast<wxRichTextPlainText&>(*paragraph.GetChild(0)).SetText(text);
    buffer.UpdateRanges();
    buffer.Invalidate(RT_RANGE_ALL);
    // Laid out as it is shown is not what is counted here.
    control.Freeze();
    const long textPages = static_cast<long>(text.length() * sizeof(wchar_t) / 4096);
    const auto pagesOf = [](const std::function<void()>& step)
    {
        const long before = PagesTouched();
        step();
        return PagesTouched() - before;
    };

    control.SelectAll();
    const long copying = pagesOf([&] { Command(control, CustomRichTextCtrl::IdCopy); });
    EXPECT_EQ(ClipboardText(), text);
    control.SelectAll();
    control.DeleteSelection();
    ASSERT_EQ(control.GetValue(), "");
    const long pasting = pagesOf([&] { Command(control, CustomRichTextCtrl::IdPaste); });
    EXPECT_EQ(control.GetValue(), text);
    if (!AddressChecked)
    {
        // Copied as UTF-8, a byte a letter; pasted as the box's text once.
        EXPECT_LT(copying, textPages / 2);
        EXPECT_LT(pasting, textPages * 3 / 2);
    }

    // The pasted text is one step, undone and done again whole.
    control.Undo();
    EXPECT_EQ(control.GetValue(), "");
    control.Redo();
    EXPECT_EQ(control.GetValue(), text);

    // Where the box has no room, the paste is refused and nothing is lost.
    NoRoom noRoom;
    buffer.SetLedger(&noRoom);
    control.SetInsertionPoint(5);
    Command(control, CustomRichTextCtrl::IdPaste);
    buffer.SetLedger(nullptr);
    EXPECT_EQ(noRoom.refusals, 1);
    EXPECT_EQ(control.GetValue(), text);
    EXPECT_TRUE(TextClipboard::HoldsOwnText());
    control.Thaw();
}

} // namespace
