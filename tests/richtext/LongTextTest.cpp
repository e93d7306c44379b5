// Long text: a paragraph of a megabyte wraps into lines that fit its box, its layout takes time
// that grows with it, and drawing one of its lines costs what that line shows.
#include "RichTextTestSupport.h"
#include "support/LeastSeconds.h"
#include "support/PagesTouched.h"
#include "support/Prose.h"

#include "richtext/RichTextBasicStyle.h"
#include "richtext/RichTextCost.h"
#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextLevelRuns.h"
#include "richtext/RichTextPairAdvances.h"
#include "richtext/RichTextTextMeasure.h"
#include "richtext/RichTextWordAdvances.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextLine.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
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

// A context for measuring text by its words in the default face.
class WordsContext
{
public:
    WordsContext()
    {
        m_dc.SelectObject(m_bitmap);
        RichTextFontCache::Select(m_dc, RichTextFont(12, RichTextFont::DefaultFamilyCode,
                                                     RichTextFont::NormalCode,
                                                     RichTextFont::NormalCode, false, ""));
    }

    // The widths of the text, piece by piece as a layout measures them.
    std::vector<int> Measure(RichTextWordAdvances& words, const wxString& text)
    {
        std::vector<int> widths(text.length());
        size_t from = 0;
        for (const size_t to : RichTextTextMeasure::PieceEnds(text))
        {
            const int offset = from == 0 ? 0 : widths[from - 1];
            EXPECT_TRUE(words.Measure(m_dc, nullptr, text, from, to, offset, widths.data() + from))
                << from;
            from = to;
        }
        return widths;
    }

    wxDC& Dc() { return m_dc; }

