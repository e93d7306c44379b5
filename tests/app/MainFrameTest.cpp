// The main window as the user finds it: commands on and off, titles, the toolbar's text format,
// zoom, full screen, help and the drawing tools.
#include "MainFrameFixture.h"
#include "app/FormatState.h"
#include "app/MenuLayout.h"
#include "app/WebHost.h"
#include "document/TestKinds.h"
#include "richtext/RichTextFont.h"
#include "view/FontComboCtrl.h"
#include "view/SharedColourDialog.h"
#include "view/colourpicker.h"

#include <wx/colordlg.h>
#include <wx/dcclient.h>

#include <set>

namespace vellomy
{
namespace
{

using test::MainFrameFixture;

// Menu items that need no document, and those that do.
const std::set<int> kAlwaysOnMenuItems = {
    cmd::New, cmd::Open, cmd::Exit, cmd::FullScreen, cmd::Help, cmd::About, cmd::CheckForUpdates};
// ZoomIn is missing from this set on purpose: a new document opens at zoom 1.0, the largest step,
// so ExpectCommandStates expects ZoomIn off whether or not a document is open. RemovePage, Undo
// and Redo are left out in the same way, since an open document alone does not turn them on.
const std::set<int> kDocumentMenuItems = {cmd::Save,        cmd::SaveAs,       cmd::Close,
                                          cmd::Print,       cmd::PrintPreview, cmd::PageSetup,
                                          cmd::InsertImage, cmd::AddPage,      cmd::InsertTextBox,
                                          cmd::Spelling,    cmd::ZoomOut,      cmd::InternetImage};
// These ids are looked up on the main toolbar, the shape ids below on the shape toolbar. An id
// that sits on both a menu and a toolbar is listed in both sets, because each keeps an enabled
// state of its own that can differ from the other.
const std::set<int> kDocumentTools = {cmd::Save,        cmd::Print,         cmd::PrintPreview,
                                      cmd::InsertImage, cmd::Bold,          cmd::Italic,
                                      cmd::Underline,   cmd::InsertTextBox, cmd::ZoomOut,
                                      cmd::Subscript,   cmd::Superscript};
const std::set<int> kShapeTools = {cmd::Line, cmd::Ellipse, cmd::Rectangle, cmd::Triangle,
                                   cmd::Diamond};

class MainFrameTest : public MainFrameFixture
{
protected:
    /// Every menu item, tool and control against the states of the document commands.
    void ExpectCommandStates(bool document)
    {
        // The checks as a whole hold only for a window without a document or with a fresh one: a
        // single page, nothing to undo and zoom 1.0. After AddPage or ZoomOut the last two loops
        // would fail, so call this before such commands, or after a close that left the zoom at
        // 1.0.
        for (int id : kAlwaysOnMenuItems)
            EXPECT_TRUE(MenuEnabled(id)) << "menu item " << id;
        for (int id : kDocumentMenuItems)
            EXPECT_EQ(MenuEnabled(id), document) << "menu item " << id;
        for (int id : kDocumentTools)
            EXPECT_EQ(ToolEnabled(id), document) << "tool " << id;
        for (int id : kShapeTools)
            EXPECT_EQ(ShapeToolEnabled(id), document) << "shape tool " << id;
        for (int id : {cmd::New, cmd::Open, cmd::FullScreen})
            EXPECT_TRUE(ToolEnabled(id)) << "tool " << id;
        // The colour drop-down follows the document, but the face and size boxes beside it stay
        // enabled without one, so these three controls cannot share one expectation.
        EXPECT_EQ(frame->GetTextColourPicker()->IsEnabled(), document);
        EXPECT_TRUE(frame->GetFontFaceBox()->IsEnabled());
        EXPECT_TRUE(frame->GetFontSizeBox()->IsEnabled());
        // never on without a reason: a second page, a step to undo or redo, a smaller zoom
        for (int id : {cmd::RemovePage, cmd::Undo, cmd::Redo, cmd::ZoomIn})
            EXPECT_FALSE(MenuEnabled(id)) << "menu item " << id;
        for (int id : {cmd::Undo, cmd::Redo, cmd::ZoomIn})
            EXPECT_FALSE(ToolEnabled(id)) << "tool " << id;
    }

