#pragma once
// A real main window for the tests, with helpers that send it commands as menus and tools do,
// answer its dialogs, and drive its page view with the mouse.
#include "FileAnswers.h"
#include "app/CommandIds.h"
#include "app/KVStatusBar.h"
#include "app/MainFrame.h"
#include "app/Product.h"
#include "app/newpuzzle.h"
#include "document/Document.h"
#include "document/QuestionType.h"
#include "document/TextObject.h"
#include "support/HandDriver.h"
#include "support/ModalRun.h"
#include "textbox/CustomRichTextCtrl.h"
#include "view/FontComboCtrl.h"
#include "view/ViewGeometry.h"
#include "view/Viewer.h"
#include "view/colourpicker.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/prntbase.h>
#include <wx/weakref.h>
#include <wx/wizard.h>

#include "support/TestData.h"
#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace vellomy::test
{

/// Answers the New dialog by choosing a project and pressing OK.
inline ModalAnswerer::Answer ChooseProject(int project)
{
    return ActInside(
        [project](wxDialog* dialog)
        {
            auto* chooser = static_cast<NewPuzzle*>(dialog);
            chooser->GetProjectList()->SetItemState(project,
                                                    wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                                    wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            Click(chooser->FindWindow(NewPuzzle::OkId));
        });
}

/// A wizard run by the tests waits for the window manager on every page and dialog it opens.
constexpr int WizardWatchdog = 60000;

/// A folder of its own for the files a test writes; removed afterwards.
class TempFolder
{
public:
    TempFolder()
    {
        m_path = wxFileName::CreateTempFileName("vellomy-app");
        wxRemoveFile(m_path);
        wxFileName::Mkdir(m_path);
    }
    ~TempFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    wxString File(const wxString& name) const { return m_path + "/" + name; }
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

/// The path of a fixture file of the application's tests.
inline wxString AppData(const wxString& name)
{
    return wxString(vellomy::test::TestDataDir()) + "/app/" + name;
}

class MainFrameFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new MainFrame(Product::Title(), wxPoint(5, 5), wxSize(1024, 758));
        frameRef = frame;
        if (recordUrls)
            frame->SetUrlOpener(
                [this](const wxString& url)
                {
                    openedUrls.push_back(url);
                    return true;
                });
        frame->Show();
        frame->Layout();
    }

    void TearDown() override
    {
        if (frameRef)
            frameRef->Destroy();
        wxTheApp->ProcessIdle(); // the window goes now, not in a later test
    }

    /// A new main window in place of the current one (which is gone or going).
    void NewFrame()
    {
        if (frameRef)
            frameRef->Destroy();
        wxTheApp->ProcessIdle();
        SetUp();
    }

    /// Sends a command as its menu item or tool does, and waits until the kept copies it was
    /// done with are retired, so that what the kept folder holds then is what it keeps, and
    /// until the pictures it asked for have come to the page.
    void Command(int id)
    {
        SendCommand(id);
        WaitUntilRetired();
        if (frameRef)
        {
            EXPECT_TRUE(WaitFor([&] { return !frame->HasComingPictures(); }, 60000));
        }
    }
    /// Sends a command as its menu item or tool does, and waits for nothing.
    void SendCommand(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    /// Waits until the window has retired the kept copies its opens and saves were done with.
    void WaitUntilRetired()
    {
        if (frameRef)
        {
            EXPECT_TRUE(WaitFor([&] { return frame->HasRetiredAll(); }, 60000));
        }
    }

    /// File > Save As, the file chooser answered with `path`.
    void SaveAs(const wxString& path)
    {
        test::FileAnswers files;
        files.ThenChoose(path);
        Command(cmd::SaveAs);
    }

    /// The print preview that is open, or null.
    static wxPreviewFrame* FindPreview()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<wxPreviewFrame*>(window);
                found && !found->IsBeingDeleted())
                return found;
        return nullptr;
    }

    /// File > Print Preview; the preview it opened, or null.
    wxPreviewFrame* OpenPreview()
    {
        Command(cmd::PrintPreview);
        return FindPreview();
    }

    /// File > New with the Empty Project.
    void NewEmptyDocument()
    {
        ModalAnswerer answers;
        answers.Then(ChooseProject(NewPuzzle::EmptyProject));
        Command(cmd::New);
        ASSERT_NE(frame->GetDocument(), nullptr);
    }

    bool MenuEnabled(int id) const { return frame->GetMenuBar()->IsEnabled(id); }
    bool ToolEnabled(int id) const { return frame->GetMainToolBar()->GetToolEnabled(id); }
    bool ShapeToolEnabled(int id) const { return frame->GetShapeToolBar()->GetToolEnabled(id); }
    KVStatusBar& Status() const { return *frame->GetPageStatusBar(); }
    Viewer& View() const { return *frame->GetView(); }
    Document& Doc() const { return *frame->GetDocument(); }

    /// The page view's picture, painted as on the screen.
    wxImage ViewPicture() const
    {
        wxBitmap bitmap(View().GetClientSize());
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        View().Draw(dc, 0, 0);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }

    /// The canvas pixel of a point in page units on the shown page.
    wxPoint At(int x, int y) const
    {
        const double zoom = View().GetZoom();
        const wxPoint origin = ViewGeometry::PagePlacement(
            View().GetClientSize(),
            ViewGeometry::ZoomedSize(Doc().GetWidth(), Doc().GetHeight(), zoom));
        return wxPoint(origin.x + ViewGeometry::Round(x * zoom),
                       origin.y + ViewGeometry::Round(y * zoom));
    }

    /// The view's client point of a point in page units on the shown page, as scrolled now.
    wxPoint Client(int x, int y) const { return View().CalcScrolledPosition(At(x, y)); }
    wxPoint Client(const wxPoint& page) const { return Client(page.x, page.y); }

    /// The document's text boxes from the top of the page down.
    std::vector<TextObject*> Boxes() const
    {
        std::vector<TextObject*> boxes;
        for (Question* object : Doc().GetQuestions())
            if (auto* box = dynamic_cast<TextObject*>(object))
                boxes.push_back(box);
        std::sort(boxes.begin(), boxes.end(),
                  [](const TextObject* a, const TextObject* b) { return a->GetY() < b->GetY(); });
        return boxes;
    }
    CustomRichTextCtrl& Control(size_t box) const { return *Boxes().at(box)->GetRichTextCtrl(); }
    wxString BoxText(size_t box) const { return Control(box).GetValue(); }
    /// The format of a box's text at a position.
    static wxTextAttrEx StyleAt(CustomRichTextCtrl& control, long position)
    {
        wxTextAttrEx style;
        control.GetStyle(position, style);
        return style;
    }

    void Mouse(wxEventType type, const wxPoint& at, bool left)
    {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.m_leftDown = left;
        event.SetEventObject(&View());
        View().GetEventHandler()->ProcessEvent(event);
    }

    /// File > New with the project, its wizard answered by `run` with the answers of the test, to
    /// which `run` may add the answers of the dialogs it opens.
    void RunWizard(ModalAnswerer& answers, int project, std::function<void(wxWizard&)> run)
    {
        frame->CloseCurrentFile();
        answers.Then(ChooseProject(project))
            .Then(ActInside([run](wxDialog* dialog) { run(*static_cast<wxWizard*>(dialog)); },
                            WizardWatchdog));
        Command(cmd::New);
        EXPECT_EQ(answers.Pending(), 0u);
    }

    /// Sends a command of the page view's menus to the view.
    void ViewCommand(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&View());
        View().ProcessWindowEvent(event);
    }

    /// Clicks the middle of the object on the page, which selects it.
    void Select(const Question& object)
    {
        const wxPoint at =
            At(object.GetX() + object.GetWidth() / 2, object.GetY() + object.GetHeight() / 2);
        Mouse(wxEVT_LEFT_DOWN, at, true);
        Mouse(wxEVT_LEFT_UP, at, false);
    }

    /// The first object of the kind in the document.
    Question* First(QuestionType kind) const
    {
        for (Question* object : Doc().GetQuestions())
            if (object->GetQuestionType() == kind)
                return object;
        return nullptr;
    }

    /// A drag on the page from one point to another (page units), as the user draws.
    void DragOnPage(const wxPoint& from, const wxPoint& to)
    {
        const wxPoint a = At(from.x, from.y);
        const wxPoint b = At(to.x, to.y);
        Mouse(wxEVT_LEFT_DOWN, a, true);
        for (int i = 1; i <= 6; ++i)
            Mouse(wxEVT_MOTION, a + wxPoint((b.x - a.x) * i / 6, (b.y - a.y) * i / 6), true);
        Mouse(wxEVT_LEFT_UP, b, false);
    }

    /// Clicks a format tool of the main toolbar (Bold, Italic, Underline, Subscript,
    /// Superscript) by hand; `done` tells when the click has reached the program, by default
    /// the check tool's new state. The five format tools stand, equally wide, between the size
    /// box's separator and the colour drop-down; a separator is as wide as the gap between the
    /// face box and the size box.
    void ClickFormatTool(int id, std::function<bool()> done = {})
    {
        wxToolBar& tools = *frame->GetMainToolBar();
        const wxRect face = frame->GetFontFaceBox()->GetRect();
        const wxRect size = frame->GetFontSizeBox()->GetRect();
        const wxRect picker = frame->GetTextColourPicker()->GetRect();
        const int separator = size.GetLeft() - face.GetRight() - 1;
        const int first = size.GetRight() + 1 + separator;
        const int width = (picker.GetLeft() - first) / 5;
        const int order[] = {cmd::Bold, cmd::Italic, cmd::Underline, cmd::Subscript,
                             cmd::Superscript};
        const auto index = std::find(std::begin(order), std::end(order), id) - std::begin(order);
        ASSERT_LT(index, 5) << "a format tool";
        const bool before = tools.GetToolState(id);
        // The toolkit's check tool tells the program of the click alone, by its new state.
        if (!done)
            done = [&] { return tools.GetToolState(id) != before; };
        HandDriver(tools).Click(wxPoint(first + width * static_cast<int>(index) + width / 2,
                                        picker.GetTop() + picker.GetHeight() / 2),
                                done);
        ASSERT_TRUE(done()) << "the tool was clicked";
    }

    /// Draws a line and a rectangle on the shown page with the shape toolbar's tools.
    void DrawLineAndRectangle()
    {
        Command(cmd::Line);
        DragOnPage(wxPoint(100, 100), wxPoint(300, 200));
        Command(cmd::Rectangle);
        DragOnPage(wxPoint(100, 300), wxPoint(260, 400));
    }

    MainFrame* frame = nullptr;
    wxWeakRef<MainFrame> frameRef;
    std::vector<wxString> openedUrls;
    /// Web pages are recorded in openedUrls instead of going to the system's browser.
    bool recordUrls = true;
};

} // namespace vellomy::test
