// Typing into a text box as the page view edits it: the box's own control, shown on a page view
// in a window, takes each key through its key handler, lays out what the key changed and paints
// it on the screen before the next key. A letter and a Backspace take turns, so the text stays
// as it was. Processor time counts the whole program (the X connection included), not only the
// thread's.
#include "textbox/CustomRichTextCtrl.h"
#include "view/MainFrameServices.h"
#include "view/Viewer.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

namespace vellomy
{
namespace
{

// The main window as the page view sees it: a plain toolbar format and nothing else.
class PlainFrame : public wxFrame, public MainFrameServices
{
public:
    PlainFrame() : wxFrame(nullptr, wxID_ANY, "typing", wxPoint(0, 0), wxSize(900, 900)) {}
    void UpdateViewAndCreateBackup() override {}
    void MarkUnsaved() override {}
    void TextTyped() override {}
    void SetObjectInfo(const wxPoint&, const wxSize&) override {}
    void SetFormatButtonsState(const wxString&) override {}
    wxColour GetTextColour() override { return *wxBLACK; }
};

// Lets the toolkit do what is pending: paints, the window manager's requests.
void Settle()
{
    for (int i = 0; i < 20; ++i)
    {
        wxYield();
        wxMilliSleep(5);
    }
}

// A box of `size` holding `text`, in edit state, with the caret after position `caret`.
class TypingBox
{
public:
    TypingBox(const wxSize& size, const wxString& text, long caret)
    {
        m_frame = new PlainFrame;
        m_view = new Viewer(m_frame, *m_frame);
        m_control = new CustomRichTextCtrl(m_view, size, 106);
        m_control->Move(10, 10);
        m_frame->Show();
        Settle();
        m_control->SetValue(text);
        m_control->SetEditState(true);
        m_control->SetFocus();
        m_control->SetInsertionPoint(caret + 1);
        Settle();
    }
    ~TypingBox()
    {
        m_frame->Destroy();
        Settle();
    }
    TypingBox(const TypingBox&) = delete;
    TypingBox& operator=(const TypingBox&) = delete;

    long Length() const { return m_control->GetLastPosition(); }

    // One key through the control's handler, then the paint it asked for.
    void Key(int key)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key;
        event.m_uniChar = key < WXK_START && key != WXK_BACK ? key : 0;
        event.SetEventObject(m_control);
        m_control->GetEventHandler()->ProcessEvent(event);
        m_control->Update();
    }

private:
    PlainFrame* m_frame = nullptr;
    Viewer* m_view = nullptr;
    CustomRichTextCtrl* m_control = nullptr;
};

wxString Sentences(size_t length)
{
    const wxString sentence = "The quick brown fox jumps over the lazy dog; pack my box with five "
                              "dozen liquor jugs. ";
    wxString text;
    while (text.length() < length)
        text += sentence;
    return text.Left(length);
}

void TypeKeys(benchmark::State& state, TypingBox& box)
{
    // A key that did not reach the text would measure nothing.
    const long length = box.Length();
    box.Key('x');
    const bool typed = box.Length() == length + 1;
    box.Key(WXK_BACK);
    if (!typed || box.Length() != length)
    {
        state.SkipWithError("the keys do not reach the text");
        return;
    }
    bool letter = true;
    for (auto _ : state)
    {
        box.Key(letter ? static_cast<int>('x') : static_cast<int>(WXK_BACK));
        letter = !letter;
    }
    if (!letter)
        box.Key(WXK_BACK);
}

// A one-line box, the caret at the end of its text.
void BM_KeyInOneLineBox(benchmark::State& state)
{
    TypingBox box(wxSize(500, 40), "Hello, a line of text", 20);
    TypeKeys(state, box);
}
BENCHMARK(BM_KeyInOneLineBox)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One paragraph of 20,000 characters in a box as tall as a box gets, the caret near the top, so
// that every line after it moves along.
void BM_KeyInLongParagraph(benchmark::State& state)
{
    TypingBox box(wxSize(500, CustomRichTextCtrl::MaxSide), Sentences(20000), 300);
    TypeKeys(state, box);
}
BENCHMARK(BM_KeyInLongParagraph)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
} // namespace vellomy
