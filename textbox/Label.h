#pragma once
// The text box: a page object of rich text, edited in place in its own control and otherwise
// drawn from the control's buffer with the view's zoom and the box's rotation.
#include "document/TextObject.h"
#include "richtext/RichTextStoredCopy.h"
#include "textbox/CustomRichTextCtrl.h"
#include "textbox/TextBoxAllowance.h"

#include <wx/menu.h>
#include <wx/weakref.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vellomy
{

/// A text box (kind 5). It owns its editing control, a child window of the page view; when the
/// view destroys its children first, the box simply has no control any more.
class Label : public TextObject
{
public:
    /// Takes over `control`, made under the page view at the wanted size, and hides it.
    explicit Label(CustomRichTextCtrl* control);
    ~Label() override;

    // Drawing, printing and sizing.

    void Print(wxDC& dc, int x, int y, const PageUnderlay& underlay) override;
    void Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY) override;
    /// Moves and zooms the control as Draw does, and shows it while the box is edited.
    void Place(double zoom, int x, int y, int pageX, int pageY) override;
    /// The larger of the box's height and the height of the text's last layout.
    int CalculateHeight() override;
    /// Grows the box to its text's height; true when it grew. It never shrinks the box.
    bool NeedsResizing() override;
    /// Sizes the control to the box and lays the text out again.
    void FitText() override;
    void SetRichTextPosition(int x, int y) override;
    /// Sizes the control to the box and has it take a new picture of the page behind it.
    void SetRichTextCtrlBackground(int x, int y) override;
    void HideRichTextCtrl(bool hide) override;
    void SetEditState(bool on) override;
    CustomRichTextCtrl* GetRichTextCtrl() override;

    /// The corners (logical device points, corner 0 first) of the clip outline of a box drawn
    /// with its turned top-left corner at (x, y), zoomed size `size` and rotation `degrees`.
    static std::vector<wxPoint> ClipOutline(int x, int y, const wxSize& size, double degrees);
    /// The part of a clip outline inside `area`, corners rounded to whole points (fewer than
    /// three when none of it is inside).
    static std::vector<wxPoint> VisibleOutline(const std::vector<wxPoint>& outline,
                                               const wxRect& area);

    /// A new context menu of the box (the caller owns it).
    virtual std::unique_ptr<wxMenu> CreateMenu();

    // Storage and undo snapshots.

    /// What the contents hold against the document's budget (RichTextCost of the buffer).
    long long GetPixelCost() const override;

    /// Writes the common tags, then the contents as rich-text XML between "<buffer>" and the
    /// byte 0x1E, then "</buffer>"; false when writing failed.
    bool Save(TagWriter& out) override;
    /// Reads the box up to "</q>"; false when its XML cannot be read, holds more than the ledger
    /// allows or the input ends first.
    bool Read(TagReader& in) override;
    bool Skip(TagReader& in) override;
    void Log() override;
    /// Puts snapshot `index` back (geometry and contents); a snapshot whose contents cannot be
    /// read keeps the current contents.
    void Restore(int index) override;
    int GetHistorySize() override;
    /// Whether the contents differ from those of the snapshot the box stands at, and not by the
    /// program's own text (an empty box that was recorded empty has none).
    bool IsDirty() override;
    /// True marks the contents changed; false takes them as no change of the user's.
    void SetDirty(bool dirty) override;
    bool UndoLastText() override;
    bool RedoLastText() override;
    bool CanUndo() override;
    bool CanRedo() override;

    // Writing and formatting text.

    void Insert(const wxString& text, bool bold, bool italic, bool underlined) override;
    void Append(const wxString& text, bool bold, bool italic, bool underlined) override;
    void WriteLine(const wxString& text, bool bold, bool centre) override;
    void SetFontSize(const wxFont& font) override;
    void SetFontStyle(const wxFont& font) override;
    void SetColour(const wxColour& colour) override;
    void SetBoldOn(bool on) override;
    void SetItalicOn(bool on) override;
    void SetUnderlinedOn(bool on) override;
    void SetSubscriptOn() override;
    void SetSuperscriptOn() override;
    void SetAlignLeft() override;
    void SetAlignCentre() override;
    void SetAlignRight() override;
    wxFont GetCurrentFont() override;
    /// Replaces the whole text (the program's own, no change of the user's) and sets the height to
    /// CalculateHeight().
    void SetText(const wxString& text);
    wxString GetText() const;

    // Spelling.

    bool CheckSpelling(AspellSpeller* speller, std::set<wxString>& ignoreAll,
                       std::map<wxString, wxString>& replaceAll) override;
    static std::multimap<int, wxString> GetSuggestions(AspellSpeller* speller,
                                                       const wxString& word);

protected:
    /// The angles at which a box is edited in place: exactly 0 or 360 degrees.
    static bool IsUpright(double degrees) { return degrees == 0.0 || degrees == 360.0; }
    /// The control while its window exists.
    CustomRichTextCtrl* Control() const { return m_control.get(); }

private:
    /// Writes the text at the caret or at the end, with the styles asked, then ends three styles,
    /// fits the height and clears the changed mark.
    void WriteStyled(const wxString& text, bool atEnd, bool bold, bool italic, bool underlined);
    /// Sizes the control to the box (unzoomed), keeping its position.
    void SizeControl();
    /// Place: true when the control shows the box, to be edited in place, so that the box's
    /// text is not drawn on the page.
    bool PlaceControl(double zoom, int x, int y, int pageX, int pageY);
    /// Switches the selection's superscript or subscript `effect` on, or off when all of it has it.
    void ToggleScript(int effect);
    /// The style of new text: the box's font, neither superscript nor subscript.
    void SetNewTextStyle();

    /// The contents for a new snapshot: those of the snapshot the box shows while its text is
    /// unchanged since (shared, not written again), otherwise the text written anew.
    RichTextStoredCopy RecordContents();
    /// The contents written now (nothing when they cannot be written): the snapshot shown with
    /// the paragraphs changed since written anew. Kept while the text stays unchanged, so that
    /// the check for a change and the snapshot after it write them once.
    std::optional<RichTextStoredCopy> WrittenContents();
    /// The contents as the writer writes them now, when a snapshot or a check since the last
    /// change already holds them so; none otherwise.
    std::shared_ptr<const std::string> WrittenAlready() const;
    /// Gives the control the contents unless it shows exactly them already: only the paragraphs
    /// in which its text differs from them, when it can tell which, else all of them.
    /// `writersForm`: the bytes are what the writer writes for them (TextState::writersForm).
    void ShowContents(const std::shared_ptr<const std::string>& xml, bool writersForm);
    /// Whether the control holds `xml` unchanged: it was recorded or loaded from it and the text
    /// has not changed since.
    bool ShowsContents(const std::shared_ptr<const std::string>& xml) const;
    /// The control holds `contents` (none: text no snapshot holds) as of now.
    void Shows(const RichTextStoredCopy& contents);
    /// `xml` with the places of its paragraphs, when the box found them lately.
    RichTextStoredCopy KnownCopy(const std::shared_ptr<const std::string>& xml, bool writersForm);

    wxWeakRef<CustomRichTextCtrl> m_control;
    // The control's buffer reads and edits within what the box's ledger allows.
    TextBoxAllowance m_allowance{[this] { return Allowance(); }, [this] { return HeldAllowance(); },
                                 [this](long long cost) { Holds(cost); }};
    // Whether the box held text at the snapshot it stands at (its last Log or Restore).
    bool m_recordedWithText = false;
    // The snapshot contents the control was last filled from or written to, and the buffer's
    // revision right then; none when the control holds text that no snapshot holds.
    RichTextStoredCopy m_shown;
    unsigned long long m_shownRevision = 0;
    // The snapshots lately shown, with the places of their paragraphs.
    static constexpr size_t KnownCopies = 4;
    std::vector<RichTextStoredCopy> m_knownCopies;
    // The buffer's revision when its contents were last marked no change of the user's (read,
    // written by the program, or seen by a checkpoint).
    unsigned long long m_cleanRevision = 0;
    // The contents last written by WrittenContents and the buffer's revision then.
    std::optional<RichTextStoredCopy> m_written;
    unsigned long long m_writtenRevision = 0;

    wxDECLARE_ABSTRACT_CLASS(Label);
};

} // namespace vellomy
