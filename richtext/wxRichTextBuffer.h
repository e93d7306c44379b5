#pragma once

#include "richtext/RichTextCost.h"
#include "richtext/RichTextLedger.h"
#include "richtext/wxRichTextParagraphLayoutBox.h"

#include <wx/cmdproc.h>
#include <wx/event.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class wxInputStream;
class wxOutputStream;
class wxTextOutputStream;

namespace vellomy
{

class wxRichTextAction;
class wxRichTextCommand;
class wxRichTextCtrl;
class wxRichTextRenderer;
class wxRichTextStyleSheet;

class wxRichTextFileHandler;
class wxRichTextImageBlock;
/// The file handlers that every buffer reads and writes through, in the order of adding.
using wxRichTextFileHandlerList = std::vector<std::unique_ptr<wxRichTextFileHandler>>;

/// The content of one text box: paragraphs with an undo history, a stack of saved default
/// styles for the Begin/End shortcuts, batched and suppressed undo, and the event handlers
/// that hear about changes.
class wxRichTextBuffer : public wxRichTextParagraphLayoutBox
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextBuffer);

public:
    wxRichTextBuffer();
    wxRichTextBuffer(const wxRichTextBuffer& other);
    wxRichTextBuffer& operator=(const wxRichTextBuffer&) = delete;
    ~wxRichTextBuffer() override;

    /// A new command processor without limit, no sheet, not modified, no batch, scale 1.0.
    void Init();
    /// Takes the content, default style, sheet pointer, modified mark and undo depths.
    void Copy(const wxRichTextBuffer& other);
    wxRichTextObject* Clone() const override;
    void Dump(wxTextOutputStream& stream) override;

    wxRichTextStyleSheet* GetStyleSheet() const override { return m_styleSheet; }
    void SetStyleSheet(wxRichTextStyleSheet* styleSheet) { m_styleSheet = styleSheet; }
    /// Replaces the sheet after asking the handlers (who may veto); deletes the sheet left over.
    bool SetStyleSheetAndNotify(wxRichTextStyleSheet* sheet);
    /// Links the sheet in front of the current one and makes it current.
    bool PushStyleSheet(wxRichTextStyleSheet* styleSheet);
    /// Unlinks the current sheet and returns it to the caller; the next becomes current.
    wxRichTextStyleSheet* PopStyleSheet();

    wxRichTextRange AddParagraph(const wxString& text, wxTextAttrEx* paraStyle = nullptr) override;

    wxCommandProcessor* GetCommandProcessor() const { return m_commandProcessor.get(); }
    bool IsModified() const { return m_modified; }
    /// Sets or clears the modified mark; setting it moves GetRevision on, the content staying
    /// as it is.
    void Modify(bool modify = true);
    double GetScale() const { return m_scale; }
    void SetScale(double scale) { m_scale = scale; }
    int GetHandlerFlags() const { return m_handlerFlags; }
    void SetHandlerFlags(int flags) { m_handlerFlags = flags; }
    /// Where the buffer learns what its contents may hold (not owned; it must outlive the
    /// buffer or be replaced first). A copy of the buffer has none.
    void SetLedger(RichTextLedger* ledger) { m_ledger = ledger; }
    /// What the contents may hold (units of RichTextCost): the ledger's allowance, without one
    /// RichTextCost::DefaultAllowance. Readers refuse contents beyond it, and edits are held to
    /// it (ChangeWithinAllowance).
    long long GetAllowance() const;
    /// What the contents may hold when brought back to what they held (BackToHeld): the ledger's
    /// RichTextLedger::HeldAllowance, without a ledger no bound.
    long long GetHeldAllowance() const;
    /// What the contents hold (RichTextCost::Of). The edits that pass ChangeWithinAllowance
    /// keep the count by what they add and take away; contents changed around them are
    /// counted whole, once, when next asked.
    long long GetCost() const;
    /// Makes a change of the contents and keeps it when they then fit the allowance, or hold
    /// no more than before; otherwise undoes it with `revert`, tells the ledger and answers
    /// false. Every edit of the buffer's actions passes here. `touched` holds the positions, as
    /// they stand before the change, that the change takes out or replaces, or where it puts
    /// its text: the paragraphs before them and after them stay as they are, so that only the
    /// paragraphs between are counted.
    bool ChangeWithinAllowance(const wxRichTextRange& touched, const std::function<void()>& change,
                               const std::function<void()>& revert);
    /// Refuses, as ChangeWithinAllowance refuses a change, one that adds at least `growth` to
    /// the contents when they have no room for that; answers whether it has room. Asked before
    /// the change is built: a paste of millions of characters that cannot fit copies none.
    bool RoomForGrowth(long long growth);
    /// Whether the contents have room for a change that adds `growth` (RoomForGrowth, without
    /// refusing anything).
    bool HasRoomFor(long long growth) const;
    /// Begins a step of several changes, held to the allowance as a whole: within it a change
    /// is also made when the contents then hold no more than when the step began, so that
    /// typing over a selection that frees more than it takes is made. Steps nest. Every
    /// change of the contents is made within a step (a batch, or a command done or undone).
    void BeginStep();
    /// Ends a step. The outermost one sends what its changes announced when it was made; when
    /// it was not, nothing saw it: the revision and the modified mark stand where they stood
    /// when it began, its announcements are dropped, and then the ledger hears of the refusal.
    void EndStep();
    /// Takes back the changes of a step already made when a later change of the step was not:
    /// what they give back is not asked to fit, as it is what the contents held before.
    void TakeBack(const std::function<void()>& undo);
    /// Makes the changes of `change`, which bring the contents back to what they held before
    /// (an undo, a redo), at any allowance: they hold nothing that was not held.
    void BackToHeld(const std::function<void()>& change);
    /// What a change tells the control and the event handlers (a text-updated event, a content
    /// or style event): sent at once outside a step, within one when the step is made.
    void Announce(std::function<void()> notice);
    /// What every layout does first: numbers the positions when the contents changed since
    /// they were numbered, and joins the neighbouring runs of one style in the paragraphs that
    /// wait for layout, keeping the count of what the contents hold.
    void PrepareLayout();

    /// Which paragraphs the changes since MarkUnchanged left as they were: the first `head` and
    /// the last `tail` of the contents, of `count` there were then. Not `known` when the
    /// contents changed around the edits of its actions (a load, a new basic style) or no mark
    /// was set: anything may differ then.
    struct Unchanged
    {
        bool known = false;
        size_t head = 0;
        size_t tail = 0;
        size_t count = 0;
    };
    /// Notes that the contents, as they are now, are what a caller keeps a copy of (no change
    /// of the contents: a note for those who read them).
    void MarkUnchanged() const;
    /// Puts copies of the paragraphs of `with` in place of the paragraphs first..end (not
    /// included), as the program's own change, no step of the history: through the door like
    /// every edit (ChangeWithinAllowance), the rest of the contents untouched and only the new
    /// paragraphs waiting for layout. False, changing nothing, when it was refused; the ledger
    /// is not told, as a read that does not fit is refused without a word.
    bool ReplaceParagraphs(size_t first, size_t end, const wxRichTextParagraphLayoutBox& with);
    Unchanged UnchangedSinceMark() const;

    // Undo
    /// Empties the content to one paragraph and forgets the undo history.
    virtual void ResetAndClearCommands();
    /// Begins a batch: the following actions make one step of the history, made whole or not
    /// at all (BeginStep). An action the buffer refuses takes back those made before it, and
    /// the rest of the batch is not made.
    virtual bool BeginBatchUndo(const wxString& cmdName);
    /// Ends a batch; false when the step was refused and nothing of it kept.
    virtual bool EndBatchUndo();
    virtual bool BatchingUndo() const { return m_batchedCommandDepth > 0; }
    /// Does the action and records it (in the open batch, or as a command of its own);
    /// takes ownership of the action.
    virtual bool SubmitAction(wxRichTextAction* action);
    virtual wxRichTextCommand* GetBatchedCommand() const { return m_batchedCommand.get(); }
    virtual bool BeginSuppressUndo();
    virtual bool EndSuppressUndo();
    virtual bool SuppressingUndo() const { return m_suppressUndo > 0; }

    // Editing with undo. pos is a buffer position; flags are RT_INSERT_*.
    bool InsertTextWithUndo(long pos, const wxString& text, wxRichTextCtrl* ctrl, int flags = 0);
    /// InsertTextWithUndo that takes a text of one line as it stands, leaving `text` empty
    /// (TakeParagraphs): a paste of millions of characters is not copied once more.
    bool TakeTextWithUndo(long pos, wxString& text, wxRichTextCtrl* ctrl, int flags = 0);
    bool InsertNewlineWithUndo(long pos, wxRichTextCtrl* ctrl, int flags = 0);
    bool InsertParagraphsWithUndo(long pos, const wxRichTextParagraphLayoutBox& paragraphs,
                                  wxRichTextCtrl* ctrl, int flags = 0);
    /// Appends the paragraphs after the last one, with undo.
    bool AppendParagraphsWithUndo(const wxRichTextParagraphLayoutBox& paragraphs,
                                  wxRichTextCtrl* ctrl);
    /// Inserts a picture made from the block at pos, joining the paragraph there.
    bool InsertImageWithUndo(long pos, const wxRichTextImageBlock& imageBlock, wxRichTextCtrl* ctrl,
                             int flags = 0);
    /// Deletes with undo; the control gives the caret to restore (none: before the range).
    bool DeleteRangeWithUndo(const wxRichTextRange& range, wxRichTextCtrl* ctrl);
    /// The style of a paragraph inserted at pos (with the next bullet number).
    wxRichTextAttr GetStyleForNewParagraph(long pos, bool caretPosition = false,
                                           bool lookUpNewParaStyle = false) const;

    // Style stack: each Begin saves the default style and lays its style over it.
    virtual bool BeginStyle(const wxTextAttrEx& style);
    virtual bool EndStyle();
    virtual bool EndAllStyles();
    virtual void ClearStyleStack();
    virtual size_t GetStyleStackSize() const { return m_styleStack.size(); }
    bool BeginFont(const ::wxFont& font);
    bool BeginFont(const RichTextFont& font);
    bool BeginTextColour(const wxColour& colour);
    bool BeginBold();
    bool BeginItalic();
    bool BeginUnderline();
    bool BeginFontSize(int pointSize);
    bool BeginAlignment(wxTextAttrAlignment alignment);
    bool BeginLeftIndent(int leftIndent, int leftSubIndent = 0);
    bool BeginRightIndent(int rightIndent);
    bool BeginParagraphSpacing(int before, int after);
    bool BeginLineSpacing(int lineSpacing);
    bool BeginNumberedBullet(int bulletNumber, int leftIndent, int leftSubIndent,
                             int bulletStyle = RT_BULLET_ARABIC | RT_BULLET_PERIOD);
    bool BeginSymbolBullet(const wxString& symbol, int leftIndent, int leftSubIndent,
                           int bulletStyle = RT_BULLET_SYMBOL);
    bool BeginStandardBullet(const wxString& bulletName, int leftIndent, int leftSubIndent,
                             int bulletStyle = RT_BULLET_STANDARD);
    bool BeginURL(const wxString& url, const wxString& characterStyle = wxString());
    bool BeginParagraphStyle(const wxString& paragraphStyle);
    bool BeginCharacterStyle(const wxString& characterStyle);
    bool BeginListStyle(const wxString& listStyle, int level = 1, int number = 1);

    // Event handlers (not owned), told about every change.
    bool AddEventHandler(wxEvtHandler* handler);
    bool RemoveEventHandler(wxEvtHandler* handler, bool deleteHandler = false);
    void ClearEventHandlers();
    /// Offers the event to the handlers in order; true when one processed it.
    bool SendEvent(wxEvent& event, bool sendToAll = true);

    /// Writes the dump to the toolkit's debug log.
    virtual void Dump();

    // Loading and saving through the shared file handlers (type 1 plain text, 2 rich-text XML;
    // type 0 chooses by the file name's extension). Loading replaces the content and empties
    // the undo history; saving by name replaces the file only when every write succeeded.
    virtual bool LoadFile(const wxString& filename, int type = 0);
    virtual bool SaveFile(const wxString& filename, int type = 0);
    virtual bool LoadFile(wxInputStream& stream, int type = 0);
    virtual bool SaveFile(wxOutputStream& stream, int type = 0);
    /// LoadFile on bytes in memory, which the handler reads in place.
    bool LoadBytes(std::string_view bytes, int type);

    // The clipboard: plain text with CR LF line ends and the rich "wxShape" format.
    /// Puts the range on the clipboard; false when the clipboard is busy or refuses it.
    virtual bool CopyToClipboard(const wxRichTextRange& range);
    /// Inserts the clipboard's content after the caret position, as one undoable step: the
    /// rich format, else (also when the rich data is unreadable) plain text, else a picture.
    virtual bool PasteFromClipboard(long position);
    /// True when the clipboard offers text, the rich format or a picture.
    virtual bool CanPasteFromClipboard() const;

    // The file handlers, shared by every buffer; the list owns them.
    static const wxRichTextFileHandlerList& GetHandlers();
    /// Appends the handler and owns it; a handler whose name is already in the list is deleted
    /// at once (false), so one handler of each kind serves every buffer.
    static bool AddHandler(wxRichTextFileHandler* handler);
    /// Puts the handler first (the same rule for a name already in the list).
    static bool InsertHandler(wxRichTextFileHandler* handler);
    /// Deletes the first handler of that name; false when there is none.
    static bool RemoveHandler(const wxString& name);
    /// The first handler of the name (ignoring case), or null.
    static wxRichTextFileHandler* FindHandler(const wxString& name);
    /// The first handler of the extension (ignoring case) and type (0: any), or null.
    static wxRichTextFileHandler* FindHandler(const wxString& extension, int imageType);
    /// The first handler of the type, or null.
    static wxRichTextFileHandler* FindHandler(int imageType);
    /// By type when it is not 0, else by the file name's extension.
    static wxRichTextFileHandler* FindHandlerFilenameOrType(const wxString& filename,
                                                            int imageType);
    /// The filter text of file dialogs for the visible handlers that can load (or save).
    static wxString GetExtWildcard(bool combine = false, bool save = false,
                                   wxArrayInt* types = nullptr);
    /// Adds the plain-text and the XML handler unless handlers of their types are present.
    static void InitStandardHandlers();
    /// Deletes every handler.
    static void CleanUpHandlers();

    /// The least gap between a bullet and its text (tenths of a millimetre).
    static constexpr int BulletRightMargin = 20;
    /// A bullet's size as a proportion of the character height.
    static constexpr float BulletProportion = 0.3f;
    /// The renderer that draws bullets (owned here; none until the module installs one).
    static wxRichTextRenderer* GetRenderer() { return sm_renderer; }
    /// Deletes the current renderer and installs this one (none is allowed).
    static void SetRenderer(wxRichTextRenderer* renderer);

