// Editing with undo: actions, commands, batches, suppression and the buffer's style stack.
#include "RichTextTestSupport.h"

#include "richtext/wxRichTextAction.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextCommand.h"
#include "richtext/wxRichTextEvent.h"
#include "richtext/wxRichTextImageBlock.h"
#include "richtext/wxRichTextStyleSheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// Text, paragraph attributes and the own attributes of every character.
struct BufferState
{
    wxString text;
    std::vector<wxTextAttrEx> paragraphs;
    // One entry for each position before a paragraph's end, so two states match when the same
    // letters carry the same attributes, even if they are split into different runs.
    std::vector<wxTextAttrEx> characters;

    bool operator==(const BufferState& other) const
    {
        return text == other.text && paragraphs == other.paragraphs &&
               characters == other.characters;
    }
};

// GoogleTest finds this by argument lookup when a comparison fails. It prints no attributes, so a
// mismatch in style alone shows two lines that look the same.
void PrintTo(const BufferState& state, std::ostream* os)
{
    *os << "\"" << state.text.utf8_string() << "\" with " << state.paragraphs.size()
        << " paragraphs";
}

// Walks the paragraphs and then the positions inside each one. It relies on up-to-date ranges, so
// code that changes the children directly must call UpdateRanges() first. An empty paragraph adds
// a paragraph entry and no characters.
BufferState Capture(wxRichTextBuffer& buffer)
{
    BufferState state;
    state.text = buffer.GetText();
    for (size_t p = 0; p < buffer.GetChildCount(); ++p)
    {
        const wxRichTextParagraph* para = Para(buffer, p);
        state.paragraphs.push_back(para->GetAttributes());
        // The range's end is the position of the paragraph end itself and holds no character:
        // "XYZ" has the range (0,3) and gives the entries 0, 1 and 2.
        for (long pos = para->GetRange().GetStart(); pos < para->GetRange().GetEnd(); ++pos)
            state.characters.push_back(para->FindObjectAtPosition(pos)->GetAttributes());
    }
    return state;
}

// "XYZ" centred with a bold X, then "QR" right-aligned, then "st" with spacing.
void MakeSample(wxRichTextBuffer& buffer)
{
    wxTextAttrEx basic;
    basic.SetFont(RichTextFont(12, 70, 90, 90));
    buffer.SetBasicStyle(basic);
    Fill(buffer, {"XYZ", "QR", "st"});
    // The three paragraphs get three different styles, so an undo that hands a paragraph its
    // neighbour's style fails the comparison.
    Para(buffer, 0)->SetAttributes(Aligned(wxTEXT_ALIGNMENT_CENTRE));
    Para(buffer, 1)->SetAttributes(Aligned(wxTEXT_ALIGNMENT_RIGHT));
    wxTextAttrEx spaced;
    spaced.SetParagraphSpacingBefore(30);
    Para(buffer, 2)->SetAttributes(spaced);
    // Styles X alone, which gives the first paragraph letters with different attributes. The call
    // leaves out RT_SETSTYLE_WITH_UNDO because the tests expect their own edit to be what Undo
    // takes back.
    buffer.SetStyle(wxRichTextRange(0, 0), Weight(92), RT_SETSTYLE_NONE);
    buffer.UpdateRanges();
}

wxCommandProcessor& History(wxRichTextBuffer& buffer)
{
    return *buffer.GetCommandProcessor();
}

// Notes each rich text event it receives and answers with a preset result. In these tests it is a
// local declared after the buffer and so is destroyed first, which is why it has to be taken off
// the buffer before the test ends.
class EventRecorder : public wxEvtHandler
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        // Other kinds of event are not recorded but still get the preset answer.
        if (auto* rich = dynamic_cast<wxRichTextEvent*>(&event))
        {
            types.push_back(rich->GetEventType());
            ranges.push_back(rich->GetRange());
            objects.push_back(rich->GetEventObject());
            // Vetoes the announcement of a sheet change, not the later REPLACED event, which comes
            // when the change is done.
            if (vetoSheets && rich->GetEventType() == wxEVT_COMMAND_RICHTEXT_STYLESHEET_REPLACING)
                rich->Veto();
        }
        return handled;
    }

    // The three vectors grow together: the same index in each describes the same event.
    std::vector<wxEventType> types;
    std::vector<wxRichTextRange> ranges;
    std::vector<wxObject*> objects;
    // What ProcessEvent() returns. Setting it to false lets a test have a handler that receives an
    // event and still reports it as unhandled.
    bool handled = true;
    bool vetoSheets = false;
};

} // namespace

