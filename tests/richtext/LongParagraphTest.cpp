// A long paragraph edited a key at a time: its text is measured piece by piece and its lines are
// laid out where the key changed them, with the same result as measuring and laying out the
// whole paragraph again, and without keeping every state of it in memory.
#include "RichTextTestSupport.h"

#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextTextMeasure.h"
#include "richtext/wxRichTextBuffer.h"
#include "support/Prose.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

const RichTextFont TextFont(12, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode,
                            RichTextFont::NormalCode);

// The texts of a text's pieces.
std::vector<wxString> Pieces(const wxString& text)
{
    std::vector<wxString> pieces;
    size_t start = 0;
    for (const size_t end : RichTextTextMeasure::PieceEnds(text))
    {
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    return pieces;
}

// "start-end:width@x,y height" for each line of each paragraph, and the paragraphs' sizes.
std::string Layout(const wxRichTextBuffer& buffer)
{
    std::string text;
    for (const wxRichTextObject* child : buffer.GetChildren())
    {
        const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(child);
        text += wxString::Format("[%d x %d]", paragraph->GetCachedSize().x,
                                 paragraph->GetCachedSize().y)
                    .utf8_string();
        for (const auto& line : paragraph->GetLines())
            text +=
                wxString::Format(" %ld-%ld:%d@%d,%d h%d", line->GetRange().GetStart(),
                                 line->GetRange().GetEnd(), line->GetSize().x,
                                 line->GetPosition().x, line->GetPosition().y, line->GetSize().y)
                    .utf8_string();
    }
    return text;
}

// An edit of the buffer as the control makes it: one undoable step.
struct Edit
{
    const char* what;
    std::function<void(wxRichTextBuffer&)> make;
};

void Insert(wxRichTextBuffer& buffer, long position, const wxString& text)
{
    buffer.InsertTextWithUndo(position, text, nullptr, 0);
}

void Delete(wxRichTextBuffer& buffer, long from, long to)
{
    buffer.DeleteRangeWithUndo(wxRichTextRange(from, to), nullptr);
}

class LongParagraphTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dc.SelectObject(m_bitmap);
        RichTextTextMeasure::Clear();
    }
    void TearDown() override { RichTextTextMeasure::Clear(); }

    // A buffer of one paragraph of `text` in 12-point black text, laid out `width` wide.
    void Fill(wxRichTextBuffer& buffer, const wxString& text, int width,
              wxTextAttrAlignment alignment = wxTEXT_ALIGNMENT_LEFT)
    {
        wxTextAttrEx basic;
        basic.SetFont(TextFont);
        basic.SetTextColour(*wxBLACK);
        buffer.SetBasicStyle(basic);
        wxTextAttrEx aligned;
        aligned.SetAlignment(alignment);
        buffer.AddParagraph(text, &aligned);
        buffer.UpdateRanges();
        buffer.Invalidate(RT_RANGE_ALL);
        LayOut(buffer, width);
    }

    void LayOut(wxRichTextBuffer& buffer, int width)
    {
        buffer.Layout(m_dc, RichTextDrawingContext(), wxRect(0, 0, width, 4096),
                      RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT);
    }

    wxArrayInt Extents(const wxString& text)
    {
        return RichTextTextMeasure::PartialExtents(m_dc, TextFont, text);
    }

    // Measured as a layout measures it, afresh, the text comes out as the context measures its
    // pieces, each alone, and a short text whole (words right to left lie reversed across it).
    void ExpectMeasuresAsTheContext(const wxString& text, int points, const char* face)
    {
        const RichTextFont font(points, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode,
                                RichTextFont::NormalCode, false, face);
        const std::vector<size_t> ends = text.length() <= RichTextTextMeasure::LongText
                                             ? std::vector<size_t>{text.length()}
                                             : RichTextTextMeasure::PieceEnds(text);
        wxArrayInt pieces;
        RichTextFontCache::Select(m_dc, font);
        size_t start = 0;
        for (const size_t end : ends)
        {
            wxArrayInt widths;
            m_dc.GetPartialTextExtents(text.substr(start, end - start), widths);
            const int offset = pieces.IsEmpty() ? 0 : pieces.Last();
            for (const int width : widths)
                pieces.Add(width + offset);
            start = end;
        }
        RichTextTextMeasure::Clear();
        wxArrayInt appended;
        appended.Add(7);
        RichTextTextMeasure::AppendExtents(m_dc, font, text, appended);
        ASSERT_EQ(appended.GetCount(), pieces.GetCount() + 1);
        for (size_t i = 0; i < pieces.GetCount(); ++i)
            ASSERT_EQ(appended[i + 1], pieces[i] + 7) << "character " << i;
        EXPECT_EQ(RichTextTextMeasure::PartialExtents(m_dc, font, text), pieces);
    }

    wxBitmap m_bitmap{10, 10};
    wxMemoryDC m_dc;
};