    /// A text box in edit state in the open document that records the format it is given.
    test::TestTextBox* AddEditedTextBox();
};

// Stands in for a text box in the format tests: each setter adds one line to `calls` and does not
// call its base, so a test can compare exactly which format commands arrived, with what value and
// in what order, while no text is changed.
class RecordingTextBox : public test::TestTextBox
{
public:
    void SetBoldOn(bool on) override { calls.push_back(on ? "bold on" : "bold off"); }
    void SetItalicOn(bool on) override { calls.push_back(on ? "italic on" : "italic off"); }
    // Underline off is recorded as plain "off", unlike "bold off" and "italic off"; an expectation
    // for it has to use that word.
    void SetUnderlinedOn(bool on) override { calls.push_back(on ? "underline on" : "off"); }
    void SetSubscriptOn() override { calls.push_back("subscript"); }
    void SetSuperscriptOn() override { calls.push_back("superscript"); }
    void SetColour(const wxColour& colour) override
    {
        calls.push_back("colour " + colour.GetAsString(wxC2S_CSS_SYNTAX));
    }
    void SetFontSize(const wxFont& font) override
    {
        // Only the point size of the font is kept here, and only the face name in SetFontStyle, so
        // a test sees which property the command was about even though both are handed a whole
        // font.
        calls.push_back(wxString::Format("size %d", font.GetPointSize()));
    }
    void SetFontStyle(const wxFont& font) override
    {
        calls.push_back("face " + font.GetFaceName());
    }

    // In order of arrival and never cleared, so a test that runs several commands compares the
    // whole list or its length.
    std::vector<wxString> calls;
};

// The fixture class is declared before RecordingTextBox and so can name only the base type as the
// result. The object made here is a RecordingTextBox in every case, which is what makes the
// static_cast in the calling tests valid; keep the two in step when changing the type.
test::TestTextBox* MainFrameTest::AddEditedTextBox()
{
    auto box = std::make_unique<RecordingTextBox>();
    box->SetSize(200, 100);
    box->SetPosition(50, 50);
    // The document takes ownership with the move, and `box` is null from here on. The pointer that
    // Add returns is the one to use, and it must not be deleted by the test.
    auto* added = static_cast<test::TestTextBox*>(Doc().Add(std::move(box)));
    frame->UpdateViewAndCreateBackup();
    // Without the edit state the format commands would not be recorded: they go only to a text box
    // that is being edited.
    added->SetEditState(true);
    return added;
}

TEST_F(MainFrameTest, StartsWithoutADocumentAndOnlyTheCommandsThatNeedNone)
{
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1");
    EXPECT_EQ(frame->GetDocument(), nullptr);
    EXPECT_EQ(View().GetDocument(), nullptr);
    EXPECT_EQ(frame->GetZoom(), 1.0);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "For help, press F1.");
    EXPECT_EQ(Status().GetPageLabel()->GetLabel(), " Page 1 of 1");
    EXPECT_TRUE(frame->GetIcon().IsOk());
    ExpectCommandStates(false);

    // the shape toolbar down the left edge, the view filling the rest
    EXPECT_EQ(frame->GetShapeToolBar()->GetId(), cmd::ShapeToolBar);
    EXPECT_EQ(frame->GetMainToolBar()->GetId(), cmd::MainToolBar);
    EXPECT_LT(frame->GetShapeToolBar()->GetPosition().x, View().GetPosition().x);
    EXPECT_EQ(frame->GetFontSizeBox()->GetValue(), "12");
    EXPECT_EQ(frame->GetFontFaceBox()->GetValue(), "Times New Roman");
    EXPECT_EQ(frame->GetTextColour(), wxColour(0, 0, 0, 255));