// Each case runs do, undo, redo, undo. The second undo shows that a redone command can be taken
// back as exactly as a fresh one.
TEST(UndoInsert, TextRoundTripsIncludingLineFeeds)
{
    struct Case
    {
        const char* text;
        long position;
    };
    // Positions count in "XYZ\nQR\nst": 3 is the first paragraph end, 7 the start of "st" and 9
    // the end of the text. Together the cases cover the start, middle and end of a paragraph, with
    // and without a closing line feed.
    const Case cases[] = {
        {"ab", 1},     {"ab\n", 1},  {"\n", 1},     {"\n", 3},  {"a\nb", 1},
        {"a\r\nb", 2}, {"a\n\n", 0}, {"x\ny\n", 7}, {"end", 9}, {"\n", 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("\"%s\" at %ld", c.text, c.position).utf8_string());
        wxRichTextBuffer buffer;
        MakeSample(buffer);
        const BufferState before = Capture(buffer);
        wxString expected = before.text;
        wxString inserted(c.text);
        // A carriage return counts as a line break of its own, so "a\r\nb" at 2 becomes "a\n\nb"
        // and the text reads "XYa\n\nbZ\nQR\nst".
        inserted.Replace("\r", "\n");
        // A buffer position can serve as a string index because every paragraph end takes one
        // position, just as its line feed takes one character.
        expected.insert(static_cast<size_t>(c.position), inserted);

        ASSERT_TRUE(buffer.InsertTextWithUndo(c.position, c.text, nullptr));
        EXPECT_EQ(buffer.GetText(), expected);
        const BufferState after = Capture(buffer);
        ASSERT_TRUE(History(buffer).Undo());
        EXPECT_EQ(Capture(buffer), before);
        ASSERT_TRUE(History(buffer).Redo());
        EXPECT_EQ(Capture(buffer), after);
        ASSERT_TRUE(History(buffer).Undo());
        EXPECT_EQ(Capture(buffer), before);
    }
}

// "ab\n" at 1 fills the positions 1 to 3, and the last of them is the new paragraph end. Undo has
// to remove that one too, or "Xab" and "YZ" would stay two paragraphs.
TEST(UndoInsert, LineFeedAtTheEndCoversItsParagraphEnd)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"XYZ"});
    buffer.InsertTextWithUndo(1, "ab\n", nullptr);
    EXPECT_EQ(buffer.GetText(), "Xab\nYZ");
    History(buffer).Undo();
    EXPECT_EQ(buffer.GetText(), "XYZ");
    EXPECT_EQ(buffer.GetParagraphCount(), 1);

    buffer.InsertTextWithUndo(1, "\n", nullptr);
    EXPECT_EQ(buffer.GetText(), "X\nYZ");
    History(buffer).Undo();
    EXPECT_EQ(buffer.GetText(), "XYZ");
}

TEST(UndoInsert, EmptyTextChangesNothingAndRecordsNothing)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"ab"});
    // Inserting nothing counts as success, but no command may be stored, or the user would have an
    // Undo step without effect.
    EXPECT_TRUE(buffer.InsertTextWithUndo(1, "", nullptr));
    EXPECT_EQ(buffer.GetText(), "ab");
    EXPECT_FALSE(History(buffer).CanUndo());
}

TEST(UndoInsert, NewParagraphTypedInsideAStyledParagraphUndoesExactly)
{
    wxRichTextBuffer buffer;
    MakeSample(buffer);
    const BufferState before = Capture(buffer);
    // Splits the centred paragraph after its bold X. Both halves must be centred, and Undo must
    // join them without losing the weight of the X.
    buffer.InsertNewlineWithUndo(1, nullptr, 0);
    EXPECT_EQ(buffer.GetText(), "X\nYZ\nQR\nst");
    EXPECT_EQ(Para(buffer, 1)->GetAttributes(), Aligned(wxTEXT_ALIGNMENT_CENTRE));
    History(buffer).Undo();
    EXPECT_EQ(Capture(buffer), before);
}