private:
    // InsertTextWithUndo of `text`, taken from `taken` when there is one (it is `text`).
    bool InsertLinesWithUndo(long pos, const wxString& text, wxString* taken, wxRichTextCtrl* ctrl,
                             int flags);
    // Whether the ledger hears of a change refused outside a step.
    enum class Refusal
    {
        Told,
        Silent
    };
    // ChangeWithinAllowance, the ledger told of a refusal or not.
    bool Admit(const wxRichTextRange& touched, const std::function<void()>& change,
               const std::function<void()>& revert, Refusal refusal);
    // Whether contents that held `before` may hold `after` now.
    bool Admits(long long before, long long after) const;
    // A change refused: the step taken back at its end, or the ledger told.
    void NoteRefusal(Refusal refusal);
    // Loads through the handler (none: false) as every LoadFile and LoadBytes does.
    bool LoadWith(wxRichTextFileHandler* handler,
                  const std::function<bool(wxRichTextFileHandler&)>& load);

    std::unique_ptr<wxCommandProcessor> m_commandProcessor;
    bool m_modified = false;
    int m_batchedCommandDepth = 0;
    wxString m_batchedCommandsName;
    std::unique_ptr<wxRichTextCommand> m_batchedCommand;
    int m_suppressUndo = 0;
    wxRichTextStyleSheet* m_styleSheet = nullptr;
    std::vector<wxEvtHandler*> m_eventHandlers;
    std::vector<wxTextAttrEx> m_styleStack;
    int m_handlerFlags = 0;
    RichTextLedger* m_ledger = nullptr;
    // The paragraphs from `first` on that a change with this range touches, without the last
    // `following` ones.
    struct ParagraphSpan
    {
        size_t first = 0;
        size_t following = 0;
    };
    ParagraphSpan SpanOf(const wxRichTextRange& touched) const;
    // Numbers the positions of the span's paragraphs after a change, those before it standing
    // and those after it moving along.
    void RenumberFrom(const ParagraphSpan& span);
    // Joins the neighbouring runs of one style in the paragraphs first..end (not included), as
    // layout does; answers how much less they then hold.
    long long JoinRunsIn(size_t first, size_t end);
    // The index of the paragraph holding a position (the child count when none does).
    size_t ParagraphIndexAt(long position) const;
    // Whether m_cost is what the contents hold now.
    bool CostIsCurrent() const { return m_costRevision == GetContentRevision(); }
    // Makes `cost` the count of the contents as they are now.
    void CountIs(long long cost) const
    {
        m_cost = cost;
        m_costRevision = GetContentRevision();
    }

    // What MarkUnchanged noted, kept by every change that passes the door; it holds while the
    // contents stand at `revision`.
    mutable Unchanged m_unchanged;
    mutable unsigned long long m_unchangedRevision = ~0ULL;
    // The note as the outermost step found it, for a step taken back.
    Unchanged m_stepUnchanged;
    unsigned long long m_stepUnchangedRevision = ~0ULL;

    // The steps open (BeginStep), and what the contents held when the outermost one began.
    int m_steps = 0;
    long long m_stepCost = 0;
    // Where the revisions and the modified mark stood when the outermost step began.
    Revisions m_stepRevisions;
    bool m_stepModified = false;
    // A change of the open step was refused: the step is not made.
    bool m_stepRefused = false;
    // What the open step's changes announced, sent when it is made.
    std::vector<std::function<void()>> m_notices;
    // Changes back to contents held before are being made (BackToHeld).
    bool m_backToHeld = false;
    // The open batch was refused: nothing more of it is made.
    bool m_batchRefused = false;
    // What the contents hold and the revision when they held it.
    mutable long long m_cost = 0;
    mutable unsigned long long m_costRevision = ~0ULL;
    double m_scale = 1.0;

    static wxRichTextRenderer* sm_renderer;
};

} // namespace vellomy