    // the one colour dialog, hidden until a colour control runs it
    ASSERT_NE(frame->GetColourDialog(), nullptr);
    EXPECT_EQ(SharedColourDialog::Get(), frame->GetColourDialog());
    EXPECT_EQ(frame->GetColourDialog()->GetTitle(), "Select A Color");
    EXPECT_TRUE(frame->GetColourDialog()->GetColourData().GetChooseFull());
    EXPECT_FALSE(frame->GetColourDialog()->IsShown());
}

// The weak reference turns null by itself when the dialog is deleted, so it can be asked after the
// window has gone, where a plain pointer would dangle.
TEST_F(MainFrameTest, TheColourDialogGoesWithTheWindow)
{
    const wxWeakRef<wxColourDialog> dialog = frame->GetColourDialog();
    ASSERT_TRUE(dialog);
    frame->Destroy(); // without Close
    // Destroy only schedules a top-level window for deletion; the idle processing carries it out.
    // Without this line the dialog would still exist at the checks below. TearDown copes with the
    // missing window because its own reference is null by then.
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(SharedColourDialog::Get(), nullptr);
}

TEST_F(MainFrameTest, CarriesTheMenusInTheirOrder)
{
    wxMenuBar* bar = frame->GetMenuBar();
    const std::vector<MenuDefinition>& menus = MenuLayout::GetMenus();
    // The counts are asserted rather than expected because the loops index both sides by position;
    // a menu too few would otherwise be read out of range.
    ASSERT_EQ(bar->GetMenuCount(), menus.size());
    for (size_t m = 0; m < menus.size(); ++m)
    {
        // GetMenuLabelText gives the title without its mnemonic mark, whereas GetItemLabel below
        // gives the entry's text with mnemonic and shortcut, so the entries are compared in full
        // and the titles only by their plain words.
        EXPECT_EQ(bar->GetMenuLabelText(m), menus[m].title);
        wxMenu* menu = bar->GetMenu(m);
        ASSERT_EQ(menu->GetMenuItemCount(), menus[m].entries.size()) << menus[m].title;
        for (size_t i = 0; i < menus[m].entries.size(); ++i)
            EXPECT_EQ(menu->FindItemByPosition(i)->GetItemLabel(), menus[m].entries[i].text);
    }
}

TEST_F(MainFrameTest, TheDocumentCommandsFollowTheDocument)
{
    NewEmptyDocument();
    ExpectCommandStates(true);
    // The second page is the reason RemovePage needs to come on. It also leaves the document
    // unsaved, so the Close below asks whether to save and needs the prepared answer.
    Command(cmd::AddPage);
    EXPECT_TRUE(MenuEnabled(cmd::RemovePage));

    test::ModalAnswerer answers;
    answers.ThenReturn(wxID_NO); // do not save
    Command(cmd::Close);
    EXPECT_EQ(frame->GetDocument(), nullptr);
    // The added page has gone with the document, so RemovePage must be off again; and as the zoom
    // was not touched, ZoomIn is off too, which this check requires.
    ExpectCommandStates(false);
}

// The title is followed through one life of a document: untitled, named by the first save,
// changed, saved again, closed. An asterisk and "(unsaved)" appear together and go together.
TEST_F(MainFrameTest, TheTitleFollowsTheNameAndTheSavedState)
{
    test::TempFolder folder;
    const wxString path = folder.File("week one.puz");
    NewEmptyDocument();
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - *[Untitled] (unsaved)");

    {
        // The chooser's answer lives only for this first save. The later Save already has a path
        // and must not ask for one, and the Close after it finds nothing unsaved to ask about.
        test::FileAnswers files;
        files.ThenChoose(path);
        Command(cmd::Save);
    }
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - [week one.puz]");

    Command(cmd::AddPage);
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - *[week one.puz] (unsaved)");

    Command(cmd::Save);
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - [week one.puz]");

    Command(cmd::Close);
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1");
}

// From 1.0 the zoom goes 0.75, 0.5, stays at 0.5, then 0.75, 1.0 and stays at 1.0. The repeated
// commands at both ends are sent straight to the window, past the disabled item, and must still
// change nothing. The values are exact in binary, so comparing doubles with EXPECT_EQ is sound
// here.
TEST_F(MainFrameTest, ZoomWalksThreeStepsAndDisablesTheWayOutAtEachEnd)
{
    NewEmptyDocument();
    struct Step
    {
        int command;
        double zoom;
        bool zoomIn;
        bool zoomOut;
    };
    const Step steps[] = {
        {cmd::ZoomOut, 0.75, true, true}, {cmd::ZoomOut, 0.5, true, false},
        {cmd::ZoomOut, 0.5, true, false}, {cmd::ZoomIn, 0.75, true, true},
        {cmd::ZoomIn, 1.0, false, true},  {cmd::ZoomIn, 1.0, false, true},
    };
    for (const Step& step : steps)
    {
        Command(step.command);
        EXPECT_EQ(frame->GetZoom(), step.zoom);
        EXPECT_EQ(View().GetZoom(), step.zoom);
        EXPECT_EQ(MenuEnabled(cmd::ZoomIn), step.zoomIn) << step.zoom;
        EXPECT_EQ(ToolEnabled(cmd::ZoomIn), step.zoomIn) << step.zoom;
        EXPECT_EQ(MenuEnabled(cmd::ZoomOut), step.zoomOut) << step.zoom;
        EXPECT_EQ(ToolEnabled(cmd::ZoomOut), step.zoomOut) << step.zoom;
    }
}

TEST_F(MainFrameTest, ZoomDropsTheSelectionAndNeedsADocument)
{
    // Without a document the command must leave the zoom at 1.0.
    Command(cmd::ZoomOut);
    EXPECT_EQ(frame->GetZoom(), 1.0);

    NewEmptyDocument();
    DrawLineAndRectangle();
    // The drawn rectangle spans (100, 300) to (260, 400) in page units, so this is its middle and
    // the click is sure to select it. The point is worked out for the current zoom and would be
    // stale after the ZoomOut below.
    const wxPoint inside = At(180, 350);
    Mouse(wxEVT_LEFT_DOWN, inside, true);
    Mouse(wxEVT_LEFT_UP, inside, false);
    ASSERT_NE(View().GetSelectedObject(), nullptr);
    Command(cmd::ZoomOut);
    EXPECT_EQ(View().GetSelectedObject(), nullptr);
}

TEST_F(MainFrameTest, ANewDocumentStartsAtTheLargestZoom)
{
    NewEmptyDocument();
    Command(cmd::ZoomOut);
    Command(cmd::ZoomOut);
    {
        test::ModalAnswerer answers;
        answers.ThenReturn(wxID_NO); // do not save
        Command(cmd::Close);
    }
    EXPECT_EQ(frame->GetZoom(), 0.5); // closing keeps the zoom value
    // Tool and menu item part ways here after the close, so ExpectCommandStates(false), which
    // wants the ZoomIn item off, cannot be used at this zoom.
    EXPECT_FALSE(ToolEnabled(cmd::ZoomIn));
    EXPECT_TRUE(MenuEnabled(cmd::ZoomIn)) << "the menu item keeps its state";
    EXPECT_FALSE(MenuEnabled(cmd::ZoomOut));

    NewEmptyDocument();
    EXPECT_EQ(frame->GetZoom(), 1.0);
    EXPECT_EQ(View().GetZoom(), 1.0);
    EXPECT_FALSE(MenuEnabled(cmd::ZoomIn));
    EXPECT_TRUE(MenuEnabled(cmd::ZoomOut));
}

TEST_F(MainFrameTest, FullScreenTogglesWithItsToolTip)
{
    EXPECT_FALSE(frame->IsFullScreen());
    Command(cmd::FullScreen);
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_EQ(frame->GetMainToolBar()->GetToolShortHelp(cmd::FullScreen), "Exit Full Screen");
    Command(cmd::FullScreen);
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_EQ(frame->GetMainToolBar()->GetToolShortHelp(cmd::FullScreen), "Full Screen");
}

TEST_F(MainFrameTest, HelpOpensTheHelpPage)
{
    // Help also minimises the window, which only a window manager carries out; the test's
    // display has none.
    Command(cmd::Help);
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0], WebHost::GetUrl(WebHost::HelpPage));
    EXPECT_TRUE(openedUrls[0].EndsWith("/help/help.html"));
}

