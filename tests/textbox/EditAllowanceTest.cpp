// Every kind of edit of a text box is held to what the document leaves the box: at the edge of
// the budget it is refused with the no-room message and changes nothing, just inside it it is
// made. The Subscript and Superscript tools changed styles in place, past every allowance.
#include "TextBoxFixture.h"
#include "support/Clipboard.h"
#include "support/ModalAnswerer.h"

#include "richtext/wxRichTextBuffer.h"
#include "textbox/TextBoxAllowance.h"

#include <wx/dataobj.h>
#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// "café crème, déjà vu" with "crème" selected: its accented letters are stored with their
// run's whole style, so that a style makes their stored form longer.
const char* const Text = "caf\xC3\xA9 cr\xC3\xA8me, d\xC3\xA9j\xC3\xA0 vu";
constexpr long SelectedFrom = 5;
constexpr long SelectedTo = 10;

wxFont Font(int size, const wxString& face)
{
    return wxFont(wxFontInfo(size).FaceName(face));
}

struct Edit
{
    const char* what;
    // What the box has been through before the edit (with room enough).
    std::function<void(Label&, CustomRichTextCtrl&)> before;
    std::function<void(Label&, CustomRichTextCtrl&)> edit;
    // A deletion makes the box hold less: it is made wherever the budget stands.
    bool grows = true;
};

class EditAllowanceTest : public TextBoxFixture
{
protected:
    // Every kind of edit: typing, pasting, pictures, the toolbar's format tools on the
    // selection, undo and redo, and deleting.
    static std::vector<Edit> Edits()
    {
        const auto nothing = [](Label&, CustomRichTextCtrl&) {};
        const auto typeAccent = [](Label&, CustomRichTextCtrl& control)
        { TypeText(control, wxString::FromUTF8("\xC3\xA9")); };
        const auto deleteSelection = [](Label&, CustomRichTextCtrl& control)
        { Type(control, WXK_DELETE); };
        return {
            {"typing a letter", nothing, typeAccent},
            {"pasting text", nothing,
             [](Label&, CustomRichTextCtrl& control)
             {
                 OfferToClipboard(new wxTextDataObject(
                     wxString::FromUTF8("na\xC3\xAFvet\xC3\xA9 of the crowd")));
                 control.Paste();
             }},
            {"pasting a picture", nothing,
             [](Label&, CustomRichTextCtrl& control)
             {
                 const wxBitmap picture(wxImage(12, 12)); // black: it encodes the same each time
                 OfferToClipboard(new wxBitmapDataObject(picture));
                 control.Paste();
             }},
            {"the program's own picture, as a quotation clue adds it", nothing,
             [](Label&, CustomRichTextCtrl& control) { control.AddImage(wxImage(12, 12)); }},
            {"bold", nothing, [](Label& box, CustomRichTextCtrl&) { box.SetBoldOn(true); }},
            {"italic", nothing, [](Label& box, CustomRichTextCtrl&) { box.SetItalicOn(true); }},
            {"underline", nothing,
             [](Label& box, CustomRichTextCtrl&) { box.SetUnderlinedOn(true); }},
            {"subscript", nothing, [](Label& box, CustomRichTextCtrl&) { box.SetSubscriptOn(); }},
            {"superscript", nothing,
             [](Label& box, CustomRichTextCtrl&) { box.SetSuperscriptOn(); }},
            {"a size", nothing,
             [](Label& box, CustomRichTextCtrl&)
             { box.SetFontSize(Font(20, "Liberation Serif")); }},
            {"a face with a longer name", nothing,
             [](Label& box, CustomRichTextCtrl&)
             { box.SetFontStyle(Font(12, "DejaVu Sans Mono")); }},
            {"a colour", nothing, [](Label& box, CustomRichTextCtrl&) { box.SetColour(*wxRED); }},
            {"undo of a deletion", deleteSelection,
             [](Label&, CustomRichTextCtrl& control) { control.Undo(); }},
            {"redo of typing",
             [typeAccent](Label& box, CustomRichTextCtrl& control)
             {
                 typeAccent(box, control);
                 control.Undo();
             },
             [](Label&, CustomRichTextCtrl& control) { control.Redo(); }},
            {"deleting", nothing, deleteSelection, false},
        };
    }
    // A box of the document holding the text, being edited, its words selected.
    Label* PreparedBox(const Edit& edit)
    {
        Label* box = AddBox(40, 40, wxSize(400, 200));
        box->Insert(wxString::FromUTF8(Text), false, false, false);
        box->SetEditState(true);
        CustomRichTextCtrl& control = *box->GetRichTextCtrl();
        control.GetCommandProcessor()->ClearCommands();
        control.SetSelection(SelectedFrom, SelectedTo);
        edit.before(*box, control);
        control.SetSelection(SelectedFrom, SelectedTo);
        return box;
    }
    // The budget that leaves the box exactly `allowance`.
    void Allow(const Label& box, long long allowance)
    {
        const long long others = document->GetBudget() - document->AllowanceFor(&box);
        document->SetBudget(others + allowance);
    }
};

} // namespace

TEST_F(EditAllowanceTest, AtTheEdgeOfTheBudgetAnEditIsRefusedAndJustInsideItIsMade)
{
    const long long roomy = document->GetBudget();
    for (const Edit& edit : Edits())
    {
        SCOPED_TRACE(edit.what);
        // What the box holds after the edit, made with room to spare.
        document->SetBudget(roomy);
        Label* measured = PreparedBox(edit);
        const std::string before = Xml(*measured);
        edit.edit(*measured, *measured->GetRichTextCtrl());
        ASSERT_NE(Xml(*measured), before) << "the edit changes the box";
        const long long needed = measured->GetPixelCost();
        measured->SetEditState(false);

        // One unit short of it: nothing changes, and the user is told.
        document->SetBudget(roomy);
        Label* refused = PreparedBox(edit);
        CustomRichTextCtrl& refusedControl = *refused->GetRichTextCtrl();
        Allow(*refused, needed - 1);
        const size_t steps = refusedControl.GetCommandProcessor()->GetCommands().size();
        wxString caption;
        {
            ModalAnswerer answers;
            answers.Then(
                [&](wxDialog* dialog)
                {
                    caption = dialog->GetTitle();
                    return static_cast<int>(wxID_OK);
                });
            edit.edit(*refused, refusedControl);
            if (edit.grows)
            {
                EXPECT_EQ(Xml(*refused), before);
                EXPECT_EQ(answers.Seen(), std::vector<wxString>{TextBoxAllowance::NoRoomMessage});
                EXPECT_EQ(caption, "Error");
                EXPECT_LE(refusedControl.GetCommandProcessor()->GetCommands().size(), steps)
                    << "no step of the history was made";
            }
            else
            {
                EXPECT_NE(Xml(*refused), before);
                EXPECT_EQ(answers.Seen(), std::vector<wxString>{});
            }
        }
        refused->SetEditState(false);

        // Exactly what it needs: the edit is made, without a word.
        document->SetBudget(roomy);
        Label* made = PreparedBox(edit);
        Allow(*made, needed);
        {
            ModalAnswerer noMessage;
            edit.edit(*made, *made->GetRichTextCtrl());
            EXPECT_EQ(noMessage.Seen(), std::vector<wxString>{});
        }
        EXPECT_NE(Xml(*made), before);
        EXPECT_EQ(made->GetPixelCost(), needed);
        made->SetEditState(false);
    }
}
