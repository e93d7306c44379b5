// The text box's editing control: construction, layout, context menu, clipboard, typing in the
// toolbar's format, the format state it reports and the picture of the page behind it.
#include "TextBoxFixture.h"
#include "support/Clipboard.h"
#include "support/EditableBuffer.h"

#include "richtext/wxRichTextLine.h"
#include "richtext/wxRichTextParagraph.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>

#include <vector>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// Each test gets a bare control of its own, a child of the page view and already in edit state, so
// that keys typed into it take effect without a text box around it. The few tests that need a
// second control make and destroy it themselves.
class ControlTest : public TextBoxFixture
{
protected:
    // The base goes first because the control is made as a child of the view.
    void SetUp() override
    {
        TextBoxFixture::SetUp();
        control = new CustomRichTextCtrl(view, wxSize(300, 100), 106);
        control->SetEditState(true);
    }
    // The order mirrors the set-up. The control is a child window of the view, so it has to go
    // while its parent still stands.
    void TearDown() override
    {
        // The clipboard is one object for the whole process: left open by a test that ended early,
        // it would still be open in the next one.
        if (wxTheClipboard->IsOpened())
            wxTheClipboard->Close();
        control->Destroy();
        TextBoxFixture::TearDown();
    }

    // Owned as wxWidgets owns child windows, so it is ended with Destroy() and not with delete.
    CustomRichTextCtrl* control = nullptr;
};

// A menu that tells when it is deleted.
class WatchedMenu : public wxMenu
{
public:
    // The flag is held by reference and written in the destructor, so it must outlive the menu.
    explicit WatchedMenu(bool& deleted) : m_deleted(deleted) {}
    ~WatchedMenu() override { m_deleted = true; }

private:
    bool& m_deleted;
};

// The ids are the control's own commands, the ones PrepareContextMenu looks up to enable or
// disable. The caller hands the menu on to SetMenu, which takes it over.
std::unique_ptr<wxMenu> CutCopyPasteMenu()
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(CustomRichTextCtrl::IdCut, "Cut");
    menu->Append(CustomRichTextCtrl::IdCopy, "Copy");
    menu->Append(CustomRichTextCtrl::IdPaste, "Paste");
    return menu;
}

} // namespace

// A control that records the parts of itself that it asks to have painted again.
class RefreshWatchingCtrl : public CustomRichTextCtrl
{
public:
    using CustomRichTextCtrl::CustomRichTextCtrl;
    // A null rectangle asks for the whole window. It is recorded as the full client area, so that
    // a reader of the list needs no special case for it.
    void Refresh(bool eraseBackground, const wxRect* rect) override
    {
        refreshes.push_back(rect ? *rect : wxRect(wxPoint(0, 0), GetClientSize()));
        CustomRichTextCtrl::Refresh(eraseBackground, rect);
    }
    // In the order they were asked for, until a test clears the list.
    std::vector<wxRect> refreshes;
};

// Three one-line paragraphs are typed and the last two deleted. The areas refreshed during the
// deletion must then reach down to where the last line ended before it.
TEST_F(ControlTest, CuttingTheLastLinesPaintsTheirPlaceAgain)
{
    auto* watched = new RefreshWatchingCtrl(view, wxSize(300, 100), 106);
    watched->SetEditState(true);
    TypeText(*watched, "aaa");
    Type(*watched, WXK_RETURN);
    TypeText(*watched, "bbb");
    Type(*watched, WXK_RETURN);
    TypeText(*watched, "ccc");
    // Lines exist only after a layout; without it the paragraph could have none to measure.
    watched->LayoutContent(false);
    const wxRichTextParagraph* last = dynamic_cast<const wxRichTextParagraph*>(
        watched->GetBuffer().GetChild(watched->GetBuffer().GetChildCount() - 1));
    ASSERT_NE(last, nullptr);
    ASSERT_FALSE(last->GetLines().empty());
    // "ccc" is a single line, so the top of its paragraph plus the height of that line is the
    // first row below the old text.
    const int formerBottom = last->GetPosition().y + last->GetLines().back()->GetSize().y;

    // Selected upwards from the end, as with Shift+Up: the caret stands at the selection's start.
    watched->SetSelection(3, watched->GetLastPosition());
    // A caret position counts one less than an insertion point, so 2 stands in front of character
    // 3, the line break after "aaa". With that break the selection takes both later paragraphs,
    // and only "aaa" is left.
    watched->SetCaretPosition(2);
    // Typing and selecting asked for repaints too; only those of the deletion may count.
    watched->refreshes.clear();
    watched->DeleteSelection();
    EXPECT_EQ(watched->GetValue(), "aaa");
    ASSERT_FALSE(watched->refreshes.empty());
    // GetBottom() is the last row inside a rectangle, hence the one added: an area of rows 0 to 59
    // gives 60, which compares directly with formerBottom.
    int bottom = 0;
    for (const wxRect& rect : watched->refreshes)
        bottom = std::max(bottom, rect.GetBottom() + 1);
    // Where "bbb" and "ccc" stood is painted again, so they do not stay on the screen.
    EXPECT_GE(bottom, formerBottom);
    watched->Destroy();
}