TEST_F(MainFrameTest, SpellingChecksTheOpenDocumentThroughItsHook)
{
    // The hook collects the documents it is handed. One entry equal to the frame's document shows
    // both that the call without a document was held back and that the later one came exactly
    // once.
    std::vector<const Document*> checked;
    frame->SetSpellingCheck([&checked](Document& document) { checked.push_back(&document); });
    Command(cmd::Spelling);
    EXPECT_TRUE(checked.empty()) << "nothing to check without a document";
    NewEmptyDocument();
    // Arms a tool first, so that the last check can show that the spelling command ends it.
    Command(cmd::Line);
    Command(cmd::Spelling);
    EXPECT_EQ(checked, std::vector<const Document*>{frame->GetDocument()});
    EXPECT_FALSE(View().IsLineToolOn());
}

TEST_F(MainFrameTest, DrawingToolsArmOneToolAtATime)
{
    struct Case
    {
        int command;
        bool text, line, shape;
        // Compared with the view's shape kind only in rows where `shape` is set; the 0 in the
        // other rows is never read.
        int kind;
    };
    const Case cases[] = {
        {cmd::InsertTextBox, true, false, false, 0}, {cmd::Line, false, true, false, 0},
        {cmd::Ellipse, false, false, true, 13455},   {cmd::Rectangle, false, false, true, 13456},
        {cmd::Triangle, false, false, true, 13457},  {cmd::Diamond, false, false, true, 13458},
    };
    for (const Case& c : cases)
        Command(c.command);
    EXPECT_FALSE(View().IsTextToolOn() || View().IsLineToolOn() || View().IsShapeToolOn())
        << "no tool without a document";

    NewEmptyDocument();
    for (const Case& c : cases)
    {
        // For the Line row this sends the same command twice, which also checks that a second Line
        // leaves the tool on instead of toggling it off.
        Command(cmd::Line); // another tool first: arming one turns the others off
        Command(c.command);
        EXPECT_EQ(View().IsTextToolOn(), c.text) << c.command;
        EXPECT_EQ(View().IsLineToolOn(), c.line) << c.command;
        EXPECT_EQ(View().IsShapeToolOn(), c.shape) << c.command;
        if (c.shape)
        {
            EXPECT_EQ(static_cast<int>(View().GetShapeKind()), c.kind);
        }
    }
    Command(cmd::ZoomOut); // most commands end the tool
    EXPECT_FALSE(View().IsShapeToolOn());
}