    // The widths of the text by the pairs of its characters, piece by piece.
    std::vector<int> MeasurePairs(RichTextPairAdvances& pairs, const wxString& text)
    {
        std::vector<int> widths(text.length());
        size_t from = 0;
        for (const size_t to : RichTextTextMeasure::PieceEnds(text))
        {
            const int offset = from == 0 ? 0 : widths[from - 1];
            EXPECT_TRUE(pairs.Measure(m_dc, nullptr, text, from, to, offset, widths.data() + from))
                << from;
            from = to;
        }
        return widths;
    }

private:
    wxBitmap m_bitmap{100, 100};
    wxMemoryDC m_dc;
};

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

    // Lays out everything again, with what was measured before kept.
    void LayOutAgain()
    {
        m_buffer.Invalidate(RT_RANGE_ALL);
        m_buffer.Layout(m_dc, RichTextDrawingContext(), wxRect(0, 0, BoxWidth, 300),
                        RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT);
    }

    // The width the box gives its lines.
    int LineWidth() const
    {
        return BoxWidth - m_buffer.GetLeftMargin() - m_buffer.GetRightMargin();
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

// Each layout of one long paragraph measured it into a table of one width per character,
// allocated afresh: at a box's bound, 100 MB touched for the first time, which took most of
// Ctrl+End's time. Its lines are now made from a window of widths that moves along with them.
// Measured in steps, a line that passed the width at the last character measured kept it.
TEST(LongText, AWholeLayoutOfALongParagraphTouchesMemoryForItsWindowNotForEachCharacter)
{
    constexpr size_t Length = 6 << 20;
    Box box;
    box.Add(wxString::FromUTF8(VariedWords(Length)));
    box.LayOutAgain(); // its lines made and its words measured once
    const long before = PagesTouched();
    box.LayOutAgain();
    const long touched = PagesTouched() - before;
    // A table of the paragraph's widths takes Length * 4 bytes.
    if (!AddressChecked)
    {
        EXPECT_LT(touched, static_cast<long>(Length * sizeof(int) / 4096 / 8));
    }
    ASSERT_GT(box.Lines().size(), Length / 100);
    long next = 0;
    for (const auto& line : box.Lines())
    {
        ASSERT_EQ(line->GetRange().GetStart(), next);
        ASSERT_LE(line->GetSize().x, box.LineWidth()) << "line " << next;
        next = line->GetRange().GetEnd() + 1;
    }
    EXPECT_EQ(next, static_cast<long>(Length));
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

// The least processor time of a whole layout of a box of the paragraphs, as the first one after
// start-up.
double LeastSecondsToLayOut(const std::vector<wxString>& paragraphs)
{
    Box box;
    for (const wxString& paragraph : paragraphs)
        box.Add(paragraph);
    return test::LeastProcessorSeconds([&] { box.SecondsToLayOut(); });
}

// One paragraph of as many Latin words, laid out in the same run: what a text in another script
// or of another shape is held to, so that the machine's speed and load judge nothing.
class LatinControl
{
public:
    explicit LatinControl(size_t length) : m_seconds(LeastSecondsToLayOut({Words(length)})) {}

    // Whether the paragraphs lay out within `times` the control's time (and the clock's grain).
    testing::AssertionResult LayOutWithin(double times,
                                          const std::vector<wxString>& paragraphs) const
    {
        const double seconds = LeastSecondsToLayOut(paragraphs);
        if (seconds < times * m_seconds + 0.05)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << seconds << " s, where as many Latin characters took " << m_seconds << " s";
    }

private:
    double m_seconds;
};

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
    std::vector<wxString> paragraphs;
    for (size_t i = 0; i < Length / 100; ++i)
        paragraphs.push_back(Words(92, i % 50) + wxString::Format(" %06zu", i));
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
    const LatinControl latin(Length);
    EXPECT_TRUE(latin.LayOutWithin(4, {ideographs}));
    EXPECT_TRUE(latin.LayOutWithin(4, {cyrillicAndGreekText}));
    EXPECT_TRUE(latin.LayOutWithin(4, paragraphs));
}

// Letters past the first 256 were measured pair by pair through a hash of every pair, and a
// blank before one by asking which font its neighbours take: Cyrillic text at a box's bound took
// twice the time of Latin text to lay out. Each letter of a small alphabet now has its place in
// the tables Latin letters are looked up in.
TEST(LongText, LettersOfSmallAlphabetsAreLookedUpAsLatinLettersAre)
{
    const std::string latin = VariedWords(200000);
    const struct
    {
        const char* what;
        wchar_t a; // the letter standing for 'a'
    } alphabets[] = {{"Latin", L'a'}, {"Cyrillic", 0x430}, {"Greek", 0x3B1}};
    for (const auto& alphabet : alphabets)
    {
        SCOPED_TRACE(alphabet.what);
        std::wstring letters;
        for (const char c : latin)
            letters += c < 'a' || c > 'z' ? static_cast<wchar_t>(c)
                                          : static_cast<wchar_t>(alphabet.a + (c - 'a'));
        const wxString text(letters);
        WordsContext context;
        RichTextPairAdvances pairs;
        const std::vector<int> first = context.MeasurePairs(pairs, text);
        const size_t workedOutFirst = pairs.AdvancesWorkedOut();
        const std::vector<int> again = context.MeasurePairs(pairs, text);
        EXPECT_EQ(again, first);
        // What the text before a pair decides (punctuation or a blank before a letter that it
        // kerns with) is worked out each time: a few in a hundred characters.
        EXPECT_LT(pairs.AdvancesWorkedOut() - workedOutFirst, text.length() / 20);
    }
}

// Ideographs beside anything but ideographs (punctuation, kana, blanks, digits, Latin letters)
// were measured by the context a piece at a time: Chinese or Japanese as written, which always
// mixes these, laid out in about twenty times the time of as many Latin letters.
TEST(LongText, ChineseAndJapaneseAsWrittenLayOutAsFastAsLatin)
{
    constexpr size_t Length = 1000000;
    const struct
    {
        const char* what;
        wxString text;
    } cases[] = {
        {"Chinese", test::AsWritten({"，", "。", "「", "」", "、", "：", "！", "？", "的",
                                     " Tokyo ", "2024年", "（注）", "《书》", "……"},
                                    Length)},
        {"Japanese", test::AsWritten({"は", "を", "です。", "カタカナ", "、", "「", "」", "ー",
                                      "２０２４年", " Yo ", "・", "ｶﾀｶﾅ", "でした！", "〜"},
                                     Length)},
    };
    // Thousands of distinct ideographs have their pairs looked up in a hash, where the letters of
    // small alphabets have places in tables: about eight times Latin, where the context's pieces
    // took more than twenty times.
    constexpr double ThousandsOfCharacters = 10;
    const LatinControl latin(Length);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(latin.LayOutWithin(ThousandsOfCharacters, {c.text}));
    }
}

