#pragma once
// A page view on a real document, with a stand-in main window that takes real checkpoints, and
// helpers that send the view synthetic mouse, key and menu events.
#include "document/Document.h"
#include "document/TestKinds.h"
#include "support/MouseEvents.h"
#include "view/MainFrameServices.h"
#include "view/ViewGeometry.h"
#include "view/Viewer.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <utility>
#include <vector>

namespace vellomy::test
{

/// The main window's side as the view sees it: checkpoints go through the document's undo log
/// and layout, and every call is counted.
class FakeMainFrame : public MainFrameServices
{
public:
    void UpdateViewAndCreateBackup() override
    {
        if (!document)
            return;
        ++checkpoints;
        document->Log();
        document->SetLayout();
        MarkUnsaved();
        if (view)
            view->Refresh();
    }
    void MarkUnsaved() override { SetSaved(false); }
    void TextTyped() override
    {
        typed = true;
        SetSaved(false);
    }
    /// Marks the document saved, as the main window's Save does.
    void MarkSaved() { SetSaved(true); }
    void SetSaved(bool saved)
    {
        saveEnabled = !saved;
        if (document)
            document->SetIsSaved(saved);
    }
    void SetObjectInfo(const wxPoint& position, const wxSize& size) override
    {
        infos.emplace_back(position, size);
    }
    void SetFormatButtonsState(const wxString& state) override { formatState = state; }
    wxColour GetTextColour() override { return textColour; }

    /// The main window's Undo: restore the previous snapshot and give the view the document.
    void Undo(bool giveDocumentAgain = true)
    {
        document->Restore(document->GetHistoryIndex() - 1, true);
        if (giveDocumentAgain)
            view->SetDocument(document);
    }

    Document* document = nullptr;
    Viewer* view = nullptr;
    int checkpoints = 0;
    bool saveEnabled = false;
    /// Typing reached the main window.
    bool typed = false;
    std::vector<std::pair<wxPoint, wxSize>> infos;
    wxString formatState;
    wxColour textColour = *wxBLACK;
};

/// A rotatable object of a chosen kind without drawing of its own, standing in for shapes and
/// pictures where only the view's handling of the kind matters.
class PlainObject : public Question
{
public:
    explicit PlainObject(QuestionType kind)
    {
        m_questionType = kind;
        m_canRotate = true;
    }
    void Draw(wxDC&, double, int, int, int, int) override {}
    void SetRotationAngle(double degrees) override { m_rotationAngle = degrees; }
};

/// A puzzle of a chosen kind with a shadow flag.
class ViewPuzzle : public TestPuzzle
{
public:
    ViewPuzzle(QuestionType kind, int width, int height) : TestPuzzle(width, height)
    {
        m_questionType = kind;
    }
    void Draw(wxDC&, double, int, int, int, int) override {}
    bool GetIsShadow() const override { return shadow; }
    void SetIsShadow(bool on) override { shadow = on; }
    bool shadow = true;
};

/// A text box that records what the view asks of it.
class ViewTextBox : public TestTextBox
{
public:
    using TestTextBox::TestTextBox;
    void SetColour(const wxColour& colour) override { textColour = colour; }
    void FitText() override { ++fits; }
    wxColour textColour;
    int fits = 0;
};

class ViewerFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "viewer", wxPoint(0, 0), wxSize(900, 700));
        view = new Viewer(frame, host);
        host.view = view;
        frame->Show();
        document = std::make_unique<Document>("test", 1);
        host.document = document.get();
        host.UpdateViewAndCreateBackup(); // page 1 and the first snapshot
        host.checkpoints = 0;
        view->SetDocument(document.get());
    }

    void TearDown() override
    {
        view->SetDocument(nullptr);
        frame->Destroy();
        document.reset();
    }

    /// Adds an object at (x, y) with a size in page units on page 1 and lays it out.
    template <typename T> T* Add(std::unique_ptr<T> object, int x, int y, int w, int h)
    {
        T* added = object.get();
        added->SetSize(w, h);
        added->SetPosition(x, y);
        EXPECT_NE(document->Add(std::move(object)), nullptr);
        document->SetLayout();
        return added;
    }
    PlainObject* AddShape(int x, int y, int w, int h)
    {
        return Add(std::make_unique<PlainObject>(QuestionType::Shape), x, y, w, h);
    }

    /// Where the view puts the page's top-left corner.
    wxPoint Origin() const
    {
        return ViewGeometry::PagePlacement(
            view->GetClientSize(),
            ViewGeometry::ZoomedSize(document->GetWidth(), document->GetHeight(), view->GetZoom()));
    }
    /// The canvas pixel of a point in page units.
    wxPoint At(int x, int y) const
    {
        const wxPoint o = Origin();
        return wxPoint(o.x + ViewGeometry::Round(x * view->GetZoom()),
                       o.y + ViewGeometry::Round(y * view->GetZoom()));
    }
    static wxPoint PositionOf(const Question& q) { return wxPoint(q.GetX(), q.GetY()); }
    /// The canvas pixel of the centre of an object.
    wxPoint CentreOf(const Question& q) const
    {
        return At(q.GetX() + q.GetWidth() / 2, q.GetY() + q.GetHeight() / 2);
    }

    void Mouse(wxEventType type, const wxPoint& at, bool left)
    {
        test::SendMouse(view, type, at, left);
    }
    void Press(const wxPoint& at) { Mouse(wxEVT_LEFT_DOWN, at, true); }
    void Drag(const wxPoint& at) { Mouse(wxEVT_MOTION, at, true); }
    void Hover(const wxPoint& at) { Mouse(wxEVT_MOTION, at, false); }
    void Release(const wxPoint& at) { Mouse(wxEVT_LEFT_UP, at, false); }
    /// A click without motion.
    void Click(const wxPoint& at)
    {
        Press(at);
        Release(at);
    }
    /// Press at `from`, `steps` motions with the button down ending at `to`, release.
    void DragFromTo(const wxPoint& from, const wxPoint& to, int steps = 6)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            Drag(from + wxPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps));
        Release(to);
    }
    wxMenu* RightPress(const wxPoint& at)
    {
        wxMouseEvent event(wxEVT_RIGHT_DOWN);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetEventObject(view);
        return view->PrepareContextMenu(event);
    }
    void Key(int code)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
    }
    /// Sends a menu command to the view; answers whether a handler took it.
    bool Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(view);
        return view->GetEventHandler()->ProcessEvent(event);
    }

    /// The object's cell on the active page, laid out.
    QuestionCell* CellOf(const Question& q)
    {
        Page* page = view->GetActivePage();
        for (int i = 1; page && i <= page->GetNumCells(); ++i)
            if (page->GetCell(i)->GetQuestion() == &q)
            {
                QuestionCell* cell = page->GetCell(i);
                cell->SetZoom(view->GetZoom());
                const wxPoint o = Origin();
                cell->SetBoundaries(o.x, o.y);
                return cell;
            }
        return nullptr;
    }

    wxFrame* frame = nullptr;
    Viewer* view = nullptr;
    FakeMainFrame host;
    std::unique_ptr<Document> document;
};

} // namespace vellomy::test