TEST_F(ControlTest, StartsGreyIn12PointRomanWithItsAccelerators)
{
    EXPECT_EQ(control->GetBackgroundColour(), wxColour(150, 150, 150));
    EXPECT_EQ(control->GetFont().GetPointSize(), 12);
    EXPECT_EQ(control->GetFont().GetFamily(), wxFONTFAMILY_ROMAN);
    // The default style carries the font and nothing else. Any further flag, such as a text
    // colour, would make the comparison of the flags fail.
    const wxTextAttrEx& style = control->GetDefaultStyle();
    EXPECT_EQ(style.GetFlags(), RT_ATTR_FONT);
    EXPECT_EQ(style.GetFont().GetPointSize(), 12);
    EXPECT_EQ(style.GetFont().GetWeight(), RichTextFont::NormalCode);
    EXPECT_EQ(control->GetZoom(), 1.0);
    EXPECT_EQ(control->GetTextRotation(), 0.0);
    EXPECT_EQ(control->GetMenu(), nullptr);
    EXPECT_EQ(control->GetWindowStyleFlag() & wxBORDER_MASK, wxBORDER_NONE);

    // The commands are written as numbers for the first three keys, so a renumbering of the
    // control's command ids shows up here.
    const struct
    {
        char key;
        int command;
    } keys[] = {{'C', 334}, {'V', 335}, {'X', 333}, {'Z', wxID_UNDO}};
    for (const auto& k : keys)
    {
        // The event is only looked up in the table and never sent, so no command runs. The Control
        // flag has to be set by hand, since the table matches the modifier as well as the key.
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = k.key;
        event.m_controlDown = true;
        EXPECT_EQ(control->GetAcceleratorTable()->GetCommand(event), k.command) << k.key;
    }
}

// A side of zero must still give a layout. The five short words stand higher at zero width than at
// 300, and exactly as high as at 10, which shows the width that was used.
TEST_F(ControlTest, EmptyClientSidesLayOutTenWide)
{
    const wxString words = "aa bb cc dd ee";
    // A fresh control for each size, so no height depends on an earlier layout.
    auto heightAt = [&](const wxSize& size)
    {
        auto* narrow = new CustomRichTextCtrl(view, size, 106);
        narrow->SetClientSize(size);
        narrow->WriteText(words);
        narrow->FitText();
        const int height = narrow->GetBufferSize().y;
        narrow->Destroy();
        return height;
    };
    const int wide = heightAt(wxSize(300, 50));
    const int none = heightAt(wxSize(0, 0));
    EXPECT_GT(none, wide);
    EXPECT_EQ(none, heightAt(wxSize(10, 10)));
    // With a height of 50 only the width is empty, so the width is replaced on its own account and
    // not just when both sides are zero.
    EXPECT_EQ(heightAt(wxSize(0, 50)), heightAt(wxSize(10, 50)));
}

// The buffer's dirty flag tells whether a layout ran. It is set by hand, must survive setting the
// angle already in force, and must be gone after a new angle.
TEST_F(ControlTest, OnlyAChangedAngleLaysOutAgain)
{
    control->WriteText("turned text");
    control->FitText();
    // FitText() has just laid the text out, so the buffer has to be marked as needing layout again
    // for the flag to tell anything.
    test::EditableBuffer(*control).Invalidate(RT_RANGE_ALL);
    control->SetTextRotation(0.0);
    EXPECT_EQ(control->GetTextRotation(), 0.0);
    EXPECT_TRUE(control->GetBuffer().GetDirty());

    control->SetTextRotation(30.0);
    EXPECT_EQ(control->GetTextRotation(), 30.0);
    EXPECT_FALSE(control->GetBuffer().GetDirty());

    // NaN is unequal even to itself, so a check for a changed angle always sees a change, and the
    // result has to be tested with isnan. The control is then turned upright again.
    control->SetTextRotation(std::nan(""));
    EXPECT_TRUE(std::isnan(control->GetTextRotation()));
    control->SetTextRotation(0.0);
}

