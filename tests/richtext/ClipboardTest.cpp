// Copying and pasting rich text through the system clipboard (under Xvfb), and the clipboard
// data object of the rich format.
#include "support/Clipboard.h"
#include "RichTextTestSupport.h"
#include "support/HostileRichText.h"

#include "richtext/wxRichTextBufferDataObject.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/log.h>

#include <cstring>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// These tests drive rich text copy and paste through the real system clipboard, then exercise the
// clipboard data object directly without one. A test fills a buffer, copies from it or offers
// foreign data, pastes, and checks text, runs and undo. Positions count from 0, a paragraph end
// takes one position, ranges include both ends, and a paste at N lands after position N. The
// clipboard is shared by the whole process, so TearDown closes and empties it between tests.
class ClipboardTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // An open clipboard refuses a second Open, so one still held by a test has to be closed
        // before it can be opened for clearing.
        if (wxTheClipboard->IsOpened())
            wxTheClipboard->Close();
        if (wxTheClipboard->Open())
        {
            wxTheClipboard->Clear();
            wxTheClipboard->Close();
        }
    }

    // "Hello bold world" with "bold" in bold, and a second paragraph.
    static void FillStyled(wxRichTextBuffer& buffer)
    {
        Fill(buffer, {"Hello bold world", "next"});
        // In "Hello bold world" the letters of "bold" sit at 6 to 9, and the range includes its
        // last position.
        buffer.SetStyle(wxRichTextRange(6, 9), Weight(RichTextFont::BoldCode),
                        RT_SETSTYLE_CHARACTERS_ONLY);
    }
};

TEST_F(ClipboardTest, CopyAndPasteKeepTheStyles)
{
    wxRichTextBuffer source;
    FillStyled(source);
    // Positions 6 to 11 are "bold w", so the copy crosses from the bold run into the plain one.
    ASSERT_TRUE(source.CopyToClipboard(wxRichTextRange(6, 11)));
    EXPECT_TRUE(source.CanPasteFromClipboard());

    wxRichTextBuffer target;
    Fill(target, {"XY"});
    ASSERT_TRUE(target.PasteFromClipboard(0));
    EXPECT_EQ(target.GetText(), "Xbold wY");
    // Runs of one style that the paste put side by side are one, as layout leaves them.
    EXPECT_EQ(Shape(target), "X|bold| wY");
    EXPECT_EQ(RunAt(target, 0, 1)->GetAttributes().GetFont().GetWeight(), RichTextFont::BoldCode);
    // The plain run must come back with no weight set at all, not with an explicit normal weight.
    EXPECT_FALSE(RunAt(target, 0, 2)->GetAttributes().HasWeight());

    // One undo takes out the whole paste, although it brought in several runs.
    target.GetCommandProcessor()->Undo();
    EXPECT_EQ(target.GetText(), "XY");
}

TEST_F(ClipboardTest, CopiedParagraphsPasteAsParagraphs)
{
    wxRichTextBuffer source;
    FillStyled(source);
    // The first paragraph's text ends at 15 and its end is position 16, so 11 to 18 covers
    // "world", the paragraph end and "ne".
    ASSERT_TRUE(source.CopyToClipboard(wxRichTextRange(11, 18)));
    // The plain text on the clipboard has CR LF line ends.
    EXPECT_EQ(ClipboardText(), "world\r\nne");

    wxRichTextBuffer target;
    Fill(target, {"XY"});
    ASSERT_TRUE(target.PasteFromClipboard(0));
    EXPECT_EQ(target.GetText(), "Xworld\nneY");
}

