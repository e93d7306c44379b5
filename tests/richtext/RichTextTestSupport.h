// Small builders and descriptions of rich text content shared by the rich text tests.
#pragma once

#include "richtext/RichTextLedger.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"

#include <functional>
#include <initializer_list>
#include <limits>
#include <string>

namespace vellomy::test
{

/// A buffer's ledger of a fixed allowance that counts the edits it refused.
class FixedAllowance : public RichTextLedger
{
public:
    explicit FixedAllowance(long long allowance) : allowance(allowance) {}
    long long Allowance() const override { return allowance; }
    long long HeldAllowance() const override { return held; }
    void Holds(long long) override {}
    void Refused() override
    {
        ++refusals;
        if (whenRefused)
            whenRefused();
    }

    long long allowance;
    /// What an undo or a redo may bring back: by default all the contents held.
    long long held = std::numeric_limits<long long>::max();
    int refusals = 0;
    /// What the ledger looks at when it hears of a refusal, as the user sees the message.
    std::function<void()> whenRefused;
};

/// Paragraphs separated by "/", runs inside a paragraph by "|": "ab|cd/ef".
inline std::string Shape(const wxRichTextParagraphLayoutBox& box)
{
    std::string shape;
    for (size_t p = 0; p < box.GetChildCount(); ++p)
    {
        if (p > 0)
            shape += "/";
        const auto* para = dynamic_cast<const wxRichTextParagraph*>(box.GetChild(p));
        for (size_t r = 0; para && r < para->GetChildCount(); ++r)
        {
            if (r > 0)
                shape += "|";
            if (const auto* run = dynamic_cast<const wxRichTextPlainText*>(para->GetChild(r)))
                shape += run->GetText().utf8_string();
            else
                shape += "#"; // an object that is not a text run
        }
    }
    return shape;
}

/// Ranges of paragraphs and their runs: "(0,3)[(0,2)] (4,4)[(4,3)]".
inline std::string Ranges(const wxRichTextParagraphLayoutBox& box)
{
    std::string text;
    for (size_t p = 0; p < box.GetChildCount(); ++p)
    {
        const wxRichTextObject* para = box.GetChild(p);
        if (p > 0)
            text += " ";
        text +=
            wxString::Format("(%ld,%ld)[", para->GetRange().GetStart(), para->GetRange().GetEnd())
                .utf8_string();
        const auto* composite = dynamic_cast<const wxRichTextCompositeObject*>(para);
        for (size_t r = 0; composite && r < composite->GetChildCount(); ++r)
        {
            const wxRichTextRange& range = composite->GetChild(r)->GetRange();
            text += wxString::Format("(%ld,%ld)", range.GetStart(), range.GetEnd()).utf8_string();
        }
        text += "]";
    }
    return text;
}

/// Appends one paragraph per text, each with one run.
inline void Fill(wxRichTextParagraphLayoutBox& box, std::initializer_list<const char*> paragraphs)
{
    for (const char* text : paragraphs)
        box.AppendChild(new wxRichTextParagraph(wxString::FromUTF8(text), &box));
    box.UpdateRanges();
}

inline const wxRichTextParagraph* Para(const wxRichTextParagraphLayoutBox& box, size_t index)
{
    return dynamic_cast<const wxRichTextParagraph*>(box.GetChild(index));
}

inline wxRichTextParagraph* Para(wxRichTextParagraphLayoutBox& box, size_t index)
{
    return dynamic_cast<wxRichTextParagraph*>(box.GetChild(index));
}

inline const wxRichTextObject* RunAt(const wxRichTextParagraphLayoutBox& box, size_t para,
                                     size_t run)
{
    return Para(box, para)->GetChild(run);
}

inline wxRichTextObject* RunAt(wxRichTextParagraphLayoutBox& box, size_t para, size_t run)
{
    return Para(box, para)->GetChild(run);
}

/// At least `length` characters of the words (UTF-8), each next one chosen by the seed's
/// sequence: varied text, the same in every run.
inline wxString VariedText(std::initializer_list<const char*> words, size_t length,
                           unsigned long seed = 1)
{
    wxString text;
    while (text.length() < length)
    {
        seed = seed * 6364136223846793005ul + 1442695040888963407ul;
        text += wxString::FromUTF8(*(words.begin() + (seed >> 40) % words.size()));
    }
    return text;
}

/// `length` characters of Thai as written: words without blanks between them, a blank between
/// phrases, marks above and below letters (tall letters and letters with tails among them), the
/// vowel sign am, the repetition mark, Thai and Arabic digits, Latin words alone and in
/// brackets, quotation marks.
inline wxString ThaiAsWritten(size_t length, unsigned long seed = 1)
{
    return VariedText({"ภาษาไทยเป็นภาษาที่มีวรรณยุกต์",
                       "ประเทศไทยมีประชากรประมาณ ",
                       "ล้านคน",
                       "กรุงเทพมหานครเป็นเมืองหลวง",
                       "น้ำผึ้ง",
                       "ผู้ใหญ่ที่นี่",
                       "ฤๅษีกำลังเดินทาง",
                       "ญี่ปุ่น",
                       "ฐานฎีกาปู่ฟ้าฝ้าย",
                       "เด็กๆ",
                       "ครั้งที่ ๑๒๓ ",
                       "พ.ศ. 2567 ",
                       " Python ",
                       "(สวัสดีครับ) ",
                       "“ข่าว” ",
                       "ฯลฯ ",
                       "ก็",
                       "สำนักงาน",
                       "แม่น้ำเจ้าพระยา",
                       "ใช้ Linux (Debian) ได้",
                       "ปั้นป้ำปิ่นฟื้น"},
                      length, seed);
}

inline wxTextAttrEx Weight(int weight)
{
    wxTextAttrEx attr;
    attr.SetFont(RichTextFont(12, 70, 90, weight), RT_ATTR_FONT_WEIGHT);
    return attr;
}

inline wxTextAttrEx Aligned(wxTextAttrAlignment alignment)
{
    wxTextAttrEx attr;
    attr.SetAlignment(alignment);
    return attr;
}

inline wxTextAttrEx Coloured(const wxColour& colour)
{
    wxTextAttrEx attr;
    attr.SetTextColour(colour);
    return attr;
}

} // namespace vellomy::test