TEST_F(ControlTest, ResizingAndDoubleClicksDoNothing)
{
    control->WriteText("hello world");
    control->FitText();
    const wxSize laidOut = control->GetBufferSize();
    // At 40 wide "hello world" would wrap if it were laid out again, so an unchanged buffer size
    // means that the resize left the layout alone.
    control->SetSize(wxSize(40, 100));
    // The event is handed over directly, so the check does not depend on when the window system
    // would deliver one.
    wxSizeEvent size(wxSize(40, 100), control->GetId());
    size.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(size);
    EXPECT_FALSE(control->GetBuffer().GetDirty());
    EXPECT_EQ(control->GetBufferSize(), laidOut);

    // The stock rich text control selects the word under a double click; this one must select
    // nothing.
    Mouse(*control, wxEVT_LEFT_DCLICK, wxPoint(10, 8));
    EXPECT_FALSE(control->HasSelection());
}

// The angle must belong to each control. If the last one set counted for all, the layout below
// would use the other control's 90 degrees and the size would differ from the upright one.
TEST_F(ControlTest, LayoutUsesTheControlsOwnAngle)
{
    control->SetValue("one two three four five six seven");
    control->SetTextRotation(0.0);
    control->FitText();
    const wxSize upright = control->GetBufferSize();
    // Another box laid out turned last; typing here must still lay out upright.
    auto* other = new CustomRichTextCtrl(view, wxSize(300, 100), 106);
    other->SetValue("one two three four five six seven");
    other->SetTextRotation(90.0);
    other->FitText();
    // Marks the whole text for layout, so that LayoutContent computes the size afresh instead of
    // keeping the one from before.
    test::EditableBuffer(*control).Invalidate(RT_RANGE_ALL);
    control->LayoutContent(false);
    EXPECT_EQ(control->GetBufferSize(), upright);
    other->Destroy();
}

// The same menu object is adjusted at each call. Cut and Copy follow the selection, while Paste
// keeps the state its owner gave it.
TEST_F(ControlTest, ContextMenuOffersCutAndCopyOnlyWithASelection)
{
    EXPECT_EQ(control->PrepareContextMenu(), nullptr);
    control->SetMenu(CutCopyPasteMenu());
    // The control owns the menu now; this pointer only looks at it and holds until another menu is
    // set.
    wxMenu* menu = control->GetMenu();
    // Disabled beforehand, so that a call which enabled all the entries would be noticed.
    menu->Enable(CustomRichTextCtrl::IdPaste, false);
    control->WriteText("hello world");

    ASSERT_EQ(control->PrepareContextMenu(), menu);
    EXPECT_FALSE(menu->IsEnabled(CustomRichTextCtrl::IdCut));
    EXPECT_FALSE(menu->IsEnabled(CustomRichTextCtrl::IdCopy));
    EXPECT_FALSE(menu->IsEnabled(CustomRichTextCtrl::IdPaste)); // as its owner left it

    control->SetSelection(0, 5);
    control->PrepareContextMenu();
    EXPECT_TRUE(menu->IsEnabled(CustomRichTextCtrl::IdCut));
    EXPECT_TRUE(menu->IsEnabled(CustomRichTextCtrl::IdCopy));
    EXPECT_FALSE(menu->IsEnabled(CustomRichTextCtrl::IdPaste));
}

// The old menu has to go within SetMenu itself: the flag is read directly after the call, with no
// event loop in between.
TEST_F(ControlTest, AReplacedMenuIsDeleted)
{
    bool deleted = false;
    control->SetMenu(std::make_unique<WatchedMenu>(deleted));
    EXPECT_FALSE(deleted);
    control->SetMenu(CutCopyPasteMenu());
    EXPECT_TRUE(deleted);
}