const wxString LongText = Sentences(3000);

// Edits near the start, in the middle and at the end of a 3000-character paragraph: one that
// changes only its line, words that push words on to the next lines, deletions that pull words
// back, and a blank that splits a word.
const std::vector<Edit> Edits = {
    {"a letter inside a word", [](wxRichTextBuffer& b) { Insert(b, 300, "x"); }},
    {"a letter taken out", [](wxRichTextBuffer& b) { Delete(b, 300, 300); }},
    {"long words near the start",
     [](wxRichTextBuffer& b) { Insert(b, 120, "extraordinarily lengthy additional words "); }},
    {"the first word of a line taken out", [](wxRichTextBuffer& b) { Delete(b, 85, 95); }},
    {"a blank splitting a word", [](wxRichTextBuffer& b) { Insert(b, 1503, " "); }},
    {"a letter in the last line", [](wxRichTextBuffer& b) { Insert(b, 2990, "y"); }},
    {"a sentence taken out of the middle", [](wxRichTextBuffer& b) { Delete(b, 1000, 1085); }},
    {"a bold word",
     [](wxRichTextBuffer& b)
     {
         b.BeginBold();
         Insert(b, 700, "bold ");
         b.EndStyle();
     }},
    {"a letter after the bold word", [](wxRichTextBuffer& b) { Insert(b, 1300, "z"); }},
};

// The pieces a long text is measured in end after a blank or at the longest length, and a change
// inside one piece leaves the others as they were.
TEST_F(LongParagraphTest, APieceOfALongTextIsChosenByItsOwnText)
{
    const std::vector<wxString> pieces = Pieces(LongText);
    ASSERT_GT(pieces.size(), 20u);
    wxString joined;
    for (const wxString& piece : pieces)
    {
        joined += piece;
        EXPECT_LE(piece.length(), RichTextTextMeasure::MaxPiece);
        EXPECT_TRUE(piece.EndsWith(" ") || piece.length() == RichTextTextMeasure::MaxPiece ||
                    &piece == &pieces.back());
    }
    EXPECT_EQ(joined, LongText);

    const wxString noBlanks(wxUniChar('w'), 2 * RichTextTextMeasure::MaxPiece + 10);
    EXPECT_EQ(Pieces(noBlanks).size(), 3u);

    for (const long at : {10L, 1500L, 2995L})
    {
        SCOPED_TRACE(at);
        wxString changed = LongText;
        changed.insert(static_cast<size_t>(at), "zz");
        const std::vector<wxString> after = Pieces(changed);
        size_t same = 0;
        for (const wxString& piece : after)
            same += std::count(pieces.begin(), pieces.end(), piece) > 0;
        EXPECT_GE(same + 2, pieces.size()) << "at most the pieces around the change differ";
    }
}