TEST_F(MainFrameTest, ClosingAMenuEndsTheToolAndPutsTheHelpPromptBack)
{
    NewEmptyDocument();
    Command(cmd::Line);
    // A text other than the prompt has to stand there first, or the last check would pass even if
    // the closing menu did nothing.
    frame->SetStatusText("Draw a line.", 0);
    wxMenuEvent closed(wxEVT_MENU_CLOSE, 0, frame->GetMenuBar()->GetMenu(0));
    frame->ProcessWindowEvent(closed);
    EXPECT_FALSE(View().IsLineToolOn());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "For help, press F1.");
}

TEST_F(MainFrameTest, LeavingTheToolbarPutsTheHelpPromptBack)
{
    struct Case
    {
        int tool;
        const char* text;
    };
    const Case cases[] = {{cmd::Save, "Save the document."}, {-1, "For help, press F1."}};
    for (const Case& c : cases)
    {
        frame->SetStatusText("Save the document.", 0);
        // The event carries the toolbar's id, and the tool under the pointer travels in its
        // integer, with -1 meaning that the pointer has left the tools. Entering Save must leave
        // the text as it was set; only -1 brings the prompt back.
        wxCommandEvent enter(wxEVT_TOOL_ENTER, cmd::MainToolBar);
        enter.SetInt(c.tool);
        enter.SetEventObject(frame->GetMainToolBar());
        frame->ProcessWindowEvent(enter);
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), c.text) << c.tool;
    }
}

