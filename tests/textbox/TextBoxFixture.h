#pragma once
// Text boxes on a real page view inside a stand-in main window whose toolbar format the tests
// set, with helpers that type, click and read the styles of the text.
#include "document/Document.h"
#include "richtext/RichTextFlags.h"
#include "support/Desktop.h"
#include "textbox/CustomRichTextCtrl.h"
#include "textbox/Label.h"
#include "view/MainFrameServices.h"
#include "view/Viewer.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

namespace vellomy::test
{

/// The main window as text boxes see it: a toolbar format the test chooses, and the format-state
/// strings the boxes sent.
class ToolbarFrame : public wxFrame, public MainFrameServices
{
public:
    ToolbarFrame() : wxFrame(nullptr, wxID_ANY, "text boxes", wxPoint(0, 0), wxSize(1000, 800)) {}

    void UpdateViewAndCreateBackup() override
    {
        if (!document)
            return;
        document->Log();
        document->SetLayout();
    }
    void MarkUnsaved() override {}
    void TextTyped() override {}
    void SetObjectInfo(const wxPoint&, const wxSize&) override {}
    void SetFormatButtonsState(const wxString& state) override { states.push_back(state); }
    wxColour GetTextColour() override { return textColour; }
    wxFont GetChosenFont() const override { return font; }
    bool GetBoldState() const override { return bold; }
    bool GetItalicState() const override { return italic; }
    bool GetUnderlineState() const override { return underline; }

    Document* document = nullptr;
    std::vector<wxString> states;
    wxColour textColour = *wxBLACK;
    wxFont font = wxFont(wxFontInfo(12).FaceName("Liberation Serif"));
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

class TextBoxFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new ToolbarFrame;
        view = new Viewer(frame, *frame);
        ShowAndWait(*frame); // the page's place in the view follows the view's size
        document = std::make_unique<Document>("test", 1);
        frame->document = document.get();
        document->SetLayout(); // page 1
        view->SetDocument(document.get());
    }

    void TearDown() override
    {
        view->SetDocument(nullptr);
        boxes.clear();
        document.reset();
        frame->Destroy();
    }

    /// Edit > Undo as the main window does it: typing not yet recorded first.
    void Undo()
    {
        if (document->LogTextObjects())
            frame->UpdateViewAndCreateBackup();
        document->SetAllLabelsEditState(false);
        document->Restore(document->GetHistoryIndex() - 1, true);
    }
    /// Edit > Redo as the main window does it.
    void Redo()
    {
        document->SetAllLabelsEditState(false);
        document->Restore(document->GetHistoryIndex() + 1, false);
    }

    /// A new box on a new control of `size` under the view, kept by the fixture.
    Label* NewBox(const wxSize& size = wxSize(200, 100))
    {
        boxes.push_back(std::make_unique<Label>(new CustomRichTextCtrl(view, size, 106)));
        return boxes.back().get();
    }
    /// A new box given to the document at (x, y) on page 1.
    Label* AddBox(int x, int y, const wxSize& size = wxSize(200, 100))
    {
        auto box = std::make_unique<Label>(new CustomRichTextCtrl(view, size, 106));
        Label* added = box.get();
        added->SetPosition(x, y);
        added->SetPageOn(1);
        EXPECT_NE(document->Add(std::move(box)), nullptr);
        document->SetLayout();
        return added;
    }

    /// A key typed into a control.
    static void Type(CustomRichTextCtrl& control, int key, int unicode = 0)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key;
        event.m_uniChar = unicode ? unicode : (key < WXK_START ? key : 0);
        event.SetEventObject(&control);
        control.GetEventHandler()->ProcessEvent(event);
    }
    static void TypeText(CustomRichTextCtrl& control, const wxString& text)
    {
        for (wxUniChar c : text)
            Type(control, static_cast<int>(c.GetValue()));
    }
    /// A menu command sent to a control as its menu or accelerator would.
    static bool Command(wxWindow& window, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&window);
        return window.GetEventHandler()->ProcessEvent(event);
    }
    static void Mouse(wxWindow& window, wxEventType type, const wxPoint& at)
    {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(event);
    }

    /// A box's text as its stored rich-text XML.
    static std::string Xml(Label& box)
    {
        std::string xml;
        EXPECT_TRUE(box.GetRichTextCtrl()->SaveXml(xml));
        return xml;
    }

    /// The combined style at a text position.
    static wxTextAttrEx StyleAt(CustomRichTextCtrl& control, long position)
    {
        wxTextAttrEx style;
        control.GetStyle(position, style);
        return style;
    }
    static bool IsBold(CustomRichTextCtrl& control, long position)
    {
        return StyleAt(control, position).GetFont().GetWeight() == RichTextFont::BoldCode;
    }
    static int Effects(CustomRichTextCtrl& control, long position)
    {
        const wxTextAttrEx style = StyleAt(control, position);
        return style.HasTextEffects() ? style.GetTextEffects() : 0;
    }

    ToolbarFrame* frame = nullptr;
    Viewer* view = nullptr;
    std::unique_ptr<Document> document;
    std::vector<std::unique_ptr<Label>> boxes;
};

/// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempFolder
{
public:
    TempFolder()
    {
        const wxString base = wxFileName::CreateTempFileName("vellomy-textbox");
        wxRemoveFile(base);
        wxMkdir(base);
        m_path = base;
    }
    ~TempFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const wxString& Path() const { return m_path; }
    wxString Sub(const wxString& name) const { return m_path + wxFILE_SEP_PATH + name; }

private:
    wxString m_path;
};

/// Makes `folder` the working directory while alive.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const wxString& folder) : m_old(wxGetCwd())
    {
        wxSetWorkingDirectory(folder);
    }
    ~WorkingDirectory() { wxSetWorkingDirectory(m_old); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    wxString m_old;
};

} // namespace vellomy::test