// A long text measured after another (whose pieces it shares) measures as it does alone.
TEST_F(LongParagraphTest, ALongTextMeasuresAsItDoesAlone)
{
    const struct
    {
        const char* what;
        wxString text;
    } cases[] = {
        {"a letter near the start", wxString(LongText).insert(5, "q")},
        {"a letter taken out in the middle", wxString(LongText).erase(1400, 1)},
        {"a word at the end", LongText + " tail"},
        {"another text altogether", Sentences(2000).Upper()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RichTextTextMeasure::Clear();
        Extents(LongText);
        const wxArrayInt after = Extents(c.text);
        RichTextTextMeasure::Clear();
        EXPECT_EQ(after, Extents(c.text));
        EXPECT_EQ(after.GetCount(), c.text.length());
    }
}

// A long text is measured piece by piece as the context measures each piece alone, also where
// most pieces are added up from what their pairs of letters measure: kerned capitals, accented
// letters and punctuation, a ligature, letters of scripts shaped in context, ideographs, in the
// faces a box takes, some of whose widths are no whole pixels; and so is a short text.
TEST_F(LongParagraphTest, ALongTextMeasuresAsTheContextMeasuresItsPieces)
{
    const wxString latin = wxString::FromUTF8(VariedWords(6000)) + Sentences(3000).Upper() +
                           wxString::FromUTF8("AVATAR “Ty” Wa, Yo. L'été über Straße ½ € — ");
    // Ideographs without blanks, stops and Latin words between them, and those of the rarer
    // blocks.
    wxString ideographs;
    for (unsigned i = 0; ideographs.length() < 3000; ++i)
    {
        ideographs += wxUniChar(0x4E00 + (i * 7919) % 0x5000);
        if (i % 7 == 6)
            ideographs += i % 21 == 20 ? wxString(" Tokyo, ") : wxString(".");
    }
    ideographs += wxString::FromUTF8("㐀㐁䶵豈更車");
    wxString cyrillicAndGreek;
    while (cyrillicAndGreek.length() < 3000)
        cyrillicAndGreek += wxString::FromUTF8(
            "Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЖ — «Ура»! ЎЄЇ ґ. "
            "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία; ΆΈΉ ΐΰ. ");
    // Scripts shaped in context, words in varied order: Arabic with its punctuation, a lam-alef
    // and marks, Hebrew with points, Devanagari, Thai; with digits, Latin words, double blanks,
    // a blank before a mark and a stretch of no blank at all among them.
    const auto varied = [](std::initializer_list<const char*> words, size_t length)
    { return VariedText(words, length, 7); };
    const wxString arabic = varied({"السلام ", "عليكم ", "ورحمة ", "الله ", "وبركاته، ", "كِتَابٌ ",
                                    "مدرسة. ", "لا ", "؟ ", "(قال) ", "«نعم» ", "ﻻ  ", "فـي "},
                                   3000);
    const wxString hebrew =
        varied({"שָׁלוֹם ", "עולם ", "ספר ", "בית, ", "ילד ", "מדינה. ", "״ציטוט״ ", "- "}, 3000);
    const wxString indic = varied(
        {"नमस्ते ", "दुनिया ", "किताब ", "विद्यालय, ", "भारत। ", "สวัสดีครับ ", "ประเทศไทย ", "क्षत्रिय "},
        3000);
    // A right-to-left mark in each Latin word: strong letters of both ways in one word.
    const wxString marked = varied({"abc\u200F ", "de\u200Ff ", "\u200Fgh ", "ijk\u200F. "}, 3000);
    const wxString mixedWays =
        varied({"السلام ", "abc ", "2024 ", "שלום ", "١٢٣ ", "x ", " ́a ", "ب‍ ", "עולם: "},
               3000) +
        wxString(wxUniChar(0x5D0), 600);
    // Many distinct words, shaped many at a time: some with letters of the Persian alphabet,
    // some mixing scripts within a word.
    const wxString arabicWords = VariedArabicWords(4000, 3);
    const wxString arabicWordsAndPersianLetters =
        arabicWords + varied({"\u067E\u06CC\u06A9 ", "\u0628\u06AF\u0686 ", "\u0698\u0628 "}, 800) +
        arabicWords.Left(1000);
    const wxString arabicWordsOfTwoScripts =
        arabicWords.Left(1500) + varied({"سلامשלום ", "abcسلام ", "سلام1 ", "الله "}, 600) +
        arabicWords.Mid(1500, 1500);
    // Chinese and Japanese as written: ideographs among their punctuation, kana, full- and
    // half-width forms, digits, Latin words and brackets, blanks of both widths before and after
    // them and at a piece's start.
    const wxString chinese =
        varied({"中文",   "测试，", "我们的",    "数据。",    "「引用」", "、",      "：",
                "好！",   "吗？",   "2024年",    " Tokyo ",   "（注）",   "中(ab)c", "第3章",
                "　",     "ＡＢＣ", " AVATAR, ", "中 To ",    "。 Wa",    "  ",      "1,5",
                "《书》", "——",     "……",        "中\u00A0T", " 中"},
               3000);
    const wxString japanese =
        varied({"これは", "カタカナ", "日本語",   "です。",     "「東京」", "ー",     "、",
                "ｶﾀｶﾅ",   "（笑）",   " Tokyo ",  "２０２４年", "〜",       "『本』", "ゃゅょ",
                "・",     "ヴァ",     "漢字かな", "!?",         "　「",     " Yo. ",  "A5判"},
               3000);
    // Arabic and Hebrew as written: years, counts, numbers with separators, Latin names, in
    // brackets and quotation marks, a word of digits glued to a letter; and a paragraph that
    // starts in Latin, so that it runs left to right with Arabic runs in it.
    const wxString arabicWithNumbers =
        varied({"عام 2024 ", "15 ", "السلام ", "عليكم ", "(قال) ", "«نعم» ", "1,234.5 ", "Google ",
                "\"Google Maps\" ", "٣٤٥ ", "50% ", "كتاب، ", "(2024) ", "ص15 ", "- ", "؟ "},
               3000);
    const wxString hebrewWithNumbers =
        varied({"שנת 2024 ", "15 ", "עולם ", "ספר, ", "1,234.5 ", "(Google) ", "״ציטוט״ ",
                "Tel Aviv ", "-3 ", "בית. ", "\"שלום\" ", "[12] ", "שָׁלוֹם "},
               3000);
    const wxString thai = ThaiAsWritten(3000);
    // Its third piece starts with the mark its letter ends the second with.
    const wxString thaiCutBeforeAMark = ThaiAsWritten(10900).Mid(10348, 552);
    const struct
    {
        const char* what;
        wxString text;
    } texts[] = {
        {"Thai as written", thai},
        {"a short paragraph of Thai", thai.Mid(200, 150)},
        {"Latin, then Thai", latin.Left(700) + thai},
        {"Thai with a piece that starts with a mark, then short words", thaiCutBeforeAMark},
        {"Arabic with digits, numbers and Latin words", arabicWithNumbers},
        {"Hebrew with digits, numbers and Latin words", hebrewWithNumbers},
        {"Latin, then Arabic with numbers", latin.Left(700) + arabicWithNumbers},
        {"a short paragraph of Hebrew with numbers", hebrewWithNumbers.Mid(100, 120)},
        {"Latin letters", latin},
        {"Chinese", chinese},
        {"Japanese", japanese},
        {"a short paragraph of Japanese", japanese.Mid(700, 99)},
        {"Arabic", arabic},
        {"Arabic of many distinct words and Persian letters", arabicWordsAndPersianLetters},
        {"Arabic of many distinct words, some of two scripts", arabicWordsOfTwoScripts},
        {"Hebrew", hebrew},
        {"Devanagari and Thai", indic},
        {"both ways, digits and marks", mixedWays},
        {"right-to-left marks in Latin words", marked},
        {"a short paragraph of Arabic", arabic.Mid(500, 99)},
        {"ideographs among Latin words", ideographs + indic.Left(300) + latin.Left(300)},
        {"a ligature in each sentence", Sentences(4000)},
        {"Greek and Arabic among them",
         latin + wxString::FromUTF8(" αβγ δέκα سلام عليكم ") + latin.Left(2000)},
        {"ideographs", ideographs},
        {"Cyrillic and Greek", cyrillicAndGreek},
        {"a short paragraph", latin.Mid(3000, 99)},
        {"a short paragraph of ideographs", ideographs.Left(60)},
    };
    for (const char* face :
         {"", "Liberation Serif", "DejaVu Sans", "DejaVu Serif", "Liberation Sans"})
        for (const int points : {9, 12, 20})
            for (const auto& c : texts)
            {
                SCOPED_TRACE(std::string(c.what) + " in '" + face + "' " + std::to_string(points));
                ExpectMeasuresAsTheContext(c.text, points, face);
                if (HasFatalFailure())
                    return;
            }
}

// A face that kerns Thai letters side by side shapes a cluster otherwise beside another than
// alone, so its Thai is not put together from clusters shaped alone.
TEST_F(LongParagraphTest, ThaiMeasuresAsTheContextMeasuresItInFacesThatKernItsLetters)
{
    const wxString thai = ThaiAsWritten(3000, 5);
    for (const char* face : {"Sawasdee", "Loma", "Kinnari", "Garuda"})
        for (const int points : {9, 12, 20})
        {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(points));
            ExpectMeasuresAsTheContext(thai, points, face);
            if (HasFatalFailure())
                return;
        }
}