TEST_F(MainFrameTest, AboutLeavesAnArmedToolArmed)
{
    NewEmptyDocument();
    Command(cmd::Line);
    test::ModalAnswerer answers;
    answers.Then(
        [](wxDialog* dialog)
        {
            EXPECT_EQ(dialog->GetTitle(), "About Vellomy");
            return static_cast<int>(wxID_OK);
        });
    Command(cmd::About);
    EXPECT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(View().IsLineToolOn());
}

TEST_F(MainFrameTest, TheSelectedObjectsSizeShowsInCentimetres)
{
    const wxSize ppi = wxClientDC(frame).GetPPI();
    // Adding 0.5 before the cut to whole pixels rounds to the nearest one. At 96 pixels per inch,
    // 10 cm is 377.95, giving 378, and 5 cm is 188.98, giving 189; back in centimetres both show
    // as 10.0 and 5.0. Using the display's own resolution lets the test run on any screen.
    frame->SetObjectInfo(wxPoint(5, 5), wxSize(ppi.x * 10 / 2.54 + 0.5, ppi.y * 5 / 2.54 + 0.5));
    EXPECT_EQ(Status().GetSizeLabel()->GetLabel(), "w=10.0 cm h=5.0 cm ");
    if (ppi == wxSize(96, 96))
    {
        frame->SetObjectInfo(wxPoint(0, 0), wxSize(378, 189));
        EXPECT_EQ(Status().GetSizeLabel()->GetLabel(), "w=10.0 cm h=5.0 cm ");
    }
}

TEST_F(MainFrameTest, AFormatStateShowsOnTheToolbar)
{
    wxToolBar* tools = frame->GetMainToolBar();
    // The state is read by position: one letter each for bold, italic and underline, with "p" for
    // off, one more letter, two digits of size, the colour, and after the character 0x19 the face.
    // So "bipp08red" means bold and italic on, underline off, size 8 without its leading zero, and
    // red.
    frame->SetFormatButtonsState("bipp08red" + wxString(wxUniChar(0x19)) + "Liberation Sans");
    EXPECT_TRUE(tools->GetToolState(cmd::Bold));
    EXPECT_TRUE(tools->GetToolState(cmd::Italic));
    EXPECT_FALSE(tools->GetToolState(cmd::Underline));
    EXPECT_EQ(frame->GetFontSizeBox()->GetValue(), "8");
    EXPECT_EQ(frame->GetTextColour(), *wxRED);
    EXPECT_EQ(frame->GetFontFaceBox()->GetValue(), "Liberation Sans");

    // without a face the face box stays; an unreadable colour leaves the drop-down
    frame->SetFormatButtonsState("ppup12rgb(0, 0, 255)");
    EXPECT_FALSE(tools->GetToolState(cmd::Bold));
    EXPECT_TRUE(tools->GetToolState(cmd::Underline));
    EXPECT_EQ(frame->GetFontSizeBox()->GetValue(), "12");
    EXPECT_EQ(frame->GetTextColour(), *wxBLUE);
    EXPECT_EQ(frame->GetFontFaceBox()->GetValue(), "Liberation Sans");
    // The colour cannot be read, so the blue of the report before must stay.
    frame->SetFormatButtonsState("pppp12nosuchcolour");
    EXPECT_EQ(frame->GetTextColour(), *wxBLUE);
}

