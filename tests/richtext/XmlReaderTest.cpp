// The rich-text reader's bounds: time that grows with the document alone, what no stored
// document holds, and pictures counted from their headers before anything is decoded.
#include "RichTextTestSupport.h"
#include "support/HostileRichText.h"
#include "support/LeastSeconds.h"
#include "support/PicturesThatClaimMore.h"

#include "richtext/RichTextBasicStyle.h"
#include "richtext/RichTextCost.h"
#include "richtext/RichTextXmlReader.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <gtest/gtest.h>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

bool Read(wxRichTextBuffer& buffer, const std::string& bytes)
{
    buffer.SetBasicStyle(RichTextControlBasicStyle());
    return wxRichTextXMLHandler().LoadFromBytes(buffer, bytes);
}

// The least of three reads of the bytes into a buffer of their own, in seconds.
double SecondsToRead(const std::string& bytes)
{
    return LeastSeconds(
        [&bytes]
        {
            wxRichTextBuffer buffer;
            Read(buffer, bytes);
        });
}

// Sixteen times the document: sixteen times the time where reading grows with it, 256 times
// where it grows with its square; the bound lies between, with a few milliseconds for a busy
// machine's noise. Both are read three times: the first read of megabytes also takes the memory
// from the system.
void ExpectTimeThatGrowsWithIt(const std::string& bytes, const std::string& sixteenth)
{
    EXPECT_LT(SecondsToRead(bytes), 64 * SecondsToRead(sixteenth) + 0.05);
}

// Reading copied the text read so far for every piece of it: megabytes took minutes.
TEST(XmlReaderTest, LongTextReadsInTimeThatGrowsWithIt)
{
    const struct
    {
        const char* what;
        std::string bytes;
        std::string sixteenth;
        size_t paragraphs;
        size_t characters; // with the line breaks between paragraphs
    } documents[] = {
        {"2 MB in paragraphs of 1,000 characters", LongRichText(2000, 1000),
         LongRichText(125, 1000), 2000, 2000 * 1000 + 1999},
        {"1 MB in one run of many pieces", ReferencedRichText(1000000), ReferencedRichText(62500),
         1, 1000000},
    };
    for (const auto& document : documents)
    {
        SCOPED_TRACE(document.what);
        wxRichTextBuffer buffer;
        ASSERT_TRUE(Read(buffer, document.bytes));
        EXPECT_EQ(buffer.GetChildCount(), document.paragraphs);
        EXPECT_EQ(buffer.GetText().length(), document.characters);
        ExpectTimeThatGrowsWithIt(document.bytes, document.sixteenth);
    }
}

TEST(XmlReaderTest, WhatNoStoredDocumentHoldsIsRefusedQuicklyAndChangesNothing)
{
    // Each beside its control: the same a sixteenth as large, or the document at the bound it
    // passes.
    const struct
    {
        const char* what;
        std::string bytes;
        std::string control;
    } documents[] = {
        {"100,000 attributes on one element", ManyAttributesRichText(100000),
         ManyAttributesRichText(6250)},
        {"one attribute too many", ManyAttributesRichText(RichTextXmlReader::MaxAttributes + 1),
         ManyAttributesRichText(RichTextXmlReader::MaxAttributes)},
        {"a run one character too long",
         LongRichText(1, static_cast<int>(RichTextXmlReader::MaxRunLength) + 1),
         LongRichText(1, static_cast<int>(RichTextXmlReader::MaxRunLength / 16))},
        {"a declared entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE richtext [<!ENTITY e \"x\">]>\n"
         "<richtext><paragraphlayout><paragraph><text>&e;</text></paragraph>"
         "</paragraphlayout></richtext>\n",
         LongRichText(1, 4)},
        // The parser scanned a comment, instruction or start tag again from its start for
        // every 1 KB of it: 8 MB took a minute.
        {"an 8 MB comment", MarkupRichText(LongComment(8 << 20)),
         MarkupRichText(LongComment(512 << 10))},
        {"an 8 MB processing instruction", MarkupRichText(LongInstruction(8 << 20)),
         MarkupRichText(LongInstruction(512 << 10))},
        {"an 8 MB font face", MarkupRichText(LongFontFace(8 << 20)),
         MarkupRichText(LongFontFace(512 << 10))},
        {"a comment one byte too long",
         MarkupRichText(LongComment(RichTextXmlParser::MaxMarkupLength + 1)),
         MarkupRichText(LongComment(RichTextXmlParser::MaxMarkupLength))},
        {"a font face one byte too long",
         MarkupRichText(LongFontFace(RichTextXmlParser::MaxMarkupLength + 1)),
         MarkupRichText(LongFontFace(RichTextXmlParser::MaxMarkupLength))},
    };
    for (const auto& document : documents)
    {
        SCOPED_TRACE(document.what);
        wxRichTextBuffer buffer;
        ASSERT_TRUE(Read(buffer, LongRichText(1, 4)));
        EXPECT_FALSE(Read(buffer, document.bytes));
        EXPECT_EQ(buffer.GetText(), "wwww");
        ExpectTimeThatGrowsWithIt(document.bytes, document.control);
    }
    // At the bounds; the longest run is as long as a box may hold, in its paragraph.
    wxRichTextBuffer buffer;
    EXPECT_TRUE(Read(buffer, ManyAttributesRichText(RichTextXmlReader::MaxAttributes)));
    EXPECT_TRUE(RichTextXmlReader(RichTextCost::DefaultAllowance)
                    .Read(LongRichText(1, static_cast<int>(RichTextXmlReader::MaxRunLength))));
    for (const std::string& markup : {LongComment(RichTextXmlParser::MaxMarkupLength),
                                      LongInstruction(RichTextXmlParser::MaxMarkupLength),
                                      LongFontFace(RichTextXmlParser::MaxMarkupLength)})
    {
        ASSERT_TRUE(Read(buffer, MarkupRichText(markup)));
        EXPECT_EQ(buffer.GetText().substr(0, 1), "x");
    }
}