TEST_F(ControlTest, CopyAndCutPutPlainTextOnTheClipboard)
{
    control->WriteText("hello world");
    // The end is exclusive: 6 to 11 covers the five letters of "world".
    control->SetSelection(6, 11);
    EXPECT_TRUE(Command(*control, CustomRichTextCtrl::IdCopy));
    EXPECT_EQ(ClipboardText(), "world");
    EXPECT_EQ(control->GetValue(), "hello world");

    // The cut works on the selection made before the copy, so this also requires that copying
    // leaves the selection in place.
    EXPECT_TRUE(Command(*control, CustomRichTextCtrl::IdCut));
    EXPECT_EQ(ClipboardText(), "world");
    EXPECT_EQ(control->GetValue(), "hello ");
}

TEST_F(ControlTest, CopyAndCutWithoutSelectionPutEmptyText)
{
    control->WriteText("hello");
    // Something is on the clipboard before each command, so an empty text afterwards proves that
    // the command replaced it and did not merely find the clipboard empty.
    OfferToClipboard(new wxTextDataObject("before"));
    Command(*control, CustomRichTextCtrl::IdCopy);
    EXPECT_EQ(ClipboardText(), "");
    OfferToClipboard(new wxTextDataObject("before"));
    Command(*control, CustomRichTextCtrl::IdCut);
    EXPECT_EQ(ClipboardText(), "");
    EXPECT_EQ(control->GetValue(), "hello");
}

// The pasted text replaces the selected "y", and its tab becomes five blanks. It takes the
// toolbar's 14 point bold font, not the format of the text around it.
TEST_F(ControlTest, PasteTurnsTabsIntoBlanksInTheToolbarsFont)
{
    frame->font = wxFont(wxFontInfo(14).FaceName("Liberation Mono").Bold());
    control->WriteText("xy");
    control->SetSelection(1, 2);
    OfferToClipboard(new wxTextDataObject("a\tb"));
    EXPECT_TRUE(Command(*control, CustomRichTextCtrl::IdPaste));
    EXPECT_EQ(control->GetValue(), "xa     b");
    // Position 1 is the "a" of the pasted text; position 0 still holds the "x" that was there.
    const wxTextAttrEx style = StyleAt(*control, 1);
    EXPECT_EQ(style.GetFont().GetPointSize(), 14);
    EXPECT_EQ(style.GetFont().GetFaceName(), "Liberation Mono");
    EXPECT_EQ(style.GetFont().GetWeight(), RichTextFont::BoldCode);
}

// The clipboard holds only a picture. The selected text must not be removed before it is known
// that there is text to put in its place.
TEST_F(ControlTest, PasteWithoutTextChangesNothing)
{
    control->WriteText("hello");
    control->SetSelection(0, 2);
    wxBitmap picture(4, 4);
    OfferToClipboard(new wxBitmapDataObject(picture));
    Command(*control, CustomRichTextCtrl::IdPaste);
    EXPECT_EQ(control->GetValue(), "hello");
    EXPECT_TRUE(control->HasSelection());
}

TEST_F(ControlTest, KeysOutsideEditStateTypeNothing)
{
    // SetUp turned the edit state on, so it has to be taken back here.
    control->SetEditState(false);
    TypeText(*control, "abc");
    EXPECT_EQ(control->GetValue(), "");
}

// The blanks are real characters in the value, the same five that a pasted tab turns into.
TEST_F(ControlTest, TabTypesFiveBlanks)
{
    TypeText(*control, "a");
    Type(*control, WXK_TAB);
    TypeText(*control, "b");
    EXPECT_EQ(control->GetValue(), "a     b");
}

