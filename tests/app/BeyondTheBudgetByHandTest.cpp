// Nothing is lost in a worksheet that holds more than the document's budget, as one an earlier
// version saved may (tests/data/app/README.md): undo and redo bring back what it held, and a
// picture shrinks or turns back, by hand on the real main window; the file saved holds it all.
#include "ByHandFixture.h"
#include "DialogKeyboard.h"
#include "MenuKeys.h"
#include "document/ImageWrap.h"
#include "support/FileBytes.h"
#include "support/HandDriver.h"
#include "support/ModalRun.h"
#include "view/ViewCommandIds.h"

#include <wx/button.h>
#include <wx/slider.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vellomy
{
namespace
{

class BeyondTheBudgetByHandTest : public test::ByHandFixture
{
protected:
    /// Opens the fixture `name` (gzipped) from a copy in the test's folder, with no message.
    void OpenWritten(const wxString& name)
    {
        const std::string written = test::UnzippedFileBytes(test::AppData(name) + ".gz");
        ASSERT_FALSE(written.empty());
        ASSERT_NO_FATAL_FAILURE(OpenBytes(name, written));
        ASSERT_LT(Doc().AllowanceFor(nullptr), 0) << "it holds more than the budget";
    }

    /// What the first box holds, told by its length and its first line (the whole text of
    /// millions of characters is not copied to compare it).
    struct Text
    {
        long length = 0;
        wxString start;
        bool operator==(const Text& other) const
        {
            return length == other.length && start == other.start;
        }
        friend void PrintTo(const Text& text, std::ostream* out)
        {
            *out << text.length << " characters from \"" << text.start.utf8_string() << '"';
        }
    };
    Text Held() const
    {
        const CustomRichTextCtrl& control = Control(0);
        return Text{control.GetLastPosition(), control.GetRange(0, 100)};
    }
};

// A deletion in a box of a worksheet beyond the budget was made, and its Ctrl+Z refused with
// the no-room message: the text deleted was lost. The main window's Undo of it failed to read
// the larger snapshot back, left the text as it was and moved on in the history, so that the
// screen, the history and the saved file disagreed. Undo and redo bring back what the worksheet
// held, in the box's own history and in the main window's.
TEST_F(BeyondTheBudgetByHandTest, UndoAndRedoOfADeletionLoseNothing)
{
    const struct
    {
        const char* what;
        // After the deletion, with the caret in the box.
        std::function<void()> undo;
        std::function<void()> redo;
    } ways[] = {
        {"the box's Ctrl+Z and Ctrl+Y", [this] { hand->Key('Z', wxMOD_CONTROL); },
         [this] { hand->Key('Y', wxMOD_CONTROL); }},
        {"the main window's Undo and Redo", [this] { Command(cmd::Undo); },
         [this] { Command(cmd::Redo); }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.what);
        // A turned picture and a box of 25,165,568 letters at the foot of the page.
        OpenWritten("turned-picture-and-25165568-letters-written-dec-15.puz");
        const Text whole = Held();
        ASSERT_EQ(whole.length, 25165568);
        const int opened = Doc().GetHistoryIndex();

        test::ModalAnswerer noMessage;
        hand->Click(InSight(wxPoint(300, 980)));
        hand->Key(WXK_HOME, wxMOD_CONTROL);
        hand->Key(WXK_END, wxMOD_SHIFT); // the first line
        hand->Key(WXK_DELETE);
        const Text shortened = Held();
        ASSERT_LT(shortened.length, whole.length);

        way.undo();
        EXPECT_EQ(Held(), whole);
        way.redo();
        EXPECT_EQ(Held(), shortened);
        way.undo();
        EXPECT_EQ(Held(), whole);
        EXPECT_EQ(noMessage.Seen(), std::vector<wxString>{});
        hand->Click(InSight(wxPoint(300, 900))); // off the box
        EXPECT_EQ(Held(), whole);
        // Back where it opened, in the history and on the screen, as in the file.
        EXPECT_EQ(Doc().GetHistoryIndex(), opened);
        EXPECT_TRUE(Doc().IsSaved());

        ASSERT_EQ(SaveAsAndOpenAgain("saved.puz"), std::vector<wxString>{});
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Held(), whole);
        frame->CloseCurrentFile();
    }
}

// Each size and angle of a picture of a worksheet beyond the budget was held to an allowance below
// nothing, so that it could neither be made smaller nor turned back. What holds no more than the
// picture holds is made at any budget: Rotate... back to 0 degrees and a drag of its corner
// handle inwards, by hand; Undo and Redo of the main window bring each back; the file saved
// holds the picture as it was left.
TEST_F(BeyondTheBudgetByHandTest, APictureTurnsBackAndShrinks)
{
    // A picture of 600 x 400 turned by 30 degrees, and a box of 25,165,568 letters.
    OpenWritten("turned-picture-and-25165568-letters-written-dec-15.puz");
    const auto picture = [this] { return dynamic_cast<Image*>(First(QuestionType::Image)); };
    ASSERT_NE(picture(), nullptr);
    ASSERT_EQ(picture()->GetRotationAngle(), 30);
    const wxPoint middle(330, 320);

    test::ModalAnswerer answers;
    bool answered = false;
    answers.Then(test::ActInside(
        [&](wxDialog* dialog)
        {
            wxSlider* slider = nullptr;
            for (wxWindow* child : dialog->GetChildren())
                slider = slider ? slider : dynamic_cast<wxSlider*>(child);
            ASSERT_NE(slider, nullptr);
            ASSERT_TRUE(test::TabTo(*dialog, *slider));
            test::HandDriver(*dialog).Key(WXK_HOME, wxMOD_NONE,
                                          [slider] { return slider->GetValue() == 0; });
            for (wxWindow* child : dialog->GetChildren())
                if (auto* button = dynamic_cast<wxButton*>(child);
                    button && button->GetLabelText() == "OK")
                    test::HandDriver(*button).Click(
                        wxPoint(button->GetSize().x / 2, button->GetSize().y / 2),
                        [dialog] { return !dialog->IsModal(); });
            answered = true;
        },
        test::WizardWatchdog));
    hand->Click(Client(middle));
    ASSERT_EQ(View().GetSelectedObject(), picture());
    test::MenuKeys(View()).ChooseFromContextMenu(Client(middle), IdRotate,
                                                 [&answered] { return answered; });
    ASSERT_TRUE(answered);
    EXPECT_EQ(picture()->GetRotationAngle(), 0);

    hand->Click(Client(middle)); // selects it: its handles show
    const wxPoint corner = Client(picture()->GetX(), picture()->GetY());
    hand->Drag(corner, corner + wxPoint(100, 100), 5);
    const wxSize smaller = picture()->GetSize();
    EXPECT_LT(smaller.x, 600);
    EXPECT_LT(smaller.y, 400);
    EXPECT_EQ(picture()->GetScaledWidth(), smaller.x);

    const int history = Doc().GetHistoryIndex();
    Command(cmd::Undo);
    EXPECT_EQ(picture()->GetSize(), wxSize(600, 400));
    Command(cmd::Undo);
    EXPECT_EQ(picture()->GetRotationAngle(), 30);
    Command(cmd::Redo);
    Command(cmd::Redo);
    EXPECT_EQ(Doc().GetHistoryIndex(), history);
    EXPECT_EQ(picture()->GetRotationAngle(), 0);
    EXPECT_EQ(picture()->GetSize(), smaller);
    EXPECT_EQ(answers.Seen().size(), 1u) << "Rotate, and no message";

    ASSERT_EQ(SaveAsAndOpenAgain("saved.puz"), std::vector<wxString>{});
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->GetRotationAngle(), 0);
    EXPECT_EQ(picture()->GetSize(), smaller);
    EXPECT_EQ(wxSize(picture()->GetScaledWidth(), picture()->GetScaledHeight()), smaller);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Held().length, 25165568);
}

} // namespace
} // namespace vellomy
