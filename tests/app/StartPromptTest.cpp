/*
 * Checks the start prompt: what each way of leaving it returns, what its rows show, and that it
 * keeps room for them. RunPrompt shows it modally with an action queued to run inside, while the
 * other tests build a prompt and look at it directly. A caller has to read the modal result before
 * the command, because leaving without a choice gives the same command as a new puzzle.
 */
#include "app/StartPrompt.h"

#include "support/Desktop.h"
#include "support/ModalRun.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace vellomy
{
namespace
{

struct Outcome
{
    int result;
    // Tells new (0) from open (1) when the result is wxID_OK; with wxID_CANCEL it is 0 as well and
    // says nothing.
    int command;
};

// ShowModal blocks until the dialog ends, so the action is queued first and runs from inside the
// modal loop. The cast holds because the prompt is the dialog being shown. The command is read
// after the loop, while the prompt still exists.
Outcome RunPrompt(std::function<void(StartPrompt*)> act)
{
    test::ModalAnswerer answers;
    answers.Then(test::ActInside([act](wxDialog* d) { act(static_cast<StartPrompt*>(d)); }));
    StartPrompt prompt(nullptr);
    const int result = prompt.ShowModal();
    return {result, prompt.GetCommand()};
}

TEST(StartPromptTest, EachChoiceEndsThePromptWithItsResult)
{
    struct Case
    {
        const char* what;
        std::function<void(StartPrompt*)> act;
        int result;
        int command;
    };
    const Case cases[] = {
        {"new", [](StartPrompt* p) { test::Click(p->GetNewButton()); }, wxID_OK, 0},
        {"open", [](StartPrompt* p) { test::Click(p->GetOpenButton()); }, wxID_OK, 1},
        {"quit", [](StartPrompt* p) { test::Click(p->GetQuitButton()); }, wxID_CANCEL, 0},
        {"escape", [](StartPrompt* p) { test::PressEscape(p); }, wxID_CANCEL, 0},
        {"close", [](StartPrompt* p) { p->Close(); }, wxID_CANCEL, 0},
    };
    for (const Case& c : cases)
    {
        const Outcome outcome = RunPrompt(c.act);
        EXPECT_EQ(outcome.result, c.result) << c.what;
        EXPECT_EQ(outcome.command, c.command) << c.what;
    }
}

TEST(StartPromptTest, OffersThreeRowsUnderAGreeting)
{
    StartPrompt prompt(nullptr);
    EXPECT_EQ(prompt.GetTitle(), "Vellomy 1.1");
    EXPECT_FALSE(prompt.HasFlag(wxCAPTION));
    EXPECT_EQ(prompt.GetCommand(), 0);

    struct Row
    {
        wxBitmapButton* button;
        int id;
        const char* text;
    };
    const Row rows[] = {{prompt.GetNewButton(), 344, " Start a New Puzzle"},
                        {prompt.GetOpenButton(), 345, " Open an Exisiting Puzzle"},
                        {prompt.GetQuitButton(), 346, " Quit"}};
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.button->GetId(), row.id);
        EXPECT_EQ(row.button->GetBitmap().GetSize(), wxSize(32, 32));
        // the row's text sits beside its button
        wxStaticText* text = nullptr;
        // The last static text among the siblings wins, so each button needs a parent of its own.
        // If the rows shared one parent, all three buttons would find the same text.
        for (wxWindow* sibling : row.button->GetParent()->GetChildren())
            if (auto* found = dynamic_cast<wxStaticText*>(sibling))
                text = found;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetLabel(), row.text);
    }
    auto* greeting = dynamic_cast<wxStaticText*>(
        prompt.FindWindowByLabel("Select one of the following options: "));
    EXPECT_NE(greeting, nullptr);
}

TEST(StartPromptTest, GrowsBackWhenAWindowFrameTakesRoomFromItsContents)
{
    // A window manager that frames the caption-less prompt takes the frame out of its fitted size
    // (here once more, after the real one running under the tests).
    StartPrompt prompt(nullptr);
    // The smallest size at which the sizer's whole layout fits; taken before the prompt is shown
    // or shrunk.
    const wxSize needed = prompt.GetSizer()->GetMinSize();
    prompt.Show();
    // Takes away 2 pixels of width and 25 of height: a needed 300 by 200 would become 298 by 175.
    prompt.SetClientSize(needed - wxSize(2, 25));
    // where the Quit row ends in the prompt's client area, from the layout (screen places move
    // while the window manager places the prompt)
    const auto quitBottom = [&]
    {
        const wxWindow* quit = prompt.GetQuitButton();
        int bottom = quit->GetSize().y;
        // A position is relative to the parent, so the offsets are added up to the prompt. A
        // button 32 high at y 4 in a panel at y 150 ends at 32 + 4 + 150 = 186.
        for (const wxWindow* w = quit; w && w != &prompt; w = w->GetParent())
            bottom += w->GetPosition().y;
        return bottom;
    };
    // The size comes back through events, hence the wait. Its result is not used: the checks below
    // measure again and so report the numbers when one fails.
    test::WaitFor(
        [&]
        {
            const wxSize client = prompt.GetClientSize();
            return client.x >= needed.x && client.y >= needed.y && quitBottom() <= client.y;
        });
    const wxSize client = prompt.GetClientSize();
    EXPECT_GE(client.x, needed.x);
    EXPECT_GE(client.y, needed.y);
    EXPECT_LE(quitBottom(), client.y) << "the Quit row is cut off";
}

} // namespace
} // namespace vellomy