// After a size is chosen, the next format report may still carry the old one. That one report has
// its size passed over but its face taken; the report after it counts in full. Here 20 is chosen,
// the first report of 12 leaves 20 standing, and the second sets 12.
TEST_F(MainFrameTest, AChosenSizeIsNotUndoneByTheNextReportOnly)
{
    NewEmptyDocument();
    auto* box = static_cast<RecordingTextBox*>(AddEditedTextBox());
    frame->GetFontSizeBox()->SetValue("20");
    // Setting the box's text is not a choice from its list, so the event of such a choice is sent
    // by hand; it reaches the edited box as a single "size 20".
    wxCommandEvent chosen(wxEVT_COMBOBOX, cmd::FontSize);
    chosen.SetEventObject(frame->GetFontSizeBox());
    frame->GetFontSizeBox()->HandleWindowEvent(chosen);
    ASSERT_EQ(box->calls.size(), 1u);
    EXPECT_EQ(box->calls[0], "size 20");

    const wxString face = wxString(wxUniChar(0x19)) + "Liberation Mono";
    frame->SetFormatButtonsState("pppp12black" + face);
    EXPECT_EQ(frame->GetFontSizeBox()->GetValue(), "20");
    EXPECT_EQ(frame->GetFontFaceBox()->GetValue(), "Liberation Mono");
    frame->SetFormatButtonsState("pppp12black" + face);
    EXPECT_EQ(frame->GetFontSizeBox()->GetValue(), "12");
}

TEST_F(MainFrameTest, FormatCommandsReachOnlyATextBoxBeingEdited)
{
    NewEmptyDocument();
    {
        test::FileAnswers files;
        test::TempFolder folder;
        files.ThenChoose(folder.File("format.puz"));
        // A new document counts as unsaved, so it is saved first; only then can IsSaved show
        // whether a format command changed it. The folder goes at the end of the block, as the
        // file itself is not needed again.
        Command(cmd::Save);
    }
    ASSERT_TRUE(Doc().IsSaved());

    // no text box: the tool toggles and the document stays as it was
    frame->GetMainToolBar()->ToggleTool(cmd::Bold, true);
    Command(cmd::Bold);
    wxCommandEvent face(wxEVT_COMBOBOX, cmd::FontFace);
    frame->ProcessWindowEvent(face);
    EXPECT_TRUE(Doc().IsSaved());
    EXPECT_TRUE(frame->GetMainToolBar()->GetToolState(cmd::Bold));

    auto* box = static_cast<RecordingTextBox*>(AddEditedTextBox());
    Command(cmd::Italic); // the tool is up: italic off
    Command(cmd::Subscript);
    Command(cmd::Superscript);
    frame->GetTextColourPicker()->SetColour(*wxGREEN, true);
    const std::vector<wxString> expected = {"italic off", "subscript", "superscript",
                                            "colour rgb(0, 255, 0)"};
    EXPECT_EQ(box->calls, expected);
    EXPECT_FALSE(Doc().IsSaved());

    // The box stays in the document and only leaves its edit state, so an unchanged number of
    // calls shows that being edited is what counts, not being there.
    box->SetEditState(false);
    Command(cmd::Underline);
    EXPECT_EQ(box->calls.size(), expected.size());
}

TEST_F(MainFrameTest, TheChosenFontKeepsTypedSizesInRange)
{
    struct Case
    {
        const char* typed;
        int size;
    };
    const Case cases[] = {
        {"14", 14},
        {"0", RichTextFont::MinPointSize},
        {"-3", RichTextFont::MinPointSize},
        {"100000", RichTextFont::MaxPointSize},
        {"huge", 12}, // not a number: the face box's 12 points
    };
    for (const Case& c : cases)
    {
        // No event is sent: GetChosenFont reads the box when it is called. Numbers outside the
        // range are brought to its nearer end, so "0" and "-3" both give the smallest size.
        frame->GetFontSizeBox()->SetValue(c.typed);
        EXPECT_EQ(frame->GetChosenFont().GetPointSize(), c.size) << c.typed;
    }
    // Weight, slant and underline come from the state of the tools. Italic is left up, so the
    // style must stay normal while the other two change.
    frame->GetMainToolBar()->ToggleTool(cmd::Bold, true);
    frame->GetMainToolBar()->ToggleTool(cmd::Underline, true);
    const wxFont font = frame->GetChosenFont();
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_TRUE(font.GetUnderlined());
    EXPECT_EQ(font.GetFaceName(), frame->GetFontFaceBox()->GetValue());
}

} // namespace
} // namespace vellomy
