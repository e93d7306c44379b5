// Undo, Redo and Save by hand on the real main window: pointer and keys go through the X server at
// a hand's speed under the window manager. After each step the saved flag (the title's mark, Save,
// and whether Close asks) must say whether the screen matches the file, and the file must hold
// what the screen showed when it was saved.
#include "ByHandFixture.h"
#include "support/Desktop.h"
#include "support/FileBytes.h"
#include "support/FileDialogHand.h"
#include "support/HandDriver.h"
#include "support/ModalAnswerer.h"

#include "document/TextObject.h"
#include "richtext/RichTextFlags.h"
#include "richtext/wxRichTextLine.h"
#include "textbox/CustomRichTextCtrl.h"
#include "textbox/TextBoxAllowance.h"
#include "view/colourpicker.h"

#include <wx/dialog.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace vellomy
{
namespace
{

// The tests open boxes-and-rectangle.puz: a text box of three paragraphs, 500 px wide, a note
// box below it and a rectangle (100, 440, 160 x 100) below both; all of it shows in the view.

/// A point of the page where there is nothing.
const wxPoint EmptyPage(700, 800);

/// An object as a document file stores it: place, size and a text box's contents.
struct Stored
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string contents;

    bool operator==(const Stored& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height &&
               contents == other.contents;
    }
};

std::ostream& operator<<(std::ostream& out, const Stored& object)
{
    return out << object.x << "," << object.y << " " << object.width << "x" << object.height << "\n"
               << object.contents;
}

/// The objects of a document file in its order (the stacking order).
std::vector<Stored> StoredObjects(const std::string& file)
{
    std::vector<Stored> objects;
    for (size_t at = file.find("<q>"); at != std::string::npos; at = file.find("<q>", at + 3))
    {
        const std::string tags = file.substr(at, file.find("<buffer>", at) - at);
        const auto tag = [&tags](const std::string& name)
        {
            const size_t value = tags.find("<" + name + ">") + name.size() + 2;
            return std::stoi(tags.substr(value, tags.find('<', value) - value));
        };
        Stored object{tag("xpos"), tag("ypos"), tag("cw"), tag("ch"), std::string()};
        const size_t end = file.find("</q>", at);
        const size_t buffer = file.find("<buffer>", at);
        if (buffer < end)
            object.contents = file.substr(buffer + 8, file.find('\x1E', buffer) - buffer - 8);
        objects.push_back(object);
    }
    return objects;
}

class SavedStateByHandTest : public test::ByHandFixture
{
protected:
    /// A window with a fresh copy of the document open, saved.
    void SetUp() override
    {
        ByHandFixture::SetUp();
        path = folder.File("sheet.puz");
        ASSERT_TRUE(wxCopyFile(test::AppData("boxes-and-rectangle.puz"), path));
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        test::WaitUntilPlaced(*frame);
        ASSERT_EQ(Boxes().size(), 2u);
        ASSERT_TRUE(ShownSaved());
    }
    /// The next case starts as the test did.
    void StartOver() { NewFrame(); }

    std::string Xml(size_t box) const
    {
        std::string xml;
        EXPECT_TRUE(Control(box).SaveXml(xml));
        return xml;
    }
    Question& Rectangle() const
    {
        for (Question* object : Doc().GetQuestions())
            if (object->GetQuestionType() == QuestionType::Shape)
                return *object;
        throw std::runtime_error("no rectangle");
    }

    /// The page point just right of the end of a box's text.
    wxPoint EndOfText(size_t box) const
    {
        CustomRichTextCtrl& control = Control(box);
        wxRect caret;
        control.GetCaretPositionForIndex(control.GetLastPosition() - 1, caret);
        const TextObject& object = *Boxes().at(box);
        return wxPoint(object.GetX() + caret.GetRight() + 6,
                       object.GetY() + caret.GetTop() + caret.GetHeight() / 2);
    }

    /// Whether `done` comes true within seconds, events running meanwhile.
    static bool Eventually(const std::function<bool()>& done)
    {
        return test::WaitFor(done, 5000, 5);
    }

    void TypeAtEnd(size_t box, const char* text)
    {
        hand->Click(InSight(EndOfText(box)));
        hand->Type(text);
        ASSERT_TRUE(Eventually([&] { return BoxText(box).EndsWith(wxString::FromUTF8(text)); }));
    }
    /// Selects the last word of a box: a click after it, then Shift+Ctrl+Left.
    void SelectLastWord(size_t box)
    {
        hand->Click(Client(EndOfText(box)));
        hand->Key(WXK_LEFT, wxMOD_SHIFT | wxMOD_CONTROL);
        ASSERT_TRUE(Eventually([&] { return Control(box).HasSelection(); }));
    }
    /// Selects the rectangle and moves it right `times` times by the arrow key.
    void NudgeRectangle(int times = 1)
    {
        const int x = Rectangle().GetX();
        hand->Click(Client(wxPoint(Rectangle().GetX(), Rectangle().GetY()) + wxPoint(80, 50)));
        for (int i = 0; i < times; ++i)
            hand->Key(WXK_RIGHT);
        ASSERT_TRUE(Eventually([&] { return Rectangle().GetX() == x + 2 * times; }));
    }
    /// A press on a toolbar tool: a check tool changes its state first, as under the pointer.
    void PressTool(int id)
    {
        wxToolBar& bar = *frame->GetMainToolBar();
        const wxToolBarToolBase* tool = bar.FindById(id);
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(bar.GetToolEnabled(id));
        if (tool->CanBeToggled())
            bar.ToggleTool(id, !bar.GetToolState(id));
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(&bar);
        bar.ProcessWindowEvent(event);
    }

    /// Whether the window shows the document saved: the title without its mark and Save off. The
    /// two must agree.
    bool ShownSaved() const
    {
        const bool marked = frame->GetTitle().Contains("*");
        const bool saveOn = MenuEnabled(cmd::Save) || ToolEnabled(cmd::Save);
        EXPECT_EQ(marked, saveOn) << "the title and Save disagree";
        return !marked && !saveOn;
    }
    /// File > Close: whether it asked about the document first. The question is cancelled, so a
    /// document that asked stays open.
    bool CloseAsks()
    {
        test::ModalAnswerer answers;
        answers.ThenReturn(wxID_CANCEL);
        Command(cmd::Close);
        return !answers.Seen().empty();
    }
    /// Whether the characters from `from` to the end of a box's text all carry `effect`.
    bool EndCarries(size_t box, long from, int effect) const
    {
        CustomRichTextCtrl& control = Control(box);
        for (long i = from; i < control.GetLastPosition(); ++i)
        {
            wxTextAttrEx style;
            if (!control.GetStyle(i, style) || (style.GetTextEffects() & effect) == 0)
                return false;
        }
        return true;
    }
    std::string SavedFile() const { return test::FileBytes(path); }

    wxString path;
};

TEST_F(SavedStateByHandTest, UndoAndRedoAfterSaveTellWhetherTheScreenMatchesTheFile)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> typed; // per box, from the top
    };
    const Case cases[] = {{"one box", {" one"}}, {"two boxes", {" one", " two"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartOver();
        std::vector<std::string> before;
        for (size_t box = 0; box < c.typed.size(); ++box)
        {
            before.push_back(Xml(box));
            TypeAtEnd(box, c.typed[box]);
            ASSERT_TRUE(BoxText(box).EndsWith(c.typed[box]));
        }
        std::vector<std::string> typed;
        for (size_t box = 0; box < c.typed.size(); ++box)
            typed.push_back(Xml(box));

        Command(cmd::Save);
        EXPECT_TRUE(ShownSaved());
        for (size_t box = 0; box < c.typed.size(); ++box)
            EXPECT_EQ(StoredObjects(SavedFile()).at(box).contents, typed[box]);

        Command(cmd::Undo);
        for (size_t box = 0; box < c.typed.size(); ++box)
            EXPECT_EQ(Xml(box), before[box]);
        EXPECT_FALSE(ShownSaved()) << "the file holds the typing, the screen does not";

        Command(cmd::Redo);
        for (size_t box = 0; box < c.typed.size(); ++box)
            EXPECT_EQ(Xml(box), typed[box]);
        EXPECT_TRUE(ShownSaved()) << "the screen matches the file again";

        Command(cmd::Undo);
        EXPECT_TRUE(CloseAsks());
        ASSERT_NE(frame->GetDocument(), nullptr);
        Command(cmd::Redo);
        EXPECT_FALSE(CloseAsks());
        EXPECT_EQ(frame->GetDocument(), nullptr) << "closed without a question";

        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        for (size_t box = 0; box < c.typed.size(); ++box)
            EXPECT_TRUE(BoxText(box).EndsWith(c.typed[box]));
    }
}

// Subscript and superscript are changes of the box like any other: an undo step records them
// whether a later step or Undo itself comes first.
TEST_F(SavedStateByHandTest, ScriptSurvivesTheUndoOfAnotherChange)
{
    struct Case
    {
        const char* what;
        int tool;
        int effect;
        bool nudgeFirst; // else the script comes first and the nudge is undone
    };
    const Case cases[] = {
        {"subscript, then a nudge undone", cmd::Subscript, RT_EFFECT_SUBSCRIPT, false},
        {"superscript, then a nudge undone", cmd::Superscript, RT_EFFECT_SUPERSCRIPT, false},
        {"a nudge, then subscript undone and redone", cmd::Subscript, RT_EFFECT_SUBSCRIPT, true},
        {"a nudge, then superscript undone and redone", cmd::Superscript, RT_EFFECT_SUPERSCRIPT,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartOver();
        const int x = Rectangle().GetX();
        const long word = BoxText(1).Find(' ', true) + 1; // the note's last word
        if (c.nudgeFirst)
            NudgeRectangle();
        SelectLastWord(1);
        PressTool(c.tool);
        ASSERT_TRUE(EndCarries(1, word, c.effect));
        if (c.nudgeFirst)
        {
            Command(cmd::Undo);
            EXPECT_FALSE(EndCarries(1, word, c.effect)) << "Undo takes back the script first";
            EXPECT_EQ(Rectangle().GetX(), x + 2);
            Command(cmd::Redo);
        }
        else
        {
            Command(cmd::Save);
            NudgeRectangle();
            Command(cmd::Save);
            Command(cmd::Undo);
            EXPECT_EQ(Rectangle().GetX(), x);
        }
        EXPECT_TRUE(EndCarries(1, word, c.effect));
        Command(cmd::Save);
        EXPECT_TRUE(ShownSaved());
        EXPECT_EQ(StoredObjects(SavedFile()).at(1).contents, Xml(1));
        EXPECT_EQ(StoredObjects(SavedFile()).at(2).x, Rectangle().GetX());
    }
}

// The script tools are steps of the box's own history, as Bold is: Ctrl+Z in the box takes the
// script back and Ctrl+Y brings it again, and the saved file holds it, read back as it was.
// They changed the text in place, where the keys could not undo them.
TEST_F(SavedStateByHandTest, CtrlZTakesBackAScriptAndTheFileKeepsIt)
{
    for (const auto& script : {std::pair{int(cmd::Subscript), RT_EFFECT_SUBSCRIPT},
                               std::pair{int(cmd::Superscript), RT_EFFECT_SUPERSCRIPT}})
    {
        const int tool = script.first;
        const auto effect = script.second;
        SCOPED_TRACE(effect);
        if (effect == RT_EFFECT_SUPERSCRIPT)
            StartOver();
        const long word = BoxText(1).Find(' ', true) + 1;
        SelectLastWord(1);
        ClickFormatTool(tool, [&] { return EndCarries(1, word, effect); });
        hand->Key('Z', wxMOD_CONTROL);
        ASSERT_TRUE(Eventually([&] { return !EndCarries(1, word, effect); }))
            << "Ctrl+Z takes the script back";
        hand->Key('Y', wxMOD_CONTROL);
        ASSERT_TRUE(Eventually([&] { return EndCarries(1, word, effect); }));
        hand->Click(InSight(EmptyPage));
        Command(cmd::Save);
        ASSERT_TRUE(ShownSaved());
        EXPECT_EQ(StoredObjects(SavedFile()).at(1).contents, Xml(1));

        Command(cmd::Close);
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
        test::WaitUntilPlaced(*frame);
        EXPECT_TRUE(EndCarries(1, word, effect)) << "read back as it was saved";
    }
}

// Ctrl+Z of a format takes the text back to what the file holds: the window says so again, and
// Ctrl+Y says it is changed. The box's own Undo left the document marked changed, and an Undo
// or Redo of a format did not tell the window at all.
TEST_F(SavedStateByHandTest, CtrlZOfAScriptBringsTheSavedMarkBack)
{
    // Typed and saved, so that the file holds the box as the program writes it.
    TypeAtEnd(1, " one");
    Command(cmd::Save);
    ASSERT_TRUE(ShownSaved());
    const std::string saved = SavedFile();
    const std::string plain = Xml(1);
    const long word = BoxText(1).Find(' ', true) + 1;

    SelectLastWord(1);
    ClickFormatTool(cmd::Subscript, [&] { return EndCarries(1, word, RT_EFFECT_SUBSCRIPT); });
    EXPECT_FALSE(ShownSaved());
    hand->Key('Z', wxMOD_CONTROL);
    ASSERT_TRUE(Eventually([&] { return !EndCarries(1, word, RT_EFFECT_SUBSCRIPT); }));
    EXPECT_EQ(Xml(1), plain);
    EXPECT_TRUE(ShownSaved()) << "the screen matches the file again";
    hand->Key('Y', wxMOD_CONTROL);
    ASSERT_TRUE(Eventually([&] { return EndCarries(1, word, RT_EFFECT_SUBSCRIPT); }));
    EXPECT_FALSE(ShownSaved()) << "the script is back, the file has none";
    EXPECT_EQ(SavedFile(), saved);
}

// A script that would take the document past what it may hold is not made: the no-room message
// says so, the text keeps its look and the file stays as it was. It used to be made past any
// budget.
TEST_F(SavedStateByHandTest, AScriptWithoutRoomIsRefusedWithTheMessage)
{
    const long word = BoxText(1).Find(' ', true) + 1;
    const std::string saved = SavedFile();
    const std::string xmlBefore = Xml(1);
    // Only what the document holds now: the script's longer stored form does not fit.
    Doc().SetBudget(Doc().GetBudget() - Doc().AllowanceFor(nullptr));
    SelectLastWord(1);
    wxString caption;
    test::ModalAnswerer answers;
    answers.Then(
        [&](wxDialog* dialog)
        {
            caption = dialog->GetTitle();
            return static_cast<int>(wxID_OK);
        });
    ClickFormatTool(cmd::Subscript, [&] { return !answers.Seen().empty(); });
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{TextBoxAllowance::NoRoomMessage});
    EXPECT_EQ(caption, "Error");
    EXPECT_FALSE(EndCarries(1, word, RT_EFFECT_SUBSCRIPT));
    hand->Click(InSight(EmptyPage));
    EXPECT_EQ(Xml(1), xmlBefore);
    EXPECT_TRUE(ShownSaved()) << "nothing changed";
    EXPECT_EQ(SavedFile(), saved);
}

TEST_F(SavedStateByHandTest, UndoAndRedoOfAResizeLayTheTextOutForTheRestoredWidth)
{
    CustomRichTextCtrl& control = Control(0);
    const int wideHeight = control.GetBufferSize().y;
    ASSERT_LT(wideHeight, Boxes()[0]->GetHeight()) << "three lines in the box";

    hand->Click(Client(EndOfText(0)));
    hand->Drag(Client(wxPoint(600, 160)), Client(wxPoint(160, 160)));
    ASSERT_TRUE(Eventually([&] { return std::abs(Boxes()[0]->GetWidth() - 60) <= 2; }));
    Eventually([&] { return control.GetBufferSize().y > wideHeight; });
    const int narrowHeight = control.GetBufferSize().y;
    ASSERT_GT(narrowHeight, wideHeight) << "wrapped for 60 px";

    struct Step
    {
        int command;
        int width;
        int height; // of the text's layout
    };
    const Step steps[] = {
        {cmd::Undo, 500, wideHeight}, {cmd::Redo, 60, narrowHeight}, {cmd::Undo, 500, wideHeight}};
    for (const Step& step : steps)
    {
        Command(step.command);
        Eventually(
            [&]
            {
                return std::abs(Boxes()[0]->GetWidth() - step.width) <= 2 &&
                       control.GetBufferSize().y == step.height;
            });
        EXPECT_NEAR(Boxes()[0]->GetWidth(), step.width, 2);
        EXPECT_EQ(control.GetBufferSize().y, step.height) << "laid out for the box's width";
    }
    NudgeRectangle(); // a later checkpoint keeps the layout
    Eventually([&] { return control.GetBufferSize().y == wideHeight; });
    EXPECT_EQ(control.GetBufferSize().y, wideHeight);

    Command(cmd::Save);
    EXPECT_TRUE(ShownSaved());
    EXPECT_EQ(StoredObjects(SavedFile()).at(0).width, 500);
}

// A change of format ends the redo branch as typing does: Redo is off at once, and has nothing to
// bring back over the change.
TEST_F(SavedStateByHandTest, AFormatChangeEndsTheRedoStepsAtOnce)
{
    struct Case
    {
        const char* what;
        int tool;
        bool clickOnThePage;
    };
    const Case cases[] = {
        {"Bold", cmd::Bold, false},
        {"Italic", cmd::Italic, false},
        {"Underline", cmd::Underline, false},
        {"Subscript", cmd::Subscript, false},
        {"Superscript", cmd::Superscript, false},
        {"Bold, then a click on the page", cmd::Bold, true},
        {"Subscript, then a click on the page", cmd::Subscript, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartOver();
        const int x = Rectangle().GetX();
        NudgeRectangle(2);
        Command(cmd::Undo);
        Command(cmd::Undo);
        ASSERT_EQ(Rectangle().GetX(), x);
        ASSERT_TRUE(MenuEnabled(cmd::Redo));

        const std::string plain = Xml(1);
        SelectLastWord(1);
        PressTool(c.tool);
        if (c.clickOnThePage)
            hand->Click(InSight(EmptyPage));
        const std::string formatted = Xml(1);
        ASSERT_NE(formatted, plain);
        EXPECT_FALSE(MenuEnabled(cmd::Redo));
        EXPECT_FALSE(ToolEnabled(cmd::Redo));
        EXPECT_FALSE(ShownSaved());

        Command(cmd::Redo);
        EXPECT_EQ(Rectangle().GetX(), x) << "nothing to redo";
        EXPECT_EQ(Xml(1), formatted);
        Command(cmd::Save);
        EXPECT_EQ(StoredObjects(SavedFile()).at(1).contents, formatted);
        EXPECT_EQ(StoredObjects(SavedFile()).at(2).x, x);
        Command(cmd::Undo);
        EXPECT_EQ(Xml(1), plain) << "the change is one undo step";
    }
}

// A box's own key history (Ctrl+Z in the box) belongs to the text it was made on: after a restore
// of the document it has nothing to take back.
TEST_F(SavedStateByHandTest, UndoEmptiesTheKeyHistoryOfEveryBoxItRestores)
{
    struct Case
    {
        const char* what;
        std::function<void()> step; // the change Undo takes back, after the typing
    };
    const Case cases[] = {
        {"a nudge undone: the box keeps its text", [this] { NudgeRectangle(); }},
        {"the typing undone", [this] { hand->Click(InSight(EmptyPage)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartOver();
        TypeAtEnd(0, " one");
        c.step();
        Command(cmd::Undo);
        const wxString restored = BoxText(0);

        hand->Click(InSight(EndOfText(0)));
        hand->Key('Z', wxMOD_CONTROL);
        hand->Type("!"); // arrives after the Ctrl+Z: once it shows, Ctrl+Z has acted
        ASSERT_TRUE(Eventually([this] { return BoxText(0).EndsWith("!"); }));
        EXPECT_EQ(BoxText(0), restored + "!") << "the key history acted after the restore";
        hand->Click(InSight(EmptyPage));
        Command(cmd::Save);
        EXPECT_EQ(StoredObjects(SavedFile()).at(0).contents, Xml(0));
    }
}

/// What the screen shows of the document: its objects as the file stores them, and where the
/// lines of each text box that show inside the box start, which the file does not store.
struct Sheet
{
    std::vector<Stored> stored;
    std::vector<std::vector<long>> lines;
};

/// Where the lines that show inside a box start in its text, as its last layout placed them.
std::vector<long> ShownLines(TextObject& box)
{
    std::vector<long> starts;
    const wxRichTextBuffer& buffer = box.GetRichTextCtrl()->GetBuffer();
    for (long n = 0; n < buffer.GetLineCount(); ++n)
    {
        const wxRichTextLine* line = buffer.GetLineForVisibleLineNumber(n);
        if (!line || line->GetAbsolutePosition().y >= box.GetHeight())
            break;
        starts.push_back(line->GetAbsoluteRange().GetStart());
    }
    return starts;
}

/// The undo history as the user should meet it: the sheets of the undo steps, the one shown,
/// the one the file holds, and the sheet on the screen with what typing and formats changed
/// since its step.
class HistoryModel
{
public:
    explicit HistoryModel(const Sheet& opened) : m_steps{opened}, m_shown(opened) {}

    /// The sheet after typing or a format: the next checkpoint records it.
    void Changed(const Sheet& now) { m_shown = now; }
    /// A checkpoint after an edit of the page, which first records what typing changed.
    void Step(const Sheet& now)
    {
        Record();
        Push(now);
    }
    void Save()
    {
        Record();
        m_saved = m_index;
    }
    void Undo()
    {
        Record();
        if (m_index > 0)
            m_shown = m_steps[--m_index];
    }
    void Redo()
    {
        Record();
        if (m_index + 1 < static_cast<int>(m_steps.size()))
            m_shown = m_steps[++m_index];
    }

    const Sheet& Shown() const { return m_shown; }
    const Sheet& File() const { return m_steps.at(m_saved); }
    bool Saved() const { return m_saved == m_index && !Unrecorded(); }
    bool CanUndo() const { return m_index > 0 || Unrecorded(); }
    bool CanRedo() const { return m_index + 1 < static_cast<int>(m_steps.size()) && !Unrecorded(); }

private:
    bool Unrecorded() const { return m_shown.stored != m_steps[m_index].stored; }
    void Record()
    {
        if (Unrecorded())
            Push(m_shown);
    }
    void Push(const Sheet& sheet)
    {
        m_steps.resize(m_index + 1);
        if (m_saved > m_index)
            m_saved = -1; // the saved step is gone with the redo branch
        m_steps.push_back(sheet);
        m_index = static_cast<int>(m_steps.size()) - 1;
        m_shown = sheet;
    }

    std::vector<Sheet> m_steps;
    int m_index = 0;
    int m_saved = 0;
    Sheet m_shown;
};

/// A whole number from the environment, or `fallback`.
unsigned long FromEnvironment(const char* name, unsigned long fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

// Typing, every format of the toolbar, nudges, resizes, Save, Undo and Redo in a seeded random
// order, each checked against a model of the history: the screen shows the model's sheet, the
// saved flag says whether that is the file's, and a saved file holds it. VELLOMY_WALK_STEPS and
// VELLOMY_WALK_SEED make a longer or another walk.
TEST_F(SavedStateByHandTest, ARandomWalkKeepsScreenSavedFlagAndFileInStep)
{
    const unsigned long steps = FromEnvironment("VELLOMY_WALK_STEPS", 36);
    const unsigned long seed = FromEnvironment("VELLOMY_WALK_SEED", 29);
    std::mt19937 random(seed);
    const auto pick = [&random](int count)
    { return std::uniform_int_distribution<int>(0, count - 1)(random); };

    // Each step has landed before the sheet is read, and layout follows every change at once.
    const auto sheet = [this]
    {
        Sheet now;
        for (Question* object : Doc().GetQuestions())
        {
            auto* box = dynamic_cast<TextObject*>(object);
            std::string contents;
            if (box)
            {
                EXPECT_TRUE(box->GetRichTextCtrl()->SaveXml(contents));
                now.lines.push_back(ShownLines(*box));
            }
            now.stored.push_back(Stored{object->GetX(), object->GetY(), object->GetWidth(),
                                        object->GetHeight(), contents});
        }
        return now;
    };
    HistoryModel model(sheet());
    std::string done; // the steps so far, for the report of a disagreement
    const auto log = [&done](const std::string& step) { done += step + "\n"; };
    // A step of the walk waits until it has done what it meant to; one that does not is a fault
    // of the walk, not of the program.
    const auto landed = [&](const std::function<bool()>& arrived, const char* what)
    {
        if (test::WaitFor(arrived, 5000, 5))
            return true;
        const Question* selected = View().GetSelectedObject();
        const wxWindow* focus = wxWindow::FindFocus();
        ADD_FAILURE() << "the walk's " << what << " missed; seed " << seed << "; selected: "
                      << (selected ? static_cast<int>(selected->GetQuestionType()) : -1)
                      << ", focus: " << (focus ? focus->GetClassInfo()->GetClassName() : L"none")
                      << ", rectangle at " << Rectangle().GetX() << "," << Rectangle().GetY()
                      << ", pointer at " << wxGetMousePosition().x << "," << wxGetMousePosition().y
                      << ", view at " << View().GetScreenPosition().y << " + "
                      << View().GetClientSize().y << "; steps:\n"
                      << done;
        return false;
    };

    const int formats[] = {cmd::Bold, cmd::Italic, cmd::Underline, cmd::Subscript,
                           cmd::Superscript};
    const wxColour colours[] = {*wxRED, *wxBLUE, wxColour(0, 128, 0), *wxBLACK};
    const char* sizes[] = {"10", "14", "18", "24"};
    const struct
    {
        int key;
        wxPoint way;
    } arrows[] = {{WXK_LEFT, {-2, 0}}, {WXK_RIGHT, {2, 0}}, {WXK_UP, {0, -2}}, {WXK_DOWN, {0, 2}}};

    // Puts the caret after the end of a box's text when that shows inside the box and `atEnd`
    // asks for it, else at its start, by a click well inside the box (its edges are handles).
    // Answers whether it is at the end; false in `ok` when the caret did not get there.
    const auto caretAt = [&](size_t box, bool atEnd, bool& ok)
    {
        const TextObject& object = *Boxes().at(box);
        const wxRect inside(object.GetX() + 12, object.GetY() + 4, object.GetWidth() - 24,
                            object.GetHeight() - 16);
        atEnd = atEnd && inside.Contains(EndOfText(box));
        // The click falls on the last line or the first; Ctrl+End or Ctrl+Home then puts the
        // caret at the very end or start whatever the formats have done to the line's height.
        hand->Click(
            InSight(atEnd ? EndOfText(box) : wxPoint(object.GetX() + 40, object.GetY() + 8)));
        hand->Key(atEnd ? WXK_END : WXK_HOME, wxMOD_CONTROL);
        CustomRichTextCtrl& control = Control(box);
        ok = landed(
            [&]
            {
                return object.GetEditState() && control.HasFocus() &&
                       control.GetCaretPosition() == (atEnd ? control.GetLastPosition() - 1 : -1);
            },
            "click into a box");
        return atEnd;
    };

    for (unsigned long step = 0; step < steps && !HasFailure(); ++step)
    {
        const size_t box = static_cast<size_t>(pick(2));
        const bool toEnd = pick(2) == 1;
        const std::string inBox = " in box " + std::to_string(box);
        bool ok = true;
        switch (pick(9))
        {
        case 0:
        case 1:
        {
            const bool atEnd = caretAt(box, toEnd, ok);
            std::string word = atEnd ? " " : "";
            for (int i = 0, n = 2 + pick(4); i < n; ++i)
                word += static_cast<char>('a' + pick(26));
            if (!atEnd)
                word += " ";
            log("type '" + word + "'" + inBox + (atEnd ? " at the end" : ""));
            const size_t length = BoxText(box).length() + word.size();
            hand->Type(word.c_str());
            ok = ok && landed([&] { return BoxText(box).length() == length; }, "typing");
            if (ok)
                model.Changed(sheet());
            break;
        }
        case 2:
        case 3:
        {
            const bool atEnd = caretAt(box, toEnd, ok);
            hand->Key(atEnd ? WXK_LEFT : WXK_RIGHT, wxMOD_SHIFT | wxMOD_CONTROL);
            ok = ok && landed([&] { return Control(box).HasSelection(); }, "selection");
            if (!ok)
                break;
            const std::string word = (atEnd ? " the last word" : " the first word") + inBox;
            const int kind = pick(7);
            if (kind < 5)
            {
                log("tool " + std::to_string(formats[kind]) + " on" + word);
                PressTool(formats[kind]);
            }
            else if (kind == 5)
            {
                const wxColour colour = colours[pick(4)];
                log("colour " + colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() + " on" + word);
                frame->GetTextColourPicker()->SetColour(colour, true);
            }
            else
            {
                const char* size = sizes[pick(4)];
                log(std::string("size ") + size + " on" + word);
                frame->GetFontSizeBox()->SetValue(size);
                wxCommandEvent chosen(wxEVT_COMBOBOX, cmd::FontSize);
                chosen.SetEventObject(frame->GetFontSizeBox());
                frame->GetFontSizeBox()->ProcessWindowEvent(chosen);
            }
            model.Changed(sheet());
            break;
        }
        case 4:
        {
            // Away from where it started only so far that it stays in sight.
            int arrow = pick(4);
            const wxPoint away =
                wxPoint(Rectangle().GetX(), Rectangle().GetY()) - wxPoint(100, 440);
            if (std::abs(away.x) > 20)
                arrow = away.x > 0 ? 0 : 1;
            else if (std::abs(away.y) > 20)
                arrow = away.y > 0 ? 2 : 3;
            log("nudge the rectangle with arrow " + std::to_string(arrow));
            const wxPoint from(Rectangle().GetX(), Rectangle().GetY());
            const wxPoint to = from + arrows[arrow].way;
            hand->Click(InSight(from + wxPoint(80, 50)));
            hand->Key(arrows[arrow].key);
            ok = landed([&] { return wxPoint(Rectangle().GetX(), Rectangle().GetY()) == to; },
                        "nudge");
            if (ok)
                model.Step(sheet());
            break;
        }
        case 5:
        {
            int width = 260 + 20 * pick(18);
            const TextObject& object = *Boxes().at(box);
            // A drag that ends where it began changes nothing, and is no step.
            if (std::abs(object.GetWidth() - width) <= 2)
                width += width < 500 ? 20 : -20;
            log("resize box " + std::to_string(box) + " to " + std::to_string(width));
            caretAt(box, false, ok); // its handles show
            const wxPoint handle(object.GetX() + object.GetWidth(),
                                 object.GetY() + object.GetHeight() / 2);
            hand->Drag(InSight(handle), Client(wxPoint(object.GetX() + width, handle.y)));
            ok = ok && landed([&] { return std::abs(Boxes().at(box)->GetWidth() - width) <= 2; },
                              "resize");
            if (ok)
                model.Step(sheet());
            break;
        }
        case 6:
            log("save");
            Command(cmd::Save);
            model.Save();
            EXPECT_EQ(StoredObjects(SavedFile()), model.File().stored) << "the file";
            break;
        case 7:
            log("undo");
            Command(cmd::Undo);
            model.Undo();
            break;
        default:
            log("redo");
            Command(cmd::Redo);
            model.Redo();
            break;
        }
        if (!ok)
            return;
        const Sheet now = sheet();
        EXPECT_EQ(now.stored, model.Shown().stored) << "the screen";
        EXPECT_EQ(now.lines, model.Shown().lines) << "the text's lines";
        EXPECT_EQ(ShownSaved(), model.Saved()) << "the saved flag";
        EXPECT_EQ(MenuEnabled(cmd::Undo), model.CanUndo()) << "Undo";
        EXPECT_EQ(MenuEnabled(cmd::Redo), model.CanRedo()) << "Redo";
        if (HasFailure())
            ADD_FAILURE() << "seed " << seed << ", step " << step << " of:\n" << done;
    }
    if (HasFailure())
        return;
    EXPECT_EQ(CloseAsks(), !model.Saved());
    if (frame->GetDocument())
        Command(cmd::Save);
    if (frame->GetDocument())
        Command(cmd::Close);
    ASSERT_EQ(frame->GetDocument(), nullptr);
    ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    EXPECT_EQ(sheet().stored, model.Shown().stored) << "the file opened again";
}

/// Runs `act` once, inside the modal loop of the first file dialog shown while it lives.
// The Save As dialog as the user meets it: the whole path typed into its name field, then Enter.
TEST_F(SavedStateByHandTest, SaveAsWritesAPathTypedWholeUnderItsOwnName)
{
    struct Case
    {
        const char* typed; // from the test's folder
        const char* written;
    };
    const Case cases[] = {{"sub/sheet.puz", "sub/sheet.puz"}, {"sub/week", "sub/week.puz"}};
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("sub")));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        NudgeRectangle();
        ASSERT_FALSE(ShownSaved());
        test::FileDialogHand hand(folder.File(c.typed));
        Command(cmd::SaveAs);
        EXPECT_TRUE(hand.Entered());
        EXPECT_FALSE(hand.StillOpen()) << "Enter did not end the dialog";
        EXPECT_TRUE(wxFileName::FileExists(folder.File(c.written)));
        EXPECT_FALSE(wxFileName::FileExists(folder.File(c.written) + ".puz"));
        EXPECT_EQ(frame->GetFilePath(), FilePath::FromText(folder.File(c.written)));
        EXPECT_TRUE(ShownSaved());
        const wxString name = wxFileName(folder.File(c.written)).GetFullName();
        EXPECT_EQ(frame->GetTitle().ToStdString(),
                  (Product::Title() + " - [" + name + "]").ToStdString());
    }
}

} // namespace
} // namespace vellomy