// Pictures in text were decoded at layout and counted nowhere: forty of 4096 x 4096 took
// gigabytes. A picture whose bytes do not hold what its header claims is never decoded: it holds
// its bytes alone, where two that claimed 4096 x 4096 in a few hundred bytes filled a budget.
TEST(XmlReaderTest, PicturesCountFromTheirHeadersAgainstTheAllowance)
{
    const std::string whole = Hex(EncodedPicture(wxImage(4096, 4096), wxBITMAP_TYPE_PNG));
    const long long one = RichTextCost::Picture(4096LL * 4096, whole.size() / 2);
    EXPECT_GT(one, 3 * 4096LL * 4096);

    wxRichTextBuffer buffer;
    ASSERT_TRUE(Read(buffer, LongRichText(1, 4)));
    EXPECT_FALSE(Read(buffer, PicturesRichText(40, whole)));
    EXPECT_EQ(buffer.GetText(), "wwww");

    // What a box may hold is what its document has left.
    FixedAllowance allowance(2 * one);
    buffer.SetLedger(&allowance);
    EXPECT_FALSE(Read(buffer, PicturesRichText(3, whole)));
    ASSERT_TRUE(Read(buffer, PicturesRichText(1, whole)));
    // Nothing was decoded: the header alone was read.
    const auto* picture = dynamic_cast<const wxRichTextImage*>(
        static_cast<const wxRichTextParagraph*>(buffer.GetChildren().front())
            ->GetChildren()
            .front());
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->GetImage().IsOk());
    EXPECT_EQ(RichTextCost::Of(buffer), RichTextCost::Object + one);

    // Headers alone, of pictures within the bounds and beyond them: never decoded, they count
    // their bytes.
    for (const std::string& header : {PngHeaderHex(4096, 4096), PngHeaderHex(100000, 100000)})
    {
        ASSERT_TRUE(Read(buffer, PicturesRichText(40, header)));
        EXPECT_EQ(RichTextCost::Of(buffer),
                  RichTextCost::Object + 40 * RichTextCost::Picture(0, header.size() / 2));
    }
    buffer.SetLedger(nullptr);
}

TEST(XmlReaderTest, TextCountsAgainstTheAllowance)
{
    const std::string bytes = LongRichText(10, 1000);
    wxRichTextBuffer buffer;
    ASSERT_TRUE(Read(buffer, bytes));
    const long long cost = RichTextCost::Of(buffer);
    EXPECT_EQ(cost, 20 * RichTextCost::Object + RichTextCost::Characters(10000));
    FixedAllowance allowance(cost);
    buffer.SetLedger(&allowance);
    EXPECT_TRUE(Read(buffer, bytes));
    allowance.allowance = cost - 1;
    EXPECT_FALSE(Read(buffer, bytes));
    buffer.SetLedger(nullptr);
}

// The writer stores each accented letter as a symbol element with the run's whole style, and
// the reader charged each element a whole object: a box of 94,000 such letters saved and was
// then refused. A letter costs what it holds, read or typed, its stored form included.
TEST(XmlReaderTest, AccentedTextReadsBackWithinWhatItCostsInMemory)
{
    const wxString accented = wxString::FromUTF8("\xC3\xA9\xC3\xBC\xE2\x80\x9C\xE2\x82\xAC");
    const struct
    {
        const char* what;
        wxString text;
    } boxes[] = {
        {"accented letters only", wxString(accented[0], 40000)},
        {"letters of every kind", wxString("Caf") + accented + wxT(" \"quoted\" &<> ") + accented},
        {"no letter beyond ASCII", wxT("plain text")},
    };
    for (const auto& box : boxes)
    {
        SCOPED_TRACE(box.what);
        wxRichTextBuffer source;
        source.SetBasicStyle(RichTextControlBasicStyle());
        wxTextAttrEx style;
        style.SetFont(RichTextFont::FromWxFont(wxFont(wxFontInfo(12).FaceName("Liberation Serif"))),
                      RT_ATTR_FONT);
        source.Clear();
        source.AppendChild(new wxRichTextParagraph(box.text, &source, nullptr, &style));
        source.UpdateRanges();
        const long long cost = RichTextCost::Of(source);
        const std::string xml = wxRichTextXMLHandler().SaveToBytes(source);
        // Its stored form fits in the memory it is charged.
        EXPECT_LE(static_cast<long long>(xml.size()), 4 * cost);

        RichTextXmlReader reader(cost);
        ASSERT_TRUE(reader.Read(xml));
        EXPECT_LE(reader.GetCost(), cost);
        EXPECT_GE(2 * reader.GetCost(), cost);
        wxRichTextBuffer read;
        reader.MoveInto(read);
        EXPECT_EQ(read.GetText(), box.text);
        // One run, as it was: not one per element.
        EXPECT_EQ(Shape(read), box.text.utf8_string());
        EXPECT_EQ(RichTextCost::Of(read), reader.GetCost());
    }
}

} // namespace