// The format is read from the frame while typing. "plain " fills positions 0 to 5, so the typed
// "x" is at 6 and the text before it can be checked for having stayed the same.
TEST_F(ControlTest, TypedTextTakesTheToolbarsFormatBesideOtherText)
{
    control->WriteText("plain ");
    control->SetInsertionPointEnd();
    frame->font = wxFont(wxFontInfo(14).FaceName("Liberation Serif").Bold().Italic());
    // The frame keeps these flags apart from its font, so the test sets both to agree, as a
    // toolbar would show them.
    frame->bold = frame->italic = true;
    frame->textColour = *wxRED;
    TypeText(*control, "x");
    ASSERT_EQ(control->GetValue(), "plain x");
    const wxTextAttrEx typed = StyleAt(*control, 6);
    EXPECT_EQ(typed.GetFont().GetPointSize(), 14);
    EXPECT_EQ(typed.GetFont().GetFaceName(), "Liberation Serif");
    EXPECT_EQ(typed.GetFont().GetWeight(), RichTextFont::BoldCode);
    EXPECT_EQ(typed.GetFont().GetStyle(), RichTextFont::ItalicCode);
    EXPECT_EQ(typed.GetTextColour(), *wxRED);
    // The window font of the control follows the toolbar too, not only the style of the typed
    // character.
    EXPECT_EQ(control->GetFont().GetPointSize(), 14);
    // The text before keeps its own format.
    EXPECT_EQ(StyleAt(*control, 0).GetFont().GetPointSize(), 12);
    EXPECT_NE(StyleAt(*control, 0).GetTextColour(), *wxRED);
}

TEST_F(ControlTest, AbsurdToolbarSizesStayInRange)
{
    // The pairs stand on both sides of the upper limit: 720 is kept, 721 becomes 720.
    const struct
    {
        int asked;
        int kept;
    } cases[] = {{1, 1}, {30, 30}, {720, 720}, {721, 720}, {100000, 720}};
    for (const auto& c : cases)
    {
        wxFont font(wxFontInfo(12).FaceName("Liberation Serif"));
        font.SetPointSize(c.asked);
        EXPECT_EQ(CustomRichTextCtrl::WithSanePointSize(font).GetPointSize(), c.kept) << c.asked;
    }
    // The same limit must hold on the way from the toolbar through a key press, not only when the
    // function is called directly.
    frame->font.SetPointSize(100000);
    TypeText(*control, "x");
    EXPECT_EQ(StyleAt(*control, 0).GetFont().GetPointSize(), RichTextFont::MaxPointSize);
}

// Each key brings the toolbar's format to the box, even one that inserts nothing. If a key left
// just one style behind on the stack, fifty would pile up here, far over the limit of 6.
TEST_F(ControlTest, TheStyleStackStaysSmallWhileTypingIntoAnEmptyBox)
{
    frame->bold = frame->italic = frame->underline = true;
    for (int i = 0; i < 50; ++i)
        Type(*control, WXK_LEFT); // inserts nothing, the box stays empty
    EXPECT_EQ(control->GetValue(), "");
    EXPECT_LE(control->GetBuffer().GetStyleStackSize(), 6u);
    // The stack must not be kept small by dropping the format: the first character typed is still
    // bold.
    TypeText(*control, "a");
    EXPECT_TRUE(IsBold(*control, 0));
}

// A report is four letters for the format, the point size, the colour's name, the character 0x19
// and the face name. A right or left arrow and a mouse release send one each; Home and End send
// none.
TEST_F(ControlTest, ArrowsAndMouseReleasesReportTheFormatOthersDoNot)
{
    // An empty box sends the format of its empty paragraph, here the control's own.
    const wxString plain = wxString("pppp12black") + wxUniChar(0x19) + "Times New Roman";
    Type(*control, WXK_RIGHT);
    Mouse(*control, wxEVT_LEFT_UP, wxPoint(5, 5));
    EXPECT_EQ(frame->states, (std::vector<wxString>{plain, plain}));

    frame->font = wxFont(wxFontInfo(12).FaceName("Liberation Serif"));
    TypeText(*control, "ab");
    // Typing may have sent reports of its own, and the next checks count from zero.
    frame->states.clear();
    Type(*control, WXK_HOME);
    Type(*control, WXK_END);
    EXPECT_TRUE(frame->states.empty());
    // End left the caret behind "ab", so this moves it back by one character.
    Type(*control, WXK_LEFT);
    ASSERT_EQ(frame->states.size(), 1u);
    EXPECT_EQ(frame->states[0], wxString("pppp12black") + wxUniChar(0x19) + "Liberation Serif");
    Mouse(*control, wxEVT_LEFT_UP, wxPoint(5, 5));
    EXPECT_EQ(frame->states.size(), 2u);
}