TEST(UndoInsert, EnterAtTheEndOfANumberedParagraphOpensTheNextNumber)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"one", "two"}); // (0,3) (4,7)
    wxTextAttrEx numbered;
    numbered.SetBulletStyle(RT_BULLET_ARABIC);
    numbered.SetBulletNumber(4);
    Para(buffer, 0)->SetAttributes(numbered);
    const BufferState before = Capture(buffer);

    // Position 3 is the end of "one", so the new paragraph is empty. It takes over the numbering
    // and counts on from 4 to 5, while the paragraph above keeps its 4.
    buffer.InsertNewlineWithUndo(3, nullptr,
                                 RT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE | RT_INSERT_INTERACTIVE);
    EXPECT_EQ(buffer.GetText(), "one\n\ntwo");
    EXPECT_EQ(Para(buffer, 1)->GetAttributes().GetBulletNumber(), 5);
    EXPECT_EQ(Para(buffer, 0)->GetAttributes().GetBulletNumber(), 4);
    History(buffer).Undo();
    EXPECT_EQ(Capture(buffer), before);
}

TEST(UndoDelete, RangesRoundTripWithoutAControl)
{
    // "XYZ" (0,3) "QR" (4,6) "st" (7,9)
    const wxRichTextRange ranges[] = {{1, 1}, {3, 3}, {6, 6}, {1, 5}, {0, 3},
                                      {4, 6}, {2, 8}, {0, 8}, {0, 2}, {5, 7}};
    for (const wxRichTextRange& range : ranges)
    {
        SCOPED_TRACE(wxString::Format("(%ld,%ld)", range.GetStart(), range.GetEnd()).utf8_string());
        wxRichTextBuffer buffer;
        MakeSample(buffer);
        const BufferState before = Capture(buffer);
        wxString expected = before.text;
        expected.erase(static_cast<size_t>(range.GetStart()),
                       static_cast<size_t>(range.GetLength()));

        ASSERT_TRUE(buffer.DeleteRangeWithUndo(range, nullptr));
        EXPECT_EQ(buffer.GetText(), expected);
        // Taken after the first deletion so that each Redo is checked for styles as well as text.
        const BufferState after = Capture(buffer);
        ASSERT_TRUE(History(buffer).Undo());
        EXPECT_EQ(Capture(buffer), before);
        ASSERT_TRUE(History(buffer).Redo());
        EXPECT_EQ(Capture(buffer), after);
        // The deleted text went back into the box and out again: it comes back once more.
        ASSERT_TRUE(History(buffer).Undo());
        EXPECT_EQ(Capture(buffer), before);
        ASSERT_TRUE(History(buffer).Redo());
        EXPECT_EQ(Capture(buffer), after);
    }
}

// Deleting the end at 3 joins "QR" to "XYZ" and the joined paragraph stays centred. The right
// alignment of "QR" is then gone from the buffer, so the action has to keep it for Undo.
TEST(UndoDelete, DeletingAParagraphEndRemembersTheNextStyle)
{
    wxRichTextBuffer buffer;
    MakeSample(buffer);
    buffer.DeleteRangeWithUndo(wxRichTextRange(3, 3), nullptr);
    EXPECT_EQ(buffer.GetText(), "XYZQR\nst");
    EXPECT_EQ(Para(buffer, 0)->GetAttributes(), Aligned(wxTEXT_ALIGNMENT_CENTRE));
    const auto* command = History(buffer).GetCurrentCommand();
    ASSERT_TRUE(command);
    // The cast holds because the deletion just above submitted a wxRichTextCommand, which is now
    // the current one.
    const auto& action = *static_cast<const wxRichTextCommand*>(command)->GetActions().front();
    // The accessor is not const, hence the cast; the saved paragraphs are just read here.
    auto& old = const_cast<wxRichTextAction&>(action).GetOldParagraphs();
    EXPECT_TRUE(old.GetAttributes().HasFlag(RT_ATTR_KEEP_FIRST_PARA_STYLE));
    // Paragraph 0 of the saved content carries the style of the second paragraph, not that of the
    // one that stayed.
    EXPECT_EQ(Para(old, 0)->GetAttributes(), Aligned(wxTEXT_ALIGNMENT_RIGHT));
    EXPECT_EQ(command->GetName(), "Delete");
}

