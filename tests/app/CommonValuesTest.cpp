// Every kind of object the program stores, as the main window's reader takes it: a size, place,
// stacking order, page, angle or flag that a file cannot hold refuses the object. A width of -1
// or a height of -2^31 became the reader's default, and a save then wrote another value than
// the file held; what lies within the bounds is kept as read, a text box 4,097 wide too, and a
// text box taller than a file holds is read as the tallest.
#include "app/DocumentKinds.h"
#include "document/DocumentReader.h"
#include "document/DrawingKinds.h"
#include "document/ImageWrap.h"
#include "document/Line.h"
#include "document/Shape.h"
#include "puzzles/CrosticClue.h"
#include "puzzles/CrosticPuzzle.h"
#include "support/LargestWordSearch.h"
#include "textbox/TextBoxKinds.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

namespace vellomy
{
namespace
{

struct Kind
{
    QuestionType type;
    std::string block; // as the object saves it after its type
};

bool IsTextBox(const Kind& kind)
{
    return kind.type == QuestionType::Label || kind.type == QuestionType::CrosticClue;
}

// The height a file gives the object one past the tallest it holds: the tallest quotation an
// earlier version stored stands taller than any other object.
std::string PastTheTallest(const Kind& kind)
{
    return std::to_string((kind.type == QuestionType::CrosticPuzzle ? CrosticPuzzle::MaxStoredHeight
                                                                    : Question::MaxCoordinate) +
                          1);
}

std::string Worksheet(const Kind& kind)
{
    return test::WorksheetBytes({{static_cast<int>(kind.type), kind.block}});
}

class CommonValuesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        view = new wxFrame(nullptr, wxID_ANY, "text boxes");
        RegisterDocumentKinds(factory, view);
    }
    void TearDown() override { view->Destroy(); }

    // An object of every stored kind, each saved as the program saves it.
    std::vector<Kind> EveryKind()
    {
        std::vector<Kind> kinds;
        auto add = [&kinds](Question& object)
        {
            object.SetOrder(1);
            kinds.push_back({object.GetQuestionType(), test::SavedBytes(object)});
        };
        Line line(wxPoint(10, 20), wxPoint(300, 40));
        add(line);
        Shape shape(Shapes::Rectangle, 160, 100);
        add(shape);
        Image picture(wxImage(30, 20));
        add(picture);
        const std::unique_ptr<TextObject> box = MakeTextBox(view, wxSize(4097, 60));
        box->Append("a wide box", false, false, false);
        add(*box);
        CrosticWord row("EXAMPLE", "A model", {{'E', 4}, {'X', 12}}, CrosticWord::WordWidth);
        add(*CrosticClue::Make(view, row));
        add(*test::LargestQuotation());
        add(*test::LargestMagicSquare());
        add(*test::LargestWordSearch());
        kinds.push_back({QuestionType::CrosswordPuzzle, test::LargestCrosswordBytes()});
        return kinds;
    }

    QuestionFactory factory;
    wxFrame* view = nullptr;
};

TEST_F(CommonValuesTest, AValueAFileCannotHoldRefusesTheObject)
{
    const struct
    {
        const char* tag;
        const char* value;
    } beyond[] = {
        {"cw", "-1"},       {"ch", "-2147483648"}, {"ch", nullptr},
        {"xpos", "100001"}, {"ypos", "-100001"},   {"order", "-1"},
        {"rot", "100001"},  {"pageon", "100001"},  {"isselect", "yes"},
        {"cp", ""},
    };
    for (const Kind& kind : EveryKind())
    {
        SCOPED_TRACE(static_cast<int>(kind.type));
        const std::string bytes = Worksheet(kind);
        Document document;
        std::string written;
        ASSERT_EQ(test::ReadBack(bytes, factory, document, &written), "");
        EXPECT_TRUE(written == bytes) << "saved back otherwise than read";
        const std::string refused =
            wxString::Format("an object of kind %d cannot be read", static_cast<int>(kind.type))
                .utf8_string();
        for (const auto& value : beyond)
        {
            // A text box's height is its text's (below); others refuse one past the tallest.
            if (IsTextBox(kind) && !value.value)
                continue;
            const std::string read = value.value ? value.value : PastTheTallest(kind);
            Document none;
            EXPECT_EQ(test::ReadBack(test::WithValue(bytes, value.tag, read), factory, none),
                      refused)
                << value.tag << " " << read;
        }
    }
}

// A text box's height follows its text: earlier versions wrote a box as tall as its text, and a
// quotation's clue box past the tallest a file holds by its picture. Such a box opens as the
// tallest a file holds, its text whole; other objects refuse such a height (above).
TEST_F(CommonValuesTest, ATextBoxTallerThanAFileHoldsOpensAsTheTallest)
{
    for (const Kind& kind : EveryKind())
    {
        if (!IsTextBox(kind))
            continue;
        SCOPED_TRACE(static_cast<int>(kind.type));
        for (const char* height : {"100205", "3000000"})
        {
            Document document;
            ASSERT_EQ(
                test::ReadBack(test::WithValue(Worksheet(kind), "ch", height), factory, document),
                "");
            ASSERT_EQ(document.GetQuestions().size(), 1u);
            EXPECT_EQ(document.GetQuestions().front()->GetHeight(), Question::MaxCoordinate);
        }
    }
}

} // namespace
} // namespace vellomy
