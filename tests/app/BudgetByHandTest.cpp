// What a document may hold, met by hand on the real main window: text pasted into boxes next to
// a large picture, saved and opened again; an edit that does not fit is refused with a message.
#include "FileAnswers.h"
#include "MainFrameFixture.h"
#include "support/Clipboard.h"
#include "support/HandDriver.h"

#include "document/TextObject.h"
#include "textbox/CustomRichTextCtrl.h"
#include "textbox/TextBoxAllowance.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vellomy
{
namespace
{

class BudgetByHandTest : public test::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        test::ShowAndWait(*frame);
        hand = std::make_unique<test::HandDriver>(View());
    }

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

    /// Saves the document under a new name, closes it and opens the saved file; answers the
    /// messages shown (each fails the test and is cancelled).
    std::vector<wxString> SaveAndReopen()
    {
        const wxString path = folder.File("budget.puz");
        test::ModalAnswerer noMessage;
        {
            test::FileAnswers files;
            files.ThenChoose(path);
            Command(cmd::SaveAs);
        }
        Command(cmd::Close);
        frame->OpenFile(path);
        test::WaitFor([&] { return frame->GetDocument() != nullptr; });
        return noMessage.Seen();
    }

    std::unique_ptr<test::HandDriver> hand;
    test::TempFolder folder;
};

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

    ASSERT_EQ(SaveAndReopen(), std::vector<wxString>{});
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

    ASSERT_EQ(SaveAndReopen(), std::vector<wxString>{});
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(Doc().GetNumCells(), 3);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(BoxText(0), text);
}

} // namespace
} // namespace vellomy