TEST(UndoParagraphs, PastedParagraphsTakeTheDefaultStyleAndUndo)
{
    wxRichTextBuffer buffer;
    MakeSample(buffer);
    const BufferState before = Capture(buffer);
    wxTextAttrEx spacing;
    spacing.SetParagraphSpacingAfter(77);
    // The default style is not part of BufferState, so setting it after the capture does not
    // disturb the final comparison.
    buffer.SetDefaultStyle(spacing);

    wxRichTextParagraphLayoutBox fragment;
    Fill(fragment, {"ab", "cd"});
    // A partial last paragraph brings no paragraph end of its own, so "cd" runs on into the "R"
    // that followed the insertion point.
    fragment.SetPartialParagraph(true);
    RunAt(fragment, 0, 0)->SetAttributes(Weight(92));
    buffer.InsertParagraphsWithUndo(5, fragment, nullptr, 0);
    EXPECT_EQ(buffer.GetText(), "XYZ\nQab\ncdR\nst");
    // Pasting at 5 splits "QR". The first half, now "Qab", takes the default style in place of its
    // right alignment, while "cdR" keeps the alignment of the split paragraph.
    EXPECT_EQ(Para(buffer, 1)->GetAttributes(), spacing);
    EXPECT_EQ(Para(buffer, 2)->GetAttributes(), Aligned(wxTEXT_ALIGNMENT_RIGHT));
    // Run 0 is the old "Q" and run 1 the pasted "ab", which must keep its own weight.
    EXPECT_TRUE(RunAt(buffer, 1, 1)->GetAttributes().HasWeight());
    History(buffer).Undo();
    EXPECT_EQ(Capture(buffer), before);
}

// The second action's position counts on the first being done. Undone in forward order, removing 0
// from "axbyz" would leave "xbyz", and removing 2 would then take the y and give "xbz" instead of
// "xyz".
TEST(Commands, UndoRunsActionsInReverseOrder)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"xyz"});
    auto* command = new wxRichTextCommand("Two", wxRICHTEXT_INSERT, &buffer, nullptr);
    // This constructor has already made one action, which is filled in here by hand.
    wxRichTextAction* first = command->GetActions().front().get();
    first->GetNewParagraphs().AddParagraphs("a");
    first->GetNewParagraphs().SetPartialParagraph(true);
    first->SetRange(wxRichTextRange(0, 0));
    first->SetPosition(0);
    // Constructing an action with a command enters it there, so no further call is needed to add
    // it.
    auto* second = new wxRichTextAction(command, "Two", wxRICHTEXT_INSERT, &buffer, nullptr, false);
    second->GetNewParagraphs().AddParagraphs("b");
    second->GetNewParagraphs().SetPartialParagraph(true);
    second->SetRange(wxRichTextRange(2, 2));
    second->SetPosition(2);
    command->AddAction(second); // already held: ignored
    EXPECT_EQ(command->GetActions().size(), 2u);

    // Submit() runs the command and hands it to the processor, which owns it from then on.
    History(buffer).Submit(command);
    EXPECT_EQ(buffer.GetText(), "axbyz");
    History(buffer).Undo();
    EXPECT_EQ(buffer.GetText(), "xyz");
}

// Nested batches share one command: its actions are done at once, but it enters the history when
// the outermost batch ends. Here two insertions and a deletion become one step called "Typing",
// and the inner name is dropped.
TEST(Batches, OneCommandNamedByTheOutermostBatch)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"abc"});
    const BufferState before = Capture(buffer);
    buffer.BeginBatchUndo("Typing");
    buffer.InsertTextWithUndo(3, "d", nullptr);
    EXPECT_EQ(buffer.GetText(), "abcd"); // done at once
    buffer.BeginBatchUndo("Inner");
    buffer.InsertTextWithUndo(4, "e", nullptr);
    buffer.DeleteRangeWithUndo(wxRichTextRange(0, 0), nullptr);
    buffer.EndBatchUndo();
    EXPECT_TRUE(buffer.BatchingUndo());
    // The depth has gone from 2 back to 1, so the command is still open and the history is empty.
    EXPECT_FALSE(History(buffer).CanUndo());
    buffer.EndBatchUndo();

    EXPECT_EQ(buffer.GetText(), "bcde");
    EXPECT_EQ(History(buffer).GetCommands().GetCount(), 1u);
    EXPECT_EQ(History(buffer).GetCurrentCommand()->GetName(), "Typing");
    // The deletion and both insertions are taken back by this single step.
    History(buffer).Undo();
    EXPECT_EQ(Capture(buffer), before);
    History(buffer).Redo();
    EXPECT_EQ(buffer.GetText(), "bcde");
}

