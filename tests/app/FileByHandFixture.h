#pragma once
// The real main window on a document with a rectangle, as a user opens, changes and saves it:
// the Open dialog picked by hand, the rectangle moved with the arrow key, Save on the tool bar.
#include "MainFrameFixture.h"
#include "support/FileDialogHand.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace vellomy::test
{

class FileByHandFixture : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        ShowAndWait(*frame);
        hand = std::make_unique<HandDriver>(View());
    }

    /// The fixture with two text boxes and a rectangle, as the system's bytes.
    static std::string Fixture() { return AppData("boxes-and-rectangle.puz").utf8_string(); }

    Question& Rectangle() const
    {
        for (Question* object : Doc().GetQuestions())
            if (object->GetQuestionType() == QuestionType::Shape)
                return *object;
        throw std::runtime_error("no rectangle");
    }
    /// Selects the rectangle and moves it right by the arrow key: its new place.
    int NudgeRectangle()
    {
        const int x = Rectangle().GetX();
        hand->Click(Client(wxPoint(Rectangle().GetX(), Rectangle().GetY()) + wxPoint(80, 50)));
        hand->Key(WXK_RIGHT);
        EXPECT_TRUE(WaitFor([&] { return Rectangle().GetX() == x + 2; }));
        return x + 2;
    }
    /// File > Open, the file picked in GTK's dialog.
    void OpenThroughTheDialog(const std::string& path)
    {
        FileChooserHand chooser(path);
        Command(cmd::Open);
        EXPECT_TRUE(chooser.Pressed());
        EXPECT_FALSE(chooser.StillOpen());
    }
    /// Save pressed on the tool bar.
    void PressSave()
    {
        wxToolBar& bar = *frame->GetMainToolBar();
        ASSERT_TRUE(bar.GetToolEnabled(cmd::Save));
        wxCommandEvent event(wxEVT_TOOL, cmd::Save);
        event.SetEventObject(&bar);
        bar.ProcessWindowEvent(event);
        WaitUntilRetired();
    }
    /// The window's title for the document `shown` (UTF-8), saved or not.
    wxString TitleFor(const std::string& shown, bool saved = true) const
    {
        const wxString name = wxString::FromUTF8(shown);
        return saved ? Product::Title() + " - [" + name + "]"
                     : Product::Title() + " - *[" + name + "] (unsaved)";
    }

    std::unique_ptr<HandDriver> hand;
};

} // namespace vellomy::test
