#pragma once
// The editing window of one text box: a borderless, scroll-less rich text control that looks
// transparent over the page, types in the toolbar's format and reports the format at the caret.
#include "richtext/wxRichTextCtrl.h"
#include "textbox/SpellingCheck.h"
#include "textbox/StripedPicture.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct AspellSpeller;

namespace vellomy
{

class MainFrameServices;
class Viewer;

/// The editing control of a text box, a child window of the page view. It is shown for editing in
/// place only; otherwise the box draws the control's buffer into the page itself.
class CustomRichTextCtrl : public wxRichTextCtrl, public SpellingTarget
{
public:
    /// Command ids of the control's own context-menu commands.
    enum CommandId : int
    {
        IdCut = 333,
        IdCopy = 334,
        IdPaste = 335,
    };

    /// The longest side of the control (page units): far beyond any page, and small enough for
    /// the off-screen pictures of its painting and of the page behind it.
    static constexpr int MaxSide = 4096;

    /// A control of `size` under `parent` (the page view); the integer is not used.
    CustomRichTextCtrl(wxWindow* parent, const wxSize& size, int unused);
    ~CustomRichTextCtrl() override;

    // Overrides of the base control.

    /// Lays the buffer out in the client area (10 wide or high when that side is 0), at the
    /// control's own text angle; the visible part alone makes upright lines only down to the
    /// client area's bottom, and the rest waits until something asks for it.
    bool LayoutContent(bool onlyVisibleRect = false) override;
    /// The control never scrolls.
    void SetupScrollbars(bool atTop = false) override;
    /// Fills the client area with white.
    void PaintBackground(wxDC& dc) override;

    // Zoom and text angle with which the box draws the buffer.

    /// Stores the zoom at which the control draws; no new layout.
    void SetZoom(double zoom);
    double GetZoom() const { return m_zoom; }
    /// Stores the angle by which the control places and turns its text; a changed angle lays the
    /// text out at once.
    void SetTextRotation(double degrees);
    double GetTextRotation() const { return m_textRotation; }
    /// Lays the text out again at once (upright, the lines that show in the client area).
    void FitText();
    /// Takes the angle of a text just read and leaves its layout to what first needs its lines:
    /// a drawing lays out only the lines it draws, so a long text opens at once.
    void LayOutWhenNeeded(double degrees);
    /// The buffer's size laid out to its end.
    wxSize GetBufferSize();
    /// Whether the text, without trailing white space, is not empty and has been modified.
    bool IsDirty() const;
    /// Whether the text, without trailing white space, is not empty.
    bool HasText() const;
    /// Whether GetValue is empty, found without building the text (which every key asks).
    bool IsValueEmpty() const;

    bool GetEditState() const { return m_editState; }
    /// Keys are taken only while the edit state is on. Leaving it drops the picture of the page
    /// behind the control.
    void SetEditState(bool on);
    bool IsSelected() const { return m_selected; }
    void SetIsSelected(bool selected) { m_selected = selected; }

    /// The context menu, owned by the control (null for none).
    wxMenu* GetMenu() const { return m_menu.get(); }
    void SetMenu(std::unique_ptr<wxMenu> menu);
    /// Enables Cut and Copy exactly when text is selected; answers the menu (null for none).
    wxMenu* PrepareContextMenu();

    /// Takes a new picture of the page behind the control, painted under its text while it is
    /// edited in place. Only a control in edit state keeps one: a box may be as large as
    /// MaxSide square, and a document holds many boxes; any other drops its picture.
    void DrawBackground();
    /// The picture taken by DrawBackground (empty before the first one).
    wxImage GetBackgroundImage() const;
    /// Paints the control: the page behind it (when asked), then the text at the control's zoom
    /// and angle; the box draws its text into the page through it too.
    void Draw(wxDC& dc, bool drawBackground);
    /// Paints only what reaches into `area` (client coordinates): the page behind it and, upright
    /// at zoom 1, the lines it crosses (all of the text otherwise).
    void Draw(wxDC& dc, bool drawBackground, const wxRect& area);

    // The buffer as rich-text XML (the stored form of a text box), read back with LoadXml.

    /// The buffer as one XML document through the first handler named "XML"; false when there is
    /// none or it failed.
    bool SaveXml(std::string& bytes);

    // Format state and typing.