TEST(Batches, SuppressedUndoLeavesNoHistory)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"abc"});
    buffer.BeginSuppressUndo();
    buffer.InsertTextWithUndo(0, "x", nullptr);
    // A batch opened during suppression still makes its command, but the insertion inside adds no
    // action to it.
    buffer.BeginBatchUndo("Batch");
    buffer.InsertTextWithUndo(0, "y", nullptr);
    buffer.EndBatchUndo();
    buffer.EndSuppressUndo();
    EXPECT_EQ(buffer.GetText(), "yxabc");
    // The empty batch command still enters the history; no change can be undone with it.
    History(buffer).Undo();
    EXPECT_EQ(buffer.GetText(), "yxabc");
    // Undoing the empty command uses up the history, which shows that the insertion of "x" left no
    // command either.
    EXPECT_FALSE(History(buffer).CanUndo());
}

TEST(Batches, UnmatchedEndTakesTheDepthBelowZero)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"abc"});
    // The depth goes to -1 here, the next Begin brings it to 0, which does not count as batching,
    // and the one for "B" brings it to 1.
    buffer.EndBatchUndo();
    buffer.BeginBatchUndo("A");
    EXPECT_FALSE(buffer.BatchingUndo());
    buffer.InsertTextWithUndo(0, "x", nullptr); // a command of its own
    EXPECT_EQ(History(buffer).GetCommands().GetCount(), 1u);
    buffer.BeginBatchUndo("B");
    EXPECT_TRUE(buffer.BatchingUndo());
}

TEST(Undo, EveryDoAndUndoMarksTheBufferModified)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"abc"});
    EXPECT_FALSE(buffer.IsModified());
    buffer.InsertTextWithUndo(0, "x", nullptr);
    EXPECT_TRUE(buffer.IsModified());
    // Clears the mark left by the insertion, so that the next check can pass only if Undo sets it
    // again.
    buffer.Modify(false);
    History(buffer).Undo();
    EXPECT_TRUE(buffer.IsModified());
    buffer.ResetAndClearCommands();
    EXPECT_FALSE(buffer.IsModified());
    EXPECT_FALSE(History(buffer).CanUndo());
    EXPECT_EQ(buffer.GetParagraphCount(), 1);
}

// Events follow the effect on the content, not the name of the command: undoing an insertion
// reports a deletion. Each do or undo sends one event.
TEST(Undo, ActionsTellTheBufferHandlers)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"abc"});
    EventRecorder recorder;
    buffer.AddEventHandler(&recorder);
    buffer.InsertTextWithUndo(1, "xy", nullptr);
    History(buffer).Undo();
    buffer.DeleteRangeWithUndo(wxRichTextRange(0, 1), nullptr);
    ASSERT_EQ(recorder.types.size(), 3u);
    EXPECT_EQ(recorder.types[0], wxEVT_COMMAND_RICHTEXT_CONTENT_INSERTED);
    EXPECT_EQ(recorder.types[1], wxEVT_COMMAND_RICHTEXT_CONTENT_DELETED);
    EXPECT_EQ(recorder.types[2], wxEVT_COMMAND_RICHTEXT_CONTENT_DELETED);
    // "xy" inserted at 1 covers positions 1 and 2, both included.
    EXPECT_EQ(recorder.ranges[0], wxRichTextRange(1, 2));
    EXPECT_EQ(recorder.objects[0], &buffer);
    buffer.RemoveEventHandler(&recorder);
}