// An empty paragraph read from a file is what the next key types in: an empty box sends its
// format as a box with text sends the format at its caret.
TEST_F(ControlTest, AnEmptyBoxSendsTheFormatOfItsEmptyParagraph)
{
    // A box made by the fixture is used here, with its paragraph's format read from XML. That
    // format, not the toolbar's, has to come out in the report.
    CustomRichTextCtrl& empty = *NewBox()->GetRichTextCtrl();
    ASSERT_TRUE(empty.LoadXml("<richtext><paragraphlayout><paragraph textcolor=\"#FF0000\" "
                              "fontsize=\"18\" fontstyle=\"93\" fontface=\"Liberation Serif\">"
                              "</paragraph></paragraphlayout></richtext>"));
    ASSERT_EQ(empty.GetValue(), "");
    // Whatever loading has sent is dropped, since the whole list is compared with exactly one
    // report.
    frame->states.clear();
    empty.AdjustFontControls();
    // The second letter turns from "p" to "i" for the italic style, and the colour #FF0000 is
    // reported by its name.
    EXPECT_EQ(frame->states,
              std::vector<wxString>{wxString("pipp18red") + wxUniChar(0x19) + "Liberation Serif"});
}

TEST_F(ControlTest, PartlyBoldSelectionsAreNotBold)
{
    control->WriteText("bold plain");
    // The attribute carries only a weight, so the face and size of the first four letters stay as
    // they were.
    control->SetStyle(0, 4,
                      []
                      {
                          wxTextAttrEx bold;
                          bold.SetFontWeight(RichTextFont::BoldCode);
                          return bold;
                      }());
    // The first letter of a report stands for the weight: "b" only if the whole selection is bold.
    // Characters 0 to 9 mix both weights and give "p"; 0 to 3 are all bold and give "b".
    control->SetSelection(0, 10);
    control->AdjustFontControls();
    ASSERT_FALSE(frame->states.empty());
    EXPECT_EQ(frame->states.back()[0], 'p');
    control->SetSelection(0, 4);
    control->AdjustFontControls();
    EXPECT_EQ(frame->states.back()[0], 'b');
}

// Two different questions: IsModified() is true after any typing, IsDirty() only if the typed text
// holds more than blanks and line breaks.
TEST_F(ControlTest, DirtyOnlyWithTypedTextThatIsNotBlank)
{
    TypeText(*control, "  ");
    Type(*control, WXK_RETURN);
    EXPECT_TRUE(control->IsModified());
    EXPECT_FALSE(control->IsDirty());
    TypeText(*control, "a");
    EXPECT_TRUE(control->IsDirty());
    // The "a" is still in the box, so it is the edit state of the text that clears IsDirty() here
    // and not its content.
    control->DiscardEdits();
    EXPECT_FALSE(control->IsDirty());
}

TEST_F(ControlTest, BackgroundPictureShowsThePageBehindAndGreyBesideIt)
{
    view->SetZoom(1.0);
    view->Refresh();
    view->Update();
    Page* page = view->GetActivePage();
    ASSERT_NE(page, nullptr);
    // Drawing the view onto a bitmap gives the page its position, which the test needs before it
    // can place the control by it.
    wxMemoryDC scratch;
    wxBitmap canvas(2000, 2000);
    scratch.SelectObject(canvas);
    view->Draw(scratch, 0, 0); // places the page on the canvas
    scratch.SelectObject(wxNullBitmap);
    // The control straddles the page's left edge: grey outside, white on the sheet.
    const wxPoint pageCorner(page->GetX(), page->GetY());
    // The page corner is in the view's unscrolled coordinates, while a child window is moved in
    // those of the visible area. The control starts 50 to the left of the sheet, so its columns 0
    // to 49 lie beside the page and the rest on it.
    control->Move(view->CalcScrolledPosition(pageCorner + wxPoint(-50, 200)));
    control->SetEditState(true); // only a control edited in place keeps a picture
    control->DrawBackground();
    const wxImage& picture = control->GetBackgroundImage();
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), control->GetClientSize());
    auto at = [&](int x, int y)
    {
        return wxString::Format("%d %d %d", picture.GetRed(x, y), picture.GetGreen(x, y),
                                picture.GetBlue(x, y));
    };
    // Column 10 is left of the page's edge at 50, column 200 well to the right of it.
    EXPECT_EQ(at(10, 50), "150 150 150");
    EXPECT_EQ(at(200, 50), "255 255 255");
}

// Each typed character is an undo step of its own, so one undo takes back the "b" alone. The
// command is sent by its id, the one Ctrl+Z has in the accelerator table.
TEST_F(ControlTest, CtrlZUndoesTheLastTypingStep)
{
    TypeText(*control, "ab");
    EXPECT_TRUE(Command(*control, wxID_UNDO));
    EXPECT_EQ(control->GetValue(), "a");
}

