/*
 * Builds all the context menus once, in the constructor; after that only check marks and enabled
 * states change. Prepare picks a menu by the object's question type and sets its marks from that
 * object, so it has to run before each showing, or the marks still describe an earlier object.
 * Several menus share command ids such as IdRemoveObject, so an id alone does not tell which kind
 * of object was meant.
 */
#include "view/ContextMenus.h"

#include "document/Line.h"
#include "document/PenThickness.h"
#include "document/Puzzle.h"
#include "document/Question.h"
#include "view/ViewCommandIds.h"

namespace vellomy
{

// Thickness n has the command id IdLineThickness1 + n - 1, so 3 gives IdLineThickness1 + 2. A gap
// in the ids or another lowest thickness would break this sum, which the constructor, Prepare and
// CheckedLineThickness all use.
static_assert(IdLineThickness10 - IdLineThickness1 + 1 == PenThickness::Most &&
                  PenThickness::Least == 1,
              "the line menu has one item a thickness");

namespace
{

// GTK hangs a submenu under one menu only, so every menu gets an " Order" submenu of its own.
wxMenu* NewOrderMenu()
{
    auto* order = new wxMenu;
    order->Append(IdSendToBack, " Send to Back");
    order->Append(IdBringToFront, " Bring to Front");
    return order;
}

std::unique_ptr<wxMenu> NewMenuWithOrder()
{
    auto menu = std::make_unique<wxMenu>();
    // The menu takes ownership of the submenu and deletes it along with itself, hence the plain
    // pointer.
    menu->AppendSubMenu(NewOrderMenu(), " Order");
    return menu;
}

} // namespace

ContextMenus::ContextMenus()
{
    m_image = NewMenuWithOrder();
    m_image->Append(IdRotate, " Rotate...");
    m_image->AppendSeparator();
    // The part after the tab names the shortcut key and is not part of the label.
    m_image->Append(IdRemoveObject, " Remove Image\tdelete");

    m_label = NewMenuWithOrder();
    m_label->Append(IdRotate, " Rotate");
    m_label->AppendSeparator();
    m_label->Append(IdRemoveObject, " Remove Text Box");

    m_clue = NewMenuWithOrder();
    m_clue->AppendSeparator();
    m_clue->Append(IdRemoveObject, " Remove Text Box");

    m_line = NewMenuWithOrder();
    m_lineThickness = new wxMenu;
    // Radio items appended in a row form one group: checking one unchecks the others, so Prepare
    // never has to clear the old mark.
    for (int n = PenThickness::Least; n <= PenThickness::Most; ++n)
        m_lineThickness->AppendRadioItem(IdLineThickness1 + n - 1,
                                         wxString::Format("%d", n) + " pts");
    m_line->AppendSubMenu(m_lineThickness, " Line Thickness");
    m_line->Append(IdLineColour, " Line Color");
    m_line->AppendSeparator();
    m_line->Append(IdRemoveObject, " Remove Line");

    m_shape = NewMenuWithOrder();
    m_shape->Append(IdShapeFormat, " Format");
    m_shape->Append(IdRotate, " Rotate");
    m_shape->AppendSeparator();
    m_shape->Append(IdRemoveObject, " Remove Shape");

    m_crossword = NewMenuWithOrder();
    m_crossword->AppendSeparator();
    m_crossword->AppendCheckItem(IdShadow, " Shadow");
    // Only a starting mark, like the one for the solution below: Prepare sets both anew for each
    // crossword.
    m_crossword->Check(IdShadow, true);
    m_crossword->AppendCheckItem(IdSolve, " Solve");
    m_crossword->Check(IdSolve, false);
    m_crossword->Append(IdCrosswordOptions, " Format");
    m_crossword->AppendSeparator();
    m_crossword->Append(IdSaveAsPicture, " Save as Picture");
    m_crossword->AppendSeparator();
    m_crossword->Append(IdRemoveObject, " Remove Puzzle");

    m_wordSearch = NewMenuWithOrder();
    m_wordSearch->AppendSeparator();
    m_wordSearch->AppendCheckItem(IdSolve, " Solve");
    m_wordSearch->Check(IdSolve, false);
    m_wordSearch->Append(IdWordSearchOptions, " Format");
    m_wordSearch->AppendSeparator();
    m_wordSearch->Append(IdSaveAsPicture, " Save as Picture");
    m_wordSearch->AppendSeparator();
    m_wordSearch->Append(IdRemoveObject, " Remove Puzzle");
}

ContextMenus::~ContextMenus() = default;

wxMenu* ContextMenus::Prepare(const Question& object)
{
    switch (object.GetQuestionType())
    {
    case QuestionType::Image:
        return m_image.get();
    case QuestionType::Label:
        return m_label.get();
    case QuestionType::CrosticClue:
        return m_clue.get();
    case QuestionType::Shape:
        return m_shape.get();
    case QuestionType::Line:
        if (const auto* line = dynamic_cast<const Line*>(&object))
        {
            // A thickness outside the menu's range matches no item and changes no check.
            const int thickness = line->GetLineThickness();
            if (thickness >= PenThickness::Least && thickness <= PenThickness::Most)
                m_lineThickness->Check(IdLineThickness1 + thickness - 1, true);
        }
        return m_line.get();
    case QuestionType::CrosswordPuzzle:
    {
        m_crossword->Check(IdSolve, object.GetShowAnswer());
        const auto* puzzle = dynamic_cast<const Puzzle*>(&object);
        // An object that is not a Puzzle shows the shadow as off.
        m_crossword->Check(IdShadow, puzzle && puzzle->GetIsShadow());
        return m_crossword.get();
    }
    case QuestionType::WordSearch:
    case QuestionType::CrosticPuzzle:
    case QuestionType::MagicSquare:
        // Three kinds share this menu, so the item is set both ways each time: a magic square
        // disables it, and a word search shown next has to enable it again.
        m_wordSearch->Enable(IdWordSearchOptions,
                             object.GetQuestionType() == QuestionType::WordSearch);
        m_wordSearch->Check(IdSolve, object.GetShowAnswer());
        return m_wordSearch.get();
    default:
        return nullptr;
    }
}

int ContextMenus::CheckedLineThickness() const
{
    // Reads the choice back from the marks: with the fourth item checked, n = 4 tests
    // IdLineThickness1 + 3 and 4 is returned.
    for (int n = PenThickness::Least; n <= PenThickness::Most; ++n)
        if (m_lineThickness->IsChecked(IdLineThickness1 + n - 1))
            return n;
    return 1;
}

void ContextMenus::SetShadowCheck(bool on)
{
    // The mark lasts until Prepare next runs for a crossword, which sets it from the object again.
    m_crossword->Check(IdShadow, on);
}

} // namespace vellomy