TEST(StyleStack, BeginAndEndRestoreTheDefaultStyle)
{
    wxRichTextBuffer buffer;
    wxTextAttrEx start = Aligned(wxTEXT_ALIGNMENT_RIGHT);
    buffer.SetDefaultStyle(start);
    buffer.BeginBold();
    // The new attribute is added to the current default style, so the alignment is still there
    // beside the weight.
    EXPECT_EQ(buffer.GetDefaultStyle().GetFlags(), RT_ATTR_ALIGNMENT | RT_ATTR_FONT_WEIGHT);
    buffer.BeginTextColour(*wxRED);
    buffer.BeginItalic();
    EXPECT_EQ(buffer.GetStyleStackSize(), 3u);
    // Takes back the italic alone; the next call unwinds colour and weight down to the starting
    // style.
    EXPECT_TRUE(buffer.EndStyle());
    EXPECT_TRUE(buffer.EndAllStyles());
    EXPECT_EQ(buffer.GetDefaultStyle(), start);
    EXPECT_FALSE(buffer.EndStyle());

    buffer.BeginUnderline();
    buffer.BeginTextColour(*wxBLUE);
    const wxTextAttrEx merged = buffer.GetDefaultStyle();
    // Forgets the saved styles without going back to them, unlike EndAllStyles(): underline and
    // blue stay in the default style.
    buffer.ClearStyleStack();
    EXPECT_EQ(buffer.GetDefaultStyle(), merged);
    EXPECT_FALSE(buffer.EndStyle());
}

TEST(StyleStack, FontSizeAndLinksReachNewText)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"ab"});
    const wxTextAttrEx before = buffer.GetDefaultStyle();
    buffer.BeginFontSize(18);
    buffer.InsertTextWithUndo(2, "cd", nullptr);
    buffer.EndStyle();
    EXPECT_EQ(buffer.GetDefaultStyle(), before);
    buffer.UpdateRanges();
    wxTextAttrEx style;
    // "cd" went in at 2, so position 3 is the "d". It keeps its size although the default style
    // has since been restored.
    ASSERT_TRUE(buffer.GetStyle(3, style));
    EXPECT_EQ(style.GetFont().GetPointSize(), 18);
    EXPECT_TRUE(style.HasSize());

    buffer.BeginURL("http://example.invalid");
    // Exactly the link flag: nothing of the ended font size may be left in the default style.
    EXPECT_EQ(buffer.GetDefaultStyle().GetFlags(), RT_ATTR_URL);
    EXPECT_EQ(buffer.GetDefaultStyle().GetURL(), "http://example.invalid");
}

TEST(StyleStack, NamedStylesNeedASheet)
{
    wxRichTextBuffer buffer;
    wxRichTextStyleSheet sheet;
    auto character = std::make_unique<wxRichTextStyleDefinition>("Strong");
    wxRichTextAttr bold;
    bold.SetFontWeight(92);
    character->SetStyle(bold);
    sheet.AddCharacterStyle(std::move(character));
    // Fails without a sheet, and below also with a sheet that lacks the name.
    EXPECT_FALSE(buffer.BeginCharacterStyle("Strong"));
    buffer.SetStyleSheet(&sheet);
    EXPECT_FALSE(buffer.BeginCharacterStyle("Weak"));
    EXPECT_TRUE(buffer.BeginCharacterStyle("Strong"));
    EXPECT_TRUE(buffer.GetDefaultStyle().HasWeight());
    // The sheet is a local destroyed before the buffer, so the buffer must let go of it first.
    buffer.SetStyleSheet(nullptr);
}

TEST(Buffer, CopyTakesContentAndMarksButNotTheHistory)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"abc"});
    buffer.InsertTextWithUndo(0, "x", nullptr);
    wxRichTextBuffer copy(buffer);
    EXPECT_EQ(copy.GetText(), "xabc");
    EXPECT_TRUE(copy.IsModified());
    EXPECT_FALSE(copy.GetCommandProcessor()->CanUndo());
    // The paragraphs are cloned, so editing one buffer does not reach into the other.
    EXPECT_NE(copy.GetChild(0), buffer.GetChild(0));
}