TEST_F(ClipboardTest, NothingCanBePastedWhileTheClipboardIsHeldOpen)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"abc"});
    // Something pasteable goes on the clipboard first, so the refusals below come from its being
    // held open and not from its being empty.
    ASSERT_TRUE(buffer.CopyToClipboard(wxRichTextRange(0, 1)));
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_FALSE(buffer.CanPasteFromClipboard());
    EXPECT_FALSE(buffer.PasteFromClipboard(0));
    EXPECT_FALSE(buffer.CopyToClipboard(wxRichTextRange(0, 1)));
    wxTheClipboard->Close();
    EXPECT_EQ(buffer.GetText(), "abc");
}

TEST_F(ClipboardTest, PlainTextIsPastedWithoutCarriageReturns)
{
    OfferToClipboard(new wxTextDataObject("ab\r\ncd"));
    wxRichTextBuffer buffer;
    Fill(buffer, {"0123456789"});
    ASSERT_TRUE(buffer.PasteFromClipboard(4));
    EXPECT_EQ(buffer.GetText(), "01234ab\ncd56789");
    // "01234ab" fills 0 to 6 with its paragraph end at 7; "cd56789" fills 8 to 14 with its end at
    // 15. A carriage return left in would shift these numbers.
    EXPECT_EQ(Ranges(buffer), "(0,7)[(0,6)] (8,15)[(8,14)]");
}

// Rich data that does not read must not lose the paste: the clipboard's text stands in.
TEST_F(ClipboardTest, UnreadableRichDataFallsBackToTheText)
{
    auto* composite = new wxDataObjectComposite;
    auto* rich = new wxCustomDataObject(
        wxDataFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId()));
    // Nine bytes are the eight characters of "<broken>" plus the terminating zero.
    rich->SetData(9, "<broken>");
    // The rich format is marked as preferred, so the plain text is the second choice.
    composite->Add(rich, true);
    composite->Add(new wxTextDataObject("plain"));
    OfferToClipboard(composite);

    wxRichTextBuffer buffer;
    Fill(buffer, {"[]"});
    ASSERT_TRUE(buffer.PasteFromClipboard(0));
    EXPECT_EQ(buffer.GetText(), "[plain]");
}

TEST_F(ClipboardTest, UnreadableRichDataAloneIsNotPasted)
{
    auto* rich = new wxCustomDataObject(
        wxDataFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId()));
    rich->SetData(9, "<broken>");
    OfferToClipboard(rich);

    wxRichTextBuffer buffer;
    Fill(buffer, {"[]"});
    // Silences log messages until the end of the test, as the failing read is expected.
    wxLogNull quiet;
    EXPECT_FALSE(buffer.PasteFromClipboard(0));
    EXPECT_EQ(buffer.GetText(), "[]");
}

// Such data crashed a paste while the toolkit's tree of it was freed.
TEST_F(ClipboardTest, DeeplyNestedRichDataIsNotPasted)
{
    const std::string data = UnclosedParagraphs(200000);
    auto* rich = new wxCustomDataObject(
        wxDataFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId()));
    rich->SetData(data.size(), data.data());
    OfferToClipboard(rich);

    wxRichTextBuffer buffer;
    Fill(buffer, {"[]"});
    wxLogNull quiet;
    EXPECT_FALSE(buffer.PasteFromClipboard(0));
    EXPECT_EQ(buffer.GetText(), "[]");
    // A refused paste must leave no undo step behind either.
    EXPECT_FALSE(buffer.GetCommandProcessor()->CanUndo());
}

