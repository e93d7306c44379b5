// A box's stored copy worked on by the paragraphs an edit changed: what it writes, compares and
// brings back must be what working on the whole text gives.
#include "ControlOnAFrame.h"
#include "RichTextTestSupport.h"

#include "richtext/RichTextStoredCopy.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

class StoredCopyTest : public ControlOnAFrame
{
protected:
    // Five paragraphs: "first" starts at 0, "second" at 6, "third" at 13, "fourth" at 19.
    StoredCopyTest() : ControlOnAFrame("first\nsecond\nthird\nfourth\nfifth") {}

    /// The whole text stored, as a box without a copy writes it.
    std::string Whole() { return wxRichTextXMLHandler().SaveToBytes(m_ctrl->GetBuffer()); }
    /// A copy of the text as it is now, which the buffer then holds.
    RichTextStoredCopy Kept()
    {
        RichTextStoredCopy copy(std::make_shared<const std::string>(Whole()));
        m_ctrl->GetBuffer().MarkUnchanged();
        return copy;
    }
};

struct Edit
{
    const char* what;
    std::function<void(wxRichTextCtrl&)> make;
};

const Edit Edits[] = {
    {"bold on a word of the first paragraph",
     [](wxRichTextCtrl& c) { c.SetStyle(1, 4, Weight(92)); }},
    {"a letter in the middle",
     [](wxRichTextCtrl& c)
     {
         c.SetInsertionPoint(15);
         c.WriteText("x");
     }},
    {"a paragraph split",
     [](wxRichTextCtrl& c)
     {
         c.SetInsertionPoint(9);
         c.WriteText("\n");
     }},
    {"two paragraphs joined",
     [](wxRichTextCtrl& c)
     {
         c.SetSelection(10, 15);
         c.DeleteSelection();
     }},
    {"the last paragraph restyled", [](wxRichTextCtrl& c) { c.SetStyle(26, 30, Weight(92)); }},
    {"a letter before the first",
     [](wxRichTextCtrl& c)
     {
         c.SetInsertionPoint(0);
         c.WriteText("y");
     }},
};

} // namespace

TEST_F(StoredCopyTest, WritingTheChangedParagraphsGivesWhatWritingTheWholeTextGives)
{
    for (const Edit& edit : Edits)
    {
        SCOPED_TRACE(edit.what);
        const RichTextStoredCopy before = Kept();
        ASSERT_EQ(before.IsHeldBy(m_ctrl->GetBuffer()), true);
        edit.make(*m_ctrl);
        ASSERT_NE(Whole(), *before.Xml());
        EXPECT_EQ(before.IsHeldBy(m_ctrl->GetBuffer()), false);
        const std::optional<RichTextStoredCopy> after = before.Rewritten(m_ctrl->GetBuffer());
        ASSERT_TRUE(after);
        EXPECT_EQ(*after->Xml(), Whole());

        // Undone by hand, the text is the copy's again.
        m_ctrl->Undo();
        EXPECT_EQ(before.IsHeldBy(m_ctrl->GetBuffer()), true);
        EXPECT_EQ(*before.Rewritten(m_ctrl->GetBuffer())->Xml(), *before.Xml());
    }
}

TEST_F(StoredCopyTest, BringingTheTextBackToAnotherCopyGivesThatCopysText)
{
    for (const Edit& edit : Edits)
    {
        SCOPED_TRACE(edit.what);
        m_ctrl->LoadXml(Whole());
        const RichTextStoredCopy before = Kept();
        edit.make(*m_ctrl);
        const RichTextStoredCopy after = *before.Rewritten(m_ctrl->GetBuffer());
        m_ctrl->GetBuffer().MarkUnchanged();

        // Back, as Undo brings a box to the snapshot before, and forth, as Redo does.
        ASSERT_TRUE(after.BringTo(*m_ctrl, before));
        EXPECT_EQ(Whole(), *before.Xml());
        m_ctrl->GetBuffer().MarkUnchanged();
        ASSERT_TRUE(before.BringTo(*m_ctrl, after));
        EXPECT_EQ(Whole(), *after.Xml());

        // A change since the copy was held is taken back too.
        m_ctrl->GetBuffer().MarkUnchanged();
        m_ctrl->SetInsertionPoint(2);
        m_ctrl->WriteText("zz");
        ASSERT_TRUE(after.BringTo(*m_ctrl, before));
        EXPECT_EQ(Whole(), *before.Xml());
    }
}

TEST_F(StoredCopyTest, OnlyBytesMadeOfWholeElementsAreSplitIntoParagraphs)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext>\n";
    const std::string box = "  <paragraphlayout a=\"1\">";
    const std::string one = "\n    <paragraph><text>one</text>\n    </paragraph>";
    const std::string two = "\n    <paragraph x='a>b'><text>two</text></paragraph>";
    const std::string end = "\n  </paragraphlayout>\n</richtext>";
    const std::string plain = head + box + one + two + end;
    const size_t first = (head + box).size();
    const size_t second = first + one.size();
    const size_t closing = second + two.size();
    EXPECT_EQ(wxRichTextXMLHandler::ParagraphPlaces(plain),
              (std::vector<size_t>{first, second, closing}));

    // Marks that put a paragraph's tag where no paragraph begins.
    const struct
    {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"a comment", head + box + one + "<!--" + two + "-->" + end},
        {"a character section", head + box + "<![CDATA[" + one + "]]>" + two + end},
        {"a declaration", "<!DOCTYPE r>" + plain},
        {"an instruction", head + box + one + "<?x" + two + "?>" + end},
        {"another child of the box", head + box + one + "\n    <text>x</text>" + two + end},
        {"two boxes", head + box + one + end.substr(0, 21) + box + two + end},
        {"no end of the box", head + box + one + two},
        {"a tag that does not end", head + box + one + "\n    <paragraph x=\"" + end},
    };
    for (const auto& c : refused)
        EXPECT_TRUE(wxRichTextXMLHandler::ParagraphPlaces(c.bytes).empty()) << c.what;
}

TEST_F(StoredCopyTest, BytesOfAnotherFormAreNotWorkedOnByParagraphs)
{
    // A comment holding what looks like the first paragraph, which itself stands apart: a copy
    // that took the comment for it would write the bold word into the comment and leave the
    // text's first paragraph as it was. It cannot tell where the paragraphs are, so the caller
    // stores the whole text.
    std::string xml = Whole();
    const size_t first = xml.find("\n    <paragraph");
    const size_t second = xml.find("\n    <paragraph", first + 1);
    const std::string paragraph = xml.substr(first, second - first);
    xml.replace(first, paragraph.size(), "<!--" + paragraph + "-->\n <" + paragraph.substr(5));
    m_ctrl->LoadXml(xml);
    const RichTextStoredCopy read(std::make_shared<const std::string>(xml));
    m_ctrl->GetBuffer().MarkUnchanged();
    m_ctrl->SetStyle(1, 4, Weight(92));
    EXPECT_FALSE(read.IsHeldBy(m_ctrl->GetBuffer()));
    EXPECT_FALSE(read.Rewritten(m_ctrl->GetBuffer()));
}