TEST(Buffer, EventHandlersInOrderOfRegistration)
{
    wxRichTextBuffer buffer;
    EventRecorder first;
    EventRecorder second;
    buffer.AddEventHandler(&first);
    // Registering a handler twice is allowed: it is called twice for each event sent to all and
    // has to be removed twice.
    buffer.AddEventHandler(&first);
    buffer.AddEventHandler(&second);
    wxRichTextEvent event(wxEVT_COMMAND_RICHTEXT_STYLE_CHANGED);
    EXPECT_TRUE(buffer.SendEvent(event, true));
    EXPECT_EQ(first.types.size(), 2u);
    EXPECT_EQ(second.types.size(), 1u);
    // With false, sending stops at the first handler that reports the event as handled, so the
    // second entry of the first recorder and the other recorder get nothing.
    EXPECT_TRUE(buffer.SendEvent(event, false));
    EXPECT_EQ(first.types.size(), 3u);
    EXPECT_EQ(second.types.size(), 1u);
    EXPECT_TRUE(buffer.RemoveEventHandler(&first));
    EXPECT_TRUE(buffer.RemoveEventHandler(&first));
    EXPECT_FALSE(buffer.RemoveEventHandler(&first));
    second.handled = false;
    // The second recorder is now the sole handler and answers false, so the result is false
    // although the event was delivered.
    EXPECT_FALSE(buffer.SendEvent(event, true));
    buffer.ClearEventHandlers();
    EXPECT_FALSE(buffer.SendEvent(event, true));
}

TEST(Buffer, StyleSheetsChainAndCanBeVetoed)
{
    wxRichTextBuffer buffer;
    auto* first = new wxRichTextStyleSheet;
    auto* second = new wxRichTextStyleSheet;
    EXPECT_TRUE(buffer.PushStyleSheet(first));
    EXPECT_TRUE(buffer.PushStyleSheet(second));
    EXPECT_EQ(buffer.GetStyleSheet(), second);
    EXPECT_EQ(second->GetNextSheet(), first);
    // Popping hands the sheet to the caller, who must delete it. The one below becomes current
    // again and its link to the popped sheet is cleared.
    std::unique_ptr<wxRichTextStyleSheet> popped(buffer.PopStyleSheet());
    EXPECT_EQ(popped.get(), second);
    EXPECT_EQ(buffer.GetStyleSheet(), first);
    EXPECT_EQ(first->GetPreviousSheet(), nullptr);

    EventRecorder recorder;
    recorder.vetoSheets = true;
    buffer.AddEventHandler(&recorder);
    // The veto leaves the current sheet in place and makes the call return false.
    EXPECT_FALSE(buffer.SetStyleSheetAndNotify(new wxRichTextStyleSheet));
    EXPECT_EQ(buffer.GetStyleSheet(), first);
    recorder.vetoSheets = false;
    auto* third = new wxRichTextStyleSheet;
    EXPECT_TRUE(buffer.SetStyleSheetAndNotify(third)); // deletes first
    EXPECT_EQ(buffer.GetStyleSheet(), third);
    EXPECT_EQ(recorder.types.back(), wxEVT_COMMAND_RICHTEXT_STYLESHEET_REPLACED);
    buffer.RemoveEventHandler(&recorder);
    std::unique_ptr<wxRichTextStyleSheet> last(buffer.PopStyleSheet());
    EXPECT_EQ(buffer.PopStyleSheet(), nullptr);
}

