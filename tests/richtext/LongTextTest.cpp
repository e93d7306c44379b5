// Long text: a paragraph of a megabyte wraps into lines that fit its box, its layout takes time
// that grows with it, and drawing one of its lines costs what that line shows.
#include "RichTextTestSupport.h"
#include "support/LeastSeconds.h"

#include "richtext/RichTextBasicStyle.h"
#include "richtext/RichTextCost.h"
#include "richtext/RichTextTextMeasure.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextLine.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

constexpr int BoxWidth = 400;

template <class Work> double SecondsFor(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `length` characters of words, from `offset` characters into them.
wxString Words(size_t length, size_t offset = 0)
{
    const wxString words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do ";
    wxString text;
    text.reserve(offset + length + words.length());
    while (text.length() < offset + length)
        text += words;
    return text.Mid(offset, length);
}

// Paragraphs in the style of a text box, laid out `BoxWidth` wide on a context of their own.
class Box
{
public:
    Box()
    {
        m_dc.SelectObject(m_bitmap);
        m_buffer.SetBasicStyle(RichTextControlBasicStyle());
    }

    // One run of `text`, or a run of its own for every word, bold and normal by turns.
    void Add(const wxString& text, bool runPerWord = false)
    {
        auto* paragraph = new wxRichTextParagraph(&m_buffer);
        if (!runPerWord)
            paragraph->AppendChild(new wxRichTextPlainText(text, paragraph));
        wxTextAttrEx bold = Weight(92);
        size_t from = 0;
        for (bool isBold = false; runPerWord && from < text.length(); isBold = !isBold)
        {
            const size_t blank = text.find(' ', from);
            const size_t to = blank == wxString::npos ? text.length() : blank + 1;
            paragraph->AppendChild(new wxRichTextPlainText(text.Mid(from, to - from), paragraph,
                                                           isBold ? &bold : nullptr));
            from = to;
        }
        m_buffer.AppendChild(paragraph);
        m_buffer.UpdateRanges();
    }

    // Lays out everything, as the first time after start-up: nothing measured before.
    double SecondsToLayOut()
    {
        RichTextTextMeasure::Clear();
        m_buffer.Invalidate(RT_RANGE_ALL);
        return SecondsFor(
            [&]
            {
                m_buffer.Layout(m_dc, RichTextDrawingContext(), wxRect(0, 0, BoxWidth, 300),
                                RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT);
            });
    }

    const wxRichTextLineList& Lines() const { return Para(m_buffer, 0)->GetLines(); }

    // Draws the line `times` times, at the top of the context.
    double SecondsToDraw(const wxRichTextLine& line, int times)
    {
        m_dc.SetDeviceOrigin(0, -line.GetAbsolutePosition().y);
        return SecondsFor(
            [&]
            {
                for (int i = 0; i < times; ++i)
                    m_buffer.Draw(m_dc, RichTextDrawingContext(), line.GetAbsoluteRange(),
                                  wxRichTextRange(-2, -2), wxRect(0, 0, BoxWidth, 300), 0, 0);
            });
    }

private:
    wxBitmap m_bitmap{BoxWidth, 300};
    wxMemoryDC m_dc;
    wxRichTextBuffer m_buffer;
};

// Measured as one string, a paragraph wider than the toolkit counts came out as one line.
TEST(LongText, AMegabyteParagraphWrapsIntoLinesThatFitTheBox)
{
    Box box;
    box.Add(Words(1 << 20));
    box.SecondsToLayOut();
    ASSERT_GT(box.Lines().size(), (1u << 20) / 100);
    for (const auto& line : box.Lines())
        ASSERT_TRUE(line->GetSize().x > 0 && line->GetSize().x <= BoxWidth)
            << "line " << line->GetRange().GetStart() << ": " << line->GetSize().x;
}

// Each line searched the rest of its run for a line break; with a tab after it, each line
// measured the rest of its paragraph again (tab stops count from the line's start).
TEST(LongText, LayingOutOneLongParagraphTakesAsLongAsManyShortOnes)
{
    constexpr size_t Parts = 32;
    constexpr size_t Length = 2 << 20;
    for (const wxString end : {"", "\t"})
    {
        SCOPED_TRACE(end.empty() ? "without a tab" : "ending in a tab");
        Box one;
        one.Add(Words(Length) + end);
        Box many;
        for (size_t i = 0; i < Parts; ++i)
            many.Add(Words(Length / Parts, i) + end); // each its own text: none measured twice
        // The least of three timings, as a busy machine slows single runs. Time that grows with
        // the square of the length would make the one paragraph 32 times as slow as the many.
        const auto least = [](Box& box) {
            return std::min({box.SecondsToLayOut(), box.SecondsToLayOut(), box.SecondsToLayOut()});
        };
        const double manySeconds = least(many);
        EXPECT_LT(least(one), 8 * manySeconds + 0.05);
    }
}

// Ideographs written without blanks, Cyrillic and Greek, and many short paragraphs, were
// measured by the context a piece at a time (the pairs of characters served Latin text alone):
// laying out five million of them took a minute, where as many Latin letters in one paragraph take
// a fraction of a second.
TEST(LongText, IdeographsAndShortParagraphsLayOutAsFastAsOneLatinParagraph)
{
    constexpr size_t Length = 500000;
    // Ideographs in varied order, without blanks.
    wxString ideographs;
    unsigned long seed = 1;
    while (ideographs.length() < Length)
    {
        seed = seed * 6364136223846793005ul + 1442695040888963407ul;
        ideographs += wxUniChar(0x4E00 + (seed >> 40) % 200);
    }
    Box latin;
    latin.Add(Words(Length));
    Box cjk;
    cjk.Add(ideographs);
    Box paragraphs;
    for (size_t i = 0; i < Length / 100; ++i)
        paragraphs.Add(Words(92, i % 50) + wxString::Format(" %06zu", i));
    // Cyrillic and Greek words in varied order, with their punctuation.
    const wxString words[] = {wxString::FromUTF8("Съешь "),     wxString::FromUTF8("же "),
                              wxString::FromUTF8("ещё, "),      wxString::FromUTF8("мягких "),
                              wxString::FromUTF8("булок. "),    wxString::FromUTF8("чаю "),
                              wxString::FromUTF8("Ξεσκεπάζω "), wxString::FromUTF8("την "),
                              wxString::FromUTF8("ψυχή; "),     wxString::FromUTF8("βδελυγμία "),
                              wxString::FromUTF8("Ёж "),        wxString::FromUTF8("«ура» ")};
    wxString cyrillicAndGreekText;
    while (cyrillicAndGreekText.length() < Length)
    {
        seed = seed * 6364136223846793005ul + 1442695040888963407ul;
        cyrillicAndGreekText += words[(seed >> 40) % std::size(words)];
    }
    Box cyrillicAndGreek;
    cyrillicAndGreek.Add(cyrillicAndGreekText);
    const double control = test::LeastProcessorSeconds([&] { latin.SecondsToLayOut(); });
    EXPECT_LT(test::LeastProcessorSeconds([&] { cjk.SecondsToLayOut(); }), 4 * control + 0.05);
    EXPECT_LT(test::LeastProcessorSeconds([&] { cyrillicAndGreek.SecondsToLayOut(); }),
              4 * control + 0.05);
    EXPECT_LT(test::LeastProcessorSeconds([&] { paragraphs.SecondsToLayOut(); }),
              4 * control + 0.05);
}

// Words of scripts whose letters are shaped together (Arabic and Hebrew written right to left,
// Devanagari) were measured by the context a piece at a time: laying out half a million such
// characters took twenty times as long as as many Latin ones; and so were Arabic and Hebrew
// with digits or Latin words among them, which run both ways, some seventy times as long.
TEST(LongText, WordsOfScriptsShapedInContextLayOutAsFastAsLatinWords)
{
    constexpr size_t Length = 500000;
    const auto varied = [](std::initializer_list<const char*> words)
    { return VariedText(words, Length); };
    const wxString arabic = varied({"السلام ", "عليكم ", "ورحمة ", "الله ", "وبركاته، ", "كِتَابٌ ",
                                    "مدرسة. ", "(قال) ", "«نعم» ", "لا "});
    std::vector<wxString> arabicParagraphs;
    for (size_t at = 0; at + 100 < Length; at += 100)
        arabicParagraphs.push_back(arabic.Mid(at, 100));
    // Text that runs both ways has its levels resolved and its runs cut and ordered besides.
    constexpr double OneWay = 4;
    constexpr double BothWays = 10;
    const struct
    {
        const char* what;
        std::vector<wxString> paragraphs;
        double timesLatin = OneWay;
    } cases[] = {
        {"Arabic", {arabic}},
        {"Hebrew", {varied({"שָׁלוֹם ", "עולם ", "ספר ", "בית, ", "ילד ", "מדינה. ", "- "})}},
        {"Devanagari", {varied({"नमस्ते ", "दुनिया ", "किताब ", "विद्यालय, ", "भारत। ", "क्षत्रिय "})}},
        {"short paragraphs of Arabic", arabicParagraphs},
        {"Arabic with years and counts",
         {varied({"السلام ", "عليكم ", "ورحمة ", "الله ", "عام 2024 ", "15 ", "مدرسة. "})},
         BothWays},
        {"Arabic with Latin words, numbers and brackets",
         {varied({"السلام ", "عليكم ", "Google ", "(Maps) ", "1,234.5 ", "«نعم» ", "(قال) ", "٣٤٥ ",
                  "مدرسة. "})},
         BothWays},
        {"Hebrew with digits and Latin words",
         {varied({"שָׁלוֹם ", "עולם ", "שנת 2024 ", "15 ", "ספר, ", "Tel Aviv ", "(12) ", "בית. "})},
         BothWays},
    };
    Box latin;
    latin.Add(Words(Length));
    const double control = test::LeastProcessorSeconds([&] { latin.SecondsToLayOut(); });
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Box box;
        for (const wxString& paragraph : c.paragraphs)
            box.Add(paragraph);
        EXPECT_LT(test::LeastProcessorSeconds([&] { box.SecondsToLayOut(); }),
                  c.timesLatin * control + 0.05);
    }
}

