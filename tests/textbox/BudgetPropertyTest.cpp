// What Vellomy saves, it opens: random documents filled to 95 % of their budget with pictures,
// plain text, accented text and pictures inside text, saved and read back.
//
// The test run checks a few documents of a small budget. By hand, more and larger:
//   VELLOMY_PROPERTY_CASES=50 VELLOMY_PROPERTY_SEED=7 VELLOMY_PROPERTY_BUDGET=100663296
// (100663296, a whole document's budget, takes some fifteen seconds a document).
#include "TextBoxFixture.h"
#include "support/EditableBuffer.h"

#include "document/DocumentReader.h"
#include "document/DrawingKinds.h"
#include "document/ImageWrap.h"
#include "richtext/wxRichTextImageBlock.h"
#include "support/ModalAnswerer.h"
#include "textbox/TextBoxKinds.h"

#include <cstdlib>
#include <random>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

long long FromEnvironment(const char* name, long long fallback)
{
    const char* value = std::getenv(name);
    return value ? std::strtoll(value, nullptr, 10) : fallback;
}

// Characters of every kind the writer treats apart: plain letters, blanks and quotes (kept at
// the ends of a stretch as symbols), letters with a Windows-1252 byte (symbols), letters
// beyond it (character references), and characters beyond the 16-bit range.
const wxUniChar::value_type Alphabet[] = {
    'a',    'b',    'e',    'n',   'r',   's',   't',   'W',    ' ',    ' ',
    '"',    '&',    '<',    '\t',  '\n',  0xE9,  0xFC,  0xF6,   0xDF,   0x201C,
    0x201D, 0x2013, 0x20AC, 0x142, 0x15B, 0x17C, 0x436, 0x4E2D, 0x1F600};

class BudgetPropertyTest : public TextBoxFixture
{
protected:
    /// Random text of `length` characters; `accents` in 100 are drawn from the whole alphabet,
    /// the rest are plain letters and blanks.
    wxString RandomText(size_t length, int accents)
    {
        std::uniform_int_distribution<int> percent(0, 99);
        std::uniform_int_distribution<size_t> any(0, std::size(Alphabet) - 1);
        std::uniform_int_distribution<size_t> plain(0, 8);
        wxString text;
        for (size_t i = 0; i < length; ++i)
            text += wxUniChar(Alphabet[percent(random) < accents ? any(random) : plain(random)]);
        return text;
    }

    /// A picture of the size, of one random colour.
    wxImage RandomPicture(int width, int height)
    {
        std::uniform_int_distribution<int> channel(0, 255);
        wxImage picture(width, height);
        picture.SetRGB(wxRect(0, 0, width, height), static_cast<unsigned char>(channel(random)),
                       static_cast<unsigned char>(channel(random)),
                       static_cast<unsigned char>(channel(random)));
        return picture;
    }

    long long Held(const Document& document) const
    {
        return document.GetBudget() - document.AllowanceFor(nullptr);
    }

    /// Fills the document to 95 % of its budget, each piece taking a random share of what is
    /// left; a piece that would not fit is refused (and answered) or left out.
    void Fill(Document& filled)
    {
        const long long budget = filled.GetBudget();
        std::uniform_int_distribution<int> kind(0, 3);
        std::uniform_int_distribution<int> share(10, 60);
        for (int piece = 0; piece < 200 && Held(filled) < budget * 95 / 100; ++piece)
        {
            const long long left = filled.AllowanceFor(nullptr);
            // Most of what is left once the rest is small, so that the filling ends.
            const long long wanted =
                left < budget / 10 ? left * 9 / 10 : left * share(random) / 100;
            if (kind(random) == 0 || filled.GetNumCells() >= DocumentBase::MaxObjects - 1)
            {
                AddPicture(filled, wanted);
                continue;
            }
            Label* box = BoxFor(filled);
            if (!box)
                return;
            if (kind(random) == 1 && wanted > 100000)
                AddPictureInText(*box, wanted);
            else
                AddText(*box, wanted, kind(random) == 2 ? 5 : 60);
        }
    }

    // A picture on the page holds its pixels three times.
    void AddPicture(Document& filled, long long wanted)
    {
        const int side = static_cast<int>(std::sqrt(static_cast<double>(wanted) / 3));
        if (side < 1)
            return;
        auto picture = std::make_unique<Image>(RandomPicture(side, std::max(1, side / 2)));
        picture->SetPageOn(1);
        filled.Add(std::move(picture));
    }