// Deleting through the final paragraph end, by any caller, keeps the last paragraph: the text
// goes, the paragraph and its style stay, and Undo gives back exactly what was there.
TEST(UndoDelete, TheLastParagraphStaysWhoeverDeletes)
{
    // "XYZ" (0,3) "QR" (4,6) "st" (7,9): 9 is the final paragraph end.
    struct Case
    {
        wxRichTextRange range;
        const char* text;
    };
    // The first case empties "st" but keeps its paragraph, the second leaves one empty paragraph,
    // the third has no text to delete, and the fourth runs past the end at 9 and stops there.
    const Case cases[] = {
        {{7, 9}, "XYZ\nQR\n"}, {{0, 9}, ""}, {{9, 9}, "XYZ\nQR\nst"}, {{5, 12}, "XYZ\nQ"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        wxRichTextBuffer buffer;
        MakeSample(buffer);
        const BufferState before = Capture(buffer);
        const size_t paragraphs = buffer.GetChildCount();
        buffer.DeleteRangeWithUndo(c.range, nullptr);
        EXPECT_EQ(buffer.GetText(), c.text);
        ASSERT_GE(buffer.GetChildCount(), 1u);
        // The style of the last paragraph wins: after (5,12) the remaining "Q" has the spacing of
        // "st", not its former right alignment.
        EXPECT_EQ(Capture(buffer).paragraphs.back(), before.paragraphs.back());
        // A deletion that changes nothing need not leave a command. The comparison below must hold
        // either way.
        if (History(buffer).CanUndo())
            History(buffer).Undo();
        EXPECT_EQ(Capture(buffer), before);
        EXPECT_EQ(buffer.GetChildCount(), paragraphs);
    }
}

namespace
{

wxTextAttrEx PointSize(int size)
{
    wxTextAttrEx attr;
    // The flag limits the attribute to the size, so applying it does not set the face, weight or
    // style of the font.
    attr.SetFont(RichTextFont(size, 70, 90, 90), RT_ATTR_FONT_SIZE);
    return attr;
}

} // namespace

// An empty box gets a picture, everything is set to 17 points, plain text is typed before the
// picture and a letter of it deleted: undoing the deletion gives back the text as it was, its
// letters neither taking the size of the picture's run nor any other.
TEST(UndoDelete, UndoGivesBackTheNeighboursStylesUntouched)
{
    wxRichTextBuffer buffer;
    wxTextAttrEx basic;
    basic.SetFont(RichTextFont(12, 70, 90, 90));
    buffer.SetBasicStyle(basic);
    Fill(buffer, {""});
    wxImage image(20, 10);
    wxRichTextImageBlock block;
    ASSERT_TRUE(block.MakeImageBlock(image, wxRichTextImageBlock::TypePng));
    buffer.InsertImageWithUndo(0, block, nullptr, 0);
    buffer.SetStyle(buffer.GetRange(), PointSize(17), RT_SETSTYLE_WITH_UNDO);
    // Without this, the typed letters could bring attributes of their own from the default style.
    buffer.SetDefaultStyle(wxTextAttrEx());
    buffer.InsertTextWithUndo(0, "abcdef", nullptr, 0);
    buffer.UpdateRanges();
    const BufferState typed = Capture(buffer);
    ASSERT_EQ(typed.text.Left(6), "abcdef");
    // The test needs letters without a size next to a run that has one; otherwise a size picked up
    // during Undo would not show.
    ASSERT_FALSE(typed.characters[3].HasSize());

    // Removes the "c" from the middle of the run, so Undo has to put it back between "ab" and
    // "def".
    buffer.DeleteRangeWithUndo(wxRichTextRange(2, 2), nullptr);
    ASSERT_EQ(buffer.GetText().Left(5), "abdef");
    History(buffer).Undo();
    EXPECT_EQ(Capture(buffer), typed);
    // What layout merges before drawing must not change the styles either.
    buffer.Defragment();
    buffer.UpdateRanges();
    EXPECT_EQ(Capture(buffer), typed);
}

// A paragraph typed after Enter in red keeps an empty red run at its end. Copied with the
// paragraph before it and pasted in front of a plain tab, that run must not colour the tab.
TEST(UndoParagraphs, PastedFragmentsLeaveTheTextAfterThemAlone)
{
    wxRichTextBuffer source;
    Fill(source, {"red one", "two "});
    wxRichTextParagraph* second = Para(source, 1);
    wxTextAttrEx red = Coloured(*wxRED);
    second->AppendChild(new wxRichTextPlainText(wxString(), second, &red));
    // The run was appended directly to the paragraph, so the ranges must be refreshed before
    // CopyFragment() uses positions.
    source.UpdateRanges();
    wxRichTextParagraphLayoutBox fragment;
    // "red one" is (0,7) and "two " is (8,12). Stopping at 11 leaves out the second paragraph end,
    // so the pasted text runs on into the target's first line.
    source.CopyFragment(wxRichTextRange(0, 11), fragment);

    wxRichTextBuffer target;
    Fill(target, {"\tplain"});
    target.InsertParagraphsWithUndo(0, fragment, nullptr, 0);
    // Merging neighbouring runs is the step where the empty red run could pass its colour on to
    // the tab.
    target.Defragment();
    target.UpdateRanges();
    ASSERT_EQ(target.GetText(), "red one\ntwo \tplain");
    wxTextAttrEx style;
    // "red one", its paragraph end and "two " fill 0 to 11, so the tab is at 12 and the "p" of
    // "plain" at 13.
    ASSERT_TRUE(target.GetStyle(12, style));
    EXPECT_FALSE(style.HasTextColour()) << "the tab took the colour of the copy's end";
    ASSERT_TRUE(target.GetStyle(13, style));
    EXPECT_FALSE(style.HasTextColour());
}
