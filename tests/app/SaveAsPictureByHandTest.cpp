// Save as Picture from the real main window, its file dialog answered by hand: a name typed in the
// name field and Enter save the picture, as Save does.
#include "MainFrameFixture.h"
#include "support/Desktop.h"
#include "support/TestData.h"
#include "view/ViewCommandIds.h"

#include <wx/image.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <dlfcn.h>

namespace vellomy
{
namespace
{

/// What GTK's own file dialog shows, which the toolkit does not tell while the dialog is open.
/// The test builds without the GTK headers: the functions come from GTK, which the program has
/// loaded already.
class GtkFileDialog
{
public:
    explicit GtkFileDialog(wxWindow* dialog) : m_widget(dialog ? dialog->GetHandle() : nullptr) {}

    /// Whether the keys typed now go to the dialog.
    bool HasTheKeyboard() const
    {
        using Query = int (*)(void*);
        static const auto hasFocus =
            reinterpret_cast<Query>(dlsym(RTLD_DEFAULT, "gtk_window_has_toplevel_focus"));
        return m_widget && hasFocus && hasFocus(m_widget);
    }

    /// The text of the name field.
    wxString TypedName() const
    {
        using Name = char* (*)(void*);
        using Free = void (*)(void*);
        static const auto currentName =
            reinterpret_cast<Name>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_current_name"));
        static const auto free = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
        if (!m_widget || !currentName || !free)
            return wxString();
        char* name = currentName(m_widget);
        const wxString text = wxString::FromUTF8(name ? name : "");
        free(name);
        return text;
    }

private:
    void* m_widget;
};

class SaveAsPictureByHandTest : public test::MainFrameFixture
{
protected:
    test::TempFolder folder;
};

TEST_F(SaveAsPictureByHandTest, EnterInTheNameFieldSaves)
{
    ASSERT_TRUE(frame->OpenFile(wxString(test::TestDataDir()) + "/wordsearch/single-column.puz"));
    test::WaitUntilPlaced(*frame);
    ASSERT_EQ(Doc().GetQuestions().size(), 1u);
    Question* puzzle = Doc().GetQuestions().front();
    const wxPoint middle =
        At(puzzle->GetX() + puzzle->GetWidth() / 2, puzzle->GetY() + puzzle->GetHeight() / 2);
    Mouse(wxEVT_LEFT_DOWN, middle, true);
    Mouse(wxEVT_LEFT_UP, middle, false);

    const wxString path = folder.File("by-hand.png");
    wxWeakRef<wxDialog> shown;
    test::ModalAnswerer answers;
    // GTK's file dialog passes the hook twice; both let it show.
    answers
        .Then(
            [&shown](wxDialog* dialog)
            {
                shown = dialog;
                return static_cast<int>(wxID_NONE);
            })
        .ThenReturn(wxID_NONE);
    // The keys come from the dialog's own loop as a person types: once the dialog has the
    // keyboard, and Enter once the name field holds the path. GTK's name field answers each key
    // with a completion 100 ms later, which would take an Enter that comes first: the hand pauses
    // longer than that, measured on the loop that runs GTK's own timer, so GTK's comes first.
    wxUIActionSimulator keys;
    bool typed = false;
    bool entered = false;
    bool stillOpen = false;
    wxStopWatch clock;
    wxStopWatch sinceTyped;
    bool nameShown = false;
    wxTimer hand;
    hand.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  const GtkFileDialog dialog(shown.get());
                  if (!typed && dialog.HasTheKeyboard())
                  {
                      typed = true; // the keys let timers run while they go
                      keys.Char('a', wxMOD_CONTROL);
                      keys.Text(path.utf8_str());
                  }
                  else if (typed && !nameShown && dialog.TypedName() == path)
                  {
                      nameShown = true;
                      sinceTyped.Start();
                  }
                  else if (nameShown && !entered && sinceTyped.Time() > 300)
                  {
                      entered = true;
                      keys.Char(WXK_RETURN);
                  }
                  else if (shown && clock.Time() > 20000)
                  {
                      stillOpen = true;
                      shown->EndModal(wxID_CANCEL);
                  }
              });
    hand.Start(20);
    wxCommandEvent command(wxEVT_MENU, IdSaveAsPicture);
    command.SetEventObject(&View());
    View().ProcessWindowEvent(command);
    hand.Stop();

    EXPECT_TRUE(entered) << "the dialog did not wait for the keys";
    EXPECT_FALSE(stillOpen) << "Enter did not end the dialog";
    ASSERT_TRUE(wxFileExists(path));
    wxImage saved;
    EXPECT_TRUE(saved.LoadFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(saved.GetWidth(), puzzle->GetWidth() + 10);
}

} // namespace
} // namespace vellomy