    /// The format-state string of a style: bold, italic and underline letters, the script letter,
    /// the point size, the colour and, when the style has one, 0x19 and the face name.
    static wxString FormatState(bool bold, bool italic, bool underline, const wxTextAttrEx& style);
    /// Sends the format at the selection or the insertion point to the page view; in an empty
    /// box, the format of its empty paragraph.
    void AdjustFontControls();
    /// Shows the control for typing with the focus and the caret where the pointer is, and
    /// shows the format there on the toolbar, so that typing continues the text at the caret.
    void BeginEditingAtPointer();
    /// The position whose format the toolbar shows without a selection: the character after
    /// the caret, or the one before it at the end of a paragraph.
    long FormatPosition() const;
    /// Types a key in the toolbar's format; a Tab types five blanks. Nothing outside edit state.
    /// A key that leaves the caret in an empty paragraph gives it that format as its own.
    void OnTextEnter(wxKeyEvent& event);
    /// A format the user chose on the toolbar for the selection or, with nothing selected, for
    /// the text typed at the caret. The format reported there carries it until the caret or the
    /// selection moves, a key is typed or the box is left. With nothing selected, an empty
    /// paragraph at the caret takes it as its own, so that it is saved with the paragraph.
    void NoteFormatChoice(const wxTextAttrEx& chosen);
    /// The font with its point size kept within RichTextFont's MinPointSize and MaxPointSize.
    static wxFont WithSanePointSize(const wxFont& font);
    /// The size with each side kept within 0 and MaxSide.
    static wxSize BoundedSize(const wxSize& size);

    // Cut, copy and paste of plain text.

    /// Ctrl+Z (the box's key for wxID_UNDO) and wxID_REDO: the box's own history.
    void OnUndoOrRedo(wxCommandEvent& event);
    void OnCutText(wxCommandEvent& event);
    void OnCopyText(wxCommandEvent& event);
    void OnPasteText(wxCommandEvent& event);

    // Words of spelling checks.

    /// The text as spelling checks read it: GetValue, with a blank for every picture; read anew
    /// at each call.
    const wxString& GetText() override;
    /// Replaces each span by `replacement` in the span's common style, as one undoable step
    /// held to what the box may hold: all of them, or none (false).
    bool ReplaceText(const std::vector<TextSpan>& spans, const wxString& replacement) override;

    // Event handlers.

    void OnDClick(wxMouseEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnRightClick(wxMouseEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

private:
    /// Where a toolbar choice was made and what it chose.
    struct FormatChoice
    {
        long caret;
        wxRichTextRange selection;
        wxTextAttrEx chosen;
    };

    /// The page view the control is a child of, or null.
    Viewer* GetView() const;
    /// Whether the caret and the selection are those the last toolbar choice was made for.
    bool IsAtFormatChoice() const;
    /// The character attributes of `style` become those of the paragraph at the caret when it
    /// holds no text; laid out and repainted when that changed it.
    void FormatEmptyParagraphAtCaret(const wxTextAttrEx& style);
    /// Types a key other than Undo and Redo as one step of the box's history: what the key
    /// changes, and the format of the empty paragraph it may leave at the caret.
    void TypeAsOneStep(wxKeyEvent& event);
    /// The main window above the page view, or null.
    MainFrameServices* GetMainFrame() const;
    /// Tells the main window when an Undo or Redo of the box's own history changed the text (the
    /// buffer stood at `revision` before it).
    void AfterUndoOrRedo(unsigned long long revision);
    /// The control's own zoom and angle, with which it lays out and draws its text.
    RichTextDrawingContext DrawingContext() const { return {m_zoom, m_textRotation}; }
    /// Lays the text out again down to the client row `bottom` and the client area's bottom at
    /// least (turned, rows are depths down the turned text), when the last layout waits or
    /// stopped above `bottom`.
    void LayOutDownTo(int bottom) override;
    /// The depth down to which a layout makes the lines that may show in the rows down to
    /// `bottom`: turned lines stand off their rows by up to their indents.
    int DepthToLayOut(int bottom) const;
    /// The rows of the text that the area (client coordinates, zoomed) shows, unzoomed: turned,
    /// the least and the most depth down the turned text of its corners.
    std::pair<int, int> RowsIn(const wxRect& area) const;
    /// What the rounding of turned steps may add to a depth.
    static constexpr int TurnedSlack = 4;

    // Kept as it is painted while the control is edited: every paint draws it, and only a new
    // snapshot replaces it.
    StripedPicture m_background;
    bool m_editState = false;
    bool m_selected = false;
    std::unique_ptr<wxMenu> m_menu;
    double m_zoom = 1.0;
    double m_textRotation = 0.0;
    std::optional<FormatChoice> m_formatChoice;
    /// The text as GetText read it last.
    wxString m_spellingText;

    wxDECLARE_ABSTRACT_CLASS(CustomRichTextCtrl);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