TEST_F(ClipboardTest, PastedBitmapBecomesOnePicture)
{
    wxImage image(5, 3);
    image.SetRGB(wxRect(0, 0, 5, 3), 0, 0, 255);
    OfferToClipboard(new wxBitmapDataObject(wxBitmap(image)));

    wxRichTextBuffer buffer;
    Fill(buffer, {"abcd"});
    ASSERT_TRUE(buffer.PasteFromClipboard(1));
    EXPECT_EQ(Shape(buffer), "ab|#|cd");
    // "b" is at 1 and the paste goes after it, so the picture occupies position 2 and "c" moves to
    // 3.
    auto* picture = dynamic_cast<wxRichTextImage*>(buffer.GetLeafObjectAtPosition(2));
    ASSERT_NE(picture, nullptr);
    // Kept as the clipboard gave it, and decoded off this thread.
    EXPECT_EQ(wxRichTextImageBlock::DetectType(picture->GetImageBlock().GetData(),
                                               picture->GetImageBlock().GetDataSize()),
              wxBITMAP_TYPE_PNG);
    // Wait for the decoding to finish before reading the image's size.
    EXPECT_TRUE(picture->WaitForPicture());
    EXPECT_EQ(picture->GetImage().GetSize(), wxSize(5, 3));
    // Checked before Undo, which moves the current command back.
    EXPECT_EQ(buffer.GetCommandProcessor()->GetCurrentCommand()->GetName(), "Insert Image");

    buffer.GetCommandProcessor()->Undo();
    EXPECT_EQ(buffer.GetText(), "abcd");
    // The four letters take 0 to 3 and the paragraph end takes 4, so the picture's position is
    // gone again.
    EXPECT_EQ(buffer.GetRange().GetEnd(), 4);
}

TEST_F(ClipboardTest, DataObjectWithoutBufferHasNoData)
{
    wxRichTextBufferDataObject data;
    // Known bytes in the target reveal whether the refused call wrote to it.
    char target[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(data.GetDataSize(), 0u);
    EXPECT_FALSE(data.GetDataHere(target));
    EXPECT_EQ(target[0], 'x');
    EXPECT_EQ(data.GetPreferredFormat().GetId(), "wxShape");
    EXPECT_EQ(data.GetRichTextBuffer(), nullptr);
}

TEST_F(ClipboardTest, DataObjectCarriesTheXmlWithAZeroByte)
{
    auto* buffer = new wxRichTextBuffer;
    Fill(*buffer, {"carried"});
    wxRichTextBufferDataObject data(buffer);
    const size_t size = data.GetDataSize();
    // Filled with 'x' so that a zero in the last place can only have been written by GetDataHere.
    std::string bytes(size, 'x');
    ASSERT_TRUE(data.GetDataHere(&bytes[0]));
    EXPECT_EQ(bytes.back(), '\0');
    wxRichTextXMLHandler handler;
    // The size counts the closing zero, so the XML itself is one byte shorter.
    EXPECT_EQ(bytes.substr(0, size - 1), handler.SaveToBytes(*buffer));

    wxRichTextBufferDataObject received;
    ASSERT_TRUE(received.SetData(bytes.size(), bytes.data()));
    // The caller owns the buffer it is given.
    std::unique_ptr<wxRichTextBuffer> pasted(received.GetRichTextBuffer());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetText(), "carried");
    EXPECT_EQ(received.GetRichTextBuffer(), nullptr); // handed over once
}

// The data is read to its given length, not to a zero byte that may not be there.
TEST_F(ClipboardTest, DataObjectReadsExactlyTheGivenLength)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"exact"});
    wxRichTextXMLHandler handler;
    const std::string xml = handler.SaveToBytes(buffer);
    const std::string withTail = xml + "<trailing garbage without an end";

    wxRichTextBufferDataObject received;
    // Only the XML's length is passed; the byte after it is '<', not zero, so reading on would run
    // into the tail.
    ASSERT_TRUE(received.SetData(xml.size(), withTail.data()));
    std::unique_ptr<wxRichTextBuffer> pasted(received.GetRichTextBuffer());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetText(), "exact");

    wxLogNull quiet;
    // With the full length the tail belongs to the document, and the read fails.
    EXPECT_FALSE(received.SetData(withTail.size(), withTail.data()));
    // The earlier buffer was already handed over, so null here shows that the failed read left
    // none.
    EXPECT_EQ(received.GetRichTextBuffer(), nullptr);
    EXPECT_FALSE(received.SetData(0, nullptr));
}

} // namespace