TEST_F(ControlTest, PaintingShowsThePagePictureUnderTheText)
{
    {
        // The block ends the drawing context and its bitmap as soon as the page has its position;
        // nothing that was drawn is used.
        wxBitmap canvas(1200, 1200);
        wxMemoryDC scratch(canvas);
        view->Draw(scratch, 0, 0); // places the page on the canvas
    }
    Page* page = view->GetActivePage();
    control->Move(
        view->CalcScrolledPosition(wxPoint(page->GetX(), page->GetY()) + wxPoint(-50, 200)));
    control->SetEditState(true);
    control->DrawBackground();
    control->WriteText("MMMM");
    wxBitmap bitmap(control->GetClientSize());
    wxMemoryDC dc(bitmap);
    // Blue is neither the colour of the page nor of the grey beside it, so a spot the control left
    // unpainted would show in the checks below.
    dc.SetBackground(*wxBLUE_BRUSH);
    dc.Clear();
    control->Draw(dc, true);
    // The bitmap has to be released from the context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage painted = bitmap.ConvertToImage();
    auto at = [&](int x, int y)
    {
        return wxString::Format("%d %d %d", painted.GetRed(x, y), painted.GetGreen(x, y),
                                painted.GetBlue(x, y));
    };
    // Both spots are in row 90, below the single line of text, so only the background picture can
    // show there.
    EXPECT_EQ(at(20, 90), "150 150 150");
    EXPECT_EQ(at(250, 90), "255 255 255");
    // Counts the pixels of the letters. The limits leave out the grey at 150, the white at 255 and
    // the blue behind, whose blue part is 255.
    int dark = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x)
            if (painted.GetRed(x, y) < 100 && painted.GetBlue(x, y) < 100)
                ++dark;
    EXPECT_GT(dark, 20);
}

// A paint of a band of the box draws there what a paint of the whole box does: every line that
// reaches into the band, the ones cut by its edges too.
TEST_F(ControlTest, APaintOfABandShowsWhatTheWholePaintShowsThere)
{
    control->WriteText("A first line of the box\nthen a second one that is long enough to wrap "
                       "onto a third line\nand a last one");
    // Each paint starts on a new white bitmap, so nothing from an earlier paint can fill in for a
    // line that this one left out.
    auto picture = [this](const wxRect& area)
    {
        wxBitmap bitmap(control->GetClientSize());
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        control->Draw(dc, false, area);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const wxImage whole = picture(wxRect(control->GetClientSize()));
    const int width = control->GetClientSize().x;
    // Bands from the middle of each line to the middle of the next one, which cut both, and
    // the middle rows of each line.
    std::vector<wxRect> bands;
    for (size_t i = 0; i < control->GetBuffer().GetChildCount(); ++i)
        for (const auto& line :
             dynamic_cast<const wxRichTextParagraph*>(control->GetBuffer().GetChild(i))->GetLines())
        {
            // A line at row 20 that is 20 high gives the bands of rows 30 to 49 and 30 to 31: the
            // first cuts this line and the next, the second lies wholly inside this one.
            const wxRect rect = line->GetRect();
            bands.emplace_back(0, rect.y + rect.height / 2, width, rect.height);
            bands.emplace_back(0, rect.y + rect.height / 2, width, 2);
        }
    // Two bands come from each line, so eight mean at least four lines. The text has three
    // paragraphs, so at least one of them did wrap.
    ASSERT_GE(bands.size(), 8u);
    for (const wxRect& band : bands)
    {
        SCOPED_TRACE(band.y);
        const wxImage part = picture(band);
        // Counts dark pixels of the whole paint inside the band. Without any, two empty pictures
        // would agree and the comparison would prove nothing.
        int inked = 0;
        int differing = 0;
        for (int y = band.y; y <= band.GetBottom(); ++y)
            for (int x = 0; x < width; ++x)
            {
                inked += whole.GetRed(x, y) < 128 ? 1 : 0;
                differing += whole.GetRed(x, y) != part.GetRed(x, y) ? 1 : 0;
            }
        EXPECT_GT(inked, 0);
        EXPECT_EQ(differing, 0);
    }
}