// Each state of a long paragraph is a new text to measure; measuring one after another keeps a
// few of them, not every state since the program started.
TEST_F(LongParagraphTest, MeasuringAParagraphKeyAfterKeyKeepsMemoryFlat)
{
    const wxString text = Sentences(20000);
    Extents(text);
    const size_t before = mallinfo2().uordblks;
    for (int key = 0; key < 200; ++key)
        Extents(wxString(text).insert(static_cast<size_t>(100 + key), "k"));
    const size_t grown = mallinfo2().uordblks - std::min(before, mallinfo2().uordblks);
    EXPECT_LT(grown, 8u << 20) << "bytes kept after 200 keys in a 20,000-character paragraph";
}

// After each edit the paragraph is laid out where the edit reached, and its lines are those of a
// layout of the whole paragraph, in their places for its alignment; also where the edit leaves
// runs of two styles, measured apart.
TEST_F(LongParagraphTest, AKeyLaysOutTheParagraphAsAWholeLayoutWould)
{
    const struct
    {
        const char* name;
        wxTextAttrAlignment alignment;
    } alignments[] = {{"left", wxTEXT_ALIGNMENT_LEFT},
                      {"centred", wxTEXT_ALIGNMENT_CENTRE},
                      {"right", wxTEXT_ALIGNMENT_RIGHT}};
    for (const auto& aligned : alignments)
        for (const int width : {300, 517})
            for (const bool joinRuns : {true, false})
            {
                wxRichTextBuffer edited;
                Fill(edited, LongText, width, aligned.alignment);
                for (const Edit& edit : Edits)
                {
                    SCOPED_TRACE(std::string(edit.what) + ", " + aligned.name + " at width " +
                                 std::to_string(width) + (joinRuns ? ", runs joined" : ""));
                    edit.make(edited);
                    if (joinRuns)
                    {
                        // As the control lays a box out.
                        edited.Defragment();
                        edited.UpdateRanges();
                    }
                    LayOut(edited, width);
                    const std::string afterTheKey = Layout(edited);

                    edited.Invalidate(RT_RANGE_ALL);
                    LayOut(edited, width);
                    EXPECT_EQ(afterTheKey, Layout(edited));
                }
            }
}

} // namespace