    // The last box, or a new one now and then.
    Label* BoxFor(Document& filled)
    {
        std::uniform_int_distribution<int> fresh(0, 2);
        Label* last = nullptr;
        for (Question* question : filled.GetQuestions())
            if (auto* box = dynamic_cast<Label*>(question))
                last = box;
        if (last && fresh(random) != 0)
            return last;
        std::unique_ptr<TextObject> box = MakeTextBox(view, wxSize(300, 200));
        box->SetPageOn(1);
        return static_cast<Label*>(filled.Add(std::move(box)));
    }

    // Text typed or pasted at the end of the box: a character costs 4 units, and a symbol the
    // element of its stored form besides.
    void AddText(Label& box, long long wanted, int accents)
    {
        const long long perCharacter = accents > 10 ? 40 : 5;
        const size_t length = static_cast<size_t>(std::min(wanted / perCharacter, 2000000LL));
        if (length == 0)
            return;
        CustomRichTextCtrl& control = *box.GetRichTextCtrl();
        control.SetInsertionPointEnd();
        control.WriteText(RandomText(length, accents));
    }

    // A picture pasted into the text, as the clipboard gives it: PNG bytes.
    void AddPictureInText(Label& box, long long wanted)
    {
        const int side = static_cast<int>(std::sqrt(static_cast<double>(wanted) / 4));
        wxImage picture = RandomPicture(std::min(side, 4096), std::min(side, 4096));
        wxRichTextImageBlock block;
        ASSERT_TRUE(block.MakeImageBlock(picture, wxRichTextImageBlock::TypePng));
        CustomRichTextCtrl& control = *box.GetRichTextCtrl();
        test::EditableBuffer(control).InsertImageWithUndo(control.GetLastPosition(), block,
                                                          &control);
    }

    std::mt19937 random;
};

TEST_F(BudgetPropertyTest, DocumentsFilledTo95PercentSaveAndOpenAgain)
{
    const long long budget = FromEnvironment("VELLOMY_PROPERTY_BUDGET", 3000000);
    const long long cases = FromEnvironment("VELLOMY_PROPERTY_CASES", 3);
    random.seed(static_cast<unsigned>(FromEnvironment("VELLOMY_PROPERTY_SEED", 28)));
    QuestionFactory factory;
    RegisterTextBoxKinds(factory, view);
    RegisterDrawingKinds(factory);
    for (long long c = 0; c < cases; ++c)
    {
        SCOPED_TRACE(c);
        Document filled("filled", 1);
        filled.SetBudget(budget);
        filled.AddPage();
        ModalAnswerer refusals; // an edit that does not fit is answered and left out
        for (int i = 0; i < 200; ++i)
            refusals.ThenReturn(wxID_OK);
        Fill(filled);
        for (const wxString& message : refusals.Seen())
            EXPECT_EQ(message, TextBoxAllowance::NoRoomMessage);
        ASSERT_GE(Held(filled), budget * 95 / 100);
        ASSERT_LE(Held(filled), budget);

        const wxString path = wxFileName::CreateTempFileName("vellomy-property");
        ASSERT_TRUE(filled.Save(FilePath::FromText(path)));
        Document read;
        DocumentReader reader(factory);
        reader.SetPixelBudget(budget);
        ASSERT_TRUE(reader.Read(FilePath::FromText(path), read)) << reader.GetError();
        wxRemoveFile(path);

        ASSERT_EQ(read.GetNumCells(), filled.GetNumCells());
        for (int i = 1; i <= filled.GetNumCells(); ++i)
        {
            SCOPED_TRACE(i);
            const Question* written = filled.GetQuestion(i);
            const Question* opened = read.GetQuestion(i);
            ASSERT_EQ(opened->GetQuestionType(), written->GetQuestionType());
            EXPECT_EQ(opened->GetSize(), written->GetSize());
            if (const auto* box = dynamic_cast<const Label*>(written))
            {
                EXPECT_EQ(static_cast<const Label*>(opened)->GetText(), box->GetText());
                // Read, it holds what it held, or less where runs were joined.
                EXPECT_LE(static_cast<const Label*>(opened)->GetPixelCost(), box->GetPixelCost());
            }
        }
    }
}

} // namespace