// Drawing a line copied its whole run; and the drawing of a line walked every run before it.
TEST(LongText, DrawingALineCostsWhatTheLineShows)
{
    const struct
    {
        const char* what;
        bool runPerWord;
    } cases[] = {{"a line of one long run", false}, {"a late line of a run for every word", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Box large;
        large.Add(Words(1 << 20), c.runPerWord);
        large.SecondsToLayOut();
        Box small;
        small.Add(Words(1000), c.runPerWord);
        small.SecondsToLayOut();
        // Full lines both: the first of the small text, the last but one of the large.
        // The least of three timings each; copying the run would make the large text's line a
        // thousand times as slow.
        const auto least = [](Box& box, const wxRichTextLine& line)
        {
            return std::min({box.SecondsToDraw(line, 400), box.SecondsToDraw(line, 400),
                             box.SecondsToDraw(line, 400)});
        };
        const double smallSeconds = least(small, *small.Lines().front());
        const wxRichTextLine& lateLine = *large.Lines()[large.Lines().size() - 2];
        EXPECT_LT(least(large, lateLine), 10 * smallSeconds + 0.01);
    }
}

// A letter typed into a run of millions of characters split the run, copying both parts, and
// joined them again, building its text anew three times; a letter refused there did so too, and
// joined the parts into the shorter one's text. A letter deleted moves the run's tail in place.
// Now a letter of the run's style goes into the run in place, and a split copies the shorter
// part and a join keeps the longer text: each costs what a letter deleted there costs.
TEST(LongText, ALetterTypedOrRefusedInALongRunCostsWhatALetterDeletedThereCosts)
{
    const wxString words = Words(10000000);
    // A buffer of one run of the words, the letter's style given as the style of new text.
    const auto runOfWords = [&words](wxRichTextBuffer& buffer, const wxTextAttrEx& letterStyle)
    {
        buffer.SetBasicStyle(RichTextControlBasicStyle());
        buffer.SetDefaultStyle(letterStyle);
        auto* paragraph = new wxRichTextParagraph(&buffer);
        paragraph->AppendChild(new wxRichTextPlainText(words, paragraph));
        buffer.AppendChild(paragraph);
        buffer.UpdateRanges();
        buffer.GetCost(); // counted once, as a box read counts it
    };
    // The least processor time of the edit, each time in a new buffer: only the first edit
    // meets the run whole.
    const auto least = [&](const wxTextAttrEx& letterStyle, long long allowance,
                           const std::function<void(wxRichTextBuffer&)>& edit,
                           const std::function<void(wxRichTextBuffer&)>& before = nullptr)
    {
        double seconds = 1e9;
        for (int i = 0; i < 2; ++i)
        {
            wxRichTextBuffer buffer;
            runOfWords(buffer, letterStyle);
            if (before)
                before(buffer);
            FixedAllowance ledger(allowance < 0 ? RichTextCost::Of(buffer) : allowance);
            buffer.SetLedger(&ledger);
            seconds = std::min(seconds, test::LeastProcessorSeconds([&] { edit(buffer); }, 1));
            buffer.SetLedger(nullptr);
        }
        return seconds;
    };
    const long near = 1000;
    const long middle = 5000000;
    const double deleted =
        least(wxTextAttrEx(), RichTextCost::DefaultAllowance,
              [&](wxRichTextBuffer& buffer)
              { buffer.DeleteRangeWithUndo(wxRichTextRange(near, near), nullptr); });
    const struct
    {
        const char* what;
        wxTextAttrEx style;
        long at;
        long long allowance; // -1: what the run holds, no room for the letter
        wxString around;     // the text from three characters before the letter's place
        bool roomMade;       // a letter typed there before: the run's text grew once
    } letters[] = {
        {"of the run's style, in its middle", wxTextAttrEx(), middle,
         RichTextCost::DefaultAllowance, words.Mid(middle - 3, 3) + "xx" + words.Mid(middle, 3),
         true},
        {"bold, near its start", Weight(92), near, RichTextCost::DefaultAllowance,
         words.Mid(near - 3, 3) + "x" + words.Mid(near, 4), false},
        {"bold, near its start, with no room for it", Weight(92), near, -1, words.Mid(near - 3, 8),
         false},
    };
    for (const auto& letter : letters)
    {
        SCOPED_TRACE(letter.what);
        const auto type = [&letter](wxRichTextBuffer& buffer)
        { buffer.InsertTextWithUndo(letter.at, "x", nullptr); };
        const auto makeRoom = letter.roomMade ? std::function<void(wxRichTextBuffer&)>(type)
                                              : std::function<void(wxRichTextBuffer&)>();
        wxRichTextBuffer buffer;
        runOfWords(buffer, letter.style);
        if (makeRoom)
            makeRoom(buffer);
        FixedAllowance ledger(letter.allowance < 0 ? RichTextCost::Of(buffer) : letter.allowance);
        buffer.SetLedger(&ledger);
        type(buffer);
        EXPECT_EQ(buffer.GetTextForRange(wxRichTextRange(letter.at - 3, letter.at + 4)),
                  letter.around);
        EXPECT_EQ(buffer.GetRange().GetLength(), static_cast<long>(words.length()) +
                                                     (letter.allowance < 0 ? 1 : 2) +
                                                     (letter.roomMade ? 1 : 0));
        EXPECT_EQ(buffer.GetCost(), RichTextCost::Of(buffer));
        buffer.SetLedger(nullptr);
        EXPECT_LT(least(letter.style, letter.allowance, type, makeRoom), 3 * deleted + 0.005);
    }
}

} // namespace