// The lines of a layout down to a bottom: those a whole layout makes down to there, the same in
// every number, and no more than reach past it; laid out again whole, the text has every line.
TEST_F(LongParagraphTest, ALayoutDownToABottomMakesTheWholeLayoutsLinesDownToIt)
{
    const wxString prose = wxString::FromUTF8(VariedWords(60000));
    const struct
    {
        const char* what;
        std::function<void(wxRichTextBuffer&)> make;
    } cases[] = {
        {"one long run", [&](wxRichTextBuffer& b) { Fill(b, prose, 300); }},
        {"every other stretch bold",
         [&](wxRichTextBuffer& b)
         {
             Fill(b, prose, 300);
             wxRichTextAttr bold;
             bold.SetFontWeight(RichTextFont::BoldCode);
             for (long at = 0; at < 60000; at += 700)
                 b.SetStyle(wxRichTextRange(at, at + 350), bold, RT_SETSTYLE_NONE);
         }},
        {"in capitals",
         [&](wxRichTextBuffer& b)
         {
             Fill(b, prose, 300);
             wxRichTextAttr capitals;
             capitals.SetTextEffects(RT_EFFECT_CAPITALS);
             capitals.SetTextEffectFlags(RT_EFFECT_CAPITALS);
             b.SetStyle(wxRichTextRange(0, 60000), capitals, RT_SETSTYLE_NONE);
         }},
        {"line breaks in the run",
         [&](wxRichTextBuffer& b)
         {
             wxString broken = prose;
             for (size_t at = 500; at < broken.length(); at += 900)
                 broken[at] = wxUniChar(wxRichTextLineBreakChar);
             Fill(b, broken, 300);
         }},
        {"many paragraphs",
         [&](wxRichTextBuffer& b)
         {
             Fill(b, prose.Left(3000), 300);
             for (int i = 0; i < 40; ++i)
                 b.AddParagraph(prose.Mid(3000 + 1000 * i, 1000));
         }},
    };
    constexpr int Bottom = 500;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxRichTextBuffer whole;
        c.make(whole);
        whole.Invalidate(RT_RANGE_ALL);
        LayOut(whole, 300);
        ASSERT_TRUE(whole.IsLaidOutWhole());

        wxRichTextBuffer shown;
        c.make(shown);
        RichTextTextMeasure::Clear();
        shown.Invalidate(RT_RANGE_ALL);
        RichTextDrawingContext context;
        context.layoutBottom = Bottom;
        shown.Layout(m_dc, context, wxRect(0, 0, 300, 4096),
                     RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT);
        EXPECT_FALSE(shown.IsLaidOutWhole());
        EXPECT_EQ(shown.GetLaidOutBottom(), Bottom);
        size_t lines = 0;
        int lowest = 0;
        for (size_t p = 0; p < shown.GetChildCount(); ++p)
        {
            const wxRichTextLineList& made = Para(shown, p)->GetLines();
            const wxRichTextLineList& all = Para(whole, p)->GetLines();
            ASSERT_LE(made.size(), all.size());
            for (size_t l = 0; l < made.size(); ++l)
            {
                EXPECT_EQ(made[l]->GetAbsoluteRange(), all[l]->GetAbsoluteRange());
                EXPECT_EQ(made[l]->GetAbsolutePosition(), all[l]->GetAbsolutePosition());
                EXPECT_EQ(made[l]->GetSize(), all[l]->GetSize());
                EXPECT_EQ(made[l]->GetDescent(), all[l]->GetDescent());
                lowest = std::max(lowest, made[l]->GetAbsolutePosition().y);
            }
            lines += made.size();
        }
        EXPECT_GT(lowest, Bottom - 40) << "the lines reach the bottom";
        EXPECT_LT(lines, 60u) << "no more lines than reach past the bottom";

        shown.Layout(m_dc, RichTextDrawingContext(), wxRect(0, 0, 300, 4096),
                     RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT);
        EXPECT_TRUE(shown.IsLaidOutWhole());
        EXPECT_EQ(Layout(shown), Layout(whole));
    }
}
