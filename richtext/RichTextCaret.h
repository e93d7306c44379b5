#pragma once

// The window first: the caret's header uses it without including it.
#include <wx/window.h>

#include <wx/caret.h>
#include <wx/timer.h>

class wxDC;

namespace vellomy
{

/// The editing control's caret, drawn by the control's own paint: moving, showing or blinking
/// it repaints the few pixels it covers. (The toolkit's caret copies the whole window back from
/// the screen to draw on it, which for a tall text box costs more than a key's layout and paint
/// together.) Blinks while its window has the focus and shows as an outline without it.
class RichTextCaret : public wxCaret
{
public:
    RichTextCaret(wxWindow* window, int width, int height);
    ~RichTextCaret() override;
    RichTextCaret(const RichTextCaret&) = delete;
    RichTextCaret& operator=(const RichTextCaret&) = delete;

    /// Draws the caret where it stands, when it shows now, onto a paint of its window.
    void Draw(wxDC& dc) const;

    void OnSetFocus() override;
    void OnKillFocus() override;

protected:
    void DoShow() override;
    void DoHide() override;
    void DoMove() override;
    void DoSize() override;

private:
    class BlinkTimer : public wxTimer
    {
    public:
        explicit BlinkTimer(RichTextCaret& caret) : m_caret(caret) {}
        void Notify() override { m_caret.Blink(); }

    private:
        RichTextCaret& m_caret;
    };

    // Shows the caret solid again and blinks it from now on, while it shows and has the focus.
    void Restart();
    void Blink();
    // Repaints where the caret stood when last drawn and where it stands now.
    void RefreshArea();
    wxRect Area() const { return wxRect(GetPosition(), GetSize()); }

    BlinkTimer m_blink{*this};
    wxRect m_painted;
    bool m_blinkedOut = false;
    bool m_hasFocus = false;
};

} // namespace vellomy