// Words of scripts whose letters are shaped together (Arabic and Hebrew written right to left,
// Devanagari) were measured by the context a piece at a time: laying out half a million such
// characters took twenty times as long as as many Latin ones; and so were Arabic and Hebrew
// with digits or Latin words among them, which run both ways, some seventy times as long, and
// Thai, whose words no blank parts, eighty times as long.
TEST(LongText, WordsOfScriptsShapedInContextLayOutAsFastAsLatinWords)
{
    // The address checker copies a block on every reallocation, where the system grows a large
    // one in place: the text libraries' growing buffers cost it many times what they cost a
    // user, so that its processor time judges the checker.
    if (test::AddressChecked)
        GTEST_SKIP() << "processor time under the address checker";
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
    // Thai is cut into its clusters and the stretches of other characters among them.
    constexpr double InClusters = 10;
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
        {"Thai as written", {ThaiAsWritten(Length)}, InClusters},
    };
    const LatinControl latin(Length);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(latin.LayOutWithin(c.timesLatin, c.paragraphs));
    }
}

// Each distinct word of a script shaped in context was shaped by itself, and a text of a rich
// vocabulary (a hundred thousand distinct words in five million characters) spent most of its
// layout on what every shaping costs, whatever its length: the words are shaped many at a time.
TEST(LongText, WordsOfARichVocabularyAreShapedManyAtATime)
{
    const wxString text = VariedArabicWords(300000);
    std::set<wxString> distinct;
    for (const wxString& word : wxSplit(text, ' ', 0))
        distinct.insert(word);
    WordsContext context;
    RichTextWordAdvances words;
    context.Measure(words, text);
    ASSERT_GT(distinct.size(), 10000u);
    EXPECT_LT(20 * words.ShapedTexts(), distinct.size());
}

// Arabic among Latin words and numbers has each distinct part (a word written right to left, a
// Latin word, a number) shaped once; each was shaped by itself, and the words written right to
// left, most of its parts, are shaped many at a time.
TEST(LongText, WordsOfTextRunningBothWaysAreShapedManyAtATime)
{
    const wxString text = ArabicWithNumbers(300000);
    std::set<wxString> distinct;
    for (const wxString& word : wxSplit(text, ' ', 0))
        distinct.insert(word);
    WordsContext context;
    RichTextLevelRuns runs;
    std::vector<int> widths(text.length());
    size_t from = 0;
    size_t measured = 0;
    for (const size_t to : RichTextTextMeasure::PieceEnds(text))
    {
        measured += runs.Measure(context.Dc(), nullptr, text, from, to, 0, widths.data() + from)
                        ? to - from
                        : 0;
        from = to;
    }
    ASSERT_GT(distinct.size(), 10000u);
    ASSERT_GT(measured, text.length() * 9 / 10);
    EXPECT_LT(2 * runs.ShapedTexts(), distinct.size());
}

// A text changed where it stands, its characters kept in the same place, measures as the text it
// now is: the words shaped ahead of its pieces are not taken for what it holds.
TEST(LongText, ATextChangedInPlaceMeasuresAsItNowIs)
{
    wxString text = VariedArabicWords(5000);
    WordsContext context;
    RichTextWordAdvances words;
    context.Measure(words, text);
    // Each beh, a narrow letter, becomes a seen, a wide one.
    const wchar_t* const kept = text.wc_str();
    for (size_t i = 0; i < text.length(); ++i)
        if (text[i] == wxUniChar(0x628))
            text[i] = wxUniChar(0x633);
    ASSERT_EQ(text.wc_str(), kept);
    RichTextWordAdvances fresh;
    EXPECT_EQ(context.Measure(words, text), context.Measure(fresh, text));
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

// Select All and Delete copied the run's millions of characters into the step's undo record, and
// its Undo copied them back; a paste that did not fit was copied twice and put in before it was
// refused; the text of a selection was copied three times on its way up. Now a run deleted whole
// gives its text to the undo record and gets it back, a paste with no room is refused before
// anything is built, and the text of a range is built once: each costs what a letter deleted
// there costs, or one copy of the text, and leaves the text, the undo and the redo as they were.
TEST(LongText, WholeRunsDeletedUndoneRedoneOrPastedBeyondTheRoomCostWhatALetterCosts)
{
    const wxString words = Words(10000000);
    const long length = static_cast<long>(words.length());
    wxRichTextBuffer buffer;
    buffer.SetBasicStyle(RichTextControlBasicStyle());
    auto* paragraph = new wxRichTextParagraph(&buffer);
    paragraph->AppendChild(new wxRichTextPlainText(words, paragraph));
    buffer.AppendChild(paragraph);
    buffer.UpdateRanges();
    FixedAllowance ledger(RichTextCost::Of(buffer) + RichTextCost::Characters(length / 2));
    buffer.SetLedger(&ledger);
    wxCommandProcessor& history = *buffer.GetCommandProcessor();
    const auto seconds = [](const std::function<void()>& work)
    { return test::LeastProcessorSeconds(work, 1); };

    const double letter = seconds(
        [&]
        {
            buffer.DeleteRangeWithUndo(wxRichTextRange(1000, 1000), nullptr);
            history.Undo();
        });
    ASSERT_EQ(buffer.GetText(), words);

    const struct
    {
        const char* what;
        std::function<void()> step;
        wxString text; // afterwards
    } steps[] = {
        {"delete all", [&] { buffer.DeleteRangeWithUndo(wxRichTextRange(0, length - 1), nullptr); },
         wxString()},
        {"undo", [&] { history.Undo(); }, words},
        {"redo", [&] { history.Redo(); }, wxString()},
        {"undo again", [&] { history.Undo(); }, words},
        {"delete the head", [&] { buffer.DeleteRangeWithUndo(wxRichTextRange(0, 9), nullptr); },
         words.Mid(10)},
        {"undo the head", [&] { history.Undo(); }, words},
        {"paste beyond the room", [&] { buffer.InsertTextWithUndo(length, words, nullptr); },
         words},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        const double cost = seconds(step.step);
        EXPECT_EQ(buffer.GetText(), step.text);
        EXPECT_EQ(buffer.GetCost(), RichTextCost::Of(buffer));
        EXPECT_LT(cost, 3 * letter + 0.01);
    }
    EXPECT_EQ(ledger.refusals, 1);
    // The refused paste took no step: the step before it is still there to redo.
    ASSERT_TRUE(history.CanRedo());
    history.Redo();
    EXPECT_EQ(buffer.GetText(), words.Mid(10));
    history.Undo();
    EXPECT_EQ(buffer.GetText(), words);
    EXPECT_FALSE(history.CanUndo());

    // The text of the whole range costs one copy of it.
    wxString copied;
    const double copy = seconds([&] { copied = words; });
    const double text = seconds([&] { EXPECT_EQ(buffer.GetText().length(), words.length()); });
    EXPECT_LT(text, 2 * copy + 0.01);
    buffer.SetLedger(nullptr);
}

} // namespace
